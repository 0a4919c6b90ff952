/*
 * Identifies one dated instance and decides on which days it shows. The constructor leaves the
 * account and the collection path unset. Setting the account later changes `id`, which then puts
 * account and path in front of the UID.
 */
#include "core/calendar/CalendarOccurrence.h"

namespace brivalen {

CalendarOccurrence::CalendarOccurrence(CalendarObject object, QString path,
                                       std::optional<QDateTime> start, std::optional<QDateTime> end,
                                       bool isAllDay, bool isExpanded, bool isUnexpandedSeries)
    : object(std::move(object))
    , path(std::move(path))
    , start(std::move(start))
    , end(std::move(end))
    , isAllDay(isAllDay)
    , isExpanded(isExpanded)
    , isUnexpandedSeries(isUnexpandedSeries)
{
}

QString CalendarOccurrence::id() const
{
    QString result;
    if (accountID)
        result = accountID->toString(QUuid::WithoutBraces).toUpper() + u':' + path + u':';
    result += object.uid().value_or(path);
    // UID "u1" with a start of 5400000 ms and no account gives "u1@5400"; without a start the
    // suffix is left out.
    if (start) {
        // Whole seconds, the fraction dropped toward zero.
        result += u'@' + QString::number(start->toMSecsSinceEpoch() / 1000);
    }
    return result;
}

std::optional<CalendarObject::Kind> CalendarOccurrence::kind() const
{
    return CalendarObject::kind(object.component.name);
}

bool CalendarOccurrence::isEditable() const
{
    // An expanded instance is refused even when its object carries no recurrence property.
    return !object.isRecurring() && !object.hasAttendees() && !isExpanded;
}

bool CalendarOccurrence::overlaps(const QDateTime &day, const GregorianCalendar &calendar) const
{
    if (!start)
        return false;
    const CalendarInterval dayInterval = calendar.interval(GregorianCalendar::Unit::day, day);
    QDateTime from = *start;
    QDateTime to = end ? *end : *start;
    if (isAllDay) {
        from = calendar.startOfDay(*start);
        to = calendar.startOfDay(end ? *end : *start);
    }
    // An occurrence without length is tested as a point, since the test below would miss one at
    // the very start of the day.
    if (to <= from)
        return dayInterval.contains(from);
    // The end is exclusive: an event from 22:00 to 00:00 does not show on the following day.
    return from < dayInterval.end && to > dayInterval.start;
}

} // namespace brivalen
