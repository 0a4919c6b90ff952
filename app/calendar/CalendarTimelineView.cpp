/*
 * Draws a day or week as two graphics scenes: a pinned header with day titles and banner rows, and
 * a scrolling grid with hour labels and one column per day. Both are built together from the
 * overview model by rebuild(), which deletes the old items and makes new ones. Changes of events,
 * date, language or width ask for a rebuild, which waits for the event loop and for the end of a
 * drag, or for the view to be shown. While an event is dragged nothing is rebuilt; the existing
 * chips are moved. Clicks and dragged ranges go back to the model or its workspace, whose signals
 * then refresh the view.
 */
#include "app/calendar/CalendarTimelineView.h"

#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOverviewModel.h"
#include "app/calendar/CalendarTimelineGeometry.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/LineLimitedLabel.h"
#include "app/kit/LocalizedDateText.h"
#include "app/services/AppLanguageState.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace brivalen {

namespace G = CalendarTimelineGeometry;

namespace {

// A day's title on two lines: its first word, then the rest. Every title of a row that needs two
// lines is broken so, and the row's titles stand alike.
QStringList twoLineTitle(const QString &title)
{
    // Only the first space breaks the title: "Mon 5 May" gives "Mon" and "5 May". A title without
    // a space stays a single line.
    const qsizetype space = title.indexOf(u' ');
    if (space < 0)
        return {title};
    return {title.left(space), title.mid(space + 1)};
}

// Whether a title stands whole in a width: on one line, or else on the two of twoLineTitle.
bool titleFitsOnOneLine(const QString &title, const QFont &font, double width)
{
    return QFontMetricsF(font).horizontalAdvance(title) <= width;
}

// Each line has to fit by itself. A title without a space is one line here too, so this test then
// gives the same answer as the one-line test.
bool titleFitsOnTwoLines(const QString &title, const QFont &font, double width)
{
    const QStringList lines = twoLineTitle(title);
    return std::all_of(lines.cbegin(), lines.cend(),
                       [&](const QString &line) { return titleFitsOnOneLine(line, font, width); });
}

QColor lineColor()
{
    QColor colour = journalColor(JournalColor::secondaryText, AppDisplay::shared().traits());
    colour.setAlphaF(0.13);
    return colour;
}

// The grid's line colour laid over the view's backdrop, which the day columns are drawn on: an
// opaque colour is filled directly, a translucent one row by row.
QColor gridLineColor()
{
    const QColor line = lineColor();
    const QColor backdrop = journalColor(JournalColor::backdrop, AppDisplay::shared().traits());
    // Each channel is the line's share plus the backdrop's remainder. With an alpha of 0.13, a
    // line channel of 0 over a backdrop channel of 1 gives 0.87.
    const double alpha = line.alphaF();
    const auto over = [alpha](double top, double bottom) {
        return top * alpha + bottom * (1 - alpha);
    };
    return QColor::fromRgbF(float(over(line.redF(), backdrop.redF())),
                            float(over(line.greenF(), backdrop.greenF())),
                            float(over(line.blueF(), backdrop.blueF())));
}

QColor accentColor(double alpha = 1)
{
    QColor colour = journalColor(JournalColor::accent, AppDisplay::shared().traits());
    colour.setAlphaF(alpha);
    return colour;
}

// The hours of the day as the language in force writes a time: "13:00", "1:00 PM".
QStringList hourAxisLabels()
{
    QStringList labels;
    // The moment is made and written in UTC, so no zone offset or clock change can shift or skip
    // an hour. The date itself never shows.
    for (int hour = 0; hour < 24; ++hour)
        labels.append(
            localizedDateText(QDateTime(QDate(2001, 1, 1), QTime(hour, 0), QTimeZone::utc()),
                              QStringLiteral("jm"), QTimeZone::utc()));
    return labels;
}

// The 24 hour labels left of the day columns, in the caption font of the text size in force; the
// column is as wide as they need (hourColumnWidth).
class HourLabelsItem : public QGraphicsItem {
public:
    HourLabelsItem(double width, QStringList labels)
        : m_width(width)
        , m_labels(std::move(labels))
    {
    }
    QRectF boundingRect() const override { return {0, 0, m_width, G::dayHeight}; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setFont(AppDisplay::shared().font(AppTextStyle::caption2));
        painter->setPen(journalColor(JournalColor::secondaryText, AppDisplay::shared().traits()));
        for (int hour = 0; hour < 24; ++hour) {
            // The text ends 4 points before the day columns. A 48 wide column leaves 42 points for
            // the label, which covers the 40 that hourColumnWidth reckons with.
            const QRectF row(2, hour * G::hourRowHeight, m_width - 6, G::hourRowHeight);
            painter->drawText(row, Qt::AlignRight | Qt::AlignTop, m_labels.value(hour));
        }
    }

private:
    double m_width;
    QStringList m_labels;
};

// The label of a banner row, wrapped into the hour column's width.
class BannerLabelItem : public QGraphicsItem {
public:
    // Members are initialised in the order of their declaration, so m_font has to stay declared
    // before m_lines, which is wrapped with it. The 4 points taken off the width are the margins
    // that paint() leaves at the sides.
    BannerLabelItem(const QString &text, double width)
        : m_width(width)
        , m_font(fittedFont(text, width))
        , m_lines(CalendarEventChipItem::wrappedLines(text, m_font, width - 4, 0))
    {
    }

