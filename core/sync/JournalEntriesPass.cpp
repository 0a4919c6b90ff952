/*
 * Brings the journal revisions in the local store and those in the remote entries folder into
 * step, together with the media they refer to. syncJournalEntries() builds one Run, which reads
 * the purge sets and local contents, lists the remote tree, then gives each path found on either
 * side to settle(). A path that is neither purged nor already in step goes to transfer(), which
 * tries the remote copy first and uploads the local one otherwise. The remembered ETags let a
 * later pass skip a path, so one is dropped before a transfer and stored again only after the
 * bytes were validated.
 */
#include "core/sync/JournalEntriesPass.h"

#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalText.h"
#include "core/sync/JournalMediaTransfer.h"
#include "core/sync/JournalStateSaver.h"
#include "core/sync/RemoteFolders.h"
#include "core/sync/SyncEngine.h"
#include "core/sync/SyncPassSteps.h"

#include <QSet>

#include <algorithm>

namespace brivalen {

using namespace SyncPassSteps;

namespace {

// The key for folders already listed: composed and decomposed spellings of a name become equal.
// Requests still use the path as the server gave it.
QString canonicalPath(const QString &path)
{
    return path.normalized(QString::NormalizationForm_C);
}

// A folder of the layout below the entries folder: "journal" and one entry, or "pages", its
// folders and one entry, every identifier a UUID in lower case.
bool isJournalFolder(const QString &relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    if (parts.size() > JournalEntriesPass::maximumFolderParts)
        return false;
    const bool pages = parts.first() == QStringLiteral("pages");
    if (!pages && parts.first() != QStringLiteral("journal"))
        return false;
    // "journal" takes one identifier at most: "journal/<uuid>" passes, a third part does not.
    // "pages" may go as deep as maximumFolderParts.
    if (!pages && parts.size() >= 3)
        return false;
    // The test starts after the first part, and all_of() is true for an empty range, so "pages" or
    // "journal" alone passes.
    return std::all_of(parts.begin() + 1, parts.end(), [](const QString &part) {
        return JournalEntryFile::parseLowerUuid(part).has_value();
    });
}

} // namespace

JournalEntriesPass::JournalEntriesPass(SyncEngine &engine)
    : m_engine(engine)
{
}

// Sorts one listed entry into media, folders still to visit or revisions. Anything else is dropped
// without an anomaly, so stray files do not stop the pass.
void JournalEntriesPass::classify(const QString &entriesFolder, const QString &listedFolder,
                                  const WebDAVEntry &entry, RemoteListing &listing)
{
    if (entry.isDeleted)
        return;
    const auto name = childName(listedFolder, entry.path);
    const auto relative = pathBelow(entriesFolder, entry.path);
    if (!name || !relative)
        return;

    // True just for direct children of ".media". The branch returns in each case, so nothing in
    // there is taken for a revision or visited as a folder.
    if (*relative == QStringLiteral(".media/") + *name) {
        static const QString suffix = QStringLiteral(".media");
        if (!entry.isCollection && name->endsWith(suffix) &&
            JournalText::isLowerHexDigest(QStringView(*name).chopped(suffix.size())))
            listing.media.insert(name->chopped(suffix.size()), entry);
        return;
    }
    if (entry.isCollection) {
        if (*relative == QStringLiteral(".media") || isJournalFolder(*relative)) {
            QString path = entry.path;
            if (path.endsWith(QLatin1Char('/')))
                path.chop(1);
            listing.folders.append(path);
        }
        return;
    }
    // A revision of an entry without a document lives at the top of the entries folder; the
    // others in their entry's folder.
    try {
        // Called only for its exception: a path that does not parse is no revision, and the result
        // is not needed here.
        JournalEntryFile::fromRelativePath(*relative);
    } catch (const JournalEntryError &) {
        return;
    }
    listing.revisions.insert(*relative, entry);
}

// One call of the pass: the store, the listing and the working values, dropped at its end.
struct JournalEntriesPass::Run {
    // These three refer to the caller's objects, so a Run must not outlive the call that made it.
    // Members are built in the order they are declared, and media takes the store, saver and
    // folders, so it has to stay below them.
    SyncEngine &engine;
    VaultSyncState &state;
    SyncOutcome &outcome;
    JournalEntryStore store;
    JournalStateSaver saver;
    RemoteFolders folders;
    JournalMediaTransfer media;
    QString entriesFolder;
    RemoteListing remote;
    QSet<QString> purged;
    // Names with a recorded purge that purgedNames() does not give. settle() leaves them as they
    // are on both sides.
    QSet<QString> latePurged;
    QSet<QString> handledMedia;

