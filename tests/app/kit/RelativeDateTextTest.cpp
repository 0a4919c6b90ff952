#include "app/kit/RelativeDateText.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(RelativeDateTextTest, NamesTheLargestWholeUnitInFrench)
{
    const QDateTime now(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
    const QLocale french(QLocale::French, QLocale::France);
    struct Case {
        qint64 seconds;
        QString text;
    };
    const QList<Case> cases{
        {-12, "il y a 12 secondes"},
        {-60, "il y a 1 minute"},
        {-5 * 60 - 59, "il y a 5 minutes"},
        {-3 * 3600, "il y a 3 heures"},
        {-3 * 86400, "il y a 3 jours"},
        {2 * 3600, "dans 2 heures"},
        // A sync that has just finished is neither in the past nor in the future.
        {0, "maintenant"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(relativeDateText(now.addSecs(c.seconds), now, french), c.text) << c.seconds;
    EXPECT_EQ(relativeDateText(now.addMSecs(-400), now, french), QStringLiteral("maintenant"));
}

} // namespace
} // namespace brivalen