    // The caption font, made smaller until no word is cut in the column's width.
    static QFont fittedFont(const QString &text, double columnWidth)
    {
        QFont font = AppDisplay::shared().font(AppTextStyle::caption2);
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        auto widest = [&words](const QFont &candidate) {
            double width = 0;
            for (const QString &word : words)
                width = std::max(width, QFontMetricsF(candidate).horizontalAdvance(word));
            return width;
        };
        // Half a point is taken off per step until the widest single word fits. The loop stops
        // once the size is 7 or less, so a very long word may still be wider than the column.
        while (widest(font) > columnWidth - 4 && font.pointSizeF() > 7)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        return font;
    }

    QRectF boundingRect() const override
    {
        // buildHeader reads this height to size the banner row, so it has to follow the number of
        // wrapped lines.
        return {0, 0, m_width, double(m_lines.size()) * QFontMetricsF(m_font).lineSpacing()};
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setFont(m_font);
        painter->setPen(journalColor(JournalColor::secondaryText, AppDisplay::shared().traits()));
        const double line = QFontMetricsF(m_font).lineSpacing();
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            painter->drawText(QRectF(2, double(i) * line, m_width - 4, line),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_lines[i]);
    }

private:
    double m_width;
    QFont m_font;
    QStringList m_lines;
};

} // namespace

CalendarTextButtonItem::CalendarTextButtonItem(const QString &text, const QFont &font,
                                               const QRectF &rect, Qt::Alignment alignment,
                                               std::function<void()> action, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_text(text)
    , m_font(font)
    , m_rect(rect)
    , m_alignment(alignment)
    , m_action(std::move(action))
{
    // Other buttons are not delivered to this item at all, so the handlers below need not check
    // which one was pressed.
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
}

void CalendarTextButtonItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setFont(m_font);
    painter->setPen(QGuiApplication::palette().color(QPalette::WindowText));
    const double line = QFontMetricsF(m_font).lineSpacing();
    const QStringList lines = shownLines();
    QRectF block = m_rect;
    block.setHeight(double(lines.size()) * line);
    // The lines are centred as one block: two lines of 16 in a height of 44 start 6 below the top.
    block.moveTop(m_rect.top() + (m_rect.height() - block.height()) / 2);
    for (const QString &text : lines) {
        painter->drawText(QRectF(block.left(), block.top(), block.width(), line),
                          int(m_alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
                              Qt::TextSingleLine,
                          text);
        // Only the top edge moves and the bottom stays, so the block shrinks with each line. That
        // does no harm, as the drawing rectangle takes its height from the line spacing.
        block.setTop(block.top() + line);
    }
}

QStringList CalendarTextButtonItem::shownLines() const
{
    // Lines fixed beforehand win, which is how the day titles of a row are all broken alike.
    // Otherwise the text gets as many lines as fit in the height, but at least one: a height of 44
    // with a spacing of 16 allows two.
    if (!m_lines.isEmpty())
        return m_lines;
    const double line = QFontMetricsF(m_font).lineSpacing();
    return lineLimitedLines(m_text, m_font, int(m_rect.width()),
                            std::max(1, int(m_rect.height() / line)));
}

void CalendarTextButtonItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepting the press makes this item the mouse grabber, so the release arrives here. The base
    // class would ignore the press, and the release would never come.
    event->accept();
}

void CalendarTextButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // A press can be abandoned by letting go outside the rectangle. The action may ask for a
    // rebuild that deletes this very item, which is why scheduleRebuild does not build at once.
    if (m_rect.contains(event->pos()) && m_action)
        m_action();
}

QStringList CalendarTextButtonItem::accessibleActions() const
{
    return {QAccessibleActionInterface::pressAction()};
}

void CalendarTextButtonItem::doAccessibleAction(const QString &name)
{
    if (name == QAccessibleActionInterface::pressAction() && m_action)
        m_action();
}

