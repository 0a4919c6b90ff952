#pragma once

#include "core/foundation/FileSystem.h"
#include "core/sync/SyncJournalEntry.h"

#include <QList>
#include <QString>

namespace brivalen {

// The sync history file "journal.json": the records as one compact JSON array, newest first, at
// most `limit` of them. Created owner-only (folder 0700, file 0600) and written atomically. It
// holds no state but its location: every call reads or writes the file afresh.
class FileSyncJournal {
public:
    static constexpr qsizetype limit = 500;
    // A history above this size is not read; it counts as damaged.
    static constexpr qint64 maximumFileBytes = qint64(64) * 1024 * 1024;

    explicit FileSyncJournal(QString url, FileSystemPointer fileSystem = {});

    const QString &url() const { return m_url; }
    // Where record() moves a history it cannot read before it writes a new one.
    QString damagedURL() const { return m_url + QStringLiteral(".damaged"); }

    // The stored records, newest first; empty when the file is missing, unreadable or does not
    // decode. Never fails.
    QList<SyncJournalEntry> load() const;
    // Adds the record as the newest and drops the oldest beyond the limit. A file that is there
    // but cannot be read or decoded is first moved aside (damagedURL(), or a numbered name beside
    // it when that is taken), so that no history is written over. Throws FileSystemError or
    // JSONEncodingError; the old file then stays as it was.
    void record(const SyncJournalEntry &entry) const;
    // Deletes the file; a missing file is no error. Throws FileSystemError.
    void clear() const;

    // The file's form of a list of records, and back (throws JSONDecodingError).
    static QByteArray encode(const QList<SyncJournalEntry> &entries);
    static QList<SyncJournalEntry> decode(const QByteArray &bytes);

private:
    QList<SyncJournalEntry> readForUpdate() const;
    void moveAside() const;

    QString m_url;
    FileSystemPointer m_fileSystem;
};

} // namespace brivalen
