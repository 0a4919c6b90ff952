/*
 * Draws the top of the agenda: day navigation, the selected day with its button, two shortcuts and
 * a status line. Presses change the window's state, apart from the sync button, which emits a
 * signal; the state's change signal then leads to refresh(), which copies the state into the
 * widgets and ends by arranging them. Arranging depends on measured text, so it also runs on show,
 * on resize, and for a new text size or scroll bar inset. Button titles are kept whole in a map,
 * because the text on a button may hold line breaks.
 */
#include "app/library/LibraryAgendaHeader.h"

#include "app/calendar/CalendarController.h"
#include "app/journal/JournalAgendaNavigation.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/LocalizedDateText.h"
#include "app/kit/SymbolIcon.h"
#include "app/library/LibraryWindowModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace brivalen {

namespace {

// Below this width the header takes its narrow margins.
constexpr int narrowWidth = 360;

QToolButton *shortcut(const QString &title, const QString &symbol, const QString &name,
                      QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(title);
    button->setIcon(symbolIcon(symbol, JournalColor::accent));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setObjectName(name);
    button->setAccessibleName(title);
    applyJournalFont(button, AppTextStyle::subheadline);
    applySymbolSize(button, 16);
    return button;
}

} // namespace

// The window is held by reference and must outlive the header.
LibraryAgendaHeader::LibraryAgendaHeader(LibraryWindowModel &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_navigation = new JournalAgendaNavigation(this);
    const LibraryCalendar &days = m_window.state().calendar;
    m_navigation->setCalendar({days.locale, days.locale.firstDayOfWeek(), days.timeZone});
    m_navigation->setClock(m_window.state().clock);
    outer->addWidget(m_navigation);
    // Both signals go to one slot; selectDay() ignores a day already selected, so two reports of
    // one press change the state once.
    connect(m_navigation, &JournalAgendaNavigation::selectedDayChanged, this,
            &LibraryAgendaHeader::selectDay);
    connect(m_navigation, &JournalAgendaNavigation::daySelected, this,
            &LibraryAgendaHeader::selectDay);
    connect(m_navigation, &JournalAgendaNavigation::showsMonthChanged, this, [this](bool month) {
        m_window.change([month](LibraryWindowState &state, LibraryModel *) {
            state.showMonthCalendar = month;
        });
    });
    // The month chooser opens the window's date picker.
    connect(m_navigation, &JournalAgendaNavigation::datePickerRequested, this, [this] {
        m_window.change(
            [](LibraryViewState &state, LibraryModel *) { state.showDatePicker = true; });
    });

    auto *column = new QVBoxLayout;
    column->setContentsMargins(24, 24, 24, 8);
    m_column = column;
    column->setSpacing(12);
    outer->addLayout(column);

    // The day and its button: one line when both fit with 20 points between them, else the
    // button 12 points under the day.
    m_dayRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("journal.calendar.selected_date"));
    m_date->setTextFormat(Qt::PlainText);
    m_date->setWordWrap(true);
    applyJournalFont(m_date, AppTextStyle::title2, QFont::DemiBold);
    // As high as its lines at the width it is given, never squeezed by the column below.
    m_date->installEventFilter(this);
    m_dayPage = new QPushButton(this);
    applySymbolSize(m_dayPage, 16);
    m_dayPage->setObjectName(QStringLiteral("journal.calendar.open"));
    m_dayPage->setMinimumHeight(36);
    applyJournalFont(m_dayPage, AppTextStyle::subheadline, QFont::DemiBold);
    m_dayRow->addWidget(m_date, 1);
    m_dayRow->addWidget(m_dayPage, 0, Qt::AlignLeft | Qt::AlignVCenter);
    column->addLayout(m_dayRow);
    // The day is read from the state at the press, not captured when the connection is made.
    connect(m_dayPage, &QPushButton::clicked, this, [this] {
        m_window.change([](LibraryWindowState &state, LibraryModel *model) {
            state.openDayPage(state.selectedDay, model);
        });
    });

    // A QBoxLayout with a direction, like the day row and the status row, since the arrangement
    // turns each into a column when it is too wide.
    auto *shortcuts = new QBoxLayout(QBoxLayout::LeftToRight);
    shortcuts->setSpacing(16);
    m_shortcuts = shortcuts;
    QToolButton *calendar = shortcut(QString(), QStringLiteral("calendar.day.timeline.left"),
                                     QStringLiteral("journal.agenda.calendar"), this);
    QToolButton *reminders = shortcut(QString(), QStringLiteral("checklist"),
                                      QStringLiteral("journal.agenda.reminders"), this);
    m_calendar = calendar;
    m_reminders = reminders;
    shortcuts->addWidget(calendar, 0, Qt::AlignLeft);
    shortcuts->addWidget(reminders, 0, Qt::AlignLeft);
    shortcuts->addStretch();
    column->addLayout(shortcuts);
    connect(calendar, &QToolButton::clicked, this, [this] {
        m_window.change([](LibraryViewState &state, LibraryModel *) {
            state.showCalendarDestination(CalendarDestination::calendar, state.selectedDay);
        });
    });
    connect(reminders, &QToolButton::clicked, this, [this] {
        m_window.change([](LibraryViewState &state, LibraryModel *) {
            state.showCalendarDestination(CalendarDestination::reminders, std::nullopt);
        });
    });

    auto *status = new QBoxLayout(QBoxLayout::LeftToRight);
    status->setSpacing(12);
    m_status = status;
    m_sync = shortcut(QString(), QStringLiteral("icloud"), QStringLiteral("journal.calendar.sync"),
                      this);
    m_resume =
        shortcut(QString(), QStringLiteral("pencil.line"), QStringLiteral("journal.resume"), this);
    for (QToolButton *button : {m_sync, m_resume})
        applyJournalFont(button, AppTextStyle::caption);
    status->addWidget(m_sync, 0, Qt::AlignLeft);
    status->addStretch();
    status->addWidget(m_resume, 0, Qt::AlignLeft);
    column->addLayout(status);
    connect(m_sync, &QToolButton::clicked, this, &LibraryAgendaHeader::openSettingsRequested);
    connect(m_resume, &QToolButton::clicked, this, [this] {
        m_window.change([](LibraryWindowState &state, LibraryModel *) { state.showDrafts = true; });
    });

    connect(&m_window, &LibraryWindowModel::stateChanged, this, &LibraryAgendaHeader::refresh);
    // A window may have no calendars; the header then shows no event days.
    if (CalendarController *calendars = m_window.calendars())
        connect(calendars, &CalendarController::daysWithEventsChanged, this,
                &LibraryAgendaHeader::refresh);
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this,
            &LibraryAgendaHeader::restyle);
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this,
            &LibraryAgendaHeader::placeDayRow);
    // Comes after the widgets and layouts exist, because restyle() ends in refresh(), which reads
    // and fills them. Titles not yet in the map fall back to the button's own text.
    restyle();
    followLanguage(this, [this] {
        for (const auto &[button, title] :
             {std::pair{m_calendar, tr("Calendrier")}, std::pair{m_reminders, tr("Rappels")},
              std::pair{m_resume, tr("Reprendre un brouillon")}}) {
            setTitle(button, title);
        }
        // setTitle() only records the titles; the arranging at the end of refresh() writes them on
        // the buttons.
        refresh();
    });
}

