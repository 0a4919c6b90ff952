/*
 * Lists the remote folders of the open journal over WebDAV, deletes single files under an ETag
 * condition, and brings content-named attachments to the server. syncOpenJournalAssets makes one
 * listing, then takes the attachments in turn: a recorded ETag that still matches skips the work,
 * a missing file is uploaded, and the remote copy is downloaded and hashed. Only a matching digest
 * lets an ETag into state.openJournalAssets, so the next run can skip that download. The
 * attachments share one AssetStep, which holds the scratch path and the folders already made.
 * Statuses with an expected meaning (404, 405, 412) become results, and the other failures of
 * listings, writes and deletions throw SyncError.
 */
#include "core/sync/OpenJournalRemote.h"

#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"
#include "core/net/SyncError.h"
#include "core/notes/OpenJournalMirror.h"
#include "core/sync/SyncEngine.h"
#include "core/sync/SyncPassSteps.h"

#include <algorithm>

namespace brivalen {

namespace {

const QString missingAsset = QStringLiteral("pièce jointe ouverte indisponible ou modifiée");

// Judges one path component sent by the server. The leading dot rule also shuts out ".." and the
// separator rules keep a name from reaching into another folder. The limit counts UTF-8 bytes, not
// characters: a composed "é" weighs two.
bool isAcceptedName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           JournalText::utf8Size(name) <= OpenJournalRemote::maximumNameBytes &&
           !JournalText::containsControlCharacter(name);
}

} // namespace

// What one attachment step shares between its attachments.
struct OpenJournalRemote::AssetStep {
    const OpenJournalMirror &mirror;
    // One path reused by all downloads of the step, so its content must be hashed and removed
    // before the next one starts.
    QString scratch;
    // Remote folder paths already requested in this step: two attachments in the same folder cost
    // one MKCOL.
    QSet<QString> createdFolders;
    // Falls to false at the first attachment that cannot be proven and is never raised again,
    // while the loop still handles the rest.
    bool allVerified = true;
};

OpenJournalRemote::OpenJournalRemote(SyncEngine &engine)
    : m_engine(engine)
{
}

QString OpenJournalRemote::pathKey(const QString &path)
{
    // Both sides of a lookup must go through this: "é" as one code point and as "e" plus a
    // combining accent then give the same key.
    return JournalText::composed(path);
}

QString OpenJournalRemote::remotePath(const QString &path) const
{
    // Relative paths here have no leading slash, and the planner gets them with one: "Notes/a" is
    // passed as "/Notes/a".
    return m_engine.planner().remotePath(QLatin1Char('/') + path);
}

