#include "core/calendar/ICalendarDate.h"

#include "core/calendar/ICalendarTimeZone.h"

namespace brivalen {

namespace {

// A base-10 integer with an optional sign, nothing else.
std::optional<qint64> readInteger(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'+' || text[0] == u'-') {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9' || value > 100000000000000000LL)
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

QString formatDateTime(qint64 year, int month, int day, int hour, int minute, int second)
{
    const auto twoDigits = [](int value) { return value >= 0 && value <= 99; };
    if (year < 0 || year > 9999 || !twoDigits(month) || !twoDigits(day) || !twoDigits(hour) ||
        !twoDigits(minute) || !twoDigits(second)) {
        return QString::asprintf("%04lld%02d%02dT%02d%02d%02d", static_cast<long long>(year), month,
                                 day, hour, minute, second);
    }
    // The usual case, written without printf: it is on the path of every date written.
    QString text(15, u'T');
    QChar *out = text.data();
    const auto put = [&out](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i) {
            out[i] = QChar(char16_t(u'0' + value % 10));
            value /= 10;
        }
        out += digits;
    };
    put(int(year), 4);
    put(month, 2);
    put(day, 2);
    ++out;
    put(hour, 2);
    put(minute, 2);
    put(second, 2);
    return text;
}

} // namespace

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

ICalendarDate ICalendarDate::makeFloating(const CalendarDateParts &components)
{
    ICalendarDate d;
    d.m_form = Form::floating;
    d.m_components = components;
    return d;
}

CalendarDateParts ICalendarDate::dateTimeComponents(const QString &text)
{
    auto fail = [&]() {
        return ICalendarError::malformed(QStringLiteral("instant invalide : ") + text);
    };
    QStringView rest(text);
    if (rest.endsWith(u'Z'))
        rest.chop(1);
    const qsizetype t = rest.indexOf(u'T');
    if (t != 8 || rest.size() != 15 || rest.indexOf(u'T', t + 1) >= 0)
        throw fail();
    const auto year = readInteger(rest.mid(0, 4));
    const auto month = readInteger(rest.mid(4, 2));
    const auto day = readInteger(rest.mid(6, 2));
    const auto hour = readInteger(rest.mid(9, 2));
    const auto minute = readInteger(rest.mid(11, 2));
    const auto second = readInteger(rest.mid(13, 2));
    if (!year || !month || !day || !hour || !minute || !second)
        throw fail();
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour < 0 || *hour > 23 ||
        *minute < 0 || *minute > 59 || *second < 0 || *second > 60)
        throw fail();
    return CalendarDateParts{*year, int(*month), int(*day), int(*hour), int(*minute), int(*second)};
}

std::optional<ICalendarDate> ICalendarDate::read(const ICalendarComponent &component,
                                                 const QString &name,
                                                 const QList<ICalendarComponent> &timeZones)
{
    const ICalendarProperty *property = component.property(name);
    if (!property)
        return std::nullopt;
    try {
        return ICalendarDate(*property, timeZones);
    } catch (const ICalendarError &) {
        return std::nullopt;
    }
}

