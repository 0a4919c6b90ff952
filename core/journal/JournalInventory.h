#pragma once

#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalEntryStore.h"

#include <QList>

#include <functional>

namespace brivalen {

// What the journal holds, counted one way for every screen that shows it (the vault overview, the
// export and the erase): the current revisions (those that no other supersedes) are read once;
// a note in several concurrent versions counts once. An entry is a note of kind journal (or without
// a document outside "pages/"), a page one of kind page (or without a document under "pages/")
// or a saved view, which the sidebar lists among the pages; both only outside the trash. Folders
// are neither.
struct JournalInventory {
    enum class Category { entry, page, folder, trashed };

    // The current revisions outside the trash, folders included, in file name order: what an
    // export writes.
    QList<JournalEntryFile> live;
    qint64 entries = 0;
    qint64 pages = 0;
    // Notes in the journal trash (folders apart), and how many of them are entries and pages.
    qint64 trashed = 0;
    qint64 trashedEntries = 0;
    qint64 trashedPages = 0;
    // The attached files of the current revisions of notes, trashed ones included.
    qint64 attachments = 0;
    qint64 folders = 0;
    // The files that the listing could not read.
    qint64 unreadable = 0;

    // Entries plus pages.
    qint64 notes() const { return entries + pages; }

    // The category of one revision.
    static Category categoryOf(const JournalEntryFile &file, const JournalEntry &entry);
    // Whether a revision lies in the pages' folder (a page or a folder, by where it is stored).
    static bool isPageFolder(const JournalEntryFile &file);
    // Lists the store and reads every current revision (its header only, unless a visitor wants
    // the whole entry with its media). Throws the store's errors: listing, verifying or reading.
    using Visitor = std::function<void(const JournalEntryFile &, const JournalEntry &, Category)>;
    static JournalInventory take(const JournalEntryStore &store, const Visitor &visit = {});
    // The same over a listing already taken.
    static JournalInventory of(const JournalEntryStore &store,
                               const JournalEntryStore::Contents &contents,
                               const Visitor &visit = {});
};

} // namespace brivalen
