#include "app/library/LibraryViewModel.h"

#include "app/library/JournalDropArea.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryWindowModel.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryError.h"
#include "core/vault/VaultIdentity.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/library/TimelineFixtures.h"
#include "tests/core/journal/JournalFixtures.h"

#include <QMimeData>
#include <QTreeView>
#include <QWidget>
#include <QtGui/qevent.h>

namespace brivalen {
namespace {

using State = LibraryViewModel::State;
using Kind = JournalDocument::Kind;

// A window's state and actions over a private vault written through the real journal store.
// The summaries are the current revisions of the store, as the window publishes them.
class LibraryPageActionsTest : public test::LibraryFixture {
protected:
    LibraryPageActionsTest()
    {
        m_environment->prepareVault();
        m_vault = makeVault();
        m_vault->load();
        LibraryViewModel::Services services = windowServices(m_vault.get(), m_scheduler);
        m_window = std::make_unique<LibraryViewModel>(services);
    }

    JournalEntryStore store() const { return m_environment->journalStore(); }

    JournalEntryFile create(Kind kind, const QString &text, const QList<QUuid> &folders = {},
                            const QStringList &tags = {})
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = m_clock->now();
        fields.text = text;
        fields.document = JournalDocument{kind, folders, std::nullopt};
        if (!tags.isEmpty())
            fields.organization = JournalOrganization::make(tags, {});
        return store().createEntry(fields);
    }

    JournalEntryFile edit(const JournalEntryFile &file, const QString &text)
    {
        JournalEntryStore::Update update;
        update.text = text;
        return store().updateEntry(file, update, m_clock->now());
    }

    // Publishes the store's current revisions as the window's summaries.
    void publish()
    {
        const JournalEntryStore journal = store();
        QHash<QUuid, QList<JournalEntryFile>> byEntry;
        for (const JournalEntryFile &file : journal.contents().files)
            byEntry[file.id].append(file);
        QList<JournalSummary> summaries;
        for (const QList<JournalEntryFile> &files : byEntry) {
            const QList<JournalEntryFile> current = journal.currentRevisions(files);
            for (const JournalEntryFile &file : current) {
                const JournalEntry entry = journal.load(file);
                if (entry.isTrashed())
                    continue;
                JournalSummary summary;
                summary.file = file;
                summary.text = entry.text;
                summary.createdAt = entry.createdAt;
                summary.document = entry.document;
                summary.organization = entry.organization;
                summary.hasConflict = current.size() > 1;
                summaries.append(summary);
            }
        }
        m_window->update([&](State &s) { s.journalSummaries = summaries; });
    }

    const JournalSummary &summaryOf(const QUuid &id) const
    {
        for (const JournalSummary &summary : m_window->state().journalSummaries) {
            if (summary.file.id == id)
                return summary;
        }
        static const JournalSummary none;
        ADD_FAILURE() << "no summary";
        return none;
    }

    QList<JournalEntryFile> current(const QUuid &id) const
    {
        return test::currentRevisions(store(), id);
    }

    JournalEntry loadCurrent(const QUuid &id) const
    {
        const QList<JournalEntryFile> files = current(id);
        EXPECT_EQ(files.size(), 1);
        return store().load(files.value(0));
    }

    void waitForWrite()
    {
        QSignalSpy finished(m_window.get(), &LibraryViewModel::journalWriteFinished);
        ASSERT_TRUE(finished.wait(20000));
    }

