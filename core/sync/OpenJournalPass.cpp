/*
 * Runs one exchange of Markdown notes between the journal and the server. syncOpenJournal fills a
 * Pass and hands it through the steps: download, import, trash, publish again, send, finish. The
 * central piece is the working map, which holds what the server is known to have at each path:
 * import and upload fill it, sending compares it with the published notes, and finishing stores it
 * as the new record. The order matters, because server edits must enter the journal before the
 * journal is published over them, and attachments go before the notes that use them.
 */
#include "core/sync/OpenJournalPass.h"

#include "core/net/SyncError.h"
#include "core/notes/OpenJournalDocument.h"
#include "core/notes/OpenJournalMirror.h"
#include "core/sync/SyncEngine.h"
#include "core/sync/SyncPassSteps.h"

namespace brivalen {

namespace {

constexpr qint64 noteByteLimit = OpenJournalDocument::maximumNoteBytes;

} // namespace

// What one pass knows, from the first listing to the save. Note paths are keyed composed.
struct OpenJournalPass::Pass {
    Pass(const JournalEntryStore &journal, const OpenJournalMirror &openJournal)
        : store(journal)
        , mirror(openJournal)
    {
    }

    // Both are references to locals of syncOpenJournal, so a Pass must not outlive that call.
    const JournalEntryStore &store;
    const OpenJournalMirror &mirror;
    // Loaded before the import and again after the second publication; steps after that see the
    // newer revisions.
    JournalRevisionRecords records;
    QSet<QString> purgedNames;
    OpenJournalRemote::Listing listing;
    QMap<QString, QByteArray> downloaded;
    // Filled for each successful download, even when the file could not be read back and
    // downloaded has no entry for it.
    QMap<QString, std::optional<QString>> replyETags;
    OpenJournalMirror::NoteIDs noteIDs;
    // Entries that still have a note somewhere in the listing. trashVanishedNotes spares them,
    // which is how a note moved on the server survives.
    QSet<QUuid> presentEntries;
    // What the server holds at each path: revision, digest and ETag. A listed path missing here is
    // one whose content is not known, and it is never overwritten.
    QMap<QString, OpenJournalRemoteNote> working;
    // Listed notes left unread: the server holds the bytes of their record.
    QMap<QString, OpenJournalRemoteNote> unchanged;
    bool untrackedRemoteNote = false;
    QMap<QString, OpenJournalPublication> publishedNotes; // by the path as published
    QSet<QString> publishedNoteKeys;
    QMap<QString, QString> publishedAssets;
    OpenJournalMirror::NotePaths notePaths;
    bool attachmentsSucceeded = true;
    // Entries whose published note is confirmed on the server. Only for these may a copy at an
    // older path be deleted.
    QSet<QUuid> inSyncEntries;
    QSet<QString> createdFolders;
};

OpenJournalPass::OpenJournalPass(SyncEngine &engine, SyncJournalEntries syncJournalEntries)
    : m_engine(engine)
    , m_remote(engine)
    , m_syncJournalEntries(std::move(syncJournalEntries))
{
}

// Runs the steps in their required order. Errors are not caught here, so one thrown by a step
// skips the ones after it, including the replacement of the recorded notes at the end.
void OpenJournalPass::syncOpenJournal(VaultSyncState &state, SyncOutcome &outcome)
{
    const JournalEntryStore store(m_engine.layout(), m_engine.checksum(), m_engine.fileSystem(),
                                  m_engine.drawingPreview());
    const OpenJournalMirror mirror(store, m_engine.clock(), m_engine.cancellation());

    // Local edits of the mirror become revisions before anything is compared with the server,
    // and the revisions go both ways.
    mirror.refreshOpenJournal();
    m_syncJournalEntries(state, outcome);

    Pass pass{store, mirror};
    pass.records = JournalRevisionRecords::load(store, m_engine.cancellation());
    // Taken after the first exchange, so the later difference counts only what import and trashing
    // added: 40 headers here and 42 afterwards add 2 to downloadedJournalEntries.
    const qsizetype initialRevisions = pass.records.headers.size();
    pass.purgedNames = store.purgedNames();
    const OpenJournalRemote::Listing files =
        m_remote.listOpenJournalFiles(OpenJournalDocument::roots(), outcome);
    // The listing also brings files that are not notes; dropping them here keeps them out of the
    // later note steps.
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (OpenJournalDocument::isNotePath(it.key()))
            pass.listing.insert(it.key(), it.value());
    }

