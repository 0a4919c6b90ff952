#include "app/calendar/CalendarOccurrenceView.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/JournalDayAgendaView.h"
#include "app/library/LibrarySidebarModel.h"
#include "app/shell/MainWindow.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace brivalen::test {
namespace {

using CalendarOccurrenceSheetAppTest = LibraryAppFixture;

// Open, the sheet shows its rows on one line each and its "Modifier" button without a scroll
// bar.
void expectWholeContent(QDialog *sheet)
{
    ASSERT_TRUE(sheet);
    EXPECT_GE(sheet->width(), 580) << sheet->width() << "x" << sheet->height();
    EXPECT_GE(sheet->height(), 440);
    auto *scroll = sheet->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    auto *edit = sheet->findChild<QAbstractButton *>(QStringLiteral("calendar.occurrence.edit"));
    ASSERT_TRUE(edit);
    EXPECT_FALSE(edit->visibleRegion().isEmpty());
    auto *time = sheet->findChild<QLabel *>(QStringLiteral("journal.calendar.occurrence.time"));
    ASSERT_TRUE(time);
    EXPECT_LT(time->height(), 2 * time->fontMetrics().lineSpacing()) << time->text().toStdString();
}

// An event opened from the journal's agenda and from the calendar opens at a size made for its
// content, not at the smallest size its layout allows.
TEST_F(CalendarOccurrenceSheetAppTest, AnEventsSheetOpensShowingItsContent)
{
    const QDate today = m_app->environment().clock()->now().toLocalTime().date();
    seedAppCalendars(*m_app, {{QStringLiteral("Dentiste"), today, 10}}, QStringLiteral("Atelier"));
    m_window->resize(1600, 900);

    clickSidebar(SidebarItem::agenda());
    JournalDayAgendaView *agenda = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        agenda = m_window->findChild<JournalDayAgendaView *>(
            QStringLiteral("journal.calendar.day_agenda"));
        return agenda && agenda->isVisible() && agenda->events()->model()->rowCount() == 1;
    }));
    QListView *rows = agenda->events();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualRect(rows->model()->index(0, 0)).center());
    CalendarOccurrenceView *sheet = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        sheet = agenda->findChild<CalendarOccurrenceView *>();
        return sheet && sheet->isVisible();
    }));
    QCoreApplication::processEvents();
    expectWholeContent(sheet);
    sheet->reject();

    CalendarOverviewView *overview = openOverview(CalendarViewport::month);
    ASSERT_TRUE(overview);
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return overview->model().events(overview->model().workspace().selectedDay()).size() == 1;
    }));
    overview->model().openOccurrence(
        overview->model().events(overview->model().workspace().selectedDay()).constFirst());
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        sheet = qobject_cast<CalendarOccurrenceView *>(overview->presentedSheet());
        return sheet && sheet->isVisible();
    }));
    QCoreApplication::processEvents();
    expectWholeContent(sheet);
}

} // namespace
} // namespace brivalen::test
