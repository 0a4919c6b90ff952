/*
 * Drives a drag gesture with synthetic mouse events and checks which of its three callbacks run,
 * and with which points. The fixture's callbacks append to lists and a counter, so a test presses,
 * moves, releases and then reads the records. Settings are made before the gesture is attached,
 * and the widget is shown before the first press. The cases cover the distance threshold, point
 * mapping, competition with a child button and the ways a drag is cancelled.
 */
#include "app/calendar/CalendarRangeGesture.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace brivalen {
namespace CalendarRangeGestureTest_cases {

// A bare widget with a button inside, and a gesture that records what it reports.
class CalendarRangeGestureTest : public ::testing::Test {
protected:
    // The button covers (100, 100) to (180, 140) of the content, so a press at (10, 10) on it is
    // (110, 110) there. The content owns the button as its parent.
    CalendarRangeGestureTest()
    {
        content.resize(300, 300);
        button = new QPushButton(QStringLiteral("Bouton"), &content);
        button->setGeometry(100, 100, 80, 40);
        gesture.setChanged([this](QPointF start, QPointF current) {
            changes.append({start, current});
        });
        gesture.setEnded([this](QPointF start, QPointF current) { ends.append({start, current}); });
        gesture.setCancelled([this] { ++cancels; });
    }

    void show()
    {
        content.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&content));
    }

    void press(QWidget *on, QPoint at) { QTest::mousePress(on, Qt::LeftButton, {}, at); }
    void moveTo(QWidget *on, QPointF at)
    {
        // QTest's move sends no buttons; the drag needs the left one held.
        const QPointF global = QPointF(on->mapToGlobal(QPoint(0, 0))) + at;
        // A move has no button of its own, hence NoButton first; LeftButton is the state held
        // during it. Fractions survive because the offset is added as QPointF, which the 3.9 point
        // moves rely on.
        QMouseEvent event(QEvent::MouseMove, at, global, Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers before it returns, so the records can be read straight away.
        QApplication::sendEvent(on, &event);
    }
    void release(QWidget *on, QPoint at) { QTest::mouseRelease(on, Qt::LeftButton, {}, at); }

    QWidget content;
    QPushButton *button = nullptr;
    CalendarRangeGesture gesture;
    QList<std::pair<QPointF, QPointF>> changes;
    QList<std::pair<QPointF, QPointF>> ends;
    int cancels = 0;
};

// Both moves lie 3.9 points from the press, one on each axis. The release without a recognised
// drag must not report an end either.
TEST_F(CalendarRangeGestureTest, AMoveUnderFourPointsCallsNothing)
{
    gesture.attach(&content);
    show();
    press(&content, {10, 10});
    moveTo(&content, {13.9, 10});
    moveTo(&content, {10, 13.9});
    release(&content, {10, 13});
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(ends.isEmpty());
}

// The first move covers 30 points and starts the drag. From then on the threshold no longer
// applies: the move back to the start, at distance 0, is still reported, and so is the end.
TEST_F(CalendarRangeGestureTest, DragsReportTheirStartAndUnclampedPoints)
{
    gesture.attach(&content);
    show();
    press(&content, {50, 60});
    moveTo(&content, {50, 30});   // upwards
    moveTo(&content, {-20, -40}); // outside
    moveTo(&content, {50, 60});   // back to the start
    release(&content, {50, 60});
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0], std::make_pair(QPointF(50, 60), QPointF(50, 30)));
    EXPECT_EQ(changes[1], std::make_pair(QPointF(50, 60), QPointF(-20, -40)));
    EXPECT_EQ(changes[2], std::make_pair(QPointF(50, 60), QPointF(50, 60)));
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0], std::make_pair(QPointF(50, 60), QPointF(50, 60)));
}

