/*
 * Turns left-button presses, moves and releases over a content widget into a single drag, reported
 * through the changed, ended and cancelled callbacks. eventFilter sees the content and its
 * children and feeds press, move and release, while windowEvent, reached through a filter on the
 * application installed only during tracking, looks for what breaks the drag off. A press starts
 * tracking, and the drag counts as recognised once the pointer is minimumDistance away; one that
 * never gets there ends without a callback. Children can start a drag themselves only when
 * m_priority is set.
 */
#include "app/calendar/CalendarRangeGesture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace brivalen {

// Watches the whole application while a drag lasts, for what takes the drag away.
class CalendarRangeGesture::WindowWatch : public QObject {
public:
    // A filter object of its own keeps application-wide events apart from those of the content. If
    // the gesture itself were installed on both, its eventFilter would see the content's events
    // twice.
    explicit WindowWatch(CalendarRangeGesture &gesture)
        : m_gesture(gesture)
    {
    }

protected:
    // Returning true would stop an event for the whole application; windowEvent does so only for
    // the Escape that cancels a recognised drag.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return m_gesture.windowEvent(watched, event);
    }

private:
    // The gesture owns this object, so the reference stays valid for as long as the watch exists.
    CalendarRangeGesture &m_gesture;
};

CalendarRangeGesture::CalendarRangeGesture(QObject *parent)
    : QObject(parent)
    , m_watch(std::make_unique<WindowWatch>(*this))
{
}

// Removes the application filter but calls no callback, so a drag cut short by destruction is not
// reported as cancelled.
CalendarRangeGesture::~CalendarRangeGesture()
{
    if (m_tracking && qApp)
        qApp->removeEventFilter(m_watch.get());
}

// Disabling in mid-drag cancels at once; otherwise the drag would run on, since only press checks
// m_enabled.
void CalendarRangeGesture::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        cancel();
}

void CalendarRangeGesture::attach(QWidget *content)
{
    m_content = content;
    watch(content);
}

