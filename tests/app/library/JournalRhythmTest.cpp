/*
 * Checks the writing rhythm, the anniversaries and the daily question, all of which count calendar
 * days in the library's time zone and not spans of 24 hours. Each call receives the current time
 * and a calendar, so results do not depend on the machine's clock. The rhythm's three values are
 * the current run, the longest run and whether something is dated today.
 */
#include "app/library/JournalRhythm.h"

#include "tests/app/library/TimelineFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::calendarIn;

// The default hour is noon, well away from the borders of the day; tests about those borders give
// the time themselves.
QDateTime local(const char *zone, int y, int mo, int d, int h = 12, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(zone));
}

struct RhythmCase {
    const char *name;
    QList<int> daysAgo; // 0 = today, negative = in the future
    JournalRhythm expected;
};

TEST(JournalRhythmTest, CountsRunsOfWholeCalendarDays)
{
    const LibraryCalendar paris = calendarIn("Europe/Paris");
    const QDateTime now = local("Europe/Paris", 2025, 3, 10, 9);
    // A run that ended yesterday still counts as current, since today can yet extend it, but one
    // that ended three days ago does not. With days 0, 1, 3, 4 and 5 the current run is 2 and the
    // longest is 3.
    const QList<RhythmCase> cases = {
        {"nothing", {}, {0, 0, false}},
        {"only the future", {-1, -3}, {0, 0, false}},
        {"today only", {0}, {1, 1, true}},
        {"yesterday and the day before", {1, 2}, {2, 2, false}},
        {"three and four days ago", {3, 4}, {0, 2, false}},
        {"several on one day", {0, 0, 0}, {1, 1, true}},
        {"run broken by one day", {0, 1, 3, 4}, {2, 2, true}},
        {"longer older run", {0, 1, 3, 4, 5}, {2, 3, true}},
        {"tomorrow ignored", {-1, 1}, {1, 1, false}},
    };
    for (const RhythmCase &row : cases) {
        QList<QDateTime> dates;
        // Subtracting a negative number gives a date ahead: -1 becomes tomorrow at the same hour.
        for (const int ago : row.daysAgo)
            dates.append(now.addDays(-ago));
        EXPECT_EQ(JournalRhythm::compute(dates, now, paris), row.expected) << row.name;
    }
}

TEST(JournalRhythmTest, LaterTodayCountsAndDaylightSavingDaysAreOneDayApart)
{
    const LibraryCalendar paris = calendarIn("Europe/Paris");
    const QDateTime now = local("Europe/Paris", 2025, 3, 31, 8);
    // 30 March 2025 has 23 hours in Paris; 29 and 30 March and today form one run.
    const QList<QDateTime> dates = {local("Europe/Paris", 2025, 3, 29, 0, 30),
                                    local("Europe/Paris", 2025, 3, 30, 23, 50),
                                    local("Europe/Paris", 2025, 3, 31, 22)};
    // The last date is 14 hours after now but on the same day, so it counts. From midnight to
    // midnight 30 March lasts 23 hours, so dividing elapsed time by 24 hours would find no day
    // between them.
    EXPECT_EQ(JournalRhythm::compute(dates, now, paris), (JournalRhythm{3, 3, true}));
}

TEST(JournalRhythmTest, DaysThatStartAtOneInTheMorningInSaoPaulo)
{
    // On 4 November 2018 the clocks of São Paulo went from midnight to 01:00.
    const LibraryCalendar saoPaulo = calendarIn("America/Sao_Paulo");
    const QDateTime now = local("America/Sao_Paulo", 2018, 11, 5, 0, 30);
    const QList<QDateTime> dates = {local("America/Sao_Paulo", 2018, 11, 3, 23, 59),
                                    local("America/Sao_Paulo", 2018, 11, 4, 1, 0),
                                    local("America/Sao_Paulo", 2018, 11, 5, 0, 10)};
    EXPECT_EQ(JournalRhythm::compute(dates, now, saoPaulo), (JournalRhythm{3, 3, true}));
    // Midnight does not exist on this date, so the start of a day cannot be assumed to be 00:00.
    EXPECT_EQ(saoPaulo.startOfDay(local("America/Sao_Paulo", 2018, 11, 4, 12)).time(), QTime(1, 0));
}

