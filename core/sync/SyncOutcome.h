#pragma once

#include "core/vault/MemoID.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace brivalen {

// A finding about one memo or file that needs the user's attention without stopping the run.
struct SyncAnomaly {
    enum class Kind {
        remoteLoss,
        audioMismatch,
        audioUnavailable,
        audioUnreadable,
        conflictPreserved,
        checksumMismatch,
        actionFailed,
        passLimitReached,
        differentVault,
        // The remote vault had disappeared as a whole and was sent again from this device.
        remoteVaultRebuilt,
        // A note changed on two devices at once now has two versions, both kept; or a note
        // trashed here came back because it was edited elsewhere.
        journalVersionsKept,
        journalRestored,
    };

    Kind kind = Kind::actionFailed;
    MemoID memoID;
    qint64 localByteCount = 0;             // audioMismatch
    std::optional<qint64> remoteByteCount; // audioMismatch
    QString path;                          // audioUnreadable, checksumMismatch
    QString description;                   // actionFailed
    std::optional<qint64> status;          // actionFailed
    qint64 limit = 0;                      // passLimitReached
    QString title;                         // journalVersionsKept, journalRestored

    static SyncAnomaly remoteLoss(const MemoID &id) { return memo(Kind::remoteLoss, id); }
    static SyncAnomaly audioMismatch(const MemoID &id, qint64 local, std::optional<qint64> remote)
    {
        SyncAnomaly anomaly = memo(Kind::audioMismatch, id);
        anomaly.localByteCount = local;
        anomaly.remoteByteCount = remote;
        return anomaly;
    }
    static SyncAnomaly audioUnavailable(const MemoID &id)
    {
        return memo(Kind::audioUnavailable, id);
    }
    static SyncAnomaly audioUnreadable(const MemoID &id, const QString &path)
    {
        SyncAnomaly anomaly = memo(Kind::audioUnreadable, id);
        anomaly.path = path;
        return anomaly;
    }
    static SyncAnomaly conflictPreserved(const MemoID &id)
    {
        return memo(Kind::conflictPreserved, id);
    }
    static SyncAnomaly checksumMismatch(const MemoID &id, const QString &path)
    {
        SyncAnomaly anomaly = memo(Kind::checksumMismatch, id);
        anomaly.path = path;
        return anomaly;
    }
    static SyncAnomaly actionFailed(const QString &description, std::optional<qint64> status)
    {
        SyncAnomaly anomaly;
        anomaly.kind = Kind::actionFailed;
        anomaly.description = description;
        anomaly.status = status;
        return anomaly;
    }
    static SyncAnomaly passLimitReached(qint64 limit)
    {
        SyncAnomaly anomaly;
        anomaly.kind = Kind::passLimitReached;
        anomaly.limit = limit;
        return anomaly;
    }
    static SyncAnomaly differentVault()
    {
        SyncAnomaly anomaly;
        anomaly.kind = Kind::differentVault;
        return anomaly;
    }
    static SyncAnomaly remoteVaultRebuilt()
    {
        SyncAnomaly anomaly;
        anomaly.kind = Kind::remoteVaultRebuilt;
        return anomaly;
    }
    static SyncAnomaly journalVersions(const QString &title, bool restored)
    {
        SyncAnomaly anomaly;
        anomaly.kind = restored ? Kind::journalRestored : Kind::journalVersionsKept;
        anomaly.title = title;
        return anomaly;
    }
    bool operator==(const SyncAnomaly &) const = default;

private:
    static SyncAnomaly memo(Kind kind, const MemoID &id)
    {
        SyncAnomaly anomaly;
        anomaly.kind = kind;
        anomaly.memoID = id;
        return anomaly;
    }
};

// Another vault in the remote folder, which the user may agree to join.
struct SyncVaultConflict {
    QString localID;
    QString remoteID;
    bool canJoin = false;
    QUrl remoteFolder;
    bool operator==(const SyncVaultConflict &) const = default;
};

// What one sync run did and found; every pass adds to it in place.
struct SyncOutcome {
    std::optional<SyncVaultConflict> vaultConflict;
    bool stoppedAtVaultSettings = false;
    bool vaultFilesChanged = false;
    qint64 uploadedJournalEntries = 0;
    qint64 downloadedJournalEntries = 0;
    bool journalPurgesChanged = false;
    QList<MemoID> uploadedAudio;
    QList<MemoID> verifiedByDownload;
    QList<MemoID> uploadedMetadata;
    QList<MemoID> downloaded;
    QStringList adopted;
    QList<MemoID> merged;
    QList<MemoID> movedToTrash;
    QStringList removedRemoteFiles;
    QStringList purgedTrashDays;
    QList<SyncAnomaly> anomalies;
    std::optional<QDateTime> lastProgressRecord;
    bool differentialFallback = false;
    qint64 passes = 0;
    qint64 requestCount = 0;

    bool hasNoAnomalies() const { return anomalies.isEmpty(); }
    bool operator==(const SyncOutcome &) const = default;
};

// What an integrity check of the remote copies found.
struct SyncIntegrityReport {
    QList<MemoID> intact;
    QList<MemoID> damaged;
    QList<MemoID> missing;
    QList<MemoID> unverifiable;
    qint64 journalIntact = 0;
    QList<QUuid> journalDamaged;
    QList<QUuid> journalMissing;
    qint64 journalUnverifiable = 0;
    qint64 requestCount = 0;

    bool isHealthy() const
    {
        return damaged.isEmpty() && missing.isEmpty() && journalDamaged.isEmpty() &&
               journalMissing.isEmpty();
    }
    bool operator==(const SyncIntegrityReport &) const = default;
};

} // namespace brivalen
