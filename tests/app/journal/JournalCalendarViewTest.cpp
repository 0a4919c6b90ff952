/*
 * Checks the journal's calendar widgets from date arithmetic up to real mouse clicks. The plain
 * tests call static functions with a fixed French, UTC calendar and compare month cells, week
 * strips, shifted dates and marker texts with dates worked out by hand. The fixture tests reset
 * the shared shell state first, then build widgets, click them and watch which signals come out.
 * The key distinction is between a changed selected day and a day the user picked, which are
 * separate signals with their own rules.
 */
#include "app/journal/JournalCalendarView.h"
#include "app/journal/JournalAgendaNavigation.h"

#include "app/kit/AppDisplay.h"
#include "app/services/AppSettings.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

JournalAgendaCalendar calendar(Qt::DayOfWeek first)
{
    // Locale and zone are pinned so that names and dates do not depend on the machine running the
    // tests; only the first weekday varies.
    JournalAgendaCalendar value;
    value.locale = QLocale(QLocale::French, QLocale::France);
    value.firstWeekday = first;
    value.zone = QTimeZone::utc();
    return value;
}

TEST(JournalMonthCellsTest, BlanksBeforeTheFirstDayAndNoneAfterTheLast)
{
    struct Row {
        const char *name;
        QDate day;
        Qt::DayOfWeek first;
        int blanks;
        int rows;
    };
    // The blanks are the distance from the first weekday to the weekday of the 1st, modulo 7. For
    // August 2021, Sunday is 7 and Monday is 1, giving 6 blanks and 37 cells in six rows; with
    // Sunday first there are no blanks and 31 cells fit in five.
    const QList<Row> rows{
        // February 2021 starts on a Monday and has 28 days: four full rows.
        {"month starting on the first weekday", QDate(2021, 2, 14), Qt::Monday, 0, 4},
        // May 2021 starts on a Saturday; a 31-day month starting on the last weekday of a
        // Sunday-first week: six blanks, six rows.
        {"31 days starting on the last weekday", QDate(2021, 5, 31), Qt::Sunday, 6, 6},
        // August 2021 starts on a Sunday.
        {"Sunday start, Monday first", QDate(2021, 8, 10), Qt::Monday, 6, 6},
        {"Sunday start, Sunday first", QDate(2021, 8, 10), Qt::Sunday, 0, 5},
    };
    for (const Row &row : rows) {
        const QList<std::optional<QDate>> cells =
            JournalCalendarView::monthCells(row.day, calendar(row.first));
        int blanks = 0;
        while (blanks < cells.size() && !cells.at(blanks))
            ++blanks;
        EXPECT_EQ(blanks, row.blanks) << row.name;
        // Rounds up to whole rows, since the last row may be short: 37 cells give 43 / 7 = 6, and
        // 28 give 34 / 7 = 4.
        EXPECT_EQ((cells.size() + 6) / 7, row.rows) << row.name;
        EXPECT_EQ(cells.size() - blanks, row.day.daysInMonth()) << row.name;
        EXPECT_EQ(cells.at(blanks), QDate(row.day.year(), row.day.month(), 1)) << row.name;
        EXPECT_EQ(cells.last(), QDate(row.day.year(), row.day.month(), row.day.daysInMonth()))
            << row.name;
    }
    const QList<std::optional<QDate>> may =
        JournalCalendarView::monthCells(QDate(2021, 5, 3), calendar(Qt::Sunday));
    // Six blanks plus 31 days, not padded to the 42 cells of six full rows.
    EXPECT_EQ(may.size(), 37);
}

TEST(JournalMonthCellsTest, WeekdayNamesStartOnTheFirstWeekday)
{
    const QStringList monday = JournalCalendarView::weekdaySymbols(calendar(Qt::Monday));
    ASSERT_EQ(monday.size(), 7);
    // Qt numbers weekdays from 1 for Monday to 7 for Sunday, so day 7 closes a Monday-first week
    // and opens a Sunday-first one.
    EXPECT_EQ(monday.first(), QLocale(QLocale::French).dayName(1, QLocale::ShortFormat));
    EXPECT_EQ(monday.last(), QLocale(QLocale::French).dayName(7, QLocale::ShortFormat));
    const QStringList sunday = JournalCalendarView::weekdaySymbols(calendar(Qt::Sunday));
    EXPECT_EQ(sunday.first(), QLocale(QLocale::French).dayName(7, QLocale::ShortFormat));
}

