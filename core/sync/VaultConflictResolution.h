#pragma once

#include "core/sync/SyncOutcome.h"
#include "core/sync/VaultResolution.h"
#include "core/vault/MemoID.h"
#include "core/vault/VaultLayout.h"
#include "core/vault/VaultSettings.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace brivalen {

class SyncEngine;
class VaultWriteHold;

// Applies the user's answer to another vault in the remote folder. keepLocal archives the remote
// vault folder beside itself (one conditional MOVE); keepRemote and merge only read the server and
// replace the local vault, moved aside into "VaultBackups", by an empty vault or a checked copy of
// itself carrying the remote identity. Every choice first proves that neither vault changed since
// the conflict was found; keepRemote and merge also need a hold on the vault's other writers.
class VaultConflictResolution {
public:
    VaultConflictResolution(SyncEngine &engine, VaultWriteHold *hold);

    // Throws SyncError (vaultChanged, unsafeVaultMerge, the status rule), file-system, decoding
    // and cancellation errors; what a failure leaves is the local vault as it was.
    SyncVaultResolutionReceipt resolve(const SyncVaultConflict &conflict,
                                       SyncVaultResolution resolution);

    // "Vault-" + the clock's time stamp + "-" + 8 random upper-case hexadecimal digits.
    QString archiveName() const;
    QString remoteVaultSettingsPath() const;

private:
    using MergeStep = std::function<void(const VaultLayout &)>;
    struct RemoteSettings {
        VaultSettings settings;
        std::optional<QString> etag;
    };

    void checkLocalVaultIdentity(const SyncVaultConflict &conflict) const;
    RemoteSettings readRemoteVaultSettings(const SyncVaultConflict &conflict);
    std::optional<QString> remoteFolderETag(const QString &remoteRoot);
    SyncVaultResolutionReceipt keepLocal(const QString &remoteRoot, const RemoteSettings &remote,
                                         const SyncVaultConflict &conflict, const QString &archive);
    SyncVaultResolutionReceipt merge(const QString &remoteRoot, const SyncVaultConflict &conflict,
                                     const QString &archive);
    QSet<MemoID> remoteMemoIDs(const QString &remoteRoot);
    QMap<QString, QByteArray> remotePurgeRecords(const QString &remoteRoot);
    QString replaceLocalVault(const VaultSettings &remote, const SyncVaultConflict &conflict,
                              const QString &archive, const MergeStep &mergeStep);
    void stageVault(const QString &staging, const MergeStep &mergeStep,
                    const VaultSettings &remote);
    void mergeIntoStagedVault(const VaultLayout &staged, const QSet<MemoID> &remoteMemos,
                              const QMap<QString, QByteArray> &remoteRecords) const;
    void copyFolder(const QString &from, const QString &to) const;

    SyncEngine &m_engine;
    VaultWriteHold *m_hold;
    // Requests are counted here; a resolution records nothing in a run's outcome.
    SyncOutcome m_outcome;
};

} // namespace brivalen