// Lays out one day's events and makes a child chip for each placement. The column keeps references
// to the model and no copy of its events beyond the placements, so changed events need a new
// column.
CalendarDayColumnItem::CalendarDayColumnItem(CalendarOverviewModel &model, const QDateTime &day,
                                             double width, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_model(model)
    , m_day(day)
    , m_width(width)
{
    setObjectName(QStringLiteral("calendar.timeline.day"));
    setAcceptedMouseButtons(Qt::LeftButton);
    const GregorianCalendar &calendar = model.calendar();
    QList<CalendarOccurrence> timed;
    // Events lasting a whole day or more get their chips in the header's banner row and would
    // appear twice if they were placed here as well.
    for (const CalendarOccurrence &occurrence : model.events(day)) {
        if (!G::isMultiDay(occurrence, calendar))
            timed.append(occurrence);
    }
    m_placements = CalendarDayLayout::place(timed, day, calendar);
    for (const CalendarEventPlacement &placement : m_placements) {
        // The length decides both traits separately: 30 minutes is compact without a start handle,
        // 38 is compact with one, and 40 shows the full chip with the handle.
        const double minutes = placement.endMinute - placement.startMinute;
        CalendarEventChipItem::Look look =
            CalendarEventChipItem::look(model, placement.occurrence, G::isCompactChip(minutes),
                                        G::hasStartHandle(minutes), true);
        // A narrow column keeps the title whole, or its first word, in a smaller font.
        look.fitsTitle = true;
        auto *chip = new CalendarEventChipItem(model, placement.occurrence, day,
                                               EventLayout::timeline(width), look, this);
        // Chips are appended in the order of the placements, one for each. layoutChips pairs the
        // two lists by index, so neither may be filtered or sorted alone.
        m_chips.append(chip);
    }
    // Both a change and the end of a drag go through rangeDragged; only the end commits the
    // selection. A cancelled drag just removes the preview.
    m_range.setPriority(false);
    m_range.setChanged(
        [this](QPointF start, QPointF current) { rangeDragged(start, current, false); });
    m_range.setEnded(
        [this](QPointF start, QPointF current) { rangeDragged(start, current, true); });
    m_range.setCancelled([this] { m_model.setRangeSelection(std::nullopt); });
    layoutChips();
}

// Puts every chip where it belongs now, either at its laid-out place or where a running drag has
// taken it. It creates and deletes nothing, so it can run while a chip holds the mouse.
void CalendarDayColumnItem::layoutChips()
{
    const GregorianCalendar &calendar = m_model.calendar();
    bool raised = false;
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        const CalendarEventPlacement &placement = m_placements.at(i);
        CalendarEventChipItem *chip = m_chips.at(i);
        const auto interaction = m_model.interaction(placement.occurrence, m_day);
        if (!interaction) {
            chip->setRect(G::chipRect(placement, m_width));
            chip->setZValue(0);
            continue;
        }
        // The minutes are measured on the day the event is dragged to. Measured on m_day, an
        // interval on the next day would be clamped to 1,440 and the chip would collapse at the
        // bottom. The sideways shift comes from the columns instead.
        const QDateTime shown =
            calendar.adding(GregorianCalendar::Unit::day, interaction->days, m_day).value_or(m_day);
        chip->setRect(G::chipRect(
            placement, m_width, G::minuteOfDay(interaction->interval.start, shown, calendar),
            G::minuteOfDay(interaction->interval.end, shown, calendar), interaction->columns));
        chip->setZValue(10);
        raised = true;
    }
    // A chip's own z value only ranks it among the children of this column. The whole column has
    // to rise too, or a chip dragged sideways would slip under the column next to it.
    setZValue(raised ? 1 : 0);
    update();
}

QRectF CalendarDayColumnItem::boundingRect() const
{
    return {0, 0, m_width, G::dayHeight};
}

void CalendarDayColumnItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QColor line = gridLineColor();
    for (int hour = 0; hour < 24; ++hour)
        painter->fillRect(QRectF(0, hour * 60, m_width, 1), line);
    painter->fillRect(QRectF(0, 0, 1, G::dayHeight), line);

    const GregorianCalendar &calendar = m_model.calendar();
    const auto &selection = m_model.rangeSelection();
    // Only the column of the day on which the selection starts draws it. An end beyond that day is
    // clamped to the bottom by minuteOfDay.
    if (selection && !selection->isAllDay && calendar.isSameDay(selection->interval.start, m_day)) {
        const double s = G::minuteOfDay(selection->interval.start, m_day, calendar);
        const double e = G::minuteOfDay(selection->interval.end, m_day, calendar);
        // A selection shorter than 15 minutes is still drawn 15 high, so that the preview can be
        // seen as soon as a drag begins.
        const QRectF preview(3, s, std::max(m_width - 6, 1.0), std::max(e - s, 15.0));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half point inset puts the 1 wide outline fully inside the preview, instead of half
        // outside it.
        path.addRoundedRect(preview.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter->fillPath(path, accentColor(0.2));
        painter->setPen(QPen(accentColor(), 1));
        painter->drawPath(path);
        painter->setFont(AppDisplay::shared().font(AppTextStyle::caption2));
        const QString label =
            CalendarOccurrenceText::dateText(selection->interval.start, "jm", calendar) +
            QStringLiteral(" – ") +
            CalendarOccurrenceText::dateText(selection->interval.end, "jm", calendar);
        painter->drawText(preview.adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop, label);
        painter->restore();
    }

    const QDateTime now = m_model.now();
    if (calendar.isSameDay(now, m_day)) {
        // The marker sits at the minute itself, so 14:30 is drawn at y 870, above the grid lines
        // and any preview but below the chips, which are child items.
        const CalendarDateParts parts = calendar.parts(now);
        painter->fillRect(QRectF(0, parts.hour * 60 + parts.minute, m_width, 1), QColor(Qt::red));
    }
}

void CalendarDayColumnItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The permission is asked again at each press, since it can change while the column exists. An
    // ignored press makes this item no grabber, so no move or release follows.
    m_range.setEnabled(m_model.canCreate());
    if (!m_range.isEnabled() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_range.press(event->pos());
    event->accept();
}

void CalendarDayColumnItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_range.move(event->pos());
}

void CalendarDayColumnItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_range.release(event->pos());
}

bool CalendarDayColumnItem::sceneEvent(QEvent *event)
{
    // The grab can be lost without a release, for instance to a popup, and the range would then
    // wait for an end that never comes. Qt sends this event after an ordinary release as well, so
    // cancel() also runs then.
    if (event->type() == QEvent::UngrabMouse)
        m_range.cancel();
    return QGraphicsObject::sceneEvent(event);
}

void CalendarDayColumnItem::rangeDragged(QPointF start, QPointF current, bool ended)
{
    // A drag that begins on a chip belongs to the chip.
    if (G::isOnChip(m_placements, m_width, start))
        return;
    // The y coordinates are passed as minutes of the day, which works because the column is drawn
    // at one point per minute: a drag from y 540 to 600 means nine to ten.
    const CalendarSelection selection =
        CalendarSelection::timed(m_day, start.y(), current.y(), m_model.calendar());
    // The preview is set on every step, the last one included, so the model already holds the
    // final range when it is committed.
    m_model.setRangeSelection(selection);
    if (ended)
        m_model.commitSelection(selection);
}

QString CalendarDayColumnItem::accessibleName() const
{
    // The weekday and month are always named here, even when the visible title has been shortened
    // to the bare day.
    return CalendarOccurrenceText::dateText(m_day, QStringLiteral("EEEEdMMMM"), m_model.calendar());
}

QStringList CalendarDayColumnItem::accessibleActions() const
{
    if (!m_model.canCreate())
        return {};
    return {CalendarItemAccessible::newEventAction()};
}

void CalendarDayColumnItem::doAccessibleAction(const QString &name)
{
    // As a range dragged from nine to ten, without its preview.
    if (name == CalendarItemAccessible::newEventAction())
        m_model.commitSelection(CalendarSelection::timed(m_day, 540, 600, m_model.calendar()));
}

