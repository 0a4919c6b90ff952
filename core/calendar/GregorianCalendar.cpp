/*
 * Calendar arithmetic on UTC instants seen through a time zone. An operation typically shifts the
 * instant to local milliseconds, works on whole days and time of day, and returns through
 * utcMsecs(), which settles wall-clock times that a clock change repeats or skips. Offsets come
 * from a ZoneOffsets object, either a table shared by all calendars of a database zone or one the
 * caller supplies. Zone names from calendar data are resolved separately, and those answers are
 * cached. Both caches are static and guarded by their own mutex.
 */
#include "core/calendar/GregorianCalendar.h"
#include "core/calendar/CalendarArithmetic.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace brivalen {

namespace {

constexpr qint64 rangeLimitMsecs = 3155760000000000; // about 100,000 years

} // namespace

// The offsets of one zone of the database, with its transitions over the years calendars use
// read once, so that offsets are found by binary search rather than by asking the zone each time.
class DatabaseZoneOffsets final : public ZoneOffsets {
public:
    explicit DatabaseZoneOffsets(const QTimeZone &zone)
        : m_zone(zone)
    {
        // UTC, and an invalid zone read as UTC, need no table.
        if (!zone.isValid() || zone.id() == "UTC") {
            m_fixed = true;
            m_fixedOffset =
                zone.isValid() ? zone.offsetFromUtc(QDateTime::currentDateTimeUtc()) : 0;
            return;
        }
        const QDateTime from(QDate(1900, 1, 1), QTime(0, 0), QTimeZone::utc());
        const QDateTime to(QDate(2200, 1, 1), QTime(0, 0), QTimeZone::utc());
        m_from = from.toMSecsSinceEpoch();
        m_to = to.toMSecsSinceEpoch();
        // The offset in force before the first listed change, which the table itself cannot tell.
        m_initialOffset = zone.offsetFromUtc(from);
        if (zone.hasTransitions()) {
            const auto transitions = GregorianCalendar::transitions(zone, from, to);
            m_at.reserve(transitions.size());
            m_offset.reserve(transitions.size());
            for (const auto &t : transitions) {
                m_at.push_back(t.atUtc.toMSecsSinceEpoch());
                m_offset.push_back(t.offsetFromUtc);
            }
        }
        // Without a change there is nothing to search, so the zone is treated as having one
        // offset.
        if (m_at.empty()) {
            m_fixed = true;
            m_fixedOffset = m_initialOffset;
        }
    }

    int offset(qint64 utcMsecs) const override
    {
        if (m_fixed)
            return m_fixedOffset;
        // The table covers 1900 up to but not including 2200; outside it the zone is asked
        // directly, which is slower.
        if (utcMsecs < m_from || utcMsecs >= m_to) {
            return m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utcMsecs, Qt::UTC));
        }
        // Finds the first change after the instant, so the one before it is in force. With changes
        // at 100 and 200, the instant 99 gets the initial offset, 100 and 199 the first change's,
        // and 200 the second's.
        const auto it = std::upper_bound(m_at.begin(), m_at.end(), utcMsecs);
        if (it == m_at.begin())
            return m_initialOffset;
        return m_offset[std::size_t(it - m_at.begin() - 1)];
    }

private:
    QTimeZone m_zone;
    bool m_fixed = false;
    int m_fixedOffset = 0;
    int m_initialOffset = 0;
    qint64 m_from = 0;
    qint64 m_to = 0;
    // Runs parallel to m_offset, one entry per change, and must be ascending for the binary
    // search.
    std::vector<qint64> m_at;
    std::vector<int> m_offset;
};

