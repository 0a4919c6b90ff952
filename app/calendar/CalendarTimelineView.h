#pragma once

#include "app/calendar/CalendarItemAccessible.h"
#include "app/calendar/CalendarRangeGesture.h"
#include "core/calendar/CalendarDayLayout.h"

#include <QGraphicsObject>
#include <QGraphicsView>
#include <QWidget>

#include <functional>

namespace brivalen {

class CalendarEventChipItem;
class CalendarOverviewModel;

// A piece of text in a scene that acts as a plain button.
class CalendarTextButtonItem : public QGraphicsObject, public CalendarAccessibleItem {
    Q_OBJECT
public:
    CalendarTextButtonItem(const QString &text, const QFont &font, const QRectF &rect,
                           Qt::Alignment alignment, std::function<void()> action,
                           QGraphicsItem *parent = nullptr);
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QString text() const { return m_text; }
    // The lines drawn: as many as the rectangle holds, the last one cut short when the text goes
    // on.
    QStringList shownLines() const;
    // Lines chosen by the caller, drawn as given instead of wrapped to the width.
    void setLines(const QStringList &lines) { m_lines = lines; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleName() const override { return m_text; }
    QStringList accessibleActions() const override;
    void doAccessibleAction(const QString &name) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QString m_text;
    QFont m_font;
    QRectF m_rect;
    Qt::Alignment m_alignment;
    std::function<void()> m_action;
    QStringList m_lines;
};

// One day of the timeline: its hour lines, the range being selected and the chips of its timed
// occurrences; a drag over its empty time selects a range for a new event.
class CalendarDayColumnItem : public QGraphicsObject, public CalendarAccessibleItem {
    Q_OBJECT
public:
    CalendarDayColumnItem(CalendarOverviewModel &model, const QDateTime &day, double width,
                          QGraphicsItem *parent = nullptr);

    const QDateTime &day() const { return m_day; }
    const QList<CalendarEventPlacement> &placements() const { return m_placements; }
    QList<CalendarEventChipItem *> chips() const { return m_chips; }
    // Places the chips again from the drag state.
    void layoutChips();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // A group named after its day; "Nouvel événement" opens the editor for nine to ten.
    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
    QString accessibleName() const override;
    QStringList accessibleActions() const override;
    void doAccessibleAction(const QString &name) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    // A lost mouse grab ends the drag without committing it.
    bool sceneEvent(QEvent *event) override;

private:
    void rangeDragged(QPointF start, QPointF current, bool ended);

    CalendarOverviewModel &m_model;
    QDateTime m_day;
    double m_width;
    QList<CalendarEventPlacement> m_placements;
    QList<CalendarEventChipItem *> m_chips;
    CalendarRangeGesture m_range;
};

// The day and week periods: hour labels and one column per day under pinned day titles and the
// all-day and multi-day rows, 1,440 points for a day, opening at eight in the morning.
class CalendarTimelineView : public QWidget {
    Q_OBJECT
public:
    explicit CalendarTimelineView(CalendarOverviewModel &model, QWidget *parent = nullptr);

    QGraphicsView *view() const { return m_view; }
    QGraphicsView *headerView() const { return m_headerView; }
    QList<CalendarDayColumnItem *> columns() const { return m_columns; }
    // The labels of the hour axis, midnight first.
    const QStringList &hourLabels() const { return m_hourLabels; }
    // Every chip of the grid and of the banner rows.
    QList<CalendarEventChipItem *> chips() const;
    double columnWidth() const { return m_columnWidth; }
    // Builds the scenes again now (normally deferred to the next turn of the event loop).
    void rebuild();
    // Builds now what waits for the next turn of the event loop, unless a drag holds an item: the
    // page shown draws it from its first frame.
    void rebuildIfPending();
    // Whether the grid still keeps eight o'clock in place: no scroll by the user since the
    // period was shown.
    bool followsMorning() const { return m_followsMorning; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Hidden behind another period or page of its window (its window itself may not be shown
    // yet).
    bool isHiddenInWindow() const;
    void scheduleRebuild();
    void rebuildWhenIdle();
    void buildHeader(const QList<QDateTime> &days);
    QFont titleFont(const QDateTime &day) const;
    double minimumColumnFor(const QList<QDateTime> &days, const QString &skeleton,
                            double least) const;
    void interactionChanged();
    void scrollToMorning();

    CalendarOverviewModel &m_model;
    QGraphicsView *m_headerView;
    QGraphicsView *m_view;
    QGraphicsScene *m_headerScene;
    QGraphicsScene *m_scene;
    QList<CalendarDayColumnItem *> m_columns;
    QList<CalendarEventChipItem *> m_bannerChips;
    double m_columnWidth = 125;
    double m_hourColumn = 48;
    QStringList m_hourLabels;
    double m_minimumColumn = 110;
    // The days' titles: weekday, day and month, or shorter where the columns are narrow.
    QString m_titleSkeleton = QStringLiteral("EEEdMMM");
    bool m_rebuildPending = false;
    // Something changed while it was hidden: it is built again when shown.
    bool m_staleWhileHidden = false;
    // The grid's width the scenes were built for.
    int m_builtForWidth = -1;
    // Eight o'clock is kept a quarter down the grid until the user scrolls; a new period
    // brings it back.
    bool m_followsMorning = true;
};

} // namespace brivalen