// Sets up the two views and connects each kind of change to the cheapest answer: new events or
// dates rebuild, a dragged event only moves chips, and a range selection only repaints the
// columns.
CalendarTimelineView::CalendarTimelineView(CalendarOverviewModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_headerView(new QGraphicsView(this))
    , m_view(new QGraphicsView(this))
    , m_headerScene(new QGraphicsScene(this))
    , m_scene(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("calendar.overview.timeline"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QGraphicsView *view : {m_headerView, m_view}) {
        view->setFrameShape(QFrame::NoFrame);
        // Without this a scene smaller than its view would be centred, and the header and the grid
        // would no longer share their left edge.
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view->setBackgroundBrush(
            journalColor(JournalColor::backdrop, AppDisplay::shared().traits()));
        view->setRenderHint(QPainter::Antialiasing);
    }
    m_headerView->setObjectName(QStringLiteral("calendar.timeline.header"));
    m_headerView->setScene(m_headerScene);
    // The bar is only hidden. Its value still scrolls the header, and the grid's bar drives it.
    m_headerView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_headerView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setObjectName(QStringLiteral("calendar.timeline.grid"));
    CalendarItemAccessible::exposeScene(m_headerView);
    CalendarItemAccessible::exposeScene(m_view);
    m_view->setScene(m_scene);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A bar that came and went would change the viewport's width, and every change of that width
    // builds the grid again.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_headerView);
    layout->addWidget(m_view, 1);
    // The pinned header follows the grid sideways.
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged,
            m_headerView->horizontalScrollBar(), &QScrollBar::setValue);

    connect(&model, &CalendarOverviewModel::groupedEventsChanged, this,
            &CalendarTimelineView::scheduleRebuild);
    connect(&model, &CalendarOverviewModel::eventInteractionChanged, this,
            &CalendarTimelineView::interactionChanged);
    connect(&model, &CalendarOverviewModel::rangeSelectionChanged, this, [this] {
        for (CalendarDayColumnItem *column : std::as_const(m_columns))
            column->update();
    });
    connect(&model, &CalendarOverviewModel::visibleIntervalChanged, this, [this] {
        // A new period opens at the morning again, even if the user had scrolled in the one
        // before.
        m_followsMorning = true;
        scheduleRebuild();
    });
    // Until the user scrolls, the grid keeps eight o'clock in place whatever its height.
    connect(m_view->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { m_followsMorning = false; });
    // Resize events of the viewport go to the viewport and not to this widget, so they have to be
    // caught with a filter.
    m_view->viewport()->installEventFilter(this);
    connect(&model.workspace(), &CalendarWorkspaceState::dateChanged, this,
            &CalendarTimelineView::scheduleRebuild);
    // The backdrop, the grid and the headers are drawn in the colours of the appearance.
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this, [this] {
        for (QGraphicsView *view : {m_headerView, m_view})
            view->setBackgroundBrush(
                journalColor(JournalColor::backdrop, AppDisplay::shared().traits()));
        scheduleRebuild();
    });
    // The hour labels, the day titles and the banner labels take the text size in force, the
    // hour column its width for them, by the time the choice returns.
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this, [this] {
        if (isHiddenInWindow()) {
            m_staleWhileHidden = true;
            return;
        }
        // rebuildWhenIdle does nothing unless a rebuild is pending, so the flag is set first.
        // Called directly, it builds before the signal returns, unless an item is holding the
        // mouse.
        m_rebuildPending = true;
        rebuildWhenIdle();
    });
    // Day titles and banner labels are drawn in the language in force.
    connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, this,
            &CalendarTimelineView::scheduleRebuild);
    // The first build runs before a layout has given the view its size. The scroll to the morning
    // is skipped as long as the view is not visible and is left to showEvent.
    rebuild();
}

// Banner chips come first, then those of the columns from left to right. The scenes own them, and
// the next rebuild deletes them, so the pointers must not be kept.
QList<CalendarEventChipItem *> CalendarTimelineView::chips() const
{
    QList<CalendarEventChipItem *> result = m_bannerChips;
    for (CalendarDayColumnItem *column : m_columns)
        result.append(column->chips());
    return result;
}

bool CalendarTimelineView::isHiddenInWindow() const
{
    // Asks whether the view would show if its window did. A window that is not open yet therefore
    // does not count as hidden, but a page behind another one does.
    return !isVisibleTo(window());
}

void CalendarTimelineView::scheduleRebuild()
{
    // Behind another period, nothing is built: the timeline is built when it is shown.
    if (isHiddenInWindow()) {
        m_staleWhileHidden = true;
        return;
    }
    // Never while an item is handling an event: it may be the one that asked.
    if (m_rebuildPending)
        return;
    // The flag merges requests: several signals in one turn of the event loop lead to a single
    // rebuild.
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] { rebuildWhenIdle(); });
}

// Items are rebuilt only once no drag holds one of them: a refresh that ends during a drag
// waits for its end.
void CalendarTimelineView::rebuildIfPending()
{
    // Builds straight away where possible and otherwise leaves the request standing. The timer
    // call that follows finds the flag cleared and returns.
    if (m_rebuildPending && !m_scene->mouseGrabberItem() && !m_headerScene->mouseGrabberItem())
        rebuild();
}

