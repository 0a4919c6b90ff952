#include "app/journal/JournalAgendaNavigation.h"

#include "app/journal/JournalBrowsing.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brivalen {

namespace {

constexpr int dayAreaWidth = 640;

// The look of the five controls: plain text on nothing, a faint accent when pressed.
QString controlStyle()
{
    QColor pressed = journalColor(JournalColor::accent);
    pressed.setAlphaF(0.12);
    return QStringLiteral("QPushButton, QToolButton { border: none; border-radius: 8px; "
                          "background: transparent; color: palette(window-text); } "
                          "QPushButton:disabled, QToolButton:disabled { color: %1; } "
                          "QPushButton:pressed, QToolButton:pressed { background: %2; }")
        .arg(journalColor(JournalColor::secondaryText).name(), pressed.name(QColor::HexArgb));
}

QToolButton *agendaButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFixedSize(28, 28);
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

} // namespace

JournalAgendaNavigation::JournalAgendaNavigation(QWidget *parent)
    : QWidget(parent)
    , m_calendar(JournalAgendaCalendar::current())
    , m_selectedDay(QDateTime::currentDateTimeUtc())
{
    initSymbolResources();
    initSymbolResources();
    setObjectName(QStringLiteral("journal.calendar.week"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(10);
    m_controlsHost = new QVBoxLayout;
    m_controlsHost->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_controlsHost);

    m_chooser = new QPushButton(this);
    m_chooser->setObjectName(QStringLiteral("journal.calendar.choose"));
    m_chooser->setLayoutDirection(Qt::RightToLeft); // the chevron after the month
    // 28 high at least, and as high as its text in the font its style sheet gives it.
    followFont(m_chooser, [chooser = m_chooser] {
        chooser->setMinimumHeight(std::max(28, chooser->fontMetrics().height()));
    });
    m_chooser->setIconSize(QSize(10, 10));
    applyJournalFont(m_chooser, AppTextStyle::subheadline, QFont::DemiBold);
    connect(m_chooser, &QPushButton::clicked, this, &JournalAgendaNavigation::datePickerRequested);

    m_previous = agendaButton(QStringLiteral("journal.calendar.previous"), this);
    connect(m_previous, &QToolButton::clicked, this, [this] { shift(-1); });
    m_next = agendaButton(QStringLiteral("journal.calendar.next"), this);
    connect(m_next, &QToolButton::clicked, this, [this] { shift(1); });
    m_today = new QPushButton(this);
    m_today->setObjectName(QStringLiteral("journal.calendar.today"));
    m_today->setMinimumHeight(28);
    applyJournalFont(m_today, AppTextStyle::subheadline);
    connect(m_today, &QPushButton::clicked, this, &JournalAgendaNavigation::goToToday);
    m_toggle = agendaButton(QStringLiteral("journal.calendar.toggle"), this);
    connect(m_toggle, &QToolButton::clicked, this, &JournalAgendaNavigation::toggleMonth);
    // In the colours of the appearance in force; "Aujourd’hui" with the padding it has now.
    for (QWidget *control : std::initializer_list<QWidget *>{m_previous, m_next, m_toggle})
        setJournalStyleSheet(control, controlStyle);
    setJournalStyleSheet(m_chooser, [] {
        return controlStyle() + QStringLiteral(" QPushButton { padding: 0 8px; }");
    });
    setJournalStyleSheet(m_today, [this] { return todayStyle(); });

    auto *dayArea = new QHBoxLayout;
    dayArea->setContentsMargins(0, 0, 0, 0);
    // The strip's row, which scrolls sideways in its narrow form.
    m_weekScroll = new ContentScrollArea(this);
    m_weekScroll->setObjectName(QStringLiteral("journal.calendar.strip.scroll"));
    m_weekScroll->setFrameShape(QFrame::NoFrame);
    m_weekScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_weekScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_weekScroll->setWidgetResizable(true);
    m_weekScroll->setMaximumWidth(dayAreaWidth);
    m_weekScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_weekScroll->viewport()->setAutoFillBackground(false);
    m_week = new QWidget;
    m_week->setObjectName(QStringLiteral("journal.calendar.strip"));
    m_week->setAutoFillBackground(false);
    m_weekLayout = new QHBoxLayout(m_week);
    m_weekLayout->setContentsMargins(0, 0, 0, 0);
    m_weekLayout->setSpacing(4);
    for (int index = 0; index < 7; ++index) {
        auto *cell = new JournalDayCell(JournalDayCell::Form::strip, m_week);
        connect(cell, &QAbstractButton::clicked, this,
                [this, cell] { Q_EMIT daySelected(cell->day().startOfDay(m_calendar.zone)); });
        m_weekLayout->addWidget(cell, 1);
        m_weekCells.append(cell);
    }
    m_month = new JournalCalendarView(m_calendar, this);
    m_month->setMaximumWidth(dayAreaWidth);
    connect(m_month, &JournalCalendarView::selectedDayChanged, this,
            &JournalAgendaNavigation::writeSelectedDay);
    connect(m_month, &JournalCalendarView::daySelected, this,
            &JournalAgendaNavigation::daySelected);
    dayArea->addStretch(1);
    m_weekScroll->setWidget(m_week);
    // Once the row is laid out (its range known), the selected day is brought to the middle.
    connect(m_weekScroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &JournalAgendaNavigation::centreSelectedDay);
    dayArea->addWidget(m_weekScroll, 100);
    dayArea->addWidget(m_month, 100);
    dayArea->addStretch(1);
    layout->addLayout(dayArea);

    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this,
            &JournalAgendaNavigation::updateView);
    // The chooser measured again in the new font, the rows chosen again for it.
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this, [this] {
        // Measured in its new font: its style sheet's is the one it was polished with until the
        // style sheets are applied again, after this.
        m_chooser->style()->unpolish(m_chooser);
        m_chooser->style()->polish(m_chooser);
        updateView();
        arrangeControls();
    });
    arrangeControls();
    // Its texts, and the month and days the view writes, in the language in force.
    followLanguage(this, [this] {
        setAccessibleName(tr("Date du journal"));
        m_chooser->setAccessibleName(tr("Date du journal"));
        m_today->setText(tr("Aujourd’hui"));
        updateView();
    });
}

