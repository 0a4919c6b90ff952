/*
 * Sorts the current revisions of a journal store into entries, pages, folders and trash, and
 * counts them by identifier. The call `take` lists the store and hands the listing to `of`, which
 * reads each current revision, classifies it with `categoryOf`, and gathers identifiers in sets
 * whose sizes become the totals. Without a visitor it reads through `inventory`; with one it loads
 * the entry and passes it on.
 */
#include "core/journal/JournalInventory.h"

#include <QHash>
#include <QSet>

#include <QUuid>
#include <algorithm>

namespace brivalen {

namespace {

JournalDocument::Kind kindOf(const JournalEntryFile &file, const JournalEntry &entry)
{
    return entry.document                         ? entry.document->kind
           : JournalInventory::isPageFolder(file) ? JournalDocument::Kind::page
                                                  : JournalDocument::Kind::journal;
}

// A page by its kind, or a saved view, which the sidebar lists among the pages whatever its kind.
bool isPage(const JournalEntryFile &file, const JournalEntry &entry)
{
    return kindOf(file, entry) == JournalDocument::Kind::page ||
           (entry.knowledge && entry.knowledge->savedView);
}

} // namespace

bool JournalInventory::isPageFolder(const JournalEntryFile &file)
{
    return file.directory.startsWith(QStringLiteral("pages/"));
}

JournalInventory::Category JournalInventory::categoryOf(const JournalEntryFile &file,
                                                        const JournalEntry &entry)
{
    const JournalDocument::Kind kind = kindOf(file, entry);
    // Tested before the trash, so a trashed folder still comes back as a folder; `of` has to look
    // at `isTrashed` again for it.
    if (kind == JournalDocument::Kind::folder)
        return Category::folder;
    if (entry.isTrashed())
        return Category::trashed;
    return isPage(file, entry) ? Category::page : Category::entry;
}

JournalInventory JournalInventory::take(const JournalEntryStore &store, const Visitor &visit)
{
    return of(store, store.contents(), visit);
}

JournalInventory JournalInventory::of(const JournalEntryStore &store,
                                      const JournalEntryStore::Contents &contents,
                                      const Visitor &visit)
{
    JournalInventory inventory;
    inventory.unreadable = contents.unreadable.size();
    // Sets hold identifiers, so two live entry versions of one note add one. A note with one
    // version live and another trashed is in two sets and counts in both totals.
    QSet<QUuid> entries;
    QSet<QUuid> pages;
    QSet<QUuid> trashed;
    QSet<QUuid> folders;
    QSet<QUuid> trashedPages;
    // A note in several concurrent versions counts the files of its fullest version.
    QHash<QUuid, qint64> attachments;
    for (const JournalEntryFile &file : store.currentRevisions(contents.files)) {
        JournalEntry entry;
        qint64 attached = 0;
        if (visit) {
            entry = store.load(file);
            attached = entry.attachments ? entry.attachments->size() : 0;
        } else {
            JournalEntryStore::InventoryResult read = store.inventory(file, false);
            entry = std::move(read.entry);
            attached = read.inventory.attachmentNames.size();
        }
        const Category category = categoryOf(file, entry);
        // Versions with 2 and 3 attached files give 3, not 5.
        if (category != Category::folder && attached > 0)
            attachments[file.id] = std::max(attachments.value(file.id), attached);
        switch (category) {
        case Category::entry:
            entries.insert(file.id);
            break;
        case Category::page:
            pages.insert(file.id);
            break;
        case Category::trashed:
            trashed.insert(file.id);
            if (isPage(file, entry))
                trashedPages.insert(file.id);
            break;
        case Category::folder:
            if (!entry.isTrashed())
                folders.insert(file.id);
            break;
        }
        // A trashed folder has category folder, so testing for `Category::trashed` alone would let
        // it into `live`.
        if (category != Category::trashed && !(category == Category::folder && entry.isTrashed()))
            inventory.live.append(file);
        // Runs for each current revision, trashed ones and concurrent versions included, so a
        // visitor may see the same identifier twice.
        if (visit)
            visit(file, entry, category);
    }
    inventory.entries = entries.size();
    inventory.pages = pages.size();
    inventory.trashed = trashed.size();
    inventory.trashedPages = trashedPages.size();
    // Cannot go negative: an identifier enters `trashedPages` only after entering `trashed`.
    inventory.trashedEntries = inventory.trashed - inventory.trashedPages;
    for (const qint64 count : std::as_const(attachments))
        inventory.attachments += count;
    inventory.folders = folders.size();
    return inventory;
}

} // namespace brivalen
