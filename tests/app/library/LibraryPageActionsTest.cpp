/*
 * Exercises the window's page actions against a real journal store: moving, bulk moving, trashing,
 * tagging, naming folders, deleting them and undoing a move. An action typically checks the window
 * state, starts a write and reports through the state's notice or folderError, so tests call
 * waitForWrite() before judging a result and reload the entry from the store to confirm it.
 * Summaries are a snapshot: publish() refreshes them, and skipping it is how a test hands an
 * action an outdated revision. The second fixture starts with a page already moved from one folder
 * to another and concentrates on when its undo is accepted.
 */
#include "app/library/LibraryPageActions.h"

#include "app/library/LibraryViewModel.h"
#include "core/journal/JournalEntryError.h"
#include "tests/app/library/LibraryPagesFixture.h"
#include "tests/app/library/LibraryWindowFixture.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestWait.h"
#include "tests/support/ThrownError.h"

#include <QScopeGuard>
#include <QTest>

#include <atomic>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using State = LibraryViewModel::State;
using Kind = JournalDocument::Kind;
using Section = LibraryViewModel::WorkspaceSection;

// The page actions of a window whose summaries are the store's current revisions.
class LibraryPageActionsTest : public test::LibraryPagesFixture {};

// Voyages holds Bagages and Carnet, and Arrivée sits at the root. Choosing Carnet as the place
// must insert the page in front of it, giving Bagages, Arrivée, Carnet.
TEST_F(LibraryPageActionsTest, MoveDialogMovesAPageBeforeASiblingAndUndoes)
{
    const JournalEntryFile travel = create(Kind::folder, QStringLiteral("Voyages"));
    const JournalEntryFile a = create(Kind::page, QStringLiteral("Arrivée"));
    const JournalEntryFile b = create(Kind::page, QStringLiteral("Bagages"), {travel.id});
    const JournalEntryFile c = create(Kind::page, QStringLiteral("Carnet"), {travel.id});
    publish();

    actions().beginMove(summaryOf(a.id));
    EXPECT_EQ(m_window->state().movingPage, a);
    EXPECT_EQ(m_window->state().moveBefore, std::nullopt); // the last page at the root
    actions().chooseMoveDestination({travel.id});
    actions().chooseMovePlace(c.id);
    actions().confirmMove();
    // Set before the write ends, so the window can show and refuse work in the meantime; it is
    // checked ahead of waitForWrite() for that reason.
    EXPECT_TRUE(m_window->state().isMoving);
    waitForWrite();

    const State &s = m_window->state();
    EXPECT_FALSE(s.isMoving);
    EXPECT_FALSE(s.movingPage);
    ASSERT_TRUE(s.notice);
    EXPECT_EQ(s.notice->message, QStringLiteral("Déplacé dans le dossier choisi."));
    EXPECT_EQ(loadCurrent(a.id).document->folders, QList<QUuid>{travel.id});
    // The tree is built from the published summaries, so the new order can be read after they are
    // refreshed.
    publish();
    QStringList order;
    for (const JournalSummary &child : actions().pageTree().treeChildren({travel.id}))
        order.append(child.text);
    EXPECT_EQ(order, (QStringList{QStringLiteral("Bagages"), QStringLiteral("Arrivée"),
                                  QStringLiteral("Carnet")}));
    EXPECT_FALSE(m_sync.notices.isEmpty());

    // The page came from the root, so a successful undo leaves its folder path empty and takes the
    // notice away.
    m_window->state().notice->undo();
    waitForWrite();
    EXPECT_FALSE(m_window->state().notice);
    EXPECT_TRUE(loadCurrent(a.id).document->folders.isEmpty());
    Q_UNUSED(b);
}

