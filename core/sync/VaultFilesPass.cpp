/*
 * Brings the local and remote vault settings files into agreement and tells the caller whether the
 * run may go on. syncVaultFiles() reads the local copy, asks the server for its version, and then
 * sends the local copy, joins the remote vault, or hands both copies to settleSameVault(). The
 * outcome of an agreement is a record of the contents and their ETag in the sync state, which the
 * next run uses to tell which side has changed. Records are entered after the writes they
 * describe, so a failed write leaves no record of an agreement that was never reached.
 */
#include "core/sync/VaultFilesPass.h"

#include "core/net/SyncError.h"
#include "core/sync/SyncEngine.h"
#include "core/sync/VaultFilesMerge.h"

namespace brivalen {

namespace {

const QString unreadableOnDevice = QStringLiteral("réglages du coffre illisibles sur l'appareil");
const QString unreadableOnServer = QStringLiteral("réglages du coffre illisibles sur le serveur");

} // namespace

const QString &VaultFilesPass::settingsKey()
{
    static const QString key = QStringLiteral("settings");
    return key;
}

VaultFilesPass::VaultFilesPass(SyncEngine &engine)
    : m_engine(engine)
{
}

QByteArray VaultFilesPass::canonicalVaultSettings(const QByteArray &bytes)
{
    // The copies and the recorded contents are compared byte for byte, so bytes from disk or
    // server must pass through here before they take part in a comparison.
    return VaultSettingsCoder::encode(VaultSettingsCoder::decode(bytes));
}

QByteArray VaultFilesPass::mergeVaultSettings(const QByteArray &local, const QByteArray &remote)
{
    // Argument order decides the winner: merge() builds on its second argument, so the remote
    // fields prevail and the local copy contributes at most a larger schema version. Local version
    // 3 against remote version 2 gives the remote settings with version 3.
    return VaultSettingsCoder::encode(VaultFilesMerge::merge(VaultSettingsCoder::decode(local),
                                                             VaultSettingsCoder::decode(remote)));
}

QString VaultFilesPass::remotePath() const
{
    return m_engine.planner().remotePath(
        m_engine.vaultRelativePath(m_engine.layout().settingsURL()));
}

bool VaultFilesPass::syncVaultFiles(const std::optional<SyncVaultConflict> &accepting,
                                    VaultSyncState &state, SyncOutcome &outcome)
{
    // 1. The local copy, canonical.
    const VaultSettingsStore store(m_engine.layout(), m_engine.fileSystem());
    FileSystem &fs = *m_engine.fileSystem();
    const QString settingsFile = m_engine.layout().settingsURL();
    // A copy of the last agreement, not a reference, so it does not depend on the state object,
    // which may be replaced further down.
    const std::optional<SyncedVaultFile> record =
        state.vaultFiles.contains(settingsKey())
            ? std::optional(state.vaultFiles.value(settingsKey()))
            : std::nullopt;
    // Stays empty when there is no settings file, which is a normal case handled below. A file
    // that exists but cannot be read or decoded ends the pass instead, before any request is sent.
    std::optional<QByteArray> local;
    try {
        if (fs.status(settingsFile))
            local = canonicalVaultSettings(
                fs.readFile(settingsFile, VaultSettingsStore::maximumFileBytes));
    } catch (const std::exception &) {
        outcome.anomalies.append(SyncAnomaly::actionFailed(unreadableOnDevice, std::nullopt));
        return false;
    }

    // 2. Consult the remote copy.
    const QString path = remotePath();
    const HTTPResponse consulted =
        m_engine.send(m_engine.requests().propfind(path, WebDAVRequests::Depth::zero), outcome);
    QString remoteETag;
    if (consulted.status == 404) {
        // 3. No remote copy.
        if (accepting)
            throw SyncError::vaultChanged();
        // The whole remote vault gone (erased from another device, say): nothing was deleted
        // by anyone, only what this device remembers of the server is stale. The run goes on as
        // a first run against an empty folder, which sends everything and removes nothing here.
        if (remoteVaultVanished(record.has_value(), state, outcome)) {
            state = VaultSyncState::fresh(m_engine.configuration().remoteRoot);
            // Saved before anything is sent: if a later request fails, the next run starts from
            // the fresh state and not from the stale records.
            m_engine.stateStore().save(state);
            outcome.anomalies.append(SyncAnomaly::remoteVaultRebuilt());
        }
        // Neither side has a settings file. There is nothing to agree on, so an old record is
        // dropped and the run continues.
        if (!local) {
            state.vaultFiles.remove(settingsKey());
            return true;
        }
        // A WebDAV server refuses a PUT whose parent collection is missing, so the folders come
        // first.
        createAncestorFolders(path, outcome);
        const std::optional<QString> etag =
            putVaultFile(*local, path, WritePrecondition::mustNotExist(), outcome);
        // No value means that the file appeared on the server after the 404 above, for example
        // from another device. An empty tag is still a value and passes: the file was written, the
        // server just gave no tag.
        if (!etag)
            throw SyncError::vaultChanged();
        state.vaultFiles.insert(settingsKey(), SyncedVaultFile{*etag, *local});
        return true;
    }
    if (!consulted.isSuccess())
        throw SyncError::forStatus(consulted.status,
                                   QStringLiteral("consultation des réglages du coffre"));
    const WebDAVMultistatus listing =
        WebDAVMultistatusParser::parse(consulted.body, m_engine.davRootPath());
    // A request of depth zero describes the resource itself, so the first entry is the one of
    // interest. Without a tag there, remoteETag stays empty and the shortcut below is not taken.
    if (!listing.entries.empty() && listing.entries.front().etag)
        remoteETag = *listing.entries.front().etag;
    // Nothing has changed on either side since the last agreement, so the download is skipped. An
    // empty tag proves nothing about the remote contents and forces the read. So does an accepted
    // conflict, which has to be checked against the remote copy itself.
    if (!accepting && record && local && *local == record->contents && !remoteETag.isEmpty() &&
        record->etag == remoteETag)
        return true;

    // 4. Read the remote copy.
    const HTTPResponse read = m_engine.send(m_engine.requests().get(path), outcome);
    if (!read.isSuccess())
        throw SyncError::forStatus(read.status, QStringLiteral("lecture des réglages du coffre"));
    // The tag delivered with these bytes replaces the one consulted earlier, because the file may
    // have changed between the two requests. A later conditional write must name the version that
    // was really read.
    if (const std::optional<QString> etag = m_engine.newETag(read))
        remoteETag = *etag;
    QByteArray remote;
    VaultSettings remoteSettings;
    try {
        // Thrown only to reach the handler below: an oversized body is reported as an anomaly and
        // stops the run, just like one that cannot be decoded, and the exception does not leave
        // the method.
        if (read.body.size() > VaultSettingsStore::maximumFileBytes)
            throw SyncError::malformedResponse(unreadableOnServer);
        remote = canonicalVaultSettings(read.body);
        remoteSettings = VaultSettingsCoder::decode(remote);
    } catch (const std::exception &) {
        outcome.anomalies.append(SyncAnomaly::actionFailed(unreadableOnServer, std::nullopt));
        return false;
    }

    // 5. and 6. Another vault: a conflict, unless the user agreed to join exactly this one.
    if (local) {
        const VaultSettings localSettings = VaultSettingsCoder::decode(*local);
        if (localSettings.vaultId != remoteSettings.vaultId) {
            // Built from the identifiers, local contents and address found now, then compared with
            // the accepted conflict. An answer given for a different situation therefore does not
            // lead to a join; the new conflict is reported instead.
            const SyncVaultConflict conflict{
                localSettings.vaultId, remoteSettings.vaultId, isLocalVaultEmpty(),
                m_engine.credentials().endpoints.fileURL(m_engine.configuration().remoteRoot)};
            if (accepting && *accepting == conflict && conflict.canJoin)
                return join(conflict, remote, remoteETag, store, state, outcome);
            outcome.anomalies.append(SyncAnomaly::differentVault());
            outcome.vaultConflict = conflict;
            return false;
        }
    }
    // 8. The same vault, or none here yet.
    if (accepting)
        throw SyncError::vaultChanged();
    return settleSameVault(local, remote, remoteETag, store, state, outcome);
}

bool VaultFilesPass::remoteVaultVanished(bool identitySynced, const VaultSyncState &state,
                                         SyncOutcome &outcome)
{
    // The settings file was agreed on before and now answers 404, which is taken as enough: the
    // folder itself is not asked for.
    if (identitySynced)
        return true;
    // Without a synced identity file, only a state that knows server copies can have lost them,
    // and then only with the remote folder itself.
    const bool knowsServer = !state.memos.isEmpty() || !state.journalEntries.isEmpty() ||
                             !state.openJournalNotes.isEmpty() ||
                             !state.openJournalAssets.isEmpty() || state.syncToken.has_value();
    // A first run has nothing recorded that could be lost, so it ends here without a further
    // request.
    if (!knowsServer)
        return false;
    const HTTPResponse folder = m_engine.send(
        m_engine.requests().propfind(m_engine.planner().remoteRoot(), WebDAVRequests::Depth::zero),
        outcome);
    if (folder.status == 404)
        return true;
    // A status such as 503 says nothing about whether the folder exists. Returning true would make
    // the caller discard its state, so the run fails instead.
    if (!folder.isSuccess())
        throw SyncError::forStatus(folder.status, QStringLiteral("consultation du coffre distant"));
    return false;
}

bool VaultFilesPass::isLocalVaultEmpty() const
{
    // A check that fails counts as "not empty", so a device whose contents could not be examined
    // does not take over a remote identity in settleSameVault().
    try {
        return m_engine.localVaultIsEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

bool VaultFilesPass::join(const SyncVaultConflict &conflict, const QByteArray &remote,
                          const QString &remoteETag, const VaultSettingsStore &store,
                          VaultSyncState &state, SyncOutcome &outcome)
{
    // Last chance to cancel before the state is reset and the local settings are replaced.
    m_engine.checkCancelled();
    // Read from disk again, since the decision was made on an earlier read. The vault being
    // replaced must still be the one named in the conflict.
    const std::optional<VaultSettings> current = store.load();
    if (!current || current->vaultId != conflict.localID)
        throw SyncError::vaultChanged();
    // The state of the former vault must not outlive it, even when the write below fails.
    state = VaultSyncState::fresh(m_engine.configuration().remoteRoot);
    m_engine.stateStore().save(state);
    // If this write throws, the saved state is fresh and holds no record, so the next run compares
    // both copies anew. The record added afterwards is in memory only; this method does not save
    // it.
    storeVaultSettings(remote, store);
    state.vaultFiles.insert(settingsKey(), SyncedVaultFile{remoteETag, remote});
    outcome.vaultFilesChanged = true;
    return true;
}

// Settles two copies of one vault by comparing them with the last agreed contents. Without a local
// copy, the remote one is adopted if the device is empty. With a local copy equal to the record,
// the remote one is adopted if it differs. In the remaining case both are merged, and each side is
// written only if the merge differs from what it holds.
bool VaultFilesPass::settleSameVault(const std::optional<QByteArray> &local,
                                     const QByteArray &remote, const QString &remoteETag,
                                     const VaultSettingsStore &store, VaultSyncState &state,
                                     SyncOutcome &outcome)
{
    const auto adoptRemote = [&] {
        storeVaultSettings(remote, store);
        outcome.vaultFilesChanged = true;
        state.vaultFiles.insert(settingsKey(), SyncedVaultFile{remoteETag, remote});
        return true;
    };
    if (!local) {
        // A device without an identity takes the remote one only while it holds nothing: a vault
        // with content is never merged into another without the conflict and its checks.
        if (!isLocalVaultEmpty()) {
            outcome.anomalies.append(SyncAnomaly::actionFailed(unreadableOnDevice, std::nullopt));
            return false;
        }
        return adoptRemote();
    }
    const auto found = state.vaultFiles.constFind(settingsKey());
    if (found != state.vaultFiles.cend() && found->contents == *local) {
        // Unchanged here since the last agreement: the remote copy wins whole.
        if (remote != *local)
            return adoptRemote();
        // Same contents, possibly under a new tag. Recording that tag lets the next run take the
        // shortcut in syncVaultFiles().
        state.vaultFiles.insert(settingsKey(), SyncedVaultFile{remoteETag, remote});
        return true;
    }

    // 9. Changed here, or never agreed: merge.
    const QByteArray merged = mergeVaultSettings(*local, remote);
    QString etag = remoteETag;
    // The server is written before the device. If it refuses because its copy has changed since it
    // was read, the local file and the record are still untouched and a later run can start over.
    if (merged != remote) {
        const std::optional<QString> written =
            putVaultFile(merged, remotePath(), WritePrecondition::matches(remoteETag), outcome);
        if (!written)
            throw SyncError::vaultChanged();
        etag = *written;
    }
    // Can be needed even after the upload: with local version 3 and remote version 2, the merge
    // differs from the remote copy by its version, and from the local one if another field
    // differs.
    if (merged != *local) {
        storeVaultSettings(merged, store);
        outcome.vaultFilesChanged = true;
    }
    state.vaultFiles.insert(settingsKey(), SyncedVaultFile{etag, merged});
    return true;
}

void VaultFilesPass::createAncestorFolders(const QString &remotePath, SyncOutcome &outcome)
{
    for (const QString &folder : SyncPlanner::ancestorPaths(remotePath)) {
        const HTTPResponse response =
            m_engine.send(m_engine.requests().makeCollection(folder), outcome);
        // MKCOL answers 405 when the collection already exists, which is the usual case here and
        // not an error.
        if (!response.isSuccess() && response.status != 405)
            throw SyncError::forStatus(response.status, QStringLiteral("création de dossier"));
    }
}

std::optional<QString> VaultFilesPass::putVaultFile(const QByteArray &bytes,
                                                    const QString &remotePath,
                                                    const WritePrecondition &precondition,
                                                    SyncOutcome &outcome)
{
    // Left empty for mustNotExist, which is passed to putJSON() as its last argument instead; a
    // write is thus bound either to a known version or to the absence of the file.
    std::optional<QString> ifMatch;
    if (precondition.kind == WritePrecondition::Kind::matches) {
        // A tag goes into a header only when it cannot change the header.
        if (!SyncEngine::isSafeETag(precondition.etag))
            throw SyncError::malformedResponse(QStringLiteral("étiquette de version invalide"));
        ifMatch = precondition.etag;
    }
    const HTTPResponse response = m_engine.send(
        m_engine.requests().putJSON(remotePath, bytes, ifMatch,
                                    precondition.kind == WritePrecondition::Kind::mustNotExist),
        outcome);
    if (response.status == 412)
        return std::nullopt;
    if (!response.isSuccess())
        throw SyncError::forStatus(response.status, QStringLiteral("envoi des réglages du coffre"));
    // An empty tag is recorded as it is. The shortcut in syncVaultFiles() requires a non-empty
    // match, so the next run downloads the file again rather than trusting the record.
    return m_engine.newETag(response).value_or(QString());
}

void VaultFilesPass::storeVaultSettings(const QByteArray &canonical,
                                        const VaultSettingsStore &store) const
{
    store.save(VaultSettingsCoder::decode(canonical));
}

} // namespace brivalen
