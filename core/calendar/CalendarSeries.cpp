/*
 * Calendar objects become occurrences in two stages: light Pending records that point into the
 * caller's list are collected first, and occurrences are built from them last. Objects sharing a
 * UID are expanded together, because an object with a recurrence ID stands in for one instance of
 * the object without one. series() chooses between expanding a rule and placing an object once,
 * which single() does. For a whole list the records are then sorted by start and id text, with
 * undated tasks at the end. The list passed in has to stay unmoved until the last record is built.
 */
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
    // Not owned. occurrences() and rankedSources() subtract the start of the objects list from it
    // to get an index, so there it must point into that very list.
    const PathObject *source;
    // Empty for a task that has neither a due date nor a start; `end` then carries no meaning.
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

// Places one object at its own date, without looking at any recurrence. A task is anchored at its
// due date and falls back to its start, while other kinds use their start only. Nothing comes back
// when the date cannot be resolved or lies outside the window.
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
        // An undated task belongs to no time, so it is returned whatever the window is.
        if (isTask)
            return Pending{&source, std::nullopt, 0, false, false, false};
        return std::nullopt;
    }
    const auto startDate = anchor->date(calendar);
    if (!startDate)
        return std::nullopt;
    const qint64 start = startDate->toMSecsSinceEpoch();
    // A task is a point in time, so only the first half of the test below can accept it.
    const double duration = isTask ? 0 : object.duration(calendar);
    const qint64 end = start + qint64(duration * 1000);
    const qint64 from = window.start.toMSecsSinceEpoch();
    const qint64 to = window.end.toMSecsSinceEpoch();
    // The window is half-open. For a window from 100 to 200, an event from 90 to 100 is out and
    // one from 90 to 101 is in; an event of no length at 100 is in, and one starting at 200 is
    // out.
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
    // The first member without a recurrence ID is the master and supplies the rule; later ones
    // without an ID are passed over.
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
    // Overrides can arrive without their master, and each then stands as an occurrence of its own.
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
    // Expansion needs a start to count from. A task can still be placed by its due date, or as
    // undated, which single() decides.
    if (!start) {
        add(*master);
        return;
    }
    // Dates listed without a rule: DTSTART is the one instance of the rule part.
    if (!rule)
        rule =
            RecurrenceRule(RecurrenceRule::Frequency::daily, 1, 1, std::nullopt, {}, {}, {}, false);

    // Holds the exception dates and also the instants that overrides replace. If the 10:00
    // instance is moved to 14:00, the expansion leaves out 10:00 and addOverrides() supplies
    // 14:00; without this both would show.
    QSet<qint64> excluded = object.excludedDates(calendar);
    for (const PathObject *member : overrides) {
        if (const auto replaced = member->second.recurrenceID()->date(calendar))
            excluded.insert(replaced->toMSecsSinceEpoch());
    }
    // Every expanded instance gets the master's length, added to its start as elapsed time.
    const qint64 durationMsecs = qint64(object.duration(calendar) * 1000);
    const bool allDay = start->isAllDay();
    const bool expandable = RecurrenceExpansion::canExpand(*rule, *start, zone);
    const auto masterInstant = start->date(calendar);
    const std::vector<qint64> instants = RecurrenceExpansion::expandMsecs(
        *start, *rule, excluded, window.start.toMSecsSinceEpoch(), window.end.toMSecsSinceEpoch(),
        zone, object.excludedDays(),
        listsDates ? object.recurrenceDates(calendar) : std::vector<qint64>{});
    // The 0 is only a filler: the test below checks masterInstant first, so it is never compared
    // with a real instant.
    const qint64 masterMsecs = masterInstant ? masterInstant->toMSecsSinceEpoch() : 0;
    // The instance at the master's own start counts as not expanded, the others as expanded. When
    // the rule cannot be expanded, whatever instants come back are marked as belonging to an
    // unexpanded series.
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

// A source's id text, its place among the distinct texts, and whether it begins another.
struct SourceRank {
    // Kept as code points, because UTF-16 order differs: U+1F600 starts with the unit D83D and
    // would sort before U+FF5E.
    QList<uint> text;
    std::size_t rank = 0;
    // Set on both sides of the relation: on the text that begins others and on those that start
    // with it.
    bool beginsAnother = false;
};

