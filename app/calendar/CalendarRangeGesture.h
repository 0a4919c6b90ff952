#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>

class QMouseEvent;
class QWidget;

namespace brivalen {

// One pointer drag reported as (where it began, where it is now): recognised once the pointer has
// moved 4 points from where it went down, measured in the reported space, and never clamped,
// ordered or snapped. Attached to a widget, it follows the widget's press, moves and release:
// with priority it also watches the widgets inside, takes a drag from them once recognised and
// releases their press away from them, so that a button under the drag does not click; without
// priority a press that a child widget takes stays with that child. Disabled, it reports nothing
// and leaves every widget alone. Items of a graphics scene feed it with press, move and release.
//
// A drag that the window takes away (a dialog or a popup opening, the window losing focus,
// Escape, a release that reaches another widget) reports `cancelled` instead of `ended`.
class CalendarRangeGesture : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QPointF start, QPointF current)>;
    static constexpr double minimumDistance = 4;

    explicit CalendarRangeGesture(QObject *parent = nullptr);
    ~CalendarRangeGesture() override;

    bool priority() const { return m_priority; }
    void setPriority(bool priority) { m_priority = priority; }
    bool isEnabled() const { return m_enabled; }
    // Disabling during a drag cancels it.
    void setEnabled(bool enabled);
    void setChanged(Handler handler) { m_changed = std::move(handler); }
    void setEnded(Handler handler) { m_ended = std::move(handler); }
    void setCancelled(std::function<void()> handler) { m_cancelled = std::move(handler); }
    // Maps a point of the attached widget into the reported space; the widget's own space when
    // unset.
    void setCoordinateSpace(std::function<QPointF(QPointF local)> map) { m_map = std::move(map); }

    // Follows the widget's pointer events (and, with priority, those of the widgets inside).
    void attach(QWidget *content);

    // For items: points already in the reported space.
    void press(QPointF point);
    // True while the drag is recognised (the caller then keeps the events).
    bool move(QPointF point);
    // True when a recognised drag ended here; false for a press that stayed a tap.
    bool release(QPointF point);
    // Ends a drag without `ended`; `cancelled` only when it had been recognised.
    void cancel();

    bool isTracking() const { return m_tracking; }
    bool isRecognised() const { return m_recognised; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class WindowWatch;
    bool windowEvent(QObject *watched, QEvent *event);
    bool isInside(QObject *object) const;
    void watch(QWidget *widget);
    QPointF mapped(QObject *watched, const QMouseEvent &event) const;
    void reset();
    void releaseChild();

    std::unique_ptr<WindowWatch> m_watch;
    bool m_priority = false;
    bool m_enabled = true;
    Handler m_changed;
    Handler m_ended;
    std::function<void()> m_cancelled;
    std::function<QPointF(QPointF)> m_map;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_pressedChild;
    bool m_tracking = false;
    bool m_recognised = false;
    bool m_releasingChild = false;
    QPointF m_start;
};

} // namespace brivalen