// Covers the whole subtree present now, at any depth. Watching a widget twice is harmless: Qt
// moves an installed filter instead of adding it again.
void CalendarRangeGesture::watch(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

// Brings a position into the content's coordinates, then through m_map if there is one. An event
// at (3.5, 2) in a child placed at (40, 20) gives (43.5, 22) before m_map.
QPointF CalendarRangeGesture::mapped(QObject *watched, const QMouseEvent &event) const
{
    // The event's own position keeps its fractions; its global one may be rounded.
    QPointF local = event.position();
    if (auto *widget = qobject_cast<QWidget *>(watched); widget && m_content && widget != m_content)
        local += QPointF(widget->mapTo(m_content, QPoint(0, 0)));
    return m_map ? m_map(local) : local;
}

void CalendarRangeGesture::press(QPointF point)
{
    if (!m_enabled)
        return;
    // A drag still tracked here missed its release. Cancelling it first lets its owner hear of the
    // end before the new one begins.
    if (m_tracking)
        cancel();
    m_tracking = true;
    m_recognised = false;
    m_start = point;
    // Escape, a dialog or another widget's release end the drag: watched while it lasts.
    qApp->installEventFilter(m_watch.get());
}

bool CalendarRangeGesture::move(QPointF point)
{
    if (!m_tracking)
        return false;
    if (!m_recognised) {
        // Measured between mapped points, in a straight line: from (10, 10) to (13, 14) is 5,
        // enough only if minimumDistance is 5 or less. Once recognised, the drag stays so even if
        // the pointer comes back to its start.
        if (std::hypot(point.x() - m_start.x(), point.y() - m_start.y()) < minimumDistance)
            return false;
        m_recognised = true;
        releaseChild();
    }
    if (m_changed)
        m_changed(m_start, point);
    return true;
}

bool CalendarRangeGesture::release(QPointF point)
{
    if (!m_tracking)
        return false;
    // Copied before reset clears the state. The callback runs after the reset, so it finds no drag
    // in progress and may start or cancel one.
    const bool recognised = m_recognised;
    const QPointF start = m_start;
    reset();
    if (recognised && m_ended)
        m_ended(start, point);
    return recognised;
}

void CalendarRangeGesture::cancel()
{
    if (!m_tracking)
        return;
    const bool recognised = m_recognised;
    reset();
    if (recognised && m_cancelled)
        m_cancelled();
}

// Tests m_tracking before clearing it, because the application filter is installed only while that
// flag is set.
void CalendarRangeGesture::reset()
{
    if (m_tracking && qApp)
        qApp->removeEventFilter(m_watch.get());
    m_tracking = false;
    m_recognised = false;
    m_pressedChild = nullptr;
}

// A child that saw the press gets its release far away from it, so that it lets go without
// clicking.
void CalendarRangeGesture::releaseChild()
{
    QWidget *child = m_pressedChild;
    // Cleared before the events go out, so the child is released once only.
    m_pressedChild = nullptr;
    if (!child)
        return;
    const QPointF away(-100000, -100000);
    // The move keeps the left button down because the application filter sees it too: without that
    // button, windowEvent would take it for a lost release and cancel the drag just recognised.
    QMouseEvent moved(QEvent::MouseMove, away, child->mapToGlobal(away), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent released(QEvent::MouseButtonRelease, away, child->mapToGlobal(away), Qt::LeftButton,
                         Qt::NoButton, Qt::NoModifier);
    // Makes eventFilter ignore the two events below, which would otherwise count as the drag's own
    // move and release.
    m_releasingChild = true;
    QApplication::sendEvent(child, &moved);
    QApplication::sendEvent(child, &released);
    m_releasingChild = false;
}

bool CalendarRangeGesture::isInside(QObject *object) const
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && m_content && (widget == m_content || m_content->isAncestorOf(widget));
}

// Sees events of the whole application before their receivers do. Apart from Escape during a
// recognised drag, it lets them all pass.
bool CalendarRangeGesture::windowEvent(QObject *watched, QEvent *event)
{
    if (!m_tracking)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // Read before cancel resets it. Escape is used up only if it stopped a recognised
            // drag; after a mere press it goes on to its usual receiver.
            const bool recognised = m_recognised;
            cancel();
            return recognised;
        }
        return false;
    case QEvent::MouseMove:
        // The button came up where this drag did not see it.
        if (!(static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
            cancel();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // The pointer reached another widget: a popup or a dialog took the drag.
        if (m_content && watched->isWidgetType() && !isInside(watched))
            cancel();
        return false;
    // The receiver is not checked, so a change in any window of the application ends the drag.
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationDeactivate:
        cancel();
        return false;
    case QEvent::ApplicationStateChange:
        if (qApp->applicationState() != Qt::ApplicationActive)
            cancel();
        return false;
    default:
        return false;
    }
}

bool CalendarRangeGesture::eventFilter(QObject *watched, QEvent *event)
{
    if (m_releasingChild)
        return false;
    const bool isContent = m_content && watched == m_content;
    const bool inside = isInside(watched);

    switch (event->type()) {
    // With priority on, a press on a child is seen only through a filter on that child, so widgets
    // added later must be watched too.
    case QEvent::ChildAdded:
        if (inside && m_priority) {
            if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                watch(child);
        }
        return false;
    case QEvent::MouseButtonPress:
    // The second press of a double click arrives as this type, so a drag can start from it as
    // well.
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!inside || !m_enabled || mouse->button() != Qt::LeftButton)
            return false;
        if (!isContent && !m_priority)
            return false; // the child's own gestures come first
        if (m_tracking && m_pressedChild && isContent)
            return false; // the child's press, passed on to its parent
        // A press on the content is consumed here, whereas a child still receives its own and can
        // click normally if the pointer hardly moves. The child is noted after press, because a
        // cancel inside press would clear it.
        press(mapped(watched, *mouse));
        if (isContent)
            return true;
        m_pressedChild = qobject_cast<QWidget *>(watched);
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_tracking || !inside)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton)) {
            // The release went elsewhere.
            cancel();
            return false;
        }
        return move(mapped(watched, *mouse));
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_tracking || !inside || mouse->button() != Qt::LeftButton)
            return false;
        // Read before release resets it. A recognised drag consumes the release; a simple click
        // lets it through to the widget.
        const bool recognised = m_recognised;
        release(mapped(watched, *mouse));
        return recognised;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        if (m_tracking && isContent)
            cancel();
        return false;
    default:
        return false;
    }
}

} // namespace brivalen
