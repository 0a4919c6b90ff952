/*
 * Runs drags of journal documents against the window's drop rules, first as direct calls and then
 * as scripted Qt drag events on a folder row and on the sidebar tree. A typical test creates files
 * in the store, publishes them so that the window's state knows them, obtains a text token for a
 * page and hands that token to a drop. An accepted drop sets a busy flag in the state at once and
 * writes afterwards, so the stored revision is read after waitForWrite(). Targets shown during the
 * drag, a folder or an insertion line, are read from the same state.
 */
#include "app/library/LibraryPageDrops.h"

#include "app/library/JournalDropArea.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryWindowModel.h"
#include "tests/app/library/LibraryPagesFixture.h"

#include <QMimeData>
#include <QTreeView>
#include <QWidget>
#include <QtGui/qevent.h>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using State = LibraryViewModel::State;
using Kind = JournalDocument::Kind;

// Drags of pages and drops on folders, lines between pages, tags and collections.
class LibraryPageDropsTest : public test::LibraryPagesFixture {};

TEST_F(LibraryPageDropsTest, DropRules)
{
    const JournalEntryFile travel = create(Kind::folder, QStringLiteral("Voyages"));
    // A place in the tree is a path of folder ids from the root. Italie lies in {travel}, so a
    // drop into it must name {travel, italy} and not its own id alone.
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
    // The second and third rows differ in allowSameFolder alone: dropping the page on the folder
    // it is in changes nothing, while a reorder keeps the folder on purpose. A folder is refused
    // wherever the destination path contains its own id, since it would end up inside itself:
    // {travel, italy} contains travel. The empty path is the root, which is a real change for
    // italy because it starts in {travel}.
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
        EXPECT_EQ(drops().canMovePage(row.file, row.destination, row.allowSameFolder), row.allowed)
            << row.name;
    // The journal entry that no folder may take can still be given a tag, so the two rules are
    // separate. A folder cannot be tagged, and "inconnu" is refused because none of the published
    // documents carries it, whereas "été" comes from the page above.
    EXPECT_TRUE(drops().canChangeOrganization(entry, JournalOrganization::Group::tag,
                                              QStringLiteral("été")));
    EXPECT_FALSE(drops().canChangeOrganization(travel, JournalOrganization::Group::tag,
                                               QStringLiteral("été")));
    EXPECT_FALSE(drops().canChangeOrganization(page, JournalOrganization::Group::tag,
                                               QStringLiteral("inconnu")));
    // The same move as the first row of the table, allowed until now. Nothing but the open
    // composer has changed, so the refusal comes from the window's state and not from the page or
    // its destination.
    m_window->update([](State &s) { s.showJournalComposer = true; });
    EXPECT_FALSE(drops().canMovePage(page, {travel.id, italy.id}, false));
}

TEST_F(LibraryPageDropsTest, DropOnATagClassifiesThePageAndUndoes)
{
    // A second page already carries the tag, so "Italie" exists among the published summaries
    // before the drop. The page under test starts without any tag, which makes the tag list after
    // the drop and after the undo unambiguous.
    const JournalEntryFile known =
        create(Kind::page, QStringLiteral("Autre"), {}, {QStringLiteral("Italie")});
    const JournalEntryFile page = create(Kind::page, QStringLiteral("Page"));
    publish();
    const std::optional<QString> token = drops().registerDrag(summaryOf(page.id));
    ASSERT_TRUE(token);
    const JournalNoteDropDelegate row =
        drops().organizationDropDelegate(JournalOrganization::Group::tag, QStringLiteral("Italie"));
    JournalDropInfo info;
    // Filled by hand in place of a platform drag: the type flag says that there is text, and texts
    // holds what a token would travel as.
    info.hasItemsOfType = true;
    info.texts = {QStringLiteral("Bonjour")};
    // Plain text of another application: taken, but nothing changes.
    EXPECT_TRUE(row.performDrop(info));
    EXPECT_FALSE(m_window->state().changingOrganization);
    info.texts = {*token};
    // The answer is true here as it was for the foreign text, so it cannot tell whether a page was
    // classified. The changingOrganization flag tells the two drops apart and is therefore checked
    // after each of them.
    EXPECT_TRUE(row.performDrop(info));
    EXPECT_TRUE(m_window->state().changingOrganization);
    // The drop uses up the registered drag immediately, while the write is still under way, so the
    // token no longer leads to a file.
    EXPECT_TRUE(drops().dragContext().files().isEmpty());
    waitForWrite();
    ASSERT_TRUE(m_window->state().notice);
    EXPECT_EQ(m_window->state().notice->message, QStringLiteral("Page classée, dossier inchangé."));
    EXPECT_EQ(loadCurrent(page.id).organization->tags, QStringList{QStringLiteral("Italie")});
    // Undoing writes to the journal as well, so it needs its own wait before the store is read
    // again.
    m_window->state().notice->undo();
    waitForWrite();
    const JournalEntry undone = loadCurrent(page.id);
    // A page without tags may be stored with no organization at all or with an empty tag list;
    // both count as undone.
    EXPECT_TRUE(!undone.organization || undone.organization->tags.isEmpty());
    Q_UNUSED(known);
}