    Run(SyncEngine &engine, VaultSyncState &state, SyncOutcome &outcome)
        : engine(engine)
        , state(state)
        , outcome(outcome)
        , store(engine.layout(), engine.checksum(), engine.fileSystem(), engine.drawingPreview())
        , saver(engine.stateStore(), engine.clock())
        , folders(engine)
        , media(engine, store, saver, folders)
        , entriesFolder(engine.planner().remoteRoot() + QStringLiteral("/entries"))
    {
    }

    void anomaly(const QString &description)
    {
        outcome.anomalies.append(SyncAnomaly::actionFailed(description, std::nullopt));
    }

    void listRemote()
    {
        QSet<QString> listed;
        // Both the work stack and the field classify() appends to: each listing may push more
        // folders, and the loop ends when none is left.
        remote.folders = {entriesFolder};
        while (!remote.folders.isEmpty()) {
            const QString folder = remote.folders.takeLast();
            engine.checkCancelled();
            if (listed.contains(canonicalPath(folder)))
                continue;
            listed.insert(canonicalPath(folder));
            // Bounds the walk: the folder that takes the count above maximumFolders ends the pass
            // with an error.
            if (listed.size() > maximumFolders)
                throw JournalEntryError::tooLarge();
            const HTTPResponse response = engine.send(
                engine.requests().propfind(folder, WebDAVRequests::Depth::one), outcome);
            // For the entries folder itself, a 404 leaves the remote listing empty, and the valid
            // local revisions are then uploaded.
            if (response.status == 404)
                continue;
            requireStatus(response, {}, QStringLiteral("consultation du journal"));
            const WebDAVMultistatus reply =
                WebDAVMultistatusParser::parse(response.body, engine.davRootPath());
            folders.markExisting(folder);
            for (const WebDAVEntry &entry : reply.entries)
                classify(entriesFolder, folder, entry, remote);
        }
    }

    std::optional<WebDAVEntry> remoteMedia(const QString &digest) const
    {
        const auto found = remote.media.constFind(digest);
        return found == remote.media.cend() ? std::nullopt : std::optional(*found);
    }

    // The payload of a digest made available, at most once per pass.
    bool mediaAvailable(const QString &digest)
    {
        if (handledMedia.contains(digest))
            return true;
        if (!media.syncJournalMedia(digest, remoteMedia(digest), state, outcome))
            return false;
        // Only success is remembered. After a failure, the next revision with the same digest
        // tries the transfer again.
        handledMedia.insert(digest);
        return true;
    }

