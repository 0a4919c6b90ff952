#include "core/notes/JournalTextFolding.h"

#include <gtest/gtest.h>

using namespace brivalen;

// Case folded, non-spacing marks removed, composed again; every other unit kept as it stands.
TEST(JournalTextFoldingTest, FoldsCaseAndRemovesOnlyNonSpacingMarks)
{
    struct Row {
        QString text;
        QString folded;
    };
    const char16_t units[] = {u'x', 0xD800, u'y', 0xDC00, u'z'};
    const QString loneSurrogates(reinterpret_cast<const QChar *>(units), 5);
    const Row rows[] = {
        {QStringLiteral("Été à l’École"), QStringLiteral("ete a l’ecole")},
        {QStringLiteral("e\u0301te\u0301"), QStringLiteral("ete")},
        {QStringLiteral("Straße ǅ"), QStringLiteral("strasse ǆ")},
        {QStringLiteral("ÅNGSTRÖM Ωmega ﬁ"), QStringLiteral("angstrom ωmega fi")},
        {QStringLiteral("Ⅻ ½ İ"), QStringLiteral("ⅻ ½ i")},
        // Hangul jamo compose again; a spacing mark stays, a non-spacing one goes.
        {QStringLiteral("한국어 \u1100\u1161"), QStringLiteral("한국어 가")},
        {QStringLiteral("नमस्ते कः"), QStringLiteral("नमसत कः")},
        // Units beyond the basic plane, a spacing mark among them, and lone surrogates stay.
        {QStringLiteral("😀 a\U0001D165b"), QStringLiteral("😀 a\U0001D165b")},
        {loneSurrogates, loneSurrogates},
        {QStringLiteral("\u0301"), QString()},
        {QString(), QString()},
        {QStringLiteral("Plain ASCII"), QStringLiteral("plain ascii")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(JournalTextFolding::fold(row.text), row.folded);
    }
}
