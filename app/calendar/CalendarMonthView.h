#pragma once

#include "app/calendar/CalendarItemAccessible.h"
#include "app/calendar/CalendarRangeGesture.h"

#include <QGraphicsObject>
#include <QGraphicsView>
#include <QWidget>

class QHBoxLayout;
class QFrame;

namespace brivalen {

class CalendarDayDetailView;
class CalendarEventChipItem;
class CalendarOverviewModel;

// One day of the month grid: its number, its first events as chips and the overflow button.
class CalendarMonthCellItem : public QGraphicsObject, public CalendarAccessibleItem {
    Q_OBJECT
public:
    CalendarMonthCellItem(CalendarOverviewModel &model, const QDateTime &day, const QRectF &rect,
                          double rowHeight, bool showsDetail, bool inMonth,
                          CalendarRangeGesture &range, QGraphicsItem *parent = nullptr);

    const QDateTime &day() const { return m_day; }
    QList<CalendarEventChipItem *> chips() const { return m_chips; }
    void layoutChips(double columnPitch, double rowPitch);
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // A group named after its day and its number of events: a press selects the day, "Nouvel
    // événement" opens the editor for the whole day.
    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
    QString accessibleName() const override;
    QString accessibleDescription() const override;
    QStringList accessibleActions() const override;
    void doAccessibleAction(const QString &name) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    // A lost mouse grab ends the drag without committing it.
    bool sceneEvent(QEvent *event) override;

private:
    CalendarOverviewModel &m_model;
    QDateTime m_day;
    QRectF m_rect;
    bool m_inMonth;
    QList<CalendarEventChipItem *> m_chips;
    CalendarRangeGesture &m_range;
};

// The month period: weekday headings over whole weeks of day cells, and beside them, in a wide
// window, the selected day's detail.
class CalendarMonthView : public QWidget {
    Q_OBJECT
public:
    explicit CalendarMonthView(CalendarOverviewModel &model, QWidget *parent = nullptr);

    QGraphicsView *view() const { return m_view; }
    QList<CalendarMonthCellItem *> cells() const { return m_cells; }
    double rowHeight() const { return m_rowHeight; }
    bool showsDetail() const { return m_showsDetail; }
    void rebuild();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleRebuild();
    void placeHeadings(double cellWidth);
    void rebuildWhenIdle();
    void rangeDragged(QPointF start, QPointF current, bool ended);
    void interactionChanged();

    CalendarOverviewModel &m_model;
    QWidget *m_headings;
    QGraphicsView *m_view;
    QGraphicsScene *m_scene;
    QFrame *m_divider;
    CalendarDayDetailView *m_detail;
    CalendarRangeGesture m_range;
    QList<CalendarMonthCellItem *> m_cells;
    QList<QDateTime> m_days;
    double m_rowHeight = 78;
    double m_gridWidth = 1;
    bool m_showsDetail = false;
    bool m_rebuildPending = false;
    // Something changed while it was hidden: it is built again when shown.
    bool m_staleWhileHidden = false;
};

} // namespace brivalen