namespace {

// Gives calendars of the same zone one shared table, built on first use and kept for the life of
// the program.
std::shared_ptr<const ZoneOffsets> offsetsFor(const QTimeZone &zone)
{
    static QMutex mutex;
    static QHash<QByteArray, std::shared_ptr<const ZoneOffsets>> cache;
    // UTC is answered without taking the mutex; the language makes the first construction of a
    // local static thread-safe.
    if (!zone.isValid() || zone.id() == "UTC") {
        static const std::shared_ptr<const ZoneOffsets> utc =
            std::make_shared<const DatabaseZoneOffsets>(QTimeZone::utc());
        return utc;
    }
    // Held while a table is built, so two threads never build the same one. The mutex is not
    // recursive: the constructor of DatabaseZoneOffsets must not lead back here, and it uses only
    // the static transitions().
    QMutexLocker locker(&mutex);
    auto &entry = cache[zone.id()];
    if (!entry)
        entry = std::make_shared<const DatabaseZoneOffsets>(zone);
    return entry;
}

// Whether a text can name a zone of the database: the zone is then read from the file of that
// name under the database's folder, so anything that could reach outside it is refused.
bool isZoneName(QStringView id)
{
    if (id.isEmpty() || id.size() > 128 || id.startsWith(u'/') || id.endsWith(u'/'))
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                             (u >= u'0' && u <= u'9') || u == u'/' || u == u'_' || u == u'-' ||
                             u == u'+' || u == u'.' || u == u':';
        if (!allowed)
            return false;
    }
    // Dots are allowed inside a segment, but a segment that is only "." or ".." would walk through
    // the folders. Empty segments, as in "a//b", are refused too. "Etc/GMT+5" passes.
    for (QStringView segment : id.tokenize(u'/')) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            return false;
    }
    return true;
}

// Whether the database holds a zone of that name, also under an older name or an alias that
// it does not list. (A zone is valid for any word that reads as a POSIX rule, "Olympus" as UTC,
// so validity alone does not tell.)
bool inDatabase(const QString &id)
{
    if (QTimeZone::isTimeZoneIdAvailable(id.toUtf8()))
        return true;
    // Worked out once, so a later change of TZDIR has no effect.
    static const QStringList folders = [] {
        QStringList result;
        const QString custom = qEnvironmentVariable("TZDIR");
        for (const QString &folder :
             {custom, QStringLiteral("/usr/share/zoneinfo"), QStringLiteral("/usr/lib/zoneinfo"),
              QStringLiteral("/usr/share/lib/zoneinfo")}) {
            // Resolved to its real path and closed with a slash, so that the prefix test below
            // compares whole folder names: "/usr/share/zoneinfo/" does not match a file under
            // "/usr/share/zoneinfo-old/".
            const QString canonical = QFileInfo(folder).canonicalFilePath();
            if (!folder.isEmpty() && !canonical.isEmpty())
                result.append(canonical + u'/');
        }
        return result;
    }();
    for (const QString &folder : folders) {
        const QFileInfo file(folder + id);
        // Links that leave the database ("localtime") name no zone of it.
        if (file.isFile() && file.canonicalFilePath().startsWith(folder))
            return true;
    }
    return false;
}

// Tries the text as it stands, then as a Windows name, then its tails, and gives nothing if none
// is a known zone.
std::optional<QTimeZone> lookUpZone(const QString &tzid)
{
    const QString trimmed = tzid.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Current names, older names and aliases ("US/Eastern", "Asia/Calcutta", "GMT") alike.
    auto available = [](const QString &candidate) -> std::optional<QTimeZone> {
        // The name is checked first because inDatabase() builds a file path from it.
        if (!isZoneName(candidate) || !inDatabase(candidate))
            return std::nullopt;
        QTimeZone zone(candidate.toUtf8());
        if (zone.isValid())
            return zone;
        return std::nullopt;
    };
    if (auto zone = available(trimmed))
        return zone;
    // Windows zone names, as Exchange and Outlook write them.
    const QByteArray windowsID = QTimeZone::windowsIdToDefaultIanaId(trimmed.toUtf8());
    // An unknown Windows name gives an empty id, which isZoneName() refuses.
    if (auto zone = available(QString::fromUtf8(windowsID)))
        return zone;
    // An identifier behind a prefix: the globally unique "/" of RFC 5545, or a vendor's path.
    // The longest known tail wins.
    const QStringList segments = trimmed.split(u'/', Qt::SkipEmptyParts);
    // Without a leading slash the full text was already tried, so the search starts at the second
    // segment. With one, the text without the slash is still untried. "/prefix/Europe/Paris" is
    // tried as "prefix/Europe/Paris" and then matches as "Europe/Paris".
    for (qsizetype i = trimmed.startsWith(u'/') ? 0 : 1; i < segments.size(); ++i) {
        if (auto zone = available(segments.mid(i).join(u'/')))
            return zone;
    }
    return std::nullopt;
}

} // namespace