void CalendarTimelineView::rebuildWhenIdle()
{
    if (!m_rebuildPending)
        return;
    if (isHiddenInWindow()) {
        // The request changes hands: the stale flag makes showEvent build. Left set with no timer
        // running, the pending flag would make scheduleRebuild return early.
        m_rebuildPending = false;
        m_staleWhileHidden = true;
        return;
    }
    if (m_scene->mouseGrabberItem() || m_headerScene->mouseGrabberItem()) {
        // The flag stays set while this checks again every 100 milliseconds, so requests made in
        // the meantime join this one.
        QTimer::singleShot(100, this, [this] { rebuildWhenIdle(); });
        return;
    }
    rebuild();
}

void CalendarTimelineView::rebuild()
{
    // Replaces all items of both scenes. It must not run from an item's own event handler, because
    // clearing the scenes deletes that item.
    m_rebuildPending = false;
    m_staleWhileHidden = false;
    // The lists hold plain pointers to items the scenes own, so they are emptied before the scenes
    // delete them.
    m_columns.clear();
    m_bannerChips.clear();
    m_scene->clear();
    m_headerScene->clear();

    const QList<QDateTime> days =
        CalendarViewport::days(m_model.visibleInterval(), m_model.calendar());
    m_builtForWidth = m_view->viewport()->width();
    // contentWidth takes the inset off again, so it is added here: a viewport of 800 is passed as
    // 816, and the grid comes out exactly 800 wide.
    const double available = std::max(m_builtForWidth, 1) + G::outerInset;
    m_hourLabels = hourAxisLabels();
    m_hourColumn =
        G::hourColumnWidth(AppDisplay::shared().font(AppTextStyle::caption2), m_hourLabels);
    // Every day in the width the view has, down to columns of 60 points: a title too wide for
    // its column (a large text size, a narrow window) drops its month, which the period's title
    // names, then its weekday.
    const double room =
        (available - G::outerInset - m_hourColumn) / double(std::max<qsizetype>(days.size(), 1));
    // With seven days, a 48 hour column and a viewport of 600, each day has room for about 79,
    // which becomes the least width. Room for 150 is cut to 110, as wider columns come from
    // dayColumnWidth anyway.
    const double least = std::clamp(room, 60.0, G::minimumColumnWidth);
    // The first skeleton whose titles fit in the least width wins. If even the bare day does not
    // fit, the last one stays with its wider minimum, and the grid may then scroll sideways.
    for (const char *skeleton : {"EEEdMMM", "EEEd", "d"}) {
        m_titleSkeleton = QLatin1String(skeleton);
        m_minimumColumn = minimumColumnFor(days, m_titleSkeleton, least);
        if (m_minimumColumn <= least)
            break;
    }
    m_columnWidth = G::dayColumnWidth(available, days.size(), m_hourColumn, m_minimumColumn);
    const double width = G::contentWidth(available, days.size(), m_hourColumn, m_minimumColumn);

    m_scene->addItem(new HourLabelsItem(m_hourColumn, m_hourLabels));
    for (qsizetype i = 0; i < days.size(); ++i) {
        auto *column = new CalendarDayColumnItem(m_model, days.at(i), m_columnWidth);
        column->setPos(m_hourColumn + double(i) * m_columnWidth, 0);
        m_scene->addItem(column);
        m_columns.append(column);
    }
    // A fixed scene rectangle keeps a chip dragged past the edge from enlarging the scene and with
    // it the scrolling range.
    m_scene->setSceneRect(0, 0, width, G::dayHeight);
    // The header reads the column width, the title skeleton and the grid's scene rectangle, so it
    // is built after them.
    buildHeader(days);
    CalendarItemAccessible::sceneRebuilt(m_view);
    CalendarItemAccessible::sceneRebuilt(m_headerView);
    if (m_followsMorning && isVisible())
        scrollToMorning();
}

// Today's title is bold and therefore wider. Measuring and drawing both take the font from here,
// so a title that was found to fit is drawn as measured.
QFont CalendarTimelineView::titleFont(const QDateTime &day) const
{
    return AppDisplay::shared().font(
        AppTextStyle::subheadline,
        m_model.calendar().isSameDay(day, m_model.now()) ? QFont::Bold : QFont::Normal);
}

// The narrowest day column in which every day's title is whole on its two lines: the minimum
// column width, wider at the larger text sizes.
double CalendarTimelineView::minimumColumnFor(const QList<QDateTime> &days, const QString &skeleton,
                                              double least) const
{
    // The width carries over from day to day and only grows, so the result suits them all. With a
    // least of 60 and an unbreakable title of 70, steps of 5 lead to 75, as 4 points go to the
    // margins. A result above the least tells rebuild to try a shorter title. Growth stops at 400.
    double minimum = least;
    for (const QDateTime &day : days) {
        const QString title = CalendarOccurrenceText::dateText(day, skeleton, m_model.calendar());
        const QFont font = titleFont(day);
        while (minimum < 400 && !titleFitsOnOneLine(title, font, int(minimum) - 4) &&
               !titleFitsOnTwoLines(title, font, int(minimum) - 4))
            minimum += 5;
    }
    return minimum;
}

