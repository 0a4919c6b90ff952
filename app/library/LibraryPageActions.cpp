#include "app/library/LibraryViewModel.h"

#include "app/audio/PlaybackController.h"
#include "app/kit/TagEditor.h"
#include "app/library/LibraryJournalWrites.h"
#include "app/services/AppEnvironment.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryError.h"
#include "core/vault/VaultIdentity.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace brivalen {

namespace {

constexpr std::chrono::milliseconds dragExpansionDelay{650};

QString failedChangeText()
{
    return LibraryViewModel::tr("Le changement n'a pas pu être enregistré. Le souvenir et ses "
                                "versions sont conservés ; réessayez.");
}

} // namespace

// Runs a store call off the main thread; done runs on the main thread with the
// call's failure, none on success.
void LibraryViewModel::runPageWrite(std::function<void()> work,
                                    std::function<void(std::exception_ptr)> done)
{
    auto *watcher = new QFutureWatcher<std::exception_ptr>(this);
    connect(watcher, &QFutureWatcher<std::exception_ptr>::finished, this, [this, watcher, done] {
        watcher->deleteLater();
        done(watcher->result());
        Q_EMIT journalWriteFinished();
    });
    watcher->setFuture(QtConcurrent::run([work = std::move(work)]() -> std::exception_ptr {
        try {
            work();
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    }));
}

JournalPageTree LibraryViewModel::pageTree() const
{
    return JournalPageTree(m_state.journalSummaries);
}

// Tags and collections of pages
// ----------------------------------------------------------------

void LibraryViewModel::beginOrganizing(const JournalSummary &summary)
{
    update([&](State &s) {
        s.noteTagList = summary.organization ? summary.organization->tags : QStringList();
        s.noteCollectionList =
            summary.organization ? summary.organization->collections : QStringList();
        s.noteTagDraft.clear();
        s.noteCollectionDraft.clear();
        s.organizing = summary.file;
    });
}

void LibraryViewModel::chooseOrganizationPage(const JournalEntryFile &file)
{
    update([&](State &s) {
        s.organizationPageToOpen = file;
        s.choosingOrganizationPage = false;
    });
    // The chooser closes with the field: its dismissal opens the chosen page's editor.
    openChosenOrganizationPage();
}

void LibraryViewModel::openChosenOrganizationPage()
{
    const std::optional<JournalEntryFile> chosen = m_state.organizationPageToOpen;
    update([](State &s) { s.organizationPageToOpen.reset(); });
    if (!chosen)
        return;
    if (const JournalSummary *summary = pageTree().summaryOf(*chosen))
        beginOrganizing(JournalSummary(*summary));
}

// Move dialog
// ----------------------------------------------------------------------------------

void LibraryViewModel::beginMove(const JournalSummary &summary)
{
    const JournalPageTree tree = pageTree();
    update([&](State &s) {
        s.movingFolder = JournalPageTree::kind(summary) == JournalDocument::Kind::folder;
        s.moveParents = JournalPageTree::folderPath(summary);
        s.moveBefore = tree.nextSibling(summary);
        s.movingPage = summary.file;
    });
}

void LibraryViewModel::chooseMoveDestination(const QList<QUuid> &parents)
{
    update([&](State &s) {
        if (s.moveParents != parents)
            s.moveBefore.reset();
        s.moveParents = parents;
    });
}

void LibraryViewModel::chooseMovePlace(const std::optional<QUuid> &before)
{
    update([&](State &s) { s.moveBefore = before; });
}

void LibraryViewModel::cancelMove()
{
    if (!m_state.isMoving)
        update([](State &s) { s.movingPage.reset(); });
}

void LibraryViewModel::confirmMove()
{
    if (!m_state.movingPage || m_state.isMoving)
        return;
    const JournalEntryFile file = *m_state.movingPage;
    if (!pageTree().canMoveSubtree(file, m_state.moveParents, m_state.movingFolder))
        return;
    saveMove(file, m_state.moveParents, m_state.moveBefore, false);
}

void LibraryViewModel::saveMove(const JournalEntryFile &file, const QList<QUuid> &destination,
                                const std::optional<QUuid> &before, bool expandDestination)
{
    if (m_state.isMoving || !isConfigurationReadable())
        return;
    const JournalPageTree tree = pageTree();
    const JournalSummary *summary = tree.summaryOf(file);
    const QList<QUuid> previousParents =
        summary ? JournalPageTree::folderPath(*summary) : QList<QUuid>();
    QList<QUuid> previousOrder;
    for (const JournalSummary &child : tree.treeChildren(previousParents))
        previousOrder.append(child.file.id);
    const QList<QUuid> order = tree.newOrder(file, destination, before);
    update([](State &s) { s.isMoving = true; });
    saveMove(file, destination, order, expandDestination, previousParents, previousOrder);
}

// Bulk move
// ------------------------------------------------------------------------------------

void LibraryViewModel::beginBulkMove()
{
    update([](State &s) {
        s.bulkFiles.clear();
        s.bulkDestination.reset();
        s.showBulkMove = true;
    });
}

void LibraryViewModel::setBulkFileChosen(const JournalEntryFile &file, bool chosen)
{
    if (m_state.isMoving)
        return;
    update([&](State &s) {
        if (chosen)
            s.bulkFiles.insert(file);
        else
            s.bulkFiles.remove(file);
    });
}

void LibraryViewModel::chooseBulkDestination(const std::optional<QUuid> &folder)
{
    if (!m_state.isMoving)
        update([&](State &s) { s.bulkDestination = folder; });
}

void LibraryViewModel::cancelBulkMove()
{
    if (!m_state.isMoving)
        update([](State &s) { s.showBulkMove = false; });
}

bool LibraryViewModel::canMoveSelectedPages() const
{
    return !m_state.bulkFiles.isEmpty() && !m_state.isMoving && isConfigurationReadable();
}

void LibraryViewModel::moveSelectedPages()
{
    if (!canMoveSelectedPages())
        return;
    const QList<QUuid> destination = pageTree().destinationPath(m_state.bulkDestination);
    const QList<JournalEntryFile> files(m_state.bulkFiles.cbegin(), m_state.bulkFiles.cend());
    update([](State &s) { s.isMoving = true; });
    const JournalEntryStore store = journalStore();
    const QDateTime now = m_services.environment->clock()->now();
    runPageWrite([store, files, destination, now] { store.movePages(files, destination, now); },
                 [this, destination](std::exception_ptr failure) {
                     if (failure) {
                         update([this](State &s) {
                             s.showBulkMove = false;
                             if (!isLocked())
                                 s.folderError =
                                     tr("Le déplacement n'a pas pu être enregistré. Les pages "
                                        "sont conservées ; vérifiez le dossier de destination "
                                        "et réessayez.");
                             s.isMoving = false;
                         });
                         return;
                     }
                     update([](State &s) {
                         s.showBulkMove = false;
                         s.bulkFiles.clear();
                     });
                     if (m_model)
                         m_model->reload();
                     noteJournalChange();
                     if (!isLocked()) {
                         selectSection(WorkspaceSection::pages, destination);
                         showNotice(tr("Déplacé dans le dossier choisi."));
                     }
                     update([](State &s) { s.isMoving = false; });
                 });
}

// Drag and drop
// --------------------------------------------------------------------------------

bool LibraryViewModel::isWindowFree() const
{
    return !m_state.isMoving && !m_state.changingOrganization && !m_state.showJournalComposer &&
           !isLocked() && isConfigurationReadable();
}

std::optional<QString> LibraryViewModel::registerDrag(const JournalSummary &summary)
{
    if (!isWindowFree() || summary.unreadable || summary.hasConflict)
        return std::nullopt;
    cancelDragExpansion();
    update([](State &s) {
        s.targetedFolder.reset();
        s.targetedOrganization.reset();
    });
    return m_dragContext.registerFile(summary.file);
}

void LibraryViewModel::clearDragContext()
{
    m_dragContext.clear();
}

void LibraryViewModel::cancelDragExpansion()
{
    ++m_dragExpansionGeneration;
}

void LibraryViewModel::dropDragState()
{
    cancelDragExpansion();
    m_dragContext.clear();
}

bool LibraryViewModel::canChangeOrganization(const JournalEntryFile &file,
                                             JournalOrganization::Group group,
                                             const QString &name) const
{
    if (!isWindowFree())
        return false;
    const JournalSummary *summary = pageTree().summaryOf(file);
    if (!summary || JournalPageTree::kind(*summary) == JournalDocument::Kind::folder ||
        summary->unreadable || summary->hasConflict)
        return false;
    const JournalOrganization known = knownOrganization();
    return (group == JournalOrganization::Group::tag ? known.tags : known.collections)
        .contains(name);
}

bool LibraryViewModel::canMovePage(const JournalEntryFile &file, const QList<QUuid> &destination,
                                   bool allowSameFolder) const
{
    if (!isWindowFree())
        return false;
    const JournalPageTree tree = pageTree();
    const JournalSummary *summary = tree.summaryOf(file);
    if (!summary || summary->unreadable || summary->hasConflict)
        return false;
    if (!allowSameFolder && summary->document && summary->document->folders == destination)
        return false;
    const JournalDocument::Kind kind = JournalPageTree::kind(*summary);
    if (kind == JournalDocument::Kind::journal)
        return false;
    const bool isFolder = kind == JournalDocument::Kind::folder;
    if (isFolder && destination.contains(file.id))
        return false;
    return tree.canMoveSubtree(file, destination, isFolder);
}

std::optional<JournalEntryFile> LibraryViewModel::droppedFile(const QStringList &texts) const
{
    // Only the first text item counts; a text that is no live token stands for no
    // page.
    if (texts.isEmpty())
        return std::nullopt;
    return m_dragContext.file(texts.constFirst());
}

JournalNoteDropDelegate LibraryViewModel::organizationDropDelegate(JournalOrganization::Group group,
                                                                   const QString &name)
{
    JournalNoteDropDelegate delegate;
    delegate.operation = JournalDropOperation::copy;
    QPointer<LibraryViewModel> self(this);
    delegate.accept = [self, group, name] {
        if (!self)
            return false;
        for (const JournalEntryFile &file : self->m_dragContext.files()) {
            if (self->canChangeOrganization(file, group, name))
                return true;
        }
        return false;
    };
    delegate.targeted = [self, group, name](bool targeted) {
        if (!self)
            return;
        const OrganizationDropTarget target{group, name};
        self->update([&](State &s) {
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

bool LibraryViewModel::performOrganizationDrop(const QStringList &texts,
                                               JournalOrganization::Group group,
                                               const QString &name)
{
    bool anyAllowed = false;
    for (const JournalEntryFile &file : m_dragContext.files())
        anyAllowed = anyAllowed || canChangeOrganization(file, group, name);
    if (!anyAllowed || texts.isEmpty())
        return false;
    const std::optional<JournalEntryFile> file = droppedFile(texts);
    if (!file || !canChangeOrganization(*file, group, name))
        return true;
    m_dragContext.clear();
    const JournalSummary *summary = pageTree().summaryOf(*file);
    const JournalOrganization previous =
        summary && summary->organization ? *summary->organization : JournalOrganization();
    update([&](State &s) {
        s.targetedOrganization.reset();
        s.targetedFolder.reset();
        s.assigningOrganization = OrganizationDropTarget{group, name};
        s.changingOrganization = true;
    });
    const JournalEntryStore store = journalStore();
    const QDateTime now = m_services.environment->clock()->now();
    const JournalEntryFile dropped = *file;
    QStringList expectedTags = previous.tags;
    QStringList expectedCollections = previous.collections;
    (group == JournalOrganization::Group::tag ? expectedTags : expectedCollections).append(name);
    const JournalOrganization expected =
        JournalOrganization::make(expectedTags, expectedCollections);
    runPageWrite([store, dropped, group, name, now] { store.addLabel(dropped, group, name, now); },
                 [this, dropped, previous, expected](std::exception_ptr failure) {
                     if (failure) {
                         if (!isLocked())
                             update([](State &s) { s.folderError = failedChangeText(); });
                     } else {
                         noteJournalChange();
                         if (!isLocked()) {
                             QPointer<LibraryViewModel> self(this);
                             showNotice(tr("Page classée, dossier inchangé."), [=] {
                                 if (self)
                                     self->undoOrganizationAssignment(
                                         dropped, previous.tags, previous.collections, expected);
                             });
                         }
                     }
                     update([](State &s) {
                         s.assigningOrganization.reset();
                         s.changingOrganization = false;
                     });
                     if (m_model)
                         m_model->reload();
                 });
    return true;
}

bool LibraryViewModel::canAcceptFolderDrop(const QList<QUuid> &path) const
{
    const std::optional<JournalEntryFile> &active = m_dragContext.activeFile();
    return active && canMovePage(*active, path, false);
}

void LibraryViewModel::setFolderDropTarget(bool isTargeted, const QList<QUuid> &path)
{
    if (!isTargeted && m_state.targetedFolder != path)
        return;
    update([&](State &s) {
        if (isTargeted)
            s.targetedFolder = path;
        else
            s.targetedFolder.reset();
    });
    cancelDragExpansion();
    if (!isTargeted)
        return;
    const quint64 generation = m_dragExpansionGeneration;
    QPointer<LibraryViewModel> self(this);
    m_services.scheduler->schedule(dragExpansionDelay, this, [self, generation, path] {
        if (!self || self->m_dragExpansionGeneration != generation ||
            self->m_state.targetedFolder != path)
            return;
        self->update([&](State &s) {
            for (const QUuid &id : path)
                s.expandedFolders.insert(id);
        });
    });
}

JournalNoteDropDelegate LibraryViewModel::folderDropDelegate(const QList<QUuid> &path)
{
    JournalNoteDropDelegate delegate;
    delegate.operation = JournalDropOperation::move;
    QPointer<LibraryViewModel> self(this);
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

JournalNoteDropDelegate LibraryViewModel::insertionDropDelegate(const QList<QUuid> &parents,
                                                                const std::optional<QUuid> &before)
{
    JournalNoteDropDelegate delegate;
    delegate.operation = JournalDropOperation::move;
    QPointer<LibraryViewModel> self(this);
    delegate.accept = [self, parents, before] {
        if (!self)
            return false;
        const std::optional<JournalEntryFile> &active = self->m_dragContext.activeFile();
        if (!active || (before && *before == active->id))
            return false;
        return self->canMovePage(*active, parents, true);
    };
    delegate.targeted = [self, parents, before](bool targeted) {
        if (!self)
            return;
        const InsertionTarget target{parents, before};
        self->update([&](State &s) {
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

JournalTreeRowDrop LibraryViewModel::treeRowDrop(const JournalSummary &row,
                                                 const QList<QUuid> &parents,
                                                 const QList<JournalSummary> &siblings)
{
    const std::optional<QUuid> successor = JournalPageTree::successor(row, siblings);
    std::optional<JournalNoteDropDelegate> inside;
    if (JournalPageTree::kind(row) == JournalDocument::Kind::folder) {
        QList<QUuid> own = parents;
        own.append(row.file.id);
        inside = folderDropDelegate(own);
    }
    const InsertionTarget before{parents, row.file.id};
    const InsertionTarget after{parents, successor};
    return JournalTreeRowDrop(insertionDropDelegate(parents, row.file.id), inside,
                              insertionDropDelegate(parents, successor),
                              m_state.targetedInsertion == before,
                              m_state.targetedInsertion == after);
}

bool LibraryViewModel::performMoveDrop(const QStringList &texts, const QList<QUuid> &destination,
                                       const std::optional<QUuid> &before, bool allowSameFolder)
{
    const std::optional<JournalEntryFile> &active = m_dragContext.activeFile();
    if (!active || !canMovePage(*active, destination, allowSameFolder) ||
        (before && *before == active->id) || texts.isEmpty())
        return false;
    const std::optional<JournalEntryFile> file = droppedFile(texts);
    if (!file || !canMovePage(*file, destination, allowSameFolder) ||
        (before && *before == file->id))
        return true;
    const JournalSummary *summary = pageTree().summaryOf(*file);
    if (!summary)
        return true;
    const bool isFolder = JournalPageTree::kind(*summary) == JournalDocument::Kind::folder;
    cancelDragExpansion();
    m_dragContext.clear();
    update([&](State &s) {
        s.movingFolder = isFolder;
        s.targetedFolder.reset();
        s.targetedInsertion.reset();
    });
    saveMove(*file, destination, before, true);
    return true;
}

std::optional<JournalSummary> LibraryViewModel::selectedDayEntry() const
{
    return m_state.selectedDayEntry();
}

// Trash
// ----------------------------------------------------------------------------------------

void LibraryViewModel::moveToTrash(const JournalSummary &summary)
{
    if (!isWindowFree())
        return;
    if (JournalPageTree::kind(summary) == JournalDocument::Kind::folder || summary.unreadable ||
        summary.hasConflict)
        return;
    update([](State &s) { s.isMoving = true; });
    const JournalEntryStore store = journalStore();
    const QDateTime now = m_services.environment->clock()->now();
    const JournalEntryFile file = summary.file;
    runPageWrite([store, file, now] { LibraryJournalWrites::trashPage(store, file, now); },
                 [this, file](std::exception_ptr failure) {
                     if (failure) {
                         update([this](State &s) {
                             if (!isLocked())
                                 s.folderError = failedChangeText();
                             s.isMoving = false;
                         });
                         return;
                     }
                     if (m_model)
                         m_model->reload();
                     noteJournalChange();
                     if (!isLocked()) {
                         update([&](State &s) {
                             if (std::any_of(s.journalPath.cbegin(), s.journalPath.cend(),
                                             [&](const JournalEntryFile &open) {
                                                 return open.id == file.id;
                                             }))
                                 s.journalPath.clear();
                         });
                         showNotice(tr("%n mis à la corbeille", nullptr, 1));
                     }
                     update([](State &s) { s.isMoving = false; });
                 });
}

// Folders
// --------------------------------------------------------------------------------------

void LibraryViewModel::beginNewFolder(const QList<QUuid> &parents)
{
    update([&](State &s) { s.beginNewFolder(parents); });
}

void LibraryViewModel::beginRenameFolder(const JournalSummary &folder)
{
    update([&](State &s) {
        s.renamingFolder = folder.file;
        s.folderName = folder.text;
        s.folderPrompt = true;
    });
}

void LibraryViewModel::confirmFolderName()
{
    update([](State &s) { s.folderPrompt = false; });
    if (m_state.renamingFolder)
        renameFolder(*m_state.renamingFolder);
    else
        createFolder();
}

void LibraryViewModel::createFolder()
{
    const std::optional<QString> name =
        LibraryJournalWrites::acceptedFolderName(m_state.folderName, m_state.folderParents);
    if (!name) {
        update([](State &s) { s.folderError = tr("Choisissez un nom court pour ce dossier."); });
        return;
    }
    const QString failed = tr("Le dossier n’a pas pu être créé. Réessayez.");
    if (!isConfigurationReadable()) {
        update([&](State &s) { s.folderError = failed; });
        return;
    }
    try {
        LibraryJournalWrites::createFolder(journalStore(), *name, m_state.folderParents,
                                           m_services.environment->clock()->now());
    } catch (const std::exception &) {
        update([&](State &s) { s.folderError = failed; });
        return;
    }
    if (m_model)
        m_model->reload();
    noteJournalChange();
}

void LibraryViewModel::renameFolder(const JournalEntryFile &file)
{
    if (!isConfigurationReadable())
        return;
    bool renamed = false;
    // The same rule as for a new folder (the depth aside): a blank name would
    // leave a nameless folder in the tree.
    if (LibraryJournalWrites::acceptedFolderName(m_state.folderName, {})) {
        try {
            journalStore().renameFolder(file, m_state.folderName,
                                        m_services.environment->clock()->now());
            renamed = true;
        } catch (const std::exception &) {
        }
    }
    update([&](State &s) {
        if (!renamed)
            s.folderError = tr("Le dossier n’a pas pu être renommé. Vérifiez son nom et "
                               "réessayez.");
        s.renamingFolder.reset();
        s.folderName.clear();
    });
    if (!renamed)
        return;
    if (m_model)
        m_model->reload();
    noteJournalChange();
}

// Tag and collection management
// ----------------------------------------------------------------

void LibraryViewModel::changeOrganization(JournalOrganization::Group group, const QString &name,
                                          const std::optional<QString> &newName,
                                          std::function<void(std::exception_ptr)> done)
{
    if (isLocked() || m_state.changingOrganization || m_state.isMoving ||
        m_state.showJournalComposer || !isConfigurationReadable()) {
        done(std::make_exception_ptr(
            JournalEntryError(JournalEntryError::Case::configurationUnreadable)));
        return;
    }
    update([](State &s) { s.changingOrganization = true; });
    const auto fail = [this, done](std::exception_ptr failure) {
        update([](State &s) { s.changingOrganization = false; });
        if (m_model)
            m_model->reload();
        noteJournalChange();
        done(failure);
    };
    QList<LibraryModel::TagChange> plan;
    if (group == JournalOrganization::Group::tag && m_model) {
        try {
            plan = m_model->plannedTagChanges(name, newName);
        } catch (...) {
            fail(std::current_exception());
            return;
        }
    }
    const JournalEntryStore store = journalStore();
    const QDateTime now = m_services.environment->clock()->now();
    runPageWrite(
        [store, group, name, newName, now] { store.replaceLabel(group, name, newName, now); },
        [this, plan, group, name, newName, fail, done](std::exception_ptr failure) {
            if (failure) {
                fail(failure);
                return;
            }
            if (m_model) {
                try {
                    m_model->applyTagChanges(plan);
                } catch (...) {
                    fail(std::current_exception());
                    return;
                }
            }
            const QString lowered = name.toLower();
            update([&](State &s) {
                std::optional<QString> &filter = group == JournalOrganization::Group::collection
                                                     ? s.selectedCollection
                                                     : s.selectedNoteTag;
                if (filter && filter->toLower() == lowered)
                    filter = newName;
                s.changingOrganization = false;
            });
            if (m_model)
                m_model->reload();
            noteJournalChange();
            done(nullptr);
        });
}

void LibraryViewModel::saveOrganization(const JournalEntryFile &file)
{
    if (isLocked())
        return;
    QStringList tags = m_state.noteTagList;
    TagEditor::appendTags(m_state.noteTagDraft, tags);
    QStringList collections = m_state.noteCollectionList;
    TagEditor::appendTags(m_state.noteCollectionDraft, collections);
    bool saved = false;
    // Refused like the window's other writes while the vault's settings cannot be
    // read; the file must still be the page's only current revision, checked
    // under the journal's lock.
    if (isConfigurationReadable()) {
        try {
            const JournalOrganization organization = JournalOrganization::make(tags, collections);
            LibraryJournalWrites::replaceOrganization(journalStore(), file, organization.tags,
                                                      organization.collections,
                                                      m_services.environment->clock()->now());
            saved = true;
        } catch (const std::exception &) {
        }
    }
    if (!saved) {
        update([](State &s) {
            s.organizing.reset();
            s.folderError = failedChangeText();
        });
        return;
    }
    update([](State &s) {
        s.managingOrganization = false;
        s.organizing.reset();
        s.noteTagList.clear();
        s.noteCollectionList.clear();
        s.noteTagDraft.clear();
        s.noteCollectionDraft.clear();
    });
    if (m_model)
        m_model->reload();
    noteJournalChange();
}

void LibraryViewModel::cancelOrganizationEditor()
{
    update([](State &s) { s.organizing.reset(); });
}

// Knowledge writes
// -----------------------------------------------------------------------------

void LibraryViewModel::finishKnowledgeWrite(std::function<void()> work,
                                            std::function<void(std::exception_ptr)> done)
{
    runPageWrite(std::move(work), [this, done](std::exception_ptr failure) {
        if (!failure) {
            if (m_model)
                m_model->reload();
            noteJournalChange();
        }
        if (done)
            done(failure);
    });
}

bool LibraryViewModel::isOpenInDetail(const JournalEntryFile &file) const
{
    return std::any_of(m_state.journalPath.cbegin(), m_state.journalPath.cend(),
                       [&](const JournalEntryFile &open) { return open.id == file.id; });
}

void LibraryViewModel::createKnowledgeNote(const QString &text, const JournalKnowledge &knowledge,
                                           const QList<JournalAttachment> &attachments,
                                           std::function<void(std::exception_ptr)> done)
{
    if (isLocked() || !isConfigurationReadable()) {
        if (done)
            done(std::make_exception_ptr(JournalEntryError::invalidEntry()));
        return;
    }
    const JournalEntryStore store = journalStore();
    const QDateTime now = m_services.environment->clock()->now();
    finishKnowledgeWrite(
        [=] {
            LibraryJournalWrites::createKnowledgeNote(store, text, knowledge, attachments, now);
        },
        std::move(done));
}

void LibraryViewModel::linkNotes(const JournalEntryFile &file, const JournalEntryFile &target,
                                 const QString &label, std::function<void(std::exception_ptr)> done)
{
    if (isLocked() || isOpenInDetail(file) || !isConfigurationReadable()) {
        if (done)
            done(std::make_exception_ptr(JournalEntryError::invalidEntry()));
        return;
    }
    const JournalEntryStore store = journalStore();
    const QDateTime now = m_services.environment->clock()->now();
    finishKnowledgeWrite([=] { store.appendNoteLink(file, target, label, now); }, std::move(done));
}

void LibraryViewModel::setNoteStatus(const JournalEntryFile &file,
                                     const std::optional<JournalKnowledge::Status> &status,
                                     std::function<void(std::exception_ptr)> done)
{
    if (isLocked() || isOpenInDetail(file) || !isConfigurationReadable()) {
        if (done)
            done(std::make_exception_ptr(JournalEntryError::invalidEntry()));
        return;
    }
    const JournalEntryStore store = journalStore();
    const QDateTime now = m_services.environment->clock()->now();
    finishKnowledgeWrite([=] { store.setStatus(file, status, now); }, std::move(done));
}

// Date picker, more menu, sidebar and memo rows
// --------------------------------------------------

void LibraryViewModel::openPickedDay()
{
    update([](State &s) {
        s.openPickedJournalDay = true;
        s.showDatePicker = false;
    });
}

void LibraryViewModel::datePickerDismissed()
{
    if (!m_state.openPickedJournalDay)
        return;
    update([](State &s) { s.openPickedJournalDay = false; });
    openDayPage(m_state.selectedDay);
}

void LibraryViewModel::startVoiceEntry()
{
    composeEntry(false);
    update([](State &s) { s.composingRecordAudio = true; });
}

QList<Memo> LibraryViewModel::locatedMemos() const
{
    return m_model ? m_state.locatedMemos(m_model->memos()) : QList<Memo>{};
}

QList<JournalSummary> LibraryViewModel::placedEntries() const
{
    return m_state.placedEntries();
}

LibraryViewModel::OverviewFigures LibraryViewModel::overviewFigures() const
{
    OverviewFigures figures;
    figures.places = locatedMemos().size() + placedEntries().size();
    if (!m_model)
        return figures;
    QStringList names;
    for (const JournalEntryFile &file : m_model->journalFiles())
        names.append(file.filename);
    static_cast<LibraryWindowState::OverviewFigures &>(figures) =
        m_state.overviewFigures(names, m_model->memos().size());
    return figures;
}

void LibraryViewModel::openMemo(const Memo &memo)
{
    update([&](State &s) { s.openMemo(memo); });
}

void LibraryViewModel::trashMemo(const Memo &memo)
{
    if (m_services.playback && m_services.playback->currentID() == memo.metadata.id)
        m_services.playback->stop();
    if (m_model)
        m_model->deleteMemo(memo);
}

} // namespace brivalen