    ManualScheduler m_scheduler;
    std::unique_ptr<VaultIdentity> m_vault;
    std::unique_ptr<LibraryViewModel> m_window;
};

TEST_F(LibraryPageActionsTest, MoveDialogMovesAPageBeforeASiblingAndUndoes)
{
    const JournalEntryFile travel = create(Kind::folder, QStringLiteral("Voyages"));
    const JournalEntryFile a = create(Kind::page, QStringLiteral("Arrivée"));
    const JournalEntryFile b = create(Kind::page, QStringLiteral("Bagages"), {travel.id});
    const JournalEntryFile c = create(Kind::page, QStringLiteral("Carnet"), {travel.id});
    publish();

    m_window->beginMove(summaryOf(a.id));
    EXPECT_EQ(m_window->state().movingPage, a);
    EXPECT_EQ(m_window->state().moveBefore, std::nullopt); // the last page at the root
    m_window->chooseMoveDestination({travel.id});
    m_window->chooseMovePlace(c.id);
    m_window->confirmMove();
    EXPECT_TRUE(m_window->state().isMoving);
    waitForWrite();

    const State &s = m_window->state();
    EXPECT_FALSE(s.isMoving);
    EXPECT_FALSE(s.movingPage);
    ASSERT_TRUE(s.notice);
    EXPECT_EQ(s.notice->message, QStringLiteral("Déplacé dans le dossier choisi."));
    EXPECT_EQ(loadCurrent(a.id).document->folders, QList<QUuid>{travel.id});
    publish();
    QStringList order;
    for (const JournalSummary &child : m_window->pageTree().treeChildren({travel.id}))
        order.append(child.text);
    EXPECT_EQ(order, (QStringList{QStringLiteral("Bagages"), QStringLiteral("Arrivée"),
                                  QStringLiteral("Carnet")}));
    EXPECT_FALSE(m_sync.notices.isEmpty());

    m_window->state().notice->undo();
    waitForWrite();
    EXPECT_FALSE(m_window->state().notice);
    EXPECT_TRUE(loadCurrent(a.id).document->folders.isEmpty());
    Q_UNUSED(b);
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
         [this](const QUuid &id) { store().movePage(current(id).value(0), {}, m_clock->now()); }},
        {"in conflict",
         [this](const QUuid &id) {
             const JournalEntryFile moved = current(id).value(0);
             edit(moved, QStringLiteral("Ici"));
             edit(moved, QStringLiteral("Là"));
         }},
    };
    for (const Row &row : rows) {
        const JournalEntryFile folder = create(Kind::folder, QStringLiteral("Dossier"));
        const JournalEntryFile page = create(Kind::page, QStringLiteral("Page"));
        publish();
        m_window->saveMove(page, {folder.id}, std::nullopt, false);
        waitForWrite();
        ASSERT_TRUE(m_window->state().notice) << row.name;
        const auto undo = m_window->state().notice->undo;
        row.change(page.id);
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
    m_window->beginBulkMove();
    EXPECT_FALSE(m_window->canMoveSelectedPages());
    m_window->setBulkFileChosen(a, true);
    m_window->setBulkFileChosen(b, true);
    m_window->chooseBulkDestination(travel.id);
    m_window->moveSelectedPages();
    waitForWrite();
    const State &s = m_window->state();
    EXPECT_FALSE(s.showBulkMove);
    EXPECT_TRUE(s.bulkFiles.isEmpty());
    ASSERT_TRUE(s.notice);
    EXPECT_FALSE(s.notice->undo);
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
    m_window->beginBulkMove();
    m_window->setBulkFileChosen(a, true);
    m_window->chooseBulkDestination(travel.id);
    m_fileSystem->failOn(FileOperation::createFile, QStringLiteral("entries"));
    m_window->moveSelectedPages();
    waitForWrite();
    m_fileSystem->clearFaults();
    const State &s = m_window->state();
    EXPECT_EQ(s.folderError, QStringLiteral("Le déplacement n'a pas pu être enregistré. Les pages "
                                            "sont conservées ; vérifiez le dossier de destination "
                                            "et réessayez."));
    EXPECT_EQ(s.bulkFiles, QSet<JournalEntryFile>{a});
    EXPECT_EQ(current(a.id), QList<JournalEntryFile>{a});
}

