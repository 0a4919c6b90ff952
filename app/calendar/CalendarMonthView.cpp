#include "app/calendar/CalendarMonthView.h"

#include "app/calendar/CalendarDayDetailView.h"
#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarMonthGeometry.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOverviewModel.h"
#include "app/calendar/CalendarTimelineGeometry.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/LocalizedDateText.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppLanguageState.h"

#include <QFrame>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace brivalen {

namespace M = CalendarMonthGeometry;

namespace {

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

constexpr double cellPadding = 5;

// The day number's font: bold for today.
QFont dayNumberFont(bool today)
{
    return AppDisplay::shared().font(AppTextStyle::subheadline,
                                     today ? QFont::Bold : QFont::Normal);
}

// The height of the overflow line ("+ 2") under a cell's chips.
double overflowLineHeight()
{
    return std::max(14.0,
                    QFontMetricsF(AppDisplay::shared().font(AppTextStyle::caption2)).height());
}

// The chips' measures at the text size in force.
M::ChipMeasures chipMeasures()
{
    const AppDisplay &display = AppDisplay::shared();
    M::ChipMeasures measures = M::chipMeasures(
        QFontMetricsF(dayNumberFont(true)).height(),
        QFontMetricsF(display.font(AppTextStyle::caption2, QFont::Medium)).height());
    measures.overflowLine = overflowLineHeight();
    return measures;
}

// The height of the day number's line: 24 at the system's text size.
double dayNumberHeight()
{
    return chipMeasures().zoneTop - cellPadding - 3;
}

} // namespace

