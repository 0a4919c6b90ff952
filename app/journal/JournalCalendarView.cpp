/*
 * Draws one month as a seven-column grid of clickable days, and supplies the day cell, which also
 * has a strip form, and the small marks for entries and events. The grid view holds the selected
 * day, the two sets of marked days and the calendar; a change to one of them leads to rebuild(),
 * which discards the cells and makes new ones. fitToWidth() then gives the cells their column
 * width and chooses the form and size of the weekday names, as it does again on a resize or a
 * change of text size. Cells paint from what setDay() stored and report back only through their
 * click.
 */
#include "app/journal/JournalCalendarView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/LocalizedDateText.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppLanguageState.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace brivalen {

namespace {

constexpr qreal cellRadius = 10;

} // namespace

JournalAgendaCalendar JournalAgendaCalendar::current()
{
    // Only the locale and the first weekday are set here; the other members, such as the zone,
    // keep their defaults.
    JournalAgendaCalendar calendar;
    calendar.locale = appLocale();
    calendar.firstWeekday = calendar.locale.firstDayOfWeek();
    return calendar;
}

// Markers ---------------------------------------------------------------------------------------

JournalDayMarkers::JournalDayMarkers(bool hasEntry, bool hasEvent, bool isSelected, int size,
                                     QWidget *parent)
    : QWidget(parent)
    , m_hasEntry(hasEntry)
    , m_hasEvent(hasEvent)
    , m_isSelected(isSelected)
    , m_size(size)
{
    // The marks are painted shapes without text, so assistive tools need them in words.
    setAccessibleDescription(accessibilityDescription(hasEntry, hasEvent));
}

QString JournalDayMarkers::accessibilityDescription(bool hasEntry, bool hasEvent)
{
    if (hasEntry && hasEvent)
        return tr("Souvenir et événement ce jour-là");
    if (hasEntry)
        return tr("Souvenir ce jour-là");
    if (hasEvent)
        return tr("Événement ce jour-là");
    return tr("Aucun souvenir");
}

void JournalDayMarkers::paint(QPainter &painter, const QPointF &centre, bool hasEntry,
                              bool hasEvent, bool isSelected, qreal size)
{
    // With an event the width covers two marks and a gap of 3: size 4 gives 11, the dot at 0 to 4
    // and the square at 7 to 11. The dot's place is kept when there is no entry, so the square
    // does not move. An entry alone is centred.
    const qreal width = hasEvent ? 2 * size + 3 : size;
    const qreal left = centre.x() - width / 2;
    const qreal top = centre.y() - size / 2;
    // The painter belongs to the caller, a day cell or the marker widget, and gets its pen and
    // brush back at the end.
    painter.save();
    painter.setPen(Qt::NoPen);
    if (hasEntry) {
        painter.setBrush(journalColor(isSelected ? JournalColor::onAccent : JournalColor::accent));
        painter.drawEllipse(QRectF(left, top, size, size));
    }
    if (hasEvent) {
        // On a selected day both marks take the same colour, and only their shapes tell them
        // apart.
        painter.setBrush(journalColor(isSelected ? JournalColor::onAccent : JournalColor::teal));
        painter.drawRoundedRect(QRectF(left + size + 3, top, size, size), 1, 1);
    }
    painter.restore();
}

QSize JournalDayMarkers::sizeHint() const
{
    // Has to follow the width formula in paint(), or the marks would be clipped or off centre.
    return {m_hasEvent ? 2 * m_size + 3 : m_size, m_size};
}

void JournalDayMarkers::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The centre is taken as QRectF because QRect::center() rounds to whole pixels.
    paint(painter, QRectF(rect()).center(), m_hasEntry, m_hasEvent, m_isSelected, m_size);
}

// Day cell ----------------------------------------------------------------------------------

JournalDayCell::JournalDayCell(Form form, QWidget *parent)
    : QAbstractButton(parent)
    , m_form(form)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(form == Form::grid ? QSizePolicy::Expanding : QSizePolicy::Expanding,
                  QSizePolicy::Fixed);
}

