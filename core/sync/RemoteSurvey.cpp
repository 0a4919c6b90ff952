/*
 * Finds out what the remote vault holds, by a differential report where possible and otherwise by
 * walking folders breadth-first. survey tries the report first and falls back to fullSweep when
 * the collection is missing or the server refuses the report. Other failures throw and do not fall
 * back. The results count their requests and tell whether the report was refused, which the caller
 * can remember to go straight to the walk.
 */
#include "core/sync/RemoteSurvey.h"

#include "core/net/SyncError.h"
#include "core/net/WebDAVMultistatusReply.h"

#include <QQueue>

namespace brivalen {

RemoteSurvey::RemoteSurvey(HTTPClient &client, WebDAVRequests requests, QString davRootPath,
                           const QString &remoteRoot, CancellationCheck cancelled)
    : m_client(client)
    , m_requests(std::move(requests))
    , m_davRootPath(std::move(davRootPath))
    , m_remoteRoot(normalizeRemoteRoot(remoteRoot))
    , m_cancelled(std::move(cancelled))
{
}

RemoteSurvey::Result RemoteSurvey::survey(const std::optional<QString> &syncToken,
                                          bool differentialUnsupported) const
{
    if (differentialUnsupported)
        return fullSweep(false, 0);
    auto answer = differential(syncToken);
    // The report answered: one request was made and nothing was refused.
    if (auto *snapshot = std::get_if<SyncPlanner::RemoteSnapshot>(&answer))
        return {std::move(*snapshot), false, 1};
    // The count starts at 1 for the report already sent. A missing collection also leads to the
    // walk, but is not marked as a refusal, so reports stay in use for later surveys.
    return fullSweep(std::get<Verdict>(answer) == Verdict::reportRefused, 1);
}

std::variant<SyncPlanner::RemoteSnapshot, RemoteSurvey::Verdict>
RemoteSurvey::differential(const std::optional<QString> &syncToken) const
{
    // An empty root stands for the top of the account, which a request must name as "/".
    const QString path = m_remoteRoot.isEmpty() ? QStringLiteral("/") : m_remoteRoot;
    // Memo files lie three levels below the root: the report covers the whole tree.
    const WebDAVMultistatusReply reply = WebDAVMultistatusReply::send(
        m_client,
        m_requests.syncCollectionReport(path, syncToken, WebDAVRequests::SyncLevel::infinite),
        m_cancelled);
    const HTTPResponse &response = reply.response();
    if (response.status == 404)
        return Verdict::collectionMissing;
    if (WebDAVRequests::syncCollectionRefusalStatuses().contains(response.status))
        return Verdict::reportRefused;
    if (!response.isSuccess()) {
        // 401 is singled out so that the caller learns that the credentials no longer work.
        if (response.status == 401)
            throw SyncError::credentialsRevoked();
        throw SyncError::forStatus(response.status, QStringLiteral("rapport différentiel"));
    }
    const WebDAVMultistatus multistatus = reply.multistatus(m_davRootPath);
    SyncPlanner::RemoteSnapshot snapshot;
    for (const WebDAVEntry &entry : multistatus.entries) {
        // Deletions are kept apart from entries, because a report names removed paths that a walk
        // could not show.
        if (entry.isDeleted)
            snapshot.deletedPaths.insert(entry.path);
        else
            snapshot.entries.insert(entry.path, entry);
    }
    snapshot.syncToken = multistatus.syncToken;
    // Keeps the caller from taking a report for a full walk: SyncEngine renews lastFullSweep only
    // on a complete snapshot.
    snapshot.isComplete = false;
    return snapshot;
}

RemoteSurvey::Result RemoteSurvey::fullSweep(bool differentialRefused, qint64 requestCount) const
{
    QQueue<QString> queue;
    queue.enqueue(m_remoteRoot.isEmpty() ? QStringLiteral("/") : m_remoteRoot);
    QSet<QString> visited;
    Result result;
    result.differentialRefused = differentialRefused;
    while (!queue.isEmpty()) {
        const QString folder = queue.dequeue();
        if (visited.contains(folder))
            continue;
        visited.insert(folder);
        const WebDAVMultistatusReply reply = WebDAVMultistatusReply::send(
            m_client, m_requests.propfind(folder, WebDAVRequests::Depth::one), m_cancelled);
        const HTTPResponse &response = reply.response();
        ++requestCount;
        // The request is counted but adds no entries, so a missing root gives an empty snapshot
        // that is still complete.
        if (response.status == 404)
            continue;
        if (!response.isSuccess())
            throw SyncError::forStatus(response.status, QStringLiteral("exploration de ") + folder);
        const WebDAVMultistatus multistatus = reply.multistatus(m_davRootPath);
        for (const WebDAVEntry &entry : multistatus.entries) {
            // Everything listed is recorded, but only folders inside the memo and capsule trees
            // are entered. The listed folder appears in its own listing and is not queued again.
            result.snapshot.entries.insert(entry.path, entry);
            if (entry.isCollection && entry.path != folder && vaultFolders(entry.path))
                queue.enqueue(entry.path);
        }
    }
    // A walk brings no sync token, so the caller keeps the one it had.
    result.snapshot.isComplete = true;
    result.requestCount = requestCount;
    return result;
}

bool RemoteSurvey::vaultFolders(const QString &path) const
{
    for (const QString &folder :
         {m_remoteRoot + QStringLiteral("/memos"), m_remoteRoot + QStringLiteral("/capsules")}) {
        // The added slash keeps the match on whole components: "/memos/2024" is inside,
        // "/memos-old" is not.
        if (path == folder || path.startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace brivalen