// The ranks of the sources that occurrences came from, indexed as `objects`.
std::vector<SourceRank> rankedSources(const QList<PathObject> &objects,
                                      const std::vector<Pending> &pending)
{
    std::vector<SourceRank> ranks(std::size_t(objects.size()));
    std::vector<bool> used(ranks.size(), false);
    // Only sources that gave an occurrence are normalised and ranked. The rest keep an empty text
    // and rank 0, which nobody looks up.
    for (const Pending &p : pending)
        used[std::size_t(p.source - objects.constData())] = true;
    std::vector<std::size_t> usedIndexes;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (!used[i])
            continue;
        const PathObject &source = objects[qsizetype(i)];
        // The path stands in only when there is no UID at all.
        ranks[i].text = source.second.uid()
                            .value_or(source.first)
                            .normalized(QString::NormalizationForm_C)
                            .toUcs4();
        usedIndexes.push_back(i);
    }
    std::sort(usedIndexes.begin(), usedIndexes.end(),
              [&](std::size_t a, std::size_t b) { return ranks[a].text < ranks[b].text; });
    std::size_t rank = 0;
    for (std::size_t k = 0; k < usedIndexes.size(); ++k) {
        SourceRank &current = ranks[usedIndexes[k]];
        // Equal texts share a rank, so "a", "a", "b" get 0, 0, 1, and occurrences of one series
        // with the same start fall through to their original order.
        if (k > 0 && ranks[usedIndexes[k - 1]].text != current.text)
            ++rank;
        current.rank = rank;
    }
    // Sorted, a text that begins others sits just before the first of them.
    for (std::size_t k = 0; k + 1 < usedIndexes.size(); ++k) {
        SourceRank &current = ranks[usedIndexes[k]];
        // Skips copies of the same text and examines the first different one. Texts with a common
        // beginning are neighbours after sorting, so if that one does not start with the current
        // text, no later one does. With "ab", "abc", "abd", "b", the pass for "ab" marks "abc" and
        // "abd" and stops at "b".
        for (std::size_t next = k + 1; next < usedIndexes.size(); ++next) {
            const QList<uint> &other = ranks[usedIndexes[next]].text;
            if (other == current.text)
                continue;
            if (other.size() > current.text.size() &&
                std::equal(current.text.cbegin(), current.text.cend(), other.cbegin())) {
                current.beginsAnother = true;
                ranks[usedIndexes[next]].beginsAnother = true;
                for (std::size_t later = next + 1; later < usedIndexes.size(); ++later) {
                    const QList<uint> &more = ranks[usedIndexes[later]].text;
                    if (more.size() <= current.text.size() ||
                        !std::equal(current.text.cbegin(), current.text.cend(), more.cbegin()))
                        break;
                    ranks[usedIndexes[later]].beginsAnother = true;
                }
            }
            break;
        }
    }
    return ranks;
}

// The order of a + ending and b + ending, where ending is "@" and the seconds.
int compareWithEnding(const QList<uint> &a, const QList<uint> &b, qint64 seconds)
{
    // The ending can reverse the plain order of a text and its own beginning. "ab" sorts before
    // "ab!", but with endings the third characters are "@" (64) and "!" (33), so "ab!" comes
    // first.
    const QString number = u'@' + QString::number(seconds);
    // Reads the joined text by position without building it; past the end of the id it continues
    // in the ending.
    const auto at = [&](const QList<uint> &text, qsizetype i) -> uint {
        return i < text.size() ? text[i] : uint(number[i - text.size()].unicode());
    };
    const qsizetype sizeA = a.size() + number.size();
    const qsizetype sizeB = b.size() + number.size();
    for (qsizetype i = 0; i < std::min(sizeA, sizeB); ++i) {
        const uint ca = at(a, i);
        const uint cb = at(b, i);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return sizeA < sizeB ? -1 : (sizeA > sizeB ? 1 : 0);
}

} // namespace

// A recurrence rule is not consulted here, so a repeating object yields its own start at most.
std::optional<CalendarOccurrence> singleOccurrence(const CalendarObject &object,
                                                   const QString &path,
                                                   const CalendarInterval &window,
                                                   const QTimeZone &zone)
{
    // The pending record points into this local pair, so it has to be built before the function
    // returns.
    const PathObject source{path, object};
    if (const auto pending = single(source, window, GregorianCalendar(zone)))
        return build(*pending);
    return std::nullopt;
}

// Treats all members as one series without comparing their UIDs, and keeps the order series()
// gives: the master's instants, then the overrides.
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
    // QHash has no defined iteration order. Remembering the UIDs as they first appear keeps the
    // result repeatable, since position in `joined` breaks the last ties.
    QList<QString> groupOrder;
    QHash<QString, QList<const PathObject *>> groups;
    QList<const PathObject *> apart;
    for (const PathObject &pair : objects) {
        const std::optional<QString> uid = pair.second.uid();
        // Objects without a usable UID cannot be known to belong together, so each forms a series
        // by itself.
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

    // Sorted by start, then by id, the original order keeping ties. The id of an occurrence is
    // its source's text (normalised), then "@" and the start seconds: two occurrences that tie
    // on their start share that ending, so the order of their sources' texts decides, unless
    // one text begins the other. Texts are ranked once per source and compared in full only in
    // that case.
    const std::vector<SourceRank> ranks = rankedSources(objects, joined);
    struct Key {
        qint64 start;
        std::size_t rank;
        std::size_t source;
        std::size_t index;
        bool hasStart;
        bool beginsAnother;
    };
    std::vector<Key> keys(joined.size());
    for (std::size_t i = 0; i < joined.size(); ++i) {
        const Pending &p = joined[i];
        const std::size_t source = std::size_t(p.source - objects.constData());
        // An undated record stores 0 as its start, which cannot mix with a real 1970 date because
        // the comparison looks at hasStart first.
        keys[i] = {p.start.value_or(0), ranks[source].rank, source, i, p.start.has_value(),
                   ranks[source].beginsAnother};
    }
    std::sort(keys.begin(), keys.end(), [&](const Key &a, const Key &b) {
        if (a.hasStart != b.hasStart)
            return a.hasStart;
        if (a.start != b.start)
            return a.start < b.start;
        if (a.rank != b.rank) {
            // Undated records have no seconds to append, so their rank decides alone.
            if (!a.hasStart || !(a.beginsAnother || b.beginsAnother))
                return a.rank < b.rank;
            // Both starts are equal at this point, so one value of seconds serves both texts.
            const int order =
                compareWithEnding(ranks[a.source].text, ranks[b.source].text, a.start / 1000);
            if (order != 0)
                return order < 0;
        }
        // The index is unique, which makes the order total and lets std::sort serve without being
        // stable.
        return a.index < b.index;
    });

    QList<CalendarOccurrence> result;
    result.reserve(qsizetype(joined.size()));
    for (const Key &key : keys)
        result.append(build(joined[key.index]));
    return result;
}

} // namespace CalendarSeries

} // namespace brivalen