void JournalAgendaNavigation::setSelectedDay(const QDateTime &day)
{
    if (day == m_selectedDay)
        return;
    m_selectedDay = day;
    updateView();
}

void JournalAgendaNavigation::setShowsMonth(bool showsMonth)
{
    if (showsMonth == m_showsMonth)
        return;
    m_showsMonth = showsMonth;
    updateView();
}

void JournalAgendaNavigation::setDays(const QSet<QDate> &filledDays, const QSet<QDate> &eventDays)
{
    m_filledDays = filledDays;
    m_eventDays = eventDays;
    m_month->setDays(filledDays, eventDays);
    updateView();
}

void JournalAgendaNavigation::setCalendar(const JournalAgendaCalendar &calendar)
{
    m_calendar = calendar;
    m_month->setCalendar(calendar);
    updateView();
}

QList<QDate> JournalAgendaNavigation::weekDays(const QDate &day,
                                               const JournalAgendaCalendar &calendar)
{
    const int back = (day.dayOfWeek() - int(calendar.firstWeekday) + 7) % 7;
    const QDate first = day.addDays(-back);
    QList<QDate> days;
    for (int offset = 0; offset < 7; ++offset)
        days.append(first.addDays(offset));
    return days;
}

QDateTime JournalAgendaNavigation::shifted(const QDateTime &day, int step, bool byMonth)
{
    const QDateTime moved = byMonth ? day.addMonths(step) : day.addDays(7 * step);
    return moved.isValid() ? moved : day;
}

