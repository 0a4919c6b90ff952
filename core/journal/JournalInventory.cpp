#include "core/journal/JournalInventory.h"

#include <QSet>
#include <QUuid>

namespace brivalen {

JournalInventory::Category JournalInventory::categoryOf(const JournalEntryFile &file,
                                                        const JournalEntry &entry)
{
    const JournalDocument::Kind kind = entry.document ? entry.document->kind
                                       : file.directory.startsWith(QStringLiteral("pages/"))
                                           ? JournalDocument::Kind::page
                                           : JournalDocument::Kind::journal;
    if (kind == JournalDocument::Kind::folder)
        return Category::folder;
    if (entry.isTrashed())
        return Category::trashed;
    if (entry.knowledge && entry.knowledge->savedView)
        return Category::savedView;
    return kind == JournalDocument::Kind::page ? Category::page : Category::entry;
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
    QSet<QUuid> entries;
    QSet<QUuid> pages;
    QSet<QUuid> trashed;
    QSet<QUuid> folders;
    for (const JournalEntryFile &file : store.currentRevisions(contents.files)) {
        const JournalEntry entry = visit ? store.load(file) : store.inventory(file, false).entry;
        const Category category = categoryOf(file, entry);
        switch (category) {
        case Category::entry:
            entries.insert(file.id);
            break;
        case Category::page:
            pages.insert(file.id);
            break;
        case Category::trashed:
            trashed.insert(file.id);
            break;
        case Category::folder:
            if (!entry.isTrashed())
                folders.insert(file.id);
            break;
        case Category::savedView:
            break;
        }
        if (category != Category::trashed && !(category == Category::folder && entry.isTrashed()))
            inventory.live.append(file);
        if (visit)
            visit(file, entry, category);
    }
    inventory.entries = entries.size();
    inventory.pages = pages.size();
    inventory.trashed = trashed.size();
    inventory.folders = folders.size();
    return inventory;
}

} // namespace brivalen