void JournalDayCell::setDay(const QDate &day, bool isSelected, bool isToday, bool hasEntry,
                            bool hasEvent, const QLocale &locale)
{
    m_day = day;
    m_isSelected = isSelected;
    m_isToday = isToday;
    m_hasEntry = hasEntry;
    m_hasEvent = hasEvent;
    m_locale = locale;
    // The name follows the date, so a cell given another day is found under its new one.
    setObjectName(QStringLiteral("journal.calendar.day.") + day.toString(Qt::ISODate));
    setAccessibleName(m_form == Form::strip
                          ? localizedDateText(day, QStringLiteral("yMMMMEEEEd"), locale)
                          : locale.toString(day, QLocale::LongFormat));
    setAccessibleDescription(JournalDayMarkers::accessibilityDescription(hasEntry, hasEvent));
    // Must come before setChecked(), which does nothing on a button that is not checkable. The
    // checked state is there for assistive tools and Qt; painting reads m_isSelected, so the
    // toggle Qt makes on a click does not change the drawing by itself.
    setCheckable(true);
    setChecked(isSelected);
    update();
}

QSize JournalDayCell::sizeHint() const
{
    const AppDisplay &display = AppDisplay::shared();
    if (m_form == Form::grid) {
        // Measured with the font in force and not with numberFont(), whose size in the grid
        // depends on the cell's own width; the hint would otherwise depend on its own result.
        const QFontMetrics number(display.font(AppTextStyle::subheadline, QFont::DemiBold));
        return {std::max(10, number.horizontalAdvance(QStringLiteral("00")) + 8), 44};
    }
    const QFontMetrics number(numberFont());
    const QFontMetrics weekday(weekdayFont());
    // Adds up what paintEvent() stacks: weekday line, gap of 3, number line, gap of 3, marker of
    // 4, plus 8 of padding. Lines of 13 and 18 give 49, which the minimum below raises to 52. A
    // change to the gaps or the marker there has to be made here too.
    const int height = weekday.height() + 3 + number.height() + 3 + 4 + 8;
    return {stripWidth(m_locale.dayName(m_day.dayOfWeek(), QLocale::ShortFormat), textScale()),
            std::max(52, height)};
}

int JournalDayCell::stripWidth(const QString &weekday, double scale)
{
    // Needs no cell, so a width can be worked out for a weekday name and a scale before anything
    // is built. "00" stands for the number, so the 1st and the 31st get the same width. A name of
    // 26 beside digits of 18 gives 46.
    const AppDisplay &display = AppDisplay::shared();
    const QFontMetrics number(display.fontAtScale(AppTextStyle::subheadline, QFont::DemiBold, scale));
    const QFontMetrics name(display.fontAtScale(AppTextStyle::caption2, std::nullopt, scale));
    return std::max(name.horizontalAdvance(weekday), number.horizontalAdvance(QStringLiteral("00"))) +
           20;
}

void JournalDayCell::setTextScale(std::optional<double> scale)
{
    // An empty scale hands the cell back to the application's text size, which textScale() reads
    // afresh at each call.
    if (scale == m_textScale)
        return;
    m_textScale = scale;
    // In strip form the size hint depends on the scale, so the layout has to ask for it again; a
    // repaint alone would draw the new text in the old space.
    updateGeometry();
    update();
}

double JournalDayCell::textScale() const
{
    return m_textScale.value_or(AppDisplay::shared().fontScale());
}

QFont JournalDayCell::weekdayFont() const
{
    return AppDisplay::shared().fontAtScale(AppTextStyle::caption2, std::nullopt, textScale());
}

QSize JournalDayCell::minimumSizeHint() const
{
    // Width can shrink well below the hint, and in the grid numberFont() shrinks the digits to
    // follow; height is not given up.
    const QSize hint = sizeHint();
    return {m_form == Form::grid ? 10 : 24, hint.height()};
}