// A tag or folder change refused because what it concerns is open in the editor names what is
// open: a journal entry or a page, whether the window refuses at once or the store refuses the
// write.
TEST_F(LibraryPageActionsTest, TheRefusalOfAnOpenItemNamesWhatIsOpen)
{
    const QString entryText =
        QStringLiteral("Une entrée du journal concernée est ouverte dans l'éditeur, qui "
                       "enregistrerait par-dessus ce changement. Fermez-la, puis recommencez.");
    const QString pageText =
        QStringLiteral("Une page concernée est ouverte dans l'éditeur, qui enregistrerait "
                       "par-dessus ce changement. Fermez-la, puis recommencez.");
    struct Row {
        const char *name;
        Kind kind;
        QString expected;
    };
    for (const Row &row :
         {Row{"entry", Kind::journal, entryText}, Row{"page", Kind::page, pageText}}) {
        SCOPED_TRACE(row.name);
        const JournalEntryFile file = create(row.kind, QStringLiteral("Ouverte"));
        publish();
        // The hold marks the entry as being edited. It is released at the end of the row so that
        // it does not outlive the case it was made for.
        m_environment->editingHolds().hold(file.id);
        // First route: the window refuses at once, so there is no write to wait for and the
        // organizing editor does not open.
        actions().beginOrganizing(summaryOf(file.id));
        EXPECT_EQ(m_window->state().folderError, row.expected);
        EXPECT_FALSE(m_window->state().organizing);
        // Cleared between the two routes, otherwise the second check could pass on the message
        // left by the first.
        m_window->update([](State &s) { s.folderError.reset(); });

        // Second route: the refusal arrives with the end of the write, hence the wait, and must
        // carry the same text as the immediate one.
        actions().assignOrganization(file, JournalOrganization::Group::tag,
                                     QStringLiteral("voyage"));
        waitForWrite();
        EXPECT_EQ(m_window->state().folderError, row.expected);
        m_window->update([](State &s) { s.folderError.reset(); });
        m_environment->editingHolds().release(file.id);
    }
}

TEST_F(LibraryPageActionsTest, UndoOfAMoveIsRefusedOnceThePageChanged)
{
    struct Row {
        const char *name;
        std::function<void(const QUuid &)> change;
    };
    const QList<Row> rows{
        {"edited", [this](const QUuid &id) { edit(current(id).value(0), QStringLiteral("Mot")); }},
        {"moved again",
         [this](const QUuid &id) { store().movePages({current(id).value(0)}, {}, m_clock->now()); }},
        {"in conflict",
         [this](const QUuid &id) {
             const JournalEntryFile moved = current(id).value(0);
             // Both edits start from the same revision, so neither replaces the other and the page
             // is left with two current revisions.
             edit(moved, QStringLiteral("Ici"));
             edit(moved, QStringLiteral("Là"));
         }},
    };
    for (const Row &row : rows) {
        const JournalEntryFile folder = create(Kind::folder, QStringLiteral("Dossier"));
        const JournalEntryFile page = create(Kind::page, QStringLiteral("Page"));
        publish();
        actions().saveMove(page, {folder.id}, std::nullopt, false);
        waitForWrite();
        ASSERT_TRUE(m_window->state().notice) << row.name;
        // Copies the callback out of the notice, so it can be called after the change whatever the
        // state holds by then.
        const auto undo = m_window->state().notice->undo;
        row.change(page.id);
        // Taken after the change and before the undo. Equal lists afterwards prove that the
        // refused undo wrote no revision and removed none.
        const QList<JournalEntryFile> before = current(page.id);
        undo();
        waitForWrite();
        EXPECT_EQ(m_window->state().folderError,
                  QStringLiteral("Annulation impossible : le document ou sa destination a changé."))
            << row.name;
        EXPECT_TRUE(m_window->state().notice) << row.name;
        EXPECT_EQ(current(page.id), before) << row.name;
        m_window->update([](State &s) {
            s.folderError.reset();
            s.notice.reset();
        });
    }
}

TEST_F(LibraryPageActionsTest, BulkMoveWritesEveryTickedPage)
{
    const JournalEntryFile travel = create(Kind::folder, QStringLiteral("Voyages"));
    const JournalEntryFile a = create(Kind::page, QStringLiteral("A"));
    const JournalEntryFile b = create(Kind::page, QStringLiteral("B"));
    publish();
    actions().beginBulkMove();
    // Nothing is ticked and no destination is chosen yet, so the move must not be offered.
    EXPECT_FALSE(actions().canMoveSelectedPages());
    actions().setBulkFileChosen(a, true);
    actions().setBulkFileChosen(b, true);
    actions().chooseBulkDestination(travel.id);
    actions().moveSelectedPages();
    waitForWrite();
    const State &s = m_window->state();
    EXPECT_FALSE(s.showBulkMove);
    EXPECT_TRUE(s.bulkFiles.isEmpty());
    ASSERT_TRUE(s.notice);
    // Unlike a single move, a bulk move gives a notice without an undo callback, so code that uses
    // the notice has to test for it.
    EXPECT_FALSE(s.notice->undo);
    // The window follows the pages: the section and the selected folder now point at the
    // destination.
    EXPECT_EQ(s.workspaceSection, LibraryViewModel::WorkspaceSection::pages);
    EXPECT_EQ(s.selectedFolders, QList<QUuid>{travel.id});
    EXPECT_EQ(loadCurrent(a.id).document->folders, QList<QUuid>{travel.id});
    EXPECT_EQ(loadCurrent(b.id).document->folders, QList<QUuid>{travel.id});
}