    // The server's notes into the journal.
    downloadRemoteNotes(pass, state, outcome);
    pass.noteIDs = mirror.openJournalNoteIDs(pass.downloaded, pass.records);
    // Notes left unread have no bytes to identify them by, so their entry comes from the recorded
    // revision, unless the mirror already gave that path one. They enter working as recorded, with
    // no import.
    for (auto it = pass.unchanged.cbegin(); it != pass.unchanged.cend(); ++it) {
        if (const auto entry = OpenJournalMirror::openJournalRevisionID(it->publication.revision);
            entry && !pass.noteIDs.contains(it.key()))
            pass.noteIDs.insert(it.key(), *entry);
        pass.working.insert(it.key(), *it);
    }
    // noteIDs may name paths the server does not list, and those must not count as present. This
    // has to be complete before trashVanishedNotes runs.
    for (auto it = pass.noteIDs.cbegin(); it != pass.noteIDs.cend(); ++it) {
        if (pass.listing.contains(OpenJournalRemote::pathKey(it.key())))
            pass.presentEntries.insert(it.value());
    }
    importDownloadedNotes(pass, state, outcome);
    trashVanishedNotes(pass, state);
    // New revisions must reach the server now, because sendPublishedNotes holds back a note whose
    // revision is not in state.journalEntries. Without this second exchange those notes would wait
    // for a later run.
    if (pass.records.headers.size() > initialRevisions) {
        outcome.downloadedJournalEntries += pass.records.headers.size() - initialRevisions;
        m_syncJournalEntries(state, outcome);
    }
    // A listed note can be missing from working because it was too large, vanished, could not be
    // read or names no revision. One such note is enough to block the attachment cleanup, since
    // what it refers to is unknown.
    for (auto it = pass.listing.cbegin(); it != pass.listing.cend(); ++it) {
        if (!pass.working.contains(it.key())) {
            pass.untrackedRemoteNote = true;
            break;
        }
    }

    // The journal as published now, its attachments, then its notes to the server.
    const OpenJournalMirror::Result published = mirror.refreshOpenJournal();
    pass.publishedNotes = published.state.notes;
    for (auto it = pass.publishedNotes.cbegin(); it != pass.publishedNotes.cend(); ++it)
        pass.publishedNoteKeys.insert(OpenJournalRemote::pathKey(it.key()));
    pass.publishedAssets = published.state.assets;
    // The refresh above may have added revisions, so records are read again before paths are
    // derived from them.
    pass.records = JournalRevisionRecords::load(store, m_engine.cancellation());
    pass.notePaths = OpenJournalMirror::openJournalPaths(pass.records);
    // The result is kept rather than thrown: after a failure, notes already equal on the server
    // are still recognised, but no note is sent.
    pass.attachmentsSucceeded =
        m_remote.syncOpenJournalAssets(pass.publishedAssets, mirror, state, outcome);
    sendPublishedNotes(pass, state, outcome);
    finishOpenJournalNotes(pass, state, outcome);
}

// ---------------------------------------------------------------------------------------------
// Remote notes

void OpenJournalPass::downloadRemoteNotes(Pass &pass, const VaultSyncState &state,
                                          SyncOutcome &outcome)
{
    // Sorts each listed note into unchanged, downloaded or neither. Neither means it stays in the
    // listing only, which later steps read as "present but unknown".
    for (auto it = pass.listing.cbegin(); it != pass.listing.cend(); ++it) {
        const WebDAVEntry &listed = it.value();
        m_engine.checkCancelled();
        // Applies only when the server states a length; a note listed without one is downloaded
        // and meets the same limit when read.
        if (listed.contentLength && *listed.contentLength > noteByteLimit)
            continue;
        // A strong tag equal to the one of the last verified transfer: the server still holds
        // the very bytes recorded then, and reading them again would import nothing.
        if (const auto recorded = state.openJournalNotes.constFind(it.key());
            recorded != state.openJournalNotes.cend() && recorded->etag && listed.etag &&
            !listed.weakETag && !listed.etag->isEmpty() && *recorded->etag == *listed.etag) {
            pass.unchanged.insert(it.key(), *recorded);
            continue;
        }
        const ScratchFile scratch(m_engine, QStringLiteral("open-journal-"));
        const HTTPResponse response = SyncPassSteps::download(
            m_engine, m_engine.requests().get(listed.path), scratch.path(), outcome);
        // 404: the note vanished since the listing.
        if (response.status == 404)
            continue;
        // Statuses other than 404 and success stop the whole run, so a server error is never
        // mistaken for a missing note.
        if (!response.isSuccess())
            throw SyncError::forStatus(response.status,
                                       QStringLiteral("lecture d’une note Markdown"));
        // When nothing comes back, the path stays out of downloaded and import passes over it.
        // finishOpenJournalNotes can then carry its earlier record forward.
        if (const std::optional<QByteArray> bytes =
                pass.mirror.readOpenJournalFile(scratch.path(), noteByteLimit))
            pass.downloaded.insert(it.key(), *bytes);
        pass.replyETags.insert(it.key(), m_remote.replyETag(response, &listed));
    }
}

