/*
 * Replaces several journal revisions as one unit. commitBatch writes the successors into a folder
 * of their own under .folder-moves and writes the manifest last; that manifest is the commit
 * point. A failure before it discards the folder, while a batch that has it is carried to its
 * destinations by completeFolderMoves. That step can be repeated after an interruption, because
 * completeBatch skips revisions that already sit in place. Both entry points hold the store's lock
 * while they work on the folder.
 */
#include "core/journal/JournalEntryStore.h"

#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalEntryError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSet>

#include <cerrno>

namespace brivalen {

namespace {

const QString manifestName = QStringLiteral("manifest.json");
const QString stagedName = QStringLiteral("snapshot.pending");

QString batchParentOf(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

// The length test admits only the 36-character form with hyphens. Lowering the case first lets a
// name in upper case match as well.
bool isBatchName(const QString &name)
{
    return name.size() == 36 && JournalEntryFile::parseLowerUuid(name.toLower()).has_value();
}

} // namespace

QList<JournalEntryFile> JournalEntryStore::commitBatch(const QList<BatchItem> &items) const
{
    noteWriteBegins();
    QMutexLocker locker(&lock());
    if (items.isEmpty())
        return {};
    if (items.size() > maximumBatchRevisions)
        throw JournalEntryError::tooLarge();
    // All items are checked before anything is staged, so one entry held for editing refuses the
    // whole batch and leaves no folder behind.
    for (const BatchItem &item : items)
        refuseHeldForEditing(item.replaced.id);
    const QString batchFolder = m_directory + QStringLiteral("/.folder-moves/") +
                                JournalEntryFile::uuidText(QUuid::createUuid());
    ensureDirectory(batchFolder);
    bool committed = false;
    QList<JournalEntryFile> result;
    try {
        QJsonArray manifest;
        for (const BatchItem &item : items) {
            const Record replaced = readRecord(item.replaced, fileURL(item.replaced));
            const std::optional<QString> reuse =
                replaced.media ? std::optional<QString>(replaced.media->digest) : std::nullopt;
            const QByteArray bytes = encodeRevision(item.successor, reuse);
            if (bytes.size() > JournalEntry::maximumFileBytes)
                throw JournalEntryError::tooLarge();
            // The final file name is known only once stageRevision returns, so each revision is
            // staged under one fixed name and then renamed. The rename also frees the fixed name
            // for the next item.
            const QString staging = batchFolder + QLatin1Char('/') + stagedName;
            const JournalEntryFile file = stageRevision(item.successor, bytes, staging);
            m_fileSystem->moveNoReplace(staging, batchFolder + QLatin1Char('/') + file.filename);
            result.append(file);
            manifest.append(file.relativePath());
        }
        QByteArray bytes = QJsonDocument(manifest).toJson(QJsonDocument::Compact);
        // In JSON an escaped slash reads back as a plain one, so completeBatch gets the same
        // relative paths from the manifest.
        bytes.replace("/", "\\/");
        m_fileSystem->writeFileAtomically(batchFolder + QLatin1Char('/') + manifestName, bytes);
        committed = true;
    } catch (...) {
        discardBatch(committed, batchFolder);
        throw;
    }
    completeFolderMoves();
    return result;
}

// Cleanup errors are swallowed so that the caller rethrows the failure that ended the batch. A
// folder left over this way without a manifest is removed by a later completeBatch.
void JournalEntryStore::discardBatch(bool committed, const QString &batchFolder) const
{
    if (committed)
        return;
    try {
        requireInside(batchFolder);
        m_fileSystem->removeTree(batchFolder);
    } catch (const std::exception &) {
    }
}

void JournalEntryStore::completeFolderMoves() const
{
    // commitBatch calls this with the lock already held, so the lock must let the same thread
    // enter twice.
    QMutexLocker locker(&lock());
    const QString movesFolder = m_directory + QStringLiteral("/.folder-moves");
    if (!m_fileSystem->status(movesFolder))
        return;
    ensureDirectory(movesFolder);
    for (const FolderEntry &entry : m_fileSystem->list(movesFolder)) {
        // Only batch folders take part; anything else a person or a tool left here is ignored.
        if (entry.kind != FileKind::folder || !isBatchName(entry.name))
            continue;
        const QString batchFolder = movesFolder + QLatin1Char('/') + entry.name;
        try {
            completeBatch(batchFolder);
        } catch (const JournalEntryError &) {
            quarantine(batchFolder);
        } catch (const JSONDecodingError &) {
            quarantine(batchFolder);
        } catch (const FileSystemError &error) {
            // A missing file means that this batch can never be completed, so it is set aside and
            // the loop goes on. Other file system errors may pass, so they go to the caller and
            // the batch stays for another run.
            if (error.errorNumber() != ENOENT)
                throw;
            quarantine(batchFolder);
        }
    }
}

void JournalEntryStore::completeBatch(const QString &batchFolder) const
{
    const QString manifestPath = batchFolder + QLatin1Char('/') + manifestName;
    const auto manifestStatus = m_fileSystem->status(manifestPath);
    // Without a manifest the batch was never committed, so its staged files are dropped and the
    // store keeps its old revisions.
    if (!manifestStatus) {
        requireInside(batchFolder);
        m_fileSystem->removeTree(batchFolder);
        return;
    }
    if (manifestStatus->kind != FileKind::regularFile ||
        manifestStatus->size > maximumManifestBytes)
        throw JournalEntryError::invalidFilename();
    const QByteArray bytes = m_fileSystem->readFile(manifestPath, maximumManifestBytes);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray())
        throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted, manifestName);
    const QStringList paths = VaultJSONArrayReader(document.array(), manifestName).strings();
    // A set drops duplicates: three paths of which two are equal give a set of two, and the batch
    // is refused.
    if (paths.isEmpty() || paths.size() > maximumBatchRevisions ||
        QSet<QString>(paths.cbegin(), paths.cend()).size() != paths.size())
        throw JournalEntryError::invalidEntry();
    QList<JournalEntryFile> files;
    for (const QString &path : paths)
        files.append(JournalEntryFile::fromRelativePath(path));
    // The first pass proves that each revision is valid either at its destination or in the batch
    // folder, and readRecord throws if it is neither. Only then does the second pass write, so a
    // damaged batch changes nothing in the store.
    QList<bool> inPlace;
    for (const JournalEntryFile &file : files) {
        const bool valid = holdsValidRevision(file, absolute(file.relativePath()));
        if (!valid)
            readRecord(file, batchFolder + QLatin1Char('/') + file.filename);
        inPlace.append(valid);
    }
    for (qsizetype index = 0; index < files.size(); ++index) {
        if (inPlace[index])
            continue;
        const JournalEntryFile &file = files[index];
        const QString destination = absolute(file.relativePath());
        ensureDirectory(batchParentOf(destination));
        if (const auto status = m_fileSystem->status(destination);
            status && status->kind == FileKind::link)
            throw JournalEntryError::invalidFilename();
        m_fileSystem->writeFileAtomically(
            destination, m_fileSystem->readFile(batchFolder + QLatin1Char('/') + file.filename,
                                                JournalEntry::maximumFileBytes));
        validateFile(file, destination);
    }
    // The batch folder goes last. Until then an interrupted run can start over from the staged
    // copies.
    requireInside(batchFolder);
    m_fileSystem->removeTree(batchFolder);
}

} // namespace brivalen
