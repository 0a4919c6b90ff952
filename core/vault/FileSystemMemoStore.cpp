/*
 * Keeps voice memos on disk as an audio file and a metadata JSON file, in a folder chosen by the
 * recording date, and lists, edits, trashes, restores and deletes them. Listings walk the tree,
 * decode the metadata files and sort the memos newest first, without taking the write lock.
 * Operations that change files first build a GatedWrite, which takes a process-wide lock and
 * respects the hold that holdWrites places while the vault folder is replaced. A memo exists for
 * the listings through its metadata file, so the order in which audio and metadata are written,
 * moved or removed matters.
 */
#include "core/vault/FileSystemMemoStore.h"

#include "core/foundation/ChunkedWork.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONReader.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QRegularExpression>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace brivalen {

namespace {

// "/m/a.json" gives "/m"; a path directly under the root, or one without a slash, gives "/".
QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole text; a path that ends in a
// slash gives an empty name.
QString nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString joined(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// The text after the last dot of a name, or nothing ("a.json" -> "json", ".json" -> "").
QStringView extensionOf(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1) : QStringView();
}

// Follows the same rule as extensionOf: a dot in first place starts no extension, so ".json" stays
// whole.
QString withoutExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

// Conflict copies also end in ".json"; leaving them out by their marker keeps them from being
// listed, or counted by purgeTrash, as memos of their own.
bool isMemoMetadataName(QStringView name)
{
    return extensionOf(name) == QLatin1String("json") &&
           !name.contains(VaultLayout::conflictMarker);
}

// Uses the error of a malformed metadata file, at the path "audio.file", so callers meet one kind
// of error whether the name was decoded or handed in.
[[noreturn]] void refuseAudioName(const QString &name)
{
    throw JSONDecodingError(
        JSONDecodingError::Kind::dataCorrupted, QStringLiteral("audio.file"),
        QCoreApplication::translate("FileSystemMemoStore", "Nom de fichier audio invalide : « %1 »")
            .arg(name));
}

void requireBareAudioName(const MemoMetadata &metadata)
{
    if (!AudioDescriptor::isBareFileName(metadata.audio.file))
        refuseAudioName(metadata.audio.file);
}

// A memo handed in must name its audio by a bare name, and its audio location must be that
// name beside its metadata file: never a folder.
void requireSoundMemo(const Memo &memo)
{
    requireBareAudioName(memo.metadata);
    // The trailing slash is tested on the full path, because nameOf has already dropped everything
    // up to the last slash.
    if (!AudioDescriptor::isBareFileName(nameOf(memo.audioURL)) ||
        memo.audioURL.endsWith(QLatin1Char('/')))
        refuseAudioName(nameOf(memo.audioURL));
}

// The added slash keeps siblings out: "/d/Vault2/a" is not within "/d/Vault". The root itself is
// not within itself either.
bool isWithin(const QString &path, const QString &root)
{
    return path.startsWith(root + QLatin1Char('/'));
}

// Held by every store operation that changes files: one check-then-write never interleaves
// with another store's write in this process (one process per vault).
QRecursiveMutex &writeLock()
{
    // Recursive because saveIfUnchanged holds it and then calls save, which takes it again on the
    // same thread.
    static QRecursiveMutex lock;
    return lock;
}

// The hidden temporary file of an atomic write of a memo file: "." + the memo file's name +
// "." + 8 hexadecimal digits + ".tmp".
bool isLeftoverTemporaryName(const QString &name)
{
    // Demands the full shape of a memo's name (date, time, "Z-", 26 characters) as well as the
    // hexadecimal suffix, so that other hidden or ".tmp" files are left alone. The dots are
    // escaped and both ends anchored, so a longer name does not match.
    static const QRegularExpression pattern(
        QStringLiteral("^\\.[0-9]{8}T[0-9]{6}Z-[0-9A-Z]{26}\\.[^/]*\\.[0-9a-f]{8}\\.tmp$"));
    return pattern.match(name).hasMatch();
}

// The hold on every store's writes while the vault folder is replaced: the thread that holds it
// writes on, a write on the main thread is refused (the user is told), any other waits.
struct WriteGate {
    // Guards holder and depth. Where both locks are needed, the write lock is taken first and this
    // one second; the reverse order could deadlock.
    QMutex mutex;
    QWaitCondition released;
    // Null while nobody holds the writes.
    Qt::HANDLE holder = nullptr;
    // Number of holds the holder has yet to release; the gate opens when it is back to 0.
    int depth = 0;
};

WriteGate &writeGate()
{
    static WriteGate gate;
    return gate;
}

// Without an application object no thread counts as the main one, so a blocked write waits instead
// of being refused.
bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// One write: the store's lock, taken only while no other thread holds the writes.
class GatedWrite {
public:
    // Returns with the write lock held, or throws holding nothing. The lock comes first and the
    // gate is looked at under it, so no hold can start between the check and the write.
    GatedWrite()
    {
        WriteGate &gate = writeGate();
        for (;;) {
            writeLock().lock();
            QMutexLocker locker(&gate.mutex);
            if (!gate.holder || gate.holder == QThread::currentThreadId())
                return;
            // Given back before waiting or throwing. A waiter that kept it would block the
            // holder's own writes and so never be woken, and after a throw from a constructor the
            // destructor does not run to unlock it.
            writeLock().unlock();
            if (onMainThread())
                throw MemoStoreError(MemoStoreError::Case::writesHeld, {});
            // Gives up the gate's mutex while asleep and takes it back on waking. The loop then
            // starts over, since another thread may have taken the hold in between.
            gate.released.wait(&gate.mutex);
        }
    }
    ~GatedWrite() { writeLock().unlock(); }
    GatedWrite(const GatedWrite &) = delete;
    GatedWrite &operator=(const GatedWrite &) = delete;
};

} // namespace