TEST_F(LibraryPageActionsTest, FailedBulkMoveKeepsThePagesAndSaysSo)
{
    const JournalEntryFile travel = create(Kind::folder, QStringLiteral("Voyages"));
    const JournalEntryFile a = create(Kind::page, QStringLiteral("A"));
    publish();
    actions().beginBulkMove();
    actions().setBulkFileChosen(a, true);
    actions().chooseBulkDestination(travel.id);
    // The fault is set once the folder, the page and the choices exist, so it hits the move
    // itself. It is cleared before the store is read again below.
    m_fileSystem->failOn(FileOperation::createFile, QStringLiteral("entries"));
    actions().moveSelectedPages();
    waitForWrite();
    m_fileSystem->clearFaults();
    const State &s = m_window->state();
    EXPECT_EQ(s.folderError, QStringLiteral("Le déplacement n'a pas pu être enregistré. Les pages "
                                            "sont conservées ; vérifiez le dossier de destination "
                                            "et réessayez."));
    // The ticks survive the failure so that the user can try again, and the page's current
    // revision is still the very file created at the start.
    EXPECT_EQ(s.bulkFiles, QSet<JournalEntryFile>{a});
    EXPECT_EQ(current(a.id), QList<JournalEntryFile>{a});
}

TEST_F(LibraryPageActionsTest, TrashRefusesAPageThatChangedSinceItWasListed)
{
    const JournalEntryFile page = create(Kind::page, QStringLiteral("Page"));
    publish();
    // The summary is kept from before the edit, so it names a revision that is no longer current.
    // Trashing it would act on a version the user has not seen, and the action must refuse.
    const JournalSummary listed = summaryOf(page.id);
    const JournalEntryFile newer = edit(page, QStringLiteral("Plus récente"));
    actions().moveToTrash(listed);
    waitForWrite();
    EXPECT_EQ(m_window->state().folderError,
              QStringLiteral("Le changement n'a pas pu être enregistré. Le souvenir et ses "
                             "versions sont conservés ; réessayez."));
    EXPECT_EQ(current(page.id), QList<JournalEntryFile>{newer});

    // The second try needs fresh summaries, so that summaryOf() returns the newer revision. The
    // page is also put in the open path, to show that trashing closes it.
    publish();
    m_window->update([&](State &s) {
        s.folderError.reset();
        s.journalPath = {newer};
    });
    actions().moveToTrash(summaryOf(page.id));
    waitForWrite();
    ASSERT_TRUE(m_window->state().notice);
    EXPECT_EQ(m_window->state().notice->message, QStringLiteral("1 mis à la corbeille"));
    EXPECT_TRUE(m_window->state().journalPath.isEmpty());
    EXPECT_TRUE(loadCurrent(page.id).isTrashed());
}

