/*
 * Joins the calendar's overview, task list and day agenda to the controller, in both directions.
 * Each bind hands its view callbacks that act on the controller or open a sheet, then builds a
 * follow lambda that copies the controller's state into the view, connects it to the change
 * signals and runs it once. Errors of the writes end in the callbacks, as a text or as false. The
 * callbacks hold a plain pointer to the controller, so it must outlive the views, and their own
 * copy of the editors.
 */
#include "app/calendar/CalendarControllerBinding.h"

#include "app/calendar/CalendarController.h"
#include "app/calendar/CalendarOccurrenceView.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarSourceFilterButton.h"
#include "app/calendar/CalendarTaskListView.h"
#include "app/calendar/JournalDayAgendaView.h"
#include "app/services/AppEnvironment.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/WallClock.h"

#include <QDialog>
#include <QLocale>

namespace brivalen::CalendarControllerBinding {

namespace {

// The French text of a refused or failed write.
QString writeFailure(const std::exception &error)
{
    // The cast finds the refusal's own text only because the error is caught by reference. Errors
    // of other types, such as those of the outbox store, take the general description.
    if (const auto *refusal = dynamic_cast<const CalendarWriteRefusal *>(&error))
        return refusal->localizedDescription();
    return errorDescription(error);
}

} // namespace

QList<CalendarDisplaySource> displaySources(const CalendarController &controller)
{
    return CalendarDisplaySource::all(controller.accounts(), QLocale());
}

bool canCreate(const CalendarController &controller, CalendarObject::Kind kind)
{
    // An unusable queue rules out creation whatever the calendars accept, because local changes
    // wait in it; the targets are then not even looked up.
    return !controller.outboxIsUnusable() && !controller.creationTargets(kind).isEmpty();
}

QDialog *occurrenceSheet(const CalendarOccurrence &occurrence, CalendarController &controller,
                         const Editors &editors, QWidget *parent)
{
    const auto source = CalendarDisplaySource::source(occurrence, displaySources(controller));
    // Only the editor function is copied: the lambda below can run after this call has returned,
    // when the editors reference may have ended.
    auto editor = editors.editor;
    auto *sheet = new CalendarOccurrenceView(
        occurrence, source, controller.calendar(),
        [editor](const CalendarOccurrence &edited, QWidget *over) -> QDialog * {
            if (!editor)
                return nullptr;
            // An object without a kind is edited as an event, and one without a start, as a task
            // may be, proposes the present moment in UTC as its day.
            const auto kind = edited.kind().value_or(CalendarObject::Kind::event);
            return editor(kind, edited, edited.start.value_or(QDateTime::currentDateTimeUtc()),
                          std::nullopt, over);
        },
        parent);
    // A save, a removal or a refresh changes what the sheet shows.
    CalendarController *calendars = &controller;
    // Both signals have the same type, which lets one loop connect them. The sheet is the context
    // object, so the connections end with it.
    for (auto signal : {&CalendarController::occurrencesChanged, &CalendarController::tasksChanged})
        QObject::connect(calendars, signal, sheet, [sheet, calendars] {
            sheet->follow(calendars->occurrences() + calendars->tasks());
        });
    return sheet;
}

namespace {

// Today as the rest of the application sees it.
std::function<QDateTime()> applicationClock(const CalendarController &controller)
{
    // The returned function shares ownership of the clock, so it stays usable after this call, and
    // it reads the time anew whenever it is called.
    std::shared_ptr<const WallClock> clock = controller.environment().clock();
    return [clock] { return clock->now(); };
}

} // namespace

void bind(CalendarOverviewView &view, CalendarController &controller, Editors editors)
{
    CalendarOverviewModel &model = view.model();
    CalendarController *calendars = &controller;
    model.setCalendar(controller.calendar());
    model.setClock(applicationClock(controller));
    // Passed as a question rather than a value: the answer depends on the accounts and the outbox,
    // and both can change after binding.
    model.setCreationPossible(
        [calendars] { return canCreate(*calendars, CalendarObject::Kind::event); });
    model.setRescheduling(
        [calendars](const CalendarOccurrence &occurrence) {
            return calendars->canReschedule(occurrence);
        },
        [calendars](const CalendarOccurrence &occurrence,
                    const CalendarInterval &interval) -> std::optional<QString> {
            // No text means the move was accepted. A refusal thrown by the controller becomes the
            // text to show, so that it does not travel on through Qt's event handling, which does
            // not support exceptions.
            try {
                calendars->reschedule(occurrence, interval);
                return std::nullopt;
            } catch (const std::exception &error) {
                return writeFailure(error);
            }
        });
    view.setSheets({[calendars, editors](const CalendarOccurrence &occurrence, QWidget *parent) {
                        return occurrenceSheet(occurrence, *calendars, editors, parent);
                    },
                    [editors](const CalendarOverviewModel::CreationRequest &request,
                              QWidget *parent) -> QDialog * {
                        // No object to edit means a new one. Calling an empty std::function would
                        // throw std::bad_function_call, hence the test and the null dialog in its
                        // place.
                        return editors.editor
                                   ? editors.editor(CalendarObject::Kind::event, std::nullopt,
                                                    request.day, request.selection, parent)
                                   : nullptr;
                    },
                    [editors](QWidget *parent) -> QDialog * {
                        return editors.conflicts ? editors.conflicts(parent) : nullptr;
                    }});
    auto follow = [&view, calendars] {
        CalendarOverviewModel &model = view.model();
        // One list serves both the model and the filter button, so they agree on the calendars
        // even if the accounts change later.
        const QList<CalendarDisplaySource> sources = displaySources(*calendars);
        model.setSources(sources);
        view.sourceFilter()->setSources(sources);
        model.setOccurrences(calendars->occurrences());
        CalendarOverviewView::Status status;
        status.isRefreshing = calendars->isRefreshing();
        status.errorMessage = calendars->errorMessage();
        status.unreadableCount = calendars->unreadableCount();
        status.conflictCount = calendars->conflicts().size();
        status.hasReadableCalendars = calendars->hasReadableCalendars();
        view.setStatus(status);
    };
    // Each signal runs the whole follow, so a field added to the status needs its signal here or
    // it goes stale. outboxIsUnusableChanged is listed although follow does not read the flag: the
    // answer of the creation callback depends on it.
    for (auto signal :
         {&CalendarController::accountsChanged, &CalendarController::occurrencesChanged,
          &CalendarController::isRefreshingChanged, &CalendarController::errorMessageChanged,
          &CalendarController::unreadableCountChanged, &CalendarController::conflictsChanged,
          &CalendarController::outboxIsUnusableChanged})
        QObject::connect(calendars, signal, &view, follow);
    QObject::connect(calendars, &CalendarController::calendarChanged, &view,
                     [&view, calendars] { view.model().setCalendar(calendars->calendar()); });
    // The future is dropped, which does not cancel the refresh; its progress returns through
    // isRefreshingChanged and errorMessageChanged.
    QObject::connect(&view, &CalendarOverviewView::refreshRequested, calendars,
                     [calendars] { calendars->refresh(); });
    // Closes the loop for the displayed period: the view reports it, the controller lists the
    // events for it, and the result comes back through occurrencesChanged.
    QObject::connect(&view, &CalendarOverviewView::displayIntervalChanged, calendars,
                     [calendars](std::optional<CalendarInterval> interval) {
                         calendars->setDisplayInterval(interval);
                     });
    // The signals report later changes only, so the present state is copied once by hand.
    follow();
}

void bind(CalendarTaskListView &view, CalendarController &controller, Editors editors)
{
    CalendarController *calendars = &controller;
    view.setCalendar(controller.calendar());
    view.setClock(applicationClock(controller));
    // The members are filled by position, so their order must match the struct's declaration. The
    // last two both take a parent and return a dialog, so exchanging them could go unnoticed by
    // the compiler.
    view.setActions(
        {[calendars](const CalendarOccurrence &task) { return calendars->canChangeStatus(task); },
         [calendars](const CalendarOccurrence &task, std::optional<JournalKnowledgeStatus> status) {
             // The view gets only success or failure here, without the text that the overview's
             // rescheduling returns.
             try {
                 calendars->setStatus(task, status);
                 return true;
             } catch (const std::exception &) {
                 return false;
             }
         },
         [calendars] { calendars->refresh(); },
         [calendars, editors](const CalendarOccurrence &task, QWidget *parent) {
             return occurrenceSheet(task, *calendars, editors, parent);
         },
         [editors](QWidget *parent) -> QDialog * {
             return editors.editor
                        ? editors.editor(CalendarObject::Kind::task, std::nullopt,
                                         QDateTime::currentDateTimeUtc(), std::nullopt, parent)
                        : nullptr;
         },
         [editors](QWidget *parent) -> QDialog * {
             return editors.conflicts ? editors.conflicts(parent) : nullptr;
         }});
    auto follow = [&view, calendars] {
        // The state goes over in one struct, so its values are read together. canCreateTask is a
        // plain value here, not a callback, and must be worked out again when the accounts or the
        // outbox change; both signals are in the list below.
        CalendarTaskListView::Calendars state;
        state.tasks = calendars->tasks();
        state.sources = displaySources(*calendars);
        state.isRefreshing = calendars->isRefreshing();
        state.errorMessage = calendars->errorMessage();
        state.conflictCount = calendars->conflicts().size();
        state.pendingCount = calendars->pendingCount();
        state.unreadableCount = calendars->unreadableCount();
        state.branchedCount = calendars->branchedTasks().size();
        state.hasReadableCalendars = calendars->hasReadableCalendars();
        state.canCreateTask = canCreate(*calendars, CalendarObject::Kind::task);
        view.setCalendars(state);
    };
    for (auto signal :
         {&CalendarController::accountsChanged, &CalendarController::tasksChanged,
          &CalendarController::isRefreshingChanged, &CalendarController::errorMessageChanged,
          &CalendarController::unreadableCountChanged, &CalendarController::conflictsChanged,
          &CalendarController::pendingCountChanged, &CalendarController::branchedTasksChanged,
          &CalendarController::outboxIsUnusableChanged})
        QObject::connect(calendars, signal, &view, follow);
    follow();
}

void bind(JournalDayAgendaView &view, CalendarController &controller, Editors editors)
{
    CalendarController *calendars = &controller;
    view.setSheets({[calendars, editors](const CalendarOccurrence &occurrence, QWidget *parent) {
                        return occurrenceSheet(occurrence, *calendars, editors, parent);
                    },
                    [editors](const QDateTime &day, QWidget *parent) -> QDialog * {
                        return editors.editor
                                   ? editors.editor(CalendarObject::Kind::event, std::nullopt, day,
                                                    std::nullopt, parent)
                                   : nullptr;
                    },
                    [editors](QWidget *parent) -> QDialog * {
                        return editors.conflicts ? editors.conflicts(parent) : nullptr;
                    }});
    auto follow = [&view, calendars] {
        JournalDayAgendaView::Calendars state;
        state.occurrences = calendars->occurrences();
        state.sources = displaySources(*calendars);
        state.calendar = calendars->calendar();
        state.hasReadableCalendars = calendars->hasReadableCalendars();
        state.isRefreshing = calendars->isRefreshing();
        state.conflictCount = calendars->conflicts().size();
        state.unreadableCount = calendars->unreadableCount();
        state.canCreateEvent = canCreate(*calendars, CalendarObject::Kind::event);
        view.setCalendars(state);
    };
    // The calendar is part of this state, so calendarChanged runs follow too, where the overview
    // has a separate connection for it. The view is the context object, so follow's reference to
    // it is not used after its end.
    for (auto signal :
         {&CalendarController::accountsChanged, &CalendarController::occurrencesChanged,
          &CalendarController::isRefreshingChanged, &CalendarController::unreadableCountChanged,
          &CalendarController::conflictsChanged, &CalendarController::outboxIsUnusableChanged,
          &CalendarController::calendarChanged})
        QObject::connect(calendars, signal, &view, follow);
    follow();
}

} // namespace brivalen::CalendarControllerBinding
