/*
 * Compares local memos, trashed memos and a listing of the server, and turns the differences into
 * an ordered list of actions. Live memos are handled first, then trashed ones, then remote
 * metadata that neither of them accounts for; a shared set of claimed paths connects the three
 * stages. Actions are gathered by group and joined at the end, so their final order does not
 * depend on the order of discovery. Much depends on whether the listing is complete: in a complete
 * one a missing path means the file is gone, in a partial one it only means that nothing was
 * reported.
 */
#include "core/sync/SyncPlanner.h"

#include "core/sync/RemoteMemoFile.h"

#include <algorithm>

namespace brivalen {

// Each factory sets the fields its kind uses and leaves the others at their defaults. Equality
// compares all fields, so a stray value in an unused one would make two otherwise equal actions
// differ.
SyncAction SyncAction::createCollection(const QString &path)
{
    SyncAction action;
    action.kind = Kind::createCollection;
    action.path = path;
    return action;
}

SyncAction SyncAction::uploadAudio(const MemoID &id, const QString &localPath,
                                   const QString &remotePath, qint64 byteCount, bool chunked)
{
    SyncAction action;
    action.kind = Kind::uploadAudio;
    action.memoID = id;
    action.localPath = localPath;
    action.path = remotePath;
    action.byteCount = byteCount;
    action.chunked = chunked;
    return action;
}

SyncAction SyncAction::uploadMetadata(const MemoID &id, const QString &remotePath,
                                      const WritePrecondition &precondition)
{
    SyncAction action;
    action.kind = Kind::uploadMetadata;
    action.memoID = id;
    action.path = remotePath;
    action.precondition = precondition;
    return action;
}

SyncAction SyncAction::downloadMetadata(const QString &remotePath)
{
    SyncAction action;
    action.kind = Kind::downloadMetadata;
    action.path = remotePath;
    return action;
}

// The expected size goes into remoteByteCount, not byteCount; an absent value means the listing
// gave no size.
SyncAction SyncAction::downloadAudio(const MemoID &id, const QString &remotePath,
                                     std::optional<qint64> expectedByteCount)
{
    SyncAction action;
    action.kind = Kind::downloadAudio;
    action.memoID = id;
    action.path = remotePath;
    action.remoteByteCount = expectedByteCount;
    return action;
}

SyncAction SyncAction::mergeMetadata(const MemoID &id, const QString &remotePath,
                                     const QString &remoteETag)
{
    SyncAction action;
    action.kind = Kind::mergeMetadata;
    action.memoID = id;
    action.path = remotePath;
    action.remoteETag = remoteETag;
    return action;
}

SyncAction SyncAction::reportRemoteLoss(const MemoID &id, const QString &remotePath)
{
    SyncAction action;
    action.kind = Kind::reportRemoteLoss;
    action.memoID = id;
    action.path = remotePath;
    return action;
}

SyncAction SyncAction::reportAudioUnavailable(const MemoID &id)
{
    SyncAction action;
    action.kind = Kind::reportAudioUnavailable;
    action.memoID = id;
    return action;
}

SyncAction SyncAction::reportAudioMismatch(const MemoID &id, const QString &remotePath,
                                           qint64 localByteCount,
                                           std::optional<qint64> remoteByteCount)
{
    SyncAction action;
    action.kind = Kind::reportAudioMismatch;
    action.memoID = id;
    action.path = remotePath;
    action.byteCount = localByteCount;
    action.remoteByteCount = remoteByteCount;
    return action;
}

SyncAction SyncAction::moveToRemoteTrash(const MemoID &id, const QString &from, const QString &to)
{
    SyncAction action;
    action.kind = Kind::moveToRemoteTrash;
    action.memoID = id;
    action.path = from;
    action.destination = to;
    return action;
}

SyncAction SyncAction::deleteRemote(const MemoID &id, const QString &path)
{
    SyncAction action;
    action.kind = Kind::deleteRemote;
    action.memoID = id;
    action.path = path;
    return action;
}

SyncAction SyncAction::forgetMemo(const MemoID &id)
{
    SyncAction action;
    action.kind = Kind::forgetMemo;
    action.memoID = id;
    return action;
}

// The server root becomes empty because remotePath puts its own "/" after the root. "memos//"
// gives "/memos"; both "" and "/" give "". The loop stops at one character so that a text made
// only of slashes ends as "/" and then as empty.
QString normalizeRemoteRoot(const QString &text)
{
    QString root = text.startsWith(QLatin1Char('/')) ? text : QLatin1Char('/') + text;
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root == QStringLiteral("/") ? QString() : root;
}

SyncPlanner::SyncPlanner(const QString &remoteRoot, qint64 chunkingThreshold)
    : m_remoteRoot(normalizeRemoteRoot(remoteRoot))
    , m_chunkingThreshold(chunkingThreshold)
{
}

// With the root "/memos", both "a/b" and "/a/b" give "/memos/a/b". Listing entries and claimed
// paths are looked up by exact text, so paths must be built here to match.
QString SyncPlanner::remotePath(const QString &vaultRelativePath) const
{
    if (vaultRelativePath.startsWith(QLatin1Char('/')))
        return m_remoteRoot + vaultRelativePath;
    return m_remoteRoot + QLatin1Char('/') + vaultRelativePath;
}

// Lists parents from the outermost inwards, without the path itself: "/memos/2024/a" gives
// "/memos" and "/memos/2024". The order matters because WebDAV refuses to create a collection
// whose parent does not exist. A path with a single component has no parents to list.
QStringList SyncPlanner::ancestorPaths(const QString &remotePath)
{
    const QStringList pieces = remotePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList ancestors;
    if (pieces.size() < 2)
        return ancestors;
    QString prefix;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        prefix += QLatin1Char('/') + pieces[i];
        ancestors.append(prefix);
    }
    return ancestors;
}