TEST_F(LibraryPageActionsTest, SavingTagsOfAnOutdatedRevisionIsRefused)
{
    const JournalEntryFile page = create(Kind::page, QStringLiteral("Page"));
    publish();
    actions().beginOrganizing(summaryOf(page.id));
    m_window->update([](State &s) { s.noteTagDraft = QStringLiteral("Italie, Été"); });
    // A sync import lands a newer revision while the editor is open.
    const JournalEntryFile newer = edit(page, QStringLiteral("Importée"));
    // Saves with the revision the editor was opened on, which the edit above has replaced. The
    // refusal closes the editor and leaves the newer revision as the current one.
    actions().saveOrganization(page);
    waitForWrite();
    EXPECT_TRUE(m_window->state().folderError);
    EXPECT_FALSE(m_window->state().organizing);
    EXPECT_EQ(current(page.id), QList<JournalEntryFile>{newer});

    m_window->update([](State &s) { s.folderError.reset(); });
    publish();
    actions().beginOrganizing(summaryOf(page.id));
    m_window->update([](State &s) { s.noteTagDraft = QStringLiteral("Italie, Été"); });
    actions().saveOrganization(newer);
    EXPECT_TRUE(m_window->state().organizing) << "the editor stays up while the page is written";
    waitForWrite();
    EXPECT_FALSE(m_window->state().organizing);
    EXPECT_FALSE(m_window->state().folderError);
    // The draft "Italie, Été" is split at the comma and the space after it is dropped, giving two
    // tags in the order typed.
    EXPECT_EQ(loadCurrent(page.id).organization->tags,
              (QStringList{QStringLiteral("Italie"), QStringLiteral("Été")}));
}

TEST_F(LibraryPageActionsTest, SavingTagsIsRefusedWhileTheVaultSettingsCannotBeRead)
{
    const JournalEntryFile page = create(Kind::page, QStringLiteral("Page"));
    publish();
    actions().beginOrganizing(summaryOf(page.id));
    m_window->update([](State &s) { s.noteTagList = {QStringLiteral("x")}; });
    // The settings file is replaced by text that does not parse and loaded again. The assertion
    // after it confirms the precondition, without which the refusal could have another cause.
    test::writeFile(m_environment->layout().settingsURL(), QByteArray("{ broken"));
    m_vault->load();
    ASSERT_FALSE(m_vault->configurationReadable());
    actions().saveOrganization(page);
    // The error is there as soon as the call returns, with no write to wait for, and the page
    // keeps its revision.
    EXPECT_TRUE(m_window->state().folderError);
    EXPECT_EQ(current(page.id), QList<JournalEntryFile>{page});
}

TEST_F(LibraryPageActionsTest, FolderNamesAndDepth)
{
    struct Row {
        const char *name;
        QString typed;
        int parents;
        std::optional<QString> error;
    };
    const QString refused = QStringLiteral("Choisissez un nom court pour ce dossier.");
    // The accepted and refused depths sit on either side of the limit: with eleven parents the new
    // folder is the twelfth level and passes, with twelve it would be the thirteenth and is
    // refused. The name of 201 characters and the one with a line break fail on the name alone.
    const QList<Row> rows{
        {"trimmed", QStringLiteral("  Voyages  "), 0, std::nullopt},
        {"line break", QStringLiteral("Deux\nmots"), 0, refused},
        {"too long", QString(201, QLatin1Char('a')), 0, refused},
        {"eleven parents", QStringLiteral("Fond"), 11, std::nullopt},
        {"twelve parents", QStringLiteral("Trop"), 12, refused},
    };
    for (const Row &row : rows) {
        QList<QUuid> parents;
        // Each folder is created inside the path built so far: N0 at the root, N1 in N0, N2 in N0
        // and N1. The list therefore ends as the full path from the root to the deepest parent.
        for (int level = 0; level < row.parents; ++level)
            parents.append(create(Kind::folder, QStringLiteral("N%1").arg(level), parents).id);
        // Counted after the parents are created, so the difference checked below is the new folder
        // alone: one file more on success, none on refusal.
        const qsizetype before = store().contents().files.size();
        actions().beginNewFolder(parents);
        m_window->update([&](State &s) { s.folderName = row.typed; });
        actions().confirmFolderName();
        // A refused name sets the error within the call and starts no write, so waiting is for
        // accepted rows.
        if (!row.error)
            waitForWrite();
        EXPECT_EQ(m_window->state().folderError, row.error) << row.name;
        EXPECT_EQ(store().contents().files.size(), before + (row.error ? 0 : 1)) << row.name;
        m_window->update([](State &s) { s.folderError.reset(); });
    }
}

// Three spaces are a blank name. The rename ends, the error is shown and the stored name stays as
// it was.
TEST_F(LibraryPageActionsTest, RenamingToABlankNameIsRefused)
{
    const JournalEntryFile folder = create(Kind::folder, QStringLiteral("Voyages"));
    publish();
    actions().beginRenameFolder(summaryOf(folder.id));
    m_window->update([](State &s) { s.folderName = QStringLiteral("   "); });
    actions().confirmFolderName();
    // The message uses the typographic apostrophe, unlike the other error texts checked in these
    // tests, so the comparison depends on that character.
    EXPECT_EQ(m_window->state().folderError,
              QStringLiteral("Le dossier n’a pas pu être renommé. Vérifiez son nom et réessayez."));
    EXPECT_FALSE(m_window->state().renamingFolder);
    EXPECT_EQ(loadCurrent(folder.id).text, QStringLiteral("Voyages"));
}

