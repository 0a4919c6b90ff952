#pragma once

#include "core/caldav/CalDAVCollection.h"
#include "core/caldav/CalDAVRequests.h"
#include "core/caldav/CalDAVResponses.h"
#include "core/caldav/CalendarCache.h"
#include "core/caldav/CalendarOutbox.h"
#include "core/foundation/CancellationError.h"
#include "core/net/HTTPClient.h"

#include <QStringList>

#include <exception>
#include <utility>

#include <memory>
#include <optional>
#include <variant>

namespace brivalen {

class SyncError;
class ICalendarError;

// The CalDAV client of one account: discovery, refresh and writes. Blocking code for a worker
// thread; one request at a time (a full reload sends its next calendar query from another thread
// while it reads the reply to the one before); nothing kept between calls. The cancellation
// check reaches every request, also the one sent from that other thread: it must be safe to ask
// from any thread. Once it answers true, the request under way stops and the flow throws.
class CalendarFeed {
public:
    // What one flow has done: requests sent (counted before sending) and anomalies met.
    struct Outcome {
        qint64 requestCount = 0;
        QStringList anomalies;
        // The failure behind each anomaly, with the collection's name, for the user's words.
        QList<std::pair<QString, std::exception_ptr>> failures;

        static Outcome empty() { return {}; }
        bool operator==(const Outcome &) const = default;
    };

    struct ServerCopy {
        std::optional<QByteArray> data;
        std::optional<QString> etag;
        // The server answered that nothing is at the path (404 or 410).
        bool isGone = false;
    };

    // The result of one write.
    struct WriteOutcome {
        enum class Case { written, conflicted, removed, vanished, refused };

        Case outcomeCase = Case::removed;
        // written: the new ETag; conflicted and refused: the server copy's ETag.
        std::optional<QString> etag;
        // conflicted and refused: the server's current copy, when it could be read. written: the
        // copy fetched when the PUT was answered without an ETag, to be cached with its ETag.
        std::optional<QByteArray> serverCopy;
        // refused: the server's status (403 for rights, 409 for a UID already in use).
        qint64 status = 0;

        static WriteOutcome written(const std::optional<QString> &etag,
                                    const std::optional<QByteArray> &copy = {})
        {
            return {Case::written, etag, copy, 0};
        }
        static WriteOutcome conflicted(const std::optional<QByteArray> &copy,
                                       const std::optional<QString> &etag)
        {
            return {Case::conflicted, etag, copy, 0};
        }
        static WriteOutcome removed() { return {Case::removed, {}, {}, 0}; }
        static WriteOutcome vanished() { return {Case::vanished, {}, {}, 0}; }
        static WriteOutcome refused(qint64 status) { return {Case::refused, {}, {}, status}; }
        // With what the server holds at the path, read after the refusal.
        static WriteOutcome refused(qint64 status, const ServerCopy &copy)
        {
            return {Case::refused, copy.etag, copy.data, status};
        }
        bool operator==(const WriteOutcome &) const = default;
    };

    // Bounds on what a server may send.
    static constexpr qint64 maximumReplyBytes = qint64(64) * 1024 * 1024;
    static constexpr qsizetype multigetBatchSize = 50;
    // Rounds of a sync-collection reply marked truncated that one refresh continues.
    static constexpr int maximumSyncRounds = 16;

    CalendarFeed(std::shared_ptr<HTTPClient> client, CalDAVCredentials credentials,
                 const QString &userAgent, CancellationCheck isCancelled = {});

    const CalDAVCredentials &credentials() const { return m_requests.credentials; }
    const CalDAVRequests &requests() const { return m_requests; }

    // Writes.
    WriteOutcome send(const CalendarPendingWrite &write, Outcome &outcome) const;
    WriteOutcome put(const CalendarPendingWrite &write, Outcome &outcome) const;
    WriteOutcome deleteObject(const CalendarPendingWrite &write, Outcome &outcome) const;
    // Never fails: (none, none) when the copy cannot be had, marked gone when the server says
    // nothing is there.
    ServerCopy serverCopy(const QString &path, Outcome &outcome) const;

    // Discovery: the collections that can hold events or tasks.
    QList<CalDAVCollection> discoverCollections(Outcome &outcome) const;

    // Refresh: one new cache per collection, in order; failures of one collection become
    // anomalies and keep its previous content.
    QList<CalendarCollectionCache> refresh(const QList<CalDAVCollection> &collections,
                                           const CalendarCache &previous,
                                           const CalendarInterval &window, bool windowChanged,
                                           Outcome &outcome) const;
    std::optional<CalendarCollectionCache> syncCollection(const CalDAVCollection &collection,
                                                          const QString &token,
                                                          const CalendarCollectionCache &previous,
                                                          Outcome &outcome) const;
    CalendarCollectionCache reloadCollection(const CalDAVCollection &collection,
                                             const CalendarInterval &window,
                                             Outcome &outcome) const;
    QList<CalDAVObjectRecord> fetchMissingData(const QList<CalDAVObjectRecord> &records,
                                               const CalDAVCollection &collection,
                                               Outcome &outcome) const;
    // The cached object, or the reason the resource is unusable.
    static std::variant<CalendarCachedObject, QString>
    checkObject(const CalDAVObjectRecord &record);

    // "unexpectedStatus(404, detail: \"lecture du calendrier\")", "credentialsRevoked", ...
    static QString textualForm(const SyncError &error);
    static QString textualForm(const ICalendarError &error);

private:
    HTTPResponse sendCounted(const HTTPRequest &request, Outcome &outcome) const;
    // Sends without counting; the stop check is handed to the client for the transfer.
    HTTPResponse sendBounded(const HTTPRequest &request, const CancellationCheck &stop = {}) const;
    void checkCancelled() const;
    QString findPrincipal(Outcome &outcome) const;
    HTTPResponse principalResponse(const std::optional<QUrl> &at, Outcome &outcome) const;
    QList<CalDAVObjectRecord> fetchByGet(const QList<CalDAVObjectRecord> &batch,
                                         Outcome &outcome) const;

    std::shared_ptr<HTTPClient> m_client;
    CalDAVRequests m_requests;
    CancellationCheck m_isCancelled;
};

} // namespace brivalen