// In the grid, a day number as large as the text size in force where the column has the room,
// else as large as two digits stand whole in it.
QFont JournalDayCell::numberFont() const
{
    // Holds a value in each branch, which the dereference in the key below relies on.
    const std::optional<QFont::Weight> weight = m_form == Form::strip ? QFont::DemiBold
                                                : m_isToday           ? QFont::Bold
                                                                      : QFont::Normal;
    const AppDisplay &display = AppDisplay::shared();
    if (m_form == Form::strip)
        return display.fontAtScale(AppTextStyle::subheadline, weight, textScale());
    // Fitted once for a width, a text size and a weight, not at every paint.
    const double room = (m_numberRoom > 0 ? m_numberRoom : width()) - 4;
    // The key is built without a font, which is filled in only when the fit is computed. The room
    // is the column width handed down by the grid, or the cell's own width before that, less 4: a
    // column of 41 leaves 37 for the digits.
    const FittedNumber key{room, display.fontScale(), *weight, {}};
    // All three inputs are compared, so a new width, a new text size or a cell that becomes today
    // leads to a new fit, and nothing has to clear the stored one by hand.
    if (!m_fittedNumber || m_fittedNumber->room != key.room || m_fittedNumber->scale != key.scale ||
        m_fittedNumber->weight != key.weight) {
        m_fittedNumber = key;
        m_fittedNumber->font =
            display.fittedFont(AppTextStyle::subheadline, weight, {QStringLiteral("00")}, room);
    }
    return m_fittedNumber->font;
}

void JournalDayCell::setNumberRoom(double room)
{
    if (room == m_numberRoom)
        return;
    m_numberRoom = room;
    update();
}

void JournalDayCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inside the edge, so that the ring's pen of width 1, centred on the path, stays
    // within the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(area, cellRadius, cellRadius);
    const QColor accent = journalColor(JournalColor::accent);
    if (m_isSelected) {
        painter.fillPath(shape, accent);
    } else if (isDown()) {
        QColor pressed = accent;
        pressed.setAlphaF(0.12);
        painter.fillPath(shape, pressed);
    }
    // No ring on a selected day: it would be drawn in the accent colour on an accent fill.
    if (m_isToday && !m_isSelected) {
        QColor ring = accent;
        if (m_form == Form::strip)
            ring.setAlphaF(0.4);
        painter.setPen(QPen(ring, 1));
        painter.drawPath(shape);
    }
    const QColor foreground =
        m_isSelected ? journalColor(JournalColor::onAccent) : palette().color(QPalette::WindowText);
    const qreal markerSize = m_form == Form::strip ? 4 : 5;
    QList<std::pair<QString, QFont>> lines;
    if (m_form == Form::strip)
        lines.append({m_locale.dayName(m_day.dayOfWeek(), QLocale::ShortFormat), weekdayFont()});
    // Written through the locale, so the number appears in that locale's digits.
    lines.append({m_locale.toString(m_day.day()), numberFont()});
    // The marker's height counts even on a day without marks, which keeps the numbers of a row
    // level. In a strip cell 52 high with lines of 13 and 18, the total is 4 + 16 + 21 = 41, so
    // the text starts at 26 - 20.5 = 5.5 and the marker spans 42.5 to 46.5.
    qreal total = markerSize;
    for (const auto &[text, font] : lines)
        total += QFontMetricsF(font).height() + 3;
    qreal y = area.center().y() - total / 2;
    painter.setPen(foreground);
    for (const auto &[text, font] : lines) {
        painter.setFont(font);
        const qreal height = QFontMetricsF(font).height();
        painter.drawText(QRectF(area.left(), y, area.width(), height), Qt::AlignCenter, text);
        y += height + 3;
    }
    JournalDayMarkers::paint(painter, QPointF(area.center().x(), y + markerSize / 2), m_hasEntry,
                             m_hasEvent, m_isSelected, markerSize);
}

