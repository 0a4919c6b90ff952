#include "app/calendar/CalendarDayDetailView.h"

#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOverviewModel.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// A row of the list: a colour bar beside the title, the time and the calendar's name.
QPushButton *eventRow(CalendarOverviewModel &model, const CalendarOccurrence &occurrence,
                      const QDateTime &day, QWidget *parent)
{
    auto *row = new QPushButton(parent);
    row->setObjectName(QStringLiteral("calendar.day_detail.event"));
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setAccessibleName(CalendarOccurrenceText::title(occurrence));
    const MacColorTraits traits = AppDisplay::shared().traits();
    const auto source = model.source(occurrence);
    const QColor colour =
        source ? source->color(traits) : journalColor(JournalColor::calendarDefault, traits);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(10);
    auto *bar = new QFrame(row);
    bar->setFixedWidth(4);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(colour.name()));
    layout->addWidget(bar);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(5);
    auto *title =
        textLabel(CalendarEventChipItem::paintedText(CalendarOccurrenceText::title(occurrence)),
                  AppTextStyle::subheadline, QFont::Medium, row);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    auto *time = secondaryLabel(CalendarOccurrenceText::timeText(occurrence, day, model.calendar()),
                                row, AppTextStyle::caption);
    time->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(time);
    if (source) {
        auto *name = textLabel(CalendarEventChipItem::paintedText(source->name()),
                               AppTextStyle::caption2, std::nullopt, row);
        QPalette palette = name->palette();
        palette.setColor(QPalette::WindowText, colour);
        name->setPalette(palette);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(name);
    }
    layout->addLayout(texts, 1);
    row->setMinimumHeight(layout->sizeHint().height());
    QObject::connect(row, &QPushButton::clicked, &model,
                     [&model, occurrence] { model.openOccurrence(occurrence); });
    return row;
}

} // namespace

CalendarDayDetailView::CalendarDayDetailView(CalendarOverviewModel &model, QWidget *parent)
    : QScrollArea(parent)
    , m_model(model)
    , m_content(new QWidget)
    , m_layout(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("calendar.day_detail"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_layout->setContentsMargins(20, 20, 20, 20);
    m_layout->setSpacing(16);
    setWidget(m_content);
    connect(&model.workspace(), &CalendarWorkspaceState::selectedDayChanged, this,
            &CalendarDayDetailView::scheduleRebuild);
    connect(&model, &CalendarOverviewModel::groupedEventsChanged, this,
            &CalendarDayDetailView::scheduleRebuild);
    rebuild();
}

void CalendarDayDetailView::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            rebuild();
    });
}

void CalendarDayDetailView::rebuild()
{
    m_rebuildPending = false;
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QDateTime day = m_model.workspace().selectedDay();
    const QList<CalendarOccurrence> events = m_model.events(day);
    auto *heading =
        textLabel(CalendarOccurrenceText::dateText(day, "EEEEdMMMM", m_model.calendar()),
                  AppTextStyle::headline, std::nullopt, m_content);
    heading->setObjectName(QStringLiteral("calendar.day_detail.title"));
    m_layout->addWidget(heading);
    m_layout->addWidget(secondaryLabel(tr("%n événement(s)", nullptr, int(events.size())),
                                       m_content, AppTextStyle::caption));
    if (events.isEmpty())
        m_layout->addWidget(secondaryLabel(tr("Aucun événement ce jour-là."), m_content,
                                           AppTextStyle::subheadline));
    for (const CalendarOccurrence &occurrence : events)
        m_layout->addWidget(eventRow(m_model, occurrence, day, m_content));
    if (m_model.canCreate()) {
        auto *create = new QPushButton(
            symbolIcon(QStringLiteral("plus"),
                       journalColor(JournalColor::accent, AppDisplay::shared().traits())),
            tr("Nouvel événement"), m_content);
        create->setObjectName(QStringLiteral("calendar.day_detail.create"));
        create->setFlat(true);
        connect(create, &QPushButton::clicked, this, [this, day] { m_model.createEvent(day); });
        m_layout->addWidget(create, 0, Qt::AlignLeft);
    }
    m_layout->addStretch(1);
}

} // namespace brivalen
