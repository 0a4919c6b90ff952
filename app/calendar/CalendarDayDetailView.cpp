/*
 * Lists the events of the day selected in the workspace, under a heading with the date and a
 * count. rebuild() reads the day, its events and their calendars from the model again, so no copy
 * has to be kept in step here. Changes of the day or the events go through scheduleRebuild(),
 * which gathers them into one rebuild, while the create button and the rows pass requests back to
 * the model.
 */
#include "app/calendar/CalendarDayDetailView.h"

#include "app/calendar/CalendarOccurrenceListView.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOverviewModel.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brivalen {

// The layout and labels are built on m_content, so the class must declare it before them: members
// are initialised in declaration order, whatever the order of this list.
CalendarDayDetailView::CalendarDayDetailView(CalendarOverviewModel &model, QWidget *parent)
    : ContentScrollArea(parent)
    , m_model(model)
    , m_content(new QWidget)
    , m_layout(new QVBoxLayout(m_content))
    , m_heading(textLabel(QString(), AppTextStyle::headline, std::nullopt, m_content))
    , m_count(secondaryLabel(QString(), m_content, AppTextStyle::caption))
    , m_none(secondaryLabel(QString(), m_content, AppTextStyle::subheadline))
    , m_events(new CalendarOccurrenceListView({4, 5, 0, 0}, m_content))
    , m_create(new QPushButton(m_content))
{
    setObjectName(QStringLiteral("calendar.day_detail"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_layout->setContentsMargins(20, 20, 20, 20);
    m_layout->setSpacing(16);
    m_heading->setObjectName(QStringLiteral("calendar.day_detail.title"));
    m_events->setObjectName(QStringLiteral("calendar.day_detail.events"));
    m_create->setObjectName(QStringLiteral("calendar.day_detail.create"));
    m_create->setIcon(symbolIcon(QStringLiteral("plus"), JournalColor::accent));
    m_create->setFlat(true);
    m_layout->addWidget(m_heading);
    m_layout->addWidget(m_count);
    m_layout->addWidget(m_none);
    m_layout->addWidget(m_events);
    m_layout->addWidget(m_create, 0, Qt::AlignLeft);
    m_layout->addStretch(1);
    // Set once the layout is filled; the scroll area takes ownership of m_content, which was
    // created without a parent.
    setWidget(m_content);
    connect(m_events, &CalendarOccurrenceListView::occurrenceOpened, &model,
            &CalendarOverviewModel::openOccurrence);
    // The day is read at the click, so the button follows the selection without being reconnected.
    connect(m_create, &QPushButton::clicked, this,
            [this] { m_model.createEvent(m_model.workspace().selectedDay()); });
    connect(&model.workspace(), &CalendarWorkspaceState::selectedDayChanged, this,
            &CalendarDayDetailView::scheduleRebuild);
    connect(&model, &CalendarOverviewModel::groupedEventsChanged, this,
            &CalendarDayDetailView::scheduleRebuild);
    // Its texts, the day and the times of its events in the language in force.
    followLanguage(this, [this] {
        // These two texts do not depend on the day, so they are set here and not in rebuild().
        m_none->setText(tr("Aucun événement ce jour-là."));
        m_create->setText(tr("Nouvel événement"));
        rebuild();
    });
    // The events' calendar colours, and the header's symbols, in the appearance in force.
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this,
            &CalendarDayDetailView::rebuild);
}

void CalendarDayDetailView::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    // The timer fires once control is back in the event loop. If the day and the events change in
    // the same turn, the first call starts it and the second returns above, so the list is rebuilt
    // once. A direct rebuild in between clears the flag, and the timer then does nothing.
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            rebuild();
    });
}

void CalendarDayDetailView::rebuild()
{
    // Cleared first, so that a change signalled during the rebuild can schedule the next one.
    m_rebuildPending = false;
    const QDateTime day = m_model.workspace().selectedDay();
    const QList<CalendarOccurrence> events = m_model.events(day);
    const MacColorTraits traits = AppDisplay::shared().traits();
    m_heading->setText(CalendarOccurrenceText::dateText(day, "EEEEdMMMM", m_model.calendar()));
    m_count->setText(tr("%n événement(s)", nullptr, int(events.size())));
    m_none->setVisible(events.isEmpty());
    QList<CalendarOccurrenceListModel::Row> rows;
    rows.reserve(events.size());
    for (const CalendarOccurrence &occurrence : events) {
        // An occurrence whose calendar is not found still gets a row, with an empty source name
        // and the default colour.
        const auto source = m_model.source(occurrence);
        rows.append(
            {occurrence, CalendarOccurrenceText::title(occurrence),
             CalendarOccurrenceText::timeText(occurrence, day, m_model.calendar()),
             source ? source->name() : QString(),
             source ? source->color(traits) : journalColor(JournalColor::calendarDefault, traits),
             std::nullopt});
    }
    m_events->setRows(std::move(rows));
    m_events->setVisible(!events.isEmpty());
    m_create->setVisible(m_model.canCreate());
}

} // namespace brivalen
