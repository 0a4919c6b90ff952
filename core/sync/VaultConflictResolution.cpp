/*
 * Carries out the chosen answer to a conflict between the local vault and a different one on the
 * server. The local and remote identities are read again first, and a mismatch ends the attempt.
 * Keeping the local vault moves the remote folder to a sibling name, while the other two answers
 * build a complete replacement in a hidden staging folder and swap it in with two moves. A merge
 * collects the remote memo identifiers and purge records beforehand, then tests the staged copy
 * against them. The sync state is cleared just before the remote or local folder is moved.
 */
#include "core/sync/VaultConflictResolution.h"

#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryStore.h"
#include "core/net/SyncError.h"
#include "core/notes/OpenJournalMirror.h"
#include "core/sync/DeletionRegistryPass.h"
#include "core/sync/RemoteSurvey.h"
#include "core/sync/SyncEngine.h"
#include "core/sync/SyncPassSteps.h"
#include "core/sync/VaultWriteHold.h"
#include "core/vault/FileSystemMemoStore.h"

#include <QMutexLocker>
#include <QRegularExpression>
#include <QUuid>

namespace brivalen {

namespace {

constexpr uint backupFolderMode = 0700;

const QRegularExpression &remoteMemoName()
{
    // Eight digits, "T", six digits, "Z" and "-" make a prefix of 17 characters; the 26 characters
    // of the identifier follow, up to the first dot. remoteMemoIDs cuts names at these offsets.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{8}T[0-9]{6}Z-[0-9A-Z]{26}\\."));
    return pattern;
}

// The hold on the vault's other writers for one local replacement; released on every exit.
class HeldVaultWrites {
public:
    explicit HeldVaultWrites(VaultWriteHold *hold)
        : m_hold(hold)
    {
        // Throwing from the constructor means the destructor does not run, so a pause that was not
        // granted is not resumed. It also lets the destructor use the pointer without a null
        // check.
        if (!m_hold || !m_hold->pause())
            throw SyncError::vaultChanged();
    }
    ~HeldVaultWrites() { m_hold->resume(); }
    HeldVaultWrites(const HeldVaultWrites &) = delete;
    HeldVaultWrites &operator=(const HeldVaultWrites &) = delete;

private:
    VaultWriteHold *m_hold;
};

} // namespace

VaultConflictResolution::VaultConflictResolution(SyncEngine &engine, VaultWriteHold *hold)
    : m_engine(engine)
    , m_hold(hold)
{
}

QString VaultConflictResolution::archiveName() const
{
    // The first 8 characters of a UUID come before its first hyphen, so they are plain hexadecimal
    // digits. They keep two archives made within the same time stamp apart.
    return QStringLiteral("Vault-") + VaultLayout::timestamp(m_engine.clock()->now()) +
           QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().left(8);
}

QString VaultConflictResolution::remoteVaultSettingsPath() const
{
    return m_engine.planner().remotePath(
        m_engine.vaultRelativePath(m_engine.layout().settingsURL()));
}

SyncVaultResolutionReceipt VaultConflictResolution::resolve(const SyncVaultConflict &conflict,
                                                            SyncVaultResolution resolution)
{
    const std::optional<QString> remoteRoot =
        RemoteFolder::normalized(m_engine.configuration().remoteRoot);
    if (!remoteRoot)
        throw SyncError::vaultChanged();
    // The conflict must concern the folder configured now, since the remote root may have changed
    // after it was found. Equal identifiers would mean there is no second vault to resolve.
    if (m_engine.credentials().endpoints.fileURL(*remoteRoot) != conflict.remoteFolder ||
        conflict.localID == conflict.remoteID)
        throw SyncError::vaultChanged();
    // Replacing the vault while a recording or a memo edit may still write into it would leave
    // that write in the vault moved aside: refused outright without a hold.
    if (resolution != SyncVaultResolution::keepLocal && !m_hold)
        throw SyncError::vaultChanged();
    // Read before the choice is looked at, so each of the three answers starts from the same proof
    // of both identities.
    const RemoteSettings remote = readRemoteVaultSettings(conflict);
    const QString archive = archiveName();
    switch (resolution) {
    case SyncVaultResolution::keepLocal:
        return keepLocal(*remoteRoot, remote, conflict, archive);
    case SyncVaultResolution::keepRemote:
        // The empty merge step is what makes stageVault build an empty vault instead of a copy.
        return {replaceLocalVault(remote.settings, conflict, archive, {}), std::nullopt};
    case SyncVaultResolution::merge:
        return merge(*remoteRoot, conflict, archive);
    }
    throw SyncError::vaultChanged();
}

void VaultConflictResolution::checkLocalVaultIdentity(const SyncVaultConflict &conflict) const
{
    // Loaded from disk at each call, because the vault may have been changed between the checks
    // made along a resolution.
    const std::optional<VaultSettings> local =
        VaultSettingsStore(m_engine.layout(), m_engine.fileSystem()).load();
    if (!local || local->vaultId != conflict.localID)
        throw SyncError::vaultChanged();
}

VaultConflictResolution::RemoteSettings
VaultConflictResolution::readRemoteVaultSettings(const SyncVaultConflict &conflict)
{
    checkLocalVaultIdentity(conflict);
    const HTTPResponse response =
        m_engine.send(m_engine.requests().get(remoteVaultSettingsPath()), m_outcome);
    if (response.status == 404)
        throw SyncError::vaultChanged();
    if (!response.isSuccess())
        throw SyncError::forStatus(response.status,
                                   QStringLiteral("lecture des réglages du coffre"));
    if (response.body.size() > VaultSettingsStore::maximumFileBytes)
        throw JournalEntryError::tooLarge();
    // The ETag is kept with the settings it came with, so that keepLocal can make its MOVE depend
    // on this exact reading.
    RemoteSettings remote{VaultSettingsCoder::decode(response.body), m_engine.newETag(response)};
    if (remote.settings.vaultId != conflict.remoteID)
        throw SyncError::vaultChanged();
    return remote;
}

// ---------------------------------------------------------------------------------------------
// Keeping the local vault: the remote one is archived beside itself

SyncVaultResolutionReceipt VaultConflictResolution::keepLocal(const QString &remoteRoot,
                                                              const RemoteSettings &remote,
                                                              const SyncVaultConflict &conflict,
                                                              const QString &archive)
{
    // Without an ETag the MOVE could not be tied to the settings that were read, so nothing is
    // sent.
    if (!remote.etag || remote.etag->isEmpty())
        throw SyncError::vaultChanged();
    checkLocalVaultIdentity(conflict);
    m_engine.checkCancelled();
    // Cleared before the request, so a stop right after the MOVE cannot leave a stored state that
    // describes the archived folder. A MOVE that is refused leaves the state cleared as well.
    m_engine.stateStore().clear();
    const QString archivePath = remoteRoot + QLatin1Char('-') + archive;
    // Never over an existing folder, and only while the identity file is the one that was read.
    const HTTPRequest request =
        m_engine.requests()
            .move(remoteRoot, archivePath)
            .addingHeaders(
                {{QStringLiteral("Overwrite"), QStringLiteral("F")},
                 {QStringLiteral("If"),
                  SyncPassSteps::taggedIf(m_engine, remoteVaultSettingsPath(), *remote.etag)}});
    const HTTPResponse response = m_engine.send(request, m_outcome);
    if (response.status == 201 || response.status == 204)
        return {std::nullopt, archivePath};
    // A 412 answers either condition of the request: the archive name is already taken, or the
    // identity file no longer has the ETag that was read.
    if (response.status == 404 || response.status == 412)
        throw SyncError::vaultChanged();
    throw SyncError::forStatus(response.status, QStringLiteral("archivage du coffre Nextcloud"));
}

// ---------------------------------------------------------------------------------------------
// Merging: the remote memos and purge records read, then a checked copy of the local vault

SyncVaultResolutionReceipt VaultConflictResolution::merge(const QString &remoteRoot,
                                                          const SyncVaultConflict &conflict,
                                                          const QString &archive)
{
    // The folder's ETag is taken before and after the two listings. If it goes from "a" to "b",
    // the memos and purge records may come from different moments, and the merge is given up
    // before the local vault is touched.
    const std::optional<QString> before = remoteFolderETag(remoteRoot);
    const QSet<MemoID> memos = remoteMemoIDs(remoteRoot);
    const QMap<QString, QByteArray> records = remotePurgeRecords(remoteRoot);
    if (remoteFolderETag(remoteRoot) != before)
        throw SyncError::vaultChanged();
    // Read again instead of reusing what resolve read, so the identity written into the copy is
    // the one found after the listings.
    const RemoteSettings remote = readRemoteVaultSettings(conflict);
    // The step captures local variables by reference; that holds because replaceLocalVault runs it
    // before returning.
    const QString backup =
        replaceLocalVault(remote.settings, conflict, archive, [&](const VaultLayout &staged) {
            mergeIntoStagedVault(staged, memos, records);
        });
    return {backup, std::nullopt};
}

std::optional<QString> VaultConflictResolution::remoteFolderETag(const QString &remoteRoot)
{
    const HTTPResponse response = m_engine.send(
        m_engine.requests().propfind(remoteRoot, WebDAVRequests::Depth::zero), m_outcome);
    if (response.status == 404)
        throw SyncError::vaultChanged();
    if (!response.isSuccess())
        throw SyncError::forStatus(response.status,
                                   QStringLiteral("consultation du dossier du coffre"));
    const WebDAVMultistatus listing =
        WebDAVMultistatusParser::parse(response.body, m_engine.davRootPath());
    // Both sides are compared without outer slashes: a root "/Notes" becomes "Notes", and an entry
    // "/Notes/" is trimmed to the same text.
    const QString wanted = remoteRoot.mid(1);
    for (const WebDAVEntry &entry : listing.entries) {
        QString path = entry.path;
        while (path.startsWith(QLatin1Char('/')))
            path.remove(0, 1);
        while (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        if (entry.isCollection && path == wanted)
            return entry.etag;
    }
    return std::nullopt;
}

QSet<MemoID> VaultConflictResolution::remoteMemoIDs(const QString &remoteRoot)
{
    const RemoteSurvey survey(m_engine.client(), m_engine.requests(), m_engine.davRootPath(),
                              normalizeRemoteRoot(remoteRoot), m_engine.cancellation());
    const RemoteSurvey::Result swept = survey.fullSweep(false, 0);
    // The survey works with the client directly and not through the engine's send, so its requests
    // are added by hand.
    m_outcome.requestCount += swept.requestCount;
    const QString memos = remoteRoot + QStringLiteral("/memos/");
    QSet<MemoID> identifiers;
    for (const WebDAVEntry &entry : swept.snapshot.entries) {
        // The slash ending the prefix keeps out siblings such as "memos-old".
        if (entry.isCollection || entry.isDeleted || !entry.path.startsWith(memos))
            continue;
        const QString name = SyncPlanner::lastPathComponent(entry.path);
        if (!remoteMemoName().match(name).hasMatch())
            continue;
        // Characters 17 to 42 hold the identifier. The pattern checks just its alphabet and
        // length, so validation still decides. Several files of one memo give a single member of
        // the set.
        if (const auto id = MemoID::validated(QStringView(name).mid(17, 26)))
            identifiers.insert(*id);
    }
    return identifiers;
}

QMap<QString, QByteArray> VaultConflictResolution::remotePurgeRecords(const QString &remoteRoot)
{
    const QString folder = remoteRoot + QStringLiteral("/entries/.purged");
    QMap<QString, QByteArray> records;
    // A merge takes in no registry it cannot read whole: a foreign file there is refused.
    for (const QString &name :
         DeletionRegistryPass(m_engine).listRemotePurgeRecords(folder, m_outcome)) {
        m_engine.checkCancelled();
        const HTTPResponse response =
            m_engine.send(m_engine.requests().get(folder + QLatin1Char('/') + name), m_outcome);
        if (!response.isSuccess())
            throw SyncError::forStatus(
                response.status, QStringLiteral("lecture des suppressions du coffre Nextcloud"));
        // One oversized record ends the whole merge; skipping it would hide a purge from the later
        // checks.
        if (response.body.size() > JournalEntryStore::maximumPurgeRecordBytes)
            throw JournalEntryError::tooLarge();
        records.insert(name, response.body);
    }
    return records;
}

// ---------------------------------------------------------------------------------------------
// The local replacement

QString VaultConflictResolution::replaceLocalVault(const VaultSettings &remote,
                                                   const SyncVaultConflict &conflict,
                                                   const QString &archive,
                                                   const MergeStep &mergeStep)
{
    // No journal write, open-journal refresh, recording or memo edit of the process runs from
    // here to the swap.
    const HeldVaultWrites held(m_hold);
    // Taken after the hold and, as locals are destroyed in reverse order, released before it.
    const QMutexLocker locker(&JournalEntryStore::lock());
    // Time has passed on network requests since the first check; with the writers held, the
    // identity proved here stays the one that is swapped out.
    checkLocalVaultIdentity(conflict);
    m_engine.checkCancelled();

    FileSystem &fs = *m_engine.fileSystem();
    const QString root = m_engine.layout().root();
    const QString backups = m_engine.layout().backupsDirectory();
    fs.createFolders(backups, backupFolderMode);
    const QString backup = backups + QLatin1Char('/') + archive;
    const QString staging = backups + QStringLiteral("/.") + archive;
    const auto removeStaging = [&] {
        // A failed clean-up is swallowed so that the error which led here is the one the caller
        // gets.
        try {
            fs.removeTree(staging);
        } catch (const std::exception &) {
        }
    };

    try {
        // The long work happens while the current vault is still in place, so a failure here costs
        // no more than the staging folder.
        stageVault(staging, mergeStep, remote);
        // Last point where a cancellation is noticed: past it, the two moves are not interrupted
        // halfway by one.
        m_engine.checkCancelled();
        // Cleared before the swap, so the new vault cannot meet a state recorded for the old one.
        m_engine.stateStore().clear();
        fs.moveNoReplace(root, backup);
    } catch (...) {
        removeStaging();
        throw;
    }
    try {
        // Between the two moves there is no vault at the root. If this one fails, the first is
        // undone, and the rethrow reports this move's error even when the undoing fails too.
        fs.moveNoReplace(staging, root);
    } catch (...) {
        try {
            fs.moveNoReplace(backup, root);
        } catch (const std::exception &) {
        }
        removeStaging();
        throw;
    }
    return backup;
}

void VaultConflictResolution::stageVault(const QString &staging, const MergeStep &mergeStep,
                                         const VaultSettings &remote)
{
    FileSystem &fs = *m_engine.fileSystem();
    const VaultLayout staged(staging);
    if (mergeStep) {
        copyFolder(m_engine.layout().root(), staging);
        mergeStep(staged);
    } else {
        for (const QString &folder :
             {staged.memosRootDirectory(), staged.trashRootDirectory(), staged.pendingDirectory()})
            fs.createFolders(folder, backupFolderMode);
        // The staging folder came into being as the parent of the folders above, so its own mode
        // is set explicitly.
        fs.setPermissions(staging, backupFolderMode);
    }
    // Saved last: in a merge it replaces the local settings that came with the copy, which gives
    // the staged vault the remote identity.
    VaultSettingsStore(staged, m_engine.fileSystem()).save(remote);
}

void VaultConflictResolution::copyFolder(const QString &from, const QString &to) const
{
    FileSystem &fs = *m_engine.fileSystem();
    const std::optional<FileStatus> status = fs.status(from);
    if (!status || !status->isFolder())
        throw SyncError::unsafeVaultMerge();
    // The mask keeps the twelve permission bits and drops a file type, so 040700 would become
    // 0700.
    fs.createFolder(to, status->permissions & 07777);
    for (const FolderEntry &entry : fs.list(from)) {
        const QString source = from + QLatin1Char('/') + entry.name;
        const QString target = to + QLatin1Char('/') + entry.name;
        if (entry.kind == FileKind::folder)
            copyFolder(source, target);
        else if (entry.kind == FileKind::regularFile)
            fs.copyFile(source, target);
        else
            // A link or a special file in the vault is nothing the stores wrote: the merge does
            // not guess what it stands for.
            throw SyncError::unsafeVaultMerge();
    }
}

void VaultConflictResolution::mergeIntoStagedVault(
    const VaultLayout &staged, const QSet<MemoID> &remoteMemos,
    const QMap<QString, QByteArray> &remoteRecords) const
{
    // Both stores are opened on the staged copy, so the removals and records below leave the
    // current vault alone.
    const FileSystemMemoStore memos(staged, m_engine.fileSystem());
    const JournalEntryStore journal(staged, m_engine.checksum(), m_engine.fileSystem(),
                                    m_engine.drawingPreview());
    const VaultContents live = memos.contents();
    const VaultContents trashed = memos.trashContents();
    // The identifier of an unreadable memo cannot be compared with the remote ones, so a clash
    // could go unnoticed.
    if (!live.unreadable.isEmpty() || !trashed.unreadable.isEmpty())
        throw SyncError::unsafeVaultMerge();
    // Has to be read before the registry is removed below; afterwards the journal would no longer
    // know these memos.
    const QSet<MemoID> purgedHere = journal.purgedMemoIDs();
    const OpenJournalMirror::Result refreshed =
        OpenJournalMirror(journal, m_engine.clock(), m_engine.cancellation()).refreshOpenJournal();
    if (!refreshed.contents.unreadable.isEmpty())
        throw SyncError::unsafeVaultMerge();

    // The local registry does not survive: its memos are removed here, its revisions are gone.
    m_engine.fileSystem()->removeTree(journal.directory() + QStringLiteral("/.purged"));
    // Trashed memos count as survivors too. With local memos X and Y, X purged here, the survivors
    // are Y alone: a remote X passes check A, a remote Y stops the merge.
    QSet<MemoID> survivors;
    for (const VaultContents *contents : {&live, &trashed}) {
        for (const Memo &memo : contents->memos) {
            if (purgedHere.contains(memo.metadata.id))
                memos.remove(memo);
            else
                survivors.insert(memo.metadata.id);
        }
    }

    // A: no memo on both sides.
    if (remoteMemos.intersects(survivors))
        throw SyncError::unsafeVaultMerge();
    // Recorded before checks B and C, which ask the journal. With the local registry gone, what it
    // reports as purged comes from these remote records.
    for (auto it = remoteRecords.cbegin(); it != remoteRecords.cend(); ++it)
        journal.recordPurge(it.key(), it.value());
    // B: no surviving memo purged by the remote vault.
    if (journal.purgedMemoIDs().intersects(survivors))
        throw SyncError::unsafeVaultMerge();
    // C: no local revision purged by the remote vault.
    const QSet<QString> purgedNames = journal.purgedNames();
    // Uses the file list from the refresh above and compares by file name, so one purged revision
    // is enough to refuse the merge.
    for (const JournalEntryFile &file : refreshed.contents.files) {
        if (purgedNames.contains(file.filename))
            throw SyncError::unsafeVaultMerge();
    }
}

} // namespace brivalen
