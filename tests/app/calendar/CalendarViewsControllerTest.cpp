#include "app/calendar/CalendarControllerBinding.h"
#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarMonthView.h"
#include "app/calendar/CalendarOccurrenceListView.h"
#include "app/calendar/CalendarOverviewHeader.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarSourceFilterButton.h"
#include "app/calendar/CalendarTaskListView.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "tests/app/calendar/CalendarControllerFixture.h"
#include "tests/app/calendar/CalendarFixtures.h"
#include "tests/app/calendar/CalendarTaskListClicks.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsView>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace brivalen {
namespace CalendarViewsControllerTest_cases {

using test::CalendarControllerFixture;

// The calendar screens bound to a real controller over a server held in memory that starts
// from replies captured from Radicale: what the user does on screen reaches the server.
class CalendarViewsControllerTest : public CalendarControllerFixture {
protected:
    void SetUp() override
    {
        CalendarControllerFixture::SetUp();
        m_controller->setCalendar(test::parisCalendar());
        m_controller->setVisibleMonth(m_clock->current);
        addCapturedAccount();
        wait(m_controller->refresh());
        ASSERT_FALSE(m_controller->errorMessage().has_value())
            << m_controller->errorMessage()->toStdString();
    }

    // The week of Wednesday 11 March 2026 on screen.
    std::unique_ptr<CalendarOverviewView> showWeek()
    {
        auto view = std::make_unique<CalendarOverviewView>(m_workspace);
        m_workspace.setDate(test::at(2026, 3, 11, 12));
        m_workspace.setSelectedDay(test::at(2026, 3, 11, 12));
        CalendarControllerBinding::Editors editors;
        editors.editor = [this](CalendarObject::Kind, std::optional<CalendarOccurrence>,
                                const QDateTime &, std::optional<CalendarSelection> selection,
                                QWidget *parent) {
            m_proposed.append(selection);
            return new QDialog(parent);
        };
        CalendarControllerBinding::bind(*view, *m_controller, editors);
        view->resize(1200, 800);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        waitForIdle(); // the page's own reading
        view->timeline()->rebuild();
        return view;
    }

    static CalendarEventChipItem *chip(CalendarOverviewView &view, const QString &uid)
    {
        for (CalendarEventChipItem *item : view.timeline()->chips()) {
            if (item->occurrence().object.uid() == uid)
                return item;
        }
        return nullptr;
    }

    // Presses at a scene point of the grid, moves in steps and releases there.
    static void drag(QGraphicsView *graphics, QPointF from, QPointF to)
    {
        QWidget *viewport = graphics->viewport();
        const QPoint start = graphics->mapFromScene(from);
        const QPoint end = graphics->mapFromScene(to);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 3; ++step) {
            const QPointF point = start + (end - start) * (step / 3.0);
            QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    }

    // Clicks the circle of the reminder's row.
    static void tick(CalendarTaskListView &list, const QString &uid)
    {
        test::tickTaskRow(
            list, [&](const CalendarObject &object) { return object.uid() == uid; }, uid);
    }

    std::unique_ptr<CalendarTaskListView> showReminders()
    {
        auto list = std::make_unique<CalendarTaskListView>();
        CalendarControllerBinding::bind(*list, *m_controller, {});
        list->resize(700, 600);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        waitForIdle();
        return list;
    }

