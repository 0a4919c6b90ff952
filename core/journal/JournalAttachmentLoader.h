#pragma once

#include "core/journal/JournalEntry.h"

#include <QList>
#include <QStringList>

#include <atomic>

namespace brivalen {

// Reads picked files as attachments after the ones an entry already has, within the limits of an
// entry: at most 10 files, 16 MiB each (never more than 16 MiB + 1 byte is read from a file, so a
// file that grows while it is read still fails), 24 MiB in all, regular files with valid names.
// Returns existing followed by one new attachment per path, in path order, or throws: the caller
// gets the whole list or an error, never a part. Throws JournalEntryError::tooLarge (the count
// is checked before any file is touched) or invalidFilename, FileSystemError for a file that
// cannot be read and CancellationError before a file once cancelled is set. Runs on any thread.
QList<JournalAttachment> loadJournalAttachments(const QStringList &paths,
                                                const QList<JournalAttachment> &existing,
                                                const std::atomic_bool *cancelled = nullptr);

// The attachments an import added, appended to the list the entry holds now, which may have
// lost or gained files while the import ran; the whole list is validated again. Throws what
// JournalEntry::validateAttachments throws.
QList<JournalAttachment> appendImportedAttachments(const QList<JournalAttachment> &current,
                                                   const QList<JournalAttachment> &added);

} // namespace brivalen