ICalendarDate::ICalendarDate(const ICalendarProperty &property,
                             const QList<ICalendarComponent> &timeZones)
{
    const QString value = ICalendar::trimmedBlanks(property.value);
    const auto valueType = property.parameter(QStringLiteral("VALUE"));
    const bool dateOnly = (valueType && valueType->compare(u"DATE", Qt::CaseInsensitive) == 0) ||
                          (value.size() == 8 && !value.contains(u'T'));
    if (dateOnly) {
        auto fail = [&]() {
            return ICalendarError::malformed(QStringLiteral("date invalide : ") + value);
        };
        if (value.size() != 8)
            throw fail();
        const auto year = readInteger(QStringView(value).mid(0, 4));
        const auto month = readInteger(QStringView(value).mid(4, 2));
        const auto day = readInteger(QStringView(value).mid(6, 2));
        if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31)
            throw fail();
        *this = makeDay(*year, *month, *day);
        return;
    }
    const CalendarDateParts parts = dateTimeComponents(value);
    if (value.endsWith(u'Z')) {
        const auto instant = GregorianCalendar().date(parts);
        if (!instant)
            throw ICalendarError::malformed(QStringLiteral("instant invalide : ") + value);
        *this = makeUTC(*instant);
        return;
    }
    const auto tzid = property.parameter(QStringLiteral("TZID"));
    if (!tzid) {
        *this = makeFloating(parts);
        return;
    }
    std::optional<GregorianCalendar> calendar;
    std::shared_ptr<const ZoneOffsets> defined;
    if (const auto zone = GregorianCalendar::resolveTimeZone(*tzid))
        calendar.emplace(*zone);
    else if ((defined = ICalendarTimeZone::definedZone(*tzid, timeZones)))
        calendar.emplace(defined, *tzid);
    else
        throw ICalendarError::unresolvedTimeZone(*tzid);
    const auto instant = calendar->date(parts);
    if (!instant)
        throw ICalendarError::malformed(QStringLiteral("instant invalide : ") + value);
    *this = makeZoned(*instant, *tzid, std::move(defined));
    m_written = parts;
}

ICalendarDate::ICalendarDate(const QDateTime &date, const std::optional<ICalendarDate> &like,
                             bool isAllDay, const GregorianCalendar &calendar)
{
    if (isAllDay) {
        *this = dayOf(date, calendar);
        return;
    }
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
        *this = makeZoned(date, calendar.timeZoneID(), calendar.definedZone());
        break;
    }
}

ICalendarProperty ICalendarDate::property(const QString &name) const
{
    switch (m_form) {
    case Form::day:
        return {name,
                {ICalendarParameter{QStringLiteral("VALUE"), QStringLiteral("DATE"), false}},
                QString::asprintf("%04lld%02lld%02lld", static_cast<long long>(m_year),
                                  static_cast<long long>(m_month), static_cast<long long>(m_day))};
    case Form::zoned: {
        const auto calendar = zoneCalendar();
        return {name,
                {ICalendarParameter{QStringLiteral("TZID"), m_timeZone, false}},
                dateTimeText(m_instant, calendar ? *calendar : GregorianCalendar())};
    }
    case Form::utc:
        return {name, {}, utcText(m_instant)};
    case Form::floating:
        return {name,
                {},
                formatDateTime(m_components.year, m_components.month, m_components.day,
                               m_components.hour, m_components.minute, m_components.second)};
    }
    return {name, {}, {}};
}

std::optional<GregorianCalendar> ICalendarDate::zoneCalendar(int firstWeekday) const
{
    if (m_form != Form::zoned)
        return std::nullopt;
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
    const CalendarDateParts p = calendar.parts(instant);
    return formatDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

QString ICalendarDate::utcText(const QDateTime &instant)
{
    static const GregorianCalendar utc;
    return dateTimeText(instant, utc) + u'Z';
}

std::optional<QDateTime> ICalendarDate::date(const QTimeZone &zone) const
{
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
        if (m_year < -100000 || m_year > 100000 || m_month < 1 || m_month > 12 || m_day < 1 ||
            m_day > 31)
            return std::nullopt;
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
    const auto next = calendar.adding(GregorianCalendar::Unit::day, 1, instant);
    return dayOf(next ? *next : instant, calendar);
}

QDateTime ICalendarDate::dayBefore(const QDateTime &instant, const GregorianCalendar &calendar)
{
    const auto previous = calendar.adding(GregorianCalendar::Unit::day, -1, instant);
    return previous ? *previous : instant;
}

bool ICalendarDate::operator==(const ICalendarDate &other) const
{
    if (m_form != other.m_form)
        return false;
    switch (m_form) {
    case Form::day:
        return m_year == other.m_year && m_month == other.m_month && m_day == other.m_day;
    case Form::zoned:
        return m_instant == other.m_instant && m_timeZone == other.m_timeZone;
    case Form::utc:
        return m_instant == other.m_instant;
    case Form::floating:
        return m_components == other.m_components;
    }
    return false;
}

} // namespace brivalen
