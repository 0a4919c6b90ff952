/*
 * Turns the workspace's period and date into an interval on screen, groups the unhidden
 * occurrences by day within it, and runs the clicks, drags and sheets that act on them. Changes in
 * the workspace arrive as signals, which clear the range selection, regroup or raise a creation
 * request. While the day sheet is open, an inspection or a new event is queued and the sheet is
 * told to close; daySheetClosed must then be called for the queued step to happen. Drags leave a
 * time stamp that stops the click after them from opening anything. The setters store first and
 * signal afterwards, and stay silent when the value is unchanged.
 */
#include "app/calendar/CalendarOverviewModel.h"

#include "app/calendar/CalendarOrderings.h"
#include "app/calendar/CalendarTimelineGeometry.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/services/AppLanguageState.h"

#include <QLocale>

#include <algorithm>

namespace brivalen {

GregorianCalendar CalendarOverviewModel::systemCalendar()
{
    // Qt counts from Monday 1 to Sunday 7, while the calendar is given Sunday as 1 and Saturday as
    // 7: Monday 1 % 7 + 1 gives 2, Sunday 7 % 7 + 1 gives 1.
    const int firstDay = int(appLocale().firstDayOfWeek()); // Monday 1 ... Sunday 7
    return GregorianCalendar(QTimeZone::systemTimeZone(), firstDay % 7 + 1);
}

CalendarOverviewModel::CalendarOverviewModel(CalendarWorkspaceState &workspace, QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_calendar(systemCalendar())
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    connect(&m_workspace, &CalendarWorkspaceState::hiddenSourcesChanged, this,
            &CalendarOverviewModel::regroup);
    connect(&m_workspace, &CalendarWorkspaceState::creationRequestChanged, this,
            &CalendarOverviewModel::requestNewEvent);
    connect(&m_workspace, &CalendarWorkspaceState::periodChanged, this, [this] {
        // The selection goes even when the interval stays the same, so it is cleared here and not
        // in followInterval, which returns early in that case.
        setRangeSelection(std::nullopt);
        followInterval();
    });
    connect(&m_workspace, &CalendarWorkspaceState::dateChanged, this, [this] {
        setRangeSelection(std::nullopt);
        followInterval();
    });
    // Taken once the calendar is set, without grouping or signalling, so that followInterval has
    // an interval to compare the first change with.
    m_interval = visibleInterval();
}

// Moving the date within the same interval, such as from the 10th to the 12th in the month view,
// stops at the comparison. Otherwise the groups are rebuilt before the signal, so its listeners
// find the lists of the new interval.
void CalendarOverviewModel::followInterval()
{
    const CalendarInterval interval = visibleInterval();
    if (interval == m_interval)
        return;
    m_interval = interval;
    regroup();
    Q_EMIT visibleIntervalChanged();
}

void CalendarOverviewModel::setCalendar(const GregorianCalendar &calendar)
{
    const bool newWeek = calendar.firstWeekday() != m_calendar.firstWeekday();
    m_calendar = calendar;
    const CalendarInterval interval = visibleInterval();
    const bool moved = interval != m_interval;
    m_interval = interval;
    // Regrouped even when the interval is equal, because the keys are day starts computed by the
    // calendar that was just replaced.
    regroup();
    // Another first day of the week moves the visible week and the month's columns.
    if (moved || newWeek)
        Q_EMIT visibleIntervalChanged();
}

// Every call regroups and signals, even with an equal list, whereas setSources ignores equal
// sources.
void CalendarOverviewModel::setOccurrences(const QList<CalendarOccurrence> &occurrences)
{
    m_occurrences = occurrences;
    regroup();
}

void CalendarOverviewModel::setSources(const QList<CalendarDisplaySource> &sources)
{
    if (sources == m_sources)
        return;
    m_sources = sources;
    regroup();
}

std::optional<CalendarDisplaySource>
CalendarOverviewModel::source(const CalendarOccurrence &occurrence) const
{
    return CalendarDisplaySource::source(occurrence, m_sources);
}

CalendarInterval CalendarOverviewModel::visibleInterval() const
{
    return visibleInterval(m_workspace.period(), m_workspace.date(), m_calendar);
}

CalendarInterval CalendarOverviewModel::visibleInterval(CalendarViewport period,
                                                        const QDateTime &date,
                                                        const GregorianCalendar &calendar)
{
    using Unit = GregorianCalendar::Unit;
    switch (period.value()) {
    case CalendarViewport::day:
        return calendar.interval(Unit::day, date);
    case CalendarViewport::week:
        return calendar.interval(Unit::week, date);
    case CalendarViewport::month: {
        const QList<QDateTime> days = CalendarViewport::monthGridDays(date, calendar);
        if (days.isEmpty())
            return calendar.interval(Unit::month, date);
        const QDateTime last = days.last();
        // The interval ends where the day after the last grid day begins, so the last day is
        // covered in full.
        return {days.first(), calendar.adding(Unit::day, 1, last).value_or(last.addDays(1))};
    }
    case CalendarViewport::year: {
        const CalendarInterval year = calendar.interval(Unit::year, date);
        // The year is widened by seven days at both ends: 2025 starts at 25 December 2024.
        // Occurrences in those neighbouring days are grouped too.
        return {calendar.adding(Unit::day, -7, year.start).value_or(year.start),
                calendar.adding(Unit::day, 7, year.end).value_or(year.end)};
    }
    }
    return calendar.interval(Unit::day, date);
}

// Each occurrence gets a range of candidate days cut to the interval, and overlaps then decides
// day by day. With an interval from Monday, an event from Sunday 22:00 to Tuesday 10:00 has Monday
// as first and Wednesday as after, so Monday and Tuesday are tested. One without an end counts as
// ending at its start, and one without a start is left out.
CalendarDayGroups CalendarOverviewModel::regroupEvents(const QList<CalendarOccurrence> &visible,
                                                       const CalendarInterval &interval,
                                                       const GregorianCalendar &calendar)
{
    using Unit = GregorianCalendar::Unit;
    CalendarDayGroups groups;
    for (const CalendarOccurrence &occurrence : visible) {
        if (!occurrence.start)
            continue;
        const QDateTime &start = *occurrence.start;
        const QDateTime end = occurrence.end.value_or(start);
        const QDateTime first = std::max(interval.start, calendar.startOfDay(start));
        // The outer max keeps the range from running backwards: an event that ended before the
        // interval gets only the first day as candidate, which overlaps can still reject.
        const QDateTime last = std::max(first, std::min(interval.end, end));
        const QDateTime lastDay = calendar.startOfDay(last);
        const QDateTime after = calendar.adding(Unit::day, 1, lastDay).value_or(lastDay.addDays(1));
        for (const QDateTime &day : CalendarViewport::days({first, after}, calendar)) {
            // The key must be the exact start of the day, since events looks a day up by the same
            // computation.
            if (occurrence.overlaps(day, calendar))
                groups[day.toMSecsSinceEpoch()].append(occurrence);
        }
    }
    for (QList<CalendarOccurrence> &list : groups)
        CalendarOrderings::sortForDisplay(list);
    return groups;
}

void CalendarOverviewModel::regroup()
{
    m_groupedEvents = regroupEvents(CalendarDisplaySource::visibleOccurrences(
                                        m_occurrences, m_sources, m_workspace.hiddenSources()),
                                    visibleInterval(), m_calendar);
    Q_EMIT groupedEventsChanged();
}

// Builds the groups in full and compares them, so it saves the signal and the work of its
// listeners, not the grouping itself.
void CalendarOverviewModel::regroupIfChanged()
{
    CalendarDayGroups groups =
        regroupEvents(CalendarDisplaySource::visibleOccurrences(m_occurrences, m_sources,
                                                                m_workspace.hiddenSources()),
                      visibleInterval(), m_calendar);
    if (groups == m_groupedEvents)
        return;
    m_groupedEvents = std::move(groups);
    Q_EMIT groupedEventsChanged();
}

// Accepts any moment of the day; a day with no occurrences gives an empty list.
QList<CalendarOccurrence> CalendarOverviewModel::events(const QDateTime &on) const
{
    return m_groupedEvents.value(m_calendar.startOfDay(on).toMSecsSinceEpoch());
}

double CalendarOverviewModel::minuteOfDay(const QDateTime &moment, const QDateTime &day) const
{
    return CalendarTimelineGeometry::minuteOfDay(moment, day, m_calendar);
}

bool CalendarOverviewModel::justDragged() const
{
    // The limit is inclusive: 350 ms after the last stamp still counts as just dragged, 351 ms
    // does not. With no stamp the answer is false.
    return m_lastEventDrag && m_lastEventDrag->msecsTo(now()) <= 350;
}

void CalendarOverviewModel::openOccurrence(const CalendarOccurrence &occurrence)
{
    if (justDragged())
        return;
    if (m_showingDay) {
        // The occurrence waits here until daySheetClosed passes it to setInspected, so the
        // inspection does not start while the day sheet is showing.
        m_queuedInspection = occurrence;
        setShowingDay(false);
        return;
    }
    setInspected(occurrence);
}

void CalendarOverviewModel::pressOccurrence()
{
    // This has to be noted at the press: a tremor during the click passes through dragChanged and
    // renews the stamp, so asking at the click could take the tremor for an earlier drag.
    m_pressedAfterDrag = justDragged();
}

// A press 100 ms after a drag only clears the previews. A press a second after it opens the
// occurrence, even if the pointer trembled, because the stamp is dropped before openOccurrence
// checks it.
void CalendarOverviewModel::clickOccurrence(const CalendarOccurrence &occurrence)
{
    setEventInteraction(std::nullopt);
    setRangeSelection(std::nullopt);
    if (m_pressedAfterDrag)
        return;
    // What the tremor of this click previewed is no drag.
    m_lastEventDrag.reset();
    openOccurrence(occurrence);
}

void CalendarOverviewModel::createEvent(const QDateTime &day)
{
    // The date moves first because the queued request is only a flag: daySheetClosed takes the day
    // from the workspace's date.
    m_workspace.setDate(day);
    if (m_showingDay) {
        m_queuedCreation = true;
        setShowingDay(false);
        return;
    }
    // The new id makes the request differ from the one before, so setCreation signals again even
    // for the same day.
    setCreation(CreationRequest{QUuid::createUuid(), day, std::nullopt});
}

void CalendarOverviewModel::commitSelection(const CalendarSelection &selection)
{
    if (!canCreate()) {
        setRangeSelection(std::nullopt);
        return;
    }
    m_workspace.setSelectedDay(selection.interval.start);
    // The range selection is not cleared on this path; creationClosed removes it once the editor
    // is done.
    setCreation(CreationRequest{QUuid::createUuid(), selection.interval.start, selection});
}

void CalendarOverviewModel::selectDay(const QDateTime &day, bool keepSheetClosed)
{
    m_workspace.setSelectedDay(day);
    const CalendarDateParts a = m_calendar.parts(day);
    const CalendarDateParts b = m_calendar.parts(m_workspace.date());
    // The date follows only into another month: from 10 March, choosing 20 March leaves it,
    // choosing 1 April moves it. The year is compared too, so March of the next year also moves
    // it.
    if (a.year != b.year || a.month != b.month)
        m_workspace.setDate(day);
    if (!keepSheetClosed)
        setShowingDay(true);
}

void CalendarOverviewModel::daySheetClosed()
{
    setShowingDay(false);
    if (m_queuedInspection) {
        // Copied before the reset, which destroys the queued value. The queue is already empty
        // when setInspected signals, so a listener that comes back here does not open it twice.
        const CalendarOccurrence occurrence = *m_queuedInspection;
        m_queuedInspection.reset();
        setInspected(occurrence);
    }
    if (m_queuedCreation) {
        m_queuedCreation = false;
        setCreation(CreationRequest{QUuid::createUuid(), m_workspace.date(), std::nullopt});
    }
}

void CalendarOverviewModel::requestNewEvent()
{
    if (canCreate())
        setCreation(CreationRequest{QUuid::createUuid(), m_workspace.date(), std::nullopt});
}

std::optional<CalendarInterval>
CalendarOverviewModel::dragChanged(const CalendarOccurrence &occurrence, const QDateTime &day,
                                   CalendarEventTiming::Action action, const EventLayout &layout,
                                   QPointF start, QPointF current)
{
    if (!canReschedule(occurrence))
        return std::nullopt;
    const auto dragged =
        EventInteraction::dragged(occurrence, day, action, layout, start, current, m_calendar);
    if (!dragged)
        return std::nullopt;
    // Stamped at every movement that gives a target, so the 350 ms run from the latest one.
    m_lastEventDrag = now();
    setEventInteraction(dragged);
    // The interval's end is exclusive, so one second is taken off: 11 March 00:00 to 13 March
    // 00:00 selects the 11th and 12th, not the 13th.
    if (layout.kind == EventLayout::Kind::month)
        setRangeSelection(CalendarSelection::allDay(dragged->interval.start,
                                                    dragged->interval.end.addSecs(-1), m_calendar));
    return dragged->interval;
}

std::optional<CalendarInterval>
CalendarOverviewModel::dragEnded(const CalendarOccurrence &occurrence, const QDateTime &day,
                                 CalendarEventTiming::Action action, const EventLayout &layout,
                                 QPointF start, QPointF current)
{
    // The target is computed again from the points given, not read from the stored preview, so a
    // release beyond the last previewed point counts.
    const auto dragged =
        EventInteraction::dragged(occurrence, day, action, layout, start, current, m_calendar);
    if (!dragged)
        return std::nullopt;
    m_lastEventDrag = now();
    setEventInteraction(std::nullopt);
    setRangeSelection(std::nullopt);
    return dragged->interval;
}

void CalendarOverviewModel::commitDrag(const CalendarOccurrence &occurrence, const QDateTime &day,
                                       CalendarEventTiming::Action action,
                                       const EventLayout &layout, QPointF start, QPointF current)
{
    // Permission is asked again at the release, since dragEnded does not check it.
    if (!canReschedule(occurrence))
        return;
    const auto target = dragEnded(occurrence, day, action, layout, start, current);
    if (!target || !m_reschedule)
        return;
    // The callback returns text only for a refusal or failure; an empty optional leaves the stored
    // error as it was. The previews are already gone when it runs.
    if (const auto refusal = m_reschedule(occurrence, *target))
        setReschedulingError(*refusal);
}

void CalendarOverviewModel::dragCancelled()
{
    // Stamped only if a preview was showing, so the release after a cancelled drag opens nothing,
    // while a cancel without a drag does not block the next click.
    if (m_eventInteraction)
        m_lastEventDrag = now();
    setEventInteraction(std::nullopt);
    setRangeSelection(std::nullopt);
}

// Both the id and the day must match, because an occurrence over several days is listed under each
// of them and only the day held by the interaction shows the preview.
std::optional<EventInteraction>
CalendarOverviewModel::interaction(const CalendarOccurrence &occurrence, const QDateTime &day) const
{
    if (m_eventInteraction && m_eventInteraction->id == occurrence.id() &&
        m_calendar.isSameDay(m_eventInteraction->day, day))
        return m_eventInteraction;
    return std::nullopt;
}

void CalendarOverviewModel::setShowingDay(bool showing)
{
    if (showing == m_showingDay)
        return;
    m_showingDay = showing;
    Q_EMIT showingDayChanged();
}

void CalendarOverviewModel::setInspected(const std::optional<CalendarOccurrence> &occurrence)
{
    if (occurrence == m_inspected)
        return;
    m_inspected = occurrence;
    Q_EMIT inspectedChanged();
}

void CalendarOverviewModel::setCreation(const std::optional<CreationRequest> &request)
{
    if (request == m_creation)
        return;
    m_creation = request;
    Q_EMIT creationChanged();
}

void CalendarOverviewModel::creationClosed()
{
    setCreation(std::nullopt);
    setRangeSelection(std::nullopt);
}

void CalendarOverviewModel::setRangeSelection(const std::optional<CalendarSelection> &selection)
{
    if (selection == m_rangeSelection)
        return;
    m_rangeSelection = selection;
    Q_EMIT rangeSelectionChanged();
}

void CalendarOverviewModel::setEventInteraction(const std::optional<EventInteraction> &interaction)
{
    if (interaction == m_eventInteraction)
        return;
    m_eventInteraction = interaction;
    Q_EMIT eventInteractionChanged();
}

void CalendarOverviewModel::setReschedulingError(const std::optional<QString> &message)
{
    // The same text twice in a row signals once; the message has to be reset to none in between
    // for a repeated refusal to be announced.
    if (message == m_reschedulingError)
        return;
    m_reschedulingError = message;
    Q_EMIT reschedulingErrorChanged();
}

void CalendarOverviewModel::setChoosingDate(bool choosing)
{
    if (choosing == m_choosingDate)
        return;
    m_choosingDate = choosing;
    Q_EMIT choosingDateChanged();
}

void CalendarOverviewModel::setResolving(bool resolving)
{
    if (resolving == m_resolving)
        return;
    m_resolving = resolving;
    Q_EMIT resolvingChanged();
}

} // namespace brivalen