// Month grid --------------------------------------------------------------------------------

JournalCalendarView::JournalCalendarView(JournalAgendaCalendar calendar, QWidget *parent)
    : QWidget(parent)
    , m_calendar(std::move(calendar))
    , m_selectedDay(QDateTime::currentDateTimeUtc())
{
    setObjectName(QStringLiteral("journal.calendar.month"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(2);
    m_grid->setVerticalSpacing(4);
    layout->addLayout(m_grid);
    // Needs m_grid in place. Until a day is set, the month shown is the one holding the present
    // moment.
    rebuild();
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this,
            &JournalCalendarView::fitToWidth);
}

void JournalCalendarView::setSelectedDay(const QDateTime &day)
{
    // Also ends the loop when a host passes back the day it got from selectedDayChanged: the click
    // has already stored that value, so no second rebuild follows. This setter itself emits
    // nothing.
    if (day == m_selectedDay)
        return;
    m_selectedDay = day;
    rebuild();
}

void JournalCalendarView::setDays(const QSet<QDate> &filled, const QSet<QDate> &eventDays)
{
    m_filled = filled;
    m_eventDays = eventDays;
    rebuild();
}

void JournalCalendarView::setCalendar(const JournalAgendaCalendar &calendar)
{
    m_calendar = calendar;
    rebuild();
}

QDate JournalCalendarView::monthStart(const QDate &day)
{
    const QDate start(day.year(), day.month(), 1);
    // An invalid day gives no valid first of the month and comes back as it is, which monthCells()
    // turns into an empty list.
    return start.isValid() ? start : day;
}

QStringList JournalCalendarView::weekdaySymbols(const JournalAgendaCalendar &calendar,
                                                QLocale::FormatType format)
{
    QStringList symbols;
    for (int offset = 0; offset < 7; ++offset) {
        // Qt numbers weekdays from 1 for Monday to 7 for Sunday, hence the shift to base 0 and
        // back. With Sunday first, offset 0 gives 6 % 7 + 1 = 7 and offset 1 gives 7 % 7 + 1 = 1.
        const int weekday = (int(calendar.firstWeekday) - 1 + offset) % 7 + 1;
        symbols.append(calendar.locale.dayName(weekday, format));
    }
    return symbols;
}

void JournalCalendarView::fitToWidth()
{
    if (m_weekdays.size() != 7)
        return;
    // Six gaps lie between seven columns: a width of 300 with gaps of 2 gives 288 / 7, cut to 41.
    // The cells receive 41, the weekday names 39.
    const int room = (width() - 6 * m_grid->horizontalSpacing()) / 7;
    for (JournalDayCell *cell : std::as_const(m_cells))
        cell->setNumberRoom(room);
    const double column = room - 2;
    const AppDisplay &display = AppDisplay::shared();
    QStringList symbols = weekdaySymbols(m_calendar);
    const QFontMetricsF inForce(display.font(AppTextStyle::caption2));
    // One name too wide switches all seven to the narrow form, so the row never mixes the two. The
    // test uses the unfitted font, so the short names return once the width allows them.
    if (std::any_of(symbols.begin(), symbols.end(), [&](const QString &symbol) {
            return inForce.horizontalAdvance(symbol) > column;
        }))
        symbols = weekdaySymbols(m_calendar, QLocale::NarrowFormat);
    const QFont font = display.fittedFont(AppTextStyle::caption2, std::nullopt, symbols, column);
    for (int index = 0; index < 7; ++index) {
        // The cast holds because rebuild() puts nothing but QLabel objects in this list.
        auto *label = static_cast<QLabel *>(m_weekdays.at(index));
        label->setText(symbols.at(index));
        label->setFont(font);
    }
}

void JournalCalendarView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToWidth();
}