TEST(JournalAgendaTest, WeekStripAndShifts)
{
    // Sunday 14 March 2021.
    const QList<QDate> mondayFirst =
        JournalAgendaNavigation::weekDays(QDate(2021, 3, 14), calendar(Qt::Monday));
    EXPECT_EQ(mondayFirst.first(), QDate(2021, 3, 8));
    EXPECT_EQ(mondayFirst.last(), QDate(2021, 3, 14));
    const QList<QDate> sundayFirst =
        JournalAgendaNavigation::weekDays(QDate(2021, 3, 14), calendar(Qt::Sunday));
    EXPECT_EQ(sundayFirst.first(), QDate(2021, 3, 14));
    // 1 January 2021 is a Friday, so its week reaches back four days into the previous year.
    const QList<QDate> newYear =
        JournalAgendaNavigation::weekDays(QDate(2021, 1, 1), calendar(Qt::Monday));
    EXPECT_EQ(newYear.first(), QDate(2020, 12, 28));
    EXPECT_EQ(newYear.last(), QDate(2021, 1, 3));

    // The rows compare whole date-times, so a shift must also keep the 15:00 time of day.
    auto at = [](int year, int month, int day) {
        return QDateTime(QDate(year, month, day), QTime(15, 0), QTimeZone::utc());
    };
    struct Row {
        QDateTime from;
        int step;
        bool byMonth;
        QDateTime expected;
    };
    // A month step that lands on a missing day falls back to the month's last day, the 29th in
    // leap year 2024. A week step adds or removes seven days and may cross the year.
    const QList<Row> rows{{at(2021, 1, 31), 1, true, at(2021, 2, 28)},
                          {at(2021, 3, 31), -1, true, at(2021, 2, 28)},
                          {at(2024, 1, 31), 1, true, at(2024, 2, 29)},
                          {at(2020, 12, 30), 1, false, at(2021, 1, 6)},
                          {at(2021, 1, 6), -1, false, at(2020, 12, 30)}};
    for (const Row &row : rows)
        EXPECT_EQ(JournalAgendaNavigation::shifted(row.from, row.step, row.byMonth), row.expected)
            << row.from.toString(Qt::ISODate).toStdString();
}

TEST(JournalAgendaTest, MarkersReadWhatTheDayHolds)
{
    struct Row {
        bool entry;
        bool event;
        const char *text;
    };
    const QList<Row> rows{{true, true, "Souvenir et événement ce jour-là"},
                          {true, false, "Souvenir ce jour-là"},
                          {false, true, "Événement ce jour-là"},
                          {false, false, "Aucun souvenir"}};
    for (const Row &row : rows)
        EXPECT_EQ(JournalDayMarkers::accessibilityDescription(row.entry, row.event),
                  QString::fromUtf8(row.text));
}

class JournalAgendaViewTest : public ::testing::Test {
protected:
    // GoogleTest constructs a new fixture for each test, so the reset happens before the test body
    // creates its widgets.
    JournalAgendaViewTest() { test::resetShellState(); }
};

TEST_F(JournalAgendaViewTest, TappingAMonthDayWritesTheDayThenTellsTheHost)
{
    JournalCalendarView view(calendar(Qt::Monday));
    view.setSelectedDay(QDateTime(QDate(2021, 3, 14), QTime(9, 0), QTimeZone::utc()));
    // 3 March is in both lists, so its cell must report an entry and an event at once.
    view.setDays({QDate(2021, 3, 3)}, {QDate(2021, 3, 3), QDate(2021, 3, 20)});
    view.resize(500, 400);
    view.show();
    // Both handlers append to one list because separate spies would give counts but not the order
    // between the two signals. A host told of the tap can then already read the new selected day.
    QList<QString> order;
    QObject::connect(&view, &JournalCalendarView::selectedDayChanged, &view,
                     [&] { order.append(QStringLiteral("selected")); });
    QObject::connect(&view, &JournalCalendarView::daySelected, &view,
                     [&] { order.append(QStringLiteral("told")); });
    JournalDayCell *third = nullptr;
    for (JournalDayCell *cell : view.cells()) {
        if (cell->day() == QDate(2021, 3, 3))
            third = cell;
    }
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->hasEntry());
    EXPECT_TRUE(third->hasEvent());
    EXPECT_EQ(third->accessibleDescription(), QStringLiteral("Souvenir et événement ce jour-là"));
    QTest::mouseClick(third, Qt::LeftButton);
    EXPECT_EQ(order, (QList<QString>{"selected", "told"}));
    EXPECT_EQ(view.selectedDay().date(), QDate(2021, 3, 3));
    // Delivers events posted by the click before the cells are read again.
    QCoreApplication::processEvents();
    int selected = 0;
    for (JournalDayCell *cell : view.cells())
        selected += cell->isSelectedDay() ? 1 : 0;
    // Exactly one also proves that the earlier mark on 14 March is gone.
    EXPECT_EQ(selected, 1);
}

