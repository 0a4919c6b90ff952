#include "core/calendar/ICalendarTimeZone.h"

#include "core/calendar/GregorianCalendar.h"
#include "core/calendar/ICalendarDate.h"

#include <QTimeZone>

#include <algorithm>

namespace brivalen {

namespace {

QString offsetText(int seconds)
{
    const QChar sign = seconds < 0 ? u'-' : u'+';
    const int magnitude = std::abs(seconds);
    QString text = sign + QString::asprintf("%02d%02d", magnitude / 3600, magnitude / 60 % 60);
    if (magnitude % 60 != 0)
        text += QString::asprintf("%02d", magnitude % 60);
    return text;
}

QString wallClockText(qint64 utcMsecs, int offsetSeconds)
{
    static const GregorianCalendar utc;
    const QDateTime wall =
        QDateTime::fromMSecsSinceEpoch(utcMsecs + qint64(offsetSeconds) * 1000, Qt::UTC);
    return ICalendarDate::dateTimeText(wall, utc);
}

struct Observance {
    bool daylight;
    int from;
    int to;
    QString name;
    QStringList starts;
};

std::optional<qint64> yearOf(const QString &value)
{
    bool ok = false;
    const qint64 year = value.trimmed().left(4).toLongLong(&ok);
    return ok ? std::optional<qint64>(year) : std::nullopt;
}

} // namespace

namespace ICalendarTimeZone {

std::optional<ICalendarComponent> component(const QString &tzid, qint64 firstYear, qint64 lastYear)
{
    const auto zone = GregorianCalendar::resolveTimeZone(tzid);
    if (!zone)
        return std::nullopt;
    firstYear = std::clamp<qint64>(firstYear, 1900, 2199);
    lastYear = std::clamp<qint64>(lastYear, firstYear, 2199);
    const QDateTime from(QDate(int(firstYear), 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime to(QDate(int(lastYear) + 1, 1, 1), QTime(0, 0), QTimeZone::utc());

    QList<Observance> observances;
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
    add(zone->isDaylightTime(from), initial, initial, zone->abbreviation(from),
        wallClockText(from.toMSecsSinceEpoch(), initial));
    int previous = initial;
    if (zone->hasTransitions()) {
        for (const auto &t : zone->transitions(from, to)) {
            if (t.atUtc <= from)
                continue;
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
        if (p.parameter(QStringLiteral("TZID")) == tzid)
            note(p.value);
        if (p.name.compare(u"RRULE", Qt::CaseInsensitive) == 0) {
            recurring = true;
            const qsizetype at = p.value.toUpper().indexOf(u"UNTIL=");
            if (at >= 0)
                until = yearOf(p.value.mid(at + 6));
        }
    }
    if (!first)
        return std::nullopt;
    if (recurring)
        last = std::max(*last, until ? *until : *first + 10);
    return component(tzid, *first, *last);
}

} // namespace ICalendarTimeZone

} // namespace brivalen
