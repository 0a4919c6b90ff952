#include "app/calendar/CalendarControllerBinding.h"
#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarTaskListView.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "tests/app/calendar/CalendarControllerFixture.h"

#include <QApplication>
#include <QGraphicsView>
#include <QListView>
#include <QPushButton>

namespace brivalen {
namespace CalendarViewsControllerTest_cases {

using test::CalendarControllerFixture;

// The calendar screens bound to a real controller over a server held in memory: what the user
// does on screen reaches the server.
class CalendarViewsControllerTest : public CalendarControllerFixture {
protected:
    QDateTime at(int day, int hour, int minute = 0) const
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::UTC);
    }

    QByteArray serverObject(const QString &path)
    {
        QMutexLocker locker(&m_server->m_lock);
        return m_server->m_objects.value(path).second;
    }
};

TEST_F(CalendarViewsControllerTest, AnEventDraggedInTheWeekReachesTheServer)
{
    const CalendarAccount account = addAccount({collection("/cal/work/")});
    const QString path = m_controller->create(eventDraft("Réunion", at(11, 9), at(11, 10)),
                                              CalendarObject::Kind::event, account.id);
    waitForIdle();
    ASSERT_TRUE(serverObject(path).contains("DTSTART:20260311T090000Z"));

    CalendarWorkspaceState workspace;
    workspace.setDate(at(11, 12));
    CalendarOverviewView view(workspace);
    CalendarControllerBinding::bind(view, *m_controller, {});
    view.resize(1200, 800);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.timeline()->rebuild();
    CalendarEventChipItem *chip = nullptr;
    for (CalendarEventChipItem *item : view.timeline()->chips())
        chip = item;
    ASSERT_TRUE(chip);
    QGraphicsView *graphics = view.timeline()->view();
    const QPointF from = chip->mapToScene(chip->rect().center());
    const QPoint start = graphics->mapFromScene(from);
    const QPoint end = graphics->mapFromScene(from + QPointF(0, 60));
    QTest::mousePress(graphics->viewport(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 3; ++step) {
        const QPointF point = start + (end - start) * (step / 3.0);
        QMouseEvent move(QEvent::MouseMove, point, graphics->viewport()->mapToGlobal(point),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(graphics->viewport(), &move);
    }
    QTest::mouseRelease(graphics->viewport(), Qt::LeftButton, {}, end);
    waitForIdle();
    const QByteArray sent = serverObject(path);
    EXPECT_TRUE(sent.contains("DTSTART:20260311T100000Z")) << sent.constData();
    EXPECT_TRUE(sent.contains("DTEND:20260311T110000Z")) << sent.constData();
}

TEST_F(CalendarViewsControllerTest, AReminderTickedReachesTheServerAndItsUndoToo)
{
    const CalendarAccount account = addAccount({collection("/cal/tasks/")});
    const QString path = QStringLiteral("/cal/tasks/todo.ics");
    {
        QMutexLocker locker(&m_server->m_lock);
        m_server->m_objects.insert(
            path, {QStringLiteral("\"t1\""),
                   "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tests//FR\r\nBEGIN:VTODO\r\n"
                   "UID:todo\r\nDTSTAMP:20260301T100000Z\r\nSUMMARY:Appeler\r\n"
                   "STATUS:IN-PROCESS\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"});
    }
    wait(m_controller->refresh());
    ASSERT_EQ(m_controller->tasks().size(), 1);

    CalendarTaskListView list;
    CalendarControllerBinding::bind(list, *m_controller, {});
    list.resize(700, 600);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    ASSERT_TRUE(list.task(1));
    const QRect row = list.list()->visualRect(list.list()->model()->index(1, 0));
    QTest::mouseClick(list.list()->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() + 20, row.center().y()));
    waitForIdle();
    EXPECT_TRUE(serverObject(path).contains("STATUS:COMPLETED")) << serverObject(path).constData();
    ASSERT_TRUE(list.lastChange());

    QTest::mouseClick(list.findChild<QPushButton *>("calendar.reminders.undo"), Qt::LeftButton);
    waitForIdle();
    EXPECT_TRUE(serverObject(path).contains("STATUS:IN-PROCESS")) << serverObject(path).constData();
    EXPECT_FALSE(list.lastChange());
}

} // namespace CalendarViewsControllerTest_cases
} // namespace brivalen
