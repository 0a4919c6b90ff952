#pragma once

#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalEntryStore.h"

#include <QList>

namespace brivalen {

// One current revision of a journal entry with its decoded entry, identified by the revision's
// file name.
struct JournalVersion {
    JournalEntryFile file;
    JournalEntry entry;

    const QString &id() const { return file.filename; }
    bool operator==(const JournalVersion &) const = default;
};

// Orders versions by the entry's modification time, or its creation time when it was never
// modified, earliest first; equal times keep their order.
void sortVersionsByDate(QList<JournalVersion> &versions);

// The concurrent current revisions of an edited entry, or the one newer revision that replaced
// it.
struct CurrentVersions {
    QList<JournalVersion> versions;
    std::optional<JournalEntryFile> newer;
};

// Two or more current revisions of revision's entry: each with its entry, ordered by date; one
// current revision other than revision: that one as the newer; otherwise nothing. Throws the
// store's errors.
CurrentVersions loadCurrentVersions(const JournalEntryStore &store,
                                    const JournalEntryFile &revision);

} // namespace brivalen