// A trailing slash is ignored, so "a/b/" gives "b". A text without components, such as "/" or an
// empty one, comes back unchanged.
QString SyncPlanner::lastPathComponent(const QString &text)
{
    const QStringList pieces = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? text : pieces.last();
}

QString SyncPlanner::sibling(const QString &path, const QString &name)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? name : path.left(slash + 1) + name;
}

// A complete listing is proof in both directions. A partial one rules a file out only when it
// reports its deletion, so a path it does not mention still counts as possibly present, and a move
// or deletion is planned for it.
bool SyncPlanner::mayExistRemotely(const QString &path, const RemoteSnapshot &snapshot)
{
    if (snapshot.isComplete)
        return snapshot.entries.contains(path);
    return !snapshot.deletedPaths.contains(path);
}

namespace {

// One list for each stage of the pass. Planning fills them in whatever order the memos require;
// the order of execution is set only when they are joined at the end of plan.
struct Groups {
    std::vector<SyncAction> collections;
    std::vector<SyncAction> audioUploads;
    std::vector<SyncAction> metadataUploads;
    std::vector<SyncAction> downloads;
    std::vector<SyncAction> merges;
    std::vector<SyncAction> moves;
    // Remote deletions of superseded audio belonging to memos still held locally.
    std::vector<SyncAction> localDeletions;
    // The same for memos in the trash.
    std::vector<SyncAction> trashDeletions;
    std::vector<SyncAction> reports;
    std::vector<SyncAction> forgets;
};

// Plans missing parent folders, each at most once however many files need it. It writes into the
// list given to the constructor, which must outlive it. A folder the snapshot does not list is
// taken as missing, so with a partial listing a creation may be planned for a folder that already
// exists.
class Collections {
public:
    Collections(const SyncPlanner::RemoteSnapshot &snapshot, std::vector<SyncAction> &creations)
        : m_creations(creations)
    {
        for (const WebDAVEntry &entry : snapshot.entries) {
            if (entry.isCollection)
                m_existing.insert(entry.path);
        }
    }

    void planFor(const QString &remotePath)
    {
        for (const QString &ancestor : SyncPlanner::ancestorPaths(remotePath)) {
            if (m_existing.contains(ancestor) || m_planned.contains(ancestor))
                continue;
            m_planned.insert(ancestor);
            m_creations.push_back(SyncAction::createCollection(ancestor));
        }
    }

private:
    QSet<QString> m_existing;
    // Keeps two files in the same new folder from planning its creation twice.
    QSet<QString> m_planned;
    std::vector<SyncAction> &m_creations;
};

} // namespace