void JournalAgendaNavigation::writeSelectedDay(const QDateTime &day)
{
    m_selectedDay = day;
    updateView();
    Q_EMIT selectedDayChanged(day);
}

void JournalAgendaNavigation::shift(int step)
{
    writeSelectedDay(shifted(m_selectedDay, step, m_showsMonth));
}

void JournalAgendaNavigation::setClock(std::shared_ptr<const WallClock> clock)
{
    m_clock = std::move(clock);
    updateView();
}

QDateTime JournalAgendaNavigation::now() const
{
    return m_clock ? m_clock->now() : QDateTime::currentDateTimeUtc();
}

void JournalAgendaNavigation::goToToday()
{
    writeSelectedDay(now());
}

void JournalAgendaNavigation::toggleMonth()
{
    m_showsMonth = !m_showsMonth;
    updateView();
    Q_EMIT showsMonthChanged(m_showsMonth);
}

void JournalAgendaNavigation::updateView()
{
    // Drawn in the window text colour of the appearance in force when they are painted.
    const QPalette::ColorRole primary = QPalette::WindowText;
    const QDate selected = m_calendar.day(m_selectedDay);
    const QDate today = m_calendar.day(now());
    // Its chevron first: the chooser is measured with it.
    m_chooser->setIcon(symbolIcon(QStringLiteral("chevron.down"), primary));
    fitChooser(selected.year());
    m_chooser->setText(m_calendar.locale.toString(selected, chooserFormat()));
    const QString previous = m_showsMonth ? tr("Mois précédent") : tr("Semaine précédente");
    const QString next = m_showsMonth ? tr("Mois suivant") : tr("Semaine suivante");
    const QString toggle = m_showsMonth ? tr("Voir la semaine") : tr("Voir le mois");
    m_previous->setIcon(symbolIcon(QStringLiteral("chevron.left"), primary));
    m_previous->setToolTip(previous);
    m_previous->setAccessibleName(previous);
    m_next->setIcon(symbolIcon(QStringLiteral("chevron.right"), primary));
    m_next->setToolTip(next);
    m_next->setAccessibleName(next);
    m_toggle->setIcon(symbolIcon(m_showsMonth ? QStringLiteral("calendar.day.timeline.left")
                                              : QStringLiteral("calendar"),
                                 primary));
    m_toggle->setToolTip(toggle);
    m_toggle->setAccessibleName(toggle);

    const QList<QDate> days = weekDays(selected, m_calendar);
    for (int index = 0; index < m_weekCells.size(); ++index) {
        const QDate day = days.at(index);
        m_weekCells.at(index)->setDay(day, day == selected, day == today,
                                      m_filledDays.contains(day), m_eventDays.contains(day),
                                      m_calendar.locale);
    }
    m_month->setSelectedDay(m_selectedDay);
    m_weekScroll->setVisible(!m_showsMonth);
    // The chooser's and the days' widths follow the language and the year; the selected day
    // stands in the middle.
    if (m_controlsLayout)
        arrangeControls();
    centreSelectedDay();
    m_month->setVisible(m_showsMonth);
}

// The chooser as wide as the longest month of the year: the buttons beside it keep their place
// from month to month. Measured with the months written out and shortened: the narrow form
// shortens them when the first can not stand beside the toggle.
void JournalAgendaNavigation::fitChooser(int year)
{
    const QString fitted =
        m_calendar.locale.name() + u' ' + QString::number(year) + u' ' + m_chooser->font().key();
    if (fitted == m_chooserFitted)
        return;
    m_chooserFitted = fitted;
    // Measured as drawn: with its style sheet's padding.
    m_chooser->ensurePolished();
    const QString shown = m_chooser->text();
    m_chooser->setMinimumWidth(0);
    for (const bool shortened : {false, true}) {
        int widest = 0;
        for (int month = 1; month <= 12; ++month) {
            m_chooser->setText(m_calendar.locale.toString(QDate(year, month, 1),
                                                          shortened ? QStringLiteral("MMM yyyy")
                                                                    : QStringLiteral("MMMM yyyy")));
            widest = std::max(widest, m_chooser->sizeHint().width());
        }
        (shortened ? m_chooserShortWidth : m_chooserFullWidth) = widest;
    }
    m_chooser->setText(shown);
    m_chooser->setMinimumWidth(m_chooserShortened ? m_chooserShortWidth : m_chooserFullWidth);
}