TEST(JournalRhythmTest, AnniversariesAreTheSameMonthAndDayOfEarlierYears)
{
    const LibraryCalendar paris = calendarIn("Europe/Paris");
    const QDateTime now = local("Europe/Paris", 2025, 3, 10, 9);
    const QDateTime lastYear = local("Europe/Paris", 2024, 3, 10, 18);
    const QDateTime fiveYears = local("Europe/Paris", 2020, 3, 10, 7);
    const QList<QDateTime> dates = {fiveYears, local("Europe/Paris", 2025, 3, 10, 8), lastYear,
                                    local("Europe/Paris", 2024, 3, 11, 0, 10), lastYear};
    // The result runs from newest to oldest whatever the input order. Equal dates are kept, so two
    // entries of last year stay two, while today's own entry and the one from ten minutes past
    // midnight on 11 March are left out.
    EXPECT_EQ(JournalRhythm::anniversaries(dates, now, paris),
              (QList<QDateTime>{lastYear, lastYear, fiveYears}));

    // Written a year ago at a later hour than now: still one year on the chip.
    EXPECT_EQ(JournalRhythm::anniversaryYears(lastYear, now, paris), 1);
    EXPECT_EQ(JournalRhythm::anniversaryYears(fiveYears, now, paris), 5);
}

TEST(JournalRhythmTest, TwentyNinthOfFebruaryOnlyOnTwentyNinthOfFebruary)
{
    const LibraryCalendar paris = calendarIn("Europe/Paris");
    const QList<QDateTime> dates = {local("Europe/Paris", 2020, 2, 29)};
    // 2023 has no 29 February, and neither neighbouring day stands in for it.
    EXPECT_TRUE(
        JournalRhythm::anniversaries(dates, local("Europe/Paris", 2023, 2, 28), paris).isEmpty());
    EXPECT_TRUE(
        JournalRhythm::anniversaries(dates, local("Europe/Paris", 2023, 3, 1), paris).isEmpty());
    EXPECT_EQ(JournalRhythm::anniversaries(dates, local("Europe/Paris", 2024, 2, 29), paris),
              dates);
}

TEST(JournalRhythmTest, TheQuestionChangesAtEachLocalMidnightAndComesBackAfterFifteenDays)
{
    for (const char *zone : {"Europe/Paris", "America/Sao_Paulo"}) {
        const LibraryCalendar calendar = calendarIn(zone);
        const QStringList prompts = dailyPrompts();
        ASSERT_EQ(prompts.size(), 15);
        // 3 November 2018 in São Paulo ends at 23:59:59; the next day starts at 01:00.
        const QDateTime beforeMidnight = local(zone, 2018, 11, 3, 23, 59, 59);
        // Asking the calendar for the start of the day avoids building a midnight that São Paulo
        // skipped.
        const QDateTime afterMidnight = calendar.startOfDay(QDate(2018, 11, 4));
        const QString first = dailyPrompt(beforeMidnight, calendar);
        const QString second = dailyPrompt(afterMidnight, calendar);
        // The remainder covers the wrap: if the first question is at index 14, the next one is at
        // index 0.
        EXPECT_EQ(prompts.indexOf(second), (prompts.indexOf(first) + 1) % 15) << zone;
        EXPECT_EQ(dailyPrompt(local(zone, 2018, 11, 3, 0, 0, 1), calendar), first) << zone;
        EXPECT_EQ(dailyPrompt(beforeMidnight.addDays(15), calendar), first) << zone;
    }
    // The first day of the era is question 1, so 1 January 2001 (day 730486) is question 1 too.
    const LibraryCalendar paris = calendarIn("Europe/Paris");
    // 730486 is 15 × 48699 + 1, so the remainder picks index 1, the second entry of the list.
    EXPECT_EQ(dailyPrompt(local("Europe/Paris", 2001, 1, 1), paris), dailyPrompts().at(1));
}

TEST(JournalRhythmTest, AnotherQuestionWalksTheListAndWraps)
{
    const QStringList prompts = dailyPrompts();
    EXPECT_EQ(prompts.first(), QStringLiteral("Qu'est-ce qui vous a fait sourire aujourd'hui ?"));
    EXPECT_EQ(nextDailyPrompt(prompts.at(14)), prompts.at(0));
    // A text that is not in the list is treated like the first question, so the next one is at
    // index 1.
    EXPECT_EQ(nextDailyPrompt(QStringLiteral("Une question d'une autre langue")), prompts.at(1));
    QString shown = prompts.at(4);
    for (int i = 0; i < 15; ++i)
        shown = nextDailyPrompt(shown);
    EXPECT_EQ(shown, prompts.at(4));
}

} // namespace
} // namespace brivalen
