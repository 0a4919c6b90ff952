/*
 * Brings the cached objects of each CalDAV collection up to date, from a stored sync token where
 * possible and by a full read otherwise. refresh picks the way per collection: syncCollection
 * edits a copy of the previous cache and returns nothing when a full read must take over, while
 * reloadCollection starts from an empty cache. Both get missing bodies through fetchMissingData,
 * which can fall back to one GET per object. Bodies pass through checkObject, which yields either
 * an object to cache or the reason its path is listed as unreadable. A SyncError in one collection
 * leaves the others unaffected.
 */
#include "core/caldav/CalendarFeed.h"

#include "core/calendar/ICalendarError.h"
#include "core/net/SyncError.h"
#include "core/net/WebDAVMultistatus.h"

#include <QScopeGuard>
#include <QSet>

#include <atomic>
#include <future>
#include <system_error>

namespace brivalen {

namespace {

const QString syncLabel = QStringLiteral("changements du calendrier");
const QString queryLabel = QStringLiteral("lecture du calendrier");
const QString listingLabel = QStringLiteral("liste des objets du calendrier");
const QString multigetLabel = QStringLiteral("lecture d'objets du calendrier");

// Turns a failed status into the SyncError that refresh catches per collection.
void requireRefreshSuccess(const HTTPResponse &response, const QString &label)
{
    if (!response.isSuccess())
        throw SyncError::forStatus(response.status, label);
}

// RFC 6578: the server no longer knows the token; the collection must be read in full.
bool isInvalidToken(qint64 status)
{
    return status == 409 || status == 410;
}

// Clears both lists, because an object that was readable may have become unreadable or the
// reverse; clearing one alone could leave the same path in both.
void dropPath(CalendarCollectionCache &cache, const QString &path)
{
    cache.objects.removeIf(
        [&path](const CalendarCachedObject &object) { return object.path == path; });
    cache.unreadable.remove(path);
}

// Appends without looking for an earlier entry, so a caller that updates a filled cache has to
// call dropPath first, as syncCollection does.
void storeChecked(CalendarCollectionCache &cache, const QString &path,
                  std::variant<CalendarCachedObject, QString> checked)
{
    if (auto *object = std::get_if<CalendarCachedObject>(&checked))
        cache.objects.append(std::move(*object));
    else
        cache.unreadable.insert(path, std::get<QString>(std::move(checked)));
}

void store(CalendarCollectionCache &cache, const CalDAVObjectRecord &record)
{
    storeChecked(cache, record.path, CalendarFeed::checkObject(record));
}

// One member of a full reload; checked as soon as it is read when it came with its data.
struct ReloadMember {
    CalDAVObjectRecord record;
    // Stays empty when the record came without data; such a member is fetched and checked later.
    std::optional<std::variant<CalendarCachedObject, QString>> checked;
};

// The members of a calendar-query reply, the first `limit` of them.
QList<ReloadMember> checkedMembers(const QByteArray &body, qsizetype limit)
{
    QList<CalDAVObjectRecord> records = CalDAVResponses::objects(body);
    // Cut before the checks below, so that records over the limit are not parsed as calendars.
    if (records.size() > limit)
        records.resize(limit);
    QList<ReloadMember> members;
    members.reserve(records.size());
    for (CalDAVObjectRecord &record : records) {
        ReloadMember member{std::move(record), std::nullopt};
        if (member.record.data)
            member.checked = CalendarFeed::checkObject(member.record);
        members.append(std::move(member));
    }
    return members;
}

} // namespace

// The result follows the order of the given collections, and a cached collection that is no longer
// among them drops out. Previous caches are matched by path, so a changed display name does not
// cost a reload.
QList<CalendarCollectionCache> CalendarFeed::refresh(const QList<CalDAVCollection> &collections,
                                                     const CalendarCache &previous,
                                                     const CalendarInterval &window,
                                                     bool windowChanged, Outcome &outcome) const
{
    QList<CalendarCollectionCache> result;
    for (const CalDAVCollection &collection : collections) {
        checkCancelled();
        const CalendarCollectionCache *before = nullptr;
        for (const CalendarCollectionCache &cached : previous.collections) {
            if (cached.collection.path == collection.path) {
                before = &cached;
                break;
            }
        }
        try {
            std::optional<CalendarCollectionCache> fresh;
            // The cached set was chosen for the old window, and a sync reply names changed
            // members, not old ones that a new window now covers; a changed window therefore needs
            // the full read. A token is needed on both sides, the cached one to start from and the
            // listed one as a possible successor.
            if (!windowChanged && before && before->collection.syncToken && collection.syncToken)
                fresh = syncCollection(collection, *before->collection.syncToken, *before, outcome);
            if (!fresh)
                fresh = reloadCollection(collection, window, outcome);
            result.append(*fresh);
        } catch (const SyncError &error) {
            const QString name = collection.displayName.value_or(collection.path);
            outcome.anomalies.append(name + QStringLiteral(" : ") + textualForm(error));
            // The exception itself is kept beside the text, so that a caller can rethrow it or
            // look at its type.
            outcome.failures.append({name, std::current_exception()});
            // The old entry goes back whole, with its old token, so the next refresh can ask again
            // from the same point. A collection that fails without an earlier cache gets no entry.
            if (before)
                result.append(*before);
        }
    }
    return result;
}

// Applies the changes since the token to a copy of the previous cache, in one or more rounds.
// Returning nothing asks refresh for a full reload and happens when no request can be built or
// when the first round is refused or unreadable.
std::optional<CalendarCollectionCache>
CalendarFeed::syncCollection(const CalDAVCollection &collection, const QString &token,
                             const CalendarCollectionCache &previous, Outcome &outcome) const
{
    CalendarCollectionCache cache{collection, previous.objects, previous.unreadable};
    // The token stored is the last one whose changes were all applied: a changed member that
    // could not be fetched leaves it where it was, so that the server reports it again.
    std::optional<QString> applied;
    QString from = token;
    for (int round = 0; round < maximumSyncRounds; ++round) {
        const std::optional<HTTPRequest> request = m_requests.syncCollection(collection.path, from);
        if (!request)
            return std::nullopt;
        const HTTPResponse response = sendCounted(*request, outcome);
        if (CalDAVRequests::isReportRefusal(response.status) || isInvalidToken(response.status)) {
            // In the first round nothing has been applied, so a reload loses nothing. Later the
            // finished rounds are worth keeping: if token A led to a truncated reply with token B
            // and B is then refused, the loop ends and the cache is stored with B.
            if (round == 0)
                return std::nullopt;
            break;
        }
        requireRefreshSuccess(response, syncLabel);
        CalDAVResponses::Changes changes;
        try {
            changes = CalDAVResponses::changes(response.body);
        } catch (const std::exception &) {
            if (round == 0)
                return std::nullopt;
            break;
        }
        // Removals go first, so a path reported both as removed and as changed ends up present if
        // its data was fetched.
        for (const QString &path : changes.removed)
            dropPath(cache, path);
        const QList<CalDAVObjectRecord> fetched =
            fetchMissingData(changes.changed, collection, outcome);
        QSet<QString> fetchedPaths;
        for (const CalDAVObjectRecord &member : fetched) {
            // The drop keeps a changed object from being cached twice, and makes it harmless to
            // apply the same change again when the token was held back.
            dropPath(cache, member.path);
            store(cache, member);
            fetchedPaths.insert(member.path);
        }
        // Compared by path, since fetchMissingData leaves out what it could not get. With no
        // changed members the round counts as complete.
        bool complete = true;
        for (const CalDAVObjectRecord &member : changes.changed)
            complete = complete && fetchedPaths.contains(member.path);
        if (!complete)
            break;
        // Without a token in the first reply, the one listed with the collection is taken. In a
        // later round a missing token leaves the previous round's token in force.
        if (changes.syncToken)
            applied = changes.syncToken;
        else if (round == 0)
            applied = collection.syncToken;
        // A reply cut short by the server is continued from its new token.
        if (!changes.isTruncated || !changes.syncToken || *changes.syncToken == from)
            break;
        from = *changes.syncToken;
        checkCancelled();
    }
    // If no round was completed, the starting token is kept, although the changes that could be
    // fetched are already in the cache.
    cache.collection.syncToken = applied ? applied : std::optional<QString>(token);
    return cache;
}

// Reads the events and tasks of the window with one query per kind. A server that refuses the
// REPORT gets a plain listing instead, whose members are then fetched separately.
CalendarCollectionCache CalendarFeed::reloadCollection(const CalDAVCollection &collection,
                                                       const CalendarInterval &window,
                                                       Outcome &outcome) const
{
    QList<HTTPRequest> queries;
    for (const QString &kind : {QStringLiteral("VEVENT"), QStringLiteral("VTODO")}) {
        if (!collection.supports(kind))
            continue;
        if (std::optional<HTTPRequest> query =
                m_requests.calendarQuery(collection.path, kind, window.start, window.end, true))
            queries.append(std::move(*query));
    }

    // Once a reply is known to be good, the next query goes out on another thread while this one
    // reads and checks that reply: the server still answers one request at a time, and the
    // reading costs no waiting. A query left under way when the reading fails is stopped.
    std::atomic<bool> abandoned = false;
    const CancellationCheck stop = [this, &abandoned] {
        return abandoned.load() || (m_isCancelled && m_isCancelled());
    };
    // Destruction runs in reverse order: the guard sets the flag, then this future waits for its
    // thread, and only then do stop, abandoned and queries go away. The running request refers to
    // all three, so moving this declaration above them would leave it with dangling references.
    std::future<HTTPResponse> next;
    // Set before the query under way is waited for, on every way out.
    const auto abandonNext = qScopeGuard([&abandoned] { abandoned = true; });
    QList<ReloadMember> members;
    for (qsizetype index = 0; index < queries.size(); ++index) {
        HTTPResponse response;
        if (next.valid()) {
            // This also rethrows here what the request threw on its thread, and leaves the future
            // invalid until another query is launched.
            response = next.get();
        } else {
            ++outcome.requestCount;
            response = sendBounded(queries[index], m_isCancelled);
        }
        if (CalDAVRequests::isReportRefusal(response.status)) {
            const std::optional<HTTPRequest> listing = m_requests.listing(collection.path);
            if (!listing)
                throw SyncError::unsupportedServer(QStringLiteral("ni REPORT ni PROPFIND sur ") +
                                                   collection.path);
            const HTTPResponse listed = sendCounted(*listing, outcome);
            requireRefreshSuccess(listed, listingLabel);
            // The listing is asked for without kind or window, so it replaces what earlier queries
            // gave; keeping both would list objects twice.
            members.clear();
            for (CalDAVObjectRecord &record : CalDAVResponses::objects(listed.body))
                members.append({std::move(record), std::nullopt});
            break;
        }
        requireRefreshSuccess(response, queryLabel);
        if (index + 1 < queries.size()) {
            const HTTPRequest &query = queries[index + 1];
            auto send = [this, &query, &stop] { return sendBounded(query, stop); };
            // Counted on this thread and not inside the lambda, so that outcome is not shared
            // between threads.
            ++outcome.requestCount;
            try {
                next = std::async(std::launch::async, send);
            } catch (const std::system_error &) {
                // No thread to be had: the query goes out when its reply is taken.
                next = std::async(std::launch::deferred, send);
            }
        }
        members += checkedMembers(response.body, CalDAVResponses::maximumMembers);
        // The limit holds for the collection as a whole: each reply is already cut to it, but two
        // replies together may exceed it. The later members are dropped.
        if (members.size() > CalDAVResponses::maximumMembers)
            members.resize(CalDAVResponses::maximumMembers);
    }

    // The members that came with their data first, in order, then those fetched.
    CalendarCollectionCache cache{collection, {}, {}};
    QList<CalDAVObjectRecord> missing;
    for (ReloadMember &member : members) {
        if (!member.record.data)
            missing.append(std::move(member.record));
        else if (member.checked)
            storeChecked(cache, member.record.path, std::move(*member.checked));
        else
            store(cache, member.record);
    }
    for (const CalDAVObjectRecord &record : fetchMissingData(missing, collection, outcome))
        store(cache, record);
    // The cache carries the token listed before the queries were sent, so a change made on the
    // server in the meantime is reported by the next sync.
    return cache;
}

// Returns the records that already have data, followed by those fetched in batches. The result can
// be shorter than the input, and its order can differ, so callers match by path and not by
// position.
QList<CalDAVObjectRecord> CalendarFeed::fetchMissingData(const QList<CalDAVObjectRecord> &records,
                                                         const CalDAVCollection &collection,
                                                         Outcome &outcome) const
{
    QList<CalDAVObjectRecord> result;
    QList<CalDAVObjectRecord> missing;
    for (const CalDAVObjectRecord &record : records) {
        if (record.data)
            result.append(record);
        else
            missing.append(record);
    }
    for (qsizetype start = 0; start < missing.size(); start += multigetBatchSize) {
        checkCancelled();
        const QList<CalDAVObjectRecord> batch = missing.mid(start, multigetBatchSize);
        QStringList hrefs;
        for (const CalDAVObjectRecord &record : batch)
            hrefs << record.path;
        const std::optional<HTTPRequest> request = m_requests.multiget(collection.path, hrefs);
        if (!request) {
            result += fetchByGet(batch, outcome);
            continue;
        }
        const HTTPResponse response = sendCounted(*request, outcome);
        if (response.isSuccess()) {
            try {
                // The whole reply is parsed before the first append, so a parsing failure adds
                // nothing and the GET fallback below does not repeat members.
                for (const CalDAVObjectRecord &member : CalDAVResponses::objects(response.body)) {
                    if (member.data)
                        result.append(member);
                }
            } catch (const std::exception &) {
                result += fetchByGet(batch, outcome);
            }
            continue;
        }
        if (CalDAVRequests::isReportRefusal(response.status)) {
            result += fetchByGet(batch, outcome);
            continue;
        }
        // Success and refusal have both been handled above, so any status that gets here throws
        // and ends the collection's refresh.
        requireRefreshSuccess(response, multigetLabel);
    }
    return result;
}

// An object whose GET fails is skipped without an error; syncCollection notices the gap and holds
// its token back.
QList<CalDAVObjectRecord> CalendarFeed::fetchByGet(const QList<CalDAVObjectRecord> &batch,
                                                   Outcome &outcome) const
{
    QList<CalDAVObjectRecord> result;
    for (const CalDAVObjectRecord &record : batch) {
        checkCancelled();
        const std::optional<HTTPRequest> request = m_requests.get(record.path);
        if (!request)
            continue;
        const HTTPResponse response = sendCounted(*request, outcome);
        if (!response.isSuccess())
            continue;
        std::optional<QString> etag = record.etag;
        // The header describes the body just received, while the listed ETag may belong to an
        // older version; the listed one serves when no header came.
        if (const auto header = response.headerValue(QStringLiteral("ETag")))
            etag = normalizeETag(*header);
        result.append({record.path, etag, response.body});
    }
    return result;
}

// Gives the object to cache, or the reason it is refused. One bad date refuses the whole resource,
// and exceptions other than ICalendarError pass through.
std::variant<CalendarCachedObject, QString>
CalendarFeed::checkObject(const CalDAVObjectRecord &record)
{
    if (!record.data)
        return QStringLiteral("objet sans contenu");
    // Tested before parsing, so an oversized body costs no parse; a body of exactly the limit is
    // accepted.
    if (record.data->size() > ICalendar::maximumByteCount)
        return QStringLiteral("objet de %1 octets, au-delà de la limite").arg(record.data->size());
    QList<CalendarObject> objects;
    try {
        objects = CalendarObject::objects(ICalendar::parse(*record.data).children);
        for (const CalendarObject &object : objects)
            object.validateDates();
    } catch (const ICalendarError &error) {
        if (error.errorCase() == ICalendarError::Case::unresolvedTimeZone)
            return QStringLiteral("fuseau inconnu : ") + error.text();
        return QStringLiteral("objet illisible : ") + textualForm(error);
    }
    if (objects.isEmpty())
        return QStringLiteral("ni événement ni tâche");
    // The raw bytes are stored, not the parsed objects, which served only for the checks.
    return CalendarCachedObject{record.path, record.etag, *record.data};
}

} // namespace brivalen
