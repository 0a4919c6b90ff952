/*
 * Converts VTIMEZONE components into offsets for date arithmetic, and zones of the time-zone
 * database into VTIMEZONE components. For reading, definedZone has readDefinition expand the
 * observances into a sorted list of onsets; endless yearly rules are kept as well, and
 * DefinedZoneOffsets computes them on demand for the years after the list ends. For writing,
 * component walks the transitions of a database zone over a span of years and groups the similar
 * ones. In both directions an onset is a wall-clock time measured with the offset in force before
 * the change, so UTC is the local time minus that offset. Parsed definitions are shared through a
 * cache behind a mutex.
 */
#include "core/calendar/ICalendarTimeZone.h"
#include "core/calendar/CalendarArithmetic.h"

#include "core/calendar/GregorianCalendar.h"
#include "core/calendar/ICalendarDateText.h"

#include <QHash>
#include <QMutex>
#include <QTimeZone>

#include <algorithm>
#include <vector>

namespace brivalen {

namespace {

QString offsetText(int seconds)
{
    const QChar sign = seconds < 0 ? u'-' : u'+';
    // The sign belongs to the whole offset, so the division works on the magnitude: -34200 gives 9
    // hours and 30 minutes, hence "-0930". Seconds are added only when there are some, which
    // yields the two lengths that readOffset accepts.
    const int magnitude = std::abs(seconds);
    QString text = sign + QString::asprintf("%02d%02d", magnitude / 3600, magnitude / 60 % 60);
    if (magnitude % 60 != 0)
        text += QString::asprintf("%02d", magnitude % 60);
    return text;
}

QString wallClockText(qint64 utcMsecs, int offsetSeconds)
{
    static const GregorianCalendar utc;
    // Shifting the instant by the offset and reading the result as UTC gives the local clock time:
    // 01:00 UTC with an offset of 3600 becomes "T020000".
    const QDateTime wall =
        QDateTime::fromMSecsSinceEpoch(utcMsecs + qint64(offsetSeconds) * 1000, Qt::UTC);
    return ICalendarDateText::format(utc.parts(wall));
}

// A group of changes that share offsets, name and daylight flag, used only for writing. The first
// of `starts` becomes DTSTART and the others become RDATE; they are wall-clock texts in the offset
// `from`.
struct Observance {
    bool daylight;
    int from;
    int to;
    QString name;
    QStringList starts;
};

// Yearly observances are stepped from this year at the earliest (their DTSTART still counts)
// up to the last one below; later years are computed when asked.
constexpr qint64 firstSteppedYear = 1800;
constexpr qint64 lastSteppedYear = 2200;
// Changes of offset and observances that one definition may hold.
constexpr std::size_t maximumOnsets = 200000;
constexpr int maximumObservances = 500;

// "+HHMM" or "-HHMMSS", in seconds.
std::optional<int> readOffset(const QString &value)
{
    const QString text = ICalendar::trimmedBlanks(value);
    // The length is tested first, so text[0] is never read from an empty string.
    if ((text.size() != 5 && text.size() != 7) || (text[0] != u'+' && text[0] != u'-'))
        return std::nullopt;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    const int hours = text.mid(1, 2).toInt();
    const int minutes = text.mid(3, 2).toInt();
    const int seconds = text.size() == 7 ? text.mid(5, 2).toInt() : 0;
    if (hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    // The sign is applied to the complete sum: "-0330" is -(10800 + 1800) = -12600. Negating the
    // hours alone would give -9000.
    const int magnitude = hours * 3600 + minutes * 60 + seconds;
    return text[0] == u'-' ? -magnitude : magnitude;
}

// The instant of a UTC date-time value, none when the calendar has no such time.
std::optional<QDateTime> utcInstant(const ICalendarDateText::Value &value)
{
    return GregorianCalendar().date(value.parts);
}

// Wall-clock milliseconds since 1970 of a local date-time value.
std::optional<qint64> localMsecs(const QString &value)
{
    try {
        // The property is only a wrapper to reuse the parser, which looks at the value and the
        // VALUE parameter but not at the name. A value of eight characters therefore counts as
        // midnight of that day.
        const ICalendarDateText::Value date =
            ICalendarDateText::read(ICalendarProperty{QStringLiteral("DTSTART"), {}, value});
        CalendarDateParts p = date.parts;
        if (date.form == ICalendarDateText::Form::utc) {
            const auto instant = utcInstant(date);
            if (!instant)
                return std::nullopt;
            p = GregorianCalendar().parts(*instant);
        }
        if (p.year < -100000 || p.year > 100000)
            return std::nullopt;
        // For 2 January 1970 at 01:00 this gives 86400000 + 3600000 = 90000000.
        return GregorianCalendar::daysFromCivil(p.year, p.month, p.day) * msecsPerDay +
               (qint64(p.hour) * 3600 + p.minute * 60 + p.second) * 1000;
    } catch (const ICalendarError &) {
        return std::nullopt;
    }
}

// The yearly rule of an observance: one day of one month each year, at DTSTART's time.
struct YearlyRule {
    int month = 1;
    int weekday = 0; // 1 for Sunday to 7 for Saturday; 0 for none
    int ordinal = 0; // with a weekday: its rank in the month, negative from the end
    // Holds DTSTART's day unless BYMONTHDAY replaces it; negative days count from the end of the
    // month. Together with a weekday, a list such as 8 to 14 selects the one matching day within
    // it.
    QList<int> monthDays;
    qint64 timeOfDay = 0;
    std::optional<qint64> until; // UTC milliseconds, the last onset allowed
    std::optional<qint64> count;

    // The wall-clock milliseconds of the onset in that year, if the year has one.
    std::optional<qint64> localOnset(qint64 year) const
    {
        const int length = GregorianCalendar::daysInMonth(year, month);
        const qint64 first = GregorianCalendar::daysFromCivil(year, month, 1);
        // Day 0 is 1 January 1970, a Thursday: (0 + 4) % 7 + 1 = 5, with Sunday as 1. Adding 7
        // before the second remainder keeps days before 1970 from giving a negative weekday.
        auto weekdayOf = [](qint64 day) { return int(((day + 4) % 7 + 7) % 7) + 1; };
        std::optional<int> found;
        if (weekday != 0 && ordinal != 0) {
            if (ordinal > 0) {
                // For the second Sunday of March 2024, the 1st is a Friday (6): 1 + (1 - 6 + 7) %
                // 7 = 3 is the first Sunday, and one week more gives the 10th.
                const int firstMatch = 1 + (weekday - weekdayOf(first) + 7) % 7;
                found = firstMatch + (ordinal - 1) * 7;
            } else {
                // For the last Sunday of October 2024, the 31st is a Thursday (5): 31 - (5 - 1 +
                // 7) % 7 = 27. Ordinal -1 adds nothing to that, and -2 goes back to the 20th.
                const int lastMatch = length - (weekdayOf(first + length - 1) - weekday + 7) % 7;
                found = lastMatch + (ordinal + 1) * 7;
            }
        } else {
            for (int day : monthDays) {
                // In a month of 30 days, -1 becomes 30 + 1 - 1 = 30.
                const int inMonth = day > 0 ? day : length + 1 + day;
                if (inMonth < 1 || inMonth > length)
                    continue;
                // The first day in the list that fits wins, so one year yields at most one onset.
                if (weekday == 0 || weekdayOf(first + inMonth - 1) == weekday) {
                    found = inMonth;
                    break;
                }
            }
        }
        // A fifth Sunday or a 29 February does not exist each year. The year then has no onset and
        // the callers go on to the next one.
        if (!found || *found < 1 || *found > length)
            return std::nullopt;
        return (first + *found - 1) * msecsPerDay + timeOfDay;
    }
};

std::optional<int> weekdayCode(QStringView code)
{
    // The order fixes the numbering from 1 for Sunday, which has to agree with weekdayOf in
    // YearlyRule::localOnset.
    static const char16_t *const codes[] = {u"SU", u"MO", u"TU", u"WE", u"TH", u"FR", u"SA"};
    for (int i = 0; i < 7; ++i) {
        if (code.compare(QStringView(codes[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return std::nullopt;
}

// FREQ=YEARLY with one month and one day of it (a day of the month, or a weekday by its rank or
// within a list of month days), UNTIL and COUNT: what time-zone observances use.
std::optional<YearlyRule> readYearlyRule(const QString &value, qint64 startLocal, int fromOffset)
{
    qint64 startYear;
    int startMonth, startDay;
    // Month, day and time come from DTSTART first, and the parts of the rule then replace the
    // month and day where given. Plain division rounds toward zero and would put a start before
    // 1970 on the wrong day, hence floorDiv.
    GregorianCalendar::civilFromDays(floorDiv(startLocal, msecsPerDay), startYear, startMonth,
                                     startDay);
    YearlyRule rule;
    rule.month = startMonth;
    rule.monthDays = {startDay};
    rule.timeOfDay = startLocal - floorDiv(startLocal, msecsPerDay) * msecsPerDay;
    bool yearly = false;
    bool monthDaysGiven = false;
    for (QStringView piece : QStringView(value).tokenize(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0)
            return std::nullopt;
        const QString name = piece.left(equals).toString().toUpper();
        const QString part = ICalendar::trimmedBlanks(piece.mid(equals + 1).toString());
        // Turns false for a part that cannot be honoured. The rule is then refused, and
        // readDefinition gives up the whole definition instead of working with offsets that might
        // be wrong.
        bool ok = true;
        if (name == u"FREQ") {
            yearly = part.compare(u"YEARLY", Qt::CaseInsensitive) == 0;
        } else if (name == u"INTERVAL") {
            // toInt sets `ok` before the right-hand side reads it, so text that is not a number
            // fails too.
            ok = part.toInt(&ok) == 1 && ok;
        } else if (name == u"WKST") {
        } else if (name == u"BYMONTH") {
            rule.month = part.toInt(&ok);
            ok = ok && rule.month >= 1 && rule.month <= 12;
        } else if (name == u"BYMONTHDAY") {
            QList<int> days;
            for (QStringView item : QStringView(part).tokenize(u',', Qt::SkipEmptyParts)) {
                const int day = item.toInt(&ok);
                if (!ok || day == 0 || day < -31 || day > 31)
                    return std::nullopt;
                days.append(day);
            }
            ok = !days.isEmpty();
            rule.monthDays = days;
            monthDaysGiven = true;
        } else if (name == u"BYDAY") {
            if (part.contains(u',') || part.size() < 2)
                return std::nullopt;
            // "-1SU" splits into the code "SU" and the rank "-1". A bare "SU" leaves the ordinal
            // at 0 and is accepted only with a list of month days.
            const auto code = weekdayCode(QStringView(part).right(2));
            const QStringView rank = QStringView(part).chopped(2);
            if (!code)
                return std::nullopt;
            rule.weekday = *code;
            if (!rank.isEmpty()) {
                rule.ordinal = rank.toInt(&ok);
                ok = ok && rule.ordinal != 0 && rule.ordinal >= -5 && rule.ordinal <= 5;
            }
        } else if (name == u"UNTIL") {
            try {
                const ICalendarDateText::Value until =
                    ICalendarDateText::read(ICalendarProperty{QStringLiteral("UNTIL"), {}, part});
                const bool isDay = until.form == ICalendarDateText::Form::day;
                // A "Z" value is already an instant. The other forms are local and need the
                // observance's offset before they can be compared with onsets.
                if (until.form == ICalendarDateText::Form::utc) {
                    const auto instant = utcInstant(until);
                    if (instant)
                        rule.until = instant->toMSecsSinceEpoch();
                    else
                        ok = false;
                } else if (const auto local = localMsecs(part)) {
                    // A date without a time includes its whole day, so its last millisecond is the
                    // limit. With UNTIL=20301027 and an offset of 7200, the last onset allowed is
                    // 27 October at 21:59:59.999 UTC.
                    rule.until = *local + (isDay ? msecsPerDay - 1 : 0) - qint64(fromOffset) * 1000;
                } else {
                    ok = false;
                }
            } catch (const ICalendarError &) {
                ok = false;
            }
        } else if (name == u"COUNT") {
            rule.count = part.toLongLong(&ok);
        } else if (name == u"BYHOUR" || name == u"BYMINUTE" || name == u"BYSECOND") {
            // Some clients repeat the observance's own start time in the rule; any other time
            // would be a second onset that no observance has.
            const qint64 seconds = rule.timeOfDay / 1000;
            // With DTSTART at 02:00, the start holds 7200 seconds and BYHOUR=2 agrees with 7200 /
            // 3600; BYHOUR=3 makes the rule unusable.
            const qint64 named = name == u"BYHOUR"     ? seconds / 3600
                                 : name == u"BYMINUTE" ? seconds / 60 % 60
                                                       : seconds % 60;
            const int value = part.toInt(&ok);
            ok = ok && value == named;
        } else {
            ok = false;
        }
        if (!ok)
            return std::nullopt;
    }
    // Checked after the loop because the parts may come in any order. A rule without FREQ ends
    // here as well.
    if (!yearly)
        return std::nullopt;
    // A weekday alone would be every such weekday of the month: no observance does that.
    if (rule.weekday != 0 && rule.ordinal == 0 && !monthDaysGiven)
        return std::nullopt;
    return rule;
}

// The moment from which `offset` applies, until the next onset takes over.
struct Onset {
    qint64 at; // UTC milliseconds
    int offset;
};

// The offsets of one defined zone. The onsets must come in sorted by time, because offset searches
// them by halves. The members do not change after construction, so one cached instance can serve
// several dates.
class DefinedZoneOffsets final : public ZoneOffsets {
public:
    // Hides the Observance used for writing. `rule` has to be set, since offset dereferences it
    // without a test; readDefinition adds only entries whose rule was read.
    struct Observance {
        int from;
        int to;
        std::optional<YearlyRule> rule;
    };

    DefinedZoneOffsets(std::vector<Onset> onsets, QList<Observance> openRules, int initial)
        : m_onsets(std::move(onsets))
        , m_openRules(std::move(openRules))
        , m_initialOffset(initial)
    {
        // Midnight UTC on 1 January 2201, the first instant for which the open rules are
        // consulted.
        const QDateTime end(QDate(int(lastSteppedYear) + 1, 1, 1), QTime(0, 0), QTimeZone::utc());
        m_steppedUntil = end.toMSecsSinceEpoch();
    }

    int offset(qint64 utcMsecs) const override
    {
        // Finds the first onset later than the instant, so the one before it is in force. An onset
        // exactly at the instant already applies.
        const auto it = std::upper_bound(m_onsets.begin(), m_onsets.end(), utcMsecs,
                                         [](qint64 t, const Onset &o) { return t < o.at; });
        std::optional<Onset> latest;
        if (it != m_onsets.begin())
            latest = *(it - 1);
        if (utcMsecs >= m_steppedUntil) {
            // Open-ended observances in the years around the instant.
            qint64 year;
            int month, day;
            GregorianCalendar::civilFromDays(floorDiv(utcMsecs, msecsPerDay), year, month, day);
            for (const Observance &o : m_openRules) {
                // The previous year is needed as well: in January the offset in force usually
                // began in the autumn before.
                for (qint64 y : {year - 1, year}) {
                    const auto local = o.rule->localOnset(y);
                    if (!local)
                        continue;
                    const qint64 at = *local - qint64(o.from) * 1000;
                    // The latest onset that is not after the instant wins, across the open rules
                    // and the last onset of the list.
                    if (at <= utcMsecs && (!latest || at >= latest->at))
                        latest = Onset{at, o.to};
                }
            }
        }
        // Before the first onset, the offset is the TZOFFSETFROM of the earliest one.
        return latest ? latest->offset : m_initialOffset;
    }

private:
    std::vector<Onset> m_onsets;
    QList<Observance> m_openRules;
    int m_initialOffset;
    qint64 m_steppedUntil;
};

std::shared_ptr<const ZoneOffsets> readDefinition(const ICalendarComponent &timeZone)
{
    // The definition is read completely or not at all: an observance with a missing or unreadable
    // property, or a rule that readYearlyRule refuses, makes the result null.
    std::vector<Onset> onsets;
    QList<DefinedZoneOffsets::Observance> openRules;
    std::optional<std::pair<qint64, int>> earliest; // UTC milliseconds, offset before it
    auto add = [&](qint64 local, int from, int to) {
        // A change at 02:00 local time with an offset of 3600 before it happens at 01:00 UTC.
        const qint64 at = local - qint64(from) * 1000;
        onsets.push_back(Onset{at, to});
        // Observances may come in any order, so the earliest onset is tracked here. The offset
        // before it becomes the zone's initial offset.
        if (!earliest || at < earliest->first)
            earliest = std::pair{at, from};
    };
    int observances = 0;
    for (const ICalendarComponent &observance : timeZone.children) {
        const bool standard = observance.name.compare(u"STANDARD", Qt::CaseInsensitive) == 0;
        if (!standard && observance.name.compare(u"DAYLIGHT", Qt::CaseInsensitive) != 0)
            continue;
        if (++observances > maximumObservances)
            return nullptr;
        const ICalendarProperty *start = observance.property(QStringLiteral("DTSTART"));
        const ICalendarProperty *fromProperty = observance.property(QStringLiteral("TZOFFSETFROM"));
        const ICalendarProperty *toProperty = observance.property(QStringLiteral("TZOFFSETTO"));
        if (!start || !fromProperty || !toProperty)
            return nullptr;
        const auto startLocal = localMsecs(ICalendar::trimmedBlanks(start->value));
        const auto from = readOffset(fromProperty->value);
        const auto to = readOffset(toProperty->value);
        if (!startLocal || !from || !to)
            return nullptr;
        // DTSTART is an onset by itself, whether or not there is a rule. The yearly loop below
        // relies on this and starts after it.
        add(*startLocal, *from, *to);

        for (const ICalendarProperty &property : observance.properties) {
            if (property.name.compare(u"RDATE", Qt::CaseInsensitive) != 0)
                continue;
            for (QStringView piece : QStringView(property.value).tokenize(u',')) {
                // An RDATE may hold periods written as "start/end"; only the start matters for an
                // onset.
                const QString text = ICalendar::trimmedBlanks(piece.toString().section(u'/', 0, 0));
                if (text.isEmpty())
                    continue;
                const auto local = localMsecs(text);
                if (!local)
                    return nullptr;
                add(*local, *from, *to);
            }
        }

        const ICalendarProperty *rruleProperty = observance.property(QStringLiteral("RRULE"));
        if (!rruleProperty)
            continue;
        const auto rule = readYearlyRule(rruleProperty->value, *startLocal, *from);
        if (!rule)
            return nullptr;
        qint64 startYear;
        int startMonth, startDay;
        GregorianCalendar::civilFromDays(floorDiv(*startLocal, msecsPerDay), startYear, startMonth,
                                         startDay);
        // COUNT counts from DTSTART, so a counted rule is stepped from there.
        qint64 year = rule->count ? startYear : std::max(startYear, firstSteppedYear);
        // DTSTART is the first occurrence, so COUNT=3 adds two more onsets in the loop, and
        // COUNT=1 adds none.
        qint64 counted = 1;
        // A counted rule gets 1000 years from its start to reach its count; the others are stepped
        // up to lastSteppedYear.
        const qint64 lastYear = rule->count ? startYear + 1000 : lastSteppedYear;
        bool ended = false;
        for (; year <= lastYear && !ended; ++year) {
            const auto local = rule->localOnset(year);
            // Skips years without an onset, and an onset equal to DTSTART, which has already been
            // added and would otherwise count twice.
            if (!local || *local <= *startLocal)
                continue;
            if (rule->count && counted >= *rule->count) {
                ended = true;
                break;
            }
            const qint64 at = *local - qint64(*from) * 1000;
            // Both sides are UTC milliseconds, and an onset exactly at UNTIL still belongs to the
            // rule.
            if (rule->until && at > *rule->until) {
                ended = true;
                break;
            }
            add(*local, *from, *to);
            ++counted;
            // Tested inside the loop so that the list stops growing soon after the limit. The test
            // after the loop covers onsets that came from RDATE.
            if (onsets.size() > maximumOnsets)
                return nullptr;
        }
        // Only a rule with neither COUNT nor UNTIL goes on after the stepped years, so only such a
        // rule is handed to DefinedZoneOffsets.
        if (!ended && !rule->count && !rule->until)
            openRules.append(DefinedZoneOffsets::Observance{*from, *to, rule});
        if (onsets.size() > maximumOnsets)
            return nullptr;
    }
    // With at least one complete observance `earliest` is set, which the dereference at the end
    // relies on.
    if (observances == 0)
        return nullptr;
    // The stable sort keeps onsets of the same instant in reading order, so the one read last
    // decides the offset there.
    std::stable_sort(onsets.begin(), onsets.end(),
                     [](const Onset &a, const Onset &b) { return a.at < b.at; });
    return std::make_shared<const DefinedZoneOffsets>(std::move(onsets), std::move(openRules),
                                                      earliest->second);
}

std::optional<qint64> yearOf(const QString &value)
{
    bool ok = false;
    // The first four characters are enough: "20240305T140709" gives 2024.
    const qint64 year = value.trimmed().left(4).toLongLong(&ok);
    return ok ? std::optional<qint64>(year) : std::nullopt;
}

} // namespace

namespace ICalendarTimeZone {

std::shared_ptr<const ZoneOffsets> definedZone(const ICalendarComponent &timeZone)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const ZoneOffsets>> cache;
    // The key is the full text of the component and not its TZID, because two resources may define
    // the same TZID differently.
    const QString key = ICalendar::text(timeZone);
    {
        QMutexLocker locker(&mutex);
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return *it;
    }
    // Parsed without the lock, so a long definition does not hold up other threads. Two threads
    // may parse the same text at once; the later insert then replaces an equivalent result. A null
    // result is cached too, which saves parsing an unusable definition again.
    std::shared_ptr<const ZoneOffsets> zone = readDefinition(timeZone);
    QMutexLocker locker(&mutex);
    // Emptying the cache does not invalidate zones in use: the dates that hold them share their
    // ownership.
    if (cache.size() >= 256)
        cache.clear();
    cache.insert(key, zone);
    return zone;
}

std::shared_ptr<const ZoneOffsets> definedZone(const QString &tzid,
                                               const QList<ICalendarComponent> &components)
{
    // The first VTIMEZONE with this TZID decides. If it cannot be read the result is null, and
    // later ones of the same name are not tried.
    for (const ICalendarComponent &component : components) {
        if (component.name.compare(u"VTIMEZONE", Qt::CaseInsensitive) == 0 &&
            component.text(QStringLiteral("TZID")) == tzid)
            return definedZone(component);
    }
    return nullptr;
}

QList<ICalendarComponent> timeZones(const QList<ICalendarComponent> &components)
{
    QList<ICalendarComponent> result;
    for (const ICalendarComponent &component : components) {
        if (component.name.compare(u"VTIMEZONE", Qt::CaseInsensitive) == 0)
            result.append(component);
    }
    return result;
}

std::optional<ICalendarComponent> component(const QString &tzid, qint64 firstYear, qint64 lastYear)
{
    const auto zone = GregorianCalendar::resolveTimeZone(tzid);
    if (!zone)
        return std::nullopt;
    // firstYear is limited first because it is the lower bound for lastYear. With both at most
    // 2199, that bound cannot exceed the upper one, which std::clamp requires.
    firstYear = std::clamp<qint64>(firstYear, 1900, 2199);
    lastYear = std::clamp<qint64>(lastYear, firstYear, 2199);
    const QDateTime from(QDate(int(firstYear), 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime to(QDate(int(lastYear) + 1, 1, 1), QTime(0, 0), QTimeZone::utc());

    QList<Observance> observances;
    // Adds the start to the group with the same four attributes, or opens a new group. Years of
    // identical changes thus end up as one observance with many dates.
    auto add = [&](bool daylight, int before, int after, const QString &name, const QString &at) {
        for (Observance &o : observances) {
            if (o.daylight == daylight && o.from == before && o.to == after && o.name == name) {
                o.starts.append(at);
                return;
            }
        }
        observances.append(Observance{daylight, before, after, name, {at}});
    };

    const int initial = zone->offsetFromUtc(from);
    // No change happens at the start of the span, so both offsets are the same. This entry gives
    // the times before the first transition their offset, and it is the only one for a zone
    // without transitions.
    add(zone->isDaylightTime(from), initial, initial, zone->abbreviation(from),
        wallClockText(from.toMSecsSinceEpoch(), initial));
    int previous = initial;
    if (zone->hasTransitions()) {
        for (const auto &t : GregorianCalendar::transitions(*zone, from, to)) {
            // A transition exactly at the start is already part of the initial entry.
            if (t.atUtc <= from)
                continue;
            // The start is written in the clock time before the change: for Paris, 31 March 2024
            // at 01:00 UTC becomes "20240331T020000" with the previous offset of 3600. `previous`
            // may be updated only after this call.
            add(t.daylightTimeOffset > 0, previous, t.offsetFromUtc, t.abbreviation,
                wallClockText(t.atUtc.toMSecsSinceEpoch(), previous));
            previous = t.offsetFromUtc;
        }
    }

    ICalendarComponent timeZone{
        QStringLiteral("VTIMEZONE"), {ICalendarProperty{QStringLiteral("TZID"), {}, tzid}}, {}};
    for (const Observance &o : observances) {
        ICalendarComponent part{
            o.daylight ? QStringLiteral("DAYLIGHT") : QStringLiteral("STANDARD"), {}, {}};
        part.properties.append({QStringLiteral("DTSTART"), {}, o.starts.first()});
        if (o.starts.size() > 1)
            part.properties.append({QStringLiteral("RDATE"), {}, o.starts.mid(1).join(u',')});
        part.properties.append({QStringLiteral("TZOFFSETFROM"), {}, offsetText(o.from)});
        part.properties.append({QStringLiteral("TZOFFSETTO"), {}, offsetText(o.to)});
        if (!o.name.isEmpty())
            part.properties.append({QStringLiteral("TZNAME"), {}, ICalendar::escapeText(o.name)});
        timeZone.children.append(part);
    }
    return timeZone;
}

std::optional<ICalendarComponent> component(const QString &tzid, const ICalendarComponent &object)
{
    std::optional<qint64> first;
    std::optional<qint64> last;
    // Widens the span of years by each date in a comma-separated list, as in EXDATE or RDATE.
    auto note = [&](const QString &value) {
        for (const QString &piece : value.split(u',', Qt::SkipEmptyParts)) {
            if (const auto year = yearOf(piece)) {
                first = first ? std::min(*first, *year) : *year;
                last = last ? std::max(*last, *year) : *year;
            }
        }
    };
    bool recurring = false;
    std::optional<qint64> until;
    for (const ICalendarProperty &p : object.properties) {
        // Only the object's own properties are read here, not those of its children. A property
        // without a TZID does not match.
        if (p.parameter(QStringLiteral("TZID")) == tzid)
            note(p.value);
        if (p.name.compare(u"RRULE", Qt::CaseInsensitive) == 0) {
            recurring = true;
            // The key is searched for in upper case, then its six characters are skipped:
            // "UNTIL=20301231" gives 2030.
            const qsizetype at = p.value.toUpper().indexOf(u"UNTIL=");
            if (at >= 0)
                until = yearOf(p.value.mid(at + 6));
        }
    }
    // Without a date in this zone there is no span of years to describe.
    if (!first)
        return std::nullopt;
    // A series uses the zone beyond its written dates. One that starts in 2024 without UNTIL gets
    // definitions up to 2034, and UNTIL in 2026 limits them to 2026 unless a date already noted is
    // later. A series with COUNT is treated like one without an end.
    if (recurring)
        last = std::max(*last, until ? *until : *first + 10);
    return component(tzid, *first, *last);
}

} // namespace ICalendarTimeZone

} // namespace brivalen