CalendarMonthCellItem::CalendarMonthCellItem(CalendarOverviewModel &model, const QDateTime &day,
                                             const QRectF &rect, double rowHeight, bool showsDetail,
                                             bool inMonth, CalendarRangeGesture &range,
                                             QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_model(model)
    , m_day(day)
    , m_rect(rect)
    , m_inMonth(inMonth)
    , m_range(range)
{
    setObjectName(QStringLiteral("calendar.month.day"));
    setAcceptedMouseButtons(Qt::LeftButton);
    setOpacity(inMonth ? 1 : 0.35);
    const GregorianCalendar &calendar = model.calendar();
    const QList<CalendarOccurrence> events = model.events(day);
    const int visible = M::visibleChipRows(rowHeight, chipMeasures());
    const double columnPitch = model.monthGridWidth() / 7;
    for (qsizetype k = 0; k < std::min<qsizetype>(events.size(), visible); ++k) {
        const CalendarOccurrence &occurrence = events.at(k);
        CalendarEventChipItem::Look look = CalendarEventChipItem::look(
            model, occurrence, true, false,
            CalendarTimelineGeometry::isLastDay(occurrence, day, calendar));
        look.fitsTitle = true;
        auto *chip = new CalendarEventChipItem(
            model, occurrence, day, EventLayout::month(columnPitch, rowHeight + 1), look, this);
        m_chips.append(chip);
    }
    layoutChips(columnPitch, rowHeight + 1);
    if (events.size() > visible) {
        // The overflow button selects the day as its number does.
        setData(0, qlonglong(events.size() - visible));
    }
    Q_UNUSED(showsDetail);
}

void CalendarMonthCellItem::layoutChips(double columnPitch, double rowPitch)
{
    bool raised = false;
    const M::ChipMeasures measures = chipMeasures();
    for (qsizetype k = 0; k < m_chips.size(); ++k) {
        CalendarEventChipItem *chip = m_chips.at(k);
        QRectF rect(m_rect.left() + cellPadding,
                    m_rect.top() + measures.zoneTop + double(k) * measures.pitch,
                    m_rect.width() - 2 * cellPadding, measures.height);
        const auto interaction = m_model.interaction(chip->occurrence(), m_day);
        if (interaction && interaction->action == CalendarEventTiming::Action::move)
            rect.translate(double(interaction->columns) * columnPitch,
                           double(interaction->rows) * rowPitch);
        chip->setRect(rect);
        chip->setZValue(interaction ? 10 : 0);
        raised = raised || interaction.has_value();
    }
    setZValue(raised ? 1 : 0);
}

void CalendarMonthCellItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const GregorianCalendar &calendar = m_model.calendar();
    const MacColorTraits traits = AppDisplay::shared().traits();
    const QColor accent = journalColor(JournalColor::accent, traits);
    const QColor secondary = journalColor(JournalColor::secondaryText, traits);
    const bool selected = calendar.isSameDay(m_day, m_model.workspace().selectedDay());
    const bool today = calendar.isSameDay(m_day, m_model.now());
    painter->fillRect(m_rect, selected ? withAlpha(accent, 0.12) : withAlpha(secondary, 0.035));
    if (selected) {
        painter->setPen(QPen(withAlpha(accent, 0.6), 1));
        painter->drawRect(m_rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const auto &range = m_model.rangeSelection();
    if (range && range->isAllDay && m_day >= range->interval.start && m_day < range->interval.end) {
        painter->fillRect(m_rect, withAlpha(accent, 0.2));
        painter->setPen(QPen(accent, 1));
        painter->drawRect(m_rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter->setFont(dayNumberFont(today));
    painter->setPen(today ? accent : QGuiApplication::palette().color(QPalette::WindowText));
    painter->drawText(QRectF(m_rect.left() + cellPadding, m_rect.top() + cellPadding,
                             m_rect.width() - 2 * cellPadding, dayNumberHeight()),
                      Qt::AlignLeft | Qt::AlignVCenter, QString::number(calendar.parts(m_day).day));
    const qlonglong hidden = data(0).toLongLong();
    if (hidden > 0) {
        const QFont overflow = AppDisplay::shared().font(AppTextStyle::caption2);
        painter->setFont(overflow);
        painter->setPen(QGuiApplication::palette().color(QPalette::WindowText));
        const M::ChipMeasures measures = chipMeasures();
        const double y = m_rect.top() + measures.zoneTop + double(m_chips.size()) * measures.pitch;
        painter->drawText(
            QRectF(m_rect.left() + cellPadding, y, m_rect.width() - 10, measures.overflowLine),
            Qt::AlignLeft | Qt::AlignVCenter, tr("+ %1").arg(hidden));
    }
}

QString CalendarMonthCellItem::accessibleName() const
{
    return CalendarOccurrenceText::dateText(m_day, QStringLiteral("EEEEdMMMM"), m_model.calendar());
}

QString CalendarMonthCellItem::accessibleDescription() const
{
    return tr("%n événement(s)", nullptr, int(m_model.events(m_day).size()));
}

QStringList CalendarMonthCellItem::accessibleActions() const
{
    QStringList actions = {QAccessibleActionInterface::pressAction()};
    if (m_model.canCreate())
        actions.append(CalendarItemAccessible::newEventAction());
    return actions;
}

void CalendarMonthCellItem::doAccessibleAction(const QString &name)
{
    if (name == QAccessibleActionInterface::pressAction()) {
        auto *view = scene() && !scene()->views().isEmpty() ? scene()->views().first() : nullptr;
        m_model.selectDay(m_day, view && view->property("showsDetail").toBool());
    } else if (name == CalendarItemAccessible::newEventAction()) {
        // As a range dragged over this one cell.
        m_model.commitSelection(CalendarSelection::allDay(m_day, m_day, m_model.calendar()));
    }
}

void CalendarMonthCellItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    m_range.setEnabled(m_model.canCreate());
    m_range.press(event->scenePos());
}

void CalendarMonthCellItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_range.move(event->scenePos());
}

void CalendarMonthCellItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_range.isTracking() && m_range.release(event->scenePos()))
        return;
    // A click on the day number or on the overflow button selects the day.
    const QPointF at = event->pos();
    const M::ChipMeasures measures = chipMeasures();
    const double numberBottom = m_rect.top() + measures.zoneTop - 3;
    const double overflowTop =
        m_rect.top() + measures.zoneTop + double(m_chips.size()) * measures.pitch;
    const bool onNumber = at.y() <= numberBottom;
    const bool onOverflow =
        data(0).toLongLong() > 0 && at.y() >= overflowTop && at.y() <= overflowTop + 16;
    if (onNumber || onOverflow) {
        auto *view = scene() && !scene()->views().isEmpty() ? scene()->views().first() : nullptr;
        const bool showsDetail = view && view->property("showsDetail").toBool();
        m_model.selectDay(m_day, showsDetail);
    }
}