TEST_F(LibraryPageDropsTest, ScriptedDropOnAFolderRowMovesThePage)
{
    const JournalEntryFile travel = create(Kind::folder, QStringLiteral("Voyages"));
    const JournalEntryFile page = create(Kind::page, QStringLiteral("Page"));
    publish();
    const std::optional<QString> token = drops().registerDrag(summaryOf(page.id));
    ASSERT_TRUE(token);
    const JournalPageTree tree = actions().pageTree();
    QWidget row;
    // At a height of 40, the y of 20 used by the events is the middle of the row. For a row that
    // can hold others the inside zone runs from 10 to 30, so the drop goes into the folder and not
    // beside it.
    row.resize(240, 40);
    // The row's place comes with it: the empty parent path and the children of the root, among
    // which a drop above or below the row would have to find its neighbour.
    new JournalDropArea(&row, drops().treeRowDrop(summaryOf(travel.id), {}, tree.treeChildren({})));
    row.show();
    // The drag events keep a bare pointer to this data, so it has to live until the drop has been
    // handled.
    std::unique_ptr<QMimeData> data(makeJournalDragData(*token));
    QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(&row, &enter);
    // Entering is enough to set the target, with no move yet. The hold that follows is counted on
    // the manual scheduler given to the window, so no real time passes.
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
    // The window follows the page to its new folder, and the drop target is cleared so that no
    // highlight stays behind.
    EXPECT_EQ(m_window->state().selectedFolders, QList<QUuid>{travel.id});
    EXPECT_FALSE(m_window->state().targetedFolder);
}

// The sidebar's tree over the window's state: the rows of the page tree start drags carrying
// only their token, and a drag over the rows goes to the place of the row under the pointer.
class LibrarySidebarDropTest : public LibraryPageDropsTest {
protected:
    // Summaries and known tags are in place before the view is built, so row() finds the rows at
    // once. The view is sized and shown because the tests turn rows into pointer positions, which
    // needs a tree that is laid out.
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
        // A missing row is recorded as a failure and the invalid index is still returned, because
        // the fatal ASSERT macros cannot be used in a function that returns a value.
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
        // The product is cut to a whole pixel. In a row 24 pixels high, 0.1 gives 2, inside the
        // upper quarter, and 0.5 gives 12, the middle.
        return QPoint(rect.center().x(), rect.top() + int(rect.height() * fraction));
    }
    // Item views take their drag events on the viewport, and visualRect() gives its positions in
    // the viewport's coordinates too.
    void send(QEvent *event) const { QCoreApplication::sendEvent(tree()->viewport(), event); }

    JournalEntryFile m_travel, m_page, m_other;
    // Declared in the derived class, so it is destroyed before the fixture's window whose model it
    // shows.
    std::unique_ptr<LibrarySidebarView> m_sidebar;
};

TEST_F(LibrarySidebarDropTest, ScriptedDropOfAPageRowOnAFolderRowMovesIt)
{
    // The drag of a page row carries only a fresh token of the page.
    std::unique_ptr<QMimeData> data = m_sidebar->drag()->dragData(pageRow(m_page));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(drops().dragContext().file(data->text()), m_page);
    // A row that stands for no document yields no data, so no drag can start from it.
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
    // An insertion names the sibling that will follow the dropped page, so the upper part of the
    // other page's row gives that page's id.
    EXPECT_EQ(m_window->state().targetedInsertion->before, m_other.id);
    EXPECT_TRUE(
        m_sidebar->sidebarModel().dropHighlight(other, m_sidebar->dropTargets()).lineBefore);

    // Over the middle of the folder: inside it, highlighted; the line is gone.
    const QModelIndex folder = row(SidebarItem::folder({m_travel.id}));
    // The pointer goes from one row to the next without a leave event, so this move itself has to
    // replace the insertion line by the folder target; keeping both would show two places for one
    // drop.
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
    EXPECT_TRUE(drops().dragContext().files().isEmpty());
    waitForWrite();
    EXPECT_EQ(loadCurrent(m_page.id).document->folders, QList<QUuid>{m_travel.id});
    EXPECT_FALSE(m_window->state().targetedFolder);
}

TEST_F(LibrarySidebarDropTest, TextThatIsNoLiveTokenIsRefused)
{
    // It offers plain text, the same format as a real page drag. The format therefore cannot tell
    // them apart, and the refusal has to come from the text not being a registered token.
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
    // Read without waitForWrite(): a refused drop starts no write, and waiting for one would run
    // into the time limit.
    EXPECT_EQ(loadCurrent(m_page.id).document->folders, QList<QUuid>());
}

TEST_F(LibrarySidebarDropTest, PageDroppedOnATagRowIsClassified)
{
    std::unique_ptr<QMimeData> data = m_sidebar->drag()->dragData(pageRow(m_page));
    ASSERT_TRUE(data);
    const QModelIndex tag = row(SidebarItem::tag(QStringLiteral("cuisine")));
    // Classifying adds a tag and leaves the page in its folder, so this drag offers a copy where
    // the folder drops offer a move. The row has to answer with the same action.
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

} // namespace
} // namespace brivalen
