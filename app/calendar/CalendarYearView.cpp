#include "app/calendar/CalendarYearView.h"

#include "app/calendar/CalendarMonthGeometry.h"
#include "app/calendar/CalendarOverviewModel.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/LocalizedDateText.h"

#include <QMouseEvent>
#include <QPainter>

namespace brivalen {

namespace M = CalendarMonthGeometry;

namespace {

constexpr double padding = 16;
constexpr double titleHeight = 24;
constexpr double headingHeight = 16;
constexpr double cellHeight = 31;

} // namespace

CalendarYearView::CalendarYearView(CalendarOverviewModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("calendar.overview.year.grid"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&model, &CalendarOverviewModel::groupedEventsChanged, this,
            qOverload<>(&QWidget::update));
    connect(&model.workspace(), &CalendarWorkspaceState::dateChanged, this, [this] {
        updateGeometry();
        update();
    });
}

QList<CalendarYearView::MiniMonth> CalendarYearView::layoutMonths(double width) const
{
    using Unit = GregorianCalendar::Unit;
    const GregorianCalendar &calendar = m_model.calendar();
    const QDateTime yearStart = calendar.interval(Unit::year, m_model.workspace().date()).start;
    const double inner = std::max(width - 2 * padding, 1.0);
    const int columns = M::yearColumns(inner);
    const double monthWidth = (inner - double(columns - 1) * M::miniMonthGap) / columns;
    QList<MiniMonth> months;
    double rowTop = padding;
    double rowHeight = 0;
    for (int m = 0; m < 12; ++m) {
        const auto start = calendar.adding(Unit::month, m, yearStart);
        if (!start)
            continue;
        const int column = m % columns;
        if (column == 0 && m > 0) {
            rowTop += rowHeight + M::miniMonthGap;
            rowHeight = 0;
        }
        MiniMonth month;
        month.start = *start;
        const QList<QDateTime> days = CalendarViewport::monthGridDays(*start, calendar);
        const double left = padding + column * (monthWidth + M::miniMonthGap);
        const double cellWidth = (monthWidth - 6) / 7;
        const double gridTop = rowTop + titleHeight + 4 + headingHeight + 4;
        const CalendarDateParts shown = calendar.parts(*start);
        for (qsizetype i = 0; i < days.size(); ++i) {
            const CalendarDateParts parts = calendar.parts(days.at(i));
            month.cells.append(
                {days.at(i),
                 QRectF(left + double(i % 7) * (cellWidth + 1),
                        gridTop + double(i / 7) * (cellHeight + 1), cellWidth, cellHeight),
                 parts.year == shown.year && parts.month == shown.month});
        }
        const double height =
            titleHeight + 4 + headingHeight + 4 + double(days.size() / 7) * (cellHeight + 1);
        month.rect = QRectF(left, rowTop, monthWidth, height);
        rowHeight = std::max(rowHeight, height);
        months.append(month);
    }
    return months;
}

int CalendarYearView::heightForWidth(int width) const
{
    double bottom = 0;
    for (const MiniMonth &month : layoutMonths(width))
        bottom = std::max(bottom, month.rect.bottom());
    return int(std::ceil(bottom + padding));
}

QSize CalendarYearView::sizeHint() const
{
    return {800, heightForWidth(800)};
}

void CalendarYearView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setMinimumHeight(heightForWidth(width()));
}

void CalendarYearView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppDisplay &display = AppDisplay::shared();
    const MacColorTraits traits = display.traits();
    const QColor text = palette().color(QPalette::WindowText);
    const QColor secondary = journalColor(JournalColor::secondaryText, traits);
    const QColor accent = journalColor(JournalColor::accent, traits);
    const GregorianCalendar &calendar = m_model.calendar();
    const int first = calendar.firstWeekday(); // 1 for Sunday
    for (const MiniMonth &month : layoutMonths(width())) {
        painter.setFont(display.font(AppTextStyle::headline));
        painter.setPen(text);
        const int monthNumber = calendar.parts(month.start).month;
        painter.drawText(
            QRectF(month.rect.left(), month.rect.top(), month.rect.width(), titleHeight),
            Qt::AlignLeft | Qt::AlignVCenter, monthSymbol(monthNumber, false));
        painter.setFont(display.font(AppTextStyle::caption));
        painter.setPen(secondary);
        const double cellWidth = (month.rect.width() - 6) / 7;
        for (int c = 0; c < 7; ++c)
            painter.drawText(QRectF(month.rect.left() + c * (cellWidth + 1),
                                    month.rect.top() + titleHeight + 4, cellWidth, headingHeight),
                             Qt::AlignCenter,
                             weekdaySymbol(Qt::DayOfWeek((first + 5 + c) % 7 + 1),
                                           WeekdaySymbolWidth::veryShort));
        for (const DayCell &cell : month.cells) {
            painter.setOpacity(cell.inMonth ? 1 : 0.35);
            QColor background = secondary;
            background.setAlphaF(0.02);
            painter.fillRect(cell.rect, background);
            const bool today = calendar.isSameDay(cell.day, m_model.now());
            painter.setFont(
                display.font(AppTextStyle::caption, today ? QFont::Bold : QFont::Normal));
            painter.setPen(today ? accent : text);
            painter.drawText(QRectF(cell.rect.left(), cell.rect.top() + 2, cell.rect.width(), 20),
                             Qt::AlignCenter, QString::number(calendar.parts(cell.day).day));
            const QList<CalendarOccurrence> events = m_model.events(cell.day);
            const qsizetype dots = std::min<qsizetype>(events.size(), 3);
            double x = cell.rect.center().x() - (dots * 4 + (dots - 1) * 2) / 2.0;
            painter.setPen(Qt::NoPen);
            for (qsizetype k = 0; k < dots; ++k) {
                const auto source = m_model.source(events.at(k));
                painter.setBrush(source ? source->color(traits)
                                        : journalColor(JournalColor::calendarDefault, traits));
                painter.drawEllipse(QRectF(x, cell.rect.top() + 24, 4, 4));
                x += 6;
            }
        }
        painter.setOpacity(1);
    }
}

void CalendarYearView::mouseReleaseEvent(QMouseEvent *event)
{
    for (const MiniMonth &month : layoutMonths(width())) {
        for (const DayCell &cell : month.cells) {
            if (cell.rect.contains(event->position())) {
                CalendarWorkspaceState &workspace = m_model.workspace();
                workspace.setDate(cell.day);
                workspace.setSelectedDay(cell.day);
                workspace.setPeriod(CalendarViewport::day);
                return;
            }
        }
    }
}

} // namespace brivalen
