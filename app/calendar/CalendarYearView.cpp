/*
 * Draws the year of the workspace's date as twelve mini months and opens a day when it is clicked
 * or pressed through accessibility. layoutMonths works out where the months and days go for a
 * given width; painting, hit testing, the height asked of the parent layout and the accessible
 * children all read it, so they agree on where a day is. The widget keeps no layout of its own,
 * while the accessible side caches the last one. Opening a day only writes to the shared
 * workspace, whose signals carry the change to the rest of the calendar.
 */
#include "app/calendar/CalendarYearView.h"

#include "app/calendar/CalendarMonthGeometry.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOverviewModel.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/LocalizedDateText.h"
#include "app/services/AppLanguageState.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <tuple>

namespace brivalen {

namespace M = CalendarMonthGeometry;

namespace {

// Margin on all four sides of the grid, in points: layoutMonths takes it from the left, right and
// top, and heightForWidth adds it at the bottom.
constexpr double padding = 16;

// The year grid, painted in one widget: each day of its mini months is a child that names its
// day and number of events and opens it in the day period when pressed.
class CalendarYearAccessible : public QAccessibleWidget {
public:
    explicit CalendarYearAccessible(CalendarYearView *view);
    ~CalendarYearAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    CalendarYearView *view() const;
    // The days shown, in order, each with where it is drawn.
    QList<std::pair<QDateTime, QRectF>> days() const;

private:
    // One interface per day asked for, kept until the widget goes.
    mutable QHash<qint64, QAccessible::Id> m_children;
    // The last layout read, for the width and date it was made for.
    mutable std::optional<std::tuple<int, QDateTime, double>> m_laidOutFor;
    mutable QList<std::pair<QDateTime, QRectF>> m_days;
};

// One day of the year grid.
class CalendarYearDayAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CalendarYearDayAccessible(const CalendarYearAccessible *year, const QDateTime &day)
        : m_year(year)
        , m_day(day)
    {
    }

    // A day has no QObject of its own, so its validity and window come from the year's interface.
    bool isValid() const override { return m_year->isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_year->window(); }
    QAccessibleInterface *parent() const override
    {
        // child() is const and so hands each day a const pointer to the year, while Qt wants a
        // mutable parent; the cast only bridges the two.
        return const_cast<CalendarYearAccessible *>(m_year);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        const CalendarOverviewModel &model = m_year->view()->model();
        switch (t) {
        case QAccessible::Name:
            return CalendarOccurrenceText::dateText(m_day, QStringLiteral("EEEEdMMMM"),
                                                    model.calendar());
        case QAccessible::Description: {
            // The full count is given here, where the painted cell stops at three dots. The text
            // is looked up under the context of CalendarMonthCellItem, so the string and context
            // must match that entry for a translation to be found.
            const int count = int(model.events(m_day).size());
            return QCoreApplication::translate("brivalen::CalendarMonthCellItem", "%n événement(s)",
                                               nullptr, count);
        }
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        // The place is looked up at each call, as it moves with the width, the date and the text
        // size. A day of a year no longer shown is not in the list and gets an empty rectangle.
        for (const auto &[day, drawn] : m_year->days()) {
            if (day == m_day) {
                // Rounded outwards to whole pixels, so that the drawn cell lies entirely inside
                // the reported one.
                const QRect local = drawn.toAlignedRect();
                return QRect(m_year->view()->mapToGlobal(local.topLeft()), local.size());
            }
        }
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override { return {}; }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Assistive tools reach actionNames and doAction only through this cast; without it the
        // day would be announced as a button that cannot be pressed.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            m_year->view()->openDay(m_day);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    const QDateTime &day() const { return m_day; }

private:
    // A plain pointer, which holds because the year's destructor deletes the days it registered.
    const CalendarYearAccessible *m_year;
    QDateTime m_day;
};

CalendarYearAccessible::CalendarYearAccessible(CalendarYearView *view)
    : QAccessibleWidget(view, QAccessible::Grouping)
{
}

CalendarYearAccessible::~CalendarYearAccessible()
{
    // The registered days belong to Qt's accessibility cache and would outlive this object with a
    // dangling m_year if they were not deleted here.
    for (const QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
}

CalendarYearView *CalendarYearAccessible::view() const
{
    // The cast holds because the constructor accepts nothing but a CalendarYearView.
    return static_cast<CalendarYearView *>(widget());
}

QList<std::pair<QDateTime, QRectF>> CalendarYearAccessible::days() const
{
    // What the rectangles depend on: the width sets the columns, the date picks the year and the
    // font scale sets the line heights. Screen readers ask for children one at a time, and without
    // this key each question would lay out the whole year again. Anything new that moves a cell
    // has to join the key.
    const std::tuple<int, QDateTime, double> key{view()->width(),
                                                 view()->model().workspace().date(),
                                                 AppDisplay::shared().fontScale()};
    if (m_laidOutFor == key)
        return m_days;
    QList<std::pair<QDateTime, QRectF>> result;
    for (const CalendarYearView::MiniMonth &month : view()->layoutMonths(view()->width())) {
        for (const CalendarYearView::DayCell &cell : month.cells) {
            // The neighbouring months' days are read in their own month.
            if (cell.inMonth)
                result.append({cell.day, cell.rect});
        }
    }
    m_laidOutFor = key;
    m_days = result;
    return result;
}

int CalendarYearAccessible::childCount() const
{
    return int(days().size());
}

QAccessibleInterface *CalendarYearAccessible::child(int index) const
{
    // A local copy of the list keeps the reference to the day below valid while the interface is
    // registered.
    const QList<std::pair<QDateTime, QRectF>> shown = days();
    if (index < 0 || index >= shown.size())
        return nullptr;
    const QDateTime &day = shown.at(index).first;
    // The day's instant is the key, not its index, so the same day keeps its interface and
    // identifier when it is asked for again, even after another year was shown in between.
    const qint64 key = day.toMSecsSinceEpoch();
    auto found = m_children.constFind(key);
    if (found == m_children.cend())
        found = m_children.insert(key, QAccessible::registerAccessibleInterface(
                                           new CalendarYearDayAccessible(this, day)));
    return QAccessible::accessibleInterface(*found);
}

int CalendarYearAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *day = dynamic_cast<const CalendarYearDayAccessible *>(child);
    if (!day)
        return -1;
    const QList<std::pair<QDateTime, QRectF>> shown = days();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Days are matched by value against the year shown now, so an interface kept from another
        // year gives -1.
        if (shown.at(i).first == day->day())
            return int(i);
    }
    return -1;
}

QAccessibleInterface *CalendarYearAccessible::childAt(int x, int y) const
{
    // Qt passes screen coordinates, while the cells are in the widget's own. A point on a title,
    // in a gap or on a neighbouring month's day finds no child.
    const QPoint local = view()->mapFromGlobal(QPoint(x, y));
    const QList<std::pair<QDateTime, QRectF>> shown = days();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i).second.contains(local))
            return child(int(i));
    }
    return nullptr;
}

