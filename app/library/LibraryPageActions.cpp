/*
 * Carries out the changes to pages, folders, tags and the trash that the library window asks for.
 * A method checks its guards on the main thread, copies what it needs from the view state and
 * hands the store call to the pool through runPageWrite or runJournalWrite; the callback, back on
 * the main thread, updates the state, reloads the library and reports the result. Moves, trashing,
 * folder deletion and label changes raise isMoving or changingOrganization for the length of the
 * write, and other actions test these flags before they start. Dialog choices live in the view
 * state between the begin, choose and confirm calls.
 */
#include "app/library/LibraryPageActions.h"

#include "app/audio/PlaybackController.h"
#include "app/kit/TagEditor.h"
#include "app/library/LibraryJournalWrites.h"
#include "app/library/LibraryWindowContext.h"
#include "app/services/AppEnvironment.h"
#include "app/services/LibraryModel.h"
#include "core/foundation/WorkPool.h"
#include "core/journal/JournalEditingHolds.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryStore.h"
#include "core/knowledge/LibraryRefreshTasks.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace brivalen {

namespace {

// Borrows tr from LibraryPageActions, so the text belongs to that class's translation context
// although this is a free function.
QString failedChangeText()
{
    return LibraryPageActions::tr("Le changement n'a pas pu être enregistré. Le souvenir et ses "
                                  "versions sont conservés ; réessayez.");
}

// Rethrowing is how the type behind an exception_ptr is found out. A null pointer and any other
// kind of exception both give false, and the catch-all keeps foreign exceptions from leaving the
// function.
bool isOpenInComposer(std::exception_ptr failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const JournalEntryError &error) {
        return error.errorCase() == JournalEntryError::Case::openInComposer;
    } catch (...) {
    }
    return false;
}

} // namespace

