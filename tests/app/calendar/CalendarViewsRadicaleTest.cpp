#include "app/calendar/CalendarControllerBinding.h"
#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarTaskListView.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "tests/app/calendar/CalendarFixtures.h"
#include "tests/app/calendar/CalendarRadicaleFixture.h"
#include "tests/app/calendar/CalendarTaskListClicks.h"

#include <QApplication>
#include <QGraphicsView>
#include <QListView>
#include <QPushButton>

namespace brivalen {
namespace CalendarViewsRadicaleTest_cases {

const QByteArray parisZone = "BEGIN:VTIMEZONE\r\nTZID:Europe/Paris\r\n"
                             "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
                             "TZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
                             "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
                             "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
                             "TZNAME:CET\r\nDTSTART:19701025T030000\r\n"
                             "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
                             "END:VTIMEZONE\r\n";

QByteArray calendarText(const QByteArray &component)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tests//FR\r\n" + parisZone + component +
           "END:VCALENDAR\r\n";
}

QByteArray task(const QByteArray &uid, const QByteArray &summary, const QByteArray &status)
{
    QByteArray text =
        "BEGIN:VTODO\r\nUID:" + uid + "\r\nDTSTAMP:20260301T100000Z\r\nSUMMARY:" + summary + "\r\n";
    if (!status.isEmpty())
        text += "STATUS:" + status + "\r\n";
    return calendarText(text + "END:VTODO\r\n");
}

// The calendar screens bound to the controller over Radicale: what the user does on screen is
// what the server holds afterwards.
class CalendarViewsRadicaleTest : public test::CalendarRadicaleFixture {
protected:
    void SetUp() override
    {
        test::CalendarRadicaleFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_controller->setCalendar(test::parisCalendar());
        m_controller->setVisibleMonth(m_clock->current);
    }

    // Clicks the circle of the reminder's row.
    static void tick(CalendarTaskListView &list, const QString &summary)
    {
        test::tickTaskRow(
            list, [&](const CalendarObject &object) { return object.summary() == summary; },
            summary);
    }
};

TEST_F(CalendarViewsRadicaleTest, AnEventDraggedInTheWeekKeepsItsOwnTimeZoneOnTheServer)
{
    const QString calendar = makeCalendar(QStringLiteral("week"), {QStringLiteral("VEVENT")});
    addRadicaleAccount({calendar});
    const QString path = calendar + QStringLiteral("reunion.ics");
    ASSERT_LT(curl(QStringLiteral("PUT"), path,
                   calendarText("BEGIN:VEVENT\r\nUID:reunion\r\nDTSTAMP:20260301T100000Z\r\n"
                                "DTSTART;TZID=Europe/Paris:20260311T090000\r\n"
                                "DTEND;TZID=Europe/Paris:20260311T100000\r\n"
                                "SUMMARY:Réunion\r\nEND:VEVENT\r\n"))
                  .first,
              300);
    wait(m_controller->refresh());
    ASSERT_FALSE(m_controller->errorMessage().has_value())
        << m_controller->errorMessage()->toStdString();
    ASSERT_EQ(m_controller->occurrences().size(), 1);

    CalendarWorkspaceState workspace;
    workspace.setDate(test::at(2026, 3, 11, 12));
    CalendarOverviewView view(workspace);
    CalendarControllerBinding::bind(view, *m_controller, {});
    view.resize(1200, 800);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    settle(); // the page's own reading, so that the move is written by a refresh of its own
    view.timeline()->rebuild();
    ASSERT_EQ(view.timeline()->chips().size(), 1);
    CalendarEventChipItem *chip = view.timeline()->chips().first();
    QGraphicsView *graphics = view.timeline()->view();
    const QPointF from = chip->mapToScene(chip->rect().center());
    EXPECT_NEAR(from.y(), 9 * 60 + 30, 2); // drawn at nine, Paris time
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
    settle();
    EXPECT_EQ(m_controller->pendingCount(), 0);

    const auto [status, stored] = curl(QStringLiteral("GET"), path);
    ASSERT_EQ(status, 200);
    EXPECT_TRUE(stored.contains("DTSTART;TZID=Europe/Paris:20260311T100000")) << stored.data();
    EXPECT_TRUE(stored.contains("DTEND;TZID=Europe/Paris:20260311T110000")) << stored.data();
    EXPECT_TRUE(stored.contains("SUMMARY:Réunion")) << stored.data();
}

TEST_F(CalendarViewsRadicaleTest, ARemindersTickAndItsUndoReachTheServer)
{
    const QString calendar = makeCalendar(QStringLiteral("todo"), {QStringLiteral("VTODO")});
    addRadicaleAccount({calendar});
    struct Case {
        QByteArray uid;
        QByteArray summary;
        QByteArray status; // as the server holds it first
        const char *scope; // where its row shows
        QByteArray ticked; // what the tick writes
    };
    const QList<Case> cases = {
        {"plain", "Sans statut", "", "open", "STATUS:COMPLETED"},
        {"busy", "En cours", "IN-PROCESS", "open", "STATUS:COMPLETED"},
        {"gone", "Annulé", "CANCELLED", "completed", "STATUS:NEEDS-ACTION"},
    };
    for (const Case &c : cases)
        ASSERT_LT(
            curl(QStringLiteral("PUT"), calendar + c.uid + ".ics", task(c.uid, c.summary, c.status))
                .first,
            300);
    wait(m_controller->refresh());
    ASSERT_EQ(m_controller->tasks().size(), 3);

    CalendarTaskListView list;
    CalendarControllerBinding::bind(list, *m_controller, {});
    list.resize(700, 600);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    settle();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uid.toStdString());
        const QString path = calendar + c.uid + ".ics";
        list.workspace().setReminderScope(QString::fromLatin1(c.scope));
        QApplication::processEvents();
        tick(list, QString::fromUtf8(c.summary));
        settle();
        QByteArray stored = curl(QStringLiteral("GET"), path).second;
        EXPECT_TRUE(stored.contains(c.ticked)) << stored.data();
        ASSERT_TRUE(list.lastChange());

        QTest::mouseClick(list.findChild<QPushButton *>("calendar.reminders.undo"), Qt::LeftButton);
        settle();
        stored = curl(QStringLiteral("GET"), path).second;
        if (c.status.isEmpty())
            EXPECT_FALSE(stored.contains("STATUS:")) << stored.data();
        else
            EXPECT_TRUE(stored.contains("STATUS:" + c.status)) << stored.data();
        EXPECT_FALSE(list.lastChange());
    }
    EXPECT_EQ(m_controller->pendingCount(), 0);
}

} // namespace CalendarViewsRadicaleTest_cases
} // namespace brivalen