QAccessibleInterface *yearFactory(const QString &, QObject *object)
{
    // Qt offers each factory objects of all kinds; a null answer for the others lets it go on to
    // the next factory.
    if (auto *year = qobject_cast<CalendarYearView *>(object))
        return new CalendarYearAccessible(year);
    return nullptr;
}

} // namespace

CalendarYearView::CalendarYearView(CalendarOverviewModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("calendar.overview.year.grid"));
    // The static initialiser runs once, with the first view built, however many views follow.
    static const bool accessible = [] {
        QAccessible::installFactory(yearFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a layout would not call heightForWidth, and the grid's height would not
    // follow the number of columns.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&model, &CalendarOverviewModel::groupedEventsChanged, this,
            qOverload<>(&QWidget::update));
    connect(&model.workspace(), &CalendarWorkspaceState::dateChanged, this, [this] {
        // Another year can have other week rows, so the layout is told to ask for the size again;
        // new events only change the dots and need just a repaint.
        updateGeometry();
        update();
    });
    // The lines take the height of the text size in force.
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this, [this] {
        updateGeometry();
        // A new text size changes the height without necessarily changing the width, so this
        // cannot wait for resizeEvent.
        setMinimumHeight(heightForWidth(width()));
        update();
    });
    // Month and day names are drawn in the language in force.
    connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, this,
            qOverload<>(&QWidget::update));
}

CalendarYearView::Measures CalendarYearView::measures()
{
    const AppDisplay &display = AppDisplay::shared();
    const auto line = [&](AppTextStyle style, QFont::Weight weight) {
        return std::ceil(QFontMetricsF(display.font(style, weight)).height());
    };
    // The defaults of Measures act as lower bounds: the font's line height replaces them only when
    // it is larger. A number line of 15 points, for example, asks for a cell of 2 + 15 + 2 + 4 + 3
    // = 26. paintEvent places the number and the dots with the same offsets, so both must change
    // together.
    Measures measures;
    measures.title = std::max(measures.title, line(AppTextStyle::headline, QFont::DemiBold));
    measures.heading = std::max(measures.heading, line(AppTextStyle::caption, QFont::Normal));
    measures.number = std::max(measures.number, line(AppTextStyle::caption, QFont::Bold));
    // The number 2 points under the top, the dots 2 under it, 3 under the dots.
    measures.cell = std::max(measures.cell, 2 + measures.number + 2 + 4 + 3);
    return measures;
}

