/*
 * Drives the calendar's empty state from the month overview: it waits for the button, checks its
 * French label, clicks it, then looks for the settings view among the application's windows and
 * checks which page it shows.
 */
#include "app/calendar/CalendarOverviewView.h"
#include "app/settings/SettingsView.h"
#include "app/shell/MainWindow.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QPushButton>
#include <QTest>

namespace brivalen::test {
namespace {

using CalendarWithoutAccountAppTest = LibraryAppFixture;

// Without any account the calendar says so and offers the way to the page where one is added.
TEST_F(CalendarWithoutAccountAppTest, TheEmptyCalendarOpensTheCalendarsSettings)
{
    CalendarOverviewView *overview = openOverview(CalendarViewport::month);
    ASSERT_TRUE(overview);
    QPushButton *open = nullptr;
    // The button counts only once visible, because the click below needs a widget on screen.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        open =
            overview->findChild<QPushButton *>(QStringLiteral("calendar.overview.empty.settings"));
        return open && open->isVisible();
    }));
    EXPECT_EQ(open->text(), QStringLiteral("Ouvrir Réglages › Calendriers"));
    QTest::mouseClick(open, Qt::LeftButton);
    SettingsView *settings = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        // The settings view is searched from the top-level windows, not from the overview, and a
        // hidden window does not count.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *view = window->findChild<SettingsView *>(); view && window->isVisible())
                settings = view;
        }
        // Waiting for a page as well keeps the dereference below from meeting null.
        return settings && settings->page();
    }));
    EXPECT_EQ(settings->page()->objectName(), QStringLiteral("settings.page.calendars"));
}

} // namespace
} // namespace brivalen::test
