#pragma once

#include "core/net/WebDAVMultistatus.h"
#include "core/sync/SyncState.h"
#include "core/vault/MemoID.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace brivalen {

// The precondition of a metadata upload.
struct WritePrecondition {
    enum class Kind { matches, mustNotExist, none };
    Kind kind = Kind::none;
    QString etag; // for matches

    static WritePrecondition matches(const QString &etag) { return {Kind::matches, etag}; }
    static WritePrecondition mustNotExist() { return {Kind::mustNotExist, {}}; }
    static WritePrecondition none() { return {Kind::none, {}}; }
    bool operator==(const WritePrecondition &) const = default;
};

// One step of a memo pass, decided by the planner and carried out by the engine. Paths are
// remote paths (from the remote root, leading "/"), except uploadAudio's vault-relative
// localPath.
struct SyncAction {
    enum class Kind {
        createCollection,
        uploadAudio,
        uploadMetadata,
        downloadMetadata,
        downloadAudio,
        mergeMetadata,
        reportRemoteLoss,
        reportAudioUnavailable,
        reportAudioMismatch,
        moveToRemoteTrash,
        deleteRemote,
        forgetMemo,
    };

    Kind kind = Kind::forgetMemo;
    MemoID memoID;
    // createCollection's and deleteRemote's path; the remote path of the others; moves' source.
    QString path;
    QString localPath;                     // uploadAudio
    QString destination;                   // moveToRemoteTrash
    qint64 byteCount = 0;                  // uploadAudio; reportAudioMismatch's local count
    bool chunked = false;                  // uploadAudio
    std::optional<qint64> remoteByteCount; // downloadAudio's expected size; mismatch's remote size
    WritePrecondition precondition;        // uploadMetadata
    QString remoteETag;                    // mergeMetadata

    static SyncAction createCollection(const QString &path);
    static SyncAction uploadAudio(const MemoID &id, const QString &localPath,
                                  const QString &remotePath, qint64 byteCount, bool chunked);
    static SyncAction uploadMetadata(const MemoID &id, const QString &remotePath,
                                     const WritePrecondition &precondition);
    static SyncAction downloadMetadata(const QString &remotePath);
    static SyncAction downloadAudio(const MemoID &id, const QString &remotePath,
                                    std::optional<qint64> expectedByteCount);
    static SyncAction mergeMetadata(const MemoID &id, const QString &remotePath,
                                    const QString &remoteETag);
    static SyncAction reportRemoteLoss(const MemoID &id, const QString &remotePath);
    static SyncAction reportAudioUnavailable(const MemoID &id);
    static SyncAction reportAudioMismatch(const MemoID &id, const QString &remotePath,
                                          qint64 localByteCount,
                                          std::optional<qint64> remoteByteCount);
    static SyncAction moveToRemoteTrash(const MemoID &id, const QString &from, const QString &to);
    static SyncAction deleteRemote(const MemoID &id, const QString &path);
    static SyncAction forgetMemo(const MemoID &id);

    bool operator==(const SyncAction &) const = default;
};

// Leading "/", no trailing "/", the empty text for the server root.
QString normalizeRemoteRoot(const QString &text);

// Decides what one memo pass does. Pure: no file, no request, no clock.
class SyncPlanner {
public:
    struct LocalMemo {
        MemoID id;
        QString audioPath;
        QString metadataPath;
        qint64 audioByteCount = 0;
        bool audioPresentLocally = false;
        MemoSyncState state;
        bool operator==(const LocalMemo &) const = default;
    };

    struct TrashedMemo {
        MemoID id;
        QString audioPath;
        QString metadataPath;
        QString trashDirectory;
        std::optional<MemoSyncState> state;
        bool operator==(const TrashedMemo &) const = default;
    };

    struct RemoteSnapshot {
        QMap<QString, WebDAVEntry> entries;
        QSet<QString> deletedPaths;
        std::optional<QString> syncToken;
        bool isComplete = false;
        bool operator==(const RemoteSnapshot &) const = default;
    };

    struct Plan {
        std::vector<SyncAction> actions;
        std::optional<QString> syncToken;
        bool isEmpty() const { return actions.empty(); }
        bool operator==(const Plan &) const = default;
    };

    SyncPlanner(const QString &remoteRoot, qint64 chunkingThreshold);

    const QString &remoteRoot() const { return m_remoteRoot; }
    qint64 chunkingThreshold() const { return m_chunkingThreshold; }

    QString remotePath(const QString &vaultRelativePath) const;
    static QStringList ancestorPaths(const QString &remotePath);
    static QString lastPathComponent(const QString &text);
    // The folder part of a path up to its last "/" followed by the name.
    static QString sibling(const QString &path, const QString &name);
    static bool mayExistRemotely(const QString &path, const RemoteSnapshot &snapshot);

    Plan plan(const std::vector<LocalMemo> &local, const RemoteSnapshot &remote,
              const std::vector<TrashedMemo> &trashed, const QStringList &unreadable) const;

private:
    QString m_remoteRoot;
    qint64 m_chunkingThreshold;
};

} // namespace brivalen
