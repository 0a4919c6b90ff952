#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <memory>
#include <optional>

namespace brivalen {

// The wall-clock fields of an instant in a calendar. The day, hour, minute and second may lie
// outside their usual ranges when building an instant: they then carry over (31 February is
// 2 or 3 March, a second 60 is the next minute).
struct CalendarDateParts {
    qint64 year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const CalendarDateParts &) const = default;
};

// A half-open range of instants.
struct CalendarInterval {
    QDateTime start;
    QDateTime end;

    qint64 durationSeconds() const { return start.secsTo(end); }
    bool contains(const QDateTime &instant) const { return start <= instant && instant < end; }
    bool operator==(const CalendarInterval &) const = default;
};

// The offset from UTC, in seconds, that a time zone has at each instant.
class ZoneOffsets {
public:
    virtual ~ZoneOffsets() = default;
    virtual int offset(qint64 utcMsecs) const = 0;
};

// Gregorian calendar arithmetic in one time zone, with a first weekday.
//
// A wall-clock time that the zone skips (the hour lost when clocks go forward) is read with the
// offset in force before the change, so it lands as far after the change as it lay after the
// last valid time (02:30 becomes 03:30); a wall-clock time that occurs twice (the hour repeated
// when clocks go back) is its first occurrence. Every operation here and every caller resolve
// local times this way, as RFC 5545 does.
class GregorianCalendar {
public:
    enum class Unit { day, week, month, year };

    // firstWeekday: 1 for Sunday to 7 for Saturday.
    explicit GregorianCalendar(const QTimeZone &zone = QTimeZone::utc(), int firstWeekday = 2);
    // A zone that the time-zone database does not know, defined by its offsets and named by
    // `id`; timeZone() is then UTC and only the offsets count.
    GregorianCalendar(std::shared_ptr<const ZoneOffsets> definedZone, const QString &id,
                      int firstWeekday = 2);

    const QTimeZone &timeZone() const { return m_zone; }
    int firstWeekday() const { return m_firstWeekday; }
    // The zone's IANA identifier (or "UTC"), or the id of a defined zone.
    QString timeZoneID() const;
    // The offsets of a zone defined outside the database, or null.
    const std::shared_ptr<const ZoneOffsets> &definedZone() const { return m_definedZone; }

    // A TZID as calendars write it: an identifier the database knows under this or an older
    // name, a Windows zone name, or an identifier behind a prefix ("/Europe/Paris",
    // "/mozilla.org/20050126_1/Europe/Paris"). Results are cached.
    static std::optional<QTimeZone> resolveTimeZone(const QString &tzid);
    // The zone's changes of offset after `from` and up to `to`: those the database lists and,
    // beyond its last listed year, those its rule for later years gives.
    static QTimeZone::OffsetDataList transitions(const QTimeZone &zone, const QDateTime &from,
                                                 const QDateTime &to);

    CalendarDateParts parts(const QDateTime &instant) const;
    std::optional<QDateTime> date(const CalendarDateParts &parts) const;
    int weekday(const QDateTime &instant) const;
    QDateTime startOfDay(const QDateTime &instant) const;
    CalendarInterval interval(Unit unit, const QDateTime &instant) const;
    // Days and weeks keep the wall-clock time; months and years also clamp the day to the
    // month's length. None when the result leaves the supported range.
    std::optional<QDateTime> adding(Unit unit, qint64 count, const QDateTime &instant) const;
    // The number of whole units from `from` to `to` (negative when `to` is earlier).
    qint64 wholeUnits(Unit unit, const QDateTime &from, const QDateTime &to) const;
    std::optional<QDateTime> settingTime(const QDateTime &day, int hour, int minute,
                                         int second) const;
    bool isSameDay(const QDateTime &a, const QDateTime &b) const;

    // Milliseconds-based primitives for the hot paths.
    int offsetSeconds(qint64 utcMsecs) const;
    qint64 localMsecs(qint64 utcMsecs) const
    {
        return utcMsecs + qint64(offsetSeconds(utcMsecs)) * 1000;
    }
    qint64 utcMsecs(qint64 localMsecs) const;

    // Days since 1970-01-01 of a proleptic Gregorian date; the day may lie outside the month.
    static qint64 daysFromCivil(qint64 year, int month, int day);
    static void civilFromDays(qint64 days, qint64 &year, int &month, int &day);
    static int daysInMonth(qint64 year, int month);
    // Instants are supported from year -100000 to 100000.
    static bool inRange(qint64 msecs);

private:
    QTimeZone m_zone;
    int m_firstWeekday;
    QString m_definedID;
    std::shared_ptr<const ZoneOffsets> m_definedZone;
    std::shared_ptr<const ZoneOffsets> m_offsets;
};

} // namespace brivalen
