/*
 * Carries out the actions of a sync plan one at a time: execute picks the method, which sends its
 * WebDAV request, judges the reply, then updates the memo's record in VaultSyncState and the lists
 * in Outcome. State is changed to claim a version or an audio file only once the transfer behind
 * that claim has succeeded. Trouble with one memo is mostly noted as an anomaly and the method
 * returns, while a write the server refuses for an unexpected reason throws SyncError. A race lost
 * to another device or to a local edit sets m_remoteChangeMissed and leaves the item for a later
 * pass. Whatever a conflict would overwrite is first deposited as a conflict copy.
 */
#include "core/sync/SyncEngine.h"

#include "core/net/SyncError.h"
#include "core/sync/MetadataMerge.h"
#include "core/sync/RemoteMemoFile.h"

#include <QFileInfo>

namespace brivalen {

namespace {

// A failed encoding becomes an empty result. The callers have already saved the metadata locally
// by then, and an exception would leave that save without its matching sync record.
std::optional<QString> fingerprintOf(const MemoMetadata &metadata)
{
    try {
        return syncFingerprint(MemoMetadataCoder::encode(metadata));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Of each group, the later of the two edit times: what both sides have seen once in step.
FieldTimestamps laterTimes(const FieldTimestamps &a, const FieldTimestamps &b)
{
    // Each group is compared on its own. With title, tags and note at 10, 8, 3 on one side and 12,
    // 5, 3 on the other, the result is 12, 8, 3, which neither side holds as a whole.
    return {std::max(a.title, b.title), std::max(a.tags, b.tags), std::max(a.note, b.note)};
}

} // namespace

// Maps the precondition to the last two arguments of the request builder: the tag for matches,
// true for mustNotExist, neither for none. It only builds the request, so the caller sends it and
// has to handle a 412 reply. A rejected tag throws before anything is sent.
HTTPRequest SyncEngine::putJSON(const QString &path, const QByteArray &body,
                                const WritePrecondition &precondition) const
{
    switch (precondition.kind) {
    case WritePrecondition::Kind::matches:
        // A tag from the server goes into a header only when it cannot change the header.
        if (!isSafeETag(precondition.etag))
            throw SyncError::malformedResponse(QStringLiteral("étiquette de version invalide"));
        return m_requests.putJSON(path, body, precondition.etag, false);
    case WritePrecondition::Kind::mustNotExist:
        return m_requests.putJSON(path, body, std::nullopt, true);
    case WritePrecondition::Kind::none:
        break;
    }
    // Without a precondition the write replaces whatever the server holds at that path.
    return m_requests.putJSON(path, body, std::nullopt, false);
}

// Works in two stages. The first switch finishes the actions that need no local memo, the second
// those that need its metadata or audio. Cancellation is checked before each action, so a stop
// falls between two actions at the latest.
void SyncEngine::execute(const SyncAction &action, VaultSyncState &state, Outcome &outcome,
                         const QList<Memo> &memos, const QMap<QString, WebDAVEntry> &remoteEntries,
                         const Checkpoint &checkpoint)
{
    checkCancelled();
    using Kind = SyncAction::Kind;
    switch (action.kind) {
    case Kind::createCollection:
        createCollection(action, outcome);
        return;
    case Kind::downloadMetadata:
        downloadMetadata(action, state, outcome, memos, remoteEntries, checkpoint);
        return;
    case Kind::reportRemoteLoss:
        // Gone from the memo folders because another device put it in the trash: the copy
        // kept here has been sent again, and the user learns why it came back.
        if (isInRemoteTrash(SyncPlanner::lastPathComponent(action.path), outcome))
            outcome.anomalies.append(Anomaly::actionFailed(
                QStringLiteral("mis à la corbeille sur un autre appareil, conservé ici : ") +
                    action.path,
                std::nullopt));
        else
            outcome.anomalies.append(Anomaly::remoteLoss(action.memoID));
        return;
    case Kind::reportAudioUnavailable:
        outcome.anomalies.append(Anomaly::audioUnavailable(action.memoID));
        return;
    case Kind::reportAudioMismatch:
        outcome.anomalies.append(
            Anomaly::audioMismatch(action.memoID, action.byteCount, action.remoteByteCount));
        return;
    case Kind::moveToRemoteTrash:
        moveToRemoteTrash(action, outcome);
        return;
    case Kind::deleteRemote:
        deleteRemote(action, state, outcome);
        return;
    // Drops the sync record only; neither the server nor the local vault is touched.
    case Kind::forgetMemo:
        state.memos.remove(action.memoID.rawValue());
        return;
    // These four leave the switch instead of returning, because they first need the memo looked up
    // below.
    case Kind::uploadAudio:
    case Kind::uploadMetadata:
    case Kind::downloadAudio:
    case Kind::mergeMetadata:
        break;
    }
    // The lookup uses the list handed to this call, not the store. A memo absent from it is
    // skipped without an anomaly.
    const std::optional<Memo> memo = findMemo(memos, action.memoID);
    if (!memo)
        return;
    switch (action.kind) {
    case Kind::uploadAudio:
        uploadAudio(action, *memo, state, outcome, checkpoint);
        break;
    case Kind::uploadMetadata:
        uploadMetadata(action, *memo, state, outcome, checkpoint);
        break;
    case Kind::downloadAudio:
        downloadAudio(action, *memo, state, outcome, checkpoint);
        break;
    case Kind::mergeMetadata:
        mergeMetadata(action, *memo, state, outcome);
        break;
    default:
        break;
    }
}

void SyncEngine::createCollection(const SyncAction &action, Outcome &outcome)
{
    const HTTPResponse response = send(m_requests.makeCollection(action.path), outcome);
    // WebDAV answers 405 to a collection request when something already exists at the path, so
    // creating a folder a second time counts as done.
    if (!response.isSuccess() && response.status != 405)
        throw SyncError::forStatus(response.status, QStringLiteral("création de ") + action.path);
}

// Sends the audio only after the local file has proved to match its recorded SHA-256, and marks it
// verified only after the server's copy has been checked too. Every early return leaves the memo
// unverified.
void SyncEngine::uploadAudio(const SyncAction &action, const Memo &memo, VaultSyncState &state,
                             Outcome &outcome, const Checkpoint &checkpoint)
{
    const QString file = localFile(action.localPath);
    MemoSyncState record = state.memoState(action.memoID);
    // A memo whose record the server already holds may have its audio there too: a download
    // verified by a run stopped before it could save it, or an upload whose run stopped
    // before its verification was kept. The server's checksum spares sending it again.
    const bool mayBeThere = record.metadataETag && !record.pendingUpload;
    // Cleared and stored before any check, so that no exit below can leave an old verification
    // standing. The copy in record is not stored again afterwards; the success paths mark the
    // state directly.
    record.audioVerified = false;
    state.setMemoState(record, action.memoID);

    // An audio name that is not the memo's own could be another memo's file or its metadata.
    if (!RemoteMemoFile::hasCanonicalAudioName(memo.metadata)) {
        outcome.anomalies.append(Anomaly::audioUnreadable(action.memoID, action.localPath));
        return;
    }
    QString checksum;
    // An unreadable file concerns this memo alone, so it becomes an anomaly and the run can go on
    // to the next action.
    try {
        checksum = m_collaborators.checksum->checksumOfFile(file);
    } catch (const std::exception &) {
        outcome.anomalies.append(Anomaly::audioUnreadable(action.memoID, action.localPath));
        return;
    }
    // A local file that no longer matches its metadata is not sent: it would replace a possibly
    // good server copy with a damaged one.
    if (checksum != memo.metadata.audio.sha256) {
        outcome.anomalies.append(Anomaly::checksumMismatch(action.memoID, action.localPath));
        return;
    }
    // No answer about the checksum counts as no match, and the file is sent. On a match the memo
    // is marked verified but not listed in uploadedAudio, since nothing was transferred.
    if (mayBeThere && remoteChecksumMatches(action.path, checksum, outcome).value_or(false)) {
        state.markAudioVerified(memo.metadata.audio.file, action.memoID);
        recordProgress(state, outcome, checkpoint);
        return;
    }
    // The plan decides between the two ways of sending. Both end in the same verification below,
    // so a successful reply to either is not yet taken as proof.
    if (action.chunked) {
        uploadChunked(action.memoID, file, action.path, action.byteCount, checksum, state, outcome,
                      checkpoint);
    } else {
        const HTTPResponse response =
            send(m_requests.putFile(action.path, file, action.byteCount,
                                    WebDAVRequests::Checksum{QStringLiteral("SHA256"), checksum},
                                    std::nullopt),
                 outcome);
        if (!response.isSuccess())
            throw SyncError::forStatus(response.status, QStringLiteral("envoi de ") + action.path);
    }
    // A false result ends here with audioVerified still cleared and the memo missing from the list
    // of uploads.
    if (!verifyUploadedAudio(action.memoID, action.path, action.byteCount, checksum,
                             QStringLiteral("relecture-") + memo.metadata.audio.file, outcome))
        return;
    outcome.uploadedAudio.append(action.memoID);
    // Marked before recordProgress, so that the progress recorded includes this file.
    state.markAudioVerified(memo.metadata.audio.file, action.memoID);
    recordProgress(state, outcome, checkpoint);
}

void SyncEngine::uploadMetadata(const SyncAction &action, const Memo &memo, VaultSyncState &state,
                                Outcome &outcome, const Checkpoint &checkpoint)
{
    const QByteArray body = MemoMetadataCoder::encode(memo.metadata);
    const HTTPResponse response = send(putJSON(action.path, body, action.precondition), outcome);
    // 412 means the server's copy is not in the state the plan expected. That is a lost race, not
    // a failure: the local edit stays marked as unsent and the old tag stays in the record.
    if (response.status == 412) {
        m_preconditionFailed = true;
        m_remoteChangeMissed = true;
        state.markMetadataDirty(action.memoID);
        return;
    }
    if (!response.isSuccess())
        throw SyncError::forStatus(response.status, QStringLiteral("envoi de ") + action.path);
    // From here on the server holds exactly these bytes. The tag, fingerprint and edit times are
    // stored together because they describe one and the same version.
    MemoSyncState record = state.memoState(action.memoID);
    // The reply may carry no tag; the record then has none until a later comparison with the
    // server supplies it.
    record.metadataETag = newETag(response);
    record.metadataDirty = false;
    record.metadataFingerprint = syncFingerprint(body);
    // These times are the common base that mergeMetadata later hands to the merge to tell which
    // side has edited since.
    record.syncedEditTimes = memo.metadata.updatedAt;
    state.setMemoState(record, action.memoID);
    outcome.uploadedMetadata.append(action.memoID);
    recordProgress(state, outcome, checkpoint);
}

// Adopts the server's metadata for a memo that is new here or unchanged here. The local save comes
// first and the sync record second: a record written first could claim a version this device never
// stored.
void SyncEngine::downloadMetadata(const SyncAction &action, VaultSyncState &state, Outcome &outcome,
                                  const QList<Memo> &memos,
                                  const QMap<QString, WebDAVEntry> &remoteEntries,
                                  const Checkpoint &checkpoint)
{
    const HTTPResponse response = send(m_requests.get(action.path), outcome);
    // A failed read costs only this memo, so it is reported instead of thrown, and the flag notes
    // that a remote change is still to be taken in.
    if (!response.isSuccess()) {
        m_remoteChangeMissed = true;
        outcome.anomalies.append(
            Anomaly::actionFailed(QStringLiteral("lecture de ") + action.path, response.status));
        return;
    }
    // Only a record that names itself is taken, and only at the place its name gives: never
    // over another memo.
    const QString fileName = SyncPlanner::lastPathComponent(action.path);
    // Three things must hold: the body decodes under this file name, the path is a metadata path
    // below the remote root, and the path rebuilt from the decoded id and creation date equals the
    // one requested.
    const std::optional<MemoMetadata> metadata = RemoteMemoFile::decode(response.body, fileName);
    if (!metadata || !RemoteMemoFile::isMetadataPath(action.path, m_planner.remoteRoot()) ||
        m_planner.remotePath(vaultRelativePath(
            m_layout.metadataURL(metadata->id, metadata->createdAt))) != action.path) {
        outcome.anomalies.append(Anomaly::actionFailed(
            QStringLiteral("métadonnées illisibles : ") + action.path, std::nullopt));
        return;
    }
    // Taken in only over the local record the pass planned with: one edited or trashed since
    // is merged with it in a later pass instead of being overwritten.
    if (!m_store.saveIfUnchanged(findMemo(memos, metadata->id), *metadata)) {
        // The record is left alone. Storing the new tag now would claim a version that was not
        // taken in.
        m_remoteChangeMissed = true;
        return;
    }
    MemoSyncState record = state.memoState(metadata->id);
    const auto entry = remoteEntries.constFind(action.path);
    // The tag from the listing wins; the reply's tag serves when the path is not listed or has no
    // tag there. If the file changed between listing and download, the older tag is recorded and
    // the next listing will differ from it.
    record.metadataETag =
        entry != remoteEntries.cend() && entry->etag ? entry->etag : newETag(response);
    record.metadataDirty = false;
    // Computed from the decoded metadata encoded again, not from the bytes received, so it is
    // comparable with what this device would itself produce.
    record.metadataFingerprint = fingerprintOf(*metadata);
    record.syncedEditTimes = metadata->updatedAt;
    state.setMemoState(record, metadata->id);
    outcome.adopted.append(action.path);
    recordProgress(state, outcome, checkpoint);
}

// Downloads to a scratch file and hands it to the store only when both its length and its SHA-256
// agree. Until then the memo's own audio is not touched, and a rejected download is removed.
void SyncEngine::downloadAudio(const SyncAction &action, const Memo &memo, VaultSyncState &state,
                               Outcome &outcome, const Checkpoint &checkpoint)
{
    // The name also forms the scratch path, so it is checked before it is used for anything.
    if (!RemoteMemoFile::hasCanonicalAudioName(memo.metadata)) {
        outcome.anomalies.append(Anomaly::audioUnavailable(action.memoID));
        return;
    }
    // The audio goes straight to a scratch file, never whole into memory.
    const QString scratch = scratchURL(memo.metadata.audio.file);
    checkCancelled();
    const HTTPResponse response = m_collaborators.client->download(
        m_requests.get(action.path), scratch, m_collaborators.cancelled);
    // This transfer goes straight to the client instead of through send, so it is counted by hand,
    // just as cancellation is checked by hand above.
    ++outcome.requestCount;
    // Errors while removing the scratch file are swallowed, so that the anomaly describing the
    // real problem is still reported.
    const auto discard = [&] {
        try {
            if (m_fileSystem->exists(scratch))
                m_fileSystem->removeFile(scratch);
        } catch (const std::exception &) {
        }
    };
    if (!response.isSuccess()) {
        discard();
        outcome.anomalies.append(Anomaly::actionFailed(
            QStringLiteral("téléchargement de ") + action.path, response.status));
        return;
    }
    const qint64 received = fileSize(scratch);
    // A cheap test before hashing, made only when the plan knows the remote size. With 48000 bytes
    // expected and 47000 received, the file is dropped and both numbers are reported.
    if (action.remoteByteCount && *action.remoteByteCount != received) {
        discard();
        outcome.anomalies.append(
            Anomaly::audioMismatch(action.memoID, received, action.remoteByteCount));
        return;
    }
    // The right length does not prove the right content; the hash in the metadata decides.
    if (m_collaborators.checksum->checksumOfFile(scratch) != memo.metadata.audio.sha256) {
        discard();
        outcome.anomalies.append(Anomaly::checksumMismatch(action.memoID, action.path));
        return;
    }
    m_store.installAudio(memo, scratch);
    outcome.downloaded.append(action.memoID);
    state.markAudioVerified(memo.metadata.audio.file, action.memoID);
    // Kept at once: a run stopped after this point must not send the same audio back.
    recordProgress(state, outcome, checkpoint);
}

// Reconciles a memo edited on both sides. A remote body that is not this memo's record goes to
// resendAfterConflict; a merge that fails lets the remote version win; otherwise the merged result
// is saved locally, then sent if it contains anything the server lacks. Progress is not recorded
// here, only the state in memory is changed.
void SyncEngine::mergeMetadata(const SyncAction &action, const Memo &memo, VaultSyncState &state,
                               Outcome &outcome)
{
    const HTTPResponse response = send(m_requests.get(action.path), outcome);
    if (!response.isSuccess()) {
        m_remoteChangeMissed = true;
        outcome.anomalies.append(Anomaly::actionFailed(
            QStringLiteral("lecture pour fusion : ") + action.path, response.status));
        return;
    }
    const std::optional<MemoMetadata> remote =
        RemoteMemoFile::decode(response.body, QFileInfo(memo.metadataURL).fileName());
    // Both the id and the creation date must agree. Anything else is not another version of this
    // memo, so merging its fields would mix two records.
    if (!remote || remote->id != memo.metadata.id || remote->createdAt != memo.metadata.createdAt) {
        resendAfterConflict(memo, response.body, action.path, action.remoteETag, state, outcome);
        return;
    }

    // The local record the pass listed may have been edited since: merge from what is stored,
    // in a later pass.
    const auto localChanged = [&] {
        try {
            return m_store.storedMetadata(memo.metadataURL) != memo.metadata;
        } catch (const std::exception &) {
            // A record that cannot be read back counts as changed, since nothing proves that it is
            // still the one listed.
            return true;
        }
    };
    // Tested before any copy is deposited. When the merge takes nothing from the remote side,
    // saveIfUnchanged is not called below, so this is then the only guard against a newer local
    // edit.
    if (localChanged()) {
        m_remoteChangeMissed = true;
        return;
    }

    // Single place where a finished merge is written to the record. Call it only once the local
    // save, and the upload if there is one, has succeeded.
    const auto settle = [&](const std::optional<QString> &etag,
                            const std::optional<QString> &fingerprint,
                            const FieldTimestamps &syncedTimes) {
        MemoSyncState record = state.memoState(memo.metadata.id);
        record.metadataETag = etag;
        record.metadataDirty = false;
        record.metadataFingerprint = fingerprint;
        record.syncedEditTimes = syncedTimes;
        state.setMemoState(record, memo.metadata.id);
    };

    MetadataMerge::Result result;
    try {
        // The edit times last recorded as in step serve as the base of the merge.
        result = MetadataMerge::merge(memo.metadata, *remote,
                                      state.memoState(memo.metadata.id).syncedEditTimes);
    } catch (const MetadataMerge::MergeError &) {
        // The local version is deposited before the remote one replaces it. A failed deposit
        // throws, so the local text is not overwritten without a copy.
        depositConflictCopy(MemoMetadataCoder::encode(memo.metadata), memo, action.path, outcome);
        if (!m_store.saveIfUnchanged(memo, *remote)) {
            m_remoteChangeMissed = true;
            return;
        }
        // Local and remote are now the same version, so the remote tag, fingerprint and times
        // describe both.
        settle(action.remoteETag, fingerprintOf(*remote), remote->updatedAt);
        outcome.anomalies.append(Anomaly::conflictPreserved(memo.metadata.id));
        return;
    }

    // The two tests are independent: if each side loses an edit, two copies are deposited but a
    // single anomaly is reported.
    const bool localDiscarded = result.localEditDiscarded();
    const bool remoteDiscarded = result.remoteEditDiscarded();
    if (localDiscarded)
        depositConflictCopy(MemoMetadataCoder::encode(memo.metadata), memo, action.path, outcome);
    // The bytes as received are kept, not a new encoding, so the copy is exactly what the server
    // held.
    if (remoteDiscarded)
        depositConflictCopy(response.body, memo, action.path, outcome);
    if (localDiscarded || remoteDiscarded)
        outcome.anomalies.append(Anomaly::conflictPreserved(memo.metadata.id));
    // Saved only when the remote side contributed something. If the save is refused nothing is
    // sent; copies already deposited stay, and a later attempt with the same bytes reuses them.
    if (result.tookAnyRemote() && !m_store.saveIfUnchanged(memo, result.merged)) {
        m_remoteChangeMissed = true;
        return;
    }
    const std::optional<QString> fingerprint =
        fingerprintOf(result.tookAnyRemote() ? result.merged : memo.metadata);
    const FieldTimestamps syncedTimes = laterTimes(memo.metadata.updatedAt, remote->updatedAt);
    // Nothing local in the result means the server already holds it, so no upload is needed and
    // the remote tag remains valid.
    if (!result.tookAnyLocal()) {
        settle(action.remoteETag, fingerprint, syncedTimes);
        // Both copies already agreed (the server's is the one this device sent, whose tag the
        // upload's reply did not give): the tag is taken, nothing was merged.
        if (result.tookAnyRemote() || localDiscarded || remoteDiscarded)
            outcome.merged.append(memo.metadata.id);
        return;
    }
    // Sent on condition that the server still has the tag the plan saw, so a version written there
    // meanwhile is not overwritten.
    const QByteArray body = MemoMetadataCoder::encode(result.merged);
    const HTTPResponse upload =
        send(putJSON(action.path, body, WritePrecondition::matches(action.remoteETag)), outcome);
    // The merged version may already be saved locally. Marking it dirty keeps it due for sending,
    // while the record retains its former tag and edit times.
    if (upload.status == 412) {
        m_preconditionFailed = true;
        m_remoteChangeMissed = true;
        state.markMetadataDirty(memo.metadata.id);
        return;
    }
    if (!upload.isSuccess())
        throw SyncError::forStatus(upload.status, QStringLiteral("renvoi fusionné"));
    settle(newETag(upload), syncFingerprint(body), syncedTimes);
    outcome.merged.append(memo.metadata.id);
}

void SyncEngine::moveToRemoteTrash(const SyncAction &action, Outcome &outcome)
{
    const HTTPResponse response = send(m_requests.move(action.path, action.destination), outcome);
    // 404 means the source is already gone, as after a run stopped between the move and its
    // bookkeeping, so the action can be repeated.
    if (!response.isSuccess() && response.status != 404)
        throw SyncError::forStatus(response.status,
                                   QStringLiteral("mise à la corbeille de ") + action.path);
    // Several moves may carry the same memo; it is listed once.
    if (!outcome.movedToTrash.contains(action.memoID))
        outcome.movedToTrash.append(action.memoID);
}

void SyncEngine::deleteRemote(const SyncAction &action, VaultSyncState &state, Outcome &outcome)
{
    const HTTPResponse response = send(m_requests.delete_(action.path), outcome);
    // A file that is already absent is what the deletion wanted, so 404 counts as success.
    if (!response.isSuccess() && response.status != 404)
        throw SyncError::forStatus(response.status,
                                   QStringLiteral("suppression de ") + action.path);
    MemoSyncState record = state.memoState(action.memoID);
    // The list holds bare file names, hence the last path component. The name is removed only
    // after the server's answer, so a failed deletion stays listed.
    record.obsoleteAudioFiles.removeAll(SyncPlanner::lastPathComponent(action.path));
    state.setMemoState(record, action.memoID);
    outcome.removedRemoteFiles.append(action.path);
}

// ---------------------------------------------------------------------------------------------
// Conflict copies

void SyncEngine::depositConflictCopy(const QByteArray &data, const Memo &memo,
                                     const QString &remotePath, Outcome &outcome)
{
    // An existing copy with the same bytes is looked for first. New names depend on the current
    // time, so without this each retry of a conflict would add another identical file.
    QString name;
    for (const QString &copy : m_store.conflictCopies(memo)) {
        QByteArray bytes;
        try {
            bytes = m_fileSystem->readFile(copy, RemoteMemoFile::maximumMetadataBytes + 1);
        } catch (const std::exception &) {
            // An unreadable copy is passed over; at worst the same bytes are written a second
            // time.
            continue;
        }
        if (bytes == data) {
            name = QFileInfo(copy).fileName();
            break;
        }
    }
    if (name.isEmpty()) {
        const QString wanted =
            VaultLayout::conflictCopyName(QFileInfo(memo.metadataURL).fileName(),
                                          m_configuration.deviceID, m_collaborators.clock->now());
        // The local copy is written before the upload, so the text exists here even if the upload
        // throws. The name is taken from the path the store returns, which need not be the one
        // wanted.
        name = QFileInfo(m_store.writeConflictCopy(data, wanted, memo)).fileName();
    }
    const HTTPResponse response =
        send(m_requests.putJSON(SyncPlanner::sibling(remotePath, name), data, std::nullopt, true),
             outcome);
    // The request demands that the name be free. 412 therefore means a copy of that name is
    // already there, and it counts as deposited.
    if (response.isSuccess() || response.status == 412)
        return;
    // Throwing stops the callers, whose next step would replace the version that was to be
    // preserved.
    throw SyncError::forStatus(response.status, QStringLiteral("dépôt d'une copie de conflit"));
}

// Puts the local record back over a remote body that could not be accepted as this memo's. That
// body is deposited first, and the write then applies only if the server's tag is still the one
// given, so a newer remote version survives.
void SyncEngine::resendAfterConflict(const Memo &memo, const QByteArray &conflictData,
                                     const QString &remotePath, const QString &etag,
                                     VaultSyncState &state, Outcome &outcome)
{
    depositConflictCopy(conflictData, memo, remotePath, outcome);
    const QByteArray body = MemoMetadataCoder::encode(memo.metadata);
    const HTTPResponse response =
        send(putJSON(remotePath, body, WritePrecondition::matches(etag)), outcome);
    MemoSyncState record = state.memoState(memo.metadata.id);
    if (response.status == 412) {
        m_preconditionFailed = true;
        m_remoteChangeMissed = true;
        // Only the dirty mark changes; the tag and edit times of the last successful sync remain.
        record.metadataDirty = true;
        state.setMemoState(record, memo.metadata.id);
        return;
    }
    if (!response.isSuccess())
        throw SyncError::forStatus(response.status, QStringLiteral("renvoi après conflit"));
    record.metadataETag = newETag(response);
    record.metadataDirty = false;
    record.metadataFingerprint = syncFingerprint(body);
    record.syncedEditTimes = memo.metadata.updatedAt;
    state.setMemoState(record, memo.metadata.id);
    outcome.anomalies.append(Anomaly::conflictPreserved(memo.metadata.id));
}

} // namespace brivalen