    // Decides what one path needs. The purge checks come before validation and transfer, so a
    // purged revision is neither fetched again nor sent.
    void settle(const QString &path, const std::optional<JournalEntryFile> &local)
    {
        engine.checkCancelled();
        // Each path comes from a local file's relativePath() or has already passed this same parse
        // in classify().
        const JournalEntryFile file = JournalEntryFile::fromRelativePath(path);
        const QString remotePath = entriesFolder + QLatin1Char('/') + path;
        const auto found = remote.revisions.constFind(path);
        const std::optional<WebDAVEntry> listed =
            found == remote.revisions.cend() ? std::nullopt : std::optional(*found);

        if (latePurged.contains(file.filename))
            return;
        if (purged.contains(file.filename)) {
            if (listed)
                deletePurged(path, remotePath);
            else
                saver.forget(state, path);
            return;
        }

        bool localValid = false;
        std::optional<qint64> localSize;
        if (local) {
            try {
                store.validateFile(*local);
                // Any failure leaves localValid false: transfer() may then replace the local copy
                // from the server but does not upload it.
                localValid = true;
            } catch (const std::exception &) {
            }
            if (localValid) {
                if (const auto digest = store.mediaDigest(*local);
                    digest && !mediaAvailable(*digest)) {
                    // The revision waits for its media. Without a remembered ETag the path cannot
                    // pass for in step, so the next pass tries it again.
                    saver.forget(state, path);
                    anomaly(QStringLiteral("média du journal indisponible"));
                    return;
                }
            }
            if (const auto status = engine.fileSystem()->status(store.fileURL(*local));
                status && status->isRegularFile())
                localSize = status->size;
        }

        // In step means a valid local copy, a listed ETag equal to the remembered one, and equal
        // sizes. A listing without a length differs from any known size: a local file of 120 bytes
        // then goes to transfer() even if the ETag matches.
        if (localValid && listed && listed->etag && !listed->etag->isEmpty() &&
            state.journalEntries.contains(path) &&
            state.journalEntries.value(path) == *listed->etag && listed->contentLength == localSize)
            return;
        transfer(path, file, remotePath, listed, localValid);
    }

    void deletePurged(const QString &path, const QString &remotePath)
    {
        const HTTPResponse response = engine.send(engine.requests().delete_(remotePath), outcome);
        requireStatus(response, {404}, QStringLiteral("suppression définitive du journal"));
        outcome.removedRemoteFiles.append(remotePath);
        // Comes after the status check, so a refused deletion does not drop the record.
        saver.forget(state, path);
    }

    // A path out of step: the record goes first, then the copy that is needed crosses.
    void transfer(const QString &path, const JournalEntryFile &file, const QString &remotePath,
                  const std::optional<WebDAVEntry> &listed, bool localValid)
    {
        // If the pass stops between here and remember(), no ETag vouches for the path and the next
        // pass compares it again.
        saver.forget(state, path);
        const ScratchFile scratch(engine, QStringLiteral("journal-"));
        // An unknown length is worth a try. A listed length of 0, or one above maximumFileBytes,
        // is treated as an unusable copy without a request.
        const bool worthFetching =
            listed &&
            (!listed->contentLength || (*listed->contentLength >= 1 &&
                                        *listed->contentLength <= JournalEntry::maximumFileBytes));
        // A usable remote copy settles the path even when the local one is valid; then just its
        // ETag is stored and nothing is uploaded.
        if (worthFetching && download(path, file, remotePath, localValid, scratch.path()))
            return;
        if (!localValid) {
            anomaly(QStringLiteral("entrée de journal absente ou altérée"));
            return;
        }
        // A copy listed without an ETag cannot be replaced safely.
        if (listed && !usableETag(listed->etag))
            return;
        upload(path, file, remotePath, listed, scratch.path());
    }

    // True when the path is settled by the download; false when the remote copy is unusable.
    bool download(const QString &path, const JournalEntryFile &file, const QString &remotePath,
                  bool localValid, const QString &scratch)
    {
        const HTTPResponse response =
            SyncPassSteps::download(engine, engine.requests().get(remotePath), scratch, outcome);
        requireStatus(response, {404}, QStringLiteral("réception du journal"));
        // The file went away after the listing; false lets transfer() go on to the local copy.
        if (response.status == 404)
            return false;
        try {
            store.validateFile(file, scratch);
        } catch (const std::exception &) {
            return false;
        }
        // The media comes before the install, so a revision is not added to the store while its
        // payload cannot be had.
        if (const auto digest = store.mediaDigest(file, scratch);
            digest && !mediaAvailable(*digest))
            return false;
        // A valid local file is left untouched, and the counter rises only for a revision really
        // installed.
        if (!localValid) {
            try {
                store.installRevision(file, scratch);
            } catch (const FileSystemError &) {
                // A file system error concerns this device and stops the pass; any other refusal
                // concerns this one revision. The latter returns true without remember(), so the
                // path is looked at again next time.
                throw;
            } catch (const std::exception &) {
                anomaly(QStringLiteral("entrée de journal invalide"));
                return true;
            }
            ++outcome.downloadedJournalEntries;
        }
        // The ETag is taken from the reply whose bytes were just validated, not from the earlier
        // listing.
        saver.remember(state, path, replyETag(engine, response));
        return true;
    }