// A new folder, a renamed one and a page's tags are written on the pool: while pooled work holds
// the journal's lock, the main thread goes on answering, and each lands once the lock is free.
TEST_F(LibraryPageActionsTest, FolderAndTagWritesWaitForTheJournalsLockOffTheMainThread)
{
    const JournalEntryFile folder = create(Kind::folder, QStringLiteral("Voyages"));
    const JournalEntryFile page = create(Kind::page, QStringLiteral("Page"));
    publish();
    struct Row {
        const char *name;
        std::function<void()> start;
        std::function<bool()> landed;
    };
    // Looks through the store's current files by text because the identifier of a folder created
    // by the window is not known here.
    const auto folderNamed = [&](const QString &text) {
        for (const JournalEntryFile &file : store().contents().files) {
            const JournalEntry entry = store().load(file);
            if (entry.document && entry.document->kind == Kind::folder && entry.text == text)
                return true;
        }
        return false;
    };
    // A row pairs the action that starts a write with a check in the store that it took effect.
    // The summaries are looked up when the row starts, so they match the latest publish().
    const QList<Row> rows{
        {"new folder",
         [&] {
             actions().beginNewFolder({});
             m_window->update([](State &s) { s.folderName = QStringLiteral("Recettes"); });
             actions().confirmFolderName();
         },
         [&] { return folderNamed(QStringLiteral("Recettes")); }},
        {"renamed folder",
         [&] {
             actions().beginRenameFolder(summaryOf(folder.id));
             m_window->update([](State &s) { s.folderName = QStringLiteral("Périples"); });
             actions().confirmFolderName();
         },
         [&] { return loadCurrent(folder.id).text == QStringLiteral("Périples"); }},
        {"page tags",
         [&] {
             actions().beginOrganizing(summaryOf(page.id));
             m_window->update([](State &s) { s.noteTagDraft = QStringLiteral("Italie"); });
             actions().saveOrganization(page);
         },
         [&] {
             const JournalEntry entry = loadCurrent(page.id);
             return entry.organization &&
                    entry.organization->tags == QStringList{QStringLiteral("Italie")};
         }},
    };
    // Each write says when it comes to the lock: a checked write when it finds the lock held, a
    // new revision as it begins, before it takes the lock.
    std::atomic_bool waiting = false;
    const auto comes = [&waiting] { waiting = true; };
    JournalEntryStore::setObservers({comes, comes});
    // The observers are static and capture a local variable by reference. The guard removes them
    // even when an assertion leaves the test early, and being declared after the flag it runs
    // before the flag is destroyed.
    const auto unobserved = qScopeGuard([] { JournalEntryStore::setObservers({}); });
    // A main thread stuck on the lock could not reach the time limit of waitFor(), which runs on
    // that same thread, so something outside it has to keep watch.
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QSignalSpy written(&actions(), &LibraryPageActions::journalWriteFinished);
        {
            // The inner block bounds how long the lock is held: leaving it releases the lock and
            // lets the waiting write go on.
            test::LockHeldOnPool held(JournalEntryStore::lock());
            ASSERT_TRUE(held.isHeld());
            // Reset here because the previous row left the flag set, which would make the wait
            // below succeed before this row's write arrives.
            waiting = false;
            row.start();
            ASSERT_TRUE(brivalen::test::waitFor([&] { return waiting.load(); }))
                << "the write never came to the lock";
            // Delivers pending events first, so that a write that had finished despite the lock
            // would show up in the spy and fail the next check.
            QCoreApplication::processEvents();
            EXPECT_TRUE(written.isEmpty());
        }
        ASSERT_TRUE(written.wait(brivalen::test::waitLimitMs));
        EXPECT_FALSE(m_window->state().folderError);
        EXPECT_TRUE(row.landed());
        // Refreshes the summaries after the write, so the next row starts from current revisions.
        publish();
    }
}