QString JournalAgendaNavigation::chooserFormat() const
{
    return m_chooserShortened ? QStringLiteral("MMM yyyy") : QStringLiteral("MMMM yyyy");
}

QString JournalAgendaNavigation::todayStyle() const
{
    return controlStyle() + (m_todayTight ? QStringLiteral(" QPushButton { padding: 0 4px; }")
                                          : QStringLiteral(" QPushButton { padding: 0 10px; }"));
}

int JournalAgendaNavigation::chooserWidth() const
{
    return m_chooserFullWidth;
}

// The strip's two forms: at the largest text size, each day at its own width and at that size in a
// row that scrolls sideways, the selected day in its middle; at the other sizes, the seven days
// sharing the row, at a smaller type than the text size's where they need it to stand whole,
// never smaller than at the "Normale" size, or scrolled as at the largest where even that does
// not fit.
void JournalAgendaNavigation::arrangeStrip()
{
    // The row's width once it is laid out; before, the width between the header's margins, less
    // the stretches on its sides.
    const int available = m_weekScroll->isVisible()
                              ? m_weekScroll->viewport()->width()
                              : std::min((width() - 40) * 100 / 102, dayAreaWidth) - 2;
    // The days share the row equally: each needs the room of the widest, without the padding
    // of a day at its own width; 4 apart, or 2 where that is what keeps the seven in the row.
    const auto shared = [&](double scale, int spacing) {
        int widest = 0;
        for (const JournalDayCell *cell : m_weekCells)
            widest = std::max(widest, JournalDayCell::stripWidth(
                                          m_calendar.locale.dayName(cell->day().dayOfWeek(),
                                                                    QLocale::ShortFormat),
                                          scale) -
                                          20);
        return 6 * spacing + 7 * widest;
    };
    const double inForce = AppDisplay::shared().fontScale();
    const bool largest = AppDisplay::shared().textSize() == AppTextSize::accessible;
    const int spacing = shared(1, 4) <= available ? 4 : 2;
    double scale = inForce;
    bool scrolls = largest;
    if (!largest && shared(inForce, spacing) > available) {
        if (inForce > 1 && shared(1, spacing) <= available) {
            double low = 1;
            double high = inForce;
            for (int step = 0; step < 8; ++step) {
                const double middle = (low + high) / 2;
                (shared(middle, spacing) <= available ? low : high) = middle;
            }
            scale = low;
        } else {
            scrolls = true;
        }
    }
    for (JournalDayCell *cell : m_weekCells)
        cell->setTextScale(scale == inForce ? std::nullopt : std::optional<double>(scale));
    m_weekLayout->setSpacing(scrolls ? 8 : spacing);
    const int height = m_weekCells.isEmpty() ? 52 : m_weekCells.first()->sizeHint().height();
    m_weekScroll->setFixedHeight(height);
    if (m_stripScrolls == scrolls && m_stripArranged)
        return;
    m_stripArranged = true;
    m_stripScrolls = scrolls;
    m_weekLayout->setContentsMargins(scrolls ? 2 : 0, 0, scrolls ? 2 : 0, 0);
    for (JournalDayCell *cell : m_weekCells)
        cell->setSizePolicy(scrolls ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                            QSizePolicy::Fixed);
    centreSelectedDay();
}