TEST_F(CalendarRangeGestureTest, ANamedSpaceMapsThePoints)
{
    // The added 1000 cannot come from the widget's own coordinates, so a start near 1230 shows
    // that the mapping was used. It cancels out in the difference, which stays 45 - 20 = 25.
    gesture.setCoordinateSpace(
        [this](QPointF global) { return content.mapFromGlobal(global) + QPointF(1000, 0); });
    gesture.attach(&content);
    show();
    press(&content, {230, 20});
    moveTo(&content, {230, 45});
    release(&content, {230, 45});
    ASSERT_EQ(ends.size(), 1);
    EXPECT_NEAR(ends[0].first.x(), 1230, 2);
    EXPECT_EQ(ends[0].second - ends[0].first, QPointF(0, 25));
}

// The release at (10, 30) is still inside the 40 point high button and would normally click it. No
// click and a raised button show that the gesture took over the press.
TEST_F(CalendarRangeGestureTest, HighPriorityTakesTheDragFromAButton)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    gesture.setPriority(true);
    gesture.attach(&content);
    show();
    press(button, {10, 10});
    moveTo(button, {10, 30});
    release(button, {10, 30});
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].first, QPointF(110, 110));
    EXPECT_EQ(clicked.size(), 0);
    EXPECT_FALSE(button->isDown());
    // A tap on it still clicks.
    QTest::mouseClick(button, Qt::LeftButton, {}, {10, 10});
    // The count covers the whole test, so this single click is the tap's.
    EXPECT_EQ(clicked.size(), 1);
}

// The move is as long as in the priority case, but the button keeps the mouse and clicks on
// release, while the gesture reports nothing.
TEST_F(CalendarRangeGestureTest, OrdinaryPriorityLeavesTheButtonItsPress)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    gesture.attach(&content);
    show();
    press(button, {10, 10});
    moveTo(button, {10, 30});
    release(button, {10, 10});
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_EQ(clicked.size(), 1);
}

// Disabling wins over high priority. The second drag, on the bare content, shows that the gesture
// is off there too and not merely yielding to the button.
TEST_F(CalendarRangeGestureTest, DisabledLeavesTheButtonWorking)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    gesture.setPriority(true);
    gesture.setEnabled(false);
    gesture.attach(&content);
    show();
    press(button, {10, 10});
    moveTo(button, {10, 30});
    release(button, {10, 10});
    press(&content, {10, 10});
    moveTo(&content, {10, 60});
    release(&content, {10, 60});
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_EQ(clicked.size(), 1);
}

TEST_F(CalendarRangeGestureTest, EscapeCancelsARecognisedDrag)
{
    gesture.attach(&content);
    show();
    press(&content, {10, 10});
    moveTo(&content, {10, 40});
    QTest::keyClick(&content, Qt::Key_Escape);
    // The button is still down after Escape; its later release must not turn the cancelled drag
    // into an end.
    release(&content, {10, 40});
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_EQ(cancels, 1);
}

TEST_F(CalendarRangeGestureTest, ADialogOrALostReleaseCancels)
{
    gesture.attach(&content);
    show();
    press(&content, {10, 10});
    moveTo(&content, {10, 40});
    // Qt sends WindowBlocked to a window when a modal dialog blocks it. Sending it directly gives
    // the same signal without opening a dialog.
    QEvent blocked(QEvent::WindowBlocked);
    QApplication::sendEvent(&content, &blocked);
    EXPECT_EQ(cancels, 1);
    release(&content, {10, 40});
    EXPECT_TRUE(ends.isEmpty());

    // The release reached another window: the next move without a button cancels.
    press(&content, {60, 10});
    moveTo(&content, {60, 40});
    // The last argument but one is the held state: NoButton tells the gesture that the release has
    // already happened elsewhere.
    QMouseEvent loose(QEvent::MouseMove, QPointF(10, 50), content.mapToGlobal(QPointF(10, 50)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&content, &loose);
    EXPECT_EQ(cancels, 2);
    EXPECT_TRUE(ends.isEmpty());

    // A press that only went down, then Escape: nothing was shown, nothing to cancel.
    press(&content, {120, 10});
    QTest::keyClick(&content, Qt::Key_Escape);
    // The count stays at 2 because this press never became a drag, yet Escape must still end the
    // tracking.
    EXPECT_EQ(cancels, 2);
    EXPECT_FALSE(gesture.isTracking());
}

} // namespace
} // namespace brivalen