// An invalid zone becomes UTC, and a first weekday outside 1 to 7 becomes 2, Monday, as 1 is
// Sunday. The offsets are looked up from m_zone, so that member has to be declared before
// m_offsets.
GregorianCalendar::GregorianCalendar(const QTimeZone &zone, int firstWeekday)
    : m_zone(zone.isValid() ? zone : QTimeZone::utc())
    , m_firstWeekday(firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday : 2)
    , m_offsets(offsetsFor(m_zone))
{
}

// For a zone described by the caller rather than the database. m_zone stays UTC and only the
// offsets are replaced; if definedZone is null, the id is dropped and a plain UTC calendar
// remains.
GregorianCalendar::GregorianCalendar(std::shared_ptr<const ZoneOffsets> definedZone,
                                     const QString &id, int firstWeekday)
    : GregorianCalendar(QTimeZone::utc(), firstWeekday)
{
    if (definedZone) {
        m_definedID = id;
        // Copied before the move on the next line empties the parameter. Its presence also tells
        // timeZoneID() which id to report.
        m_definedZone = definedZone;
        m_offsets = std::move(definedZone);
    }
}

QString GregorianCalendar::timeZoneID() const
{
    if (m_definedZone)
        return m_definedID;
    return QString::fromUtf8(m_zone.id());
}

QTimeZone::OffsetDataList GregorianCalendar::transitions(const QTimeZone &zone,
                                                         const QDateTime &from, const QDateTime &to)
{
    if (!zone.hasTransitions())
        return {};
    // The database lists its changes up to 2037; later ones come from the zone's rule, which
    // stepping from one change to the next reaches.
    QTimeZone::OffsetDataList result = zone.transitions(from, to);
    // Continues from the last change already listed, or from the start if there is none.
    QDateTime last = result.isEmpty() ? from : result.last().atUtc;
    for (int steps = 0; steps < 100000; ++steps) {
        // Asked from the very instant of a change, the zone answers nothing: ask from just after.
        const QTimeZone::OffsetData next = zone.nextTransition(last.addMSecs(1));
        // Ends when there is no further change, when the zone does not move forward, or past `to`.
        // A change exactly at `to` is still included.
        if (!next.atUtc.isValid() || next.atUtc <= last || next.atUtc > to)
            break;
        result.append(next);
        last = next.atUtc;
    }
    return result;
}

std::optional<QTimeZone> GregorianCalendar::resolveTimeZone(const QString &tzid)
{
    static QMutex mutex;
    // Failed lookups are stored as well, as an empty optional, so an unknown name is not searched
    // for on disk again.
    static QHash<QString, std::optional<QTimeZone>> cache;
    {
        QMutexLocker locker(&mutex);
        const auto it = cache.constFind(tzid);
        if (it != cache.constEnd())
            return *it;
    }
    // Runs without the lock, since it may read the file system. Two threads may look up the same
    // name at once; the second insert just replaces the first.
    std::optional<QTimeZone> zone = lookUpZone(tzid);
    QMutexLocker locker(&mutex);
    // The names come from outside and could grow without end, so the whole cache is dropped once
    // it passes this size.
    if (cache.size() > 4096)
        cache.clear();
    cache.insert(tzid, zone);
    return zone;
}

int GregorianCalendar::offsetSeconds(qint64 utcMsecs) const
{
    return m_offsets->offset(utcMsecs);
}