bool CalendarMonthCellItem::sceneEvent(QEvent *event)
{
    if (event->type() == QEvent::UngrabMouse)
        m_range.cancel();
    return QGraphicsObject::sceneEvent(event);
}

CalendarMonthView::CalendarMonthView(CalendarOverviewModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_headings(new QWidget(this))
    , m_view(new QGraphicsView(this))
    , m_scene(new QGraphicsScene(this))
    , m_divider(new QFrame(this))
    , m_detail(new CalendarDayDetailView(model, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    // The weekday headings stand over the day columns: placed at the columns' own width when
    // the grid is built.
    for (int c = 0; c < 7; ++c) {
        auto *label = new QLabel(m_headings);
        label->setObjectName(QStringLiteral("calendar.month.weekday"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(AppDisplay::shared().font(AppTextStyle::caption));
        showAsSecondaryText(label);
    }
    column->addWidget(m_headings);
    m_view->setObjectName(QStringLiteral("calendar.overview.month"));
    CalendarItemAccessible::exposeScene(m_view);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setScene(m_scene);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setBackgroundBrush(journalColor(JournalColor::backdrop, AppDisplay::shared().traits()));
    column->addWidget(m_view, 1);
    // A scroll bar that comes or goes changes the grid's width.
    m_view->viewport()->installEventFilter(this);
    row->addLayout(column, 1);
    m_divider->setFrameShape(QFrame::VLine);
    row->addWidget(m_divider);
    m_detail->setFixedWidth(int(M::detailColumnWidth));
    row->addWidget(m_detail);

    m_range.setPriority(false);
    m_range.setChanged([this](QPointF s, QPointF c) { rangeDragged(s, c, false); });
    m_range.setEnded([this](QPointF s, QPointF c) { rangeDragged(s, c, true); });
    m_range.setCancelled([this] { m_model.setRangeSelection(std::nullopt); });

    connect(&model, &CalendarOverviewModel::groupedEventsChanged, this,
            &CalendarMonthView::scheduleRebuild);
    connect(&model, &CalendarOverviewModel::eventInteractionChanged, this,
            &CalendarMonthView::interactionChanged);
    connect(&model, &CalendarOverviewModel::rangeSelectionChanged, this,
            [this] { m_scene->update(); });
    connect(&model.workspace(), &CalendarWorkspaceState::selectedDayChanged, this,
            [this] { m_scene->update(); });
    connect(&model.workspace(), &CalendarWorkspaceState::dateChanged, this,
            &CalendarMonthView::scheduleRebuild);
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this, [this] {
        m_view->setBackgroundBrush(
            journalColor(JournalColor::backdrop, AppDisplay::shared().traits()));
        scheduleRebuild();
    });
    // Day names and counts are drawn in the language in force.
    connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, this,
            &CalendarMonthView::scheduleRebuild);
    // The chips and the rows take the height of the text size in force.
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this,
            &CalendarMonthView::scheduleRebuild);
    rebuild();
}

void CalendarMonthView::scheduleRebuild()
{
    // Behind another period, nothing is built: the grid is built when it is shown.
    if (!isVisibleTo(window())) {
        m_staleWhileHidden = true;
        return;
    }
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] { rebuildWhenIdle(); });
}

// Items are rebuilt only once no drag holds one of them: a refresh that ends during a drag
// waits for its end.
void CalendarMonthView::rebuildWhenIdle()
{
    if (!m_rebuildPending)
        return;
    if (!isVisibleTo(window())) {
        m_rebuildPending = false;
        m_staleWhileHidden = true;
        return;
    }
    if (m_scene->mouseGrabberItem()) {
        QTimer::singleShot(100, this, [this] { rebuildWhenIdle(); });
        return;
    }
    rebuild();
}

