#pragma once

#include "app/calendar/CalendarDisplaySource.h"
#include "app/calendar/EventInteraction.h"
#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/CalendarSelection.h"
#include "core/calendar/CalendarViewport.h"
#include "core/calendar/GregorianCalendar.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

namespace brivalen {

class CalendarWorkspaceState;

// The occurrences on screen keyed by the start of each day they touch (milliseconds since the
// epoch), each day's list all-day first, then by start.
using CalendarDayGroups = QHash<qint64, QList<CalendarOccurrence>>;

// The state that the pieces of the calendar overview share, apart from the widgets: the pending
// sheets and requests, the range being selected, the chip being dragged and the occurrences
// grouped by day, with the operations the pieces call.
class CalendarOverviewModel : public QObject {
    Q_OBJECT
public:
    // A pending request for the new-event editor; two requests for one day are two requests.
    struct CreationRequest {
        QUuid id = QUuid::createUuid();
        QDateTime day;
        std::optional<CalendarSelection> selection;

        bool operator==(const CreationRequest &) const = default;
    };

    CalendarOverviewModel(CalendarWorkspaceState &workspace, QObject *parent = nullptr);

    CalendarWorkspaceState &workspace() const { return m_workspace; }
    // The system's time zone with the first weekday of the application's language.
    static GregorianCalendar systemCalendar();
    // The calendar of every date computation: the user's zone and first weekday.
    const GregorianCalendar &calendar() const { return m_calendar; }
    void setCalendar(const GregorianCalendar &calendar);
    // The clock of the tap-after-drag rule; tests move it.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock(); }

    // What the controller holds: its occurrences in its order and the display sources.
    void setOccurrences(const QList<CalendarOccurrence> &occurrences);
    const QList<CalendarOccurrence> &occurrences() const { return m_occurrences; }
    void setSources(const QList<CalendarDisplaySource> &sources);
    const QList<CalendarDisplaySource> &sources() const { return m_sources; }
    std::optional<CalendarDisplaySource> source(const CalendarOccurrence &occurrence) const;
    // Whether a new event can be made (outbox usable and a calendar that accepts events).
    void setCreationPossible(std::function<bool()> guard) { m_creationGuard = std::move(guard); }
    bool canCreate() const { return m_creationGuard && m_creationGuard(); }

    // The interval on screen for the workspace's period and date.
    CalendarInterval visibleInterval() const;
    static CalendarInterval visibleInterval(CalendarViewport period, const QDateTime &date,
                                            const GregorianCalendar &calendar);
    // Occurrences with a start, listed under each day of the interval they touch.
    static CalendarDayGroups regroupEvents(const QList<CalendarOccurrence> &visible,
                                           const CalendarInterval &interval,
                                           const GregorianCalendar &calendar);
    void regroup();
    // The same, telling the views only when the groups changed: a page shown again whose views
    // are already built for its groups builds nothing twice.
    void regroupIfChanged();
    const CalendarDayGroups &groupedEvents() const { return m_groupedEvents; }
    QList<CalendarOccurrence> events(const QDateTime &on) const;
    double minuteOfDay(const QDateTime &moment, const QDateTime &day) const;

    // The pieces' operations.
    void openOccurrence(const CalendarOccurrence &occurrence);
    // A press on an occurrence's chip or handle: notes whether a drag had just ended, which the
    // click that follows then leaves as it is.
    void pressOccurrence();
    // A click on the occurrence's chip, after a press in which the pointer may have trembled:
    // what the tremor moved goes back, and it opens, unless the press came right after a drag.
    void clickOccurrence(const CalendarOccurrence &occurrence);
    void createEvent(const QDateTime &day);
    void commitSelection(const CalendarSelection &selection);
    void selectDay(const QDateTime &day, bool keepSheetClosed);
    // The day sheet has closed: the queued inspection, then the queued creation.
    void daySheetClosed();
    void requestNewEvent();

