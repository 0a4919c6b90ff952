#pragma once

#include "core/notes/OpenJournalState.h"
#include "core/vault/MemoID.h"
#include "core/vault/MemoMetadata.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace brivalen {

// A chunked upload of a memo's audio that was started on the server and not yet assembled.
struct PendingChunkedUpload {
    QString transferID;
    QString remotePath;
    qint64 byteCount = 0;
    qint64 chunkSize = 0;
    QDateTime startedAt;

    // A recorded upload is resumed only for the same destination, size and chunk length.
    bool matches(const QString &path, qint64 bytes, qint64 chunk) const
    {
        return remotePath == path && byteCount == bytes && chunkSize == chunk;
    }
    bool operator==(const PendingChunkedUpload &) const = default;
};

// What the engine last knew of one voice memo on the server.
struct MemoSyncState {
    bool audioVerified = false;
    std::optional<QString> metadataETag;
    bool metadataDirty = true;
    std::optional<QString> verifiedAudioFile;
    std::optional<QString> metadataFingerprint;
    QStringList obsoleteAudioFiles;
    std::optional<PendingChunkedUpload> pendingUpload;
    // The edit times of the title, tags and note as last synced (of each group, the later of the
    // two sides' times): a side whose time is later has edited the group since. Absent for a
    // record from before they were kept, or when the last sync is not known.
    std::optional<FieldTimestamps> syncedEditTimes;
    // The last run that ended without error found something about this memo the user has to
    // check (its audio differs on the server, a copy kept after a conflict...): kept until a run
    // ends without finding it again.
    bool needsCheck = false;

    // A memo that has never been synced.
    static MemoSyncState initial() { return {}; }
    // The memo is whole on the server as this record last saw it: its audio verified there, its
    // record sent (the server gave it an ETag) and not changed since.
    bool isOnServer() const { return audioVerified && metadataETag && !metadataDirty; }
    bool operator==(const MemoSyncState &) const = default;
};

// The last synced copy of one vault file.
struct SyncedVaultFile {
    std::optional<QString> etag;
    QByteArray contents;
    bool operator==(const SyncedVaultFile &) const = default;
};

// The last synced remote state of one open-journal note.
struct OpenJournalRemoteNote {
    std::optional<QString> etag;
    OpenJournalPublication publication;
    bool operator==(const OpenJournalRemoteNote &) const = default;
};

// Everything the engine remembers between runs, kept in "state.json" of the sync folder.
struct VaultSyncState {
    static constexpr qint64 currentSchemaVersion = 1;

    qint64 schemaVersion = currentSchemaVersion;
    QString remoteRoot;
    std::optional<QString> syncToken;
    bool differentialUnsupported = false;
    std::optional<QDateTime> lastFullSweep;
    std::optional<QDateTime> lastRemoteTrashPurge;
    QMap<QString, MemoSyncState> memos;
    QMap<QString, SyncedVaultFile> vaultFiles;
    QMap<QString, QString> journalEntries;
    QMap<QString, OpenJournalRemoteNote> openJournalNotes;
    QMap<QString, QString> openJournalAssets;

    // A fresh state for a remote root: no token, no dates, empty maps.
    static VaultSyncState fresh(const QString &remoteRoot);

    // The memo's record, or the initial record when there is none; never inserts.
    MemoSyncState memoState(const MemoID &id) const;
    void setMemoState(const MemoSyncState &record, const MemoID &id);
    void markAudioVerified(const QString &fileName, const MemoID &id);
    void markMetadataDirty(const MemoID &id);
    // Records whose audio is unverified or whose metadata is dirty.
    int pendingMemos() const;

    bool operator==(const VaultSyncState &) const = default;
};

// The FNV-1a hash of the bytes (fnv1aHash) as 16 lower-case hexadecimal digits.
QString syncFingerprint(const QByteArray &bytes);

// The "state.json" form (vault JSON: sorted keys, ISO 8601 dates, Base64 bytes).
namespace SyncStateCoder {
QByteArray encode(const VaultSyncState &state);
// Throws JSONDecodingError; the schema version is not checked here.
VaultSyncState decode(const QByteArray &bytes);
} // namespace SyncStateCoder

} // namespace brivalen
