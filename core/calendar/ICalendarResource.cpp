/*
 * Puts one object into a calendar resource and adds the time-zone definitions it needs. calendar
 * copies the given resource or starts a new one, uses sameIdentity to find the child to replace,
 * then inserts definitions for the TZIDs that have none. Identity compares dates, so the
 * resource's own VTIMEZONE components are gathered before the children are compared.
 */
#include "core/calendar/ICalendarResource.h"

#include "core/calendar/ICalendarDate.h"
#include "core/calendar/ICalendarTimeZone.h"

namespace brivalen::ICalendar {

namespace {

std::optional<QString> uidOf(const ICalendarComponent &c)
{
    return c.text(QStringLiteral("UID"));
}

std::optional<ICalendarDate> recurrenceIDOf(const ICalendarComponent &c,
                                            const QList<ICalendarComponent> &timeZones)
{
    return ICalendarDate::read(c, QStringLiteral("RECURRENCE-ID"), timeZones);
}

// Every TZID parameter of the component and its children, in order of first appearance.
void collectTimeZoneIDs(const ICalendarComponent &component, QStringList &ids)
{
    for (const ICalendarProperty &property : component.properties) {
        if (const auto tzid = property.parameter(QStringLiteral("TZID"))) {
            // Repeated names are dropped, so a zone used by both start and end is looked up once.
            if (!tzid->isEmpty() && !ids.contains(*tzid))
                ids.append(*tzid);
        }
    }
    // Nested components can name zones of their own, so the search goes all the way down.
    for (const ICalendarComponent &child : component.children)
        collectTimeZoneIDs(child, ids);
}

bool definesTimeZone(const ICalendarComponent &calendar, const QString &tzid)
{
    for (const ICalendarComponent &child : calendar.children) {
        // The component name ignores case, but the TZID has to match exactly.
        if (child.name.compare(u"VTIMEZONE", Qt::CaseInsensitive) == 0 &&
            child.text(QStringLiteral("TZID")) == tzid)
            return true;
    }
    return false;
}

} // namespace

bool sameIdentity(const ICalendarComponent &component, const ICalendarComponent &other,
                  const QList<ICalendarComponent> &timeZones)
{
    // Two missing values compare equal, so objects without a RECURRENCE-ID match by UID alone. A
    // changed occurrence with a readable RECURRENCE-ID stays apart from its series, although both
    // share the UID.
    return uidOf(component) == uidOf(other) &&
           recurrenceIDOf(component, timeZones) == recurrenceIDOf(other, timeZones);
}

ICalendarComponent calendar(const ICalendarComponent &wrapping,
                            const std::optional<ICalendarComponent> &in, const QString &productID)
{
    ICalendarComponent result;
    if (in) {
        result = *in;
        result.replaceProperty(QStringLiteral("PRODID"),
                               ICalendarProperty{QStringLiteral("PRODID"), {}, productID});
        bool replaced = false;
        const QList<ICalendarComponent> timeZones = ICalendarTimeZone::timeZones(in->children);
        for (ICalendarComponent &child : result.children) {
            if (sameIdentity(child, wrapping, timeZones)) {
                // Replacing in place keeps the order of the children; only the first match is
                // replaced.
                child = wrapping;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            result.children.append(wrapping);
    } else {
        result.name = QStringLiteral("VCALENDAR");
        result.properties = {
            ICalendarProperty{QStringLiteral("VERSION"), {}, QStringLiteral("2.0")},
            ICalendarProperty{QStringLiteral("PRODID"), {}, productID}};
        result.children = {wrapping};
    }

    // RFC 5545 asks for a VTIMEZONE for every TZID that the calendar uses.
    QStringList ids;
    // Only the object's own zones are collected. Other children keep whatever definitions the
    // calendar already has for them.
    collectTimeZoneIDs(wrapping, ids);
    // New zones go after the leading VTIMEZONE components and thus before the objects. Moving
    // insertAt on after each insertion keeps them in the order in which the object names them.
    qsizetype insertAt = 0;
    while (insertAt < result.children.size() &&
           result.children[insertAt].name.compare(u"VTIMEZONE", Qt::CaseInsensitive) == 0)
        ++insertAt;
    for (const QString &tzid : ids) {
        if (definesTimeZone(result, tzid))
            continue;
        // Gives none when the database does not resolve the TZID, and the calendar then gets no
        // definition for it.
        if (auto zone = ICalendarTimeZone::component(tzid, wrapping)) {
            result.children.insert(insertAt, *zone);
            ++insertAt;
        }
    }
    return result;
}

} // namespace brivalen::ICalendar
