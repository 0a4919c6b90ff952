#pragma once

#include "core/foundation/CancellationError.h"
#include "core/net/HTTPClient.h"
#include "core/net/WebDAVRequests.h"
#include "core/sync/SyncPlanner.h"

#include <variant>

namespace brivalen {

// What the server holds in the remote vault folder: one differential sync-collection report
// over the whole tree when the server allows it, else a walk of the memo folders.
class RemoteSurvey {
public:
    struct Result {
        SyncPlanner::RemoteSnapshot snapshot;
        bool differentialRefused = false;
        qint64 requestCount = 0;
        bool operator==(const Result &) const = default;
    };

    enum class Verdict { collectionMissing, reportRefused };

    RemoteSurvey(HTTPClient &client, WebDAVRequests requests, QString davRootPath,
                 const QString &remoteRoot, CancellationCheck cancelled = {});

    Result survey(const std::optional<QString> &syncToken, bool differentialUnsupported) const;
    Result fullSweep(bool differentialRefused, qint64 requestCount) const;
    std::variant<SyncPlanner::RemoteSnapshot, Verdict>
    differential(const std::optional<QString> &syncToken) const;
    bool vaultFolders(const QString &path) const;

    const QString &remoteRoot() const { return m_remoteRoot; }

private:
    HTTPClient &m_client;
    WebDAVRequests m_requests;
    QString m_davRootPath;
    QString m_remoteRoot;
    CancellationCheck m_cancelled;
};

} // namespace brivalen