// Turns a wall-clock time into an instant. The offset depends on the instant being sought, so the
// offsets two days before and after serve as candidates, and a candidate holds if the instant it
// gives really has that offset.
qint64 GregorianCalendar::utcMsecs(qint64 local) const
{
    const int before = offsetSeconds(local - 2 * msecsPerDay);
    const int after = offsetSeconds(local + 2 * msecsPerDay);
    const qint64 first = local - qint64(before) * 1000;
    const bool firstValid = offsetSeconds(first) == before;
    // The same offset on both sides normally means no change nearby. If the check still fails, a
    // short-lived offset lies in between, and the one in force at the first guess is used.
    if (before == after) {
        if (firstValid)
            return first;
        const int inForce = offsetSeconds(first);
        return local - qint64(inForce) * 1000;
    }
    const qint64 second = local - qint64(after) * 1000;
    const bool secondValid = offsetSeconds(second) == after;
    // Going from +2 h to +1 h at 01:00 UTC, the local time 02:30 exists at 00:30 and at 01:30 UTC;
    // 00:30 is returned.
    if (firstValid && secondValid)
        return std::min(first, second); // a repeated wall-clock time: its first occurrence
    if (firstValid)
        return first;
    // If neither holds, the time was skipped. Going from +1 h to +2 h at 01:00 UTC, local 02:30
    // becomes 01:30 UTC, which the clock shows as 03:30.
    if (secondValid)
        return second;
    return first; // a skipped wall-clock time: read with the offset before the change
}

// Counts days from 1970-01-01, which is day 0; earlier dates are negative.
qint64 GregorianCalendar::daysFromCivil(qint64 year, int month, int day)
{
    // Howard Hinnant's algorithm, for month 1 to 12; the day may overflow the month.
    year -= month <= 2;
    // Years are counted from March here, so a leap day falls at the end of its year. The calendar
    // repeats every 400 years, or 146097 days, and floor division keeps years before 0 in the
    // right block.
    const qint64 era = floorDiv(year, 400);
    const qint64 yoe = year - era * 400;
    const qint64 mp = (month + 9) % 12;
    // Days before the month in a year starting in March: April has mp 1 and gives (153 + 2) / 5 =
    // 31.
    const qint64 doy = (153 * mp + 2) / 5;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969 and the block 4, with doe 135080: 4 * 146097 + 135080 =
    // 719468, which the constant brings to 0.
    return era * 146097 + doe - 719468 + (day - 1);
}

// The inverse of daysFromCivil(), valid for negative days as well.
void GregorianCalendar::civilFromDays(qint64 days, qint64 &year, int &month, int &day)
{
    days += 719468;
    const qint64 era = floorDiv(days, 146097);
    const qint64 doe = days - era * 146097;
    // Takes out the leap days passed within the block before dividing by 365. Day 0 has doe
    // 135080, and (135080 - 92 + 3 - 0) / 365 gives year 369 of the block.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous year, so one is added back: 369 + 1600 +
    // 1 = 1970.
    year = yoe + era * 400 + (month <= 2);
}

int GregorianCalendar::daysInMonth(qint64 year, int month)
{
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        // 2000 is a leap year and 1900 is not. floorMod makes the test work for negative years
        // too.
        const bool leap =
            (floorMod(year, 4) == 0 && floorMod(year, 100) != 0) || floorMod(year, 400) == 0;
        return leap ? 29 : 28;
    }
    // The month must be at least 1; a value above 12 wraps round within the table.
    return lengths[(month - 1) % 12];
}

// Both limits are exclusive. Callers test local milliseconds with it before converting to UTC.
bool GregorianCalendar::inRange(qint64 msecs)
{
    return msecs > -rangeLimitMsecs && msecs < rangeLimitMsecs;
}

CalendarDateParts GregorianCalendar::parts(const QDateTime &instant) const
{
    const qint64 local = localMsecs(instant.toMSecsSinceEpoch());
    // Floor rather than plain division, for instants before 1970: local -1 ms is day -1 at
    // 23:59:59, where truncation would give day 0.
    const qint64 days = floorDiv(local, msecsPerDay);
    const qint64 secondOfDay = floorMod(local, msecsPerDay) / 1000;
    CalendarDateParts p;
    civilFromDays(days, p.year, p.month, p.day);
    p.hour = int(secondOfDay / 3600);
    p.minute = int(secondOfDay / 60 % 60);
    p.second = int(secondOfDay % 60);
    return p;
}

