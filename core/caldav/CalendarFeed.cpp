/*
 * Sends a pending calendar write to the server and turns the HTTP answer into a WriteOutcome or an
 * exception. Answers that concern the one object become outcomes, some with the server's current
 * copy fetched by a second request, while revoked credentials, a full quota and unexpected
 * statuses are thrown. Requests of these writes go through one counting and one bounding step,
 * which also tell a cancelled flow from a failed transfer. The last functions render errors as
 * short texts.
 */
#include "core/caldav/CalendarFeed.h"

#include "core/calendar/ICalendarError.h"
#include "core/net/SyncError.h"
#include "core/net/WebDAVMultistatus.h"

namespace brivalen {

namespace {

const QString putLabel = QStringLiteral("envoi d'un objet de calendrier");
const QString deleteLabel = QStringLiteral("suppression d'un objet de calendrier");

// An ETag that is empty after normalizing counts as absent, so put fetches the server's copy
// instead of reporting an empty ETag.
std::optional<QString> replyETag(const HTTPResponse &response)
{
    const std::optional<QString> header = response.headerValue(QStringLiteral("ETag"));
    if (!header)
        return std::nullopt;
    const QString etag = normalizeETag(*header);
    if (etag.isEmpty())
        return std::nullopt;
    return etag;
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

} // namespace

CalendarFeed::CalendarFeed(std::shared_ptr<HTTPClient> client, CalDAVCredentials credentials,
                           const QString &userAgent, CancellationCheck isCancelled)
    : m_client(std::move(client))
    , m_requests{std::move(credentials), userAgent}
    , m_isCancelled(std::move(isCancelled))
{
}

HTTPResponse CalendarFeed::sendCounted(const HTTPRequest &request, Outcome &outcome) const
{
    ++outcome.requestCount;
    return sendBounded(request, m_isCancelled);
}

// The stop check may differ from the flow's own m_isCancelled, because a caller can pass another
// one or none.
HTTPResponse CalendarFeed::sendBounded(const HTTPRequest &request,
                                       const CancellationCheck &stop) const
{
    HTTPResponse response;
    try {
        response = m_client->send(request, stop);
    } catch (const SyncError &error) {
        // A transfer stopped by the flow's cancellation ends the flow as a stop between its
        // steps does.
        if (error.errorCase() == SyncError::Case::cancelled && m_isCancelled && m_isCancelled())
            throw CancellationError();
        throw;
    }
    // Applies to any status, error replies included, before a caller reads the body. Exactly
    // 67108864 bytes is accepted; one more is refused.
    if (response.body.size() > maximumReplyBytes)
        throw SyncError::malformedResponse(
            QStringLiteral("réponse de plus de %1 octets").arg(maximumReplyBytes));
    return response;
}

void CalendarFeed::checkCancelled() const
{
    if (m_isCancelled && m_isCancelled())
        throw CancellationError();
}

CalendarFeed::WriteOutcome CalendarFeed::send(const CalendarPendingWrite &write,
                                              Outcome &outcome) const
{
    if (write.intent == CalendarPendingWrite::Intent::remove)
        return deleteObject(write, outcome);
    return put(write, outcome);
}

CalendarFeed::WriteOutcome CalendarFeed::put(const CalendarPendingWrite &write,
                                             Outcome &outcome) const
{
    // Tested before anything is sent, so the request count stays as it was.
    if (!write.icalendar)
        throw SyncError::malformedResponse(QStringLiteral("écriture sans contenu : ") +
                                           write.objectPath);
    // A creation sends no base ETag, even if the write carries one, and sets the last flag; an
    // update sends baseETag, which may be absent.
    const std::optional<HTTPRequest> request =
        write.isCreation
            ? m_requests.put(write.objectPath, *write.icalendar, std::nullopt, true)
            : m_requests.put(write.objectPath, *write.icalendar, write.baseETag, false);
    if (!request)
        throw SyncError::malformedResponse(QStringLiteral("chemin hors du serveur : ") +
                                           write.objectPath);
    const HTTPResponse response = sendCounted(*request, outcome);
    const qint64 status = response.status;
    if (response.isSuccess()) {
        if (const std::optional<QString> etag = replyETag(response))
            return WriteOutcome::written(etag);
        // Without an ETag the next edit would carry a stale one: the server's copy and its
        // ETag are fetched so that the cache holds what the server now has.
        const ServerCopy copy = serverCopy(write.objectPath, outcome);
        // The copy is handed on only together with its ETag. A PUT answered 204 without an ETag,
        // then a GET answered 200 with one, gives written with that ETag and the body, and counts
        // two requests. If the GET brings no ETag, the write still counts as written, with
        // neither.
        if (copy.etag)
            return WriteOutcome::written(copy.etag, copy.data);
        return WriteOutcome::written(std::nullopt);
    }
    // Thrown and not returned as an outcome, since every request of this feed uses the same
    // credentials.
    if (status == 401)
        throw SyncError::credentialsRevoked();
    // What the server holds stays there: it is read so that the user can choose between both.
    if (status == 403 || status == 409)
        return WriteOutcome::refused(status, serverCopy(write.objectPath, outcome));
    // For an update, 404 means the object has gone from the server, which the caller gets as
    // vanished. A creation expected nothing there, so the same status is an error.
    if (status == 404) {
        if (write.isCreation)
            throw SyncError::unexpectedStatus(404, putLabel);
        return WriteOutcome::vanished();
    }
    // 412 is HTTP's failed precondition: the server's state is not the one the write was based on.
    // The outcome may lack data and ETag, for instance when the copy's GET is answered 404, so
    // callers must not count on them.
    if (status == 412) {
        const ServerCopy copy = serverCopy(write.objectPath, outcome);
        return WriteOutcome::conflicted(copy.data, copy.etag);
    }
    if (status == 507)
        throw SyncError::quotaExceeded();
    throw SyncError::unexpectedStatus(status, putLabel);
}

CalendarFeed::WriteOutcome CalendarFeed::deleteObject(const CalendarPendingWrite &write,
                                                      Outcome &outcome) const
{
    const std::optional<HTTPRequest> request =
        m_requests.deleteObject(write.objectPath, write.baseETag);
    if (!request)
        throw SyncError::malformedResponse(QStringLiteral("chemin hors du serveur : ") +
                                           write.objectPath);
    const HTTPResponse response = sendCounted(*request, outcome);
    const qint64 status = response.status;
    // A 404 is a success here, unlike in put: the object was to disappear and it is not there.
    if (response.isSuccess() || status == 404)
        return WriteOutcome::removed();
    if (status == 401)
        throw SyncError::credentialsRevoked();
    // What the server holds stays there: it is read so that the user can choose between both.
    if (status == 403 || status == 409)
        return WriteOutcome::refused(status, serverCopy(write.objectPath, outcome));
    if (status == 412) {
        const ServerCopy copy = serverCopy(write.objectPath, outcome);
        return WriteOutcome::conflicted(copy.data, copy.etag);
    }
    if (status == 507)
        throw SyncError::quotaExceeded();
    throw SyncError::unexpectedStatus(status, deleteLabel);
}

CalendarFeed::ServerCopy CalendarFeed::serverCopy(const QString &path, Outcome &outcome) const
{
    const std::optional<HTTPRequest> request = m_requests.get(path);
    if (!request)
        return {};
    // Handlers are tried in order, so the one for CancellationError has to stay ahead of the
    // general one.
    try {
        const HTTPResponse response = sendCounted(*request, outcome);
        // Sets isGone, which separates a known absence from a copy that could not be read; both
        // come without data.
        if (response.status == 404 || response.status == 410)
            return {std::nullopt, std::nullopt, true};
        // This includes 401: a failed read of the copy does not replace the result of the write
        // that asked for it.
        if (!response.isSuccess())
            return {};
        return {response.body, replyETag(response)};
    } catch (const CancellationError &) {
        // A flow stopped is stopped, not answered with no copy.
        throw;
    } catch (const std::exception &) {
        return {};
    }
}

// The switch has no default, so compilers that check enum switches can point out a case added
// later. The empty string after it serves only values outside the enumeration.
QString CalendarFeed::textualForm(const SyncError &error)
{
    switch (error.errorCase()) {
    case SyncError::Case::invalidServerURL:
        return QStringLiteral("invalidServerURL(%1)").arg(quoted(error.text()));
    case SyncError::Case::insecureServerURL:
        return QStringLiteral("insecureServerURL(%1)").arg(quoted(error.text()));
    case SyncError::Case::unexpectedStatus:
        // The status fills %1 first and the text goes in last, so a percent marker inside the text
        // is not taken for a placeholder.
        return QStringLiteral("unexpectedStatus(%1, detail: %2)")
            .arg(error.status())
            .arg(quoted(error.text()));
    case SyncError::Case::malformedResponse:
        return QStringLiteral("malformedResponse(%1)").arg(quoted(error.text()));
    case SyncError::Case::unsupportedServer:
        return QStringLiteral("unsupportedServer(%1)").arg(quoted(error.text()));
    case SyncError::Case::credentialsRevoked:
        return QStringLiteral("credentialsRevoked");
    case SyncError::Case::quotaExceeded:
        return QStringLiteral("quotaExceeded");
    case SyncError::Case::loginTimedOut:
        return QStringLiteral("loginTimedOut");
    case SyncError::Case::cancelled:
        return QStringLiteral("cancelled");
    case SyncError::Case::vaultChanged:
        return QStringLiteral("vaultChanged");
    case SyncError::Case::unsafeVaultMerge:
        return QStringLiteral("unsafeVaultMerge");
    }
    return {};
}

QString CalendarFeed::textualForm(const ICalendarError &error)
{
    switch (error.errorCase()) {
    case ICalendarError::Case::tooLarge:
        return QStringLiteral("tooLarge(%1)").arg(error.byteCount());
    case ICalendarError::Case::malformed:
        return QStringLiteral("malformed(%1)").arg(quoted(error.text()));
    case ICalendarError::Case::unresolvedTimeZone:
        return QStringLiteral("unresolvedTimeZone(%1)").arg(quoted(error.text()));
    }
    return {};
}

} // namespace brivalen