// playback may be null; trashMemo then skips stopping the player.
LibraryPageActions::LibraryPageActions(LibraryWindowContext &window, PlaybackController *playback,
                                       QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_playback(playback)
{
}

// Every kind other than a journal entry gets the page wording.
QString LibraryPageActions::openInComposerText(JournalDocument::Kind kind)
{
    if (kind == JournalDocument::Kind::journal)
        return tr("Une entrée du journal concernée est ouverte dans l'éditeur, qui enregistrerait "
                  "par-dessus ce changement. Fermez-la, puis recommencez.");
    return tr("Une page concernée est ouverte dans l'éditeur, qui enregistrerait par-dessus ce "
              "changement. Fermez-la, puis recommencez.");
}

// Picks the text for a failed write: otherwise, unless the failure says an entry is open in a
// composer. That error does not tell which kind is open, so the held entries are looked up among
// the listed summaries. Nothing is shown from here; callers put the text into folderError.
QString LibraryPageActions::failureText(std::exception_ptr failure, const QString &otherwise) const
{
    if (!isOpenInComposer(failure))
        return otherwise;
    // What the composers hold: a page, unless only journal entries are open.
    const JournalEditingHolds &holds = m_window.environment().editingHolds();
    // With a journal entry and a page both held, the entry sets this flag, the loop goes on and
    // the page returns its own text. With just the entry held, the loop ends and the journal text
    // is used.
    bool entryOpen = false;
    for (const JournalSummary &summary : m_window.state().journalSummaries) {
        if (!holds.isHeld(summary.file.id))
            continue;
        if (summary.kind() != JournalDocument::Kind::journal)
            return openInComposerText(summary.kind());
        entryOpen = true;
    }
    // When no listed summary is held any more, for instance because the composer closed while the
    // write ran, the page wording is the fallback.
    return openInComposerText(entryOpen ? JournalDocument::Kind::journal
                                        : JournalDocument::Kind::page);
}

// True means the action must stop, and the message is already in folderError, so callers simply
// return. It is tested before a dialog opens; the write can still fail later if a composer opens
// the page in between.
bool LibraryPageActions::refusesOpenPage(const JournalEntryFile &file)
{
    if (!m_window.environment().editingHolds().isHeld(file.id))
        return false;
    const JournalSummary *summary = pageTree().summaryOf(file);
    // A file that is not in the current listing is spoken of as a page.
    const JournalDocument::Kind kind = summary ? summary->kind() : JournalDocument::Kind::page;
    m_window.update([&](LibraryViewState &s) { s.folderError = openInComposerText(kind); });
    return true;
}

JournalEntryStore LibraryPageActions::journalStore() const
{
    return m_window.environment().journalStore();
}

// Callers read the time on the main thread before queueing a write, so the stored time is that of
// the request, however long the job waits in the pool.
QDateTime LibraryPageActions::currentTime() const
{
    return m_window.environment().clock()->now();
}

bool LibraryPageActions::isLocked() const
{
    return m_window.isLocked();
}

bool LibraryPageActions::isConfigurationReadable() const
{
    return m_window.isConfigurationReadable();
}

// Without a model there is nothing to reload. The write callbacks call this because the summaries
// in the view state do not change by themselves when the store does.
void LibraryPageActions::reloadLibrary()
{
    if (LibraryModel *model = m_window.model())
        model->reloadInBackground();
}

void LibraryPageActions::selectPages(const QList<QUuid> &folders)
{
    m_window.update([&](LibraryViewState &s) {
        s.selectSection(WorkspaceSection::pages, folders, m_window.model());
    });
}

// Stricter than the guard of the moves, which looks at isMoving and the configuration: a label
// change under way, an open journal composer or a locked window also count as busy.
bool LibraryPageActions::isWindowFree() const
{
    const LibraryViewState &s = m_window.state();
    return !s.isMoving && !s.changingOrganization && !s.showJournalComposer && !isLocked() &&
           isConfigurationReadable();
}

// Runs a store call off the main thread; done runs on the main thread with the
// call's failure, none on success.
void LibraryPageActions::runPageWrite(std::function<void()> work,
                                      std::function<void(std::exception_ptr)> done)
{
    // The watcher is a child of this object, which is also the context of the connection. If the
    // object is destroyed during a write, done does not run, though the store call itself is not
    // cancelled.
    auto *watcher = new QFutureWatcher<std::exception_ptr>(this);
    // Erasing everything waits for the write's result before the vault goes.
    auto run = m_window.environment().journalWriters().begin();
    // Connected before setFuture, because a job that finishes quickly could otherwise signal
    // before anyone listens. The lambda keeps its own copy of run, so the run stays open after
    // this method has returned, and is mutable so that it can reset it.
    connect(watcher, &QFutureWatcher<std::exception_ptr>::finished, this,
            [this, watcher, done, run]() mutable {
                watcher->deleteLater();
                // Ends the run on leaving the scope, after done and the signal, and also if done
                // throws. Ending it earlier would let the erase go ahead while done still works
                // with the library.
                const auto ended = qScopeGuard([&run] { run.reset(); });
                done(watcher->result());
                Q_EMIT journalWriteFinished();
            });
    watcher->setFuture(
        QtConcurrent::run(&workPool(), [work = std::move(work)]() -> std::exception_ptr {
            // The exception travels as a plain value. Left to escape, it would reach the main
            // thread wrapped by QtConcurrent, and isOpenInComposer could no longer recognise a
            // JournalEntryError.
            try {
                work();
                return nullptr;
            } catch (...) {
                return std::current_exception();
            }
        }));
}

// The variant of runPageWrite for work that returns a value. On failure the outcome has failed set
// and no value, so done must test failed before it dereferences value. Work with nothing to return
// uses bool and returns true, as the undo calls do.
template <typename T>
void LibraryPageActions::runJournalWrite(std::function<T()> work,
                                         std::function<void(const WriteOutcome<T> &)> done)
{
    auto *watcher = new QFutureWatcher<WriteOutcome<T>>(this);
    auto run = m_window.environment().journalWriters().begin();
    connect(watcher, &QFutureWatcher<WriteOutcome<T>>::finished, this,
            [this, watcher, done, run]() mutable {
                watcher->deleteLater();
                const auto ended = qScopeGuard([&run] { run.reset(); });
                done(watcher->result());
                Q_EMIT journalWriteFinished();
            });
    watcher->setFuture(
        QtConcurrent::run(&workPool(), [work = std::move(work)]() -> WriteOutcome<T> {
            try {
                return {work(), false, nullptr};
            } catch (const std::exception &) {
                return {std::nullopt, true, std::current_exception()};
            }
        }));
}

// Builds a new tree from the current summaries at each call. A method that needs several answers
// about one moment keeps the tree in a local, as saveMove does for the old and the new order.
JournalPageTree LibraryPageActions::pageTree() const
{
    return JournalPageTree(m_window.state().journalSummaries);
}

// Tags and collections of pages
// ----------------------------------------------------------------

void LibraryPageActions::beginOrganizing(const JournalSummary &summary)
{
    if (refusesOpenPage(summary.file))
        return;
    // Fills the editor with copies of the page's labels, empty lists when it has none. Edits stay
    // in these lists until saveOrganization writes them.
    m_window.update([&](LibraryViewState &s) {
        s.noteTagList = summary.organization ? summary.organization->tags : QStringList();
        s.noteCollectionList =
            summary.organization ? summary.organization->collections : QStringList();
        // saveOrganization adds the drafts to the lists, so text left over from another page would
        // be saved as labels of this one.
        s.noteTagDraft.clear();
        s.noteCollectionDraft.clear();
        s.organizing = summary.file;
    });
}

void LibraryPageActions::setChoosingOrganizationPage(bool choosing)
{
    m_window.update([&](LibraryViewState &s) { s.choosingOrganizationPage = choosing; });
}

void LibraryPageActions::chooseOrganizationPage(const JournalEntryFile &file)
{
    // The chooser closes with the field: its dismissal opens the chosen page's editor.
    m_window.update([&](LibraryViewState &s) {
        s.organizationPageToOpen = file;
        s.choosingOrganizationPage = false;
    });
}

void LibraryPageActions::openChosenOrganizationPage()
{
    // Copied and then cleared before use, so closing the chooser without a choice, or closing it a
    // second time, does not open the earlier page again.
    const std::optional<JournalEntryFile> chosen = m_window.state().organizationPageToOpen;
    m_window.update([](LibraryViewState &s) { s.organizationPageToOpen.reset(); });
    if (!chosen)
        return;
    // The page may have left the listing since it was chosen; then no editor opens.
    if (const JournalSummary *summary = pageTree().summaryOf(*chosen))
        beginOrganizing(JournalSummary(*summary));
}

// Move dialog
// ----------------------------------------------------------------------------------

void LibraryPageActions::beginMove(const JournalSummary &summary)
{
    if (refusesOpenPage(summary.file))
        return;
    // The dialog starts from the page's present place, so it opens with a complete destination.
    // For B among the siblings A, B, C it begins with their common folder and the place before C.
    const JournalPageTree tree = pageTree();
    m_window.update([&](LibraryViewState &s) {
        s.movingFolder = JournalPageTree::kind(summary) == JournalDocument::Kind::folder;
        s.moveParents = JournalPageTree::folderPath(summary);
        s.moveBefore = tree.nextSibling(summary);
        // movingPage is what marks a move as being prepared: confirmMove does nothing without it,
        // and cancelMove clears it.
        s.movingPage = summary.file;
    });
}

// The chosen place names a sibling in the old destination and means nothing in another folder, so
// a change of folder drops it. Choosing the same folder again keeps it. The comparison has to come
// before the assignment, or it would find no difference.
void LibraryPageActions::chooseMoveDestination(const QList<QUuid> &parents)
{
    m_window.update([&](LibraryViewState &s) {
        if (s.moveParents != parents)
            s.moveBefore.reset();
        s.moveParents = parents;
    });
}

void LibraryPageActions::chooseMovePlace(const std::optional<QUuid> &before)
{
    m_window.update([&](LibraryViewState &s) { s.moveBefore = before; });
}

// Ignored while a write runs, because the callback of saveMove compares movingPage with its file
// to decide whether to report the result.
void LibraryPageActions::cancelMove()
{
    if (!m_window.state().isMoving)
        m_window.update([](LibraryViewState &s) { s.movingPage.reset(); });
}

void LibraryPageActions::confirmMove()
{
    const LibraryViewState &state = m_window.state();
    if (!state.movingPage || state.isMoving)
        return;
    const JournalEntryFile file = *state.movingPage;
    // Tested again at confirmation, against the summaries as they are now. For a folder the
    // question concerns its whole subtree, hence movingFolder.
    if (!pageTree().canMoveSubtree(file, state.moveParents, state.movingFolder))
        return;
    // The last argument stays false for the dialog: the destination gets selected, but its folders
    // are not expanded in the tree.
    saveMove(file, state.moveParents, state.moveBefore, false);
}

// Gathers what the move and its undo need, then starts the write. The old parents and the old
// order have to be read here, since the reload after the write replaces the summaries they come
// from.
void LibraryPageActions::saveMove(const JournalEntryFile &file, const QList<QUuid> &destination,
                                  const std::optional<QUuid> &before, bool expandDestination)
{
    if (m_window.state().isMoving || !isConfigurationReadable())
        return;
    const JournalPageTree tree = pageTree();
    const JournalSummary *summary = tree.summaryOf(file);
    const QList<QUuid> previousParents =
        summary ? JournalPageTree::folderPath(*summary) : QList<QUuid>();
    // The ids of the children of the old parent folder, in their order before the move;
    // undoPageMove hands them back to the store.
    QList<QUuid> previousOrder;
    for (const JournalSummary &child : tree.treeChildren(previousParents))
        previousOrder.append(child.file.id);
    const QList<QUuid> order = tree.newOrder(file, destination, before);
    // Raised before the job is queued, so that a second request made while this one waits or runs
    // stops at the guard above.
    m_window.update([](LibraryViewState &s) { s.isMoving = true; });
    saveMove(file, destination, order, expandDestination, previousParents, previousOrder);
}

void LibraryPageActions::saveMove(const JournalEntryFile &file, const QList<QUuid> &destination,
                                  const QList<QUuid> &order, bool expandDestination,
                                  const QList<QUuid> &previousParents,
                                  const QList<QUuid> &previousOrder)
{
    // The job gets copies of the store, the ids and the time, and touches no window state, which
    // belongs to the main thread.
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    runJournalWrite<QList<JournalEntryFile>>(
        [store, file, destination, order, now] {
            return store.moveAndOrder(file, destination, order, now);
        },
        [=, this](const WriteOutcome<QList<JournalEntryFile>> &outcome) {
            // Read before the updates below reset movingPage. A move from the dialog finds its own
            // file here; one started with expandDestination reports its result whether or not the
            // dialog is open.
            const bool dialogShowsIt = m_window.state().movingPage == file;
            if (outcome.failed) {
                m_window.update([&](LibraryViewState &s) {
                    if ((expandDestination || dialogShowsIt) && !isLocked()) {
                        s.movingPage.reset();
                        s.folderError = failureText(
                            outcome.failure,
                            tr("Le déplacement n'a pas pu être enregistré. La page est "
                               "conservée ; vérifiez le dossier de destination et réessayez."));
                    }
                    // Outside the condition on purpose: a locked window gets no message, but the
                    // flag must still fall, or later moves would be refused.
                    s.isMoving = false;
                });
                return;
            }
            JournalEntryFile moved = file;
            // The store returns the files it wrote. The one with the id of the moved page is its
            // file after the move, which the undo needs; if none matches, the file from before the
            // move is kept.
            for (const JournalEntryFile &written : *outcome.value) {
                if (written.id == file.id) {
                    moved = written;
                    break;
                }
            }
            if ((expandDestination || dialogShowsIt) && !isLocked()) {
                m_window.update([&](LibraryViewState &s) {
                    // Expands each folder on the way to the destination. For the path [A, B] both
                    // A and B are opened, as B would stay hidden under a closed A.
                    if (expandDestination) {
                        for (const QUuid &folder : destination)
                            s.expandedFolders.insert(folder);
                    }
                    s.movingPage.reset();
                });
                selectPages(destination);
            }
            // The window may have been locked during the write. The library is reloaded and the
            // change noted all the same, while the selection and the notice depend on the lock.
            reloadLibrary();
            m_window.noteJournalChange();
            if (!isLocked()) {
                const QUuid id = file.id;
                // The notice can outlive this object, so its callback holds a guarded pointer that
                // turns null on destruction. The ids, the orders and the moved file are captured
                // by value for the same reason.
                QPointer<LibraryPageActions> self(this);
                m_window.showNotice(tr("Déplacé dans le dossier choisi."), [=] {
                    if (self)
                        self->undoPageMove(id, destination, previousParents, previousOrder, moved);
                });
            }
            m_window.update([](LibraryViewState &s) { s.isMoving = false; });
        });
}

// Reverses one saveMove. It takes the file as the move left it and both sets of parents, so the
// store can be told where the page was put as well as where it came from.
void LibraryPageActions::undoPageMove(const QUuid &id, const QList<QUuid> &destinationParents,
                                      const QList<QUuid> &previousParents,
                                      const QList<QUuid> &previousOrder,
                                      const JournalEntryFile &movedFile)
{
    // The undo may be chosen long after the move, so the guards are tested anew rather than
    // relying on what held when the notice appeared.
    if (m_window.state().isMoving || !isConfigurationReadable())
        return;
    m_window.update([](LibraryViewState &s) { s.isMoving = true; });
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    runJournalWrite<bool>(
        [=] {
            store.moveBack(movedFile, destinationParents, previousParents, previousOrder, now);
            return true;
        },
        [this, previousParents](const WriteOutcome<bool> &outcome) {
            if (outcome.failed) {
                m_window.update([&](LibraryViewState &s) {
                    s.folderError =
                        failureText(outcome.failure, tr("Annulation impossible : le document ou sa "
                                                        "destination a changé."));
                    s.isMoving = false;
                });
                // A failed undo reloads as well, unlike a failed move: when the document or its
                // destination has changed, the listed summaries may be out of date.
                reloadLibrary();
                return;
            }
            m_window.noteJournalChange();
            // The undo has been used up, so the notice that offers it goes; otherwise it could be
            // run a second time.
            m_window.closeNotice();
            selectPages(previousParents);
            m_window.update([](LibraryViewState &s) { s.isMoving = false; });
            reloadLibrary();
        });
}

// Bulk move
// ------------------------------------------------------------------------------------

void LibraryPageActions::beginBulkMove()
{
    // Starts from an empty selection. This matters because cancelBulkMove just hides the dialog
    // and leaves the earlier files and destination in the state.
    m_window.update([](LibraryViewState &s) {
        s.bulkFiles.clear();
        s.bulkDestination.reset();
        s.showBulkMove = true;
    });
}

void LibraryPageActions::setBulkFileChosen(const JournalEntryFile &file, bool chosen)
{
    // The selection is frozen during a move. The write works on its own copy of the files, so a
    // change now would show a selection that differs from what is being moved.
    if (m_window.state().isMoving)
        return;
    m_window.update([&](LibraryViewState &s) {
        if (chosen)
            s.bulkFiles.insert(file);
        else
            s.bulkFiles.remove(file);
    });
}

void LibraryPageActions::chooseBulkDestination(const std::optional<QUuid> &folder)
{
    if (!m_window.state().isMoving)
        m_window.update([&](LibraryViewState &s) { s.bulkDestination = folder; });
}

void LibraryPageActions::cancelBulkMove()
{
    if (!m_window.state().isMoving)
        m_window.update([](LibraryViewState &s) { s.showBulkMove = false; });
}

// An empty selection counts as not movable. moveSelectedPages repeats this test itself, so calling
// it without asking first does nothing.
bool LibraryPageActions::canMoveSelectedPages() const
{
    const LibraryViewState &state = m_window.state();
    return !state.bulkFiles.isEmpty() && !state.isMoving && isConfigurationReadable();
}

void LibraryPageActions::moveSelectedPages()
{
    if (!canMoveSelectedPages())
        return;
    const LibraryViewState &state = m_window.state();
    // Turns the one chosen folder id into the full path that movePages and selectPages take. No
    // order of siblings is worked out, unlike in saveMove.
    const QList<QUuid> destination = pageTree().destinationPath(state.bulkDestination);
    const QList<JournalEntryFile> files(state.bulkFiles.cbegin(), state.bulkFiles.cend());
    m_window.update([](LibraryViewState &s) { s.isMoving = true; });
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    runPageWrite([store, files, destination, now] { store.movePages(files, destination, now); },
                 [this, destination](std::exception_ptr failure) {
                     if (failure) {
                         m_window.update([&](LibraryViewState &s) {
                             // The dialog closes on failure too, so that folderError is not shown
                             // behind it; a new attempt starts again from beginBulkMove.
                             s.showBulkMove = false;
                             if (!isLocked())
                                 s.folderError = failureText(
                                     failure,
                                     tr("Le déplacement n'a pas pu être enregistré. Les pages "
                                        "sont conservées ; vérifiez le dossier de destination "
                                        "et réessayez."));
                             s.isMoving = false;
                         });
                         return;
                     }
                     m_window.update([](LibraryViewState &s) {
                         s.showBulkMove = false;
                         s.bulkFiles.clear();
                     });
                     reloadLibrary();
                     m_window.noteJournalChange();
                     if (!isLocked()) {
                         selectPages(destination);
                         // The empty callback means that a bulk move offers no undo, in contrast
                         // to the move of a single page.
                         m_window.showNotice(tr("Déplacé dans le dossier choisi."), {});
                     }
                     m_window.update([](LibraryViewState &s) { s.isMoving = false; });
                 });
}

// Trash
// ----------------------------------------------------------------------------------------

void LibraryPageActions::moveToTrash(const JournalSummary &summary)
{
    if (!isWindowFree())
        return;
    // Folders are removed through confirmFolderDeletion, which keeps their pages. Unreadable and
    // conflicting entries are left alone; the return is silent, so a caller that wants to explain
    // the refusal has to test for it first.
    if (JournalPageTree::kind(summary) == JournalDocument::Kind::folder || summary.unreadable ||
        summary.hasConflict)
        return;
    m_window.update([](LibraryViewState &s) { s.isMoving = true; });
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    const JournalEntryFile file = summary.file;
    runPageWrite([store, file, now] { store.trashSoleCurrent(file, now); },
                 [this, file](std::exception_ptr failure) {
                     if (failure) {
                         // Under a lock the message is dropped, but isMoving still falls.
                         m_window.update([this](LibraryViewState &s) {
                             if (!isLocked())
                                 s.folderError = failedChangeText();
                             s.isMoving = false;
                         });
                         return;
                     }
                     reloadLibrary();
                     m_window.noteJournalChange();
                     if (!isLocked()) {
                         m_window.update([&](LibraryViewState &s) {
                             // Clears the whole detail path if the trashed page is anywhere in it:
                             // for the path [A, B], trashing either one leaves it empty. The
                             // comparison is by id, so the page is found even when the path holds
                             // a different file value for it.
                             if (std::any_of(s.journalPath.cbegin(), s.journalPath.cend(),
                                             [&](const JournalEntryFile &open) {
                                                 return open.id == file.id;
                                             }))
                                 s.journalPath.clear();
                         });
                         notePageTrashed();
                     }
                     m_window.update([](LibraryViewState &s) { s.isMoving = false; });
                 });
}

void LibraryPageActions::notePageTrashed()
{
    if (isLocked())
        return;
    // The newest notice wins: an earlier one, and its undo, goes.
    m_window.showNotice(tr("%n mis à la corbeille", nullptr, 1), {});
    // Remembers which notice announced the trashing, read back from the state after showNotice, so
    // that trashSheetClosed can tell it from later ones.
    if (const auto &notice = m_window.state().notice)
        m_trashNotice = notice->id;
}

// Closes the trash notice if it is still the one on display. A notice shown since, such as that of
// a move with its undo, has another id and stays. The remembered id is forgotten in both cases.
void LibraryPageActions::trashSheetClosed()
{
    const auto &notice = m_window.state().notice;
    if (notice && !m_trashNotice.isNull() && notice->id == m_trashNotice)
        m_window.closeNotice();
    m_trashNotice = QUuid();
}

void LibraryPageActions::trashMemo(const Memo &memo)
{
    // Playback of this very memo ends before the memo is deleted; another memo goes on playing.
    if (m_playback && m_playback->currentID() == memo.metadata.id)
        m_playback->stop();
    if (LibraryModel *model = m_window.model())
        model->deleteMemo(memo);
}

// Folders
// --------------------------------------------------------------------------------------

void LibraryPageActions::beginNewFolder(const QList<QUuid> &parents)
{
    m_window.update([&](LibraryViewState &s) { s.beginNewFolder(parents); });
}

// Opens the name prompt filled with the present name. Setting renamingFolder is what makes
// confirmFolderName rename instead of create.
void LibraryPageActions::beginRenameFolder(const JournalSummary &folder)
{
    m_window.update([&](LibraryViewState &s) {
        s.renamingFolder = folder.file;
        s.folderName = folder.text;
        s.folderPrompt = true;
    });
}

// One prompt serves both new folders and renaming, and renamingFolder decides which it was. The
// prompt closes before the name is checked, so a refused name is reported through folderError.
void LibraryPageActions::confirmFolderName()
{
    m_window.update([](LibraryViewState &s) { s.folderPrompt = false; });
    if (m_window.state().renamingFolder)
        renameFolder(*m_window.state().renamingFolder);
    else
        createFolder();
}

void LibraryPageActions::createFolder()
{
    // The parents are passed along because the depth of the new folder is part of the rule. What
    // gets written below is the accepted name that comes back, not the raw text of the field.
    const std::optional<QString> name = LibraryJournalWrites::acceptedFolderName(
        m_window.state().folderName, m_window.state().folderParents);
    if (!name) {
        m_window.update([](LibraryViewState &s) {
            s.folderError = tr("Choisissez un nom court pour ce dossier.");
        });
        return;
    }
    // Made up front, since both the refusal just below and the failed write use it.
    const QString failed = tr("Le dossier n’a pas pu être créé. Réessayez.");
    if (!isConfigurationReadable()) {
        m_window.update([&](LibraryViewState &s) { s.folderError = failed; });
        return;
    }
    const JournalEntryStore store = journalStore();
    const QString folder = *name;
    const QList<QUuid> parents = m_window.state().folderParents;
    const QDateTime now = currentTime();
    const auto write = [store, folder, parents, now] {
        LibraryJournalWrites::createFolder(store, folder, parents, now);
    };
    runPageWrite(write, [this, failed](std::exception_ptr failure) {
        if (failure) {
            m_window.update([&](LibraryViewState &s) { s.folderError = failed; });
            return;
        }
        reloadLibrary();
        m_window.noteJournalChange();
    });
}

void LibraryPageActions::renameFolder(const JournalEntryFile &file)
{
    if (!isConfigurationReadable())
        return;
    // Copied now, because the update below empties the field whether or not the name is accepted.
    const QString name = m_window.state().folderName;
    const QString failed = tr("Le dossier n’a pas pu être renommé. Vérifiez son nom et réessayez.");
    // The same rule as for a new folder (the depth aside): a blank name would
    // leave a nameless folder in the tree.
    const bool accepted = LibraryJournalWrites::acceptedFolderName(name, {}).has_value();
    m_window.update([&](LibraryViewState &s) {
        if (!accepted)
            s.folderError = failed;
        s.renamingFolder.reset();
        s.folderName.clear();
    });
    if (!accepted)
        return;
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    runPageWrite([store, file, name, now] { store.renameFolder(file, name, now); },
                 [this, failed](std::exception_ptr failure) {
                     if (failure) {
                         m_window.update([&](LibraryViewState &s) { s.folderError = failed; });
                         return;
                     }
                     reloadLibrary();
                     m_window.noteJournalChange();
                 });
}

void LibraryPageActions::confirmFolderDeletion(const JournalSummary &folder)
{
    // The question closes first, even when the guard below then refuses the deletion.
    m_window.update([](LibraryViewState &s) { s.deletingFolder.reset(); });
    if (m_window.state().isMoving || !isConfigurationReadable())
        return;
    m_window.update([](LibraryViewState &s) { s.isMoving = true; });
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    const JournalEntryFile file = folder.file;
    // Read before the folder is gone: this is where the window goes afterwards, as the folder
    // itself can no longer be selected. Without a document the list is empty.
    const QList<QUuid> parents = folder.document ? folder.document->folders : QList<QUuid>{};
    runJournalWrite<bool>(
        [store, file, now] {
            store.deleteFolderKeepingPages(file, now);
            return true;
        },
        [this, parents](const WriteOutcome<bool> &outcome) {
            if (outcome.failed) {
                m_window.update([&](LibraryViewState &s) {
                    if (!isLocked())
                        s.folderError = failureText(outcome.failure,
                                                    tr("Le dossier n’a pas pu être modifié. Les "
                                                       "pages sont conservées."));
                    s.isMoving = false;
                });
                return;
            }
            reloadLibrary();
            m_window.noteJournalChange();
            if (!isLocked()) {
                selectPages(parents);
                m_window.showNotice(tr("Dossier supprimé, pages conservées."), {});
            }
            m_window.update([](LibraryViewState &s) { s.isMoving = false; });
        });
}

// Tag and collection management
// ----------------------------------------------------------------

void LibraryPageActions::changeOrganization(JournalOrganization::Group group, const QString &name,
                                            const std::optional<QString> &newName,
                                            std::function<void(std::exception_ptr)> done)
{
    const LibraryViewState &state = m_window.state();
    // An entry open in a composer is left alone by the store, which refuses the whole change
    // when it would touch one.
    if (isLocked() || state.changingOrganization || state.isMoving || !isConfigurationReadable()) {
        // The same error stands for every reason in the condition, a lock or another change under
        // way included. Here done runs before this method returns, whereas after a write it runs
        // later, so callers must be ready for both.
        done(std::make_exception_ptr(
            JournalEntryError(JournalEntryError::Case::configurationUnreadable)));
        return;
    }
    m_window.update([](LibraryViewState &s) { s.changingOrganization = true; });
    // A memo tag of the same name changes with the journal's: planned before the journal is
    // touched (a plan refused changes nothing), written after it, all on the pool, where the
    // memos are read.
    const bool withMemos = group == JournalOrganization::Group::tag && m_window.model();
    const FileSystemMemoStore memos = m_window.environment().store();
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    // Taken from the model on the main thread and handed to the job as a copy; the job itself
    // works without the model object.
    const QHash<MemoID, FieldTimestamps> synced =
        withMemos ? m_window.model()->syncedEditTimes() : QHash<MemoID, FieldTimestamps>();
    // Filled by the job and read by the callback after the job has ended, so it needs no lock. As
    // it is shared rather than returned, the ids of memos already written survive an exception
    // partway through.
    auto written = std::make_shared<QList<MemoID>>();
    runPageWrite(
        [memos, store, withMemos, group, name, newName, now, synced, written] {
            QList<LibraryModel::TagChange> plan;
            if (withMemos)
                plan = LibraryModel::plannedTagChanges(memos, name, newName, now, synced);
            store.replaceLabel(group, name, newName, now);
            if (withMemos)
                LibraryModel::applyTagChanges(memos, plan, *written);
        },
        [this, group, name, newName, written, done](std::exception_ptr failure) {
            // Runs before the failure is looked at: memos changed before an error are local
            // changes too and have to be noted for the sync.
            if (LibraryModel *model = m_window.model()) {
                for (const MemoID &memo : *written)
                    model->sync().noteLocalChange(memo);
            }
            if (failure) {
                m_window.update([](LibraryViewState &s) { s.changingOrganization = false; });
                // Reloads on failure as well, because the journal may already carry the new label
                // when the memo step is what failed.
                reloadLibrary();
                m_window.noteJournalChange();
                done(failure);
                return;
            }
            const QString lowered = name.toLower();
            m_window.update([&](LibraryViewState &s) {
                std::optional<QString> &filter = group == JournalOrganization::Group::collection
                                                     ? s.selectedCollection
                                                     : s.selectedNoteTag;
                // Keeps an active filter in step with the label, ignoring case. With the filter on
                // "Voyage", renaming "voyage" to "Vacances" moves the filter to "Vacances";
                // removing the label, where newName is none, switches the filter off instead of
                // leaving it on a label that is gone.
                if (filter && filter->toLower() == lowered)
                    filter = newName;
                s.changingOrganization = false;
            });
            reloadLibrary();
            m_window.noteJournalChange();
            done(nullptr);
        });
}

void LibraryPageActions::saveOrganization(const JournalEntryFile &file)
{
    if (isLocked() || m_window.state().changingOrganization)
        return;
    const LibraryViewState &state = m_window.state();
    QStringList tags = state.noteTagList;
    // Text still in the input fields counts as entered, so a tag typed but not yet added is saved
    // too. The additions go into local copies, not into the view state.
    TagEditor::appendTags(state.noteTagDraft, tags);
    QStringList collections = state.noteCollectionList;
    TagEditor::appendTags(state.noteCollectionDraft, collections);
    // The one way out for every failure below: it closes the editor, drops the flag and sets the
    // message. A null failure is allowed and leads to the general text.
    const auto refuse = [this](std::exception_ptr failure) {
        m_window.update([&](LibraryViewState &s) {
            s.organizing.reset();
            s.changingOrganization = false;
            s.folderError = failureText(failure, failedChangeText());
        });
    };
    // Refused like the window's other writes while the vault's settings cannot be
    // read; the store refuses a file that is no longer the page's only current revision, and a
    // page open in a composer.
    if (!isConfigurationReadable()) {
        refuse(nullptr);
        return;
    }
    std::optional<JournalOrganization> organization;
    // make can throw on labels it does not accept. It runs here, before the job is queued, so such
    // labels never reach the store.
    try {
        organization = JournalOrganization::make(tags, collections);
    } catch (const std::exception &) {
        refuse(std::current_exception());
        return;
    }
    // The editor stays up while the page is written.
    m_window.update([](LibraryViewState &s) { s.changingOrganization = true; });
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    runPageWrite(
        [store, file, organization = *organization, now] {
            store.updateOrganization(file, organization.tags, organization.collections, now);
        },
        [this, refuse](std::exception_ptr failure) {
            if (failure) {
                refuse(failure);
                return;
            }
            // Closes the editor and the management view together and empties the fields the editor
            // worked on.
            m_window.update([](LibraryViewState &s) {
                s.managingOrganization = false;
                s.organizing.reset();
                s.changingOrganization = false;
                s.noteTagList.clear();
                s.noteCollectionList.clear();
                s.noteTagDraft.clear();
                s.noteCollectionDraft.clear();
            });
            reloadLibrary();
            m_window.noteJournalChange();
        });
}

void LibraryPageActions::cancelOrganizationEditor()
{
    // The lists and drafts stay in the state, which does no harm because beginOrganizing
    // overwrites them.
    m_window.update([](LibraryViewState &s) { s.organizing.reset(); });
}

void LibraryPageActions::assignOrganization(const JournalEntryFile &file,
                                            JournalOrganization::Group group, const QString &name)
{
    const JournalSummary *summary = pageTree().summaryOf(file);
    // A page that is not listed or has no labels counts as having none, and the undo then restores
    // empty lists.
    const JournalOrganization previous =
        summary && summary->organization ? *summary->organization : JournalOrganization();
    // assigningOrganization takes over from the drop targets and names the label being written
    // until the callback clears it.
    m_window.update([&](LibraryViewState &s) {
        s.targetedOrganization.reset();
        s.targetedFolder.reset();
        s.assigningOrganization = LibraryViewState::OrganizationDropTarget{group, name};
        s.changingOrganization = true;
    });
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    const JournalEntryFile dropped = file;
    // Works out the labels the page should have after the write, for the undo to pass on as the
    // state it expects to find. With the tags [a] and the name b dropped on the tag group, that is
    // [a, b], the collections unchanged.
    QStringList expectedTags = previous.tags;
    QStringList expectedCollections = previous.collections;
    (group == JournalOrganization::Group::tag ? expectedTags : expectedCollections).append(name);
    const JournalOrganization expected =
        JournalOrganization::make(expectedTags, expectedCollections);
    runPageWrite([store, dropped, group, name, now] { store.addLabel(dropped, group, name, now); },
                 [this, dropped, previous, expected](std::exception_ptr failure) {
                     if (failure) {
                         if (!isLocked())
                             m_window.update([&](LibraryViewState &s) {
                                 s.folderError = failureText(failure, failedChangeText());
                             });
                     } else {
                         m_window.noteJournalChange();
                         if (!isLocked()) {
                             QPointer<LibraryPageActions> self(this);
                             m_window.showNotice(tr("Page classée, dossier inchangé."), [=] {
                                 if (self)
                                     self->undoOrganizationAssignment(
                                         dropped, previous.tags, previous.collections, expected);
                             });
                         }
                     }
                     // Success and failure meet here, so the flag falls and the library reloads in
                     // either case, also under a lock.
                     m_window.update([](LibraryViewState &s) {
                         s.assigningOrganization.reset();
                         s.changingOrganization = false;
                     });
                     reloadLibrary();
                 });
}

void LibraryPageActions::undoOrganizationAssignment(const JournalEntryFile &file,
                                                    const QStringList &previousTags,
                                                    const QStringList &previousCollections,
                                                    const JournalOrganization &expected)
{
    if (m_window.state().changingOrganization || !isConfigurationReadable())
        return;
    m_window.update([](LibraryViewState &s) { s.changingOrganization = true; });
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    // The undo goes by id, because file is the value from before the label was written, while the
    // id stays the same.
    const QUuid id = file.id;
    runJournalWrite<bool>(
        [=] {
            store.restoreOrganization(id, expected, previousTags, previousCollections, now);
            return true;
        },
        [this](const WriteOutcome<bool> &outcome) {
            if (outcome.failed) {
                m_window.update([&](LibraryViewState &s) {
                    s.folderError =
                        failureText(outcome.failure, tr("Annulation impossible : le document ou sa "
                                                        "destination a changé."));
                    s.changingOrganization = false;
                });
            } else {
                m_window.noteJournalChange();
                m_window.update([](LibraryViewState &s) {
                    // The notice and the flag go in a single update, so there is no moment at
                    // which the undo is offered again with the flag down.
                    s.notice.reset();
                    s.changingOrganization = false;
                });
            }
            reloadLibrary();
        });
}

// Knowledge writes
// -----------------------------------------------------------------------------

void LibraryPageActions::finishKnowledgeWrite(std::function<void()> work,
                                              std::function<void(std::exception_ptr)> done)
{
    // Common ending of the three knowledge writes. Success asks for the reload before done runs; a
    // failure skips it and just passes the exception on. done may be empty.
    runPageWrite(std::move(work), [this, done](std::exception_ptr failure) {
        if (!failure) {
            reloadLibrary();
            m_window.noteJournalChange();
        }
        if (done)
            done(failure);
    });
}

// Looks through the whole detail path, not just its last entry, and compares ids, so a page
// further back in the path also counts as open.
bool LibraryPageActions::isOpenInDetail(const JournalEntryFile &file) const
{
    const QList<JournalEntryFile> &path = m_window.state().journalPath;
    return std::any_of(path.cbegin(), path.cend(),
                       [&](const JournalEntryFile &open) { return open.id == file.id; });
}

void LibraryPageActions::createKnowledgeNote(const QString &text, const JournalKnowledge &knowledge,
                                             const QList<JournalAttachment> &attachments,
                                             std::function<void(std::exception_ptr)> done)
{
    // A refusal reaches done at once, before this method returns, and invalidEntry stands for both
    // a locked window and an unreadable configuration. A new note cannot be open yet, so there is
    // no test for that as there is in linkNotes.
    if (isLocked() || !isConfigurationReadable()) {
        if (done)
            done(std::make_exception_ptr(JournalEntryError::invalidEntry()));
        return;
    }
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    finishKnowledgeWrite(
        [=] { LibraryRefreshTasks::captureTask(store, text, now, attachments, knowledge); },
        std::move(done));
}

void LibraryPageActions::linkNotes(const JournalEntryFile &file, const JournalEntryFile &target,
                                   const QString &label,
                                   std::function<void(std::exception_ptr)> done)
{
    // Refused while file is open in the detail column, since the link is appended to that note.
    // The target may be open, as it is just referred to.
    if (isLocked() || isOpenInDetail(file) || !isConfigurationReadable()) {
        if (done)
            done(std::make_exception_ptr(JournalEntryError::invalidEntry()));
        return;
    }
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    finishKnowledgeWrite([=] { store.appendNoteLink(file, target, label, now); }, std::move(done));
}

void LibraryPageActions::setNoteStatus(const JournalEntryFile &file,
                                       const std::optional<JournalKnowledge::Status> &status,
                                       std::function<void(std::exception_ptr)> done)
{
    // The same guard as in linkNotes, because this too changes an existing note.
    if (isLocked() || isOpenInDetail(file) || !isConfigurationReadable()) {
        if (done)
            done(std::make_exception_ptr(JournalEntryError::invalidEntry()));
        return;
    }
    const JournalEntryStore store = journalStore();
    const QDateTime now = currentTime();
    finishKnowledgeWrite([=] { store.setStatus(file, status, now); }, std::move(done));
}

} // namespace brivalen
