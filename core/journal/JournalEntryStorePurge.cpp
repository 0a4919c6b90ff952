/*
 * Marks trashed entries and memos as purged by recording their names. A purge gathers the names,
 * writes them as compact JSON to a record in .purged whose file name is the checksum of its own
 * bytes, and then clears out media that is neither referred to by a listed revision nor pinned.
 * Reading goes the other way: purgeRecords() checks the stored records and recordedPurgeNames()
 * merges their names, from which purgedMemoIDs() picks the memos. Methods holding lock() call
 * others that take it again, so that mutex has to be recursive.
 */
#include "core/journal/JournalEntryStore.h"

#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalLinks.h"
#include "core/journal/JournalText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

namespace brivalen {

namespace {

// Memo identifiers and revision file names share one list in a record, and this prefix tells them
// apart.
const QString memoPrefix = QStringLiteral("memo:");

bool isRecordName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-f0-9]{64}\\.purge$"));
    return pattern.match(name).hasMatch();
}

QString purgeFolder(const QString &store)
{
    return store + QStringLiteral("/.purged");
}

} // namespace

// Throws unless the record is intact. The checksum is taken from the file at location while the
// names are parsed from bytes, so the caller must pass the bytes of that same file.
QStringList JournalEntryStore::validatePurgeRecord(const QString &name, const QByteArray &bytes,
                                                   const QString &location) const
{
    if (!isRecordName(name))
        throw JournalEntryError::checksumMismatch();
    QString digest;
    try {
        digest = m_checksum->checksumOfFile(location);
    } catch (const ChecksumFileError &error) {
        throw FileSystemError(FileOperation::readFile, location, error.errorNumber());
    }
    if (digest + QStringLiteral(".purge") != name)
        throw JournalEntryError::checksumMismatch();
    const QStringList names = VaultJSONReader::parse(bytes).array("names").strings();
    // A record holds 1 to maximumPurgeNames names without repeats: for ["a", "a"] the set has one
    // element and the list two, so it is refused.
    if (names.isEmpty() || names.size() > maximumPurgeNames ||
        QSet<QString>(names.cbegin(), names.cend()).size() != names.size())
        throw JournalEntryError::invalidEntry();
    for (const QString &item : names) {
        if (item.startsWith(memoPrefix)) {
            if (!MemoID::validated(QStringView(item).mid(memoPrefix.size())))
                throw JournalEntryError::invalidEntry();
        } else {
            // The result is dropped; the call matters only because a name that make() rejects by
            // throwing rejects the record with it.
            JournalEntryFile::make(item);
        }
    }
    return names;
}

void JournalEntryStore::quarantine(const QString &path) const
{
    requireInside(path);
    ensureDirectory(quarantineDirectory());
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // The eight random characters let one name be set aside repeatedly, as x.purge-1f2e3d4c and
    // x.purge-90ab12cd, and moveNoReplace() keeps an earlier copy from being overwritten.
    const QString target = quarantineDirectory() + QLatin1Char('/') + name + QLatin1Char('-') +
                           QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    m_fileSystem->moveNoReplace(path, target);
    m_fileSystem->syncFolder(quarantineDirectory());
}

QMap<QString, QByteArray> JournalEntryStore::purgeRecords() const
{
    QMutexLocker locker(&lock());
    QMap<QString, QByteArray> records;
    const QString folder = purgeFolder(m_directory);
    if (!m_fileSystem->status(folder))
        return records;
    ensureDirectory(folder);
    for (const FolderEntry &entry : m_fileSystem->list(folder, FileSystem::Hidden::skip)) {
        const QString path = folder + QLatin1Char('/') + entry.name;
        // A record that can never be read is set aside rather than blocking every listing.
        try {
            // The entry may have gone since the folder was listed, in which case it is skipped.
            const auto status = m_fileSystem->status(path);
            if (!status)
                continue;
            // Throwing here leads to the catch below, so a subfolder or an oversized file is
            // quarantined before anything is read from it.
            if (status->kind != FileKind::regularFile || status->size > maximumPurgeRecordBytes)
                throw JournalEntryError::invalidEntry();
            const QByteArray bytes = m_fileSystem->readFile(path, maximumPurgeRecordBytes);
            validatePurgeRecord(entry.name, bytes, path);
            records.insert(entry.name, bytes);
        } catch (const JournalEntryError &) {
            quarantine(path);
        } catch (const JSONDecodingError &) {
            quarantine(path);
        }
    }
    return records;
}

QSet<QString> JournalEntryStore::purgedNames() const
{
    return recordedPurgeNames();
}

QSet<QString> JournalEntryStore::recordedPurgeNames() const
{
    QMutexLocker locker(&lock());
    QSet<QString> names;
    const auto records = purgeRecords();
    for (const QByteArray &bytes : records) {
        // These bytes already parsed once in purgeRecords(). A name found in several records ends
        // up in the set once.
        for (const QString &name : VaultJSONReader::parse(bytes).array("names").strings())
            names.insert(name);
    }
    return names;
}

QSet<MemoID> JournalEntryStore::purgedMemoIDs() const
{
    QSet<MemoID> identifiers;
    for (const QString &name : purgedNames()) {
        if (!name.startsWith(memoPrefix))
            continue;
        if (auto id = MemoID::validated(QStringView(name).mid(memoPrefix.size())))
            identifiers.insert(*id);
    }
    return identifiers;
}