void LibraryAgendaHeader::restyle()
{
    const QColor accent = journalColor(JournalColor::accent);
    // The style sheet holds the colours as text, so it must be written again whenever the
    // appearance changes.
    m_dayPage->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 10px;"
                       " padding: 0 14px; } QPushButton:disabled { background: %3; }")
            .arg(accent.name(), journalColor(JournalColor::onAccent).name(),
                 journalColor(JournalColor::placeholder).name()));
    m_calendar->setIcon(symbolIcon(QStringLiteral("calendar.day.timeline.left"), accent));
    m_reminders->setIcon(symbolIcon(QStringLiteral("checklist"), accent));
    m_resume->setIcon(symbolIcon(QStringLiteral("pencil.line"), accent));
    // The icons of the day button and the sync button depend on the state too, so refresh()
    // redraws them, now with the new colours.
    refresh();
}

// The day written out, with its weekday, month and year.
QString LibraryAgendaHeader::dateSkeleton() const
{
    return QStringLiteral("yMMMMEEEEd");
}

bool LibraryAgendaHeader::dayOnOneLine() const
{
    // The layout's direction is the only record of the arrangement; placeDayRow() compares it with
    // the one it wants.
    return m_dayRow->direction() == QBoxLayout::LeftToRight;
}

// The widest date of the selected day's year, every weekday of every month: the day row keeps its
// arrangement from one day to the next.
int LibraryAgendaHeader::longestDateWidth()
{
    const LibraryCalendar &calendar = m_window.state().calendar;
    const int year = calendar.day(m_window.state().selectedDay).year();
    // Locale, year and font decide the width, so they form the key: while it is the same, the 84
    // dates below are not measured again.
    const QString measured =
        calendar.locale.name() + u' ' + QString::number(year) + u' ' + m_date->font().key();
    if (measured == m_longestDateFor)
        return m_longestDate;
    m_longestDateFor = measured;
    const QFontMetrics metrics(m_date->font());
    m_longestDate = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day)
            m_longestDate = std::max(
                m_longestDate,
                metrics.horizontalAdvance(localizedDateText(
                    QDate(year, month, day), QStringLiteral("yMMMMEEEEd"), calendar.locale)));
    return m_longestDate;
}

