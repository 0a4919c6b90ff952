/*
 * Lists, reads and encodes the revision files of a vault's entries folder and the media payloads
 * they name by digest. A listing walks the folders, or answers from remembered folder facts, and
 * yields parsed file names. A read goes through folder and checksum checks to a Record, to which
 * loadMedia attaches the payload. Encoding stores the payload first, then returns the bytes of a
 * snapshot that names its digest. Listings and guarded writes share one process-wide recursive
 * lock, and a generation counter turns away writes planned before an exclusive operation ended.
 */
#include "core/journal/JournalEntryStore.h"

#include "core/foundation/CancellationError.h"
#include "core/foundation/ChunkedWork.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/StatusesOnPool.h"
#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace brivalen {

namespace {

// A folder with at least this many subfolders (a page's folder holds one folder per page) has
// them listed on the pool, this many to a task.
constexpr qsizetype foldersListedApart = 32;
// At the threshold of 32 subfolders there is work for two tasks; with fewer, the walk stays on the
// calling thread.
constexpr qsizetype foldersPerListingTask = 16;

// The one installed pass, shared by all stores of the process. The reference is to be used only
// under lock(), as setRefreshOpenJournal and publishOpenJournal do.
JournalEntryStore::RefreshOpenJournal &refreshPass()
{
    static JournalEntryStore::RefreshOpenJournal pass;
    return pass;
}

// The observers have a mutex of their own, so a thread that is about to wait for the store lock
// can still read them while another thread holds that lock.
struct ObserverSeam {
    QMutex mutex;
    JournalEntryStore::Observers observers;
};

ObserverSeam &observerSeam()
{
    static ObserverSeam seam;
    return seam;
}

JournalEntryStore::Observers currentObservers()
{
    // A copy is returned and the mutex released, so an observer runs outside it and may itself
    // call setObservers without a deadlock.
    QMutexLocker locker(&observerSeam().mutex);
    return observerSeam().observers;
}

// Cuts at the last slash: "/v/entries/pages" gives "/v/entries". The upward walks below rely on
// the path getting shorter at each step.
QString parentOf(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

} // namespace

// The folder path is cleaned once here, because the containment checks compare it as a text prefix
// with other cleaned paths. A null file system selects the shared POSIX one.
JournalEntryStore::JournalEntryStore(const QString &vaultRoot,
                                     std::shared_ptr<const ChecksumProvider> checksum,
                                     FileSystemPointer fileSystem, DrawingPreview drawingPreview)
    : m_directory(cleanedPath(vaultRoot + QStringLiteral("/entries")))
    , m_checksum(std::move(checksum))
    , m_fileSystem(fileSystem ? std::move(fileSystem) : PosixFileSystem::shared())
    , m_drawingPreview(std::move(drawingPreview))
{
}

JournalEntryStore::JournalEntryStore(const VaultLayout &layout,
                                     std::shared_ptr<const ChecksumProvider> checksum,
                                     FileSystemPointer fileSystem, DrawingPreview drawingPreview)
    : JournalEntryStore(layout.root(), std::move(checksum), std::move(fileSystem),
                        std::move(drawingPreview))
{
}

// One mutex for every store in the process, so two stores on the same vault exclude each other as
// well. It is recursive because methods that hold it call others that take it again: work run
// under writingInGeneration may list the store, for example.
QRecursiveMutex &JournalEntryStore::lock()
{
    static QRecursiveMutex mutex;
    return mutex;
}

void JournalEntryStore::setObservers(Observers observers)
{
    QMutexLocker locker(&observerSeam().mutex);
    observerSeam().observers = std::move(observers);
}

void JournalEntryStore::noteWriteBegins()
{
    if (const auto observer = currentObservers().beforeWrite)
        observer();
}

namespace {
// Raised only under the store lock, but atomic because vaultGeneration reads it without the lock.
std::atomic<quint64> currentVaultGeneration{0};
} // namespace

void JournalEntryStore::excludingJournalWrites(const std::function<void()> &work)
{
    // Declared before counted, so it is destroyed after it: the counter goes up first and the lock
    // is released second.
    QMutexLocker held(&lock());
    // Counted at the end, still holding the lock, whether the work ends or fails: a write planned
    // before or during it finds another generation once it gets the lock.
    struct Counted {
        ~Counted() { ++currentVaultGeneration; }
    } counted;
    work();
}

// To be read when a write is planned and handed to writingInGeneration when it is carried out.
quint64 JournalEntryStore::vaultGeneration()
{
    return currentVaultGeneration.load();
}

// Runs the work only if no exclusive operation has ended since the generation was read. A write
// planned at generation 4 that gets the lock after such an operation finds 5 and throws
// CancellationError, with its work not started.
void JournalEntryStore::writingInGeneration(quint64 generation, const std::function<void()> &work)
{
    // The comparison comes after the lock is taken: made before it, another thread could raise the
    // counter between the check and the work.
    QMutexLocker held(&lock());
    if (currentVaultGeneration.load() != generation)
        throw CancellationError();
    work();
}

// Returns the held lock to the caller, who keeps it from the check through to the write. A thread
// that already holds it gets it again at once.
std::unique_lock<QRecursiveMutex> JournalEntryStore::lockForCheckAndWrite() const
{
    std::unique_lock<QRecursiveMutex> held(lock(), std::try_to_lock);
    if (!held.owns_lock()) {
        // The observer hears of the wait before it begins; after the blocking call below it would
        // be told too late.
        if (const auto observer = currentObservers().lockWait)
            observer();
        held.lock();
    }
    return held;
}

void JournalEntryStore::setRefreshOpenJournal(RefreshOpenJournal pass)
{
    QMutexLocker locker(&lock());
    refreshPass() = std::move(pass);
}

JournalEntryStore::Contents
JournalEntryStore::publishOpenJournal(const CancellationCheck &isCancelled) const
{
    // The pass is copied under the lock and called after its release, so this method does not keep
    // other threads out while it runs, and replacing the installed pass meanwhile does not disturb
    // it.
    RefreshOpenJournal pass;
    {
        QMutexLocker locker(&lock());
        pass = refreshPass();
    }
    // A missing pass is a programming error and not a state of the vault, hence logic_error and
    // not a JournalEntryError.
    if (!pass)
        throw std::logic_error("no open-journal pass is installed");
    return pass(*this, isCancelled);
}

QString JournalEntryStore::quarantineDirectory() const
{
    // The leading dot keeps this folder out of the walk, which skips hidden names; listContents
    // reads it separately.
    return m_directory + QStringLiteral("/.quarantine");
}

void JournalEntryStore::removeInterruptedWrites() const
{
    QMutexLocker locker(&lock());
    // The descent covers visible folders only and so does not reach ".media", which needs the
    // second call.
    m_fileSystem->removeInterruptedAtomicWrites(m_directory, FileSystem::Descent::visibleFolders);
    m_fileSystem->removeInterruptedAtomicWrites(m_directory + QStringLiteral("/.media"),
                                                FileSystem::Descent::none);
}

QString JournalEntryStore::absolute(const QString &relative) const
{
    // The empty relative path means the store folder itself, without a trailing slash.
    return relative.isEmpty() ? m_directory : m_directory + QLatin1Char('/') + relative;
}

void JournalEntryStore::requireInside(const QString &path) const
{
    // The slash belongs to the prefix: for a store at "/v/entries", "/v/entries2/x" is refused,
    // and so is the store folder itself.
    const QString clean = cleanedPath(path);
    if (!clean.startsWith(m_directory + QLatin1Char('/')))
        throw JournalEntryError::invalidFilename();
}

QString JournalEntryStore::mediaLocation(const QString &digest) const
{
    return m_directory + QStringLiteral("/.media/") + digest + QStringLiteral(".media");
}

QString JournalEntryStore::stagingName() const
{
    // A fresh UUID keeps two staged files apart, and the leading dot hides them from listings
    // until they get their final name.
    return QStringLiteral(".") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
           QStringLiteral(".pending");
}

void JournalEntryStore::removeQuietly(const QString &location) const
{
    // For clean-up where a failure must not replace the outcome of the operation: a path outside
    // the store and a failed removal are both passed over without a sign.
    try {
        requireInside(location);
        m_fileSystem->removeFile(location);
    } catch (const std::exception &) {
    }
}

// Listing ------------------------------------------------------------------------------------

JournalEntryStore::Contents JournalEntryStore::contents() const
{
    return listContents(nullptr, nullptr);
}

JournalEntryStore::Contents JournalEntryStore::contents(FolderListings &remembered) const
{
    // The new listings are gathered apart and replace the remembered ones only once the walk has
    // succeeded; an exception leaves the old ones in place. Folders that are gone drop out, since
    // the walk does not meet them.
    FolderListings found;
    found.byFolder.reserve(remembered.byFolder.size());
    Contents result = listContents(&remembered, &found);
    remembered = std::move(found);
    return result;
}

// With both pointers null this is a plain listing. With both set, unchanged folders are answered
// from remembered and everything worth remembering goes into found.
JournalEntryStore::Contents JournalEntryStore::listContents(const FolderListings *remembered,
                                                            FolderListings *found) const
{
    QMutexLocker locker(&lock());
    // Milliseconds turned into nanoseconds, the unit of the folder times. Taken before any folder
    // is examined, so listFolder can tell a settled folder from one that may still be changing.
    const qint64 listingStart = QDateTime::currentMSecsSinceEpoch() * 1000000;
    completeFolderMoves();
    Contents result;
    const auto status = m_fileSystem->status(m_directory);
    // A store folder that does not exist yet is an empty store, not an error.
    if (!status)
        return result;
    if (status->kind == FileKind::link)
        throw JournalEntryError::invalidFilename();
    const QSet<QString> purged = purgedNames();
    // Examining the remembered folders is most of a listing that finds them unchanged: their
    // statuses are taken first, on the pool when there are many, each still before its folder
    // is listed.
    FolderStatuses statuses;
    bool listed = false;
    if (remembered && found && !remembered->byFolder.isEmpty()) {
        const QStringList folders = remembered->byFolder.keys();
        const auto taken = statusesOnPool(*m_fileSystem, folders);
        // When every folder the last listing walked keeps its facts, so does what it found.
        bool unchanged = remembered->whole && purged.isEmpty();
        // keys() and the iterator go through the same unmodified container in the same order, so
        // the index pairs each folder with its status.
        qsizetype index = 0;
        for (auto it = remembered->byFolder.cbegin();
             unchanged && it != remembered->byFolder.cend(); ++it, ++index) {
            // Two levels of optional: the outer is empty when the status could not be taken, the
            // inner when nothing is there. Either one ends the shortcut.
            const auto &folderStatus = taken[size_t(index)];
            unchanged = folderStatus && *folderStatus && it->hasFactsOf(**folderStatus);
        }
        if (unchanged) {
            *found = *remembered;
            // These files were sorted before they were remembered, so they need no sorting here.
            result.files = remembered->whole->files;
            result.unreadable = remembered->whole->unreadable;
            listed = true;
        } else {
            statuses.reserve(folders.size());
            for (qsizetype i = 0; i < folders.size(); ++i) {
                // A status that could not be taken is left out: listFolder then asks for it again
                // and deals with a failure for that folder alone.
                if (taken[size_t(i)])
                    statuses.insert(folders.at(i), *taken[size_t(i)]);
            }
        }
    }
    // Also the way taken whenever names are to be purged, because the walk is what removes their
    // files.
    if (!listed) {
        ListingWalk walk{remembered, found, listingStart, statuses.isEmpty() ? nullptr : &statuses,
                         true};
        // The main thread never waits for pooled work: a listing it makes stays on it.
        const QCoreApplication *application = QCoreApplication::instance();
        // Without an application object there is no main thread to spare, so the work may be
        // spread.
        const bool spread = !application || QThread::currentThread() != application->thread();
        listFolder(m_directory, QString(), purged, result, remembered ? &walk : nullptr, spread);
        // Folders are walked in name order, and each revision's name begins with its entry's:
        // most listings come out sorted already.
        const auto byName = [](const JournalEntryFile &a, const JournalEntryFile &b) {
            return a.filename < b.filename;
        };
        // Callers get the files ordered by name, which puts the revisions of one entry next to
        // each other. The check is one pass, cheaper than sorting an already ordered list.
        if (!std::is_sorted(result.files.cbegin(), result.files.cend(), byName))
            std::sort(result.files.begin(), result.files.end(), byName);
        // The whole result may be reused only if each folder in it has remembered facts to compare
        // next time. One unreadable or recently changed folder is enough to prevent that.
        if (found && walk.everyFolderKept && purged.isEmpty())
            found->whole = Contents{result.files, result.unreadable, {}};
    }
    // Read afresh on every listing, also after the shortcut: the remembered whole holds an empty
    // quarantine list.
    if (m_fileSystem->status(quarantineDirectory())) {
        for (const FolderEntry &entry : m_fileSystem->list(quarantineDirectory()))
            result.quarantined.append(quarantineDirectory() + QLatin1Char('/') + entry.name);
    }
    return result;
}

// Adds one folder and all below it to contents. relative is the folder's path below the store,
// empty only for the store folder. A null walk means that nothing is looked up or remembered, and
// spread allows the use of the pool.
void JournalEntryStore::listFolder(const QString &folder, const QString &relative,
                                   const QSet<QString> &purged, Contents &contents,
                                   ListingWalk *walk, bool spread) const
{
    FolderListings *found = walk ? walk->found : nullptr;
    const FolderListings *remembered = walk ? walk->remembered : nullptr;
    const FolderStatuses *statuses = walk ? walk->statuses : nullptr;
    QList<FolderEntry> entries;
    QList<std::optional<JournalEntryFile>> knownFiles;
    std::optional<FolderListing> learned;
    bool kept = false;
    try {
        std::optional<FileStatus> status;
        // Only a listing that remembers needs the folder's facts. They are taken before the folder
        // is read: a change in between makes them outdated, so the next listing reads the folder
        // again.
        if (found) {
            const auto taken =
                statuses ? statuses->constFind(folder) : FolderStatuses::const_iterator();
            status =
                statuses && taken != statuses->constEnd() ? *taken : m_fileSystem->status(folder);
        }
        const FolderListing *known = nullptr;
        if (remembered && status && status->isFolder()) {
            if (const auto it = remembered->byFolder.constFind(folder);
                it != remembered->byFolder.constEnd())
                known = &*it;
        }
        // Unchanged facts spare both reading the folder and parsing its names. Its subfolders are
        // still visited below, since a change deeper down does not show in this folder's own
        // times.
        if (known && known->hasFactsOf(*status)) {
            entries = known->entries;
            knownFiles = known->files;
            found->byFolder.insert(folder, *known);
            kept = true;
        } else {
            entries = m_fileSystem->list(folder, FileSystem::Hidden::skip);
            // Facts taken before the listing stand for it once no change can hide in their tick.
            if (found && status && status->isFolder() &&
                std::max(status->modifiedNanoseconds, status->changedNanoseconds) <
                    walk->listingStart - folderSettlingNanoseconds)
                learned = FolderListing{status->size,
                                        status->modifiedNanoseconds,
                                        status->changedNanoseconds,
                                        status->inode,
                                        entries,
                                        {}};
        }
    } catch (const FileSystemError &) {
        // An unread folder leaves a gap in the result, so it must not be remembered as a whole.
        if (walk)
            walk->everyFolderKept = false;
        // The store folder itself must be listed; a subfolder that cannot be read is reported,
        // so that nothing is purged or collected on a partial picture.
        if (relative.isEmpty())
            throw;
        contents.unreadable.append(folder);
        return;
    }
    // The folder was read, but its times are too recent to vouch for the listing, so the next
    // listing must walk again.
    if (walk && !kept && !learned)
        walk->everyFolderKept = false;
    // The remembered files run parallel to the entries, one element for each. After a fresh read
    // the list is empty, so the sizes differ unless the folder is empty too.
    const bool namesKnown = knownFiles.size() == entries.size();
    if (learned)
        learned->files.reserve(entries.size());
    // Listing a folder is mostly waiting for the system: the subfolders of a folder with many are
    // listed beside this thread on the pool, each into a listing of its own, and gathered below
    // in their order. Only at one level, and only in a listing that remembers nothing.
    QList<qsizetype> subfolders;
    std::vector<Contents> listedApart;
    if (!walk && spread) {
        for (qsizetype index = 0; index < entries.size(); ++index) {
            if (entries.at(index).kind == FileKind::folder)
                subfolders.append(index);
        }
        // The vector gets its full size before the tasks start, so each task writes to its own
        // element and nothing is moved meanwhile.
        if (subfolders.size() >= foldersListedApart) {
            listedApart.resize(size_t(subfolders.size()));
            forEachInChunks(subfolders.size(), foldersPerListingTask, [&](qsizetype which) {
                const QString &name = entries.at(subfolders.at(which)).name;
                // The tasks get spread as false, so none of them waits for further pooled work.
                // Their relative path is never empty, so a folder that cannot be read is recorded
                // in the task's own listing and not thrown.
                listFolder(folder + QLatin1Char('/') + name,
                           relative.isEmpty() ? name : relative + QLatin1Char('/') + name, purged,
                           listedApart[size_t(which)], nullptr, false);
            });
        } else {
            subfolders.clear();
        }
    }
    // The entries are met in the order in which subfolders was filled, so a plain counter finds
    // the listing that belongs to each folder.
    qsizetype nextApart = 0;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const FolderEntry &entry = entries.at(index);
        std::optional<JournalEntryFile> file;
        if (namesKnown && entry.kind == FileKind::regularFile)
            file = knownFiles.at(index);
        // A known file needs no path and no switch unless it may have to be purged. Folders, links
        // and names that did not parse have no known file and go through the switch each time.
        if (!file || !purged.isEmpty()) {
            const QString path = folder + QLatin1Char('/') + entry.name;
            const QString relativePath =
                relative.isEmpty() ? entry.name : relative + QLatin1Char('/') + entry.name;
            switch (entry.kind) {
            case FileKind::folder:
                if (!listedApart.empty()) {
                    const Contents &apart = listedApart[size_t(nextApart++)];
                    contents.files.append(apart.files);
                    contents.unreadable.append(apart.unreadable);
                } else {
                    // spread is passed on, so "journal" or "pages" can still use the pool when the
                    // store folder itself has few subfolders.
                    listFolder(path, relativePath, purged, contents, walk, spread);
                }
                break;
            case FileKind::regularFile:
                if (!file) {
                    try {
                        // The listing's name and the folder's path are shared, not copied.
                        file = JournalEntryFile::make(entry.name, relative);
                    } catch (const JournalEntryError &) {
                        // A name that does not parse is reported, not skipped. The break leaves
                        // the switch only, so the entry still gets its element in learned->files
                        // below.
                        contents.unreadable.append(path);
                        break;
                    }
                }
                // Purging goes by file name, in whichever folder the file lies. A removed file
                // appears nowhere in the result; one that resists removal counts as unreadable.
                if (purged.contains(file->filename)) {
                    try {
                        m_fileSystem->removeFile(path);
                    } catch (const FileSystemError &) {
                        contents.unreadable.append(path);
                    }
                    break;
                }
                contents.files.append(*file);
                break;
            // Links are not followed: the walk stays inside the store and cannot go round in a
            // loop.
            case FileKind::link:
            case FileKind::other:
                contents.unreadable.append(path);
                break;
            }
        } else {
            contents.files.append(*file);
        }
        // Each entry adds one element, empty for folders and unparsable names; otherwise the sizes
        // would differ and the next listing could not use the files.
        if (learned)
            learned->files.append(entry.kind == FileKind::regularFile ? file : std::nullopt);
    }
    // Stored only now, when its file list is complete; the subfolders have already added theirs.
    if (learned)
        found->byFolder.insert(folder, std::move(*learned));
}

