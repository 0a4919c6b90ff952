#pragma once

#include "core/journal/JournalEntryStore.h"
#include "core/notes/JournalDraft.h"
#include "core/notes/JournalDraftAccess.h"
#include "core/notes/JournalDraftStore.h"

#include <QDateTime>
#include <QUuid>

#include <optional>

namespace brivalen {

// A stored draft of a new journal entry and the identifier its file is named by.
struct DayDraft {
    JournalDraft draft;
    QUuid newDraftID;
};

// The stored draft of a new journal entry (not a page or folder) begun on the local calendar day
// of day, in the store's listing order; runs inside the gate. Throws the store's errors.
std::optional<DayDraft> findDayDraft(JournalDraftAccess &access, const JournalDraftStore &store,
                                     const QDateTime &day);

// Whether the revision holds exactly the draft's content (text, media, document, knowledge and
// organisation, an absent organisation counting as an empty one); a trashed revision never does.
bool revisionMatchesDraft(const JournalEntryFile &file, const JournalEntryStore &store,
                          const JournalDraft &draft);

// Whether a current revision of the entry (the edited one's, else the draft's) already holds the
// draft, which is then obsolete. Throws the store's errors.
bool draftAlreadySaved(const JournalEntryStore &store,
                       const std::optional<JournalEntryFile> &editing, const JournalDraft &draft);

} // namespace brivalen
