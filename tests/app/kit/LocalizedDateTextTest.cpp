#include "app/kit/LocalizedDateText.h"

#include <QTimeZone>

#include <thread>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

const QLocale french(QLocale::French, QLocale::France);

TEST(LocalizedDateTextTest, SkeletonsBecomeTheLocalesPatterns)
{
    const QDate day(2026, 3, 5);
    struct Case {
        const char *skeleton;
        const char *french;
        const char *english;
    };
    const Case cases[] = {
        {"yMMMMd", "5 mars 2026", "March 5, 2026"},
        {"EEEEdMMMM", "jeudi 5 mars", "Thursday, March 5"},
        {"yMMMM", "mars 2026", "March 2026"},
        {"d", "5", "5"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(localizedDateText(day, QString::fromUtf8(c.skeleton), french),
                  QString::fromUtf8(c.french))
            << c.skeleton;
        EXPECT_EQ(localizedDateText(day, QString::fromUtf8(c.skeleton),
                                    QLocale(QLocale::English, QLocale::UnitedStates)),
                  QString::fromUtf8(c.english))
            << c.skeleton;
    }
}

TEST(LocalizedDateTextTest, MomentsAreWrittenInTheGivenTimeZone)
{
    const QDateTime moment(QDate(2026, 12, 31), QTime(23, 30), Qt::UTC);
    const QTimeZone paris("Europe/Paris");
    const QTimeZone newYork("America/New_York");
    EXPECT_EQ(localizedDateText(moment, QStringLiteral("yMMMMdHm"), paris, french),
              QStringLiteral("1 janvier 2027 à 00:30"));
    EXPECT_EQ(localizedDateText(moment, QStringLiteral("Hm"), newYork, french),
              QStringLiteral("18:30"));
    EXPECT_TRUE(localizedDateText(QDateTime(), QStringLiteral("Hm"), paris, french).isEmpty());
    // A zone that ICU cannot name still gets its offset.
    EXPECT_EQ(localizedDateText(moment, QStringLiteral("Hm"), QTimeZone(3600 * 2), french),
              QStringLiteral("01:30"));
}

TEST(LocalizedDateTextTest, EachLocaleAndZoneKeepsItsOwnWritingOnEveryThread)
{
    const QDateTime moment(QDate(2026, 12, 31), QTime(23, 30), Qt::UTC);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        QTimeZone zone;
        QLocale locale;
        const char *text;
    };
    const QList<Case> cases{
        {QTimeZone("Europe/Paris"), french, "1 janv. 2027, 00:30"},
        {QTimeZone("America/New_York"), french, "31 déc. 2026, 18:30"},
        {QTimeZone("Europe/Paris"), english, "Jan 1, 2027, 00:30"},
        {QTimeZone(3600 * 2), french, "1 janv. 2027, 01:30"},
        {QTimeZone(-3600 * 3), french, "31 déc. 2026, 20:30"},
    };
    // Twice in turn on this thread, then on another.
    const auto writeAll = [&] {
        QStringList written;
        for (int round = 0; round < 2; ++round) {
            for (const Case &c : cases)
                written.append(
                    localizedDateText(moment, QStringLiteral("yMMMdHm"), c.zone, c.locale));
        }
        return written;
    };
    QStringList expected;
    for (int round = 0; round < 2; ++round) {
        for (const Case &c : cases)
            expected.append(QString::fromUtf8(c.text));
    }
    EXPECT_EQ(writeAll(), expected);
    QStringList elsewhere;
    std::thread other([&] { elsewhere = writeAll(); });
    other.join();
    EXPECT_EQ(elsewhere, expected);
}

TEST(LocalizedDateTextTest, WeekdayAndMonthNamesAreStandAlone)
{
    EXPECT_EQ(weekdaySymbol(Qt::Monday, WeekdaySymbolWidth::veryShort, french),
              QStringLiteral("L"));
    EXPECT_EQ(weekdaySymbol(Qt::Sunday, WeekdaySymbolWidth::full, french),
              QStringLiteral("dimanche"));
    EXPECT_EQ(weekdaySymbol(Qt::Wednesday, WeekdaySymbolWidth::shortened, french),
              QStringLiteral("mer."));
    EXPECT_EQ(weekdaySymbols(WeekdaySymbolWidth::veryShort, french),
              QStringList({"L", "M", "M", "J", "V", "S", "D"}));
    EXPECT_EQ(weekdaySymbols(WeekdaySymbolWidth::veryShort,
                             QLocale(QLocale::English, QLocale::UnitedStates))
                  .first(),
              QStringLiteral("S"));
    EXPECT_EQ(monthSymbol(8, false, french), QStringLiteral("août"));
    EXPECT_EQ(monthSymbol(1, true, french), QStringLiteral("janv."));
    EXPECT_TRUE(monthSymbol(13, false, french).isEmpty());
}

} // namespace
} // namespace brivalen