void OpenJournalPass::importDownloadedNotes(Pass &pass, const VaultSyncState &state,
                                            SyncOutcome &outcome)
{
    for (auto it = pass.downloaded.cbegin(); it != pass.downloaded.cend(); ++it) {
        const QString &path = it.key();
        const QByteArray &bytes = it.value();
        std::optional<OpenJournalPublication> recorded;
        if (const auto found = state.openJournalNotes.constFind(path);
            found != state.openJournalNotes.cend())
            recorded = found->publication;
        std::optional<OpenJournalDocument> note;
        // One bad note costs an anomaly, not the run. It also stays out of working, so the
        // server's copy is not replaced by the upload step.
        try {
            pass.mirror.importOpenJournalNote(bytes, path, pass.noteIDs, recorded, pass.records,
                                              pass.purgedNames);
            note = OpenJournalDocument::parse(bytes);
        } catch (const std::exception &) {
            outcome.anomalies.append(SyncAnomaly::actionFailed(
                QStringLiteral("note Markdown distante illisible"), std::nullopt));
            continue;
        }
        // The revision the journal made or recorded from exactly these bytes here, else the one
        // the note says it was written from.
        std::optional<QString> revision =
            pass.mirror.openJournalRevisionName(bytes, path, pass.records.byFingerprint);
        if (!revision) {
            const auto base = note->fields.constFind(QStringLiteral("brivalen-base"));
            if (base != note->fields.cend()) {
                const QString value = OpenJournalDocument::unquote(*base);
                if (!value.isEmpty())
                    revision = value;
            }
        }
        // With no revision from either source the note cannot be tied to an entry, so it is left
        // untouched on the server.
        if (!revision)
            continue;
        // The digest is that of the server's bytes, not of the revision's own text. A note edited
        // on the server therefore differs from the publication even when it still names the same
        // base.
        pass.working.insert(
            path, OpenJournalRemoteNote{pass.replyETags.value(path),
                                        {*revision, m_engine.checksum()->checksumOfData(bytes)}});
    }
}

void OpenJournalPass::trashVanishedNotes(Pass &pass, const VaultSyncState &state)
{
    // Only notes recorded by an earlier run can vanish, so a first run with an empty record
    // trashes nothing.
    for (auto it = state.openJournalNotes.cbegin(); it != state.openJournalNotes.cend(); ++it) {
        if (pass.listing.contains(OpenJournalRemote::pathKey(it.key())))
            continue;
        const QString &revision = it->publication.revision;
        const std::optional<QUuid> entry = OpenJournalMirror::openJournalRevisionID(revision);
        // Example: an entry recorded at "Notes/a.md" is now listed only at "Notes/b.md". The old
        // path is gone, but the entry is in presentEntries, so it counts as moved and not as
        // deleted.
        if (!entry || pass.presentEntries.contains(*entry))
            continue;
        pass.mirror.trashRemovedOpenJournalNote(revision, pass.records);
    }
}

// ---------------------------------------------------------------------------------------------
// Sending notes

