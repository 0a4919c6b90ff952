/*
 * Builds and runs the sheet that creates, changes or deletes one calendar event or task. The
 * constructor first fills the value members from a proposal or from the occurrence being edited,
 * then builds the widgets from those values. Signals write each change back into the members or
 * call updateState, which derives formats, visibility and the save button's state. Saving turns
 * members and fields into a draft and hands it to the controller. An exception from the controller
 * becomes the failure text and keeps the sheet open, while success closes it through accept.
 */
#include "app/calendar/CalendarObjectEditor.h"

#include "app/calendar/CalendarAccountEditor.h"
#include "app/calendar/CalendarController.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/WallClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace brivalen {

namespace {

// Spaces and tabs around a text, not line breaks.
QString trimmedBlanks(const QString &text)
{
    // Two indexes close in from both ends, and the test first < last keeps them from crossing. "\t
    // dîner " gives "dîner", and a text made of blanks alone gives an empty one, which is how
    // canSave recognises a missing title.
    qsizetype first = 0;
    qsizetype last = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// A label whose text is made again at every change of language.
QLabel *followingLabel(std::function<QString()> text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The label is also the object handed to followLanguage, so the closure and the label it
    // captures are tied together. The text comes as a function, not a string, because tr() must
    // run again in the new language.
    followLanguage(label, [label, text = std::move(text)] { label->setText(text()); });
    return label;
}

// A button whose title is made again at every change of language.
template <typename Widget> Widget *following(Widget *button, std::function<QString()> text)
{
    // Works for any widget with setText, labels and check boxes included, and returns the same
    // pointer so that a creation can be wrapped in place.
    followLanguage(button, [button, text = std::move(text)] { button->setText(text()); });
    return button;
}

// Turns a caught exception into the text shown in the sheet. The pointer must hold an exception:
// both callers pass std::current_exception() from inside a catch block.
QString errorText(const std::exception_ptr &error)
{
    try {
        // Throwing it again is the way to get back the concrete type behind an exception_ptr. The
        // refusal handler stands first so that a refused write is explained by its own localized
        // text.
        std::rethrow_exception(error);
    } catch (const CalendarWriteRefusal &refusal) {
        return refusal.localizedDescription();
    } catch (const std::exception &other) {
        return errorDescription(other);
    }
}

} // namespace

// The calendar takes the system time zone and numbers weekdays from Sunday = 1, whereas Qt counts
// Monday = 1 to Sunday = 7. The formula converts: Monday 1 % 7 + 1 = 2, Sunday 7 % 7 + 1 = 1. Both
// settings are taken once, here, and a later change of language leaves them as they are.
CalendarObjectEditor::CalendarObjectEditor(CalendarController &calendars, CalendarObject::Kind kind,
                                           std::optional<CalendarOccurrence> editing,
                                           const QDateTime &proposedDay,
                                           std::optional<CalendarSelection> proposedSelection,
                                           QWidget *parent)
    : QDialog(parent)
    , m_calendars(calendars)
    , m_kind(kind)
    , m_editing(std::move(editing))
    , m_calendar(QTimeZone::systemTimeZone(), appLocale().firstDayOfWeek() % 7 + 1)
{
    setObjectName(QStringLiteral("calendar.editor"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(440, 460);
    resize(520, 640);
    // The order matters: build reads the members that fill sets, and the language closure below
    // uses the widgets that build creates.
    fill(proposedDay, proposedSelection);
    build();
    // Every text of the sheet, and the dates' formats, in the language in force; what was typed
    // stays.
    followLanguage(this, [this] {
        const bool event = m_kind == CalendarObject::Kind::event;
        setWindowTitle(isNew() ? (event ? tr("Nouvel événement") : tr("Nouvelle tâche"))
                               : (event ? tr("Modifier l'événement") : tr("Modifier la tâche")));
        // A sheet has either the start and end edits or the due edit, according to its kind, so
        // the others are null here. The locale is set before updateState, which then applies that
        // locale's formats.
        for (QDateTimeEdit *edit : {m_startEdit, m_endEdit, m_dueEdit})
            if (edit)
                edit->setLocale(appLocale());
        updateState();
    });
}

// Sets the starting values of the members before there is any widget. A new object starts from the
// clock, the proposed day and the selection; an existing one starts from its occurrence.
void CalendarObjectEditor::fill(const QDateTime &proposedDay,
                                const std::optional<CalendarSelection> &selection)
{
    // Gives the proposed day at a full hour. Hour 24, reached when the rounded time below is
    // 23:00, falls back to the proposed day as it was passed, as does a time the calendar cannot
    // set.
    auto at = [&](int hour) {
        if (hour > 23)
            return proposedDay;
        return m_calendar.settingTime(proposedDay, hour, 0, 0).value_or(proposedDay);
    };
    if (isNew()) {
        // Only the hour is taken from the clock; the day comes from proposedDay. A time past the
        // full hour is first rounded up: 14:20:30 gains 3600 - 1200 - 30 = 2370 seconds and
        // becomes 15:00:00. The start is the hour after that, 16:00, and the end 17:00. At 14:00
        // nothing is rounded and the start is 15:00.
        QDateTime hour = m_calendars.environment().clock()->now();
        const CalendarDateParts parts = m_calendar.parts(hour);
        if (parts.minute != 0)
            hour = hour.addSecs(3600 - parts.minute * 60 - parts.second);
        const int h = m_calendar.parts(hour).hour;
        m_start = at(h + 1);
        m_end = m_start.addSecs(3600);
        // A selection replaces the proposed hours, for events only. The end of an all-day interval
        // is the day after the last one, while the sheet shows the last day itself: days 3 to 5
        // exclusive are shown as 3 to 4. makeDraft adds that day back, so the two steps must
        // change together.
        if (selection && m_kind == CalendarObject::Kind::event) {
            m_isAllDay = selection->isAllDay;
            m_start = selection->interval.start;
            m_end = selection->interval.end;
            if (m_isAllDay)
                m_end = m_calendar.adding(GregorianCalendar::Unit::day, -1, m_end).value_or(m_end);
        }
        m_due = at(12);
        const QList<CalendarController::CreationTarget> targets =
            m_calendars.creationTargets(m_kind);
        // Preselects the first target that its own account designates for this kind of object, or
        // else the first in the list. With no target at all the id stays empty, and canSave then
        // refuses a new object.
        for (const CalendarController::CreationTarget &target : targets) {
            const auto designated = target.account.writeCollection(m_kind);
            if (designated && designated->path == target.collection.path) {
                m_targetID = target.id();
                break;
            }
        }
        if (!m_targetID && !targets.isEmpty())
            m_targetID = targets.first().id();
        return;
    }
    const CalendarObject::Draft draft = CalendarObject::Draft::fromObject(m_editing->object);
    m_isAllDay = m_editing->isAllDay;
    // For a task, the occurrence's start carries the due date, and the draft tells whether there
    // is one. A task without a due date gets the proposed day, ready if the box is ticked. Start
    // and end are only placeholders here, since makeDraft does not write them for tasks.
    if (m_kind == CalendarObject::Kind::task) {
        m_hasDue = draft.due.has_value();
        m_due = m_editing->start.value_or(proposedDay);
        m_start = m_end = proposedDay;
    } else {
        // As with a selection, an all-day end is moved back one day to show the last day included.
        m_start = m_editing->start.value_or(proposedDay);
        m_end = m_editing->end.value_or(m_start.addSecs(3600));
        if (m_editing->isAllDay)
            m_end = m_calendar.adding(GregorianCalendar::Unit::day, -1, m_end).value_or(m_end);
        m_due = proposedDay;
    }
}

// Creates the widgets for one kind of object and connects them. Initial values are set before the
// matching connect calls, so filling a field does not run its handler and is not taken for a
// change by the user.
void CalendarObjectEditor::build()
{
    const bool event = m_kind == CalendarObject::Kind::event;
    std::optional<CalendarObject::Draft> draft;
    if (m_editing)
        draft = CalendarObject::Draft::fromObject(m_editing->object);

    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setAlignment(Qt::AlignTop);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    m_summary = new QLineEdit(draft ? draft->summary : QString(), content);
    m_summary->setObjectName(QStringLiteral("calendar.editor.summary"));
    followLanguage(m_summary, [this, event] {
        m_summary->setPlaceholderText(event ? tr("Titre de l'événement") : tr("Titre de la tâche"));
    });
    column->addWidget(m_summary);

    // The edits show local time, while their change handlers convert to UTC before storing. The
    // members may therefore hold either form, and comparisons between them rely on QDateTime
    // comparing instants.
    auto dateEdit = [this](const QDateTime &value, QWidget *parent) {
        auto *edit = new QDateTimeEdit(parent);
        edit->setCalendarPopup(true);
        edit->setTimeSpec(Qt::LocalTime);
        edit->setDateTime(value.toLocalTime());
        return edit;
    };
    auto *dates = new QGroupBox(content);
    auto *datesForm = new QFormLayout(dates);
    if (event) {
        m_allDay = following(new QCheckBox(dates), [] { return tr("Toute la journée"); });
        m_allDay->setObjectName(QStringLiteral("calendar.editor.allday"));
        m_allDay->setChecked(m_isAllDay);
        m_startEdit = dateEdit(m_start, dates);
        m_startEdit->setObjectName(QStringLiteral("calendar.editor.start"));
        m_endEdit = dateEdit(m_end, dates);
        m_endEdit->setObjectName(QStringLiteral("calendar.editor.end"));
        datesForm->addRow(m_allDay);
        datesForm->addRow(followingLabel([] { return tr("Début"); }, dates), m_startEdit);
        datesForm->addRow(followingLabel([] { return tr("Fin"); }, dates), m_endEdit);
        m_allDayFooter = secondaryLabel(QString(), dates);
        following(m_allDayFooter, [] {
            return tr("Un jour entier reste un jour : Brivalen ne lui donne pas d'heure.");
        });
        datesForm->addRow(m_allDayFooter);
        m_endBeforeStart = textLabel(QString(), AppTextStyle::caption, std::nullopt, dates);
        following(m_endBeforeStart, [] {
            return tr("La fin est avant le début : changez l'une des deux pour enregistrer.");
        });
        m_endBeforeStart->setObjectName(QStringLiteral("calendar.editor.endBeforeStart"));
        CalendarAccountEditor::showAsFailure(m_endBeforeStart);
        datesForm->addRow(m_endBeforeStart);
        connect(m_allDay, &QCheckBox::toggled, this, [this](bool on) {
            m_isAllDay = on;
            updateState();
        });
        // The start goes through setStart because it moves the end too; the end's own handler
        // leaves the start alone.
        connect(m_startEdit, &QDateTimeEdit::dateTimeChanged, this,
                [this](const QDateTime &value) { setStart(value.toUTC()); });
        connect(m_endEdit, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &value) {
            m_end = value.toUTC();
            updateState();
        });
    } else {
        m_hasDueBox = following(new QCheckBox(dates), [] { return tr("Avec une échéance"); });
        m_hasDueBox->setChecked(m_hasDue);
        m_allDay = following(new QCheckBox(dates), [] { return tr("Jour entier"); });
        m_allDay->setChecked(m_isAllDay);
        m_dueEdit = dateEdit(m_due, dates);
        m_status = new QComboBox(dates);
        for (const JournalKnowledgeStatus choice :
             {JournalKnowledgeStatus::inbox, JournalKnowledgeStatus::active,
              JournalKnowledgeStatus::done, JournalKnowledgeStatus::archived})
            m_status->addItem(QString(), int(choice));
        // Titles are matched to items by row: inbox, active, done, archived. Both lists must keep
        // the same order and length. The status itself travels as item data, so a change of
        // language touches only the text.
        followLanguage(m_status, [this] {
            const QString titles[] = {tr("À faire"), tr("En cours"), tr("Terminé"), tr("Annulé")};
            for (int row = 0; row < m_status->count(); ++row)
                m_status->setItemText(row, titles[row]);
        });
        // A new task, or one whose draft has no status, starts as inbox.
        const JournalKnowledgeStatus status =
            draft && draft->status ? *draft->status : JournalKnowledgeStatus::inbox;
        m_status->setCurrentIndex(m_status->findData(int(status)));
        datesForm->addRow(m_hasDueBox);
        datesForm->addRow(m_allDay);
        datesForm->addRow(followingLabel([] { return tr("Échéance"); }, dates), m_dueEdit);
        datesForm->addRow(followingLabel([] { return tr("État"); }, dates), m_status);
        connect(m_hasDueBox, &QCheckBox::toggled, this, [this](bool on) {
            m_hasDue = on;
            updateState();
        });
        connect(m_allDay, &QCheckBox::toggled, this, [this](bool on) {
            m_isAllDay = on;
            updateState();
        });
        // No updateState here: the due date has no part in canSave or in what the sheet shows or
        // hides.
        connect(m_dueEdit, &QDateTimeEdit::dateTimeChanged, this,
                [this](const QDateTime &value) { m_due = value.toUTC(); });
    }
    column->addWidget(dates);

    auto *details = new QGroupBox(content);
    auto *detailsForm = new QFormLayout(details);
    if (event) {
        m_location =
            new QLineEdit(draft ? draft->location.value_or(QString()) : QString(), details);
        m_location->setObjectName(QStringLiteral("calendar.editor.location"));
        detailsForm->addRow(followingLabel([] { return tr("Lieu"); }, details), m_location);
    }
    m_details = new QPlainTextEdit(draft ? draft->details.value_or(QString()) : QString(), details);
    m_details->setObjectName(QStringLiteral("calendar.editor.details"));
    m_details->setFixedHeight(m_details->fontMetrics().lineSpacing() * 4 + 12);
    detailsForm->addRow(followingLabel([] { return tr("Description"); }, details), m_details);
    m_categories =
        new QLineEdit(draft ? draft->categories.join(QStringLiteral(", ")) : QString(), details);
    m_categories->setObjectName(QStringLiteral("calendar.editor.categories"));
    followLanguage(m_categories, [this] {
        m_categories->setPlaceholderText(tr("Catégories, séparées par des virgules"));
    });
    detailsForm->addRow(m_categories);
    column->addWidget(details);

    if (isNew()) {
        auto *where = new QGroupBox(content);
        followLanguage(where, [where] { where->setTitle(tr("Où l'enregistrer")); });
        auto *whereLayout = new QVBoxLayout(where);
        const QList<CalendarController::CreationTarget> targets =
            m_calendars.creationTargets(m_kind);
        if (targets.isEmpty()) {
            whereLayout->addWidget(
                following(secondaryLabel(QString(), where, AppTextStyle::caption), [] {
                    return tr("Aucun calendrier n'est désigné pour les nouveaux objets de ce "
                              "type. Choisissez-en un dans les réglages.");
                }));
        } else {
            m_target = new QComboBox(where);
            m_target->setObjectName(QStringLiteral("calendar.editor.target"));
            followLanguage(m_target, [this] { m_target->setAccessibleName(tr("Calendrier")); });
            for (const CalendarController::CreationTarget &target : targets)
                m_target->addItem(
                    target.account.label + QStringLiteral(" · ") +
                        target.collection.displayName.value_or(target.collection.path),
                    target.id());
            // The preselected target is set before the connection below. Index -1 leaves the box
            // without a choice; its data is then invalid, and the handler turns that into an empty
            // id, which disables saving.
            m_target->setCurrentIndex(m_targetID ? m_target->findData(*m_targetID) : -1);
            connect(m_target, &QComboBox::currentIndexChanged, this, [this](int row) {
                const QVariant id = m_target->itemData(row);
                m_targetID = id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
                updateState();
            });
            whereLayout->addWidget(m_target);
        }
        column->addWidget(where);
    } else if (const std::optional<QString> notice = occurrenceNoteText(*m_editing)) {
        // The note is worked out again from the occurrence at each change of language, so it is
        // not kept as a string.
        QLabel *label =
            following(secondaryLabel(QString(), content, AppTextStyle::caption),
                      [this] { return occurrenceNoteText(*m_editing).value_or(QString()); });
        label->setObjectName(QStringLiteral("calendar.editor.notice"));
        column->addWidget(
            withSymbol(label, QStringLiteral("info.circle"), JournalColor::secondaryText, content));
    }

    m_failureLabel = textLabel(QString(), AppTextStyle::caption, std::nullopt, content);
    m_failureLabel->setObjectName(QStringLiteral("calendar.editor.failure"));
    CalendarAccountEditor::showAsFailure(m_failureLabel);
    column->addWidget(m_failureLabel);

    if (!isNew()) {
        auto *remove =
            following(new QPushButton(symbolIcon(QStringLiteral("trash"), JournalColor::danger),
                                      QString(), content),
                      [] { return tr("Supprimer"); });
        remove->setObjectName(QStringLiteral("calendar.editor.delete"));
        // Deletion needs the confirmation's own button: cancelling or closing the box leaves the
        // object and the sheet as they were. The sheet's other edits are not saved on this path.
        connect(remove, &QPushButton::clicked, this, [this] {
            QMessageBox confirm(QMessageBox::NoIcon, tr("Supprimer cet objet ?"),
                                tr("Il sera retiré du calendrier sur le serveur."),
                                QMessageBox::NoButton, this);
            QPushButton *yes = confirm.addButton(tr("Supprimer"), QMessageBox::DestructiveRole);
            confirm.addButton(tr("Annuler"), QMessageBox::RejectRole);
            confirm.setWindowModality(Qt::WindowModal);
            confirm.exec();
            if (confirm.clickedButton() == yes)
                deleteObject();
        });
        column->addWidget(remove);
        column->addWidget(following(secondaryLabel(QString(), content), [] {
            return tr("La suppression part au serveur à la prochaine passe.");
        }));
    }

    column->addStretch(1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel = following(buttons->addButton(QString(), QDialogButtonBox::RejectRole),
                                    [] { return tr("Annuler"); });
    cancel->setObjectName(QStringLiteral("calendar.editor.cancel"));
    m_save = following(buttons->addButton(QString(), QDialogButtonBox::AcceptRole),
                       [] { return tr("Enregistrer"); });
    m_save->setObjectName(QStringLiteral("calendar.editor.save"));
    m_save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &CalendarObjectEditor::save);
    outer->addWidget(buttons);
    // Connected only now because updateState uses the failure label and the save button without a
    // null check. Both must exist before the first signal can reach it.
    connect(m_summary, &QLineEdit::textChanged, this, &CalendarObjectEditor::updateState);
    // What is typed first is the title.
    m_summary->setFocus(Qt::OtherFocusReason);
}

void CalendarObjectEditor::setStart(const QDateTime &start)
{
    // The event keeps its length when its start moves.
    const qint64 duration = m_start.secsTo(m_end);
    m_start = start;
    m_end = start.addSecs(qMax<qint64>(duration, 0));
    if (m_endEdit) {
        // m_end is already right, so the edit is only brought into line with it. Without the
        // blocker its handler would store the end again and run updateState a second time.
        const QSignalBlocker blocker(m_endEdit);
        m_endEdit->setDateTime(m_end.toLocalTime());
    }
    updateState();
}

// Derives everything shown from the members and may be called at any time once build is done. Code
// that changes a member affecting the display or canSave must call it afterwards.
void CalendarObjectEditor::updateState()
{
    const QString dateFormat = appLocale().dateFormat(QLocale::ShortFormat);
    const QString format =
        m_isAllDay ? dateFormat
                   : dateFormat + QLatin1Char(' ') + appLocale().timeFormat(QLocale::ShortFormat);
    for (QDateTimeEdit *edit : {m_startEdit, m_endEdit, m_dueEdit})
        if (edit)
            edit->setDisplayFormat(format);
    if (m_allDayFooter)
        m_allDayFooter->setVisible(m_isAllDay);
    if (m_endBeforeStart)
        m_endBeforeStart->setVisible(endsBeforeStart());
    // For a task without a due date, the all-day box is hidden and the date is greyed out. m_due
    // is kept, so ticking the box again brings back the same date.
    if (m_dueEdit) {
        m_allDay->setVisible(m_hasDue);
        m_dueEdit->setEnabled(m_hasDue);
    }
    m_failureLabel->setVisible(m_failure.has_value());
    m_failureLabel->setText(m_failure.value_or(QString()));
    m_save->setEnabled(canSave());
}

// Looks the chosen id up in the controller's current list, since the targets may have changed
// since the sheet was filled. An id no longer listed counts as no choice.
std::optional<QString> CalendarObjectEditor::selectedTargetID() const
{
    if (!m_targetID)
        return std::nullopt;
    for (const CalendarController::CreationTarget &target : m_calendars.creationTargets(m_kind))
        if (target.id() == *m_targetID)
            return m_targetID;
    return std::nullopt;
}

// Governs both the save button and save itself. A title and a valid order of dates are always
// needed. After that, a new object needs a listed target, and an existing one must not recur, have
// attendees or be an expanded occurrence.
bool CalendarObjectEditor::canSave() const
{
    if (trimmedBlanks(m_summary->text()).isEmpty())
        return false;
    // An end before the start is never written.
    if (endsBeforeStart())
        return false;
    if (isNew())
        return selectedTargetID().has_value();
    return !m_editing->object.isRecurring() && !m_editing->object.hasAttendees() &&
           !m_editing->isExpanded;
}

bool CalendarObjectEditor::endsBeforeStart() const
{
    if (m_kind != CalendarObject::Kind::event)
        return false;
    // All-day events compare whole days: an end at 09:00 and a start at 15:00 on the same day are
    // in order. Timed events compare instants, and an end equal to the start is accepted.
    return m_isAllDay ? m_calendar.startOfDay(m_end) < m_calendar.startOfDay(m_start)
                      : m_end < m_start;
}

ICalendarDate CalendarObjectEditor::iCalendarDate(const QDateTime &date) const
{
    // An all-day value is written as a day without a time; any other is placed in the calendar's
    // zone.
    if (m_isAllDay)
        return ICalendarDate::dayOf(date, m_calendar);
    return ICalendarDate::makeInZone(date, m_calendar);
}

// Starts from the existing object's draft, so whatever the sheet does not show is carried over.
// The dates, and a task's status, are written even when unchanged.
CalendarObject::Draft CalendarObjectEditor::makeDraft() const
{
    CalendarObject::Draft draft;
    if (m_editing)
        draft = CalendarObject::Draft::fromObject(m_editing->object);
    // A field left as the sheet filled it keeps the value as read: another client's text is
    // never reshaped by the field it was shown in (a category holding a comma stays one).
    const auto touched = [this](const QString &text, const QString &filled) {
        // For a new object every field counts as touched. For an existing one, the text is
        // compared with exactly what build put in the field, so both places must format it alike,
        // such as the ", " between categories.
        return !m_editing || text != filled;
    };
    if (touched(m_summary->text(), draft.summary))
        draft.summary = trimmedBlanks(m_summary->text());
    const QString details = m_details->toPlainText();
    if (touched(details, draft.details.value_or(QString())))
        draft.details = details.isEmpty() ? std::nullopt : std::optional<QString>(details);
    if (touched(m_categories->text(), draft.categories.join(QStringLiteral(", ")))) {
        // Once edited, the whole list is read again: "travail, , maison " gives "travail" and
        // "maison", with blanks trimmed and empty pieces dropped.
        draft.categories.clear();
        for (const QString &piece : m_categories->text().split(QLatin1Char(',')))
            if (const QString name = trimmedBlanks(piece); !name.isEmpty())
                draft.categories << name;
    }
    if (m_kind == CalendarObject::Kind::task) {
        draft.due = m_hasDue ? std::optional<ICalendarDate>(iCalendarDate(m_due)) : std::nullopt;
        draft.status = JournalKnowledgeStatus(m_status->currentData().toInt());
        return draft;
    }
    const QString location = m_location->text();
    if (touched(location, draft.location.value_or(QString())))
        draft.location = location.isEmpty() ? std::nullopt : std::optional<QString>(location);
    draft.start = iCalendarDate(m_start);
    // An all-day end is written as the day after the last one shown, undoing the step back made in
    // fill: a last day of 4 is written as 5. A timed end is written as it is.
    draft.end = m_isAllDay ? ICalendarDate::dayAfter(m_end, m_calendar) : iCalendarDate(m_end);
    draft.due.reset();
    return draft;
}

void CalendarObjectEditor::save()
{
    // Checked again because save is public and can be called without the button. It also
    // guarantees that the target id read below has a value.
    if (!canSave())
        return;
    m_failure.reset();
    try {
        if (isNew()) {
            const QString id = *selectedTargetID();
            for (const CalendarController::CreationTarget &target :
                 m_calendars.creationTargets(m_kind))
                if (target.id() == id) {
                    m_calendars.create(makeDraft(), m_kind, target.account.id,
                                       target.collection.path);
                    break;
                }
        } else {
            // The original occurrence goes along with the draft, so the controller knows which
            // object is being changed.
            m_calendars.update(*m_editing, makeDraft());
        }
    } catch (...) {
        // The sheet stays open with its fields untouched, so the user can correct them and try
        // again.
        m_failure = errorText(std::current_exception());
        updateState();
        return;
    }
    accept();
}

// Does not ask canSave, so an object whose changes cannot be saved can still be submitted for
// deletion. Confirmation belongs to the button's handler; a direct call deletes without asking. A
// new object has nothing to delete, and the call then does nothing.
void CalendarObjectEditor::deleteObject()
{
    if (!m_editing)
        return;
    try {
        m_calendars.deleteOccurrence(*m_editing);
    } catch (...) {
        m_failure = errorText(std::current_exception());
        updateState();
        return;
    }
    accept();
}

} // namespace brivalen