    void upload(const QString &path, const JournalEntryFile &file, const QString &remotePath,
                const std::optional<WebDAVEntry> &listed, const QString &scratch)
    {
        folders.makeAncestors(remotePath, QStringLiteral("création du journal"), outcome);
        const QString localFile = store.fileURL(file);
        HTTPRequest put = engine.requests().putFile(
            remotePath, localFile, engine.fileSize(localFile), std::nullopt,
            listed ? usableETag(listed->etag) : std::nullopt);
        // "If-None-Match: *" makes the server refuse the PUT if a file has appeared at that path
        // since the listing.
        if (!listed)
            put.headers.insert(QStringLiteral("If-None-Match"), QStringLiteral("*"));
        const HTTPResponse sent = engine.send(put, outcome);
        requireStatus(sent, {412}, QStringLiteral("envoi du journal"));
        // Someone else wrote there first. Nothing is remembered, so the next pass compares that
        // copy with the local one.
        if (sent.status == 412)
            return;

        const HTTPResponse reread =
            SyncPassSteps::download(engine, engine.requests().get(remotePath), scratch, outcome);
        requireStatus(reread, {}, QStringLiteral("vérification du journal"));
        // An upload counts only once the bytes read back validate; otherwise no ETag is stored and
        // the path stays out of step.
        try {
            store.validateFile(file, scratch);
        } catch (const std::exception &) {
            anomaly(QStringLiteral("envoi du journal altéré"));
            return;
        }
        saver.remember(state, path, replyETag(engine, reread));
        ++outcome.uploadedJournalEntries;
    }

    void run()
    {
        purged = store.purgedNames();
        latePurged = store.recordedPurgeNames() - purged;
        const JournalEntryStore::Contents contents = store.contents();
        // Unreadable local entries are reported once and do not keep the readable ones from being
        // synchronized.
        if (!contents.unreadable.isEmpty())
            anomaly(QStringLiteral("entrées de journal illisibles"));

        listRemote();

        QMap<QString, JournalEntryFile> local;
        for (const JournalEntryFile &file : contents.files)
            local.insert(file.relativePath(), file);
        QStringList paths = local.keys();
        for (auto it = remote.revisions.cbegin(); it != remote.revisions.cend(); ++it) {
            if (!local.contains(it.key()))
                paths.append(it.key());
        }
        // Local paths and remote-only paths form one sorted list without duplicates, so each path
        // is settled once.
        std::sort(paths.begin(), paths.end());
        for (const QString &path : paths) {
            const auto found = local.constFind(path);
            settle(path, found == local.cend() ? std::nullopt : std::optional(*found));
        }

        saver.finish(state);
        // Media is collected after the loop, when the revisions installed by this pass are already
        // in the store, and only if there are purged names.
        if (!purged.isEmpty())
            store.collectMedia();
    }
};

void JournalEntriesPass::syncJournalEntries(VaultSyncState &state, SyncOutcome &outcome)
{
    Run run(m_engine, state, outcome);
    try {
        run.run();
    } catch (...) {
        // Records of transfers that completed stay true whatever stopped the pass.
        run.saver.finishQuietly(state);
        // Passes the original exception on, so the caller can still tell a cancellation from a
        // failure.
        throw;
    }
}

} // namespace brivalen
