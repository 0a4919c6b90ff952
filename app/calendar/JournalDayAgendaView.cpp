#include "app/calendar/JournalDayAgendaView.h"

#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOccurrenceView.h"
#include "app/calendar/CalendarOrderings.h"
#include "app/kit/AppDisplay.h"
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
{
    setObjectName(QStringLiteral("journal.calendar.day_agenda"));
    m_layout->setContentsMargins(24, 0, 24, 12);
    m_layout->setSpacing(8);
    rebuild();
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
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (item->layout()) {
            while (QLayoutItem *inner = item->layout()->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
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

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *icon = new QLabel(this);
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
        conflicts->setFont(AppDisplay::shared().font(AppTextStyle::caption2));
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
    m_layout->addLayout(header);

    if (occurrences.isEmpty()) {
        m_layout->addWidget(
            secondaryLabel(tr("Aucun événement ce jour-là."), this, AppTextStyle::caption));
        return;
    }
    for (const CalendarOccurrence &occurrence : occurrences) {
        auto *row = new QPushButton(this);
        row->setObjectName(QStringLiteral("journal.calendar.event"));
        row->setFlat(true);
        row->setAccessibleName(CalendarOccurrenceText::title(occurrence));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 2, 0, 2);
        line->setSpacing(10);
        const auto source = CalendarDisplaySource::source(occurrence, m_calendars.sources);
        const QColor colour =
            source ? source->color(traits) : journalColor(JournalColor::calendarDefault, traits);
        auto *bar = new QFrame(row);
        bar->setFixedWidth(3);
        bar->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 2px;").arg(colour.name()));
        line->addWidget(bar);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(
            textLabel(CalendarEventChipItem::paintedText(CalendarOccurrenceText::title(occurrence)),
                      AppTextStyle::subheadline, QFont::Medium, row));
        QString time = CalendarOccurrenceText::timeText(occurrence, m_day, m_calendars.calendar);
        if (const auto location = occurrence.object.location(); location && !location->isEmpty())
            time += QStringLiteral(" · ") + CalendarEventChipItem::paintedText(*location);
        auto *timeLabel = secondaryLabel(time, row, AppTextStyle::caption);
        timeLabel->setObjectName(QStringLiteral("journal.calendar.event.time"));
        texts->addWidget(timeLabel);
        if (source) {
            auto *name = textLabel(CalendarEventChipItem::paintedText(source->name()),
                                   AppTextStyle::caption2, std::nullopt, row);
            QPalette palette = name->palette();
            palette.setColor(QPalette::WindowText, colour);
            name->setPalette(palette);
            texts->addWidget(name);
        }
        if (const auto note = occurrenceNoteText(occurrence))
            texts->addWidget(secondaryLabel(*note, row, AppTextStyle::caption2));
        line->addLayout(texts, 1);
        for (QLabel *label : row->findChildren<QLabel *>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->setMinimumHeight(std::max(44, line->sizeHint().height()));
        connect(row, &QPushButton::clicked, this, [this, occurrence] {
            present(m_sheets.inspector ? m_sheets.inspector(occurrence, this) : nullptr);
        });
        m_layout->addWidget(row);
    }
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