    CalendarWorkspaceState m_workspace;
    // The ranges that the editor was opened for.
    QList<std::optional<CalendarSelection>> m_proposed;
};

TEST_F(CalendarViewsControllerTest, TheCapturedWeekIsOnScreen)
{
    auto view = showWeek();
    for (const char *uid :
         {"reunion", "point", "diner", "revue", "piscine", "anniversaire", "voyage"})
        EXPECT_TRUE(chip(*view, uid)) << uid;
    // Nine in Paris, as the server's time zone says.
    CalendarEventChipItem *reunion = chip(*view, "reunion");
    ASSERT_TRUE(reunion);
    EXPECT_NEAR(reunion->mapToScene(reunion->rect().topLeft()).y(), 9 * 60, 2);
}

TEST_F(CalendarViewsControllerTest, AnEventDraggedOrResizedInTheWeekReachesTheServer)
{
    auto view = showWeek();
    QGraphicsView *graphics = view->timeline()->view();

    // Moved an hour later: its start stays in its own time zone.
    CalendarEventChipItem *reunion = chip(*view, "reunion");
    ASSERT_TRUE(reunion);
    const QPointF from = reunion->mapToScene(reunion->rect().center());
    drag(graphics, from, from + QPointF(0, 60));
    waitForIdle();
    QByteArray sent = m_server->object("/alice/travail/reunion.ics");
    EXPECT_TRUE(sent.contains("DTSTART;TZID=Europe/Paris:20260311T100000")) << sent.constData();
    EXPECT_TRUE(sent.contains("DTEND;TZID=Europe/Paris:20260311T110000")) << sent.constData();

    // Its end dragged half an hour further.
    view->timeline()->rebuild();
    CalendarEventChipItem *revue = chip(*view, "revue");
    ASSERT_TRUE(revue);
    QGraphicsItem *handle = nullptr;
    for (QGraphicsItem *child : revue->childItems()) {
        if (child->toGraphicsObject()->objectName() == "calendar.event.resize.end")
            handle = child;
    }
    ASSERT_TRUE(handle);
    const QPointF end = handle->mapToScene(handle->boundingRect().center());
    drag(graphics, end, end + QPointF(0, 30));
    waitForIdle();
    sent = m_server->object("/alice/travail/revue.ics");
    EXPECT_TRUE(sent.contains("DTSTART;TZID=Europe/Paris:20260312T100000")) << sent.constData();
    EXPECT_TRUE(sent.contains("DTEND;TZID=Europe/Paris:20260312T120000")) << sent.constData();

    // A recurring event does not move: nothing is written.
    view->timeline()->rebuild();
    CalendarEventChipItem *piscine = chip(*view, "piscine");
    ASSERT_TRUE(piscine);
    const QByteArray before = m_server->object("/alice/travail/piscine.ics");
    const qsizetype puts = m_script->requests(HTTPRequest::Method::put).size();
    const QPointF swim = piscine->mapToScene(piscine->rect().center());
    drag(graphics, swim, swim + QPointF(0, 60));
    waitForIdle();
    EXPECT_EQ(m_script->requests(HTTPRequest::Method::put).size(), puts);
    EXPECT_EQ(m_server->object("/alice/travail/piscine.ics"), before);
    EXPECT_EQ(m_controller->pendingCount(), 0);
}

TEST_F(CalendarViewsControllerTest, RangesInADayColumnAndAcrossMonthCellsOpenTheEditor)
{
    auto view = showWeek();
    // Thursday from three to four, on empty time.
    CalendarDayColumnItem *thursday = view->timeline()->columns()[3];
    const QPointF origin = thursday->scenePos();
    drag(view->timeline()->view(), origin + QPointF(20, 15 * 60 + 2),
         origin + QPointF(20, 15 * 60 + 58));
    ASSERT_EQ(m_proposed.size(), 1);
    ASSERT_TRUE(m_proposed[0]);
    EXPECT_EQ(m_proposed[0]->interval,
              (CalendarInterval{test::at(2026, 3, 12, 15), test::at(2026, 3, 12, 16)}));
    view->presentedSheet()->reject();
    QApplication::processEvents();

    // Monday 16 to Wednesday 18 in the month: whole days.
    m_workspace.setPeriod(CalendarViewport::month);
    view->month()->rebuild();
    QPointF from, to;
    for (CalendarMonthCellItem *cell : view->month()->cells()) {
        if (cell->day() == test::at(2026, 3, 16))
            from = cell->mapToScene(cell->boundingRect().center());
        if (cell->day() == test::at(2026, 3, 18))
            to = cell->mapToScene(cell->boundingRect().center());
    }
    drag(view->month()->view(), from, to);
    ASSERT_EQ(m_proposed.size(), 2);
    ASSERT_TRUE(m_proposed[1]);
    EXPECT_TRUE(m_proposed[1]->isAllDay);
    EXPECT_EQ(m_proposed[1]->interval,
              (CalendarInterval{test::at(2026, 3, 16), test::at(2026, 3, 19)}));
    view->presentedSheet()->reject();
    QApplication::processEvents();
}

TEST_F(CalendarViewsControllerTest, HeaderNavigationShowsTheCapturedWeeks)
{
    auto view = showWeek();
    CalendarOverviewHeader *header = view->header();
    auto *next = header->findChild<QToolButton *>("calendar.overview.next");
    auto *today = header->findChild<QToolButton *>("calendar.overview.today");
    ASSERT_TRUE(next && today);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(m_workspace.date(), test::at(2026, 3, 18, 12));
    waitForIdle();
    view->timeline()->rebuild();
    // The swimming series goes on; the week's meeting stays behind.
    EXPECT_TRUE(chip(*view, "piscine"));
    EXPECT_FALSE(chip(*view, "reunion"));
    QTest::mouseClick(today, Qt::LeftButton);
    EXPECT_TRUE(test::parisCalendar().isSameDay(m_workspace.date(), m_clock->current));
    waitForIdle();
    view->timeline()->rebuild();
    EXPECT_TRUE(chip(*view, "reunion"));
}

TEST_F(CalendarViewsControllerTest, TheSourceFilterHidesACapturedCalendar)
{
    auto view = showWeek();
    CalendarSourceFilterButton *filter = view->sourceFilter();
    // The calendars of events: the read-only one is listed too.
    EXPECT_EQ(filter->text(), "Calendriers · 3");
    QTest::mouseClick(filter, Qt::LeftButton);
    ASSERT_TRUE(filter->popup()->isVisible());
    QPushButton *maison = nullptr;
    for (QPushButton *row :
         filter->popup()->findChildren<QPushButton *>("calendar.overview.source")) {
        if (row->accessibleName() == "Maison")
            maison = row;
    }
    ASSERT_TRUE(maison);
    QTest::mouseClick(maison, Qt::LeftButton);
    EXPECT_EQ(filter->text(), "Calendriers · 2");
    QApplication::processEvents();
    QStringList read;
    for (QPushButton *row :
         filter->popup()->findChildren<QPushButton *>("calendar.overview.source"))
        read << row->accessibleName() + ": " + row->accessibleDescription();
    EXPECT_EQ(read, QStringList({"Lecture seule: Affiché", "Maison: Masqué", "Travail: Affiché"}));
    view->timeline()->rebuild();
    EXPECT_TRUE(chip(*view, "reunion"));
    EXPECT_FALSE(chip(*view, "diner"));
    EXPECT_FALSE(chip(*view, "voyage"));
}

TEST_F(CalendarViewsControllerTest, TheDaySheetListsTheCapturedDay)
{
    auto view = showWeek();
    view->model().selectDay(test::at(2026, 3, 11), false);
    QApplication::processEvents();
    QDialog *sheet = view->presentedSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->objectName(), "calendar.day_sheet");
    auto *list = sheet->findChild<CalendarOccurrenceListView *>("calendar.day_detail.events");
    ASSERT_TRUE(list);
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        rows << list->model()->index(row, 0).data(Qt::DisplayRole).toString();
    EXPECT_EQ(rows.size(), 3) << rows.join(" | ").toStdString();
    sheet->reject();
    QApplication::processEvents();
}

