/*
 * Turns drags of journal pages and folders into changes of the library. A drag starts by
 * registering the file with the drag context, which hands back a text token. The delegates built
 * here then ask that context whether a target may accept, keep the highlights in the window's
 * state current, and on a drop resolve the token back to a file. The checks run while hovering and
 * again on the drop, because the window may have become busy or the page may have changed in
 * between. Accepted drops clear the drag context and go to the page actions, which do the writing.
 */
#include "app/library/LibraryPageDrops.h"

#include "app/library/LibraryPageActions.h"
#include "app/library/LibraryWindowContext.h"
#include "core/foundation/Scheduler.h"

#include <QPointer>

#include <chrono>

namespace brivalen {

namespace {

// How long a folder must stay under a drag before it opens.
constexpr std::chrono::milliseconds dragExpansionDelay{650};

} // namespace

LibraryPageDrops::LibraryPageDrops(LibraryWindowContext &window, LibraryPageActions &actions,
                                   QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_actions(actions)
{
}

std::optional<QString> LibraryPageDrops::registerDrag(const JournalSummary &summary)
{
    // Without a token the row cannot be dragged, so unreadable and conflicting pages are stopped
    // here as well as at the targets.
    if (!m_actions.isWindowFree() || summary.unreadable || summary.hasConflict)
        return std::nullopt;
    // Highlights and a pending folder expansion left from an earlier drag must not carry over into
    // this one.
    cancelDragExpansion();
    m_window.update([](LibraryViewState &s) {
        s.targetedFolder.reset();
        s.targetedOrganization.reset();
    });
    return m_dragContext.registerFile(summary.file);
}

void LibraryPageDrops::clearDragContext()
{
    m_dragContext.clear();
}

void LibraryPageDrops::cancelDragExpansion()
{
    // Nothing is unscheduled: a pending expansion compares the generation it captured with this
    // counter and does nothing when they differ. Captured at 5, it is void once the counter reads
    // 6.
    ++m_dragExpansionGeneration;
}

void LibraryPageDrops::dropDragState()
{
    cancelDragExpansion();
    m_dragContext.clear();
}

bool LibraryPageDrops::canChangeOrganization(const JournalEntryFile &file,
                                             JournalOrganization::Group group,
                                             const QString &name) const
{
    if (!m_actions.isWindowFree())
        return false;
    const JournalSummary *summary = m_actions.pageTree().summaryOf(file);
    // Folders take no tags or collections. Journal entries do, although canMovePage refuses them.
    if (!summary || JournalPageTree::kind(*summary) == JournalDocument::Kind::folder ||
        summary->unreadable || summary->hasConflict)
        return false;
    // The name must still be known to the window, so a drop cannot bring in a new tag or
    // collection.
    const JournalOrganization known = m_window.state().knownOrganization(m_window.model());
    return (group == JournalOrganization::Group::tag ? known.tags : known.collections)
        .contains(name);
}

bool LibraryPageDrops::canMovePage(const JournalEntryFile &file, const QList<QUuid> &destination,
                                   bool allowSameFolder) const
{
    if (!m_actions.isWindowFree())
        return false;
    const JournalPageTree tree = m_actions.pageTree();
    const JournalSummary *summary = tree.summaryOf(file);
    if (!summary || summary->unreadable || summary->hasConflict)
        return false;
    // A drop onto the folder that already holds the page would change nothing. Drops between rows
    // pass allowSameFolder, since they may reorder pages within one folder.
    if (!allowSameFolder && summary->document && summary->document->folders == destination)
        return false;
    const JournalDocument::Kind kind = JournalPageTree::kind(*summary);
    if (kind == JournalDocument::Kind::journal)
        return false;
    const bool isFolder = kind == JournalDocument::Kind::folder;
    // The destination is the whole path of folder ids, so this refuses a folder dropped on itself
    // or anywhere below: moving B to the path A, B, C is refused because B is in it.
    if (isFolder && destination.contains(file.id))
        return false;
    return tree.canMoveSubtree(file, destination, isFolder);
}

std::optional<JournalEntryFile> LibraryPageDrops::droppedFile(const QStringList &texts) const
{
    // Only the first text item counts; a text that is no live token stands for no
    // page.
    if (texts.isEmpty())
        return std::nullopt;
    return m_dragContext.file(texts.constFirst());
}

JournalNoteDropDelegate LibraryPageDrops::organizationDropDelegate(JournalOrganization::Group group,
                                                                   const QString &name)
{
    JournalNoteDropDelegate delegate;
    delegate.operation = JournalDropOperation::copy;
    // The callbacks may be called after this object is gone; the guarded pointer then reads as
    // null and they refuse or do nothing.
    QPointer<LibraryPageDrops> self(this);
    delegate.accept = [self, group, name] {
        if (!self)
            return false;
        // One suitable file among those dragged is enough to accept; the drop itself checks the
        // file it resolves once more.
        for (const JournalEntryFile &file : self->m_dragContext.files()) {
            if (self->canChangeOrganization(file, group, name))
                return true;
        }
        return false;
    };
    delegate.targeted = [self, group, name](bool targeted) {
        if (!self)
            return;
        const LibraryViewState::OrganizationDropTarget target{group, name};
        self->m_window.update([&](LibraryViewState &s) {
            if (targeted)
                s.targetedOrganization = target;
            else if (s.targetedOrganization == target)
                s.targetedOrganization.reset();
        });
    };
    delegate.perform = [self, group, name](const QStringList &texts) {
        return self && self->performOrganizationDrop(texts, group, name);
    };
    return delegate;
}

bool LibraryPageDrops::performOrganizationDrop(const QStringList &texts,
                                               JournalOrganization::Group group,
                                               const QString &name)
{
    bool anyAllowed = false;
    for (const JournalEntryFile &file : m_dragContext.files())
        anyAllowed = anyAllowed || canChangeOrganization(file, group, name);
    if (!anyAllowed || texts.isEmpty())
        return false;
    const std::optional<JournalEntryFile> file = droppedFile(texts);
    // From here on the drop counts as handled, so true is returned even though an unknown token or
    // an unsuitable page changes nothing.
    if (!file || !canChangeOrganization(*file, group, name))
        return true;
    // The file is a local copy, so it outlives the clearing of the context it came from.
    m_dragContext.clear();
    m_actions.assignOrganization(*file, group, name);
    return true;
}

bool LibraryPageDrops::canAcceptFolderDrop(const QList<QUuid> &path) const
{
    const std::optional<JournalEntryFile> &active = m_dragContext.activeFile();
    return active && canMovePage(*active, path, false);
}

void LibraryPageDrops::setFolderDropTarget(bool isTargeted, const QList<QUuid> &path)
{
    // A late exit from a folder that is no longer the target returns before the cancellation
    // below, which would otherwise stop the expansion of the folder now under the drag.
    if (!isTargeted && m_window.state().targetedFolder != path)
        return;
    m_window.update([&](LibraryViewState &s) {
        if (isTargeted)
            s.targetedFolder = path;
        else
            s.targetedFolder.reset();
    });
    cancelDragExpansion();
    if (!isTargeted)
        return;
    // Taken after the cancellation above, so this expansion is the current one until the next
    // target change, drag or drop raises the counter.
    const quint64 generation = m_dragExpansionGeneration;
    QPointer<LibraryPageDrops> self(this);
    m_window.scheduler().schedule(dragExpansionDelay, this, [self, generation, path] {
        if (!self || self->m_dragExpansionGeneration != generation ||
            self->m_window.state().targetedFolder != path)
            return;
        self->m_window.update([&](LibraryViewState &s) {
            // Opens the ancestors on the path too, not just the last folder.
            for (const QUuid &id : path)
                s.expandedFolders.insert(id);
        });
    });
}

JournalNoteDropDelegate LibraryPageDrops::folderDropDelegate(const QList<QUuid> &path)
{
    JournalNoteDropDelegate delegate;
    delegate.operation = JournalDropOperation::move;
    QPointer<LibraryPageDrops> self(this);
    delegate.accept = [self, path] { return self && self->canAcceptFolderDrop(path); };
    delegate.targeted = [self, path](bool targeted) {
        if (self)
            self->setFolderDropTarget(targeted, path);
    };
    delegate.perform = [self, path](const QStringList &texts) {
        return self && self->performMoveDrop(texts, path, std::nullopt, false);
    };
    return delegate;
}

JournalNoteDropDelegate LibraryPageDrops::insertionDropDelegate(const QList<QUuid> &parents,
                                                                const std::optional<QUuid> &before)
{
    JournalNoteDropDelegate delegate;
    delegate.operation = JournalDropOperation::move;
    QPointer<LibraryPageDrops> self(this);
    delegate.accept = [self, parents, before] {
        if (!self)
            return false;
        const std::optional<JournalEntryFile> &active = self->m_dragContext.activeFile();
        // Placing an item directly before itself is no move.
        if (!active || (before && *before == active->id))
            return false;
        return self->canMovePage(*active, parents, true);
    };
    delegate.targeted = [self, parents, before](bool targeted) {
        if (!self)
            return;
        const LibraryViewState::InsertionTarget target{parents, before};
        self->m_window.update([&](LibraryViewState &s) {
            if (targeted)
                s.targetedInsertion = target;
            else if (s.targetedInsertion == target)
                s.targetedInsertion.reset();
        });
    };
    delegate.perform = [self, parents, before](const QStringList &texts) {
        return self && self->performMoveDrop(texts, parents, before, true);
    };
    return delegate;
}

JournalTreeRowDrop LibraryPageDrops::treeRowDrop(const JournalSummary &row,
                                                 const QList<QUuid> &parents,
                                                 const QList<JournalSummary> &siblings)
{
    // The place after a row is expressed as the place before its successor. If B succeeds A,
    // "after A" and "before B" are equal targets, so both rows show the same insertion highlight.
    const std::optional<QUuid> successor = JournalPageTree::successor(row, siblings);
    std::optional<JournalNoteDropDelegate> inside;
    if (JournalPageTree::kind(row) == JournalDocument::Kind::folder) {
        // The path into a folder row is its parents plus its own id: row F under path A gives A,
        // F. Other rows get no inside target.
        QList<QUuid> own = parents;
        own.append(row.file.id);
        inside = folderDropDelegate(own);
    }
    const LibraryViewState::InsertionTarget before{parents, row.file.id};
    const LibraryViewState::InsertionTarget after{parents, successor};
    return JournalTreeRowDrop(insertionDropDelegate(parents, row.file.id), inside,
                              insertionDropDelegate(parents, successor),
                              m_window.state().targetedInsertion == before,
                              m_window.state().targetedInsertion == after);
}

bool LibraryPageDrops::performMoveDrop(const QStringList &texts, const QList<QUuid> &destination,
                                       const std::optional<QUuid> &before, bool allowSameFolder)
{
    const std::optional<JournalEntryFile> &active = m_dragContext.activeFile();
    // False rejects the drop on account of the active drag or a missing text. Below, true means
    // the drop was taken, even when the file its token resolves to cannot be moved and nothing is
    // written.
    if (!active || !canMovePage(*active, destination, allowSameFolder) ||
        (before && *before == active->id) || texts.isEmpty())
        return false;
    const std::optional<JournalEntryFile> file = droppedFile(texts);
    if (!file || !canMovePage(*file, destination, allowSameFolder) ||
        (before && *before == file->id))
        return true;
    const JournalSummary *summary = m_actions.pageTree().summaryOf(*file);
    if (!summary)
        return true;
    const bool isFolder = JournalPageTree::kind(*summary) == JournalDocument::Kind::folder;
    // The drag's state ends before the move starts, so no delayed expansion or highlight outlasts
    // the drop.
    cancelDragExpansion();
    m_dragContext.clear();
    m_window.update([&](LibraryViewState &s) {
        s.movingFolder = isFolder;
        s.targetedFolder.reset();
        s.targetedInsertion.reset();
    });
    m_actions.saveMove(*file, destination, before, true);
    return true;
}

} // namespace brivalen