std::optional<QString> OpenJournalRemote::replyETag(const HTTPResponse &response,
                                                    const WebDAVEntry *listed) const
{
    // The reply's own tag comes first because it belongs to the bytes just received, while the
    // listing may be older.
    const QString etag = SyncPassSteps::replyETag(m_engine, response);
    if (!etag.isEmpty())
        return etag;
    return listed ? SyncPassSteps::usableETag(listed->etag) : std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Listing, folders, deletion

OpenJournalRemote::Listing OpenJournalRemote::listOpenJournalFiles(const QStringList &folders,
                                                                   SyncOutcome &outcome)
{
    struct Folder {
        // Used for keys and for the visited check, whereas requests use the server's own spelling
        // below, which may be decomposed.
        QString relative; // composed
        QString remote;   // as the server spells it
    };
    std::vector<Folder> stack;
    for (const QString &folder : folders)
        stack.push_back({pathKey(folder), remotePath(folder)});
    QSet<QString> visited;
    Listing result;
    while (!stack.empty()) {
        const Folder folder = stack.back();
        stack.pop_back();
        m_engine.checkCancelled();
        // A folder given twice, or met under two spellings with the same composed key, is listed
        // once.
        if (visited.contains(folder.relative))
            continue;
        visited.insert(folder.relative);
        // The folder is counted before its request is sent: number 20,000 is still listed, and
        // number 20,001 throws.
        if (visited.size() > maximumFolders)
            throw JournalEntryError::tooLarge();

        const HTTPResponse response = m_engine.send(
            m_engine.requests().propfind(folder.remote, WebDAVRequests::Depth::one), outcome);
        // A top folder not made yet, or one removed since its parent was listed, simply holds no
        // files.
        if (response.status == 404)
            continue;
        if (!response.isSuccess())
            throw SyncError::forStatus(
                response.status, QStringLiteral("consultation des fichiers ouverts du journal"));
        const WebDAVMultistatus multistatus =
            WebDAVMultistatusParser::parse(response.body, m_engine.davRootPath());
        // The trailing slash shuts out the folder's own entry, which a Depth 1 listing returns
        // along with its children.
        const QString prefix = pathKey(folder.remote) + QLatin1Char('/');
        for (const WebDAVEntry &entry : multistatus.entries) {
            if (entry.isDeleted)
                continue;
            QString path = entry.path;
            // Without this, the slash that may end a folder's path would stay in the name and
            // isAcceptedName would refuse the folder.
            if (path.endsWith(QLatin1Char('/')))
                path.chop(1);
            const QString composed = pathKey(path);
            if (!composed.startsWith(prefix))
                continue;
            const QString name = composed.mid(prefix.size());
            if (!isAcceptedName(name))
                continue;
            const QString relative = folder.relative + QLatin1Char('/') + name;
            if (entry.isCollection) {
                // Counts the components of the folder: "Médias/a/b" is 3. A folder with 13 is
                // still listed, one with 14 is not.
                if (relative.split(QLatin1Char('/'), Qt::SkipEmptyParts).size() <= maximumDepth)
                    stack.push_back({relative, path});
            } else {
                // The key is composed but the entry keeps the server's spelling, which later
                // requests for this file must use.
                WebDAVEntry file = entry;
                file.path = path;
                result.insert(relative, file);
            }
        }
    }
    return result;
}

void OpenJournalRemote::ensureOpenJournalFolders(const QString &path, QSet<QString> &created,
                                                 SyncOutcome &outcome)
{
    // The order matters: MKCOL fails with 409 when the parent folder does not exist.
    for (const QString &folder : SyncPlanner::ancestorPaths(remotePath(path))) {
        if (created.contains(folder))
            continue;
        created.insert(folder);
        const HTTPResponse response =
            m_engine.send(m_engine.requests().makeCollection(folder), outcome);
        // 405 is the answer of MKCOL for a folder that already exists.
        if (!response.isSuccess() && response.status != 405)
            throw SyncError::forStatus(response.status,
                                       QStringLiteral("création du dossier des fichiers ouverts"));
    }
}

bool OpenJournalRemote::deleteOpenJournalFile(const QString &path, const QString &etag,
                                              SyncOutcome &outcome)
{
    // Recorded tags come from replies checked when they were recorded; a tag that could change
    // the header is never sent, and the file then stays.
    if (!SyncEngine::isSafeETag(etag))
        return false;
    // Tags are recorded without their quotes, which If-Match needs. A file rewritten since the tag
    // was recorded gets a 412 and stays.
    const HTTPRequest request = m_engine.requests()
                                    .delete_(remotePath(path))
                                    .addingHeaders({{QStringLiteral("If-Match"),
                                                     QLatin1Char('"') + etag + QLatin1Char('"')}});
    const HTTPResponse response = m_engine.send(request, outcome);
    // 404 counts as done, so a deletion repeated after a lost reply succeeds.
    if (response.isSuccess() || response.status == 404)
        return true;
    if (response.status == 412)
        return false;
    throw SyncError::forStatus(response.status, QStringLiteral("suppression d’un fichier ouvert"));
}

bool OpenJournalRemote::isUploadedTrashedRevision(
    const JournalEntryFile &file, const QUuid &entry,
    const QHash<JournalEntryFile, JournalEntry> &headers, const VaultSyncState &state)
{
    if (file.id != entry)
        return false;
    // The revision must be present in headers and trashed there. Its path in state.journalEntries
    // is what shows that it was uploaded.
    const auto found = headers.constFind(file);
    return found != headers.cend() && found->isTrashed() &&
           state.journalEntries.contains(file.relativePath());
}

// ---------------------------------------------------------------------------------------------
// Attachments

bool OpenJournalRemote::syncOpenJournalAssets(const QMap<QString, QString> &assets,
                                              const OpenJournalMirror &mirror,
                                              VaultSyncState &state, SyncOutcome &outcome)
{
    // Returns before the listing, so a journal without attachments sends no request here.
    if (assets.isEmpty())
        return true;
    const Listing listing = listOpenJournalFiles(
        {OpenJournalMirror::mediaFolder(), OpenJournalMirror::canvasFolder()}, outcome);
    const ScratchFile scratch(m_engine, QStringLiteral("open-asset-"));
    AssetStep step{mirror, scratch.path(), {}, true};
    {
        for (auto it = assets.cbegin(); it != assets.cend(); ++it) {
            const QString &path = it.key();
            const QString &digest = it.value();
            m_engine.checkCancelled();
            const auto found = listing.constFind(pathKey(path));
            const WebDAVEntry *listed = found == listing.cend() ? nullptr : &*found;
            // The skip needs a listed copy whose tag equals the one recorded when its bytes were
            // last proven. A missing tag on either side leads to a new download.
            if (listed && listed->etag && state.openJournalAssets.contains(path) &&
                state.openJournalAssets.value(path) == *listed->etag)
                continue;
            if (!listed) {
                const QString location = mirror.openJournalURL(path);
                // The local file is needed only for an upload: a copy already listed is verified
                // even when the local one is gone. An unusable local file marks the step
                // incomplete and the loop goes on.
                const std::optional<qint64> size = localAssetSize(location, digest);
                if (!size) {
                    step.allVerified = false;
                    continue;
                }
                uploadAsset(path, location, *size, digest, step, outcome);
            }
            // A listed copy is read under the server's spelling, a fresh upload under the path it
            // was just sent to. The flag true allows one repair.
            verifyAsset(path, listed ? listed->path : remotePath(path), digest, listed, true, step,
                        state, outcome);
        }
    }
    return step.allVerified;
}

std::optional<qint64> OpenJournalRemote::localAssetSize(const QString &location,
                                                        const QString &digest) const
{
    // The file as published: its size known, its bytes still those its name promises.
    try {
        const std::optional<FileStatus> status = m_engine.fileSystem()->status(location);
        if (!status || !status->isRegularFile())
            return std::nullopt;
        // Hashes the whole file: one altered after publication would otherwise go up under a name
        // that promises other bytes.
        if (m_engine.checksum()->checksumOfFile(location) != digest)
            return std::nullopt;
        return status->size;
    } catch (const std::exception &) {
        // A file that cannot be read is treated like a missing one, so it does not abort the other
        // attachments.
        return std::nullopt;
    }
}

void OpenJournalRemote::uploadAsset(const QString &path, const QString &location, qint64 size,
                                    const QString &digest, AssetStep &step, SyncOutcome &outcome)
{
    // The folders come first, since a PUT below a missing folder is refused.
    ensureOpenJournalFolders(path, step.createdFolders, outcome);
    const HTTPRequest request =
        m_engine.requests()
            .putFile(remotePath(path), location, size,
                     WebDAVRequests::Checksum{QStringLiteral("sha256"), digest}, std::nullopt)
            .addingHeaders({{QStringLiteral("If-None-Match"), QStringLiteral("*")}});
    const HTTPResponse response = m_engine.send(request, outcome);
    // 412: a file is already there (another device sent the same content-named file); the
    // verification settles it.
    if (!response.isSuccess() && response.status != 412)
        throw SyncError::forStatus(response.status, QStringLiteral("envoi d’une pièce jointe"));
}

bool OpenJournalRemote::verifyAsset(const QString &path, const QString &remote,
                                    const QString &digest, const WebDAVEntry *listed,
                                    bool repairable, AssetStep &step, VaultSyncState &state,
                                    SyncOutcome &outcome)
{
    const HTTPResponse response =
        SyncPassSteps::download(m_engine, m_engine.requests().get(remote), step.scratch, outcome);
    // Stays empty when the download fails or the scratch file cannot be hashed. Neither case shows
    // the remote copy to be wrong, so neither leads to a repair.
    std::optional<QString> remoteDigest;
    if (response.isSuccess()) {
        try {
            remoteDigest = m_engine.checksum()->checksumOfFile(step.scratch);
        } catch (const std::exception &) {
        }
    }
    // Removed before going on, because the repair below and the next attachment download to the
    // same path.
    m_engine.removeScratchFile(step.scratch);

    // An empty remoteDigest never equals the digest. With a match but no usable tag, the
    // attachment counts as proven now and is downloaded again in the next run.
    if (remoteDigest == digest) {
        if (const std::optional<QString> etag = replyETag(response, listed))
            state.openJournalAssets.insert(path, *etag);
        else
            state.openJournalAssets.remove(path);
        return true;
    }
    // A record left here could match the listing's tag in a later run and skip a copy that was not
    // proven.
    state.openJournalAssets.remove(path);
    // A readable remote copy whose bytes are not those its name promises would hold back every
    // note for good: it is kept aside under a conflict name and the published file sent again.
    if (repairable && remoteDigest) {
        const std::optional<QString> etag = replyETag(response, listed);
        const QString location = step.mirror.openJournalURL(path);
        // The local file is checked before the move, so the remote copy is not set aside unless a
        // replacement is ready.
        const std::optional<qint64> size = localAssetSize(location, digest);
        if (etag && size && moveAsideAsset(remote, *etag, outcome)) {
            uploadAsset(path, location, *size, digest, step, outcome);
            // The listing described the copy just moved, so null is passed for it, and false stops
            // a second repair.
            return verifyAsset(path, remotePath(path), digest, nullptr, false, step, state,
                               outcome);
        }
    }
    outcome.anomalies.append(SyncAnomaly::actionFailed(missingAsset, std::nullopt));
    step.allVerified = false;
    return false;
}

bool OpenJournalRemote::moveAsideAsset(const QString &remote, const QString &etag,
                                       SyncOutcome &outcome)
{
    const qsizetype slash = remote.lastIndexOf(QLatin1Char('/'));
    // The copy stays in its folder: "/V/a/b.jpg" splits into "/V/a/" and "b.jpg", and only the
    // name changes.
    const QString destination = remote.left(slash + 1) + conflictName(remote.mid(slash + 1));
    // Never over another file, and only the very copy that was read.
    const HTTPRequest request =
        m_engine.requests()
            .move(remote, destination)
            .addingHeaders(
                {{QStringLiteral("Overwrite"), QStringLiteral("F")},
                 {QStringLiteral("If"), SyncPassSteps::taggedIf(m_engine, remote, etag)}});
    const HTTPResponse response = m_engine.send(request, outcome);
    // With 404 the copy is already gone, so its place is free for the upload.
    if (response.isSuccess() || response.status == 404)
        return true;
    if (response.status == 412)
        return false;
    throw SyncError::forStatus(response.status,
                               QStringLiteral("mise à l’écart d’une pièce jointe"));
}

QString OpenJournalRemote::conflictName(const QString &name) const
{
    // A dot at position 0 does not start an extension. "a.tar.gz" splits into "a.tar" and ".gz".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString marker = QString(VaultLayout::conflictMarker) +
                           VaultLayout::sanitizedDeviceName(m_engine.configuration().deviceID) +
                           QLatin1Char('-') + VaultLayout::timestamp(m_engine.clock()->now());
    // Only the stem is shortened, so the marker and the extension survive: if they take 44 bytes,
    // the stem keeps at most 196 of the 240. A surrogate pair is dropped as a whole, since half of
    // one is not valid text.
    while (!stem.isEmpty() && JournalText::utf8Size(stem + marker + extension) > maximumNameBytes)
        stem.chop(stem.size() > 1 && stem.back().isLowSurrogate() ? 2 : 1);
    return stem + marker + extension;
}

} // namespace brivalen
