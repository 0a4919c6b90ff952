/*
 * Answers two questions about stored drafts: whether a new journal entry was already begun on a
 * given day, and whether a draft's content has already reached the journal. The first search runs
 * in one pass through the gate, the second compares the draft with the entry's current revisions
 * and changes nothing.
 */
#include "core/notes/JournalDraftChecks.h"

namespace brivalen {

std::optional<DayDraft> findDayDraft(JournalDraftAccess &access, const JournalDraftStore &store,
                                     const QDateTime &day)
{
    return access.perform([&]() -> std::optional<DayDraft> {
        // Days are compared in local time: at UTC+2, a draft created at 22:30 UTC on 1 May belongs
        // to 2 May.
        const QDate wanted = day.toLocalTime().date();
        for (const JournalDraftReference &reference : store.references()) {
            if (reference.editing || !reference.newDraftID)
                continue;
            // A store takes the file name and the expected draft id from its own newDraftID, so
            // each listed draft needs a store made for it.
            const JournalDraftStore named(store.directory(), reference.newDraftID,
                                          store.fileSystem());
            const std::optional<JournalDraft> draft = named.load(std::nullopt);
            if (!draft)
                continue;
            if (draft->document && draft->document->kind != JournalDocument::Kind::journal)
                continue;
            if (draft->createdAt.toLocalTime().date() == wanted)
                return DayDraft{*draft, *reference.newDraftID};
        }
        return std::nullopt;
    });
}

bool revisionMatchesDraft(const JournalEntryFile &file, const JournalEntryStore &store,
                          const JournalDraft &draft)
{
    const JournalEntry entry = store.load(file);
    if (entry.isTrashed())
        return false;
    const JournalOrganization none = JournalOrganization::make({}, {});
    // Only organization treats absent and empty alike. For the optional lists an empty one differs
    // from an absent one, which is why JournalDraft::make turns empty into absent. The creation
    // date is not compared.
    return entry.text == draft.text && entry.photo == draft.photo && entry.place == draft.place &&
           entry.handwriting == draft.handwriting && entry.audio == draft.audio &&
           entry.document == draft.document && entry.extraPhotos == draft.extraPhotos &&
           entry.attachments == draft.attachments && entry.knowledge == draft.knowledge &&
           entry.organization.value_or(none) == draft.organization.value_or(none);
}

bool draftAlreadySaved(const JournalEntryStore &store,
                       const std::optional<JournalEntryFile> &editing, const JournalDraft &draft)
{
    const QUuid id = editing ? editing->id : draft.id;
    QList<JournalEntryFile> files;
    for (const JournalEntryFile &file : store.contents().files) {
        if (file.id == id)
            files.append(file);
    }
    // One entry may have several current revisions; a single match is enough.
    for (const JournalEntryFile &file : store.currentRevisions(files)) {
        if (revisionMatchesDraft(file, store, draft))
            return true;
    }
    return false;
}

} // namespace brivalen