void OpenJournalPass::sendPublishedNotes(Pass &pass, const VaultSyncState &state,
                                         SyncOutcome &outcome)
{
    // Each published note is either already equal, held back for a later run, or uploaded. Holding
    // back is silent: the conditions below just skip the note.
    for (auto it = pass.publishedNotes.cbegin(); it != pass.publishedNotes.cend(); ++it) {
        const QString &path = it.key();
        const OpenJournalPublication &publication = it.value();
        const QString key = OpenJournalRemote::pathKey(path);
        m_engine.checkCancelled();
        const auto working = pass.working.constFind(key);
        const bool hasWorking = working != pass.working.cend();
        // Tested before the attachment check, so a note that needs no upload is marked in sync
        // even when attachments failed.
        if (hasWorking && working->publication == publication) {
            if (const auto entry = OpenJournalMirror::openJournalRevisionID(publication.revision))
                pass.inSyncEntries.insert(*entry);
            continue;
        }
        if (!pass.attachmentsSucceeded)
            continue;
        // A note goes out only once the revision it shows is on the server.
        const auto revision = pass.records.byFilename.constFind(publication.revision);
        if (revision == pass.records.byFilename.cend() ||
            !state.journalEntries.contains(revision->relativePath()))
            continue;
        if (pass.listing.contains(key)) {
            // The server's copy is replaced only when it is known, with its ETag, and belongs to
            // the same entry.
            if (!hasWorking || !working->etag)
                continue;
            // Entries are compared, not revisions: an older revision of the same entry may be
            // replaced, a note of another entry at this path may not.
            if (OpenJournalMirror::openJournalRevisionID(working->publication.revision) !=
                OpenJournalMirror::openJournalRevisionID(publication.revision))
                continue;
        }
        // The bytes are read afresh and must match the published digest, because the upload is
        // later verified against that same digest.
        const std::optional<QByteArray> bytes =
            pass.mirror.readOpenJournalFile(pass.mirror.openJournalURL(path), noteByteLimit);
        // A note edited since the publication is taken in by the next run first.
        if (!bytes || m_engine.checksum()->checksumOfData(*bytes) != publication.digest)
            continue;
        uploadOpenJournalNote(pass, path, publication, *bytes, outcome);
    }
}

// Sends one note and records it only after reading it back. An unusable ETag, a 412 or a failed
// verification returns with working as it was; any other failed status of the upload throws.
void OpenJournalPass::uploadOpenJournalNote(Pass &pass, const QString &path,
                                            const OpenJournalPublication &publication,
                                            const QByteArray &bytes, SyncOutcome &outcome)
{
    const QString key = OpenJournalRemote::pathKey(path);
    m_remote.ensureOpenJournalFolders(path, pass.createdFolders, outcome);
    const auto listed = pass.listing.constFind(key);
    const bool isListed = listed != pass.listing.cend();
    // A listed note is addressed by the path the server gave, since the key is in composed form
    // and may be spelled differently from the server's name.
    const QString remote = isListed ? listed->path : m_remote.remotePath(path);
    std::optional<QString> ifMatch;
    if (const auto working = pass.working.constFind(key);
        working != pass.working.cend() && working->etag) {
        // The value would go into a request header, so an ETag that fails this check is not sent,
        // and the note is not replaced without it.
        if (!SyncEngine::isSafeETag(*working->etag))
            return;
        ifMatch = working->etag;
    }
    const QString contentType = path.toLower().endsWith(QLatin1String(".txt"))
                                    ? QStringLiteral("text/plain; charset=utf-8")
                                    : QStringLiteral("text/markdown; charset=utf-8");
    // A listed note is replaced under its ETag, while an unlisted one may only be created. This is
    // what turns a copy that changed or appeared meanwhile into a 412.
    const HTTPRequest request = m_engine.requests()
                                    .putJSON(remote, bytes, ifMatch, !isListed)
                                    .addingHeaders({{QStringLiteral("Content-Type"), contentType}});
    const HTTPResponse response = m_engine.send(request, outcome);
    // The server's copy changed or appeared since the listing: a later run reads it first.
    if (response.status == 412)
        return;
    if (!response.isSuccess())
        throw SyncError::forStatus(response.status, QStringLiteral("envoi d’une note Markdown"));

    // Read back: the note counts as sent only when the server gives back the published bytes.
    const ScratchFile scratch(m_engine, QStringLiteral("verify-open-note-"));
    const HTTPResponse download =
        SyncPassSteps::download(m_engine, m_engine.requests().get(remote), scratch.path(), outcome);
    // Stays false for a failed download, an unreadable scratch file and a different digest alike;
    // all three end in the same anomaly.
    bool verified = false;
    if (download.isSuccess()) {
        try {
            verified = m_engine.checksum()->checksumOfFile(scratch.path()) == publication.digest;
        } catch (const std::exception &) {
        }
    }
    if (!verified) {
        outcome.anomalies.append(SyncAnomaly::actionFailed(
            QStringLiteral("envoi Markdown non vérifié"), download.status));
        return;
    }
    // The ETag comes from the read-back, so it belongs to the bytes just checked. The next run can
    // skip this note while the server keeps listing that tag.
    pass.working.insert(key, OpenJournalRemoteNote{m_engine.newETag(download), publication});
    if (const auto entry = OpenJournalMirror::openJournalRevisionID(publication.revision))
        pass.inSyncEntries.insert(*entry);
}

// ---------------------------------------------------------------------------------------------
// Closing steps

