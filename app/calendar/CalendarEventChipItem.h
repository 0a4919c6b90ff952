#pragma once

#include "app/calendar/CalendarItemAccessible.h"
#include "app/calendar/CalendarRangeGesture.h"
#include "app/calendar/EventInteraction.h"
#include "core/calendar/CalendarOccurrence.h"

#include <QColor>
#include <QFont>
#include <QGraphicsObject>

#include <optional>

namespace brivalen {

class CalendarOverviewModel;

// A coloured chip of one occurrence on one day, in the timeline, its banner rows or the month
// grid: a click opens the occurrence, a drag moves it, its handles change its start or end.
class CalendarEventChipItem : public QGraphicsObject, public CalendarAccessibleItem {
    Q_OBJECT
public:
    struct Look {
        QColor color;
        QString title;
        QString timeText;
        QString toolTip;
        bool compact = false;
        // A chip of the month grid: its title's font shrinks, down to the system's text size,
        // to keep the title whole (or, when even that size cuts it, its first word).
        bool fitsTitle = false;
        bool startHandle = false;
        bool endHandle = false;
    };

    // The look of an occurrence's chip: its calendar's colour, title and times.
    static Look look(const CalendarOverviewModel &model, const CalendarOccurrence &occurrence,
                     bool compact, bool startHandle, bool endHandle);

    CalendarEventChipItem(CalendarOverviewModel &model, CalendarOccurrence occurrence,
                          const QDateTime &day, const EventLayout &layout, Look look,
                          QGraphicsItem *parent = nullptr);

    const CalendarOccurrence &occurrence() const { return m_occurrence; }
    const QDateTime &day() const { return m_day; }
    void setRect(const QRectF &rect);
    QRectF rect() const { return m_rect; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Server text, painted on one line: control characters become spaces.
    static QString paintedText(const QString &text);
    // Server text for a tool tip: escaped, so that no markup from a server is rendered, and
    // wrapped by the tool tip instead of running off the screen.
    static QString plainToolTip(const QString &text);
    // Server text wrapped into a width on at most `maxLines` lines (0: no limit), the last line
    // elided when the text goes on; always at least one line.
    static QStringList wrappedLines(const QString &text, const QFont &font, double width,
                                    int maxLines);
    // The font of a month chip's title in a width: the caption's at the text size in force when
    // the title is whole in it; else the largest one, down to the system's text size, in which
    // the title is whole, or, when even that one cuts the title, its first word.
    static QFont fittedTitleFont(const QString &title, double width);
    // The font and the lines of the title as the chip draws them.
    QFont titleFont() const;
    QStringList titleLines() const;
    // A line of the chip's texts as it is drawn, in the chip's coordinates: the title's lines,
    // then the time when the chip has room for it whole.
    struct DrawnLine {
        QString text;
        QFont font;
        QRectF rect;
        bool secondary = false;
    };
    QList<DrawnLine> drawnLines() const;
    // Where the texts are drawn inside the chip: clear of its bar and of its handles.
    QRectF textRect() const;

    // A press and a release closer than a hand's tremor: a click, even when the pointer moved
    // past the drag's threshold in between.
    static bool isClick(const QGraphicsSceneMouseEvent &release);
    // Opens the occurrence after a click on the chip or on one of its handles: whatever a tremor
    // moved goes back.
    void click();
    // Notes a press on the chip or on one of its handles.
    void pressed();

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleName() const override { return m_look.title; }
    QString accessibleDescription() const override { return m_look.toolTip; }
    QStringList accessibleActions() const override;
    void doAccessibleAction(const QString &name) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    // A lost mouse grab ends the drag without committing it.
    bool sceneEvent(QEvent *event) override;

private:
    // The time's font: the caption's, never larger than a title fitted to a narrow chip.
    QFont timeFontFor(const QFont &title) const;
    // The title's lines in its font.
    QStringList titleLinesIn(const QFont &title) const;

    CalendarOverviewModel &m_model;
    CalendarOccurrence m_occurrence;
    QDateTime m_day;
    Look m_look;
    QRectF m_rect;
    CalendarRangeGesture m_move;
};

// The start or end handle laid over a chip's edge.
class CalendarResizeHandleItem : public QGraphicsObject, public CalendarAccessibleItem {
    Q_OBJECT
public:
    CalendarResizeHandleItem(CalendarOverviewModel &model, const CalendarOccurrence &occurrence,
                             const QDateTime &day, CalendarEventTiming::Action action,
                             const EventLayout &layout, CalendarEventChipItem *chip);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void place(const QRectF &chip);

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleName() const override { return toolTip(); }

    // Ends a drag of the handle without committing it.
    void cancel() { m_resize.cancel(); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    // A lost mouse grab ends the drag without committing it.
    bool sceneEvent(QEvent *event) override;

private:
    CalendarEventTiming::Action m_action;
    CalendarRangeGesture m_resize;
};

} // namespace brivalen