// Starts a hold that outlasts this call: the write lock is released on return, and from then on
// holder keeps the other threads out. The same thread may nest holds, each needing its own
// releaseWrites on that thread. A second thread gets writesHeld at once instead of waiting.
void FileSystemMemoStore::holdWrites()
{
    // Taken under the store's lock: a write under way ends first, and every later one sees it.
    const QMutexLocker writes(&writeLock());
    WriteGate &gate = writeGate();
    const QMutexLocker locker(&gate.mutex);
    if (gate.holder && gate.holder != QThread::currentThreadId())
        throw MemoStoreError(MemoStoreError::Case::writesHeld, {});
    gate.holder = QThread::currentThreadId();
    ++gate.depth;
}

// Takes the gate's mutex only, not the write lock.
void FileSystemMemoStore::releaseWrites()
{
    WriteGate &gate = writeGate();
    const QMutexLocker locker(&gate.mutex);
    // A call from a thread that is not the holder changes nothing, because the first test fails
    // before the count is lowered. After two holds, the first release goes from 2 to 1 and
    // returns, the second reaches 0 and opens the gate.
    if (gate.holder != QThread::currentThreadId() || --gate.depth > 0)
        return;
    gate.holder = nullptr;
    // Wakes all waiters, as each of them may go on; they then take turns on the write lock.
    gate.released.wakeAll();
}

// A snapshot, true for the holder's own thread as well. It may be outdated on return, so a write
// must rely on GatedWrite rather than on this.
bool FileSystemMemoStore::writesHeld()
{
    WriteGate &gate = writeGate();
    const QMutexLocker locker(&gate.mutex);
    return gate.holder != nullptr;
}