// The year and month must be in range, but the day and the time may overflow and carry on: day 31
// of April becomes 1 May, and hour 24 the next midnight.
std::optional<QDateTime> GregorianCalendar::date(const CalendarDateParts &p) const
{
    if (p.year < -100000 || p.year > 100000 || p.month < 1 || p.month > 12)
        return std::nullopt;
    const qint64 days = daysFromCivil(p.year, p.month, 1) + (qint64(p.day) - 1);
    const qint64 local =
        days * msecsPerDay + (qint64(p.hour) * 3600 + qint64(p.minute) * 60 + p.second) * 1000;
    if (!inRange(local))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(utcMsecs(local), Qt::UTC);
}

// Gives 1 for Sunday up to 7 for Saturday, by the local day: day 0 gives (0 + 4) % 7 + 1 = 5.
int GregorianCalendar::weekday(const QDateTime &instant) const
{
    const qint64 days = floorDiv(localMsecs(instant.toMSecsSinceEpoch()), msecsPerDay);
    return int(floorMod(days + 4, 7)) + 1; // 1970-01-01 was a Thursday
}

// Where a clock change skips midnight, this is the moment of the change, so the day may begin at
// 01:00.
QDateTime GregorianCalendar::startOfDay(const QDateTime &instant) const
{
    const qint64 local = localMsecs(instant.toMSecsSinceEpoch());
    const qint64 midnight = floorDiv(local, msecsPerDay) * msecsPerDay;
    return QDateTime::fromMSecsSinceEpoch(utcMsecs(midnight), Qt::UTC);
}

// The interval is half-open, its end being the start of the next unit. Both ends are converted
// from local midnights separately, so a day with a clock change lasts 23 or 25 hours.
CalendarInterval GregorianCalendar::interval(Unit unit, const QDateTime &instant) const
{
    const qint64 local = localMsecs(instant.toMSecsSinceEpoch());
    const qint64 days = floorDiv(local, msecsPerDay);
    qint64 firstDay = days;
    qint64 lastDay = days + 1;
    qint64 year;
    int month, day;
    civilFromDays(days, year, month, day);
    switch (unit) {
    case Unit::day:
        break;
    case Unit::week: {
        const int wd = int(floorMod(days + 4, 7)) + 1;
        // Steps back to the first weekday. With weeks from Monday (2), a Sunday (1) gives (1 - 2 +
        // 7) % 7 = 6 days back; a Monday gives 0.
        firstDay = days - ((wd - m_firstWeekday + 7) % 7);
        lastDay = firstDay + 7;
        break;
    }
    case Unit::month:
        firstDay = daysFromCivil(year, month, 1);
        lastDay = firstDay + daysInMonth(year, month);
        break;
    case Unit::year:
        firstDay = daysFromCivil(year, 1, 1);
        lastDay = daysFromCivil(year + 1, 1, 1);
        break;
    }
    auto at = [this](qint64 d) {
        return QDateTime::fromMSecsSinceEpoch(utcMsecs(d * msecsPerDay), Qt::UTC);
    };
    return {at(firstDay), at(lastDay)};
}

// Moves the local date and keeps the local time of day, so 09:00 stays 09:00 across a clock change
// unless the target day skips that time.
std::optional<QDateTime> GregorianCalendar::adding(Unit unit, qint64 count,
                                                   const QDateTime &instant) const
{
    const qint64 msecs = instant.toMSecsSinceEpoch();
    const qint64 local = localMsecs(msecs);
    const qint64 days = floorDiv(local, msecsPerDay);
    const qint64 timeOfDay = floorMod(local, msecsPerDay);
    qint64 newDays = days;
    switch (unit) {
    case Unit::day:
    case Unit::week: {
        const qint64 factor = unit == Unit::week ? 7 : 1;
        // Even 4000000000 weeks come to about 2.4e18 milliseconds, which fits in 64 bits, so the
        // range check below sees a true value and not an overflowed one.
        if (count > 4000000000LL || count < -4000000000LL)
            return std::nullopt;
        newDays = days + count * factor;
        break;
    }
    case Unit::month:
    case Unit::year: {
        if (count > 2000000LL || count < -2000000LL)
            return std::nullopt;
        qint64 year;
        int month, day;
        civilFromDays(days, year, month, day);
        // Months are counted from year 0 so that years carry by themselves. 31 January 2024 plus
        // one month is index 2024 * 12 + 0 + 1 = 24289, which is February 2024.
        qint64 monthIndex = year * 12 + (month - 1) + (unit == Unit::year ? count * 12 : count);
        const qint64 newYear = floorDiv(monthIndex, 12);
        const int newMonth = int(floorMod(monthIndex, 12)) + 1;
        // Cut to the length of the new month: 31 January 2024 becomes 29 February. Going back a
        // month then gives 29 January, so the moves do not always cancel out.
        const int newDay = std::min(day, daysInMonth(newYear, newMonth));
        newDays = daysFromCivil(newYear, newMonth, newDay);
        break;
    }
    }
    const qint64 newLocal = newDays * msecsPerDay + timeOfDay;
    if (!inRange(newLocal))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(utcMsecs(newLocal), Qt::UTC);
}