void JournalAgendaNavigation::centreSelectedDay()
{
    if (!m_stripScrolls)
        return;
    // Where the selected day's middle lies in the row, from the days' own widths: the row may
    // not be laid out yet.
    int left = 2;
    for (JournalDayCell *cell : m_weekCells) {
        const int width = cell->sizeHint().width();
        if (cell->isSelectedDay()) {
            m_weekScroll->horizontalScrollBar()->setValue(left + width / 2 -
                                                          m_weekScroll->viewport()->width() / 2);
            return;
        }
        left += width + 8;
    }
}

void JournalAgendaNavigation::arrangeControls()
{
    arrangeStrip();
    // The one-row arrangement when its natural width fits, else two rows.
    const int spacing = 8;
    // "Aujourd’hui" with its padding of 10, whichever padding it has now.
    const int today = m_today->sizeHint().width() + (m_todayTight ? 2 * 6 : 0);
    const int oneRow = chooserWidth() + 16 + m_previous->width() + m_next->width() + today +
                       m_toggle->width() + 5 * spacing;
    const int available = width() - 40;
    const bool twoRows = isVisible() && oneRow > available;
    // Narrower still, "Aujourd’hui" takes a padding of 4 beside the arrows, then goes under
    // them.
    const int arrows = m_previous->width() + m_next->width() + 2 * 6;
    const bool todayTight = twoRows && arrows + today > available;
    const bool todayBelow = todayTight && arrows + today - 2 * 6 > available;
    if (todayTight != m_todayTight) {
        m_todayTight = todayTight;
        m_today->setStyleSheet(todayStyle());
    }
    // Narrower still, the month is shortened so that the chooser stands whole beside the toggle.
    const bool shortened = twoRows && m_chooserFullWidth + 8 + m_toggle->width() > available;
    if (shortened != m_chooserShortened) {
        m_chooserShortened = shortened;
        m_chooser->setMinimumWidth(shortened ? m_chooserShortWidth : m_chooserFullWidth);
        m_chooser->setText(
            m_calendar.locale.toString(m_calendar.day(m_selectedDay), chooserFormat()));
    }
    if (m_controlsLayout && twoRows == m_twoRows && todayBelow == m_todayBelow)
        return;
    m_twoRows = twoRows;
    m_todayBelow = todayBelow;
    // The controls stay; only the rows around them are made again.
    while (QLayoutItem *item = m_controlsHost->takeAt(0))
        delete item;
    m_controlsLayout = nullptr;
    if (!m_twoRows) {
        auto *row = new QHBoxLayout;
        row->setSpacing(spacing);
        row->addStretch(1);
        row->addWidget(m_chooser);
        row->addSpacing(16);
        row->addWidget(m_previous);
        row->addWidget(m_next);
        row->addWidget(m_today);
        row->addWidget(m_toggle);
        row->addStretch(1);
        m_controlsHost->addLayout(row);
        m_controlsLayout = row;
    } else {
        auto *rows = new QVBoxLayout;
        rows->setSpacing(6);
        auto *first = new QHBoxLayout;
        first->addWidget(m_chooser);
        first->addStretch(1);
        first->addWidget(m_toggle);
        auto *second = new QHBoxLayout;
        second->addWidget(m_previous);
        second->addWidget(m_next);
        second->addStretch(1);
        if (!todayBelow)
            second->addWidget(m_today);
        rows->addLayout(first);
        rows->addLayout(second);
        if (todayBelow) {
            auto *third = new QHBoxLayout;
            third->addWidget(m_today);
            third->addStretch(1);
            rows->addLayout(third);
        }
        m_controlsHost->addLayout(rows);
        m_controlsLayout = rows;
    }
}

// Shown at the width it had while hidden: no resize comes, the rows are chosen for it now.
void JournalAgendaNavigation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    arrangeControls();
    centreSelectedDay();
}

void JournalAgendaNavigation::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeControls();
    centreSelectedDay();
}

void JournalAgendaNavigation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor panel = journalColor(JournalColor::panel);
    panel.setAlphaF(0.65);
    painter.fillRect(rect(), panel);
    painter.setPen(QPen(journalColor(JournalColor::cardStroke), 1));
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

} // namespace brivalen