void JournalEntryStore::recordPurge(const QString &name, const QByteArray &bytes) const
{
    QMutexLocker locker(&lock());
    if (!isRecordName(name))
        throw JournalEntryError::checksumMismatch();
    const QString folder = purgeFolder(m_directory);
    ensureDirectory(folder);
    if (bytes.size() > maximumPurgeRecordBytes)
        throw JournalEntryError::tooLarge();
    // Staging in the folder of the target keeps the move within one directory, and a record gets
    // its final name after it has passed validation.
    const QString staging = folder + QLatin1Char('/') + stagingName();
    m_fileSystem->createFile(staging, bytes);
    try {
        validatePurgeRecord(name, bytes, staging);
        const QString target = folder + QLatin1Char('/') + name;
        // A regular file of this name may be replaced, because the name is the checksum and so
        // stands for the same bytes.
        if (const auto status = m_fileSystem->status(target);
            status && status->kind != FileKind::regularFile)
            throw JournalEntryError::invalidFilename();
        m_fileSystem->moveReplacing(staging, target);
        m_fileSystem->syncFolder(folder);
    } catch (...) {
        removeQuietly(staging);
        throw;
    }
}

// Walks the supersedes links from the given files and returns their names together with those of
// their ancestors. If C supersedes B and B supersedes A, starting from C gives C, B and A. A name
// without a header is included but leads no further, and the visited check ends the walk even on a
// cycle.
QSet<QString> JournalEntryStore::supersededNames(const QList<JournalEntryFile> &files,
                                                 const QHash<QString, JournalEntry> &headers)
{
    QList<QString> stack;
    for (const JournalEntryFile &file : files)
        stack.append(file.filename);
    QSet<QString> visited;
    while (!stack.isEmpty()) {
        const QString name = stack.takeLast();
        if (visited.contains(name))
            continue;
        visited.insert(name);
        if (const auto found = headers.constFind(name); found != headers.cend())
            stack.append(found->supersedes.value_or(QStringList()));
    }
    return visited;
}

int JournalEntryStore::purgeTrash(const QList<MemoID> &memoIDs) const
{
    QMutexLocker locker(&lock());
    const Contents listing = contents();
    if (!listing.unreadable.isEmpty())
        throw JournalEntryError::invalidEntry();
    QSet<QString> names;
    for (const MemoID &memo : memoIDs) {
        // A default-made identifier is empty and names no memo.
        if (!MemoID::validated(memo.rawValue()))
            throw JournalEntryError::invalidEntry();
        names.insert(memoPrefix + memo.rawValue());
    }
    QHash<QUuid, QList<JournalEntryFile>> byEntry;
    // A QHash iterates in no fixed order, so the identifiers are kept separately in the order they
    // were first listed.
    QList<QUuid> order;
    for (const JournalEntryFile &file : listing.files) {
        if (!byEntry.contains(file.id))
            order.append(file.id);
        byEntry[file.id].append(file);
    }
    int count = 0;
    for (const QUuid &id : order) {
        const QList<JournalEntryFile> &files = byEntry[id];
        // Each revision file is read once: its header serves both the current revisions and
        // the closures.
        QHash<QString, JournalEntry> headers;
        for (const JournalEntryFile &file : files)
            headers.insert(file.filename, header(file));
        const QList<JournalEntryFile> current = currentAmong(files, headers);
        QList<JournalEntryFile> trashed;
        QList<JournalEntryFile> live;
        for (const JournalEntryFile &file : current)
            (headers.value(file.filename).isTrashed() ? trashed : live).append(file);
        // History shared with a live revision must survive. If trashed T supersedes A and B while
        // live L supersedes A, kept is L and A, and T and B are purged.
        const QSet<QString> kept = supersededNames(live, headers);
        for (const QString &name : supersededNames(trashed, headers)) {
            if (!kept.contains(name))
                names.insert(name);
        }
        // Counts trashed current revisions, not the names recorded: a head with three ancestors
        // adds 1, and memos add nothing.
        count += int(trashed.size());
    }
    if (names.isEmpty()) {
        collectMedia();
        return 0;
    }
    // Sorting makes the bytes, and with them the record name, depend on the set of names alone,
    // not on hash order.
    QStringList sorted(names.cbegin(), names.cend());
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return JournalText::compare(a, b) < 0; });
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{"names", QJsonArray::fromStringList(sorted)}})
            .toJson(QJsonDocument::Compact);
    recordPurge(m_checksum->checksumOfData(bytes) + QStringLiteral(".purge"), bytes);
    if (!contents().unreadable.isEmpty())
        throw JournalEntryError::invalidEntry();
    collectMedia();
    return count;
}

void JournalEntryStore::collectMedia() const
{
    QMutexLocker locker(&lock());
    const QString folder = m_directory + QStringLiteral("/.media");
    if (!m_fileSystem->status(folder))
        return;
    ensureDirectory(folder);
    const Contents listing = contents();
    // An unreadable item could refer to a payload that would then look unused, so nothing is
    // removed.
    if (!listing.unreadable.isEmpty())
        return;
    QSet<QString> referenced;
    for (const JournalEntryFile &file : listing.files) {
        const Record record = decodeRecord(readRevisionBytes(absolute(file.relativePath())), file);
        if (record.media)
            referenced.insert(record.media->digest);
    }
    for (const FolderEntry &entry : m_fileSystem->list(folder, FileSystem::Hidden::skip)) {
        if (!entry.name.endsWith(QStringLiteral(".media")) || entry.kind != FileKind::regularFile)
            continue;
        // Cuts the six characters of ".media", turning ab12.media into ab12.
        const QString digest = entry.name.chopped(6);
        const QString path = folder + QLatin1Char('/') + entry.name;
        // Pins are compared as whole paths, so the path built here must be spelled exactly as
        // mediaLocation() spells it, or a pinned payload would be removed.
        if (!JournalText::isLowerHexDigest(digest) || referenced.contains(digest) || isPinned(path))
            continue;
        m_fileSystem->removeFile(path);
    }
}

} // namespace brivalen