    // Chip drags: the preview state and the target, or none when the drag does nothing.
    std::optional<CalendarInterval> dragChanged(const CalendarOccurrence &occurrence,
                                                const QDateTime &day,
                                                CalendarEventTiming::Action action,
                                                const EventLayout &layout, QPointF start,
                                                QPointF current);
    // Clears the preview and returns the interval to hand to the controller's reschedule.
    std::optional<CalendarInterval> dragEnded(const CalendarOccurrence &occurrence,
                                              const QDateTime &day,
                                              CalendarEventTiming::Action action,
                                              const EventLayout &layout, QPointF start,
                                              QPointF current);
    // A drag that the window took away (a dialog, lost focus, Escape): nothing is committed.
    void dragCancelled();
    // The end of a chip drag: the preview goes and the controller reschedules the occurrence
    // (also when nothing moved); a refusal is kept for the alert.
    void commitDrag(const CalendarOccurrence &occurrence, const QDateTime &day,
                    CalendarEventTiming::Action action, const EventLayout &layout, QPointF start,
                    QPointF current);
    // What the controller allows and does for moves and resizes; `reschedule` gives the French
    // text of a refusal or failure.
    using Reschedule =
        std::function<std::optional<QString>(const CalendarOccurrence &, const CalendarInterval &)>;
    void setRescheduling(std::function<bool(const CalendarOccurrence &)> allowed,
                         Reschedule reschedule)
    {
        m_canReschedule = std::move(allowed);
        m_reschedule = std::move(reschedule);
    }
    bool canReschedule(const CalendarOccurrence &occurrence) const
    {
        return m_canReschedule && m_canReschedule(occurrence);
    }
    std::optional<EventInteraction> interaction(const CalendarOccurrence &occurrence,
                                                const QDateTime &day) const;

    // The state, each with its change signal.
    bool showingDay() const { return m_showingDay; }
    void setShowingDay(bool showing);
    const std::optional<CalendarOccurrence> &inspected() const { return m_inspected; }
    void setInspected(const std::optional<CalendarOccurrence> &occurrence);
    const std::optional<CreationRequest> &creation() const { return m_creation; }
    void setCreation(const std::optional<CreationRequest> &request);
    // The editor sheet has closed: the selected range goes too.
    void creationClosed();
    const std::optional<CalendarSelection> &rangeSelection() const { return m_rangeSelection; }
    void setRangeSelection(const std::optional<CalendarSelection> &selection);
    const std::optional<EventInteraction> &eventInteraction() const { return m_eventInteraction; }
    void setEventInteraction(const std::optional<EventInteraction> &interaction);
    const std::optional<QDateTime> &lastEventDrag() const { return m_lastEventDrag; }
    const std::optional<QString> &reschedulingError() const { return m_reschedulingError; }
    void setReschedulingError(const std::optional<QString> &message);
    double monthGridWidth() const { return m_monthGridWidth; }
    void setMonthGridWidth(double width) { m_monthGridWidth = width; }
    bool choosingDate() const { return m_choosingDate; }
    void setChoosingDate(bool choosing);
    bool resolving() const { return m_resolving; }
    void setResolving(bool resolving);
    const std::optional<CalendarOccurrence> &queuedInspection() const { return m_queuedInspection; }
    bool queuedCreation() const { return m_queuedCreation; }

Q_SIGNALS:
    // A new period or date: the controller is told the interval on screen.
    void visibleIntervalChanged();
    void groupedEventsChanged();
    void showingDayChanged();
    void inspectedChanged();
    void creationChanged();
    void rangeSelectionChanged();
    void eventInteractionChanged();
    void reschedulingErrorChanged();
    void choosingDateChanged();
    void resolvingChanged();

private:
    // Whether an event was dragged a moment ago: a click then opens nothing.
    bool justDragged() const;
    void followInterval();

    CalendarWorkspaceState &m_workspace;
    CalendarInterval m_interval;
    GregorianCalendar m_calendar;
    std::function<QDateTime()> m_clock;
    std::function<bool()> m_creationGuard;
    std::function<bool(const CalendarOccurrence &)> m_canReschedule;
    Reschedule m_reschedule;
    QList<CalendarOccurrence> m_occurrences;
    QList<CalendarDisplaySource> m_sources;
    CalendarDayGroups m_groupedEvents;

    bool m_choosingDate = false;
    bool m_showingDay = false;
    std::optional<CalendarOccurrence> m_queuedInspection;
    bool m_queuedCreation = false;
    std::optional<CalendarOccurrence> m_inspected;
    std::optional<CreationRequest> m_creation;
    std::optional<CalendarSelection> m_rangeSelection;
    std::optional<EventInteraction> m_eventInteraction;
    std::optional<QDateTime> m_lastEventDrag;
    bool m_pressedAfterDrag = false;
    std::optional<QString> m_reschedulingError;
    double m_monthGridWidth = 1;
    bool m_resolving = false;
};

} // namespace brivalen
