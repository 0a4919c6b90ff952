/*
 * Drives the whole application with mouse clicks on the sidebar and the agenda, then compares the
 * state in the view model with what the window shows. A click sets or clears the calendar
 * destination, and the content column and the detail widget are expected to follow it. The steps
 * of a case share one window and build on each other, so their order matters. The checks read
 * French titles and look widgets up by object name, so changing either in the application breaks
 * them.
 */
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibrarySidebarModel.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryTimelineView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Destination = LibraryViewModel::CalendarDestination;

class LibraryCalendarDestinationTest : public test::LibraryAppFixture {
protected:
    // Asked again at each use rather than kept, because the widget in this place differs from one
    // destination to the next.
    QWidget *detail() { return view().columns()->detailWidget(); }
};

// The calendar and the reminders take the content column's place beside the sidebar.
TEST_F(LibraryCalendarDestinationTest, TheSidebarAndTheAgendaShowTheCalendarDestination)
{
    // The fixture's start waits for the library only; the journal's summaries may still be loading
    // after it.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().journalLoading; }));
    QWidget *content = view().column(LibraryView::Column::content);
    EXPECT_TRUE(content->isVisible());

    clickSidebar(SidebarItem::calendar());
    EXPECT_EQ(model().state().calendarDestination, Destination::calendar);
    EXPECT_FALSE(content->isVisible()) << "the calendar takes the content column's place";
    ASSERT_TRUE(detail());
    EXPECT_EQ(detail()->objectName(), QStringLiteral("calendar.overview"));
    EXPECT_TRUE(detail()->isVisible());
    EXPECT_EQ(view().columns()->sidebar()->tree()->currentIndex(),
              view().columns()->sidebar()->sidebarModel().indexOf(SidebarItem::calendar()));

    clickSidebar(SidebarItem::reminders());
    EXPECT_EQ(model().state().calendarDestination, Destination::reminders);
    EXPECT_EQ(detail()->objectName(), QStringLiteral("journal.calendar.tasks"));

    // The agenda's "Calendrier" opens the calendar on the agenda's selected day.
    clickSidebar(SidebarItem::agenda());
    // No destination is set while the agenda or the notes are shown, which is when the content
    // column is visible.
    EXPECT_FALSE(model().state().calendarDestination);
    EXPECT_TRUE(content->isVisible());
    // Three days before the selected day, so the checks below cannot pass merely because the
    // calendar opened on the day selected until now.
    const QDateTime day = model().state().selectedDay.addDays(-3);
    model().update([&](LibraryViewModel::State &s) { s.selectDay(day); });
    auto *calendar = view().findChild<QToolButton *>(QStringLiteral("journal.agenda.calendar"));
    ASSERT_TRUE(calendar && calendar->isVisible());
    QTest::mouseClick(calendar, Qt::LeftButton);
    EXPECT_EQ(model().state().calendarDestination, Destination::calendar);
    EXPECT_EQ(model().state().calendarSelectedDay, model().state().selectedDay);
    EXPECT_FALSE(content->isVisible());
    // The overview shows that day.
    auto *overview = qobject_cast<CalendarOverviewView *>(detail());
    // The cast gives null for any other widget, so this also proves that the overview is the one
    // shown.
    ASSERT_TRUE(overview);
    EXPECT_EQ(overview->model().workspace().selectedDay(), model().state().selectedDay);

    // Back to the notes: the content column returns.
    clickSidebar(SidebarItem::allNotes());
    EXPECT_FALSE(model().state().calendarDestination);
    EXPECT_TRUE(content->isVisible());
}

// Without a calendar account nothing can be created there: the new-item button is disabled and
// says what it needs, while the notes keep theirs.
TEST_F(LibraryCalendarDestinationTest, WithoutAnAccountTheNewItemButtonSaysWhatItNeeds)
{
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().journalLoading; }));
    // Found once and followed through every destination: the same button changes its title,
    // enabled state and tooltip.
    auto *button = view().findChild<QToolButton *>(QStringLiteral("journal.sidebar.new"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());

    const struct {
        SidebarItem item;
        QString title;
        QString needs;
    } rows[] = {
        {SidebarItem::reminders(), QStringLiteral("Nouveau rappel"),
         QStringLiteral("Pour créer un rappel, ajoutez d’abord un compte de calendrier")},
        {SidebarItem::calendar(), QStringLiteral("Nouvel événement"),
         QStringLiteral("Pour créer un événement, ajoutez d’abord un compte de calendrier")},
    };
    for (const auto &row : rows) {
        clickSidebar(row.item);
        EXPECT_EQ(button->text(), row.title);
        EXPECT_FALSE(button->isEnabled()) << row.title.toStdString();
        // Only the start is compared, so the tooltip may go on after the sentence.
        EXPECT_TRUE(button->toolTip().startsWith(row.needs)) << button->toolTip().toStdString();
    }

    clickSidebar(SidebarItem::allNotes());
    EXPECT_TRUE(button->isEnabled());
    // The reason given under the calendar must not linger once the button works again.
    EXPECT_TRUE(button->toolTip().isEmpty());
}

} // namespace
} // namespace brivalen
