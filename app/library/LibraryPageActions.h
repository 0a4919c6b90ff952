#pragma once

#include "app/library/JournalPageTree.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalOrganization.h"
#include "core/notes/JournalSummary.h"
#include "core/vault/MemoMetadata.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <exception>
#include <functional>
#include <optional>

namespace brivalen {

class JournalEntryStore;
class LibraryWindowContext;
class PlaybackController;

// The actions of one library window on its pages: the move dialog and the bulk move with the
// undo of a move, folders (new, renamed, deleted keeping their pages), the trash, the tags and
// collections of pages (the editor, the manager's renames and removals, a classification with
// its undo) and the knowledge notes' writes. Each reads and sets the window's fields through its
// context; the journal writes run off the main thread, one at a time, and end with a notice or
// an error of the window. Main thread only.
class LibraryPageActions : public QObject {
    Q_OBJECT
public:
    // playback may be null.
    LibraryPageActions(LibraryWindowContext &window, PlaybackController *playback,
                       QObject *parent = nullptr);

    // The page tree of the journal's summaries.
    JournalPageTree pageTree() const;
    // No write runs, no composer is open, the application is unlocked and the vault's settings
    // are readable.
    bool isWindowFree() const;

    // Tags and collections of one page: the editor, and the page chooser that opens it.
    void beginOrganizing(const JournalSummary &summary);
    void setChoosingOrganizationPage(bool choosing);
    void chooseOrganizationPage(const JournalEntryFile &file);
    void openChosenOrganizationPage();
    void saveOrganization(const JournalEntryFile &file);
    void cancelOrganizationEditor();
    // Renames (or removes, without a new name) a tag or collection everywhere; done gets the
    // failure, none on success.
    void changeOrganization(JournalOrganization::Group group, const QString &name,
                            const std::optional<QString> &newName,
                            std::function<void(std::exception_ptr)> done);
    // Adds one tag or collection to the page (a page dropped on it), clearing the drop
    // highlights, and offers the undo.
    void assignOrganization(const JournalEntryFile &file, JournalOrganization::Group group,
                            const QString &name);
    void undoOrganizationAssignment(const JournalEntryFile &file, const QStringList &previousTags,
                                    const QStringList &previousCollections,
                                    const JournalOrganization &expected);

    // The move dialog.
    void beginMove(const JournalSummary &summary);
    void chooseMoveDestination(const QList<QUuid> &parents);
    void chooseMovePlace(const std::optional<QUuid> &before);
    void cancelMove();
    void confirmMove();
    // Prepares the move of one page or folder before the sibling given (none: last) and writes
    // it; expandDestination for a drop in the page tree.
    void saveMove(const JournalEntryFile &file, const QList<QUuid> &destination,
                  const std::optional<QUuid> &before, bool expandDestination);
    // Completes a move of one page or folder prepared by the move dialog or a drop: writes it,
    // navigates, reloads and offers its undo. The caller has set isMoving.
    void saveMove(const JournalEntryFile &file, const QList<QUuid> &destination,
                  const QList<QUuid> &order, bool expandDestination,
                  const QList<QUuid> &previousParents, const QList<QUuid> &previousOrder);
    void undoPageMove(const QUuid &id, const QList<QUuid> &destinationParents,
                      const QList<QUuid> &previousParents, const QList<QUuid> &previousOrder,
                      const JournalEntryFile &movedFile);

    // The bulk move.
    void beginBulkMove();
    void setBulkFileChosen(const JournalEntryFile &file, bool chosen);
    void chooseBulkDestination(const std::optional<QUuid> &folder);
    void cancelBulkMove();
    bool canMoveSelectedPages() const;
    void moveSelectedPages();

    // The trash of a page row and of a memo row.
    void moveToTrash(const JournalSummary &summary);
    // A page went to the trash, from its row or its composer: the notice says so, unless the
    // application is locked.
    void notePageTrashed();
    void trashMemo(const Memo &memo);
    // The trash sheet closed: the notice of a page moved to the trash is stale once the user has
    // seen the trash, where the page may have been restored, and leaves.
    void trashSheetClosed();

    // Folders.
    void beginNewFolder(const QList<QUuid> &parents);
    void beginRenameFolder(const JournalSummary &folder);
    void confirmFolderName();
    void createFolder();
    void renameFolder(const JournalEntryFile &file);
    void confirmFolderDeletion(const JournalSummary &folder);

    // The writes of the knowledge sheets; done gets the failure, none on success.
    void createKnowledgeNote(const QString &text, const JournalKnowledge &knowledge,
                             const QList<JournalAttachment> &attachments,
                             std::function<void(std::exception_ptr)> done);
    void linkNotes(const JournalEntryFile &file, const JournalEntryFile &target,
                   const QString &label, std::function<void(std::exception_ptr)> done);
    void setNoteStatus(const JournalEntryFile &file,
                       const std::optional<JournalKnowledge::Status> &status,
                       std::function<void(std::exception_ptr)> done);
    // Whether the note is open in the detail column, or on the path to it: the sheets may not
    // change it there.
    bool isOpenInDetail(const JournalEntryFile &file) const;

    // What the window says of a failed organisation or folder write: why, naming what is open
    // (a page or a journal entry) when an item it would have changed is open in a composer, else
    // the text given.
    QString failureText(std::exception_ptr failure, const QString &otherwise) const;
    // Why a change is refused while an item of that kind is open in a composer.
    static QString openInComposerText(JournalDocument::Kind kind);

Q_SIGNALS:
    // A journal write of the window ended (after its notice or error was set).
    void journalWriteFinished();

private:
    template <typename T> struct WriteOutcome {
        std::optional<T> value;
        bool failed = false;
        std::exception_ptr failure;
    };

    JournalEntryStore journalStore() const;
    QDateTime currentTime() const;
    bool isLocked() const;
    bool isConfigurationReadable() const;
    // Runs a store call off the main thread, then done on the main thread with its value or its
    // failure.
    template <typename T>
    void runJournalWrite(std::function<T()> work,
                         std::function<void(const WriteOutcome<T> &)> done);
    // Runs a store call off the main thread; done runs on the main thread with its failure, or
    // none on success.
    void runPageWrite(std::function<void()> work, std::function<void(std::exception_ptr)> done);
    void finishKnowledgeWrite(std::function<void()> work,
                              std::function<void(std::exception_ptr)> done);
    void reloadLibrary();
    void selectPages(const QList<QUuid> &folders);
    // A page open in a composer keeps its tags, collections and folder until it is closed: the
    // window says so and true is returned.
    bool refusesOpenPage(const JournalEntryFile &file);

    LibraryWindowContext &m_window;
    PlaybackController *m_playback;
    QUuid m_trashNotice;
};

} // namespace brivalen
