#include "app/calendar/EventInteraction.h"

#include <algorithm>
#include <cmath>

namespace brivalen {

qint64 roundedAwayFromZero(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Drags never span more than a few thousand days or rows; keep the conversion defined.
    return qint64(std::clamp(std::round(value), -1.0e12, 1.0e12));
}

std::optional<EventInteraction>
EventInteraction::dragged(const CalendarOccurrence &occurrence, const QDateTime &day,
                          CalendarEventTiming::Action action, const EventLayout &layout,
                          QPointF start, QPointF current, const GregorianCalendar &calendar)
{
    using Action = CalendarEventTiming::Action;
    if (!occurrence.start || !occurrence.end || !(*occurrence.end > *occurrence.start))
        return std::nullopt;
    const double dx = current.x() - start.x();
    const double dy = current.y() - start.y();
    const qint64 columns = roundedAwayFromZero(dx / std::max(layout.column, 1.0));
    qint64 days = 0;
    qint64 minutes = 0;
    qint64 rows = 0;
    qint64 shownColumns = columns;
    switch (layout.kind) {
    case EventLayout::Kind::timeline:
        days = action == Action::move ? columns : 0;
        minutes = roundedAwayFromZero(dy / 15) * 15;
        shownColumns = days;
        break;
    case EventLayout::Kind::banner:
        days = columns;
        break;
    case EventLayout::Kind::month:
        rows = roundedAwayFromZero(dy / std::max(layout.row, 1.0));
        days = columns + 7 * rows;
        break;
    }
    const CalendarInterval target = CalendarEventTiming::adjusted(
        {*occurrence.start, *occurrence.end}, action, days, minutes, occurrence.isAllDay, calendar);
    return EventInteraction{occurrence.id(), day, action, target, days, shownColumns, rows};
}

} // namespace brivalen