TEST_F(CalendarViewsControllerTest, AReminderTickedReachesTheServerAndItsUndoToo)
{
    ASSERT_EQ(m_controller->tasks().size(), 4);
    auto list = showReminders();
    const QString busy = QStringLiteral("/alice/rappels/busy.ics");
    tick(*list, "busy");
    waitForIdle();
    EXPECT_TRUE(m_server->object(busy).contains("STATUS:COMPLETED"))
        << m_server->object(busy).constData();
    ASSERT_TRUE(list->lastChange());
    QTest::mouseClick(list->findChild<QPushButton *>("calendar.reminders.undo"), Qt::LeftButton);
    waitForIdle();
    EXPECT_TRUE(m_server->object(busy).contains("STATUS:IN-PROCESS"))
        << m_server->object(busy).constData();
    EXPECT_FALSE(list->lastChange());

    // No status at first: the undo takes the status away again.
    const QString plain = QStringLiteral("/alice/rappels/plain.ics");
    tick(*list, "plain");
    waitForIdle();
    EXPECT_TRUE(m_server->object(plain).contains("STATUS:COMPLETED"));
    QTest::mouseClick(list->findChild<QPushButton *>("calendar.reminders.undo"), Qt::LeftButton);
    waitForIdle();
    EXPECT_FALSE(m_server->object(plain).contains("STATUS:")) << m_server->object(plain).data();
}

TEST_F(CalendarViewsControllerTest, AnUndoAfterAChangeOnTheServerOrAVanishedReminderWritesNothing)
{
    auto list = showReminders();
    const QString plain = QStringLiteral("/alice/rappels/plain.ics");
    tick(*list, "plain");
    waitForIdle();
    ASSERT_TRUE(list->lastChange());

    // Another client reopens it; the refresh brings that back before the undo.
    QByteArray theirs = m_server->object(plain);
    theirs.replace("STATUS:COMPLETED", "STATUS:IN-PROCESS");
    m_server->change(plain, theirs);
    wait(m_controller->refresh());
    const qsizetype puts = m_script->requests(HTTPRequest::Method::put).size();
    QTest::mouseClick(list->findChild<QPushButton *>("calendar.reminders.undo"), Qt::LeftButton);
    waitForIdle();
    EXPECT_EQ(list->failure(), "Le rappel a changé entre-temps. Ouvrez-le pour vérifier son état.");
    EXPECT_EQ(m_script->requests(HTTPRequest::Method::put).size(), puts);
    EXPECT_TRUE(m_server->object(plain).contains("STATUS:IN-PROCESS"));
    for (QMessageBox *box : list->findChildren<QMessageBox *>())
        box->done(0);

    // Another ticked, then deleted on the server.
    const QString busy = QStringLiteral("/alice/rappels/busy.ics");
    tick(*list, "busy");
    waitForIdle();
    ASSERT_TRUE(list->lastChange());
    m_server->change(busy, std::nullopt);
    wait(m_controller->refresh());
    const qsizetype writes = m_script->requests(HTTPRequest::Method::put).size();
    QTest::mouseClick(list->findChild<QPushButton *>("calendar.reminders.undo"), Qt::LeftButton);
    waitForIdle();
    EXPECT_TRUE(list->failure());
    EXPECT_EQ(m_script->requests(HTTPRequest::Method::put).size(), writes);
    EXPECT_TRUE(m_server->object(busy).isEmpty());
    for (QMessageBox *box : list->findChildren<QMessageBox *>())
        box->done(0);
}

} // namespace CalendarViewsControllerTest_cases
} // namespace brivalen