// Finds where a revision lies. A file that names its folder is trusted to be there without a look
// at the disk. One without a folder is tried at the top of the store and then searched for by name
// in a full listing.
QString JournalEntryStore::fileURL(const JournalEntryFile &file) const
{
    // The name and folder are parsed again, so a hand-filled value with a malformed part throws
    // before it becomes a path.
    const JournalEntryFile checked = JournalEntryFile::make(file.filename, file.directory);
    const QString candidate = absolute(checked.relativePath());
    if (!checked.directory.isEmpty() || m_fileSystem->exists(candidate))
        return candidate;
    try {
        for (const JournalEntryFile &listed : contents().files) {
            if (listed.filename == checked.filename)
                return absolute(listed.relativePath());
        }
    } catch (const std::exception &) {
    }
    // With nothing found, or the listing failed, the top-level path is returned and the caller's
    // read reports the missing file.
    return candidate;
}

void JournalEntryStore::ensureDirectory(const QString &target) const
{
    // Creates the folders missing on the way to target, outermost first, and refuses a target
    // outside the store or a link on the way. With "pages" present, a target of "pages/A/B"
    // creates "pages/A" and then "pages/A/B".
    const QString clean = cleanedPath(target);
    if (clean != m_directory && !clean.startsWith(m_directory + QLatin1Char('/')))
        throw JournalEntryError::invalidFilename();
    if (const auto status = m_fileSystem->status(m_directory);
        status && status->kind == FileKind::link)
        throw JournalEntryError::invalidFilename();
    QString current = m_directory;
    QStringList missing;
    const QStringList parts =
        clean.mid(m_directory.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool creating = false;
    for (const QString &part : parts) {
        current += QLatin1Char('/') + part;
        // Below the first missing folder nothing can exist, so the remaining parts are not
        // examined.
        if (!creating) {
            const auto status = m_fileSystem->status(current);
            if (status) {
                if (status->kind == FileKind::link)
                    throw JournalEntryError::invalidFilename();
                continue;
            }
            creating = true;
        }
        missing.append(current);
    }
    // The store folder goes to the front, as its subfolders cannot be created before it.
    if (!m_fileSystem->status(m_directory))
        missing.prepend(m_directory);
    for (const QString &folder : missing) {
        try {
            m_fileSystem->createFolder(folder);
        } catch (const FileSystemError &error) {
            // Another thread or process may have created the folder since the check: that is
            // accepted if a folder now stands there, and any other failure is passed on.
            if (error.errorNumber() != EEXIST || !m_fileSystem->status(folder) ||
                !m_fileSystem->status(folder)->isFolder())
                throw;
        }
        // Syncing the parent makes the new folder's name durable before anything is written below
        // it.
        m_fileSystem->syncFolder(parentOf(folder));
    }
}

// Reading ------------------------------------------------------------------------------------

void JournalEntryStore::verifyFile(const JournalEntryFile &file, const QString &location) const
{
    // Kind and size are checked first, so the checksum is not computed over a link or an oversized
    // file.
    checkRevisionLocation(location);
    QString digest;
    try {
        digest = m_checksum->checksumOfFile(location);
    } catch (const ChecksumFileError &error) {
        // Translated so that callers meet the same error type as for other failed reads, with its
        // error number kept.
        throw FileSystemError(FileOperation::readFile, location, error.errorNumber());
    }
    if (digest != file.digest)
        throw JournalEntryError::checksumMismatch();
}

void JournalEntryStore::checkRevisionLocation(const QString &location,
                                              QSet<QString> *checkedFolders) const
{
    checkRevisionFolders(location, checkedFolders);
    const auto status = m_fileSystem->status(location);
    if (!status)
        throw FileSystemError(FileOperation::status, location, ENOENT);
    if (status->kind != FileKind::regularFile)
        throw JournalEntryError::invalidFilename();
    // The empty file shares the tooLarge case with one above 50331648 bytes; readRecord answers in
    // the same way.
    if (status->size <= 0 || status->size > JournalEntry::maximumFileBytes)
        throw JournalEntryError::tooLarge();
}

void JournalEntryStore::checkRevisionFolders(const QString &location,
                                             QSet<QString> *checkedFolders) const
{
    const QString prefix = m_directory + QLatin1Char('/');
    if (location.startsWith(prefix)) {
        // Goes from the file's folder upwards and stops before the store folder, whose path no
        // longer starts with the prefix.
        for (QString folder = parentOf(location); folder.startsWith(prefix);
             folder = parentOf(folder)) {
            // Within one pass over many files, a folder found sound (with all its parents) is
            // not examined again.
            if (checkedFolders && checkedFolders->contains(folder))
                break;
            const auto status = m_fileSystem->status(folder);
            if (!status)
                throw FileSystemError(FileOperation::status, folder, ENOENT);
            if (status->kind == FileKind::link)
                throw JournalEntryError::invalidFilename();
        }
        // Entered only after the walk found no fault, so the set holds only folders whose parents
        // passed too; that is what allows the break above.
        if (checkedFolders) {
            for (QString folder = parentOf(location); folder.startsWith(prefix);
                 folder = parentOf(folder))
                checkedFolders->insert(folder);
        }
    }
}

QByteArray JournalEntryStore::readRevisionBytes(const QString &location) const
{
    return m_fileSystem->readFile(location, JournalEntry::maximumFileBytes);
}

JournalEntryStore::Record JournalEntryStore::decodeRecord(const QByteArray &bytes,
                                                          const JournalEntryFile &file) const
{
    // The JSON is parsed once and read as a snapshot, else as the plain form.
    std::optional<VaultJSONReader> reader;
    try {
        reader = VaultJSONReader::parse(bytes);
    } catch (const JSONDecodingError &) {
        // Oversized bytes that do not parse are reported as too large, the more useful of the two
        // causes.
        if (bytes.size() > JournalEntry::maximumFileBytes)
            throw JournalEntryError::tooLarge();
        throw;
    }
    const auto readPlain = [&]() -> Record {
        if (bytes.size() > JournalEntry::maximumFileBytes)
            throw JournalEntryError::tooLarge();
        JournalEntry entry = JournalEntry::fromJSON(*reader);
        entry.validate();
        checkHeader(entry, file);
        // Empty media and inventory tell loadMedia that the header is already the entire entry.
        return {entry, std::nullopt, std::nullopt};
    };
    // Without all four keys of a snapshot the bytes cannot be one: read them as the plain form
    // straight away.
    for (const char *key : {"header", "inventory", "media", "schemaVersion"}) {
        if (!reader->isPresent(QLatin1StringView(key)))
            return readPlain();
    }
    JournalMediaSnapshot snapshot;
    try {
        snapshot = JournalMediaSnapshot::fromJSON(*reader);
    } catch (const JSONDecodingError &) {
        // Only a decoding failure leads to the plain form. A snapshot that decodes but breaks a
        // rule in validate() is refused, not tried again as something else.
        return readPlain();
    }
    snapshot.validate();
    checkHeader(snapshot.header, file);
    return {snapshot.header, snapshot.media, snapshot.inventory};
}

// Ties the decoded entry to the name and folder it was found under, so a revision filed under
// another entry's name is refused even when its checksum is right.
void JournalEntryStore::checkHeader(const JournalEntry &entry, const JournalEntryFile &file)
{
    if (entry.id != file.id)
        throw JournalEntryError::invalidEntry();
    // A file without a folder has nothing to compare. With one, the entry must carry a document
    // whose own path leads to the same place.
    if (!file.directory.isEmpty()) {
        if (!entry.document || entry.directoryPath() != file.directory)
            throw JournalEntryError::invalidEntry();
    }
    for (const QString &name : entry.supersedes.value_or(QStringList())) {
        // make also throws for a malformed name, so each superseded name must be a valid revision
        // name of this same entry.
        if (JournalEntryFile::make(name).id != file.id)
            throw JournalEntryError::invalidEntry();
    }
}

JournalEntryStore::Record JournalEntryStore::readRecord(const JournalEntryFile &file,
                                                        const QString &location,
                                                        QSet<QString> *checkedFolders) const
{
    // The bytes are read once: the checksum is taken of the very bytes that are decoded. The
    // file's own checks come with its opening.
    checkRevisionFolders(location, checkedFolders);
    QByteArray bytes;
    try {
        bytes = m_fileSystem->readFileNotLinked(location, JournalEntry::maximumFileBytes);
    } catch (const FileSystemError &error) {
        // The error numbers are mapped to the errors that checkRevisionLocation gives for the same
        // conditions: a missing file, something other than a regular file, and a file over the
        // limit.
        switch (error.errorNumber()) {
        case ENOENT:
            throw FileSystemError(FileOperation::status, location, ENOENT);
        case ELOOP:
        case EISDIR:
        case EINVAL:
            throw JournalEntryError::invalidFilename();
        case EFBIG:
            throw JournalEntryError::tooLarge();
        default:
            throw;
        }
    }
    if (bytes.isEmpty())
        throw JournalEntryError::tooLarge();
    // Compared before decoding, so damaged bytes do not reach the JSON reader.
    if (m_checksum->checksumOfData(bytes) != file.digest)
        throw JournalEntryError::checksumMismatch();
    return decodeRecord(bytes, file);
}

void JournalEntryStore::validateFile(const JournalEntryFile &file,
                                     const std::optional<QString> &location) const
{
    readRecord(file, location ? *location : fileURL(file));
}

bool JournalEntryStore::holdsValidRevision(const JournalEntryFile &file,
                                           const QString &location) const
{
    // Every failure counts as false, a read error included: false does not prove that the file is
    // damaged.
    try {
        readRecord(file, location);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

JournalEntry JournalEntryStore::load(const JournalEntryFile &file) const
{
    return loadMedia(readRecord(file, fileURL(file)));
}

JournalEntry JournalEntryStore::header(const JournalEntryFile &file) const
{
    // For a snapshot the entry comes back without its media, and the payload file is not touched;
    // for the plain form it is complete.
    return readRecord(file, fileURL(file)).header;
}

JournalEntry JournalEntryStore::loadMedia(const Record &record) const
{
    return loadMedia(record, nullptr, nullptr);
}

QByteArray JournalEntryStore::readMediaFile(const QString &digest,
                                            std::optional<VerifiedMedia> *verified) const
{
    // The digest becomes part of a path in the next step, so its form is checked first.
    if (!JournalMediaReference::isValidDigest(digest))
        throw JournalEntryError::invalidFilename();
    const QString location = mediaLocation(digest);
    checkMediaPresence(location);
    // Taken before the read, so that a later change of the file shows against the recorded time.
    // When the sizes disagree, nothing is recorded as verified.
    const auto status = m_fileSystem->status(location);
    const QByteArray bytes = m_fileSystem->readFile(location, JournalMediaPayload::maximumBytes);
    if (!bytes.startsWith("bplist00"))
        throw JournalEntryError::invalidEntry();
    if (m_checksum->checksumOfData(bytes) != digest)
        throw JournalEntryError::checksumMismatch();
    if (verified && status && status->size == bytes.size())
        *verified = VerifiedMedia{digest, status->size, status->modifiedAt};
    return bytes;
}

// Completes a record with its payload. expected, if given, holds media the caller already has in
// memory; verified receives the facts of the payload file once its content has been confirmed.
JournalEntry JournalEntryStore::loadMedia(const Record &record, const JournalMediaPayload *expected,
                                          std::optional<VerifiedMedia> *verified) const
{
    if (!record.media)
        return record.header;
    const QString &digest = record.media->digest;
    std::optional<JournalMediaPayload> payload;
    if (expected && verified && JournalMediaReference::isValidDigest(digest)) {
        // The media an edit keeps are compared with the payload file where it lies, after the
        // file's checksum was streamed: nothing is read into memory or decoded. The file must
        // be the same one (size and time) from before the checksum to after the comparison.
        const QString location = mediaLocation(digest);
        const auto before = m_fileSystem->status(location);
        checkMediaFile(digest, location);
        if (before && expected->isStoredIn(location)) {
            const auto after = m_fileSystem->status(location);
            if (after && after->size == before->size && after->modifiedAt == before->modifiedAt) {
                *verified = VerifiedMedia{digest, before->size, before->modifiedAt};
                // The comparison has shown the stored media to be equal, so the caller's copy
                // serves in their place.
                payload = *expected;
            }
        }
    }
    // Also reached when the comparison failed or the file changed meanwhile: the payload is then
    // read and checked from the start.
    if (!payload)
        payload = JournalMediaPayload::decode(readMediaFile(digest, verified), expected);
    // An entry without media is stored in the plain form, so a snapshot must not refer to an empty
    // payload.
    if (payload->isEmpty())
        throw JournalEntryError::invalidEntry();
    const JournalEntry entry = payload->attach(record.header);
    // Validated again after the media are attached, as the rules for media could not be applied to
    // the header alone.
    entry.validate();
    // The inventory stored in the snapshot must describe exactly the media that were loaded,
    // because inventory() relies on it without opening the payload.
    if (record.inventory && !(JournalMediaInventory::of(entry) == *record.inventory))
        throw JournalEntryError::invalidEntry();
    return entry;
}

JournalEntryStore::InventoryResult JournalEntryStore::inventory(const JournalEntryFile &file,
                                                                bool loadingMedia) const
{
    return inventory(readRecord(file, fileURL(file)), loadingMedia);
}

JournalEntryStore::InventoryResult JournalEntryStore::inventory(const Record &record,
                                                                bool loadingMedia) const
{
    // The stored inventory is used only when the caller does not ask for media and the record has
    // one. The entry returned with it is then the header without media, and the payload is checked
    // for presence only.
    if (loadingMedia || !record.media || !record.inventory) {
        const JournalEntry entry = loadMedia(record);
        return {JournalMediaInventory::of(entry), entry};
    }
    checkMediaPresence(mediaLocation(record.media->digest));
    return {*record.inventory, record.header};
}

qint64 JournalEntryStore::storedSize(const JournalEntryFile &file) const
{
    const QString location = fileURL(file);
    const auto status = m_fileSystem->status(location);
    if (!status)
        throw FileSystemError(FileOperation::status, location, ENOENT);
    qint64 payloadSize = 0;
    if (const auto digest = mediaDigest(file, location)) {
        const QString payload = mediaLocation(*digest);
        const auto payloadStatus = m_fileSystem->status(payload);
        if (!payloadStatus)
            throw FileSystemError(FileOperation::status, payload, ENOENT);
        payloadSize = payloadStatus->size;
    }
    // Three times the bytes of the revision and its payload: 2000 and 5000 bytes give 21000.
    // Without a payload only the revision counts.
    return 3 * (status->size + payloadSize);
}

// Media --------------------------------------------------------------------------------------

void JournalEntryStore::checkMediaPresence(const QString &location) const
{
    // Looks at kind, folder and size without reading the content. The lower bound of 8 is the
    // length of the "bplist00" signature that readers expect at the start.
    const auto status = m_fileSystem->status(location);
    if (!status)
        throw FileSystemError(FileOperation::status, location, ENOENT);
    if (status->kind != FileKind::regularFile)
        throw JournalEntryError::invalidEntry();
    const auto folder = m_fileSystem->status(parentOf(location));
    if (!folder)
        throw FileSystemError(FileOperation::status, parentOf(location), ENOENT);
    if (folder->kind == FileKind::link)
        throw JournalEntryError::invalidEntry();
    if (status->size < 8 || status->size > JournalMediaPayload::maximumBytes)
        throw JournalEntryError::invalidEntry();
}

void JournalEntryStore::checkMediaFile(const QString &digest,
                                       const std::optional<QString> &location) const
{
    if (!JournalMediaReference::isValidDigest(digest))
        throw JournalEntryError::invalidFilename();
    const QString path = location ? *location : mediaLocation(digest);
    checkMediaPresence(path);
    // The short signature check comes before the checksum, which has to read the entire file.
    if (m_fileSystem->readPrefix(path, 8) != "bplist00")
        throw JournalEntryError::invalidEntry();
    QString actual;
    try {
        actual = m_checksum->checksumOfFile(path);
    } catch (const ChecksumFileError &error) {
        throw FileSystemError(FileOperation::readFile, path, error.errorNumber());
    }
    if (actual != digest)
        throw JournalEntryError::checksumMismatch();
}

std::optional<QString> JournalEntryStore::mediaDigest(const JournalEntryFile &file,
                                                      const std::optional<QString> &location) const
{
    const QString path = location ? *location : fileURL(file);
    const Record record = decodeRecord(readRevisionBytes(path), file);
    if (!record.media)
        return std::nullopt;
    return record.media->digest;
}

QByteArray JournalEntryStore::encodeRevision(const JournalEntry &entry,
                                             const std::optional<QString> &digestToReuse) const
{
    return encodeRevision(entry, digestToReuse, false);
}

// Returns the bytes of a revision without writing the revision itself; a new payload, however, is
// written here. An entry without media takes the plain form and needs no payload file.
QByteArray JournalEntryStore::encodeRevision(const JournalEntry &entry,
                                             const std::optional<QString> &digestToReuse,
                                             bool reuseVerified) const
{
    const JournalMediaPayload payload = JournalMediaPayload::of(entry);
    if (payload.isEmpty())
        return entry.encoded();
    entry.validate();
    QString digest;
    if (digestToReuse) {
        // A payload verified in this very operation is only checked for presence here.
        if (reuseVerified)
            checkMediaPresence(mediaLocation(*digestToReuse));
        else
            checkMediaFile(*digestToReuse);
        digest = *digestToReuse;
    } else {
        const QByteArray bytes = payload.encoded();
        // Checked before the write, so an oversized payload leaves no file behind.
        if (bytes.size() > JournalMediaPayload::maximumBytes)
            throw JournalEntryError::tooLarge();
        digest = m_checksum->checksumOfData(bytes);
        const QString location = mediaLocation(digest);
        ensureDirectory(parentOf(location));
        // The file is named by its content, so an existing one is checked and kept, not written
        // again. Either way the payload is in place before the snapshot that refers to it is
        // returned.
        if (m_fileSystem->status(location))
            checkMediaFile(digest);
        else
            m_fileSystem->writeFileAtomically(location, bytes);
    }
    const QByteArray bytes = snapshotOf(entry, digest).encoded();
    checkPlainFormLimit(entry, bytes.size(), payload);
    return bytes;
}

JournalMediaSnapshot JournalEntryStore::snapshotOf(const JournalEntry &entry, const QString &digest)
{
    JournalMediaSnapshot snapshot;
    // Attaching the empty payload takes the media out of the header. The inventory below is made
    // from the full entry, as the header no longer has anything to count.
    snapshot.header = JournalMediaPayload::empty().attach(entry);
    snapshot.media = {digest};
    snapshot.inventory = JournalMediaInventory::of(entry);
    return snapshot;
}

// An entry whose plain form may pass the size of a revision file must still encode within it:
// the plain form is what other readers of the revision get.
void JournalEntryStore::checkPlainFormLimit(const JournalEntry &entry, qsizetype snapshotBytes,
                                            const JournalMediaPayload &payload)
{
    const qint64 mediaText = payload.estimatedEncodedSize();
    // The plain form holds at least the Base64 text of every blob: beyond the limit by that
    // alone, it need not be built to be refused.
    if (mediaText > JournalEntry::maximumFileBytes)
        throw JournalEntryError::tooLarge();
    // The plain form is built only when the estimate comes near the limit; its bytes are dropped,
    // and only the exception matters. With a snapshot of 4000 bytes, media text of 10000000 gives
    // 10020384 and is passed, while 50320000 gives 50340384, above 50331648, and is built to find
    // out.
    if (snapshotBytes + mediaText + 16384 > JournalEntry::maximumFileBytes)
        entry.encoded();
}

// Makes the size and validity checks of encodeRevision without writing a payload file, so an entry
// can be refused before anything is stored.
void JournalEntryStore::checkCommittable(const JournalEntry &entry)
{
    const JournalMediaPayload payload = JournalMediaPayload::of(entry);
    if (payload.isEmpty()) {
        entry.encoded();
        return;
    }
    entry.validate();
    // Only the size of the snapshot is measured, and that depends on the length of the digest, 64
    // characters, not on its digits.
    const QString someDigest(64, QLatin1Char('0'));
    checkPlainFormLimit(entry, snapshotOf(entry, someDigest).encoded().size(), payload);
    if (payload.encoded().size() > JournalMediaPayload::maximumBytes)
        throw JournalEntryError::tooLarge();
}

} // namespace brivalen
