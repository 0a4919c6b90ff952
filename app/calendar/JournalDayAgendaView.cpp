#include "app/calendar/JournalDayAgendaView.h"

#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarOccurrenceListView.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOccurrenceView.h"
#include "app/calendar/CalendarOrderings.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivalen {

JournalDayAgendaView::JournalDayAgendaView(const QDateTime &day, QWidget *parent)
    : QWidget(parent)
    , m_day(day)
    , m_layout(new QVBoxLayout(this))
    , m_header(new QHBoxLayout)
    , m_none(secondaryLabel(QString(), this, AppTextStyle::caption))
    , m_events(new CalendarOccurrenceListView({3, 2, 2, 44}, this))
{
    setObjectName(QStringLiteral("journal.calendar.day_agenda"));
    m_layout->setContentsMargins(24, 0, 24, 12);
    m_layout->setSpacing(8);
    m_header->setSpacing(8);
    m_layout->addLayout(m_header);
    m_layout->addWidget(m_none);
    m_events->setObjectName(QStringLiteral("journal.calendar.events"));
    m_layout->addWidget(m_events);
    connect(m_events, &CalendarOccurrenceListView::occurrenceOpened, this,
            [this](const CalendarOccurrence &occurrence) {
                present(m_sheets.inspector ? m_sheets.inspector(occurrence, this) : nullptr);
            });
    // Its texts and the times of the day's events in the language in force.
    followLanguage(this, [this] {
        m_none->setText(tr("Aucun événement ce jour-là."));
        rebuild();
    });
    // The events' calendar colours, and the header's symbols, in the appearance in force.
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this,
            &JournalDayAgendaView::rebuild);
}

void JournalDayAgendaView::setDay(const QDateTime &day)
{
    m_day = day;
    rebuild();
}

void JournalDayAgendaView::setCalendars(const Calendars &calendars)
{
    m_calendars = calendars;
    rebuild();
}

QList<CalendarOccurrence> JournalDayAgendaView::dayOccurrences() const
{
    return CalendarOrderings::dayOccurrences(m_calendars.occurrences, m_day, m_calendars.calendar);
}

void JournalDayAgendaView::rebuild()
{
    // The header may be rebuilt from one of its own buttons' clicks.
    while (QLayoutItem *item = m_header->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    const QList<CalendarOccurrence> occurrences = dayOccurrences();
    const bool shown =
        m_calendars.hasReadableCalendars && (!occurrences.isEmpty() || m_calendars.isRefreshing);
    setVisible(shown);
    if (!shown)
        return;
    const MacColorTraits traits = AppDisplay::shared().traits();
    const QColor secondary = journalColor(JournalColor::secondaryText, traits);
    const QColor accent = journalColor(JournalColor::accent, traits);

    QHBoxLayout *header = m_header;
    auto *icon = new QLabel(this);
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(symbolIcon(QStringLiteral("calendar"), secondary).pixmap(14, 14));
    header->addWidget(icon);
    auto *title = textLabel(tr("Agenda"), AppTextStyle::caption, QFont::DemiBold, this);
    showAsSecondaryText(title);
    header->addWidget(title);
    if (m_calendars.isRefreshing) {
        auto *progress = new QProgressBar(this);
        progress->setRange(0, 0);
        progress->setMaximumSize(40, 6);
        progress->setTextVisible(false);
        progress->setAccessibleName(tr("Lecture du calendrier en cours"));
        header->addWidget(progress);
    }
    header->addStretch(1);
    if (m_calendars.conflictCount > 0) {
        auto *conflicts = new QToolButton(this);
        conflicts->setObjectName(QStringLiteral("journal.calendar.conflicts"));
        conflicts->setText(tr("%1 à trancher").arg(m_calendars.conflictCount));
        conflicts->setIcon(symbolIcon(QStringLiteral("arrow.triangle.branch"), accent));
        conflicts->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        conflicts->setAutoRaise(true);
        applyJournalFont(conflicts, AppTextStyle::caption2);
        connect(conflicts, &QToolButton::clicked, this,
                [this] { present(m_sheets.conflicts ? m_sheets.conflicts(this) : nullptr); });
        header->addWidget(conflicts);
    }
    if (m_calendars.unreadableCount > 0) {
        auto *unreadable =
            secondaryLabel(tr("%n illisible(s)", nullptr, int(m_calendars.unreadableCount)), this,
                           AppTextStyle::caption2);
        header->addWidget(unreadable);
    }
    if (m_calendars.canCreateEvent) {
        QToolButton *create = symbolButton(tr("Nouvel événement"), QStringLiteral("plus"),
                                           QStringLiteral("journal.calendar.new_event"));
        create->setMinimumSize(32, 32);
        connect(create, &QToolButton::clicked, this,
                [this] { present(m_sheets.newEvent ? m_sheets.newEvent(m_day, this) : nullptr); });
        header->addWidget(create);
    }
    m_none->setVisible(occurrences.isEmpty());
    m_events->setVisible(!occurrences.isEmpty());
    QList<CalendarOccurrenceListModel::Row> rows;
    rows.reserve(occurrences.size());
    for (const CalendarOccurrence &occurrence : occurrences) {
        const auto source = CalendarDisplaySource::source(occurrence, m_calendars.sources);
        QString time = CalendarOccurrenceText::timeText(occurrence, m_day, m_calendars.calendar);
        if (const auto location = occurrence.object.location(); location && !location->isEmpty())
            time += QStringLiteral("  ·  ") + CalendarEventChipItem::paintedText(*location);
        rows.append(
            {occurrence, CalendarOccurrenceText::title(occurrence), time,
             source ? source->name() : QString(),
             source ? source->color(traits) : journalColor(JournalColor::calendarDefault, traits),
             occurrenceNoteText(occurrence)});
    }
    m_events->setRows(std::move(rows));
}

void JournalDayAgendaView::present(QDialog *dialog)
{
    if (!dialog)
        return;
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace brivalen