SyncPlanner::Plan SyncPlanner::plan(const std::vector<LocalMemo> &local,
                                    const RemoteSnapshot &remote,
                                    const std::vector<TrashedMemo> &trashed,
                                    const QStringList &unreadable) const
{
    Groups groups;
    // Remote metadata paths that already belong to something local. Files that could not be read
    // locally are entered first: otherwise their remote copies would look like unknown memos in
    // the last stage and be downloaded.
    QSet<QString> claimed;
    for (const QString &path : unreadable)
        claimed.insert(remotePath(path));
    Collections collections(remote, groups.collections);

    for (const LocalMemo &memo : local) {
        const QString audio = remotePath(memo.audioPath);
        const QString metadata = remotePath(memo.metadataPath);
        const MemoSyncState &state = memo.state;
        claimed.insert(metadata);

        // Audio.
        const auto audioEntry = remote.entries.constFind(audio);
        const bool hasAudioEntry = audioEntry != remote.entries.cend();
        const bool audioDeleted = remote.deletedPaths.contains(audio);
        bool uploadPlanned = false;
        // Folders are planned along with the upload. A file exactly at the threshold is sent
        // whole; one byte more makes it chunked. The flag set here later holds back the removal of
        // obsolete audio.
        const auto planUpload = [&] {
            collections.planFor(audio);
            groups.audioUploads.push_back(
                SyncAction::uploadAudio(memo.id, memo.audioPath, audio, memo.audioByteCount,
                                        memo.audioByteCount > m_chunkingThreshold));
            uploadPlanned = true;
        };
        if (memo.audioPresentLocally) {
            // Until the audio is verified, the listing is not consulted and an upload is planned
            // even if a remote file exists.
            if (!state.audioVerified) {
                planUpload();
            } else if (audioDeleted || (remote.isComplete && !hasAudioEntry)) {
                // The copy was verified once and is now gone, so the loss is reported and the
                // local file is sent again. A partial listing that merely omits the path does not
                // lead here.
                groups.reports.push_back(SyncAction::reportRemoteLoss(memo.id, audio));
                planUpload();
            } else if (hasAudioEntry && audioEntry->contentLength &&
                       *audioEntry->contentLength != memo.audioByteCount) {
                // Differing sizes are only reported; neither copy is replaced. With 1000 bytes
                // here and 900 listed, both numbers go into the report. An entry without a length
                // is not compared.
                groups.reports.push_back(SyncAction::reportAudioMismatch(
                    memo.id, audio, memo.audioByteCount, audioEntry->contentLength));
            }
        } else if (hasAudioEntry) {
            groups.downloads.push_back(
                SyncAction::downloadAudio(memo.id, audio, audioEntry->contentLength));
        } else if (remote.isComplete || audioDeleted) {
            // Neither side has the audio: it is missing locally, and the listing either shows
            // everything without it or reports it deleted.
            groups.reports.push_back(SyncAction::reportAudioUnavailable(memo.id));
        } else {
            // A partial listing says nothing about this file, so it may well be there: the
            // download is tried without a size to expect.
            groups.downloads.push_back(SyncAction::downloadAudio(memo.id, audio, std::nullopt));
        }

        // Metadata.
        const auto metadataEntry = remote.entries.constFind(metadata);
        const std::optional<QString> remoteETag =
            metadataEntry != remote.entries.cend() ? metadataEntry->etag : std::nullopt;
        // Needs a listed ETag. With "a1" recorded and "b2" listed, a memo without local edits
        // downloads and an edited one merges; with "a1" listed, an edited one uploads on the
        // condition that "a1" still holds.
        const bool remoteChanged =
            remoteETag && (!state.metadataETag || *state.metadataETag != *remoteETag);
        // The file has to be written anew: its deletion was reported, it has no recorded ETag, or
        // a complete listing shows no ETag for it.
        const bool recreated = remote.deletedPaths.contains(metadata) || !state.metadataETag ||
                               (!remoteETag && remote.isComplete);
        if (!state.metadataETag && remoteETag) {
            // Nothing is known of the remote copy another device wrote: merge with it rather
            // than overwrite it.
            groups.merges.push_back(SyncAction::mergeMetadata(memo.id, metadata, *remoteETag));
            continue;
        }
        if (recreated) {
            collections.planFor(metadata);
            // Without a listed ETag the write demands that no file exists, so a copy the listing
            // did not mention is not overwritten. An ETag can be present here only when the path
            // is both listed and reported deleted, and the write then carries no condition.
            groups.metadataUploads.push_back(SyncAction::uploadMetadata(
                memo.id, metadata,
                remoteETag ? WritePrecondition::none() : WritePrecondition::mustNotExist()));
            if (!state.metadataETag)
                continue;
        } else if (remoteChanged && !state.metadataDirty) {
            groups.downloads.push_back(SyncAction::downloadMetadata(metadata));
        } else if (remoteChanged) {
            groups.merges.push_back(SyncAction::mergeMetadata(memo.id, metadata, *remoteETag));
        } else if (state.metadataDirty) {
            // The recorded ETag is certainly present here, since its absence would have set
            // recreated above.
            groups.metadataUploads.push_back(SyncAction::uploadMetadata(
                memo.id, metadata, WritePrecondition::matches(*state.metadataETag)));
        }

        // Obsolete audio files.
        if (state.audioVerified && !state.metadataDirty && !remoteChanged && !recreated &&
            !uploadPlanned) {
            const QString current = lastPathComponent(memo.audioPath);
            for (const QString &name : state.obsoleteAudioFiles) {
                // The list may still hold the name now in use, and that file must stay.
                if (name != current)
                    groups.localDeletions.push_back(
                        SyncAction::deleteRemote(memo.id, sibling(audio, name)));
            }
        }
    }

    QSet<MemoID> localIDs;
    for (const LocalMemo &memo : local)
        localIDs.insert(memo.id);

    for (const TrashedMemo &memo : trashed) {
        // A memo both live and in the trash is treated as live; otherwise its files would be
        // uploaded and moved away in the same plan.
        if (localIDs.contains(memo.id))
            continue;
        const QString audio = remotePath(memo.audioPath);
        const QString metadata = remotePath(memo.metadataPath);
        // Claimed even when there is no sync record, or the last stage would download the metadata
        // of a memo the user has trashed.
        claimed.insert(metadata);
        if (!memo.state)
            continue;
        for (const QString &path : {audio, metadata}) {
            if (!mayExistRemotely(path, remote))
                continue;
            // Only the file name is kept: with the root "/memos" and the trash directory
            // "trash/x", "/memos/2024/a" goes to "/memos/trash/x/a".
            const QString destination =
                remotePath(memo.trashDirectory + QLatin1Char('/') + lastPathComponent(path));
            collections.planFor(destination);
            groups.moves.push_back(SyncAction::moveToRemoteTrash(memo.id, path, destination));
        }
        for (const QString &name : memo.state->obsoleteAudioFiles) {
            const QString path = sibling(audio, name);
            if (mayExistRemotely(path, remote))
                groups.trashDeletions.push_back(SyncAction::deleteRemote(memo.id, path));
        }
        groups.forgets.push_back(SyncAction::forgetMemo(memo.id));
    }

    // Remote metadata no local memo accounts for, in path order (the map is ordered by path).
    for (auto it = remote.entries.cbegin(); it != remote.entries.cend(); ++it) {
        const WebDAVEntry &entry = it.value();
        if (entry.isCollection || entry.isDeleted || claimed.contains(it.key()))
            continue;
        // Other files, audio included, plan nothing here. Once the metadata has made the memo
        // local, a later plan finds its audio missing and downloads it.
        if (!RemoteMemoFile::isMetadataPath(it.key(), m_remoteRoot))
            continue;
        groups.downloads.push_back(SyncAction::downloadMetadata(it.key()));
    }

    Plan plan;
    plan.syncToken = remote.syncToken;
    // Folders come before the files that go into them, and audio before metadata, so that metadata
    // is not sent ahead of the recording it belongs to. Deletions follow uploads and moves.
    // Forgetting comes last, which keeps a trashed memo's record until its moves and deletions
    // have had their turn.
    for (auto *group : {&groups.collections, &groups.audioUploads, &groups.metadataUploads,
                        &groups.downloads, &groups.merges, &groups.moves, &groups.localDeletions,
                        &groups.trashDeletions, &groups.reports, &groups.forgets})
        plan.actions.insert(plan.actions.end(), group->begin(), group->end());
    return plan;
}

} // namespace brivalen
