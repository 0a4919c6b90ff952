/*
 * Reads iCalendar date properties into values of four forms and turns such values back into
 * property text, wall-clock parts or instants. The form decides which members carry meaning, so
 * conversions look at it before touching the rest. On reading, ICalendarDateText gives the
 * wall-clock parts and a calendar of the right zone turns them into an instant; writing takes the
 * opposite path. Both public constructors build their value through the make functions and assign
 * it to the whole object. A zoned value keeps its TZID text, plus the offsets when the resource
 * defines the zone, so it can be converted later without that resource.
 */
#include "core/calendar/ICalendarDate.h"

#include "core/calendar/ICalendarDateText.h"
#include "core/calendar/ICalendarTimeZone.h"

namespace brivalen {

ICalendarDate ICalendarDate::makeDay(qint64 year, qint64 month, qint64 day)
{
    ICalendarDate d;
    d.m_form = Form::day;
    d.m_year = year;
    d.m_month = month;
    d.m_day = day;
    return d;
}

ICalendarDate ICalendarDate::makeZoned(const QDateTime &instant, const QString &timeZone,
                                       std::shared_ptr<const ZoneOffsets> definedZone)
{
    ICalendarDate d;
    d.m_form = Form::zoned;
    // The instant is held in UTC and the zone is kept apart from it in m_timeZone and
    // m_definedZone. m_written stays empty here, so wallClock works the time out from the instant
    // unless the reading constructor fills it in afterwards.
    d.m_instant = instant.toUTC();
    d.m_timeZone = timeZone;
    d.m_definedZone = std::move(definedZone);
    return d;
}

ICalendarDate ICalendarDate::makeUTC(const QDateTime &instant)
{
    ICalendarDate d;
    d.m_form = Form::utc;
    d.m_instant = instant.toUTC();
    return d;
}

namespace {

// The names the time-zone database gives to UTC itself.
bool namesUTC(const QString &id)
{
    // The comparison is exact and case-sensitive: "Etc/UTC" matches, "utc" does not and would be
    // written with a TZID.
    static const QStringList names = {QStringLiteral("UTC"),
                                      QStringLiteral("Etc/UTC"),
                                      QStringLiteral("Etc/UCT"),
                                      QStringLiteral("UCT"),
                                      QStringLiteral("Etc/Universal"),
                                      QStringLiteral("Universal"),
                                      QStringLiteral("Etc/Zulu"),
                                      QStringLiteral("Zulu"),
                                      QStringLiteral("Z"),
                                      QStringLiteral("GMT"),
                                      QStringLiteral("Etc/GMT"),
                                      QStringLiteral("Etc/GMT0"),
                                      QStringLiteral("Etc/GMT+0"),
                                      QStringLiteral("Etc/GMT-0"),
                                      QStringLiteral("GMT0"),
                                      QStringLiteral("GMT+0"),
                                      QStringLiteral("GMT-0"),
                                      QStringLiteral("Etc/Greenwich"),
                                      QStringLiteral("Greenwich")};
    return names.contains(id);
}

} // namespace

ICalendarDate ICalendarDate::makeInZone(const QDateTime &instant, const GregorianCalendar &calendar)
{
    // A zone defined by the resource may be called "UTC" and still have offsets of its own, so it
    // keeps its TZID. Only a zone without such offsets is turned into a "Z" value by its name.
    if (!calendar.definedZone() && namesUTC(calendar.timeZoneID()))
        return makeUTC(instant);
    return makeZoned(instant, calendar.timeZoneID(), calendar.definedZone());
}

ICalendarDate ICalendarDate::makeFloating(const CalendarDateParts &components)
{
    ICalendarDate d;
    d.m_form = Form::floating;
    d.m_components = components;
    return d;
}

CalendarDateParts ICalendarDate::dateTimeComponents(const QString &text)
{
    return ICalendarDateText::dateTime(text);
}

std::optional<ICalendarDate> ICalendarDate::read(const ICalendarComponent &component,
                                                 const QString &name,
                                                 const QList<ICalendarComponent> &timeZones)
{
    const ICalendarProperty *property = component.property(name);
    if (!property)
        return std::nullopt;
    try {
        // Malformed text and an unresolved TZID both end in the catch below. A caller that needs
        // to know the reason has to use this constructor directly.
        return ICalendarDate(*property, timeZones);
    } catch (const ICalendarError &) {
        return std::nullopt;
    }
}

ICalendarDate::ICalendarDate(const ICalendarProperty &property,
                             const QList<ICalendarComponent> &timeZones)
{
    const ICalendarDateText::Value value = ICalendarDateText::read(property);
    const CalendarDateParts &parts = value.parts;
    if (value.form == ICalendarDateText::Form::day) {
        *this = makeDay(parts.year, parts.month, parts.day);
        return;
    }
    if (value.form == ICalendarDateText::Form::utc) {
        // A default calendar works in UTC. The text check lets day 31 through for any month, so a
        // result of none still has to be handled here.
        const auto instant = GregorianCalendar().date(parts);
        if (!instant)
            throw ICalendarError::malformed(QStringLiteral("instant invalide : ") +
                                            ICalendar::trimmedBlanks(property.value));
        *this = makeUTC(*instant);
        return;
    }
    // Only local date-times get this far. A TZID on an all-day or "Z" value is ignored because
    // those forms have already returned.
    const auto tzid = property.parameter(QStringLiteral("TZID"));
    if (!tzid) {
        *this = makeFloating(parts);
        return;
    }
    std::optional<GregorianCalendar> calendar;
    // Stays null when the database knows the TZID, which takes precedence over a VTIMEZONE of the
    // same name. A null here later tells zoneCalendar to look the name up again.
    std::shared_ptr<const ZoneOffsets> defined;
    if (const auto zone = GregorianCalendar::resolveTimeZone(*tzid))
        calendar.emplace(*zone);
    else if ((defined = ICalendarTimeZone::definedZone(*tzid, timeZones)))
        calendar.emplace(defined, *tzid);
    else
        throw ICalendarError::unresolvedTimeZone(*tzid);
    const auto instant = calendar->date(parts);
    if (!instant)
        throw ICalendarError::malformed(QStringLiteral("instant invalide : ") +
                                        ICalendar::trimmedBlanks(property.value));
    *this = makeZoned(*instant, *tzid, std::move(defined));
    // Has to follow the assignment to *this, which replaces the whole object and would empty
    // m_written again.
    m_written = parts;
}

ICalendarDate::ICalendarDate(const QDateTime &date, const std::optional<ICalendarDate> &like,
                             bool isAllDay, const GregorianCalendar &calendar)
{
    // All-day wins over `like`: a timed value that becomes all-day keeps nothing of its former
    // zone or form.
    if (isAllDay) {
        *this = dayOf(date, calendar);
        return;
    }
    // Form::day also covers the case without a previous value. Both lead to makeInZone, since an
    // all-day value has no zone that a new timed value could take over. In the other cases `like`
    // is set, so it can be dereferenced.
    const Form form = like ? like->form() : Form::day;
    switch (form) {
    case Form::zoned:
        *this = makeZoned(date, like->timeZone(), like->definedZone());
        break;
    case Form::utc:
        *this = makeUTC(date);
        break;
    case Form::floating:
        *this = makeFloating(calendar.parts(date));
        break;
    case Form::day:
        *this = makeInZone(date, calendar);
        break;
    }
}

ICalendarProperty ICalendarDate::property(const QString &name) const
{
    switch (m_form) {
    case Form::day:
        // VALUE=DATE is written out because a date property otherwise defaults to a date-time.
        // Year 987 gives "0987", which keeps the text at eight characters.
        return {name,
                {ICalendarParameter::written(QStringLiteral("VALUE"), QStringLiteral("DATE"))},
                QString::asprintf("%04lld%02lld%02lld", static_cast<long long>(m_year),
                                  static_cast<long long>(m_month), static_cast<long long>(m_day))};
    case Form::zoned: {
        // The text comes from m_instant and not from m_written, so a time that the zone skips is
        // written as the clock time of its instant.
        const auto calendar = zoneCalendar();
        return {name,
                {ICalendarParameter::written(QStringLiteral("TZID"), m_timeZone)},
                dateTimeText(m_instant, calendar ? *calendar : GregorianCalendar())};
    }
    case Form::utc:
        return {name, {}, utcText(m_instant)};
    case Form::floating:
        return {name, {}, ICalendarDateText::format(m_components)};
    }
    return {name, {}, {}};
}

std::optional<GregorianCalendar> ICalendarDate::zoneCalendar(int firstWeekday) const
{
    if (m_form != Form::zoned)
        return std::nullopt;
    // Tested before the database because the offsets were stored with this value. When reading
    // from a property, they are set only for a TZID that the database does not resolve.
    if (m_definedZone)
        return GregorianCalendar(m_definedZone, m_timeZone, firstWeekday);
    if (const auto zone = GregorianCalendar::resolveTimeZone(m_timeZone))
        return GregorianCalendar(*zone, firstWeekday);
    return std::nullopt;
}

CalendarDateParts ICalendarDate::wallClock(const GregorianCalendar &calendar) const
{
    switch (m_form) {
    case Form::day:
        return CalendarDateParts{m_year, int(m_month), int(m_day), 12, 0, 0};
    case Form::floating:
        return m_components;
    case Form::zoned:
        // Only the constructor that reads a property sets m_written. For other zoned values the
        // value's own zone comes next, and the caller's calendar serves only when that zone cannot
        // be resolved.
        if (m_written)
            return *m_written;
        if (const auto own = zoneCalendar())
            return own->parts(m_instant);
        return calendar.parts(m_instant);
    case Form::utc:
        return GregorianCalendar().parts(m_instant);
    }
    return calendar.parts(m_instant);
}

QString ICalendarDate::dateTimeText(const QDateTime &instant, const GregorianCalendar &calendar)
{
    return ICalendarDateText::format(calendar.parts(instant));
}

QString ICalendarDate::utcText(const QDateTime &instant)
{
    static const GregorianCalendar utc;
    return dateTimeText(instant, utc) + u'Z';
}

std::optional<QDateTime> ICalendarDate::date(const QTimeZone &zone) const
{
    // These forms already hold their instant, so no calendar has to be built from the zone.
    if (m_form == Form::zoned || m_form == Form::utc)
        return m_instant;
    return date(GregorianCalendar(zone));
}

std::optional<QDateTime> ICalendarDate::date(const GregorianCalendar &calendar) const
{
    switch (m_form) {
    case Form::zoned:
    case Form::utc:
        return m_instant;
    case Form::floating:
        return calendar.date(m_components);
    case Form::day:
        // makeDay accepts any 64-bit numbers, so the range is checked before the casts to int: a
        // month of 4294967297 would otherwise narrow to 1 and look valid.
        if (m_year < -100000 || m_year > 100000 || m_month < 1 || m_month > 12 || m_day < 1 ||
            m_day > 31)
            return std::nullopt;
        // Some zones change their clocks at midnight and have no 00:00 on that day; noon keeps
        // clear of that gap.
        return calendar.date(CalendarDateParts{m_year, int(m_month), int(m_day), 12, 0, 0});
    }
    return std::nullopt;
}

ICalendarDate ICalendarDate::dayOf(const QDateTime &instant, const GregorianCalendar &calendar)
{
    const CalendarDateParts p = calendar.parts(instant);
    return makeDay(p.year, p.month, p.day);
}

ICalendarDate ICalendarDate::dayAfter(const QDateTime &instant, const GregorianCalendar &calendar)
{
    // The step is asked of the calendar as one day and not as 86400 seconds, since a day with a
    // clock change lasts 23 or 25 hours. If the calendar gives no result, the instant's own day is
    // returned.
    const auto next = calendar.adding(GregorianCalendar::Unit::day, 1, instant);
    return dayOf(next ? *next : instant, calendar);
}

QDateTime ICalendarDate::dayBefore(const QDateTime &instant, const GregorianCalendar &calendar)
{
    // Unlike dayAfter this returns an instant, not an all-day value. It hands back the input
    // unchanged when the calendar has no result, so the return value is not certain to be earlier.
    const auto previous = calendar.adding(GregorianCalendar::Unit::day, -1, instant);
    return previous ? *previous : instant;
}

bool ICalendarDate::operator==(const ICalendarDate &other) const
{
    // Values of different forms are unequal even when they name the same moment: 12:00 UTC written
    // with "Z" does not equal the same instant with a TZID.
    if (m_form != other.m_form)
        return false;
    switch (m_form) {
    case Form::day:
        return m_year == other.m_year && m_month == other.m_month && m_day == other.m_day;
    case Form::zoned:
        // m_definedZone and m_written are left out, so a value read from text equals one built
        // from the same instant and TZID.
        return m_instant == other.m_instant && m_timeZone == other.m_timeZone;
    case Form::utc:
        return m_instant == other.m_instant;
    case Form::floating:
        return m_components == other.m_components;
    }
    return false;
}

} // namespace brivalen
