#include "app/kit/TextLabels.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The spaces French typography keeps unbroken, and the ones it leaves alone.
TEST(TextLabelsTest, UnbreakableSpacesKeepMarksWithTheirWords)
{
    const QString nbsp(QChar(0x00A0));
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("Le rappel est local : rien n'est envoyé."),
         QStringLiteral("Le rappel est local") + nbsp + QStringLiteral(": rien n'est envoyé.")},
        {QStringLiteral("Vraiment ? Oui ! Bien ; fini"),
         QStringLiteral("Vraiment") + nbsp + QStringLiteral("? Oui") + nbsp +
             QStringLiteral("! Bien") + nbsp + QStringLiteral("; fini")},
        {QStringLiteral("« Voyage »"),
         QStringLiteral("«") + nbsp + QStringLiteral("Voyage") + nbsp + QStringLiteral("»")},
        // Nothing to keep together: as it was.
        {QStringLiteral("Heure: 10:30, a b"), QStringLiteral("Heure: 10:30, a b")},
        {QString(), QString()},
    };
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(withUnbreakableSpaces(text), shown) << text.toStdString();
}

} // namespace
} // namespace brivalen
