#include "core/calendar/CalendarSeries.h"

#include "core/calendar/RecurrenceExpansion.h"
#include "core/calendar/RecurrenceRule.h"

#include <QHash>

#include <algorithm>

namespace brivalen {

namespace CalendarSeries {

namespace {

// An occurrence before it is built: the source pair stays where the caller keeps it, so that
// sorting moves small records rather than whole occurrences.
struct Pending {
    const PathObject *source;
    std::optional<qint64> start; // milliseconds since 1970
    qint64 end;
    bool isAllDay;
    bool isExpanded;
    bool isUnexpandedSeries;
};

CalendarOccurrence build(const Pending &p)
{
    if (!p.start)
        return CalendarOccurrence(p.source->second, p.source->first, std::nullopt, std::nullopt,
                                  false, false, false);
    return CalendarOccurrence(p.source->second, p.source->first,
                              QDateTime::fromMSecsSinceEpoch(*p.start, Qt::UTC),
                              QDateTime::fromMSecsSinceEpoch(p.end, Qt::UTC), p.isAllDay,
                              p.isExpanded, p.isUnexpandedSeries);
}

std::optional<Pending> single(const PathObject &source, const CalendarInterval &window,
                              const GregorianCalendar &calendar)
{
    const CalendarObject &object = source.second;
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
            return Pending{&source, std::nullopt, 0, false, false, false};
        return std::nullopt;
    }
    const auto startDate = anchor->date(calendar);
    if (!startDate)
        return std::nullopt;
    const qint64 start = startDate->toMSecsSinceEpoch();
    const double duration = isTask ? 0 : object.duration(calendar);
    const qint64 end = start + qint64(duration * 1000);
    const qint64 from = window.start.toMSecsSinceEpoch();
    const qint64 to = window.end.toMSecsSinceEpoch();
    const bool meets = (from <= start && start < to) || (start < from && end > from);
    if (!meets)
        return std::nullopt;
    return Pending{&source, start, end, anchor->isAllDay(), false, false};
}

void series(const QList<const PathObject *> &members, const CalendarInterval &window,
            const QTimeZone &zone, const GregorianCalendar &calendar, std::vector<Pending> &result)
{
    QList<const PathObject *> overrides;
    const PathObject *master = nullptr;
    for (const PathObject *member : members) {
        if (member->second.recurrenceID())
            overrides.append(member);
        else if (!master)
            master = member;
    }

    auto add = [&](const PathObject &source) {
        if (auto pending = single(source, window, calendar))
            result.push_back(*pending);
    };
    auto addOverrides = [&]() {
        for (const PathObject *member : overrides)
            add(*member);
    };
    if (!master) {
        addOverrides();
        return;
    }
    const CalendarObject &object = master->second;
    std::optional<RecurrenceRule> rule = object.recurrenceRule();
    const bool listsDates = object.component.property(QStringLiteral("RDATE")) != nullptr;
    if (!rule && !listsDates) {
        add(*master);
        addOverrides();
        return;
    }
    const std::optional<ICalendarDate> start = object.start();
    if (!start) {
        add(*master);
        return;
    }
    // Dates listed without a rule: DTSTART is the one instance of the rule part.
    if (!rule)
        rule =
            RecurrenceRule(RecurrenceRule::Frequency::daily, 1, 1, std::nullopt, {}, {}, {}, false);

    QSet<qint64> excluded = object.excludedDates(calendar);
    for (const PathObject *member : overrides) {
        if (const auto replaced = member->second.recurrenceID()->date(calendar))
            excluded.insert(replaced->toMSecsSinceEpoch());
    }
    const qint64 durationMsecs = qint64(object.duration(calendar) * 1000);
    const bool allDay = start->isAllDay();
    const bool expandable = RecurrenceExpansion::canExpand(*rule, *start, zone);
    const auto masterInstant = start->date(calendar);
    const std::vector<qint64> instants = RecurrenceExpansion::expandMsecs(
        *start, *rule, excluded, window.start.toMSecsSinceEpoch(), window.end.toMSecsSinceEpoch(),
        zone, object.excludedDays(),
        listsDates ? object.recurrenceDates(calendar) : std::vector<qint64>{});
    const qint64 masterMsecs = masterInstant ? masterInstant->toMSecsSinceEpoch() : 0;
    for (qint64 instant : instants) {
        result.push_back(Pending{master, instant, instant + durationMsecs, allDay,
                                 !masterInstant || instant != masterMsecs, !expandable});
    }
    addOverrides();
}

QList<CalendarOccurrence> built(const std::vector<Pending> &pending)
{
    QList<CalendarOccurrence> result;
    result.reserve(qsizetype(pending.size()));
    for (const Pending &p : pending)
        result.append(build(p));
    return result;
}

} // namespace

std::optional<CalendarOccurrence> singleOccurrence(const CalendarObject &object,
                                                   const QString &path,
                                                   const CalendarInterval &window,
                                                   const QTimeZone &zone)
{
    const PathObject source{path, object};
    if (const auto pending = single(source, window, GregorianCalendar(zone)))
        return build(*pending);
    return std::nullopt;
}

QList<CalendarOccurrence> seriesOccurrences(const QList<PathObject> &members,
                                            const CalendarInterval &window, const QTimeZone &zone)
{
    QList<const PathObject *> pointers;
    for (const PathObject &member : members)
        pointers.append(&member);
    std::vector<Pending> pending;
    series(pointers, window, zone, GregorianCalendar(zone), pending);
    return built(pending);
}

QList<CalendarOccurrence> occurrences(const QList<PathObject> &objects,
                                      const CalendarInterval &window, const QTimeZone &zone)
{
    const GregorianCalendar calendar(zone);
    QList<QString> groupOrder;
    QHash<QString, QList<const PathObject *>> groups;
    QList<const PathObject *> apart;
    for (const PathObject &pair : objects) {
        const std::optional<QString> uid = pair.second.uid();
        if (!uid || uid->isEmpty()) {
            apart.append(&pair);
            continue;
        }
        auto it = groups.find(*uid);
        if (it == groups.end()) {
            groupOrder.append(*uid);
            it = groups.insert(*uid, {});
        }
        it->append(&pair);
    }

    std::vector<Pending> joined;
    for (const QString &uid : groupOrder)
        series(groups.value(uid), window, zone, calendar, joined);
    for (const PathObject *pair : apart)
        series({pair}, window, zone, calendar, joined);

    // Sorted by start, then by id; ids are built only where starts tie.
    std::vector<std::size_t> order(joined.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The id of an occurrence is its source's text, then "@" and the start seconds: the text is
    // normalised once per source.
    QHash<const PathObject *, QList<uint>> prefixes;
    std::vector<std::optional<QList<uint>>> ids(joined.size());
    auto idOf = [&](std::size_t index) -> const QList<uint> & {
        auto &id = ids[index];
        if (!id) {
            const Pending &p = joined[index];
            auto prefix = prefixes.find(p.source);
            if (prefix == prefixes.end()) {
                const CalendarObject &object = p.source->second;
                prefix = prefixes.insert(p.source, object.uid()
                                                       .value_or(p.source->first)
                                                       .normalized(QString::NormalizationForm_C)
                                                       .toUcs4());
            }
            id = *prefix;
            if (p.start) {
                for (const QChar c : u'@' + QString::number(*p.start / 1000))
                    id->append(c.unicode());
            }
        }
        return *id;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Pending &pa = joined[a];
        const Pending &pb = joined[b];
        if (pa.start && pb.start) {
            if (*pa.start != *pb.start)
                return *pa.start < *pb.start;
            return idOf(a) < idOf(b);
        }
        if (pa.start || pb.start)
            return pa.start.has_value();
        return idOf(a) < idOf(b);
    });

    QList<CalendarOccurrence> result;
    result.reserve(qsizetype(joined.size()));
    for (std::size_t index : order)
        result.append(build(joined[index]));
    return result;
}

} // namespace CalendarSeries

} // namespace brivalen