// The base class is built before the members, so the payload is still intact when its text is
// composed; only afterwards is it moved into m_payload.
MemoStoreError::MemoStoreError(Case which, QString payload)
    : DescribedError(std::string("memo store: ") +
                     (which == Case::duplicate    ? "duplicate "
                      : which == Case::notFound   ? "not found "
                      : which == Case::writesHeld ? "writes held "
                                                  : "audio file missing ") +
                     payload.toStdString())
    , m_case(which)
    , m_payload(std::move(payload))
{
}

QString MemoStoreError::description() const
{
    switch (m_case) {
    case Case::duplicate:
        return QCoreApplication::translate("MemoStoreError", "ce mémo existe déjà (%1)")
            .arg(m_payload);
    case Case::notFound:
        return QCoreApplication::translate("MemoStoreError", "mémo introuvable (%1)")
            .arg(m_payload);
    case Case::audioFileMissing:
        // The payload here is a path, of which the user is shown the file name alone.
        return QCoreApplication::translate("MemoStoreError", "fichier audio introuvable (%1)")
            .arg(nameOf(m_payload));
    case Case::writesHeld:
        return QCoreApplication::translate(
            "MemoStoreError",
            "la synchronisation remplace le coffre en ce moment ; réessayez dans un instant");
    }
    return {};
}

FileSystemMemoStore::FileSystemMemoStore(VaultLayout layout, FileSystemPointer fileSystem)
    : m_layout(std::move(layout))
    , m_fileSystem(std::move(fileSystem))
{
}

FileSystemPointer FileSystemMemoStore::defaultFileSystem()
{
    return PosixFileSystem::shared();
}

// A link counts as a file, while a folder, a missing entry or a status that cannot be read gives
// false.
bool FileSystemMemoStore::isFileAt(const QString &path) const
{
    try {
        const auto status = m_fileSystem->status(path);
        return status && (status->kind == FileKind::regularFile || status->kind == FileKind::link);
    } catch (const FileSystemError &) {
        return false;
    }
}

// Forms the location from the recording date, the id and the audio name, without checking that the
// files exist. Metadata with another createdAt can therefore point to another folder, where update
// would report notFound.
Memo FileSystemMemoStore::memoAt(const MemoMetadata &metadata) const
{
    return Memo{metadata, joined(m_layout.memoDirectory(metadata.createdAt), metadata.audio.file),
                m_layout.metadataURL(metadata.id, metadata.createdAt)};
}

VaultContents FileSystemMemoStore::contents() const
{
    return scan(m_layout.memosRootDirectory());
}

// The paths of each memo come from where its metadata was found, so these memos point into the
// trash and can be handed to restore or remove as they are.
VaultContents FileSystemMemoStore::trashContents() const
{
    return scan(m_layout.trashRootDirectory());
}