void CalendarMonthView::rebuild()
{
    m_rebuildPending = false;
    m_staleWhileHidden = false;
    m_cells.clear();
    m_scene->clear();
    const GregorianCalendar &calendar = m_model.calendar();
    // The columns' weekdays, from the calendar's first day of the week.
    const QList<QLabel *> headings = m_headings->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (qsizetype c = 0; c < headings.size(); ++c) {
        const auto weekday = Qt::DayOfWeek((calendar.firstWeekday() + 5 + int(c)) % 7 + 1);
        headings.at(c)->setFont(AppDisplay::shared().font(AppTextStyle::caption));
        headings.at(c)->setText(weekdaySymbol(weekday, WeekdaySymbolWidth::veryShort));
    }
    m_days = CalendarViewport::monthGridDays(m_model.workspace().date(), calendar);
    m_showsDetail = M::showsDetail(width());
    m_divider->setVisible(m_showsDetail);
    m_detail->setVisible(m_showsDetail);
    m_view->setProperty("showsDetail", m_showsDetail);
    const double contentHeight = std::max(height(), 1);
    m_rowHeight = M::rowHeight(contentHeight - 24, m_days.size(), chipMeasures());
    m_gridWidth = std::max(m_view->viewport()->width(), 70);
    m_model.setMonthGridWidth(m_gridWidth);
    const double cellWidth = (m_gridWidth - 6) / 7;
    placeHeadings(cellWidth);
    const CalendarDateParts shown = calendar.parts(m_model.workspace().date());
    for (qsizetype i = 0; i < m_days.size(); ++i) {
        const QDateTime &day = m_days.at(i);
        const CalendarDateParts parts = calendar.parts(day);
        const QRectF rect(double(i % 7) * (cellWidth + 1), double(i / 7) * (m_rowHeight + 1),
                          cellWidth, m_rowHeight);
        auto *cell = new CalendarMonthCellItem(
            m_model, day, rect, m_rowHeight, m_showsDetail,
            parts.year == shown.year && parts.month == shown.month, m_range);
        m_scene->addItem(cell);
        m_cells.append(cell);
    }
    m_scene->setSceneRect(0, 0, m_gridWidth, M::gridHeight(m_rowHeight, m_days.size()));
    CalendarItemAccessible::sceneRebuilt(m_view);
    if (m_showsDetail)
        m_detail->rebuild();
}

void CalendarMonthView::placeHeadings(double cellWidth)
{
    const QList<QLabel *> headings = m_headings->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    int height = 0;
    for (QLabel *label : headings)
        height = std::max(height, label->sizeHint().height());
    m_headings->setFixedHeight(height);
    for (qsizetype c = 0; c < headings.size(); ++c) {
        // The same edges as the cells under it.
        const double left = double(c) * (cellWidth + 1);
        const int x = int(std::lround(left));
        headings.at(c)->setGeometry(x, 0, int(std::lround(left + cellWidth)) - x, height);
    }
}

bool CalendarMonthView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize &&
        std::max(m_view->viewport()->width(), 70) != int(m_gridWidth))
        scheduleRebuild();
    return QWidget::eventFilter(watched, event);
}

void CalendarMonthView::interactionChanged()
{
    for (CalendarMonthCellItem *cell : std::as_const(m_cells))
        cell->layoutChips(m_gridWidth / 7, m_rowHeight + 1);
}

void CalendarMonthView::rangeDragged(QPointF start, QPointF current, bool ended)
{
    if (m_days.isEmpty())
        return;
    const qsizetype rows = M::rowCount(m_days.size());
    const qsizetype from = M::cellIndex(start, m_gridWidth, m_rowHeight, rows);
    const qsizetype events = m_model.events(m_days.value(from)).size();
    // A drag that begins on a chip is the chip's.
    const M::ChipMeasures measures = chipMeasures();
    if (M::isInChipZone(start.y(), m_rowHeight, events, M::visibleChipRows(m_rowHeight, measures),
                        measures))
        return;
    const qsizetype to = M::cellIndex(current, m_gridWidth, m_rowHeight, rows);
    const CalendarSelection selection = CalendarSelection::allDay(
        m_days.value(std::min(from, to)), m_days.value(std::max(from, to)), m_model.calendar());
    m_model.setRangeSelection(selection);
    if (ended)
        m_model.commitSelection(selection);
}

void CalendarMonthView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // What changed while it was hidden, at the size it is shown at, before it is drawn.
    if (m_staleWhileHidden)
        rebuild();
}

void CalendarMonthView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scheduleRebuild();
}

} // namespace brivalen