QList<std::optional<QDate>> JournalCalendarView::monthCells(const QDate &day,
                                                            const JournalAgendaCalendar &calendar)
{
    QList<std::optional<QDate>> cells;
    const QDate start = monthStart(day);
    if (!start.isValid())
        return cells;
    // The 7 added keeps the remainder from going negative. A month starting on Sunday with Monday
    // first gets (7 - 1 + 7) % 7 = 6 blanks, and none with Sunday first. No blanks follow the last
    // day.
    const int blanks = (start.dayOfWeek() - int(calendar.firstWeekday) + 7) % 7;
    for (int blank = 0; blank < blanks; ++blank)
        cells.append(std::nullopt);
    for (int number = 1; number <= start.daysInMonth(); ++number) {
        const QDate date = start.addDays(number - 1);
        cells.append(date.isValid() ? std::optional(date) : std::nullopt);
    }
    return cells;
}

void JournalCalendarView::rebuild()
{
    // A cell may be the sender of the click that led here: cells go away later.
    auto discard = [this](QWidget *widget) {
        // Taken out of the grid and hidden at once, because deletion waits for the event loop and
        // old cells would meanwhile show among the new ones.
        m_grid->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    };
    for (QWidget *widget : std::as_const(m_weekdays))
        discard(widget);
    for (JournalDayCell *cell : std::as_const(m_cells))
        discard(cell);
    for (QWidget *widget : std::as_const(m_blanks))
        discard(widget);
    // The lists must not keep widgets awaiting deletion, since fitToWidth() walks them.
    m_weekdays.clear();
    m_cells.clear();
    m_blanks.clear();

    const QStringList symbols = weekdaySymbols(m_calendar);
    for (int column = 0; column < symbols.size(); ++column) {
        auto *label = new QLabel(symbols.at(column), this);
        label->setAlignment(Qt::AlignCenter);
        // Never wider than its column: the grid's width decides the form of the names.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setJournalColor(label, QPalette::WindowText, JournalColor::secondaryText);
        m_grid->addWidget(label, 0, column);
        m_weekdays.append(label);
    }
    // The calendar reduces the stored moment to a date, which both picks the month to show and
    // marks the selected cell.
    const QDate selected = m_calendar.day(m_selectedDay);
    const QDate today = m_calendar.today();
    const QList<std::optional<QDate>> cells = monthCells(selected, m_calendar);
    for (int index = 0; index < cells.size(); ++index) {
        // Row 0 holds the weekday names. Six blanks and 31 days make 37 places, the last at index
        // 36, so row 6, column 1.
        const int row = 1 + index / 7;
        const int column = index % 7;
        if (!cells.at(index)) {
            auto *blank = new QWidget(this);
            // The same height as a grid cell's size hint.
            blank->setFixedHeight(44);
            m_grid->addWidget(blank, row, column);
            m_blanks.append(blank);
            continue;
        }
        const QDate date = *cells.at(index);
        auto *cell = new JournalDayCell(JournalDayCell::Form::grid, this);
        cell->setDay(date, date == selected, date == today, m_filled.contains(date),
                     m_eventDays.contains(date), m_calendar.locale);
        connect(cell, &QAbstractButton::clicked, this, [this, date] {
            // startOfDay() gives the first moment that exists on that day, even where a clock
            // change skips midnight.
            const QDateTime chosen = date.startOfDay(m_calendar.zone);
            // The day is stored and the grid rebuilt before the signals go out, so a receiver
            // finds the view already up to date. Both signals are sent even when the chosen day
            // was already selected.
            m_selectedDay = chosen;
            rebuild();
            Q_EMIT selectedDayChanged(chosen);
            Q_EMIT daySelected(chosen);
        });
        m_grid->addWidget(cell, row, column);
        m_cells.append(cell);
    }
    for (int column = 0; column < 7; ++column)
        m_grid->setColumnStretch(column, 1);
    // The new cells and labels have no fitted sizes yet, and no resize event comes when the width
    // is unchanged.
    fitToWidth();
}

} // namespace brivalen