void LibraryAgendaHeader::setTitle(QToolButton *button, const QString &title)
{
    m_titles.insert(button, title);
    button->setAccessibleName(title);
}

// The button's width with its whole title on one line, whatever lines it shows now.
int LibraryAgendaHeader::oneLineWidth(QToolButton *button) const
{
    const QFontMetrics metrics(button->font());
    int shown = 0;
    for (const QString &line : button->text().split(u'\n'))
        shown = std::max(shown, metrics.horizontalAdvance(line));
    // Icon and padding are what the size hint holds beyond the widest line shown. A hint of 120
    // with a line of 70 and a whole title of 110 gives 160.
    return button->sizeHint().width() - shown +
           metrics.horizontalAdvance(m_titles.value(button, button->text()));
}

// A row of buttons that do not fit side by side in the width stands as a column; there a title
// wider than the column goes on to further lines, each word whole: the header's narrow form.
void LibraryAgendaHeader::placeButtonRow(QBoxLayout *row, const QList<QToolButton *> &buttons,
                                         int spacing)
{
    const QMargins margins = m_column->contentsMargins();
    const int available = width() - margins.left() - margins.right();
    int needed = 0;
    int shown = 0;
    for (QToolButton *button : buttons) {
        // isHidden() is true only for a button hidden explicitly; isVisible() would also be false
        // for all of them while the header is not shown yet.
        if (button->isHidden())
            continue;
        needed += oneLineWidth(button);
        ++shown;
    }
    // With margins of 24 a width of 360 leaves 312: buttons of 150 and 140 with 16 between them
    // need 306 and stay side by side. The lower bound of 0 covers a row with no button shown.
    needed += std::max(shown - 1, 0) * spacing;
    const auto direction = needed <= available ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (row->direction() != direction) {
        row->setDirection(direction);
        row->setSpacing(direction == QBoxLayout::LeftToRight ? spacing : 6);
    }
    for (QToolButton *button : buttons) {
        const QString title = m_titles.value(button, button->text());
        const QFontMetrics metrics(button->font());
        // Side by side the room is unlimited, which puts a title broken earlier back on one line.
        // In a column it is the available width less the button's icon and padding.
        const int room =
            direction == QBoxLayout::LeftToRight
                ? std::numeric_limits<int>::max()
                : available - (oneLineWidth(button) - metrics.horizontalAdvance(title));
        QStringList lines;
        for (const QString &word : title.split(u' ')) {
            // Words are added while they fit; one wider than the room still gets a line of its
            // own. With room for "Reprendre un", the title "Reprendre un brouillon" becomes two
            // lines.
            if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= room)
                lines.last() += u' ' + word;
            else
                lines.append(word);
        }
        const QString text = lines.join(u'\n');
        // Setting a text asks for a new layout, so an unchanged one is left alone.
        if (button->text() != text)
            button->setText(text);
    }
}

bool LibraryAgendaHeader::shortcutsInOneRow() const
{
    return m_shortcuts->direction() == QBoxLayout::LeftToRight;
}

bool LibraryAgendaHeader::statusInOneRow() const
{
    return m_status->direction() == QBoxLayout::LeftToRight;
}

void LibraryAgendaHeader::setTrailingInset(int inset)
{
    if (inset == m_trailingInset)
        return;
    m_trailingInset = inset;
    placeDayRow();
}

