/*
 * Turns picked paths into attachments held in memory, and joins an import's result to the entry's
 * current list. Both functions work on a copy of the list they are given and hand it back only
 * once JournalEntry::validateAttachments has accepted it, so a throw leaves the caller's lists as
 * they were.
 */
#include "core/journal/JournalAttachmentLoader.h"

#include "core/foundation/CancellationError.h"
#include "core/foundation/FileSystem.h"
#include "core/journal/JournalEntryError.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>

namespace brivalen {

QList<JournalAttachment> loadJournalAttachments(const QStringList &paths,
                                                const QList<JournalAttachment> &existing,
                                                const std::atomic_bool *cancelled)
{
    if (paths.size() + existing.size() > JournalAttachment::maximumCount)
        throw JournalEntryError::tooLarge();
    QList<JournalAttachment> result = existing;
    for (const QString &path : paths) {
        // Asked once per path: a read that has begun is finished before a cancellation is noticed.
        if (cancelled && cancelled->load())
            throw CancellationError();
        const QFileInfo info(path);
        if (!info.exists())
            throw FileSystemError(FileOperation::status, path, ENOENT);
        if (!info.isFile())
            throw JournalEntryError::invalidFilename();
        // Refuses by the reported size first, so an oversized file is not read at all.
        if (info.size() > JournalAttachment::maximumBytes)
            throw JournalEntryError::tooLarge();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw FileSystemError(FileOperation::readFile, path, EACCES);
        const QByteArray data = file.read(JournalAttachment::maximumBytes + 1);
        // A failed read can return empty or short data, which looks like a small file; only the
        // error state tells the two apart.
        if (file.error() != QFileDevice::NoError)
            throw FileSystemError(FileOperation::readFile, path, EIO);
        result.append(JournalAttachment{QUuid::createUuid(), info.fileName(), data});
        // Validating after each file stops at the first one that breaks a limit. With three files
        // of 10 MiB and none before, the third brings the total to 30 MiB and fails, and later
        // paths stay unread.
        JournalEntry::validateAttachments(result);
    }
    return result;
}

QList<JournalAttachment> appendImportedAttachments(const QList<JournalAttachment> &current,
                                                   const QList<JournalAttachment> &added)
{
    QList<JournalAttachment> result = current;
    result.append(added);
    // Two lists that are valid alone can be too long together: 6 current and 6 added files make
    // 12, over the limit of 10.
    JournalEntry::validateAttachments(result);
    return result;
}

} // namespace brivalen