// Having a note open in the detail blocks changes to that note, while creating another one still
// works. Errors reach the caller through the callback as an exception pointer, which is null on
// success.
TEST_F(LibraryPageActionsTest, KnowledgeWritesAreRefusedForANoteOpenInTheDetail)
{
    const JournalEntryFile note = create(Kind::page, QStringLiteral("Note"));
    publish();
    m_window->update([&](State &s) { s.journalPath = {note}; });
    std::exception_ptr failure;
    actions().setNoteStatus(note, JournalKnowledge::Status::done,
                            [&](std::exception_ptr error) { failure = error; });
    // The refusal has already reached the callback when setNoteStatus() returns, so there is no
    // wait. The file count and the unset status show that nothing was written.
    EXPECT_EQ(test::thrownError<JournalEntryError>(failure), JournalEntryError::invalidEntry());
    EXPECT_EQ(store().contents().files.size(), 1);
    EXPECT_FALSE(loadCurrent(note.id).knowledge.value_or(JournalKnowledge()).status);

    bool done = false;
    actions().createKnowledgeNote(QStringLiteral("Idée"), JournalKnowledge(), {},
                                  [&](std::exception_ptr error) {
                                      EXPECT_FALSE(error);
                                      done = true;
                                  });
    waitForWrite();
    EXPECT_TRUE(done);
    EXPECT_EQ(store().contents().files.size(), 2);
}

// A page moved from folder A to folder B through the window, and the undo its notice offers.
class LibraryUndoTest : public test::LibraryWindowFixture {
protected:
    // Leaves the page in B, with B selected and expanded, a notice that can undo the move and
    // exactly one sync notice. The tests build on these values, so a change here shifts their
    // expected counts.
    void SetUp() override
    {
        m_vault->load();
        make(JournalDocument::Kind::folder, {}, QStringLiteral("A"), &m_a);
        make(JournalDocument::Kind::folder, {}, QStringLiteral("B"), &m_b);
        m_page = make(JournalDocument::Kind::page, {m_a}, QStringLiteral("P"), &m_p);
        startLoaded();
        // The working-files pass of the load would report the move below as a change of its own
        // if it ended after it; the counts of sync notices are about the window's writes alone.
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return !window().model()->isWorkingFilesPassRunning(); }));
        // The page goes from A to B; the notice offers its undo.
        window().update([](State &s) { s.isMoving = true; });
        // The first folder path is the destination B. The later one, A, is where the undo puts the
        // page back.
        window().pageActions().saveMove(m_page, {m_b}, {m_p}, true, {m_a}, {m_p});
        waitForWrite();
        ASSERT_TRUE(window().state().notice);
        ASSERT_TRUE(window().state().notice->undo);
        EXPECT_EQ(window().state().notice->message,
                  QStringLiteral("Déplacé dans le dossier choisi."));
        EXPECT_FALSE(window().state().isMoving);
        EXPECT_EQ(window().state().selectedFolders, QList<QUuid>{m_b});
        EXPECT_TRUE(window().state().expandedFolders.contains(m_b));
        EXPECT_EQ(m_sync.notices.size(), 1);
    }

    // Loads the page's single current revision and needs exactly one to exist. While the page has
    // two versions the tests count the files instead.
    JournalEntry current()
    {
        const auto files = currentFiles(m_p);
        EXPECT_EQ(files.size(), 1);
        return m_environment->journalStore().load(files.constFirst());
    }

    // Needs the notice from SetUp() to be still in place with its undo. It covers what the window
    // shows; the caller then checks that the store kept the page as the other change left it.
    void expectRefused()
    {
        window().state().notice->undo();
        waitForWrite();
        EXPECT_EQ(
            window().state().folderError,
            QStringLiteral("Annulation impossible : le document ou sa destination a changé."));
        EXPECT_TRUE(window().state().notice) << "the notice stays for another try";
        EXPECT_FALSE(window().state().isMoving);
    }

    QUuid m_a, m_b, m_p;
    JournalEntryFile m_page;
};

