#include "app/calendar/CalendarOccurrenceView.h"

#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// A label of server text: plain, wrapped anywhere, never taken for markup.
QLabel *serverText(const QString &text, AppTextStyle style, QWidget *parent)
{
    auto *label = textLabel(text.left(20000), style, std::nullopt, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

CalendarOccurrenceView::CalendarOccurrenceView(const CalendarOccurrence &occurrence,
                                               std::optional<CalendarDisplaySource> source,
                                               const GregorianCalendar &calendar,
                                               EditorFactory editor, QWidget *parent)
    : QDialog(parent)
    , m_occurrence(occurrence)
    , m_source(std::move(source))
    , m_calendar(calendar)
    , m_editor(std::move(editor))
{
    setObjectName(QStringLiteral("journal.calendar.occurrence"));
    // Opened at a size that shows its rows unwrapped and its buttons, wherever it is shown from.
    setMinimumSize(580, 440);
    resize(660, 620);
    auto *outer = new QVBoxLayout(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(m_scroll, 1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("journal.calendar.occurrence.close"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    outer->addWidget(buttons);
    // Every label and value, the dates and times included, in the language in force.
    followLanguage(this, [this, close] {
        setWindowTitle(isTask() ? tr("Rappel") : tr("Événement"));
        close->setText(tr("Fermer"));
        fillContent();
    });
}

void CalendarOccurrenceView::fillContent()
{
    const CalendarOccurrence &occurrence = m_occurrence;
    const int scrolled = m_scroll->verticalScrollBar()->value();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(12);

    auto *main = new QGroupBox(content);
    auto *form = new QFormLayout(main);
    auto *title =
        serverText(CalendarOccurrenceText::title(occurrence), AppTextStyle::headline, main);
    title->setObjectName(QStringLiteral("journal.calendar.occurrence.title"));
    form->addRow(title);
    if (m_source) {
        auto *value = new QWidget(main);
        auto *row = new QHBoxLayout(value);
        row->setContentsMargins(0, 0, 0, 0);
        auto *dot = new QLabel(value);
        // The calendar's colour for the appearance in force.
        followAppearance(dot, [this, dot] {
            dot->setPixmap(symbolIcon(QStringLiteral("circle.fill"),
                                      m_source->color(AppDisplay::shared().traits()))
                               .pixmap(9, 9));
        });
        row->addWidget(dot);
        row->addWidget(serverText(m_source->name(), AppTextStyle::body, value), 1);
        form->addRow(tr("Calendrier"), value);
    }
    if (occurrence.start)
        form->addRow(tr("Date"), textLabel(shortDayText(*occurrence.start), AppTextStyle::body,
                                           std::nullopt, main));
    auto *time = textLabel(
        CalendarOccurrenceText::timeText(
            occurrence, occurrence.start.value_or(QDateTime::currentDateTimeUtc()), m_calendar),
        AppTextStyle::body, std::nullopt, main);
    time->setObjectName(QStringLiteral("journal.calendar.occurrence.time"));
    form->addRow(tr("Horaire"), time);
    if (const auto location = occurrence.object.location(); location && !location->isEmpty())
        form->addRow(tr("Lieu"), serverText(*location, AppTextStyle::body, main));
    if (const auto status = occurrence.object.status())
        form->addRow(tr("État"), textLabel(CalendarOccurrenceText::statusText(*status),
                                           AppTextStyle::body, std::nullopt, main));
    layout->addWidget(main);

    if (const auto description = occurrence.object.details();
        description && !description->isEmpty()) {
        auto *box = new QGroupBox(tr("Description"), content);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(serverText(*description, AppTextStyle::body, box));
        layout->addWidget(box);
    }
    if (const QStringList categories = occurrence.object.categories(); !categories.isEmpty()) {
        auto *box = new QGroupBox(tr("Catégories"), content);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(
            serverText(categories.join(QStringLiteral(", ")), AppTextStyle::body, box));
        layout->addWidget(box);
    }
    auto *editing = new QGroupBox(tr("Modification"), content);
    auto *editingLayout = new QVBoxLayout(editing);
    if (const auto note = occurrenceNoteText(occurrence)) {
        auto *label = secondaryLabel(*note, editing, AppTextStyle::caption);
        label->setObjectName(QStringLiteral("journal.calendar.occurrence.note"));
        editingLayout->addWidget(label);
    }
    if (!offersEditing(occurrence)) {
        auto *refusal = secondaryLabel(tr("Brivalen n'ouvre pas cet objet à la modification."),
                                       editing, AppTextStyle::caption);
        refusal->setObjectName(QStringLiteral("journal.calendar.occurrence.refusal"));
        editingLayout->addWidget(refusal);
    } else {
        auto *edit = new QPushButton(symbolIcon(QStringLiteral("pencil"), QPalette::ButtonText),
                                     tr("Modifier"), editing);
        edit->setObjectName(QStringLiteral("calendar.occurrence.edit"));
        connect(edit, &QPushButton::clicked, this, &CalendarOccurrenceView::edit);
        editingLayout->addWidget(edit, 0, Qt::AlignLeft);
    }
    layout->addWidget(editing);
    layout->addStretch(1);
    // The content made anew replaces the old one, which goes with it.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(content);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

bool CalendarOccurrenceView::isTask() const
{
    return m_occurrence.object.component.name.toUpper() == u"VTODO";
}

bool CalendarOccurrenceView::offersEditing(const CalendarOccurrence &occurrence)
{
    return !occurrence.object.isRecurring() && !occurrence.object.hasAttendees() &&
           !occurrence.isExpanded;
}

void CalendarOccurrenceView::edit()
{
    if (!m_editor)
        return;
    QDialog *editor = m_editor(m_occurrence, this);
    if (!editor)
        return;
    m_editing = true;
    editor->setWindowModality(Qt::WindowModal);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor, &QDialog::finished, this, [this] {
        m_editing = false;
        if (m_gone)
            done(QDialog::Rejected);
    });
    editor->open();
}

void CalendarOccurrenceView::follow(const QList<CalendarOccurrence> &shown)
{
    if (m_gone)
        return;
    // The same object of the same calendar; of a series shown expanded, the same occurrence.
    std::optional<CalendarOccurrence> found;
    for (const CalendarOccurrence &candidate : shown) {
        if (candidate.accountID != m_occurrence.accountID || candidate.path != m_occurrence.path ||
            candidate.object.uid() != m_occurrence.object.uid() ||
            candidate.object.recurrenceID() != m_occurrence.object.recurrenceID())
            continue;
        if (candidate.start == m_occurrence.start) {
            found = candidate;
            break;
        }
        if (!found && !m_occurrence.isExpanded)
            found = candidate;
    }
    if (!found) {
        m_gone = true;
        if (!m_editing)
            done(QDialog::Rejected);
        return;
    }
    if (*found == m_occurrence)
        return;
    m_occurrence = *found;
    setWindowTitle(isTask() ? tr("Rappel") : tr("Événement"));
    fillContent();
}

} // namespace brivalen