// The largest count of units that adding() can apply to `from` without passing `to`; negative when
// `to` is the earlier one.
qint64 GregorianCalendar::wholeUnits(Unit unit, const QDateTime &from, const QDateTime &to) const
{
    const qint64 a = localMsecs(from.toMSecsSinceEpoch());
    const qint64 b = localMsecs(to.toMSecsSinceEpoch());
    qint64 estimate = 0;
    switch (unit) {
    case Unit::day:
        estimate = (b - a) / msecsPerDay;
        break;
    case Unit::week:
        estimate = (b - a) / (7 * msecsPerDay);
        break;
    case Unit::month:
    case Unit::year: {
        qint64 y1, y2;
        int m1, d1, m2, d2;
        civilFromDays(floorDiv(a, msecsPerDay), y1, m1, d1);
        civilFromDays(floorDiv(b, msecsPerDay), y2, m2, d2);
        const qint64 months = (y2 - y1) * 12 + (m2 - m1);
        estimate = unit == Unit::month ? months : months / 12;
        break;
    }
    }
    // Correct the estimate so that from + n units is at or before to, and from + n + 1 after.
    auto reaches = [&](qint64 n) {
        // A move the calendar refuses counts as not reaching.
        const auto moved = adding(unit, n, from);
        return moved && *moved <= to;
    };
    if (from <= to) {
        // Starts one lower because the estimate can be too high: from 31 January to 1 March the
        // months differ by 2, but two months on is 31 March. Starting at 1, which reaches, the
        // loop below tries 2 and stops, giving 1.
        estimate = std::max<qint64>(estimate - 1, 0);
        if (!reaches(estimate)) {
            // Out of the supported range: the largest count that still reaches, by bisection.
            qint64 low = 0;
            // `low` is taken to reach and `high` is known not to, and each step keeps it so until
            // they are neighbours.
            qint64 high = estimate;
            while (high - low > 1) {
                const qint64 middle = low + (high - low) / 2;
                (reaches(middle) ? low : high) = middle;
            }
            return low;
        }
        while (reaches(estimate + 1))
            ++estimate;
        return estimate;
    }
    // Swapped, the arguments are in order, so this recurses only once. The units are then counted
    // from the earlier instant.
    return -wholeUnits(unit, to, from);
}

std::optional<QDateTime> GregorianCalendar::settingTime(const QDateTime &day, int hour, int minute,
                                                        int second) const
{
    const qint64 local = localMsecs(day.toMSecsSinceEpoch());
    const qint64 midnight = floorDiv(local, msecsPerDay) * msecsPerDay;
    // Built on the wall clock rather than as elapsed time. On a day that loses an hour at 02:00,
    // setting 09:00 gives 09:00, while nine hours after midnight would be 10:00. Hour 24 gives the
    // next midnight.
    const qint64 target = midnight + (qint64(hour) * 3600 + qint64(minute) * 60 + second) * 1000;
    if (!inRange(target))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(utcMsecs(target), Qt::UTC);
}

// Compares local day numbers, so the zone matters: 23:30 UTC and 00:30 UTC the next day are the
// same day at +1 h.
bool GregorianCalendar::isSameDay(const QDateTime &a, const QDateTime &b) const
{
    return floorDiv(localMsecs(a.toMSecsSinceEpoch()), msecsPerDay) ==
           floorDiv(localMsecs(b.toMSecsSinceEpoch()), msecsPerDay);
}

} // namespace brivalen
