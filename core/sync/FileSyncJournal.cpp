/*
 * Keeps the sync history in one JSON file that is read whole and rewritten whole. load() and
 * record() share decode() but treat a bad file differently: load() returns an empty list and
 * leaves the file in place, while record() has readForUpdate() move it aside before it writes.
 * record() reads, changes and writes without a lock, so calls on the same file must not overlap,
 * or one of the new records is lost.
 */
#include "core/sync/FileSyncJournal.h"

#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONReader.h"
#include "core/foundation/VaultJSONWriter.h"

#include <QFileInfo>
#include <QJsonDocument>

#include <cerrno>

namespace brivalen {

namespace {

constexpr uint historyFolderMode = 0700;
constexpr uint historyFileMode = 0600;
// Numbered names tried beside "journal.json.damaged" before giving up.
constexpr int damagedNameAttempts = 100;

} // namespace

FileSyncJournal::FileSyncJournal(QString url, FileSystemPointer fileSystem)
    : m_url(std::move(url))
    , m_fileSystem(fileSystem ? std::move(fileSystem) : PosixFileSystem::shared())
{
}

QByteArray FileSyncJournal::encode(const QList<SyncJournalEntry> &entries)
{
    VaultJSONWriter writer(VaultJSONWriter::Layout::compact);
    writer.beginArray();
    for (const SyncJournalEntry &entry : entries)
        entry.write(writer);
    writer.endArray();
    return writer.take();
}

// All or nothing: one record that cannot be read fails the whole list, so a partial history is not
// taken for the full one.
QList<SyncJournalEntry> FileSyncJournal::decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted, QString(),
                                QStringLiteral("Le journal de synchronisation n'est pas lisible."));
    const VaultJSONArrayReader array(document.array());
    QList<SyncJournalEntry> entries;
    entries.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i)
        entries.append(SyncJournalEntry::fromJson(array.object(i)));
    return entries;
}

QList<SyncJournalEntry> FileSyncJournal::load() const
{
    try {
        if (!m_fileSystem->status(m_url))
            return {};
        return decode(m_fileSystem->readFile(m_url, maximumFileBytes));
    } catch (const FileSystemError &) {
    } catch (const JSONDecodingError &) {
    }
    return {};
}

// The stored records; a file that is there but unusable is moved aside first, so the rewrite
// that follows starts from an empty list without losing it.
QList<SyncJournalEntry> FileSyncJournal::readForUpdate() const
{
    // Outside the try, unlike in load(): if the file's status cannot be told, record() fails
    // rather than taking the history for missing and replacing it.
    if (!m_fileSystem->status(m_url))
        return {};
    try {
        return decode(m_fileSystem->readFile(m_url, maximumFileBytes));
    } catch (const FileSystemError &) {
    } catch (const JSONDecodingError &) {
    }
    // If the move throws, record() ends before its write and the history stays under its own name.
    moveAside();
    return {};
}

void FileSyncJournal::moveAside() const
{
    for (int attempt = 1; attempt <= damagedNameAttempts; ++attempt) {
        // The names tried are "journal.json.damaged", then "journal.json.damaged-2" and so on up
        // to "-100".
        const QString target =
            attempt == 1 ? damagedURL() : damagedURL() + u'-' + QString::number(attempt);
        try {
            m_fileSystem->moveNoReplace(m_url, target);
            return;
        } catch (const FileSystemError &error) {
            // Only a taken name leads to another attempt; any other error, or a taken name on the
            // last attempt, goes to the caller.
            if (error.errorNumber() != EEXIST || attempt == damagedNameAttempts)
                throw;
        }
    }
}

void FileSyncJournal::record(const SyncJournalEntry &entry) const
{
    m_fileSystem->createFolders(QFileInfo(m_url).absolutePath(), historyFolderMode);
    QList<SyncJournalEntry> entries = readForUpdate();
    entries.prepend(entry);
    // The newest is in front, so cutting the tail drops the oldest: 500 stored records and a new
    // one make 501, and the last goes.
    if (entries.size() > limit)
        entries.resize(limit);
    m_fileSystem->writeFileAtomically(m_url, encode(entries), historyFileMode);
}

void FileSyncJournal::clear() const
{
    if (m_fileSystem->status(m_url))
        m_fileSystem->removeFile(m_url);
}

} // namespace brivalen