void CalendarTimelineView::buildHeader(const QList<QDateTime> &days)
{
    const GregorianCalendar &calendar = m_model.calendar();
    const AppDisplay &display = AppDisplay::shared();
    const double w = m_columnWidth;
    double y = 0;
    // When a day's title is wider than its column, every title takes two lines, broken alike;
    // the row grows for them.
    bool twoLines = false;
    double lineSpacing = 0;
    for (const QDateTime &day : days) {
        const QFont font = titleFont(day);
        twoLines = twoLines || !titleFitsOnOneLine(
                                   CalendarOccurrenceText::dateText(day, m_titleSkeleton, calendar),
                                   font, int(w) - 4);
        lineSpacing = std::max(lineSpacing, QFontMetricsF(font).lineSpacing());
    }
    // The row grows only when the text needs it: two lines of 20 take 52, while one line of 20
    // would take 32 and gets the usual 44.
    const double titleHeight = std::max(G::dayTitleHeight, (twoLines ? 2 : 1) * lineSpacing + 12);
    for (qsizetype i = 0; i < days.size(); ++i) {
        const QDateTime day = days.at(i);
        const QFont font = titleFont(day);
        const QString text = CalendarOccurrenceText::dateText(day, m_titleSkeleton, calendar);
        // The action keeps its own copy of the day, since the list of days is gone once the
        // rebuild ends. A click makes that day the date and the selection, then switches to the
        // day period.
        auto *title = new CalendarTextButtonItem(
            text, font, QRectF(m_hourColumn + double(i) * w + 2, 0, w - 4, titleHeight),
            Qt::AlignCenter, [this, day] {
                m_model.workspace().setDate(day);
                m_model.workspace().setSelectedDay(day);
                m_model.workspace().setPeriod(CalendarViewport::day);
            });
        title->setObjectName(QStringLiteral("calendar.timeline.title"));
        title->setLines(twoLines ? twoLineTitle(text) : QStringList{text});
        m_headerScene->addItem(title);
    }
    y = titleHeight;

    // All-day events form the first row and multi-day ones the second. isMultiDay is false for
    // all-day events, so none lands in both, and a row without events takes no height.
    for (const bool allDay : {true, false}) {
        QList<QList<CalendarOccurrence>> lists;
        bool any = false;
        for (const QDateTime &day : days) {
            QList<CalendarOccurrence> list;
            for (const CalendarOccurrence &occurrence : m_model.events(day)) {
                if (allDay ? occurrence.isAllDay : G::isMultiDay(occurrence, calendar))
                    list.append(occurrence);
            }
            any = any || !list.isEmpty();
            // Empty lists are kept too, because the lists are read by the index of the day below.
            lists.append(list);
        }
        if (!any)
            continue;
        auto *label = new BannerLabelItem(
            allDay ? tr("Toute la journée") : tr("Sur plusieurs jours"), m_hourColumn);
        label->setPos(0, y + 4);
        m_headerScene->addItem(label);
        // The label sets the least height of the row; the tallest stack of chips among the days
        // may raise it.
        double rowHeight = label->boundingRect().height() + 4;
        // The chips and the "+ n" line as high as their texts at the text size in force.
        const double chipHeight = std::max(
            G::bannerChipHeight,
            std::ceil(QFontMetricsF(display.font(AppTextStyle::caption2, QFont::Medium)).height()) +
                8);
        const QFont moreFont = display.font(AppTextStyle::caption2);
        const double moreHeight = std::max(16.0, std::ceil(QFontMetricsF(moreFont).height()));
        for (qsizetype i = 0; i < days.size(); ++i) {
            const QList<CalendarOccurrence> &list = lists.at(i);
            // Three events are all shown. From four on, three chips and a line with the rest
            // appear, so five events give three chips and "+ 2".
            const qsizetype shown = list.size() >= 4 ? 3 : list.size();
            double cellY = y + 3;
            for (qsizetype k = 0; k < shown; ++k) {
                const CalendarOccurrence &occurrence = list.at(k);
                auto *chip = new CalendarEventChipItem(
                    m_model, occurrence, days.at(i), EventLayout::banner(w),
                    CalendarEventChipItem::look(m_model, occurrence, true, false,
                                                G::isLastDay(occurrence, days.at(i), calendar)));
                chip->setRect(QRectF(0, 0, w - 6, chipHeight));
                // The rectangle starts at the origin and the place in the header lies in the
                // position alone, which lets interactionChanged move the chip by its position.
                chip->setPos(m_hourColumn + double(i) * w + 3, cellY);
                chip->setData(0, cellY);
                m_headerScene->addItem(chip);
                m_bannerChips.append(chip);
                cellY += chipHeight + 3;
            }
            if (list.size() >= 4) {
                const QDateTime day = days.at(i);
                auto *more = new CalendarTextButtonItem(
                    tr("+ %1").arg(list.size() - 3), moreFont,
                    QRectF(m_hourColumn + double(i) * w + 3, cellY, w - 6, moreHeight),
                    Qt::AlignCenter,
                    [this, day] { m_model.selectDay(day, false); });
                more->setObjectName(QStringLiteral("calendar.timeline.more"));
                m_headerScene->addItem(more);
                cellY += moreHeight + 3;
            }
            rowHeight = std::max(rowHeight, cellY - y);
        }
        y += rowHeight + 4;
    }
    m_headerScene->addRect(QRectF(0, y,
                                  G::contentWidth(m_view->viewport()->width() + G::outerInset,
                                                  days.size(), m_hourColumn),
                                  1),
                           Qt::NoPen, lineColor());
    y += 1;
    m_headerScene->setSceneRect(0, 0, m_scene->sceneRect().width(), y);
    // The grid takes the height the header leaves. When the banner rows change, the grid's
    // viewport is resized, and eventFilter brings the morning back into place.
    m_headerView->setFixedHeight(int(std::ceil(y)));
    // The connected scroll bars only pass on changes, so a header built while the grid is already
    // scrolled has to be aligned here.
    m_headerView->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->value());
}