TEST_F(JournalAgendaViewTest, ControlsMoveTheSelectedDayWithoutSelectingAndStripTapsOnlyTell)
{
    JournalAgendaNavigation header;
    header.setCalendar(calendar(Qt::Monday));
    header.setSelectedDay(QDateTime(QDate(2021, 1, 31), QTime(9, 0), QTimeZone::utc()));
    header.resize(720, 200);
    header.show();
    // The spies start after the initial day is set, so the counts below cover only what the clicks
    // cause.
    QSignalSpy changed(&header, &JournalAgendaNavigation::selectedDayChanged);
    QSignalSpy selected(&header, &JournalAgendaNavigation::daySelected);
    QSignalSpy picker(&header, &JournalAgendaNavigation::datePickerRequested);

    auto *toggle = header.findChild<QAbstractButton *>(QStringLiteral("journal.calendar.toggle"));
    ASSERT_TRUE(toggle);
    // The name announces what a click will do, not the current state: it offers the month while
    // the week is showing.
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Voir le mois"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(header.showsMonth());
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Voir la semaine"));
    EXPECT_TRUE(header.monthView()->isVisible());

    // The month is showing, so this steps by a month and 31 January becomes 28 February; a week
    // step would give 7 February.
    QTest::mouseClick(header.findChild<QAbstractButton *>(QStringLiteral("journal.calendar.next")),
                      Qt::LeftButton);
    EXPECT_EQ(header.selectedDay().date(), QDate(2021, 2, 28));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(selected.count(), 0);

    QTest::mouseClick(header.findChild<QAbstractButton *>(QStringLiteral("journal.calendar.today")),
                      Qt::LeftButton);
    // The header's calendar is in UTC, so today is taken in UTC too; the local date can differ
    // around midnight.
    EXPECT_EQ(header.selectedDay().date(), QDateTime::currentDateTimeUtc().date());
    EXPECT_EQ(selected.count(), 0);

    QTest::mouseClick(
        header.findChild<QAbstractButton *>(QStringLiteral("journal.calendar.choose")),
        Qt::LeftButton);
    EXPECT_EQ(picker.count(), 1);

    QTest::mouseClick(toggle, Qt::LeftButton);
    header.setSelectedDay(QDateTime(QDate(2021, 3, 14), QTime(9, 0), QTimeZone::utc()));
    const QList<JournalDayCell *> strip = header.weekCells();
    ASSERT_EQ(strip.size(), 7);
    EXPECT_EQ(strip.first()->day(), QDate(2021, 3, 8));
    // Taken after the day is set above, as that call may itself add to the count.
    const int before = changed.count();
    // The strip starts on Monday 8 March, so index 2 is Wednesday 10 March. The tap reports that
    // day in the signal's argument and leaves the selected day at the 14th, unlike a tap in the
    // month view, which writes it first.
    QTest::mouseClick(strip.at(2), Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.first().first().toDateTime().date(), QDate(2021, 3, 10));
    EXPECT_EQ(changed.count(), before);
    EXPECT_EQ(header.selectedDay().date(), QDate(2021, 3, 14));
}

TEST_F(JournalAgendaViewTest, ANarrowHeaderPutsItsControlsOnTwoRows)
{
    JournalAgendaNavigation header;
    header.resize(900, 200);
    header.show();
    EXPECT_FALSE(header.isTwoRows());
    // The header is already visible, so the resize is handled at once and the row count can be
    // read without running the event loop.
    header.resize(240, 200);
    EXPECT_TRUE(header.isTwoRows());
}

// A header shown as a window of its own in one appearance and switched to the other draws its
// arrows, chevron and calendar symbol as a header made in that appearance.
TEST_F(JournalAgendaViewTest, TheControlsSymbolsFollowASwitchOfAppearance)
{
    const auto symbols = [](const JournalAgendaNavigation &header) {
        QList<QImage> images;
        for (const char *name : {"journal.calendar.choose", "journal.calendar.previous",
                                 "journal.calendar.next", "journal.calendar.toggle"}) {
            const auto *button = header.findChild<QAbstractButton *>(QLatin1String(name));
            // An ASSERT cannot be used in a lambda that returns a value, so a missing button is
            // recorded here and skipped below.
            EXPECT_TRUE(button) << name;
            if (button)
                images << button->icon().pixmap(button->iconSize()).toImage();
        }
        return images;
    };
    // Settings and display are shared objects, so the switch concerns headers that already exist
    // as well as those made later.
    const auto choose = [](const char *appearance) {
        AppSettings::shared().setValue(QLatin1String(AppSettings::appearance),
                                       QString::fromLatin1(appearance));
        AppDisplay::shared().refresh();
    };
    for (const auto &[first, second] : {std::pair("dark", "light"), std::pair("light", "dark")}) {
        SCOPED_TRACE(std::string(first) + " to " + second);
        choose(first);
        JournalAgendaNavigation switched;
        switched.show();
        // Waits until the window is really on screen, so that the switch meets a header already
        // shown in the first appearance.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&switched));
        choose(second);
        // Built after the switch, this header serves as the reference for the second appearance.
        JournalAgendaNavigation fresh;
        EXPECT_EQ(symbols(switched), symbols(fresh));
    }
}

} // namespace
} // namespace brivalen
