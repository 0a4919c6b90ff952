#include "core/calendar/CalendarSeries.h"

#include "core/calendar/RecurrenceExpansion.h"
#include "core/calendar/RecurrenceRule.h"

#include <QHash>

#include <algorithm>

namespace brivalen {

namespace CalendarSeries {

namespace {

std::optional<CalendarOccurrence> single(const CalendarObject &object, const QString &path,
                                         const CalendarInterval &window,
                                         const GregorianCalendar &calendar)
{
    const bool isTask = CalendarObject::kind(object.component.name) == CalendarObject::Kind::task;
    std::optional<ICalendarDate> anchor;
    if (isTask) {
        anchor = object.due();
        if (!anchor)
            anchor = object.start();
    } else
        anchor = object.start();
    if (!anchor) {
        if (isTask)
            return CalendarOccurrence(object, path, std::nullopt, std::nullopt, false, false,
                                      false);
        return std::nullopt;
    }
    const auto start = anchor->date(calendar);
    if (!start)
        return std::nullopt;
    const double duration = isTask ? 0 : object.duration(calendar);
    const QDateTime end = start->addMSecs(qint64(duration * 1000));
    const bool meets = (window.start <= *start && *start < window.end) ||
                       (*start < window.start && end > window.start);
    if (!meets)
        return std::nullopt;
    return CalendarOccurrence(object, path, *start, end, anchor->isAllDay(), false, false);
}

QList<CalendarOccurrence> series(const QList<PathObject> &members, const CalendarInterval &window,
                                 const QTimeZone &zone, const GregorianCalendar &calendar)
{
    QList<PathObject> overrides;
    std::optional<PathObject> master;
    for (const PathObject &member : members) {
        if (member.second.recurrenceID())
            overrides.append(member);
        else if (!master)
            master = member;
    }

    QList<CalendarOccurrence> result;
    auto addOverrides = [&]() {
        for (const PathObject &member : overrides) {
            if (auto occurrence = single(member.second, member.first, window, calendar))
                result.append(*occurrence);
        }
    };
    if (!master) {
        addOverrides();
        return result;
    }
    const CalendarObject &object = master->second;
    const std::optional<RecurrenceRule> rule = object.recurrenceRule();
    if (!rule) {
        if (auto occurrence = single(object, master->first, window, calendar))
            result.append(*occurrence);
        addOverrides();
        return result;
    }
    const std::optional<ICalendarDate> start = object.start();
    if (!start) {
        if (auto occurrence = single(object, master->first, window, calendar))
            result.append(*occurrence);
        return result;
    }

    QSet<qint64> excluded = object.excludedDates(calendar);
    for (const PathObject &member : overrides) {
        if (const auto replaced = member.second.recurrenceID()->date(calendar))
            excluded.insert(replaced->toMSecsSinceEpoch());
    }
    const qint64 durationMsecs = qint64(object.duration(calendar) * 1000);
    const bool allDay = start->isAllDay();
    const bool expandable = RecurrenceExpansion::canExpand(*rule, *start, zone);
    const auto masterInstant = start->date(calendar);
    const std::vector<qint64> instants = RecurrenceExpansion::expandMsecs(
        *start, *rule, excluded, window.start.toMSecsSinceEpoch(), window.end.toMSecsSinceEpoch(),
        zone, object.excludedDays());
    const qint64 masterMsecs = masterInstant ? masterInstant->toMSecsSinceEpoch() : 0;
    for (qint64 instant : instants) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(instant, QTimeZone::utc());
        result.append(CalendarOccurrence(object, master->first, at, at.addMSecs(durationMsecs),
                                         allDay, !masterInstant || instant != masterMsecs,
                                         !expandable));
    }
    addOverrides();
    return result;
}

} // namespace

std::optional<CalendarOccurrence> singleOccurrence(const CalendarObject &object,
                                                   const QString &path,
                                                   const CalendarInterval &window,
                                                   const QTimeZone &zone)
{
    return single(object, path, window, GregorianCalendar(zone));
}

QList<CalendarOccurrence> seriesOccurrences(const QList<PathObject> &members,
                                            const CalendarInterval &window, const QTimeZone &zone)
{
    return series(members, window, zone, GregorianCalendar(zone));
}

QList<CalendarOccurrence> occurrences(const QList<PathObject> &objects,
                                      const CalendarInterval &window, const QTimeZone &zone)
{
    const GregorianCalendar calendar(zone);
    QList<QString> groupOrder;
    QHash<QString, QList<PathObject>> groups;
    QList<PathObject> apart;
    for (const PathObject &pair : objects) {
        const std::optional<QString> uid = pair.second.uid();
        if (!uid || uid->isEmpty()) {
            apart.append(pair);
            continue;
        }
        auto it = groups.find(*uid);
        if (it == groups.end()) {
            groupOrder.append(*uid);
            it = groups.insert(*uid, {});
        }
        it->append(pair);
    }

    QList<CalendarOccurrence> joined;
    for (const QString &uid : groupOrder)
        joined.append(series(groups.value(uid), window, zone, calendar));
    for (const PathObject &pair : apart)
        joined.append(series({pair}, window, zone, calendar));

    struct Keyed {
        std::optional<qint64> start;
        QList<uint> id;
        qsizetype index;
    };
    std::vector<Keyed> keys;
    keys.reserve(std::size_t(joined.size()));
    for (qsizetype i = 0; i < joined.size(); ++i) {
        const CalendarOccurrence &o = joined[i];
        keys.push_back(
            {o.start ? std::optional<qint64>(o.start->toMSecsSinceEpoch()) : std::nullopt,
             o.id().normalized(QString::NormalizationForm_C).toUcs4(), i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Keyed &a, const Keyed &b) {
        if (a.start && b.start) {
            if (*a.start != *b.start)
                return *a.start < *b.start;
            return a.id < b.id;
        }
        if (a.start || b.start)
            return a.start.has_value();
        return a.id < b.id;
    });
    QList<CalendarOccurrence> result;
    result.reserve(joined.size());
    for (const Keyed &k : keys)
        result.append(joined[k.index]);
    return result;
}

} // namespace CalendarSeries

} // namespace brivalen