TEST_F(LibraryPageActionsTest, TrashRefusesAPageThatChangedSinceItWasListed)
{
    const JournalEntryFile page = create(Kind::page, QStringLiteral("Page"));
    publish();
    const JournalSummary listed = summaryOf(page.id);
    const JournalEntryFile newer = edit(page, QStringLiteral("Plus récente"));
    m_window->moveToTrash(listed);
    waitForWrite();
    EXPECT_EQ(m_window->state().folderError,
              QStringLiteral("Le changement n'a pas pu être enregistré. Le souvenir et ses "
                             "versions sont conservés ; réessayez."));
    EXPECT_EQ(current(page.id), QList<JournalEntryFile>{newer});

    publish();
    m_window->update([&](State &s) {
        s.folderError.reset();
        s.journalPath = {newer};
    });
    m_window->moveToTrash(summaryOf(page.id));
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
    m_window->beginOrganizing(summaryOf(page.id));
    m_window->update([](State &s) { s.noteTagDraft = QStringLiteral("Italie, Été"); });
    // A sync import lands a newer revision while the editor is open.
    const JournalEntryFile newer = edit(page, QStringLiteral("Importée"));
    m_window->saveOrganization(page);
    EXPECT_TRUE(m_window->state().folderError);
    EXPECT_FALSE(m_window->state().organizing);
    EXPECT_EQ(current(page.id), QList<JournalEntryFile>{newer});

    m_window->update([](State &s) { s.folderError.reset(); });
    publish();
    m_window->beginOrganizing(summaryOf(page.id));
    m_window->update([](State &s) { s.noteTagDraft = QStringLiteral("Italie, Été"); });
    m_window->saveOrganization(newer);
    EXPECT_FALSE(m_window->state().folderError);
    EXPECT_EQ(loadCurrent(page.id).organization->tags,
              (QStringList{QStringLiteral("Italie"), QStringLiteral("Été")}));
}

TEST_F(LibraryPageActionsTest, SavingTagsIsRefusedWhileTheVaultSettingsCannotBeRead)
{
    const JournalEntryFile page = create(Kind::page, QStringLiteral("Page"));
    publish();
    m_window->beginOrganizing(summaryOf(page.id));
    m_window->update([](State &s) { s.noteTagList = {QStringLiteral("x")}; });
    test::writeFile(m_environment->layout().settingsURL(), QByteArray("{ broken"));
    m_vault->load();
    ASSERT_FALSE(m_vault->configurationReadable());
    m_window->saveOrganization(page);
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
    const QList<Row> rows{
        {"trimmed", QStringLiteral("  Voyages  "), 0, std::nullopt},
        {"line break", QStringLiteral("Deux\nmots"), 0, refused},
        {"too long", QString(201, QLatin1Char('a')), 0, refused},
        {"eleven parents", QStringLiteral("Fond"), 11, std::nullopt},
        {"twelve parents", QStringLiteral("Trop"), 12, refused},
    };
    for (const Row &row : rows) {
        QList<QUuid> parents;
        for (int level = 0; level < row.parents; ++level)
            parents.append(create(Kind::folder, QStringLiteral("N%1").arg(level), parents).id);
        const qsizetype before = store().contents().files.size();
        m_window->beginNewFolder(parents);
        m_window->update([&](State &s) { s.folderName = row.typed; });
        m_window->confirmFolderName();
        EXPECT_EQ(m_window->state().folderError, row.error) << row.name;
        EXPECT_EQ(store().contents().files.size(), before + (row.error ? 0 : 1)) << row.name;
        m_window->update([](State &s) { s.folderError.reset(); });
    }
}

TEST_F(LibraryPageActionsTest, RenamingToABlankNameIsRefused)
{
    const JournalEntryFile folder = create(Kind::folder, QStringLiteral("Voyages"));
    publish();
    m_window->beginRenameFolder(summaryOf(folder.id));
    m_window->update([](State &s) { s.folderName = QStringLiteral("   "); });
    m_window->confirmFolderName();
    EXPECT_EQ(m_window->state().folderError,
              QStringLiteral("Le dossier n’a pas pu être renommé. Vérifiez son nom et réessayez."));
    EXPECT_FALSE(m_window->state().renamingFolder);
    EXPECT_EQ(loadCurrent(folder.id).text, QStringLiteral("Voyages"));
}