TEST_F(LibraryUndoTest, UndoPutsThePageBackOnce)
{
    window().state().notice->undo();
    window().state().notice->undo(); // ignored while the first one runs
    waitForWrite();
    EXPECT_FALSE(window().state().notice);
    EXPECT_FALSE(window().state().folderError);
    EXPECT_EQ(current().document->folders, QList<QUuid>{m_a});
    EXPECT_EQ(window().state().selectedFolders, QList<QUuid>{m_a});
    // One notice comes from the move in SetUp() and one from the undo, which confirms that the
    // second call wrote nothing.
    EXPECT_EQ(m_sync.notices.size(), 2);
}

TEST_F(LibraryUndoTest, UndoIsRefusedAfterAnEdit)
{
    const JournalEntryStore store = m_environment->journalStore();
    JournalEntryContent edit;
    // Only the text is set in the new content. The page keeps its folder B, so the undo is refused
    // for the edit and not for a change of place.
    edit.text = QStringLiteral("P modifiée");
    store.updateEntry(currentFiles(m_p).constFirst(), edit, m_clock->now().addSecs(60));
    expectRefused();
    EXPECT_EQ(current().document->folders, QList<QUuid>{m_b});
}

TEST_F(LibraryUndoTest, UndoIsRefusedAfterASecondMove)
{
    const JournalEntryStore store = m_environment->journalStore();
    // The page goes back to A, which is also where the undo would put it. The undo must still be
    // refused, because the revision it was made for is no longer current.
    store.moveAndOrder(currentFiles(m_p).constFirst(), {m_a}, {m_p}, m_clock->now().addSecs(60));
    expectRefused();
    EXPECT_EQ(current().document->folders, QList<QUuid>{m_a});
    EXPECT_EQ(currentFiles(m_p).size(), 1);
}

TEST_F(LibraryUndoTest, UndoIsRefusedWhileThePageHasTwoVersions)
{
    // Another device's version of the same page, arrived by sync: a second current revision.
    const JournalEntryStore store = m_environment->journalStore();
    const JournalEntry mine = store.load(currentFiles(m_p).constFirst());
    // The other version shares the page's identifier, creation date and document but has its own
    // text, so its encoded bytes and their checksum differ.
    JournalEntry::Fields fields;
    fields.id = m_p;
    fields.createdAt = mine.createdAt;
    fields.text = QStringLiteral("P, ailleurs");
    fields.document = mine.document;
    const JournalEntry other = JournalEntry::make(fields);
    const QByteArray bytes = other.encoded();
    // Written straight to the directory, past the store, as a synced file would arrive. The file
    // name joins the page's identifier and the checksum of exactly these bytes, so the name and
    // the content must come from the same encoding.
    test::writeFile(store.directory() + QLatin1Char('/') + other.directoryPath() +
                        QLatin1Char('/') + JournalEntryFile::uuidText(m_p) + QLatin1Char('.') +
                        store.checksum().checksumOfData(bytes) + QStringLiteral(".entry"),
                    bytes);
    ASSERT_EQ(currentFiles(m_p).size(), 2);
    expectRefused();
    EXPECT_EQ(currentFiles(m_p).size(), 2);
}

TEST_F(LibraryUndoTest, DeletingAFolderKeepsItsPagesAndSaysSo)
{
    // Removes the notice left by SetUp(), so that the checks below can tell a refused deletion,
    // which gives none, from a completed one.
    window().closeNotice();
    JournalSummary folder;
    folder.file = currentFiles(m_b).constFirst();
    folder.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
    // Stands in for a write in progress. The first request is dropped, and the same request goes
    // through once the flag is cleared.
    window().update([&](State &s) { s.isMoving = true; });
    window().pageActions().confirmFolderDeletion(folder);
    EXPECT_FALSE(window().state().notice) << "refused while another write runs";
    window().update([&](State &s) { s.isMoving = false; });
    window().pageActions().confirmFolderDeletion(folder);
    waitForWrite();
    ASSERT_TRUE(window().state().notice);
    EXPECT_EQ(window().state().notice->message,
              QStringLiteral("Dossier supprimé, pages conservées."));
    EXPECT_FALSE(window().state().notice->undo);
    EXPECT_EQ(window().state().workspaceSection, Section::pages);
    // B was selected after SetUp(). Deleting it must clear the selection, and the page it held
    // moves to the root instead of going with it.
    EXPECT_TRUE(window().state().selectedFolders.isEmpty());
    EXPECT_TRUE(current().document->folders.isEmpty());
}

} // namespace
} // namespace brivalen
