/*
 * Exchanges purge records with the remote registry, then applies the purged memos to this device
 * and to the server. syncJournalDeletions() drives it: it gathers the local and remote record
 * names, passes each one to carryRecord(), and only then asks the store which memos are purged, so
 * that records received in this pass count too. Registry files that cannot be used are skipped and
 * reported together as one anomaly. The pass holds nothing between calls but the engine reference;
 * results go into the outcome.
 */
#include "core/sync/DeletionRegistryPass.h"

#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryStore.h"
#include "core/sync/RemoteFolders.h"
#include "core/sync/RemoteMemoFile.h"
#include "core/sync/SyncEngine.h"
#include "core/sync/SyncPassSteps.h"

#include <QRegularExpression>

#include <algorithm>

namespace brivalen {

using namespace SyncPassSteps;

DeletionRegistryPass::DeletionRegistryPass(SyncEngine &engine)
    : m_engine(engine)
{
}

QString DeletionRegistryPass::registryPath() const
{
    return m_engine.planner().remoteRoot() + QStringLiteral("/entries/.purged");
}

bool DeletionRegistryPass::isRecordName(const QString &name)
{
    // The pattern is built once and shared by later calls. Hex digits must be in lower case: a
    // name with "A" in it is listed as foreign.
    static const QRegularExpression pattern(QStringLiteral("^[a-f0-9]{64}\\.purge$"));
    return pattern.match(name).hasMatch();
}

DeletionRegistryPass::RegistryListing DeletionRegistryPass::listRegistry(const QString &registry,
                                                                         SyncOutcome &outcome)
{
    RegistryListing listing;
    const HTTPResponse response =
        m_engine.send(m_engine.requests().propfind(registry, WebDAVRequests::Depth::one), outcome);
    // A missing registry is no error: exists stays false, the record set is empty, and
    // carryRecord() then sends each local record after having the folders made.
    if (response.status == 404)
        return listing;
    requireStatus(response, {}, QStringLiteral("consultation des suppressions du journal"));
    listing.exists = true;
    for (const WebDAVEntry &entry :
         WebDAVMultistatusParser::parse(response.body, m_engine.davRootPath()).entries) {
        // A subfolder counts neither as a record nor as foreign, so it raises no anomaly here and
        // no refusal in listRemotePurgeRecords().
        if (entry.isCollection || entry.isDeleted)
            continue;
        const auto name = pathBelow(registry, entry.path);
        if (!name)
            continue;
        if (isRecordName(*name))
            listing.records.insert(*name);
        else
            listing.foreign.append(*name);
    }
    return listing;
}

QSet<QString> DeletionRegistryPass::listRemotePurgeRecords(const QString &registry,
                                                           SyncOutcome &outcome)
{
    RegistryListing listing = listRegistry(registry, outcome);
    if (!listing.foreign.isEmpty())
        throw JournalEntryError::invalidFilename();
    return listing.records;
}

void DeletionRegistryPass::syncJournalDeletions(SyncOutcome &outcome)
{
    const JournalEntryStore store(m_engine.layout(), m_engine.checksum(), m_engine.fileSystem(),
                                  m_engine.drawingPreview());
    const QString registry = registryPath();
    const QMap<QString, QByteArray> local = store.purgeRecords();
    const RegistryListing remote = listRegistry(registry, outcome);
    // Taken before carryRecord() can add to the store; the comparison after the loop tells whether
    // this pass changed the purged names.
    const QSet<QString> purgedBefore = store.purgedNames();

    RemoteFolders folders(m_engine);
    if (remote.exists)
        folders.markExisting(registry);
    QStringList names = local.keys();
    // The union has no duplicates: local a, b and remote b, c give a, b, c.
    for (const QString &name : remote.records) {
        if (!local.contains(name))
            names.append(name);
    }
    // A QSet has no fixed order; sorting makes the order of requests depend on the names alone.
    std::sort(names.begin(), names.end());
    // A file that is not a record, on the server or in what it sends, is skipped: one stray file
    // must not stop every run, memos included, until someone cleans the server by hand.
    bool skipped = !remote.foreign.isEmpty();
    for (const QString &name : names) {
        m_engine.checkCancelled();
        // For a name found only on the server, local.value() gives empty bytes, which
        // carryRecord() does not use when remote is true.
        if (!carryRecord(store, folders, name, remote.records.contains(name), local.value(name),
                         outcome))
            skipped = true;
    }
    if (skipped)
        outcome.anomalies.append(SyncAnomaly::actionFailed(
            QStringLiteral("fichier étranger ignoré dans le registre des suppressions"),
            std::nullopt));

    if (store.purgedNames() != purgedBefore)
        outcome.journalPurgesChanged = true;
    // This part runs even when no purge name changed, so a memo that an earlier, interrupted pass
    // did not reach is handled now.
    const QSet<MemoID> purged = store.purgedMemoIDs();
    // Without purged memos the walk through the remote memo folders, one request per folder, is
    // spared.
    if (purged.isEmpty())
        return;
    trashPurgedMemos(purged, outcome);
    deleteRemoteMemoFiles(purged, outcome);
}

// Brings one record to both sides: sends it when the server lacks it, then fetches it and gives it
// to the store. False means that the server's file is too large or that the store refused it, and
// the caller goes on with the next name; other errors leave as exceptions.
bool DeletionRegistryPass::carryRecord(const JournalEntryStore &store, RemoteFolders &folders,
                                       const QString &name, bool remote,
                                       const QByteArray &localBytes, SyncOutcome &outcome)
{
    const QString remoteFile = registryPath() + QLatin1Char('/') + name;
    if (!remote) {
        folders.makeAncestors(remoteFile, QStringLiteral("création du registre des suppressions"),
                              outcome);
        const HTTPResponse sent = m_engine.send(
            m_engine.requests().putJSON(remoteFile, localBytes, std::nullopt, true), outcome);
        // 412: a record of that name, hence of those bytes, is there already.
        requireStatus(sent, {412}, QStringLiteral("envoi des suppressions du journal"));
    }

    // Every record is read back from the server and handed to the store, which checks its
    // bytes against its name before it keeps it.
    const ScratchFile scratch(m_engine, QStringLiteral("journal-purge-"));
    const HTTPResponse response =
        download(m_engine, m_engine.requests().get(remoteFile), scratch.path(), outcome);
    requireStatus(response, {}, QStringLiteral("vérification des suppressions du journal"));
    // The size is tested on disk, so an oversized file is skipped without being loaded into
    // memory.
    if (m_engine.fileSize(scratch.path()) > JournalEntryStore::maximumPurgeRecordBytes)
        return false;
    const QByteArray bytes =
        m_engine.fileSystem()->readFile(scratch.path(), JournalEntryStore::maximumPurgeRecordBytes);
    try {
        store.recordPurge(name, bytes);
    } catch (const JournalEntryError &error) {
        // A link in the way of the local record is this device's fault, not the server's.
        if (error.errorCase() == JournalEntryError::Case::invalidFilename)
            throw;
        return false;
    } catch (const JSONDecodingError &) {
        return false;
    }
    return true;
}

void DeletionRegistryPass::trashPurgedMemos(const QSet<MemoID> &purged, SyncOutcome &outcome)
{
    const FileSystemMemoStore &memos = m_engine.store();
    QSet<MemoID> trashed;
    for (const Memo &memo : memos.trashContents().memos)
        trashed.insert(memo.metadata.id);
    // One time for the whole loop: memos trashed in the same pass carry the same date.
    const QDateTime now = m_engine.clock()->now();
    for (const Memo &memo : memos.contents().memos) {
        const MemoID &id = memo.metadata.id;
        // A copy already in the trash is the one the trash keeps; the live one stays where it
        // is, left out of every sync, rather than being deleted.
        if (!purged.contains(id) || trashed.contains(id))
            continue;
        memos.trash(memo, now);
        // Set here as well, since a memo can be trashed in a pass that brought no new purge name.
        outcome.journalPurgesChanged = true;
    }
}

// Walks both remote memo trees with a stack, one level per request, and deletes the files whose
// name yields a purged identifier. Deletion goes by name alone; no file content is fetched.
void DeletionRegistryPass::deleteRemoteMemoFiles(const QSet<MemoID> &purged, SyncOutcome &outcome)
{
    const QString root = m_engine.planner().remoteRoot();
    QStringList stack{root + QStringLiteral("/memos"), root + QStringLiteral("/.trash")};
    QSet<QString> listed;
    while (!stack.isEmpty()) {
        const QString folder = stack.takeLast();
        m_engine.checkCancelled();
        // Two Unicode spellings of a name, such as "é" as one code point or as "e" plus an accent,
        // give one key, so a folder is not listed twice. The request keeps the spelling the server
        // gave.
        const QString key = folder.normalized(QString::NormalizationForm_C);
        if (listed.contains(key))
            continue;
        listed.insert(key);
        // The folder is counted before the test: 20000 distinct folders pass, the next one throws.
        // This bounds the walk however large the remote tree is.
        if (listed.size() > maximumFolders)
            throw JournalEntryError::tooLarge();
        const HTTPResponse response = m_engine.send(
            m_engine.requests().propfind(folder, WebDAVRequests::Depth::one), outcome);
        if (response.status == 404)
            continue;
        requireStatus(response, {}, QStringLiteral("consultation des souvenirs supprimés"));
        for (const WebDAVEntry &entry :
             WebDAVMultistatusParser::parse(response.body, m_engine.davRootPath()).entries) {
            if (entry.isDeleted)
                continue;
            // A depth-one reply describes the folder itself besides its children; an entry for
            // which childName() gives no name is passed over.
            const auto name = childName(folder, entry.path);
            if (!name)
                continue;
            // Collection paths often end in a slash. Cutting it makes "x/y/" and "x/y" the same
            // key in the listed set.
            QString path = entry.path;
            if (path.endsWith(QLatin1Char('/')))
                path.chop(1);
            if (entry.isCollection) {
                stack.append(path);
                continue;
            }
            const auto id = RemoteMemoFile::memoOfFileName(*name);
            if (!id || !purged.contains(*id))
                continue;
            const HTTPResponse removal = m_engine.send(m_engine.requests().delete_(path), outcome);
            // 404 means the file went away after the listing. That is the wanted result, so it is
            // reported as removed too.
            requireStatus(removal, {404},
                          QStringLiteral("suppression définitive du souvenir vocal"));
            outcome.removedRemoteFiles.append(path);
        }
    }
}

} // namespace brivalen
