#pragma once

#include "core/sync/SyncOutcome.h"
#include "core/sync/SyncPlanner.h"
#include "core/sync/SyncState.h"
#include "core/vault/VaultSettings.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace brivalen {

class SyncEngine;

// The first pass of a run: keeps the vault identity file ".brivalen/vault.json" equal on the
// device and in the remote vault folder, and decides whether this device may sync into that
// folder at all. Every copy is compared in its canonical form; the remote copy is only written
// with a precondition, the local one only replaced whole.
class VaultFilesPass {
public:
    // The key of the identity file's record in the sync state.
    static const QString &settingsKey();

    explicit VaultFilesPass(SyncEngine &engine);

    // False when the run stops here: another vault that is not the accepted one, or a copy that
    // cannot be read. Throws SyncError (status rule, vaultChanged) and file-system errors.
    bool syncVaultFiles(const std::optional<SyncVaultConflict> &accepting, VaultSyncState &state,
                        SyncOutcome &outcome);

    // Decoded and encoded again; throws when the bytes are not a vault settings record.
    static QByteArray canonicalVaultSettings(const QByteArray &bytes);
    // The merge of two canonical copies of one vault; throws VaultFilesMerge::MergeError for two
    // vaults and decoding errors for unreadable copies.
    static QByteArray mergeVaultSettings(const QByteArray &local, const QByteArray &remote);

private:
    QString remotePath() const;
    void createAncestorFolders(const QString &remotePath, SyncOutcome &outcome);
    // Absent when the server refused the precondition (412), else the new ETag (empty when none).
    std::optional<QString> putVaultFile(const QByteArray &bytes, const QString &remotePath,
                                        const WritePrecondition &precondition,
                                        SyncOutcome &outcome);
    void storeVaultSettings(const QByteArray &canonical, const VaultSettingsStore &store) const;
    bool join(const SyncVaultConflict &conflict, const QByteArray &remote,
              const QString &remoteETag, const VaultSettingsStore &store, VaultSyncState &state,
              SyncOutcome &outcome);
    bool settleSameVault(const std::optional<QByteArray> &local, const QByteArray &remote,
                         const QString &remoteETag, const VaultSettingsStore &store,
                         VaultSyncState &state, SyncOutcome &outcome);
    bool isLocalVaultEmpty() const;
    // Whether the remote vault is gone as a whole while the state remembers copies there: the
    // identity file synced before, or the remote folder itself missing.
    bool remoteVaultVanished(bool identitySynced, const VaultSyncState &state,
                             SyncOutcome &outcome);

    SyncEngine &m_engine;
};

} // namespace brivalen