void LibraryAgendaHeader::placeDayRow()
{
    // In a narrow column the margins narrow too, so that a long word or title stands whole. A
    // scroll bar beside the header takes the place of its right margin.
    const int margin = width() + m_trailingInset < narrowWidth ? 12 : 24;
    // The inset is added back for the threshold so that a scroll bar appearing does not switch the
    // margins: 350 wide with an inset of 15 counts as 365, giving 24 on the left and 9 on the
    // right. An inset wider than the margin leaves 0.
    const QMargins margins(margin, 24, std::max(margin - m_trailingInset, 0), 8);
    if (m_column->contentsMargins() != margins)
        m_column->setContentsMargins(margins);
    // Both rows read the column's margins, which must be set by now.
    placeButtonRow(m_shortcuts, {m_calendar, m_reminders}, 16);
    placeButtonRow(m_status, {m_sync, m_resume}, 12 + 20);
    const int available = width() - margins.left() - margins.right();
    // The button as wide as its longer title, whichever it shows.
    const QFontMetrics button(m_dayPage->font());
    const int titles =
        std::max(button.horizontalAdvance(tr("Ouvrir")), button.horizontalAdvance(tr("Écrire")));
    // Takes the shown title out of the button's width and puts the longer one in, so the
    // arrangement does not depend on whether the day has an entry. A date of 220, a gap of 20 and
    // a button of 130 whose title goes from 50 to 60 need 380, too much for 312, so the button
    // goes below.
    const int needed = longestDateWidth() + 20 + m_dayPage->sizeHint().width() -
                       button.horizontalAdvance(m_dayPage->text()) + titles;
    const bool oneLine = needed <= available;
    // On one line the date keeps the width of the year's longest: it never wraps there.
    m_date->setMinimumWidth(oneLine ? longestDateWidth() : 0);
    if (oneLine == dayOnOneLine()) {
        // The date's lines at the text size in force, at the width it has.
        fitDateHeight();
        return;
    }
    m_dayRow->setDirection(oneLine ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_dayRow->setSpacing(oneLine ? 20 : 12);
    const LibraryWindowState &state = m_window.state();
    m_date->setText(localizedDateText(state.calendar.day(state.selectedDay), dateSkeleton(),
                                      state.calendar.locale));
    fitDateHeight();
}

bool LibraryAgendaHeader::eventFilter(QObject *watched, QEvent *event)
{
    // The label gets its new width only when the layout runs, which can be after the header's own
    // resize; following the label's resize fits the height to the width it really has.
    if (watched == m_date && event->type() == QEvent::Resize)
        fitDateHeight();
    return QWidget::eventFilter(watched, event);
}

void LibraryAgendaHeader::fitDateHeight()
{
    // A label's measure grows to its least height: measured without it, it can shrink too.
    const int least = m_date->minimumHeight();
    m_date->setMinimumHeight(0);
    const int height = m_date->heightForWidth(m_date->width());
    // The old least height is put back first and changed only when the result differs, so a resize
    // caused by this call finds the same height and the chain ends. A height of 0 or less is no
    // measure and is ignored.
    m_date->setMinimumHeight(least);
    if (height > 0 && m_date->minimumHeight() != height)
        m_date->setMinimumHeight(height);
}

void LibraryAgendaHeader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Arranged again once shown, when Qt has applied the style and fonts the measures rest on.
    placeDayRow();
}

void LibraryAgendaHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeDayRow();
}

void LibraryAgendaHeader::selectDay(const QDateTime &day)
{
    // Also ends the loop if the navigation reports back the day that refresh() has just given it.
    if (day == m_window.state().selectedDay)
        return;
    m_window.change([day](LibraryWindowState &state, LibraryModel *) { state.selectDay(day); });
}

QSet<QDate> LibraryAgendaHeader::eventDays() const
{
    // A set, since date-times that fall on one calendar day count once.
    QSet<QDate> days;
    const CalendarController *calendars = m_window.calendars();
    if (!calendars)
        return days;
    const LibraryCalendar &calendar = m_window.state().calendar;
    for (const QDateTime &day : calendars->daysWithEvents())
        days.insert(calendar.day(day));
    return days;
}

void LibraryAgendaHeader::refresh()
{
    const LibraryWindowState &state = m_window.state();
    // The window's calendar follows the language in force.
    const LibraryCalendar &days = state.calendar;
    if (m_navigation->calendar().locale != days.locale)
        m_navigation->setCalendar({days.locale, days.locale.firstDayOfWeek(), days.timeZone});
    m_navigation->setSelectedDay(state.selectedDay);
    m_navigation->setShowsMonth(state.showMonthCalendar);
    m_navigation->setDays(state.journalDates(), eventDays());
    const QDate day = state.calendar.day(state.selectedDay);
    m_date->setText(localizedDateText(day, dateSkeleton(), state.calendar.locale));
    fitDateHeight();
    const bool exists = state.selectedDayEntry().has_value();
    m_dayPage->setText(exists ? tr("Ouvrir") : tr("Écrire"));
    m_dayPage->setIcon(
        symbolIcon(exists ? QStringLiteral("doc.text") : QStringLiteral("square.and.pencil"),
                   journalColor(JournalColor::onAccent)));
    // The accessible name comes from the state's own label, not from the short text on the button.
    m_dayPage->setAccessibleName(dayPageLabelText(state.dayPageLabel()));
    m_dayPage->setEnabled(!state.journalLoading);
    const TimelineSyncStatus &sync = m_window.syncStatus();
    setTitle(m_sync, sync.text);
    m_sync->setIcon(
        symbolIcon(sync.unpaired ? QStringLiteral("icloud.slash") : QStringLiteral("icloud"),
                   journalColor(JournalColor::secondaryText)));
    // Must come before the arranging, which leaves hidden buttons out of the width it needs.
    m_resume->setVisible(!m_window.drafts().references().isEmpty());
    // Last, since the texts, icons and visibility set above all enter the measures.
    placeDayRow();
}

} // namespace brivalen