QList<CalendarYearView::MiniMonth> CalendarYearView::layoutMonths(double width) const
{
    const Measures measures = CalendarYearView::measures();
    const double titleHeight = measures.title;
    const double headingHeight = measures.heading;
    const double cellHeight = measures.cell;
    using Unit = GregorianCalendar::Unit;
    const GregorianCalendar &calendar = m_model.calendar();
    const QDateTime yearStart = calendar.interval(Unit::year, m_model.workspace().date()).start;
    // Keeps the inner width positive in a widget narrower than its two margins, as before its
    // first real layout.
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
        // A new row starts below the tallest month of the row before, since months may have
        // different numbers of weeks. With four columns, months 4 and 8 (counted from 0) start
        // rows.
        if (column == 0 && m > 0) {
            rowTop += rowHeight + M::miniMonthGap;
            rowHeight = 0;
        }
        MiniMonth month;
        month.start = *start;
        const QList<QDateTime> days = CalendarViewport::monthGridDays(*start, calendar);
        const double left = padding + column * (monthWidth + M::miniMonthGap);
        // Seven cells with six gaps of 1 point: a month 181 wide gives (181 - 6) / 7 = 25 per
        // cell. paintEvent repeats this formula to set the weekday letters over their columns.
        const double cellWidth = (monthWidth - 6) / 7;
        const double gridTop = rowTop + titleHeight + 4 + headingHeight + 4;
        const CalendarDateParts shown = calendar.parts(*start);
        for (qsizetype i = 0; i < days.size(); ++i) {
            const CalendarDateParts parts = calendar.parts(days.at(i));
            // i % 7 is the weekday column and i / 7, divided as integers, the week row: index 9
            // lands in the third column of the second row. The last value is inMonth, false for
            // days that fill the first and last weeks from neighbouring months.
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
    // The lowest month decides, not the last one, as an earlier month of the bottom row may have
    // more weeks.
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
    // Fewer columns make the grid taller, so the minimum follows the width and the months are not
    // squeezed or cut off.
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
    const Measures measures = CalendarYearView::measures();
    const double titleHeight = measures.title;
    const double headingHeight = measures.heading;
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
        // Turns the calendar's numbering (1 for Sunday) into Qt's (1 for Monday, 7 for Sunday).
        // With first = 1, c = 0 gives 6 % 7 + 1 = 7, Sunday; with first = 2 it gives 7 % 7 + 1 =
        // 1, Monday.
        for (int c = 0; c < 7; ++c)
            painter.drawText(QRectF(month.rect.left() + c * (cellWidth + 1),
                                    month.rect.top() + titleHeight + 4, cellWidth, headingHeight),
                             Qt::AlignCenter,
                             weekdaySymbol(Qt::DayOfWeek((first + 5 + c) % 7 + 1),
                                           WeekdaySymbolWidth::veryShort));
        for (const DayCell &cell : month.cells) {
            // The opacity fades the whole cell of a neighbouring month: background, number and
            // dots.
            painter.setOpacity(cell.inMonth ? 1 : 0.35);
            QColor background = secondary;
            background.setAlphaF(0.02);
            painter.fillRect(cell.rect, background);
            const bool today = calendar.isSameDay(cell.day, m_model.now());
            painter.setFont(
                display.font(AppTextStyle::caption, today ? QFont::Bold : QFont::Normal));
            painter.setPen(today ? accent : text);
            painter.drawText(QRectF(cell.rect.left(), cell.rect.top() + 2, cell.rect.width(),
                                    measures.number),
                             Qt::AlignCenter, QString::number(calendar.parts(cell.day).day));
            const QList<CalendarOccurrence> events = m_model.events(cell.day);
            const qsizetype dots = std::min<qsizetype>(events.size(), 3);
            // Centres dots 4 wide with gaps of 2: three take 3 * 4 + 2 * 2 = 16, so the first
            // starts 8 left of the centre. With no events the value goes unused.
            double x = cell.rect.center().x() - (dots * 4 + (dots - 1) * 2) / 2.0;
            painter.setPen(Qt::NoPen);
            for (qsizetype k = 0; k < dots; ++k) {
                const auto source = m_model.source(events.at(k));
                // An event whose source is not found still gets its dot, in the default calendar
                // colour.
                painter.setBrush(source ? source->color(traits)
                                        : journalColor(JournalColor::calendarDefault, traits));
                painter.drawEllipse(QRectF(x, cell.rect.top() + 2 + measures.number + 2, 4, 4));
                x += 6;
            }
        }
        // Back to full opacity, or the next month's title would inherit the fading of this month's
        // last cell.
        painter.setOpacity(1);
    }
}

void CalendarYearView::mouseReleaseEvent(QMouseEvent *event)
{
    // Laid out for the same width as the painting, so the cell hit is the one drawn. Faded days of
    // neighbouring months open too; a release on a title or in a gap does nothing.
    for (const MiniMonth &month : layoutMonths(width())) {
        for (const DayCell &cell : month.cells) {
            if (cell.rect.contains(event->position())) {
                openDay(cell.day);
                return;
            }
        }
    }
}

void CalendarYearView::openDay(const QDateTime &day)
{
    CalendarWorkspaceState &workspace = m_model.workspace();
    // The period comes last: its signal may bring up the day view, which then already finds the
    // new date and selected day.
    workspace.setDate(day);
    workspace.setSelectedDay(day);
    workspace.setPeriod(CalendarViewport::day);
}

} // namespace brivalen
