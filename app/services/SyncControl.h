#pragma once

#include "core/journal/JournalEntryFile.h"
#include "core/sync/MemoBackupStatus.h"
#include "core/vault/MemoMetadata.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace brivalen {

// "En attente d'envoi", "Sauvegardé et vérifié" or "À vérifier".
QString memoBackupStatusLabel(MemoBackupStatus status);

// Where the backup to Nextcloud stands: no account, waiting, a run going on, the account to
// reconnect, or the last run failed (with its message).
struct SyncPhase {
    enum class Kind { unpaired, idle, syncing, needsReconnection, failed };
    Kind kind = Kind::unpaired;
    QString message;

    bool operator==(const SyncPhase &) const = default;
};

// What the library and its screens need of the sync controller: local changes are announced to
// it, it counts the sync results it applied, and it tells how a memo is backed up.
class SyncControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 vaultRevision READ vaultRevision NOTIFY vaultRevisionChanged)

public:
    using QObject::QObject;

    // Called on the main thread after every local write; the identifier names the memo written.
    virtual void noteLocalChange(const std::optional<MemoID> &memo = std::nullopt) = 0;
    // Raised by one each time the result of a sync run is applied to the vault.
    virtual qint64 vaultRevision() const = 0;
    // None when no Nextcloud account is configured.
    virtual std::optional<MemoBackupStatus> backupStatus(const Memo &memo) const = 0;
    // None when no Nextcloud account is configured; saved once the sync state records the
    // revision as uploaded, pending otherwise. Never attention.
    virtual std::optional<MemoBackupStatus> journalBackupStatus(const JournalEntryFile &) const
    {
        return std::nullopt;
    }
    // The memo's title, tags and note edit times as last synced; none when unknown. An edit is
    // stamped later than these, so that the merge counts it.
    virtual std::optional<FieldTimestamps> syncedEditTimes(const MemoID &) const
    {
        return std::nullopt;
    }
    // The phase of the backup; a control without runs of its own is never paired.
    virtual SyncPhase phase() const { return {}; }
    // How many of these memos, and of the journal's revisions, still wait for their backup.
    virtual qsizetype pendingBackupCount(const QList<Memo> &memos) const;
    // A run the user asked for; the control decides whether it starts, waits for the current run
    // or is refused.
    virtual void syncNow() {}

Q_SIGNALS:
    void vaultRevisionChanged();
    // The account or the sync state changed: every backup status may read differently now.
    void backupStatusChanged();
    void phaseChanged();
};

// The sync control of a device without a Nextcloud account: notices change nothing, the vault
// revision stays 0 and no memo has a backup status.
class OfflineSyncControl final : public SyncControl {
    Q_OBJECT
public:
    using SyncControl::SyncControl;
    void noteLocalChange(const std::optional<MemoID> &) override {}
    qint64 vaultRevision() const override { return 0; }
    std::optional<MemoBackupStatus> backupStatus(const Memo &) const override
    {
        return std::nullopt;
    }
};

} // namespace brivalen
