/*
 * Moves, renames, orders and dissolves folders by writing successor revisions. An entry stores the
 * IDs of all folders above it, outermost first, so moving a folder means rewriting everything
 * below it, while renaming touches one revision. Apart from the rename, the operations take the
 * lock for checking and writing, check one listing of the store, build a list of replacements and
 * hand it to commitBatch. The checks come before that call, so a refused operation writes nothing.
 */
#include "core/journal/JournalEntryStore.h"

#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"

namespace brivalen {

namespace {

void refuseUnless(bool condition)
{
    if (!condition)
        throw JournalEntryError::invalidEntry();
}

bool hasKind(const JournalEntry &entry, JournalDocument::Kind kind)
{
    return entry.document && entry.document->kind == kind;
}

// Equal paths match too, so direct children of a folder, whose path is exactly the folder's chain,
// count as lying below it.
bool startsWith(const QList<QUuid> &path, const QList<QUuid> &prefix)
{
    return path.size() >= prefix.size() && path.mid(0, prefix.size()) == prefix;
}

// Pairs a revision with its loaded entry, so that callers can build the successor without reading
// the file again.
struct Member {
    JournalEntryFile file;
    JournalEntry base;
};

// The current revisions that lie in a folder's store directory or below it, read in full.
QList<Member> collectSubtree(const JournalEntryStore &store,
                             const JournalEntryStore::Contents &listing,
                             const JournalEntryFile &folderFile, const JournalEntry &folder)
{
    const QString directory = folder.directoryPath();
    // The slashes on both sides make the marker match whole path components only. An unreadable
    // file below the folder refuses the operation, since it could not be moved along and would be
    // left behind.
    const QString marker = QLatin1Char('/') + directory + QLatin1Char('/');
    for (const QString &unreadable : listing.unreadable)
        refuseUnless(!unreadable.contains(marker));
    // IDs are gathered first, and then all revisions with those IDs wherever they lie. A page that
    // has moved away may still have an old revision in this directory, and judged by that
    // directory alone the old one would pass as current.
    QSet<QUuid> ids;
    for (const JournalEntryFile &file : listing.files) {
        if (file.directory == directory || file.directory.startsWith(directory + QLatin1Char('/')))
            ids.insert(file.id);
    }
    QList<JournalEntryFile> files;
    for (const JournalEntryFile &file : listing.files) {
        if (ids.contains(file.id))
            files.append(file);
    }
    QList<JournalEntryFile> current = store.currentRevisions(files);
    QList<QUuid> chain = folder.document->folders;
    chain.append(folder.id);
    QList<Member> members;
    for (const JournalEntryFile &file : current) {
        const JournalEntry base = store.load(file);
        refuseUnless(base.document.has_value());
        // The path stored in the entry decides, not the directory of the file. This drops pages
        // whose current revision has moved elsewhere. Trashed entries are kept, so they move along
        // with the folder.
        if (file == folderFile || startsWith(base.document->folders, chain))
            members.append({file, base});
    }
    return members;
}

// Turns a failed validation into false, so that callers report it through refuseUnless as an
// invalid entry. Other kinds of exception pass through.
bool validPath(const JournalDocument &document, const QUuid &id)
{
    try {
        document.validate(id);
        return true;
    } catch (const JournalEntryError &) {
        return false;
    }
}

} // namespace

// Checks that the destination is a real chain of live folders. For [A, B], A must have no parents
// and B must have exactly [A]; each needs a single current revision that is a folder and not
// trashed. An empty destination means the top level and passes without a check.
void JournalEntryStore::checkDestination(const Contents &contents, const QList<JournalEntryFile> &,
                                         const QList<QUuid> &destination) const
{
    for (qsizetype index = 0; index < destination.size(); ++index) {
        const QList<JournalEntryFile> current = currentOf(contents, destination[index]);
        refuseUnless(current.size() == 1);
        const JournalEntry folder = load(current.first());
        refuseUnless(!folder.isTrashed() && hasKind(folder, JournalDocument::Kind::folder));
        refuseUnless(folder.document->folders == destination.mid(0, index));
    }
}

JournalEntryFile JournalEntryStore::renameFolder(const JournalEntryFile &file, const QString &name,
                                                 const QDateTime &editTime) const
{
    const JournalEntry base = load(file);
    refuseUnless(hasKind(base, JournalDocument::Kind::folder) && !base.isTrashed());
    // Entries below refer to the folder by its ID, so a new name needs no change to them. The
    // successor drops the photo, place, handwriting and audio of the base.
    JournalEntry entry = successor(base, {file.filename}, editTime);
    entry.text = JournalText::trimmed(name);
    entry.photo.reset();
    entry.place.reset();
    entry.handwriting.reset();
    entry.audio.reset();
    return commit(entry, file, base);
}

// Moves pages to one destination and clears their positions there. A page given twice refuses the
// call, because it would get two successors from the same base.
QList<JournalEntryFile> JournalEntryStore::movePages(const QList<JournalEntryFile> &files,
                                                     const QList<QUuid> &destination,
                                                     const QDateTime &editTime) const
{
    // Held until the batch is committed, so the revisions that were checked are still the current
    // ones when they are replaced.
    const auto held = lockForCheckAndWrite();
    refuseUnless(!files.isEmpty());
    QSet<QUuid> ids;
    for (const JournalEntryFile &file : files) {
        refuseUnless(!ids.contains(file.id));
        ids.insert(file.id);
    }
    const Contents listing = contents();
    QList<BatchItem> items;
    for (const JournalEntryFile &file : files) {
        requireSoleCurrent(listing, file);
        const JournalEntry base = load(file);
        refuseUnless(!base.isTrashed() && hasKind(base, JournalDocument::Kind::page));
        const JournalDocument document{JournalDocument::Kind::page, destination, std::nullopt};
        document.validate(base.id);
        // A page that is already there without a position needs no new revision. The result can
        // therefore be shorter than the input, or empty if all pages are skipped. A page that is
        // there with a position is still rewritten to clear it.
        if (base.document->folders == destination && !base.document->position)
            continue;
        items.append({file, moveSuccessor(base, file.filename, document, std::nullopt, editTime)});
    }
    checkDestination(listing, {}, destination);
    return commitBatch(items);
}

// Trashes the folder and moves what lies below it up by one level, in one batch. Nested folders
// survive and keep their own contents.
QList<JournalEntryFile> JournalEntryStore::deleteFolderKeepingPages(const JournalEntryFile &file,
                                                                    const QDateTime &editTime) const
{
    const auto held = lockForCheckAndWrite();
    const Contents listing = contents();
    const JournalEntry folder = load(file);
    refuseUnless(!folder.isTrashed() && hasKind(folder, JournalDocument::Kind::folder));
    requireSoleCurrent(listing, file);
    QList<QUuid> chain = folder.document->folders;
    chain.append(folder.id);
    QList<BatchItem> items;
    bool foundItself = false;
    for (const Member &member : collectSubtree(*this, listing, file, folder)) {
        if (member.file == file) {
            // The folder keeps its place in the tree and only receives the deletion time.
            foundItself = true;
            items.append({file, moveSuccessor(member.base, file.filename, *folder.document,
                                              editTime, editTime)});
            continue;
        }
        JournalDocument document = *member.base.document;
        // Cuts the folder out of the path. If folder F lies in [A], its chain is [A, F], and a
        // page at [A, F, G] becomes [A] plus [G], that is [A, G].
        document.folders = folder.document->folders + document.folders.mid(chain.size());
        document.validate(member.base.id);
        items.append({member.file, moveSuccessor(member.base, member.file.filename, document,
                                                 member.base.deletedAt, editTime)});
    }
    // Without this check the pages could move out while the folder itself stayed undeleted.
    refuseUnless(foundItself);
    return commitBatch(items);
}

QList<JournalEntryFile> JournalEntryStore::moveFolder(const JournalEntryFile &file,
                                                      const QList<QUuid> &newParents,
                                                      const QDateTime &editTime) const
{
    const auto held = lockForCheckAndWrite();
    const Contents listing = contents();
    const JournalEntry folder = load(file);
    // A folder among its own new parents would form a cycle, so that is refused.
    refuseUnless(!folder.isTrashed() && hasKind(folder, JournalDocument::Kind::folder) &&
                 !newParents.contains(folder.id));
    requireSoleCurrent(listing, file);
    JournalDocument{JournalDocument::Kind::folder, newParents, std::nullopt}.validate(folder.id);
    // Nothing changes, so the given revision is returned as the current one and nothing is
    // written.
    if (newParents == folder.document->folders)
        return {file};
    QList<QUuid> chain = folder.document->folders;
    chain.append(folder.id);
    QList<QUuid> newChain = newParents;
    newChain.append(folder.id);
    QList<BatchItem> items;
    for (const Member &member : collectSubtree(*this, listing, file, folder)) {
        JournalDocument document = *member.base.document;
        if (member.file == file) {
            document.folders = newParents;
            // The old position counted among the former siblings and means nothing in the new
            // place. Entries below keep theirs, since their siblings move with them.
            document.position.reset();
        } else {
            // Only the front of the path is exchanged. Moving F from [A] to [B] turns [A, F, G]
            // into [B, F, G].
            document.folders = newChain + document.folders.mid(chain.size());
        }
        refuseUnless(validPath(document, member.base.id));
        items.append({member.file, moveSuccessor(member.base, member.file.filename, document,
                                                 member.base.deletedAt, editTime)});
    }
    checkDestination(listing, {}, newParents);
    // An empty list is refused here because commitBatch would accept it and return as if the move
    // had been done.
    if (items.isEmpty() || items.size() > maximumBatchRevisions)
        throw JournalEntryError::tooLarge();
    return commitBatch(items);
}

// Takes back an earlier move, but only while the moved revision is still the sole current one and
// still lies where that move put it. Any later edit or move refuses the call, so newer work is not
// undone.
QList<JournalEntryFile> JournalEntryStore::moveBack(const JournalEntryFile &moved,
                                                    const QList<QUuid> &destination,
                                                    const QList<QUuid> &previousParents,
                                                    const QList<QUuid> &previousOrder,
                                                    const QDateTime &editTime) const
{
    // Kept while moveAndOrder locks again, so nothing can change between these checks and the
    // move. The lock must allow this nesting.
    const auto held = lockForCheckAndWrite();
    refuseUnless(currentOf(contents(), moved.id) == QList<JournalEntryFile>{moved});
    const JournalEntry entry = load(moved);
    refuseUnless(entry.document && entry.document->folders == destination);
    return moveAndOrder(moved, previousParents, previousOrder, editTime);
}

// Puts a page or folder into the destination and numbers the entries there by their index in
// order. Take Q at 0 and R at 1, with P moved in and the order [Q, P, R]: Q keeps 0 and gets no
// new revision, P gets 1 and R changes to 2.
QList<JournalEntryFile> JournalEntryStore::moveAndOrder(const JournalEntryFile &file,
                                                        const QList<QUuid> &destination,
                                                        const QList<QUuid> &order,
                                                        const QDateTime &editTime) const
{
    const auto held = lockForCheckAndWrite();
    const Contents listing = contents();
    const QList<JournalEntryFile> current = currentRevisions(listing.files);
    QHash<QUuid, int> counts;
    for (const JournalEntryFile &revision : current)
        ++counts[revision.id];
    const JournalEntry placed = load(file);
    refuseUnless(current.contains(file));
    refuseUnless(counts.value(file.id) == 1);
    refuseUnless(!placed.isTrashed());
    refuseUnless(hasKind(placed, JournalDocument::Kind::page) ||
                 hasKind(placed, JournalDocument::Kind::folder));
    JournalDocument{placed.document->kind, destination, std::nullopt}.validate(placed.id);
    checkDestination(listing, current, destination);
    const bool isFolder = hasKind(placed, JournalDocument::Kind::folder);
    if (isFolder) {
        const QString marker = QLatin1Char('/') + placed.directoryPath() + QLatin1Char('/');
        for (const QString &unreadable : listing.unreadable)
            refuseUnless(!unreadable.contains(marker));
    }
    // Runs parallel to current, so the loop below can use one index for both and needs no second
    // load.
    QList<JournalEntry> bases;
    // Starts with the placed entry, which may still lie in another folder but belongs to the new
    // order.
    QSet<QUuid> members{placed.id};
    for (const JournalEntryFile &revision : current) {
        const JournalEntry base = load(revision);
        bases.append(base);
        if (!base.isTrashed() && base.document &&
            base.document->kind != JournalDocument::Kind::journal &&
            base.document->folders == destination)
            members.insert(base.id);
    }
    // The order must name each live page and folder of the destination exactly once. The set alone
    // would accept [P, P, Q] for the members P and Q; the size test, 3 against 2, refuses it.
    refuseUnless(order.size() == members.size() &&
                 QSet<QUuid>(order.cbegin(), order.cend()) == members);
    QList<QUuid> oldChain = placed.document->folders;
    oldChain.append(placed.id);
    QList<QUuid> newChain = destination;
    newChain.append(placed.id);
    QList<BatchItem> items;
    for (qsizetype index = 0; index < current.size(); ++index) {
        const JournalEntryFile &revision = current[index];
        const JournalEntry &base = bases[index];
        const bool isPlaced = revision == file;
        const bool below =
            isFolder && !isPlaced && base.document && startsWith(base.document->folders, oldChain);
        const bool member = !isPlaced && members.contains(base.id) && base.document &&
                            base.document->folders == destination && !base.isTrashed() &&
                            base.document->kind != JournalDocument::Kind::journal;
        if (!isPlaced && !below && !member)
            continue;
        // Only entries that take part need a single current version. Concurrent versions elsewhere
        // in the store don't block the move.
        refuseUnless(counts.value(revision.id) == 1);
        JournalDocument document = *base.document;
        if (isPlaced) {
            document.folders = destination;
            document.position = order.indexOf(base.id);
        } else if (below) {
            document.folders = newChain + document.folders.mid(oldChain.size());
        } else {
            document.position = order.indexOf(base.id);
        }
        refuseUnless(validPath(document, base.id));
        // Entries whose folders and position stay the same get no new revision, which keeps the
        // batch small. If this holds for all of them, commitBatch receives an empty list and
        // returns one.
        if (document.folders == base.document->folders &&
            document.position == base.document->position)
            continue;
        const bool keepPath = document.folders == base.document->folders;
        // Entries below a moved folder may be trashed and keep their deletion time. The placed
        // entry and its siblings were checked to be live, so they pass none.
        JournalEntry entry = moveSuccessor(base, revision.filename, document,
                                           below ? base.deletedAt : std::nullopt, editTime);
        // When only the position changes, the successor takes over the source path of its base.
        // After a change of folders it keeps what moveSuccessor has set.
        if (keepPath && base.openSource)
            entry.openSource->path = base.openSource->path;
        items.append({revision, entry});
    }
    if (items.size() > maximumBatchRevisions)
        throw JournalEntryError::tooLarge();
    return commitBatch(items);
}

} // namespace brivalen