// Follows a running drag in both scenes without building anything, so the item that holds the
// mouse survives.
void CalendarTimelineView::interactionChanged()
{
    for (CalendarDayColumnItem *column : std::as_const(m_columns))
        column->layoutChips();
    for (CalendarEventChipItem *chip : std::as_const(m_bannerChips)) {
        const auto interaction = m_model.interaction(chip->occurrence(), chip->day());
        // Only a move shifts a banner chip; changing an event's start or end leaves it where it
        // is.
        const double shift = interaction && interaction->action == CalendarEventTiming::Action::move
                                 ? double(interaction->columns) * m_columnWidth
                                 : 0;
        // The shift applied last time, kept under key 1, is taken off before the new one is added.
        // A chip at home on 51 with a shift of 100 stands at 151; a new shift of 200 gives 251,
        // and no interaction returns it to 51. A missing value reads as 0.
        const double x = chip->pos().x() - chip->data(1).toDouble() + shift;
        chip->setData(1, shift);
        chip->setPos(x, chip->pos().y());
        chip->setOpacity(interaction ? 0.7 : 1);
        chip->setZValue(interaction ? 10 : 0);
    }
}

void CalendarTimelineView::scrollToMorning()
{
    const int viewport = m_view->viewport()->height();
    // Places 8:15 a quarter of the way down: a viewport 600 high scrolls to 345. The scroll bar
    // clamps values outside its range. setValue does not emit actionTriggered, so this does not
    // count as scrolling by the user.
    m_view->verticalScrollBar()->setValue(
        int(8 * G::hourRowHeight + 0.25 * G::hourRowHeight - 0.25 * viewport));
    m_view->horizontalScrollBar()->setValue(0);
}

void CalendarTimelineView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // What changed while it was hidden, at the size it is shown at, before it is drawn; a grid
    // built for another width (its first, before any layout) once its page has been shown.
    if (m_staleWhileHidden)
        rebuild();
    else if (m_view->viewport()->width() != m_builtForWidth)
        scheduleRebuild();
    // Waits one turn of the event loop, so that the pending layout can give the grid its height
    // first.
    if (m_followsMorning)
        QTimer::singleShot(0, this, [this] { scrollToMorning(); });
}

bool CalendarTimelineView::eventFilter(QObject *watched, QEvent *event)
{
    // The columns fill the grid's width: the grid is built again whenever its width changes (the
    // window's, or its first layout's); a change of height alone builds nothing.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize &&
        m_view->viewport()->width() != m_builtForWidth)
        scheduleRebuild();
    // The grid's height changes with the window and with the banner rows above it.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize && m_followsMorning) {
        QTimer::singleShot(0, this, [this] {
            // The flag is checked again because the user may have scrolled between the resize and
            // this call.
            if (m_followsMorning)
                scrollToMorning();
        });
    }
    // The event is only observed. The base class returns false, so the viewport still handles its
    // own resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace brivalen