TEST_F(LibraryPageActionsTest, DropRules)
{
    const JournalEntryFile travel = create(Kind::folder, QStringLiteral("Voyages"));
    const JournalEntryFile italy = create(Kind::folder, QStringLiteral("Italie"), {travel.id});
    const JournalEntryFile page =
        create(Kind::page, QStringLiteral("Page"), {travel.id}, {QStringLiteral("été")});
    const JournalEntryFile entry = create(Kind::journal, QStringLiteral("Entrée"));
    publish();
    struct Row {
        const char *name;
        JournalEntryFile file;
        QList<QUuid> destination;
        bool allowSameFolder;
        bool allowed;
    };
    const QList<Row> rows{
        {"page into another folder", page, {travel.id, italy.id}, false, true},
        {"page onto its own folder", page, {travel.id}, false, false},
        {"page reordered in its folder", page, {travel.id}, true, true},
        {"journal entry", entry, {travel.id}, false, false},
        {"folder into itself", travel, {travel.id}, false, false},
        {"folder below itself", travel, {travel.id, italy.id}, false, false},
        {"folder to the root", italy, {}, false, true},
    };
    for (const Row &row : rows)
        EXPECT_EQ(m_window->canMovePage(row.file, row.destination, row.allowSameFolder),
                  row.allowed)
            << row.name;
    EXPECT_TRUE(m_window->canChangeOrganization(entry, JournalOrganization::Group::tag,
                                                QStringLiteral("été")));
    EXPECT_FALSE(m_window->canChangeOrganization(travel, JournalOrganization::Group::tag,
                                                 QStringLiteral("été")));
    EXPECT_FALSE(m_window->canChangeOrganization(page, JournalOrganization::Group::tag,
                                                 QStringLiteral("inconnu")));
    m_window->update([](State &s) { s.showJournalComposer = true; });
    EXPECT_FALSE(m_window->canMovePage(page, {travel.id, italy.id}, false));
}

TEST_F(LibraryPageActionsTest, DropOnATagClassifiesThePageAndUndoes)
{
    const JournalEntryFile known =
        create(Kind::page, QStringLiteral("Autre"), {}, {QStringLiteral("Italie")});
    const JournalEntryFile page = create(Kind::page, QStringLiteral("Page"));
    publish();
    const std::optional<QString> token = m_window->registerDrag(summaryOf(page.id));
    ASSERT_TRUE(token);
    const JournalNoteDropDelegate row = m_window->organizationDropDelegate(
        JournalOrganization::Group::tag, QStringLiteral("Italie"));
    JournalDropInfo info;
    info.hasItemsOfType = true;
    info.texts = {QStringLiteral("Bonjour")};
    // Plain text of another application: taken, but nothing changes.
    EXPECT_TRUE(row.performDrop(info));
    EXPECT_FALSE(m_window->state().changingOrganization);
    info.texts = {*token};
    EXPECT_TRUE(row.performDrop(info));
    EXPECT_TRUE(m_window->state().changingOrganization);
    EXPECT_TRUE(m_window->dragContext().files().isEmpty());
    waitForWrite();
    ASSERT_TRUE(m_window->state().notice);
    EXPECT_EQ(m_window->state().notice->message, QStringLiteral("Page classée, dossier inchangé."));
    EXPECT_EQ(loadCurrent(page.id).organization->tags, QStringList{QStringLiteral("Italie")});
    m_window->state().notice->undo();
    waitForWrite();
    const JournalEntry undone = loadCurrent(page.id);
    EXPECT_TRUE(!undone.organization || undone.organization->tags.isEmpty());
    Q_UNUSED(known);
}

