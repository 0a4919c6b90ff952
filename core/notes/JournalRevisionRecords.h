#pragma once

#include "core/foundation/CancellationError.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace brivalen {

class JournalEntryStore;

// The headers of every readable revision of the journal store, read once per mirror pass and kept
// current while the pass commits revisions: lookups by revision file name and by the fingerprint
// of the note a revision was imported from. Never stored.
//
// A load remembers, in memory, the header of each revision file it read with the file's facts
// (size, nanosecond times, inode) once they are settled, as the mirror does for its notes; the
// next load of the same store takes the header of a revision whose facts are unchanged from there
// instead of reading and verifying the file again. A folder of the store is listed again only
// when its own facts changed, and a load that finds every listing and fact unchanged gives the
// records of the last one again.
struct JournalRevisionRecords {
    using Headers = QHash<JournalEntryFile, JournalEntry>;

    QList<JournalEntryFile> files; // the listing, unreadable headers included
    QStringList unreadable;        // what the listing refused
    Headers headers;
    QHash<QString, JournalEntryFile> byFilename;
    QHash<QString, JournalEntryFile> byFingerprint;
    // Names records as one load gave them: records given again by a later load with nothing
    // changed carry the same number; 0 once a revision is entered. Never stored.
    quint64 snapshot = 0;

    // Lists the store and reads every revision header; a revision that fails verification or
    // decoding is left out silently. Throws the listing's errors and CancellationError.
    static JournalRevisionRecords load(const JournalEntryStore &store,
                                       const CancellationCheck &isCancelled = {});

    // Files no header supersedes, sorted by relative path (code points of the composed texts).
    static QList<JournalEntryFile> currentRevisionFiles(const Headers &headers);
    // At most one current file per entry, neither trashed nor a folder, in that order.
    static QList<JournalEntryFile> liveDocumentFiles(const Headers &headers);
    // The same from the current files already sorted.
    static QList<JournalEntryFile> liveDocumentFiles(const Headers &headers,
                                                     const QList<JournalEntryFile> &current);

    // Enters a revision committed during the pass.
    void index(const JournalEntryFile &file, const JournalEntry &header);
};

} // namespace brivalen
