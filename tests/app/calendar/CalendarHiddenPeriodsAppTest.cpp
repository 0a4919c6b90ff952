/*
 * Runs the calendar in the application's window to check that periods out of sight are left alone
 * and are up to date once chosen. The test shows the week, hides it behind the year, and records
 * the week's and month's items. It then changes the events and compares. Order matters: the record
 * is taken after the switch has settled, and the comparison after the model has received the
 * change.
 */
#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarMonthView.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/calendar/CalendarYearView.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QPointer>

#include <algorithm>

namespace brivalen::test {
namespace calendar_hidden_periods_app {

class CalendarHiddenPeriodsAppTest : public LibraryAppFixture {
protected:
    // The assertion ends just this helper when the button is missing; the calling test goes on and
    // fails at its next check.
    void click(CalendarOverviewView *overview, const char *period)
    {
        auto *button = overview->findChild<QAbstractButton *>(
            QStringLiteral("calendar.overview.period.") + QLatin1String(period));
        ASSERT_TRUE(button);
        button->click();
    }

    // The title is compared with the chip's whole accessible name, so a longer name that merely
    // contains it is no match.
    static bool showsChip(const QList<CalendarEventChipItem *> &chips, const QString &title)
    {
        return std::any_of(chips.cbegin(), chips.cend(), [&](CalendarEventChipItem *chip) {
            return chip->accessibleName() == title;
        });
    }

    static QList<CalendarEventChipItem *> monthChips(CalendarMonthView *month)
    {
        QList<CalendarEventChipItem *> chips;
        for (CalendarMonthCellItem *cell : month->cells())
            chips.append(cell->chips());
        return chips;
    }
};

// Behind the year, the week's timeline and the month's grid build nothing, whatever the year's
// interval and its events do; each is built with what changed meanwhile once it is chosen.
TEST_F(CalendarHiddenPeriodsAppTest, PeriodsBehindTheYearAreBuiltOnlyOnceShown)
{
    // The day comes from the application's own clock, so the events fall in the week the overview
    // opens on.
    const QDate today = m_app->environment().clock()->now().toLocalTime().date();
    seedAppCalendars(*m_app, {{QStringLiteral("Chorale"), today, 18}}, QStringLiteral("Atelier"));
    CalendarOverviewView *overview = openOverview(CalendarViewport::week);
    ASSERT_TRUE(overview);
    CalendarTimelineView *timeline = overview->timeline();
    CalendarMonthView *month = overview->month();
    // The week must be complete before it is hidden, or the items recorded below would be those of
    // a half-built timeline.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return timeline->isVisible() && timeline->columns().size() == 7 &&
               showsChip(timeline->chips(), QStringLiteral("Chorale"));
    }));

    click(overview, "year");
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return overview->year()->isVisible() && !timeline->isVisible(); }));
    // Work queued by the switch runs now, so that it isn't mistaken later for a rebuild.
    QCoreApplication::processEvents();
    // A QPointer turns null when its object is destroyed. Seven columns replaced by seven others
    // would keep the same count, but would clear this pointer.
    const QPointer<CalendarDayColumnItem> column = timeline->columns().constFirst();
    const QPointer<CalendarMonthCellItem> cell = month->cells().constFirst();
    // Counting the scenes' items also catches anything added beside the columns that survive.
    const qsizetype gridItems = timeline->view()->scene()->items().size();
    const qsizetype headerItems = timeline->headerView()->scene()->items().size();

    // The year's events change: the controller reads the calendars again.
    seedAppCalendars(
        *m_app,
        {{QStringLiteral("Chorale"), today, 18}, {QStringLiteral("Marché de Noël"), today, 10}},
        QStringLiteral("Atelier"));
    // The model must hold both events first; checked earlier, the views would look untouched
    // simply because nothing had reached them yet.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return overview->model().events(today.startOfDay()).size() == 2; }));
    // Several turns of the event loop give a deferred rebuild the time to show itself.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(column) << "the hidden timeline was built again";
    EXPECT_EQ(timeline->columns().size(), 7);
    EXPECT_EQ(timeline->view()->scene()->items().size(), gridItems);
    EXPECT_EQ(timeline->headerView()->scene()->items().size(), headerItems);
    EXPECT_TRUE(cell) << "the hidden month was built again";

    // Chosen again, each shows the new event from its first paint.
    click(overview, "week");
    // No wait stands between the click and these checks: the timeline has to be up to date by the
    // time the click returns.
    EXPECT_EQ(timeline->columns().size(), 7);
    EXPECT_TRUE(showsChip(timeline->chips(), QStringLiteral("Marché de Noël")));
    click(overview, "month");
    EXPECT_TRUE(showsChip(monthChips(month), QStringLiteral("Marché de Noël")));
}

} // namespace calendar_hidden_periods_app
} // namespace brivalen::test
