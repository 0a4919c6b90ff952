#pragma once

#include "core/calendar/GregorianCalendar.h"
#include "core/calendar/ICalendar.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace brivalen {

// Every iCalendar date value, in one of four forms.
class ICalendarDate {
public:
    enum class Form { day, zoned, utc, floating };

    static ICalendarDate makeDay(qint64 year, qint64 month, qint64 day);
    // `definedZone`: the offsets of a zone that the resource defines itself, for a TZID that the
    // time-zone database does not know.
    static ICalendarDate makeZoned(const QDateTime &instant, const QString &timeZone,
                                   std::shared_ptr<const ZoneOffsets> definedZone = nullptr);
    static ICalendarDate makeUTC(const QDateTime &instant);
    // An instant written in the calendar's zone: a UTC zone as UTC ("…Z", no TZID), any other
    // with its TZID.
    static ICalendarDate makeInZone(const QDateTime &instant, const GregorianCalendar &calendar);
    static ICalendarDate makeFloating(const CalendarDateParts &components);

    // Reads a date property; throws ICalendarError. A TZID that the time-zone database does not
    // know is read with the VTIMEZONE of that TZID among `timeZones` (the resource's own).
    explicit ICalendarDate(const ICalendarProperty &property,
                           const QList<ICalendarComponent> &timeZones = {});
    // The component's date property of that name; none when it is missing or unreadable.
    static std::optional<ICalendarDate> read(const ICalendarComponent &component,
                                             const QString &name,
                                             const QList<ICalendarComponent> &timeZones = {});
    // A new date in the form of the one it replaces (see the event timing).
    ICalendarDate(const QDateTime &date, const std::optional<ICalendarDate> &like, bool isAllDay,
                  const GregorianCalendar &calendar);

    Form form() const { return m_form; }
    bool isAllDay() const { return m_form == Form::day; }
    // `day`: the three numbers.
    qint64 year() const { return m_year; }
    qint64 month() const { return m_month; }
    qint64 day() const { return m_day; }
    // `zoned` and `utc`: the instant.
    const QDateTime &instant() const { return m_instant; }
    // `zoned`: the TZID text as written.
    const QString &timeZone() const { return m_timeZone; }
    // `floating`: the wall-clock components.
    const CalendarDateParts &components() const { return m_components; }
    // `zoned`: the offsets of a zone the resource defines, or null for a zone of the database.
    const std::shared_ptr<const ZoneOffsets> &definedZone() const { return m_definedZone; }
    // The wall-clock date and time as written, read in `calendar` where the value has no zone
    // of its own: a time that the zone skips stays as written (02:30 on the day clocks go
    // forward), while its instant lies after the change. All-day values are at noon.
    CalendarDateParts wallClock(const GregorianCalendar &calendar) const;
    // The calendar of a `zoned` value's zone, none when the zone is unknown.
    std::optional<GregorianCalendar> zoneCalendar(int firstWeekday = 2) const;

    static CalendarDateParts dateTimeComponents(const QString &text);
    ICalendarProperty property(const QString &name) const;
    static QString dateTimeText(const QDateTime &instant, const GregorianCalendar &calendar);
    static QString utcText(const QDateTime &instant);

    // The instant in a zone: floating values read in it, all-day values at noon of their day.
    std::optional<QDateTime> date(const QTimeZone &zone) const;
    std::optional<QDateTime> date(const GregorianCalendar &calendar) const;

    static ICalendarDate dayOf(const QDateTime &instant, const GregorianCalendar &calendar);
    static ICalendarDate dayAfter(const QDateTime &instant, const GregorianCalendar &calendar);
    static QDateTime dayBefore(const QDateTime &instant, const GregorianCalendar &calendar);

    bool operator==(const ICalendarDate &other) const;

private:
    ICalendarDate() = default;

    Form m_form = Form::utc;
    qint64 m_year = 0;
    qint64 m_month = 0;
    qint64 m_day = 0;
    QDateTime m_instant;
    QString m_timeZone;
    CalendarDateParts m_components;
    std::shared_ptr<const ZoneOffsets> m_definedZone;
    // `zoned` values read from text: the wall-clock time as written.
    std::optional<CalendarDateParts> m_written;
};

} // namespace brivalen