// Any failure to read or decode gives no memo instead of an error, which lets one damaged file be
// reported while the listing goes on.
std::optional<Memo> FileSystemMemoStore::readMemo(const QString &path) const
{
    try {
        const MemoMetadata metadata =
            MemoMetadataCoder::decode(m_fileSystem->readFile(path, maximumMetadataBytes));
        // A reader that forms the audio location from a name that is not bare would reach
        // outside the memo's folder (or be the folder itself): the file counts as unreadable.
        if (!AudioDescriptor::isBareFileName(metadata.audio.file))
            return std::nullopt;
        // The audio is looked for beside the metadata file, not where memoAt would place it, so
        // that trashed memos resolve too.
        return Memo{metadata, joined(folderOf(path), metadata.audio.file), path};
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QStringList FileSystemMemoStore::metadataPaths(QList<WalkedFolder> *walked) const
{
    return metadataPathsUnder(m_layout.memosRootDirectory(), walked);
}

QStringList FileSystemMemoStore::metadataPathsUnder(const QString &top,
                                                    QList<WalkedFolder> *walked) const
{
    // Walk the tree in name order, hidden entries and the insides of hidden folders skipped,
    // links never descended into; note every candidate metadata path in the order met.
    QStringList candidates;
    QList<QString> folders{top};
    try {
        // A missing top folder is an empty tree, and nothing is noted in walked.
        if (!m_fileSystem->status(top))
            return {};
    } catch (const FileSystemError &) {
        return {};
    }
    bool atTop = true;
    while (!folders.isEmpty()) {
        const QString folder = folders.takeLast();
        QList<FolderEntry> entries;
        if (walked) {
            std::optional<FileStatus> status;
            try {
                status = m_fileSystem->status(folder);
            } catch (const FileSystemError &) {
            }
            // Noted before the folder is listed, even when its status could not be read; that
            // entry then carries no status.
            walked->append({folder, status});
        }
        try {
            entries = m_fileSystem->list(folder, FileSystem::Hidden::skip);
        } catch (const FileSystemError &) {
            // A folder that is there but cannot be listed is a failure, never an empty vault.
            if (atTop)
                throw;
            continue; // an unreadable subfolder is passed over
        }
        atTop = false;
        QList<QString> subfolders;
        for (const FolderEntry &entry : entries) {
            const QString path = joined(folder, entry.name);
            if (isMemoMetadataName(entry.name))
                candidates.append(path);
            if (entry.kind == FileKind::folder)
                subfolders.append(path);
        }
        // Depth first, in name order: the first subfolder is taken next.
        std::reverse(subfolders.begin(), subfolders.end());
        // The list serves as a stack read from its end: for 2023 and 2024 it receives 2024 then
        // 2023, and takeLast gives 2023.
        folders.append(subfolders);
    }
    return candidates;
}

VaultContents FileSystemMemoStore::scan(const QString &top) const
{
    const QStringList candidates = metadataPathsUnder(top, nullptr);
    // Reading and decoding dominate a listing: spread them over the thread pool in chunks, then
    // gather the results in the order met.
    std::vector<std::optional<Memo>> decoded(size_t(candidates.size()));
    // Each index writes to its own slot of a vector sized beforehand, so the threads need no lock
    // between them.
    forEachInChunks(candidates.size(), decodeChunk,
                    [&](qsizetype i) { decoded[size_t(i)] = readMemo(candidates.at(i)); });

    VaultContents contents;
    contents.memos.reserve(candidates.size());
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (decoded[size_t(i)])
            contents.memos.append(std::move(*decoded[size_t(i)]));
        else
            contents.unreadable.append(candidates.at(i));
    }
    // Newest first; being stable, the sort leaves memos of the same instant in the order they were
    // met, so repeated listings agree.
    std::stable_sort(
        contents.memos.begin(), contents.memos.end(),
        [](const Memo &a, const Memo &b) { return a.metadata.createdAt > b.metadata.createdAt; });
    return contents;
}

// Moves the caller's audio file into the vault, then writes its metadata. An audio already at the
// target means a duplicate, and the caller's file stays where it was.
Memo FileSystemMemoStore::insert(const QString &audio, const MemoMetadata &metadata) const
{
    const GatedWrite write;
    requireBareAudioName(metadata);
    // Encoded before anything touches the disk, so that a failure here leaves no file to undo.
    const QByteArray bytes = MemoMetadataCoder::encode(metadata);
    const Memo memo = memoAt(metadata);
    m_fileSystem->createFolders(folderOf(memo.audioURL));
    if (m_fileSystem->exists(memo.audioURL))
        throw MemoStoreError::duplicate(metadata.id);
    try {
        m_fileSystem->moveNoReplace(audio, memo.audioURL);
    } catch (const FileSystemError &error) {
        // A file may still appear after the check above, put there by something outside this lock;
        // the move refuses to replace it, and the caller sees the same duplicate error.
        if (error.errorNumber() == EEXIST)
            throw MemoStoreError::duplicate(metadata.id);
        throw;
    }
    try {
        m_fileSystem->writeFileAtomically(memo.metadataURL, bytes);
    } catch (...) {
        // Without its metadata the audio would block every later attempt as a duplicate:
        // give it back to the caller.
        try {
            m_fileSystem->moveNoReplace(memo.audioURL, audio);
        } catch (const FileSystemError &) {
        }
        // Rethrows the failure of the metadata write, even when giving the audio back failed as
        // well.
        throw;
    }
    return memo;
}

Memo FileSystemMemoStore::update(const MemoMetadata &metadata) const
{
    const GatedWrite write;
    requireBareAudioName(metadata);
    const Memo memo = memoAt(metadata);
    // Only an existing memo can be updated; save is the variant that also creates one.
    if (!m_fileSystem->exists(memo.metadataURL))
        throw MemoStoreError::notFound(metadata.id);
    m_fileSystem->writeFileAtomically(memo.metadataURL, MemoMetadataCoder::encode(metadata));
    return memo;
}

// Puts a new audio in place, then the metadata that names it, and removes the old audio last, so
// the old file is still there if the metadata cannot be written. Going from a.wav to a.m4a: move
// a.m4a in, write the JSON, remove a.wav.
Memo FileSystemMemoStore::replaceAudio(const Memo &memo, const QString &file,
                                       const MemoMetadata &metadata) const
{
    const GatedWrite write;
    requireBareAudioName(metadata);
    const Memo result = memoAt(metadata);
    m_fileSystem->createFolders(folderOf(result.audioURL));
    // A file already at its final place needs no move.
    if (cleanedPath(file) != result.audioURL)
        m_fileSystem->moveReplacing(file, result.audioURL);
    m_fileSystem->writeFileAtomically(result.metadataURL, MemoMetadataCoder::encode(metadata));
    // When old and new share one path, the move has already replaced the old audio, and removing
    // it here would delete the new one.
    if (cleanedPath(memo.audioURL) != result.audioURL &&
        AudioDescriptor::isBareFileName(nameOf(memo.audioURL)) && isFileAt(memo.audioURL))
        m_fileSystem->removeFile(memo.audioURL);
    return result;
}

// Creates the metadata or replaces it, with no check of what is there; saveIfUnchanged adds that
// check.
Memo FileSystemMemoStore::save(const MemoMetadata &metadata) const
{
    const GatedWrite write;
    requireBareAudioName(metadata);
    const Memo memo = memoAt(metadata);
    m_fileSystem->createFolders(folderOf(memo.metadataURL));
    m_fileSystem->writeFileAtomically(memo.metadataURL, MemoMetadataCoder::encode(metadata));
    return memo;
}

// Writes to the location the memo carries, which may lie in the trash, and leaves the metadata as
// it is. That location comes from the caller, hence the check of its name first.
Memo FileSystemMemoStore::installAudio(const Memo &memo, const QString &file) const
{
    const GatedWrite write;
    requireSoundMemo(memo);
    m_fileSystem->createFolders(folderOf(memo.audioURL));
    m_fileSystem->moveReplacing(file, memo.audioURL);
    return memo;
}

bool FileSystemMemoStore::hasAudio(const Memo &memo) const
{
    return AudioDescriptor::isBareFileName(nameOf(memo.audioURL)) && isFileAt(memo.audioURL);
}

// Moves all the files or, when one move fails, puts the earlier ones back as far as it can.
// Callers hold the write lock, so no other store write in this process can take a target between
// the check and the moves.
void FileSystemMemoStore::moveAll(const QList<Move> &moves) const
{
    // Every target must be free before anything moves.
    for (const Move &move : moves) {
        if (m_fileSystem->exists(move.to))
            throw FileSystemError(FileOperation::moveNoReplace, move.from, EEXIST);
    }
    QList<Move> done;
    try {
        for (const Move &move : moves) {
            m_fileSystem->moveNoReplace(move.from, move.to);
            done.append(move);
        }
    } catch (...) {
        // Undone from the last move to the first.
        for (auto it = done.crbegin(); it != done.crend(); ++it) {
            try {
                m_fileSystem->moveNoReplace(it->to, it->from);
            } catch (const FileSystemError &) {
                // Keep putting back the others; the first error is the one reported.
            }
        }
        throw;
    }
}

// Moves the memo's files, names unchanged, into the folder of the given day. A file of the same
// name already there makes moveAll fail with EEXIST before anything has moved.
void FileSystemMemoStore::trash(const Memo &memo, const QDateTime &day) const
{
    const GatedWrite write;
    requireSoundMemo(memo);
    const auto metadataStatus = m_fileSystem->status(memo.metadataURL);
    if (!metadataStatus)
        throw FileSystemError(FileOperation::moveNoReplace, memo.metadataURL, ENOENT);
    if (metadataStatus->isFolder())
        throw FileSystemError(FileOperation::moveNoReplace, memo.metadataURL, EISDIR);
    const QList<QString> conflicts = conflictCopies(memo);
    const QString dayFolder = m_layout.trashDirectory(day);
    m_fileSystem->createFolders(dayFolder);

    QList<Move> moves;
    // A memo without its audio can still be trashed; its metadata and conflict copies go alone.
    if (isFileAt(memo.audioURL))
        moves.append({memo.audioURL, joined(dayFolder, nameOf(memo.audioURL))});
    moves.append({memo.metadataURL, joined(dayFolder, nameOf(memo.metadataURL))});
    for (const QString &conflict : conflicts)
        moves.append({conflict, joined(dayFolder, nameOf(conflict))});
    moveAll(moves);
}

// Unlike readMemo, lets read and decoding errors reach the caller.
MemoMetadata FileSystemMemoStore::readConflictCopy(const QString &path) const
{
    return MemoMetadataCoder::decode(m_fileSystem->readFile(path, maximumMetadataBytes));
}

// The reverse of trash: the target folder comes from the recording date in the metadata, not from
// the trash day, and is created again if it has gone.
Memo FileSystemMemoStore::restore(const Memo &memo) const
{
    const GatedWrite write;
    requireSoundMemo(memo);
    const auto metadataStatus = m_fileSystem->status(memo.metadataURL);
    if (!metadataStatus)
        throw FileSystemError(FileOperation::moveNoReplace, memo.metadataURL, ENOENT);
    if (metadataStatus->isFolder())
        throw FileSystemError(FileOperation::moveNoReplace, memo.metadataURL, EISDIR);
    // Looked up beside the trashed metadata, before the moves, so the copies return together with
    // the memo.
    const QList<QString> conflicts = conflictCopies(memo);
    const Memo restored = memoAt(memo.metadata);
    const QString monthFolder = folderOf(restored.metadataURL);
    m_fileSystem->createFolders(monthFolder);

    QList<Move> moves;
    if (isFileAt(memo.audioURL))
        moves.append({memo.audioURL, restored.audioURL});
    moves.append({memo.metadataURL, restored.metadataURL});
    for (const QString &conflict : conflicts)
        moves.append({conflict, joined(monthFolder, nameOf(conflict))});
    moveAll(moves);
    return restored;
}

void FileSystemMemoStore::remove(const Memo &memo) const
{
    const GatedWrite write;
    requireSoundMemo(memo);
    // Audio before metadata: if removing the audio fails, the memo is still listed and the removal
    // can be tried again.
    QList<QString> targets{memo.audioURL, memo.metadataURL};
    targets.append(conflictCopies(memo));

    const QString root = cleanedPath(m_layout.root());
    // The root is resolved as well, because a vault reached through a link would otherwise seem to
    // contain none of its resolved files.
    const QString resolvedRoot = m_fileSystem->resolvedPath(root);
    for (const QString &target : std::as_const(targets)) {
        // Both forms must lie in the vault: the cleaned path catches "..", the resolved one a link
        // that leads outside. The whole list is checked before the first removal, so a refusal
        // deletes nothing.
        if (!isWithin(cleanedPath(target), root) ||
            !isWithin(m_fileSystem->resolvedPath(target), resolvedRoot))
            throw MemoStoreError::notFound(memo.metadata.id);
        const auto status = m_fileSystem->status(target);
        if (status && status->isFolder())
            throw FileSystemError(FileOperation::removeFile, target, EISDIR);
    }
    for (const QString &target : std::as_const(targets)) {
        // Files already missing are passed over, so a removal cut short can be run again.
        if (m_fileSystem->status(target))
            m_fileSystem->removeFile(target);
    }
}

// Deletes whole day folders and returns how many memos they held, without their conflict copies.
// An error stops the purge, and the days already removed stay removed.
int FileSystemMemoStore::purgeTrash(const QDateTime &before) const
{
    const GatedWrite write;
    const QString trashRoot = m_layout.trashRootDirectory();
    if (!m_fileSystem->status(trashRoot))
        return 0;
    int total = 0;
    for (const FolderEntry &entry : m_fileSystem->list(trashRoot, FileSystem::Hidden::skip)) {
        const auto day = VaultLayout::trashDay(entry.name);
        // The day must be strictly earlier: a folder whose day equals the limit stays. Names that
        // are not a trash day are left alone, and so is anything that is not a real folder.
        if (!day || !(*day < before) || entry.kind != FileKind::folder)
            continue;
        const QString dayFolder = joined(trashRoot, entry.name);
        const QList<FolderEntry> inside = m_fileSystem->list(dayFolder, FileSystem::Hidden::skip);
        // Counted before removeTree, which leaves nothing to count.
        total += int(std::count_if(inside.cbegin(), inside.cend(), [](const FolderEntry &item) {
            return isMemoMetadataName(item.name);
        }));
        m_fileSystem->removeTree(dayFolder);
    }
    return total;
}

QList<QString> FileSystemMemoStore::conflictCopies(const Memo &memo) const
{
    const QString folder = folderOf(memo.metadataURL);
    if (!m_fileSystem->status(folder))
        return {};
    // For a.json the prefix is "a" followed by the marker, which ties a copy to its memo by name
    // alone, without opening it.
    const QString prefix = withoutExtension(nameOf(memo.metadataURL)) + VaultLayout::conflictMarker;
    QList<QString> copies;
    for (const FolderEntry &entry : m_fileSystem->list(folder, FileSystem::Hidden::include)) {
        if (entry.kind != FileKind::folder && entry.name.startsWith(prefix) &&
            entry.name.endsWith(QLatin1String(".json")))
            copies.append(joined(folder, entry.name));
    }
    return copies;
}

// Stores the bytes as given beside the memo's metadata and returns the path used. The name must be
// bare, since it is joined to the folder as it stands.
QString FileSystemMemoStore::writeConflictCopy(const QByteArray &data, const QString &name,
                                               const Memo &memo) const
{
    const GatedWrite write;
    if (!AudioDescriptor::isBareFileName(name))
        throw FileSystemError(FileOperation::createFile, name, EINVAL);
    const QString folder = folderOf(memo.metadataURL);
    m_fileSystem->createFolders(folder);
    QString base = name;
    // Removes the five characters of ".json" so that a counter can go before them: a.json, then
    // a-2.json, a-3.json. The ending stays ".json", which conflictCopies looks for.
    if (base.endsWith(QLatin1String(".json")))
        base.chop(5);
    QString candidate = joined(folder, base + QStringLiteral(".json"));
    for (int counter = 2; m_fileSystem->exists(candidate); ++counter)
        candidate = joined(folder, base + QLatin1Char('-') + QString::number(counter) +
                                       QStringLiteral(".json"));
    m_fileSystem->createFile(candidate, data);
    return candidate;
}

// No value means that the file is missing; one that exists but cannot be read or decoded throws,
// so callers can tell the two apart.
std::optional<MemoMetadata> FileSystemMemoStore::storedMetadata(const QString &metadataURL) const
{
    if (!m_fileSystem->status(metadataURL))
        return std::nullopt;
    return MemoMetadataCoder::decode(m_fileSystem->readFile(metadataURL, maximumMetadataBytes));
}

// Saves only if the disk still holds what the caller last saw: the expected metadata, compared as
// a whole, or no file when nothing was expected. The lock spans the reading and the save, so no
// store write in this process slips between them.
bool FileSystemMemoStore::saveIfUnchanged(const std::optional<Memo> &expected,
                                          const MemoMetadata &metadata) const
{
    // Kept outside the try: its JSONDecodingError must reach the caller, whereas inside it would
    // be taken for a changed file and give false.
    requireBareAudioName(metadata);
    const GatedWrite write;
    try {
        const QString path = expected ? expected->metadataURL : memoAt(metadata).metadataURL;
        const std::optional<MemoMetadata> current = storedMetadata(path);
        // A file that has vanished gives an empty optional, which differs from any expected
        // metadata and so counts as changed.
        if (expected ? current != expected->metadata : current.has_value())
            return false;
    } catch (const JSONDecodingError &) {
        return false;
    }
    save(metadata);
    return true;
}

// Applies the edits to the metadata read from disk under the lock, not to a copy of the caller's,
// so other fields saved in the meantime are kept.
FileSystemMemoStore::FieldsUpdate
FileSystemMemoStore::updateFields(const MemoID &id, const QDateTime &createdAt,
                                  const MemoFieldEdits &edits, const QDateTime &now,
                                  const std::optional<FieldTimestamps> &synced) const
{
    const GatedWrite write;
    const QString path = m_layout.metadataURL(id, createdAt);
    std::optional<MemoMetadata> stored = storedMetadata(path);
    // The file must also carry the requested id, otherwise the edits would go to another memo's
    // content.
    if (!stored || stored->id != id)
        throw MemoStoreError::notFound(id);
    requireBareAudioName(*stored);
    const bool changed = edits.applyTo(*stored, now, synced);
    // Edits that change nothing leave the file untouched, and the result says so.
    if (changed)
        m_fileSystem->writeFileAtomically(path, MemoMetadataCoder::encode(*stored));
    return {Memo{*stored, joined(folderOf(path), stored->audio.file), path}, changed};
}

// Works under the write lock, so that no store write of this process loses the temporary file it
// is still using. Returns the number of files actually removed.
int FileSystemMemoStore::removeLeftoverTemporaryFiles() const
{
    const GatedWrite write;
    int removed = 0;
    // memos/<year>/<month>: the folders the store writes metadata into.
    QList<QString> folders{m_layout.memosRootDirectory()};
    // Three levels: the memos folder, its years, their months. Anything deeper is not visited.
    for (int depth = 0; depth < 3 && !folders.isEmpty(); ++depth) {
        QList<QString> next;
        for (const QString &folder : std::as_const(folders)) {
            QList<FolderEntry> entries;
            try {
                if (!m_fileSystem->status(folder))
                    continue;
                // Hidden entries are wanted here because the temporary names start with a dot.
                entries = m_fileSystem->list(folder, FileSystem::Hidden::include);
            } catch (const FileSystemError &) {
                continue;
            }
            for (const FolderEntry &entry : entries) {
                const QString path = joined(folder, entry.name);
                if (entry.kind == FileKind::folder && !entry.isHidden()) {
                    next.append(path);
                } else if (entry.kind == FileKind::regularFile &&
                           isLeftoverTemporaryName(entry.name)) {
                    try {
                        // A file that cannot be removed is skipped and not counted; a later call
                        // meets it again.
                        m_fileSystem->removeFile(path);
                        ++removed;
                    } catch (const FileSystemError &) {
                    }
                }
            }
        }
        folders = next;
    }
    return removed;
}

} // namespace brivalen