void OpenJournalPass::finishOpenJournalNotes(Pass &pass, VaultSyncState &state,
                                             SyncOutcome &outcome)
{
    // Remote notes that no longer belong to the journal: moved and confirmed at their new path,
    // trashed with the trash on the server, or purged.
    const QList<JournalEntryFile> current =
        JournalRevisionRecords::currentRevisionFiles(pass.records.headers);
    // Iterating a copy lets the loop remove entries from pass.working without invalidating its
    // iterator.
    const QMap<QString, OpenJournalRemoteNote> before = pass.working;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString &path = it.key();
        const OpenJournalRemoteNote &recorded = it.value();
        // Published paths are kept. Without an ETag a deletion could not be limited to the version
        // that was read, so such a note stays too.
        if (pass.publishedNoteKeys.contains(path) || !recorded.etag)
            continue;
        const std::optional<QUuid> entry =
            OpenJournalMirror::openJournalRevisionID(recorded.publication.revision);
        if (!entry)
            continue;
        bool remove = false;
        // The entry still has a note, at a path of its own. If it moved from "Notes/a.md" to
        // "Notes/b.md", the copy at a.md goes only once b.md is confirmed in this pass, so the
        // server is not left without either.
        if (const auto notePath = pass.notePaths.constFind(*entry);
            notePath != pass.notePaths.cend()) {
            remove = OpenJournalRemote::pathKey(*notePath) != path &&
                     pass.inSyncEntries.contains(*entry);
        } else {
            // The entry has no note path any more. Its note goes only if its trashed revision is
            // already uploaded or the recorded revision was purged; otherwise it stays.
            remove = std::any_of(current.begin(), current.end(),
                                 [&](const JournalEntryFile &file) {
                                     return OpenJournalRemote::isUploadedTrashedRevision(
                                         file, *entry, pass.records.headers, state);
                                 }) ||
                     pass.purgedNames.contains(recorded.publication.revision);
        }
        // A deletion that reports no success leaves the note in working, so it stays recorded and
        // a later run can try again.
        if (remove && m_remote.deleteOpenJournalFile(path, *recorded.etag, outcome))
            pass.working.remove(path);
    }

    // Recorded notes this pass did not read stay recorded while they are listed and published.
    for (auto it = state.openJournalNotes.cbegin(); it != state.openJournalNotes.cend(); ++it) {
        const QString key = OpenJournalRemote::pathKey(it.key());
        // A note that was downloaded but did not reach working loses its old record on purpose:
        // with no recorded ETag to match, the next run reads it again.
        if (!pass.listing.contains(key) || pass.working.contains(key) ||
            pass.downloaded.contains(key))
            continue;
        if (pass.publishedNoteKeys.contains(key))
            pass.working.insert(key, it.value());
    }
    // The whole record is replaced, so paths that are no longer listed and were not sent again are
    // forgotten here.
    state.openJournalNotes = pass.working;

    // Attachments that no note uses any more, only when everything published is on the server
    // and every remote note is known.
    bool everyNoteOnServer = pass.attachmentsSucceeded && !pass.untrackedRemoteNote &&
                             pass.publishedNotes.size() == pass.working.size();
    // Equal counts plus a match for each published note mean the server holds no further known
    // note. With 3 published and 4 in working, the fourth might still use an attachment, so
    // nothing is deleted.
    for (auto it = pass.publishedNotes.cbegin();
         everyNoteOnServer && it != pass.publishedNotes.cend(); ++it) {
        const auto working = pass.working.constFind(OpenJournalRemote::pathKey(it.key()));
        everyNoteOnServer = working != pass.working.cend() && working->publication == it.value();
    }
    if (everyNoteOnServer) {
        QSet<QString> publishedAssets;
        for (auto it = pass.publishedAssets.cbegin(); it != pass.publishedAssets.cend(); ++it)
            publishedAssets.insert(OpenJournalRemote::pathKey(it.key()));
        // A copy again, because entries are removed from state.openJournalAssets inside the loop.
        const QMap<QString, QString> assets = state.openJournalAssets;
        for (auto it = assets.cbegin(); it != assets.cend(); ++it) {
            if (publishedAssets.contains(OpenJournalRemote::pathKey(it.key())))
                continue;
            // The value is passed along as the ETag of the recorded attachment. It is forgotten
            // only after a successful deletion, otherwise the next cleanup would no longer know of
            // it.
            if (m_remote.deleteOpenJournalFile(it.key(), it.value(), outcome))
                state.openJournalAssets.remove(it.key());
        }
    }
    // Saved last, so that the stored state includes the deletions made just above.
    m_engine.stateStore().save(state);
}

} // namespace brivalen