TEST_F(LibraryPageActionsTest, ScriptedDropOnAFolderRowMovesThePage)
{
    const JournalEntryFile travel = create(Kind::folder, QStringLiteral("Voyages"));
    const JournalEntryFile page = create(Kind::page, QStringLiteral("Page"));
    publish();
    const std::optional<QString> token = m_window->registerDrag(summaryOf(page.id));
    ASSERT_TRUE(token);
    const JournalPageTree tree = m_window->pageTree();
    QWidget row;
    row.resize(240, 40);
    new JournalDropArea(&row,
                        m_window->treeRowDrop(summaryOf(travel.id), {}, tree.treeChildren({})));
    row.show();
    std::unique_ptr<QMimeData> data(makeJournalDragData(*token));
    QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(&row, &enter);
    EXPECT_EQ(m_window->state().targetedFolder, QList<QUuid>{travel.id});
    // Held 0.65 s over the folder: it opens.
    m_scheduler.advance(std::chrono::milliseconds(650));
    EXPECT_TRUE(m_window->state().expandedFolders.contains(travel.id));
    QDragMoveEvent move(QPoint(22, 20), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&row, &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(22, 20), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&row, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(m_window->state().isMoving);
    waitForWrite();
    EXPECT_EQ(loadCurrent(page.id).document->folders, QList<QUuid>{travel.id});
    EXPECT_EQ(m_window->state().selectedFolders, QList<QUuid>{travel.id});
    EXPECT_FALSE(m_window->state().targetedFolder);
}

// The sidebar's tree over the window's state: the rows of the page tree start drags carrying
// only their token, and a drag over the rows goes to the place of the row under the pointer.
class LibrarySidebarDropTest : public LibraryPageActionsTest {
protected:
    void SetUp() override
    {
        m_travel = create(Kind::folder, QStringLiteral("Voyages"));
        m_page = create(Kind::page, QStringLiteral("Carnet"));
        m_other = create(Kind::page, QStringLiteral("Recettes"), {}, {QStringLiteral("cuisine")});
        publish();
        m_environment->setKnownTags({QStringLiteral("cuisine")});
        m_sidebar = std::make_unique<LibrarySidebarView>(m_window->windowModel());
        m_sidebar->resize(300, 600);
        m_sidebar->show();
    }

    QTreeView *tree() const { return m_sidebar->tree(); }
    QModelIndex row(const SidebarItem &item) const
    {
        const QModelIndex index = m_sidebar->sidebarModel().indexOf(item);
        EXPECT_TRUE(index.isValid());
        return index;
    }
    QModelIndex pageRow(const JournalEntryFile &file) const
    {
        return row(SidebarItem::note(file.filename));
    }
    // A point of a row, at a fraction of its height.
    QPoint at(const QModelIndex &index, double fraction) const
    {
        const QRect rect = tree()->visualRect(index);
        return QPoint(rect.center().x(), rect.top() + int(rect.height() * fraction));
    }
    void send(QEvent *event) const { QCoreApplication::sendEvent(tree()->viewport(), event); }

    JournalEntryFile m_travel, m_page, m_other;
    std::unique_ptr<LibrarySidebarView> m_sidebar;
};

TEST_F(LibrarySidebarDropTest, ScriptedDropOfAPageRowOnAFolderRowMovesIt)
{
    // The drag of a page row carries only a fresh token of the page.
    std::unique_ptr<QMimeData> data = m_sidebar->drag()->dragData(pageRow(m_page));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(m_window->dragContext().file(data->text()), m_page);
    EXPECT_FALSE(m_sidebar->drag()->dragData(row(SidebarItem::allNotes())));

    // Over the upper quarter of another page: the line before it.
    const QModelIndex other = pageRow(m_other);
    QDragEnterEvent enter(at(other, 0.1), Qt::MoveAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    send(&enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent overOther(at(other, 0.1), Qt::MoveAction, data.get(), Qt::LeftButton,
                             Qt::NoModifier);
    send(&overOther);
    EXPECT_TRUE(overOther.isAccepted());
    ASSERT_TRUE(m_window->state().targetedInsertion);
    EXPECT_EQ(m_window->state().targetedInsertion->before, m_other.id);
    EXPECT_TRUE(
        m_sidebar->sidebarModel().dropHighlight(other, m_sidebar->dropTargets()).lineBefore);

    // Over the middle of the folder: inside it, highlighted; the line is gone.
    const QModelIndex folder = row(SidebarItem::folder({m_travel.id}));
    QDragMoveEvent overFolder(at(folder, 0.5), Qt::MoveAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
    send(&overFolder);
    EXPECT_TRUE(overFolder.isAccepted());
    EXPECT_EQ(overFolder.dropAction(), Qt::MoveAction);
    EXPECT_FALSE(m_window->state().targetedInsertion);
    EXPECT_EQ(m_window->state().targetedFolder, QList<QUuid>{m_travel.id});
    EXPECT_EQ(m_sidebar->sidebarModel().dropHighlight(folder, m_sidebar->dropTargets()),
              (SidebarDropHighlight{true, false, false}));

    QDropEvent drop(QPointF(at(folder, 0.5)), Qt::MoveAction, data.get(), Qt::LeftButton,
                    Qt::NoModifier);
    send(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(m_window->state().isMoving);
    EXPECT_TRUE(m_window->dragContext().files().isEmpty());
    waitForWrite();
    EXPECT_EQ(loadCurrent(m_page.id).document->folders, QList<QUuid>{m_travel.id});
    EXPECT_FALSE(m_window->state().targetedFolder);
}

TEST_F(LibrarySidebarDropTest, TextThatIsNoLiveTokenIsRefused)
{
    QMimeData foreign;
    foreign.setText(QStringLiteral("Bonjour"));
    const QModelIndex folder = row(SidebarItem::folder({m_travel.id}));
    QDragEnterEvent enter(at(folder, 0.5), Qt::MoveAction, &foreign, Qt::LeftButton,
                          Qt::NoModifier);
    send(&enter);
    QDragMoveEvent move(at(folder, 0.5), Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    send(&move);
    EXPECT_FALSE(move.isAccepted());
    EXPECT_FALSE(m_window->state().targetedFolder);
    QDropEvent drop(QPointF(at(folder, 0.5)), Qt::MoveAction, &foreign, Qt::LeftButton,
                    Qt::NoModifier);
    send(&drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_FALSE(m_window->state().isMoving);
    EXPECT_EQ(loadCurrent(m_page.id).document->folders, QList<QUuid>());
}

TEST_F(LibrarySidebarDropTest, PageDroppedOnATagRowIsClassified)
{
    std::unique_ptr<QMimeData> data = m_sidebar->drag()->dragData(pageRow(m_page));
    ASSERT_TRUE(data);
    const QModelIndex tag = row(SidebarItem::tag(QStringLiteral("cuisine")));
    QDragEnterEvent enter(at(tag, 0.5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    send(&enter);
    QDragMoveEvent move(at(tag, 0.5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    send(&move);
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    EXPECT_TRUE(m_sidebar->sidebarModel().dropHighlight(tag, m_sidebar->dropTargets()).background);
    QDropEvent drop(QPointF(at(tag, 0.5)), Qt::CopyAction, data.get(), Qt::LeftButton,
                    Qt::NoModifier);
    send(&drop);
    EXPECT_TRUE(drop.isAccepted());
    waitForWrite();
    EXPECT_EQ(loadCurrent(m_page.id).organization->tags, QStringList{QStringLiteral("cuisine")});
}

TEST_F(LibraryPageActionsTest, KnowledgeWritesAreRefusedForANoteOpenInTheDetail)
{
    const JournalEntryFile note = create(Kind::page, QStringLiteral("Note"));
    publish();
    m_window->update([&](State &s) { s.journalPath = {note}; });
    std::exception_ptr failure;
    m_window->setNoteStatus(note, JournalKnowledge::Status::done,
                            [&](std::exception_ptr error) { failure = error; });
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), JournalEntryError);

    bool done = false;
    m_window->createKnowledgeNote(QStringLiteral("Idée"), JournalKnowledge(), {},
                                  [&](std::exception_ptr error) {
                                      EXPECT_FALSE(error);
                                      done = true;
                                  });
    waitForWrite();
    EXPECT_TRUE(done);
    EXPECT_EQ(store().contents().files.size(), 2);
}

} // namespace
} // namespace brivalen
