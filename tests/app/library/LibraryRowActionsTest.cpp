/*
 * Drives the whole application's window with mouse, key and context menu events and checks the
 * outcome in the model's state, in the stored revisions and in the widgets on screen. A typical
 * test writes its files, calls reloadJournal with their number, finds widgets by object name and
 * acts on them. Menus, sheets and journal writes settle through the event loop, so steps that
 * depend on them poll with waitFor first; without the wait, a test could read an old state or act
 * on a widget that is not there yet.
 */
#include "app/journal/JournalEntriesSection.h"
#include "app/journal/JournalEntryDetailView.h"
#include "app/journal/TrashView.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibraryPageActions.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryTimelineView.h"
#include "app/services/TrashModel.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Kind = JournalDocument::Kind;
using State = LibraryViewModel::State;

// The actions on the rows of the whole application's window: the context menu of the timeline's
// page rows, the buttons at the end of the sidebar's rows, the filter chips and the breadcrumb.
class LibraryRowActionsTest : public test::LibraryAppFixture {
protected:
    LibrarySidebarView *sidebar() { return view().columns()->sidebar(); }
    LibraryTimelineView *timeline() { return view().columns()->timeline(); }

    // The row of the current revision of a document.
    QModelIndex timelineRow(const QUuid &id)
    {
        // Rows without an item and items that are not written are passed over before summary() is
        // asked. The match is on the document's id and not on its file name, so the row is found
        // again after a move has written a new revision. No match gives an invalid index, on which
        // callers can poll.
        const QList<LibraryTimelineModel::Row> &rows = timeline()->listModel().rows();
        for (qsizetype row = 0; row < rows.size(); ++row) {
            const std::optional<TimelineItem> &item = rows.at(row).item;
            if (item && item->isWritten() && item->summary().file.id == id)
                return timeline()->listModel().index(int(row));
        }
        return {};
    }

    // Returns a copy, which stays good when the state's list is replaced by a reload. Empty means
    // that the window has no summary of the document, so tests dereference it where the journal
    // has just been reloaded.
    std::optional<JournalSummary> summaryOf(const QUuid &id)
    {
        for (const JournalSummary &summary : model().state().journalSummaries) {
            if (summary.file.id == id)
                return summary;
        }
        return std::nullopt;
    }

    // The menu that a right click or the menu key opened, once it shows.
    QMenu *openedMenu()
    {
        // Polls because the menu may open after the event has been handled. On a timeout the
        // failure is recorded and null is returned, so callers assert on the result before using
        // it.
        QMenu *menu = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu != nullptr;
        }));
        return menu;
    }

    static void closeMenu(QMenu *menu)
    {
        // Triggering an action from code does not close its menu as a click would. Without the
        // close and the wait, the next openedMenu() could return this old menu.
        menu->close();
        ASSERT_TRUE(brivalen::test::waitFor([] { return !QApplication::activePopupWidget(); }));
    }

    void hoverSidebar(const QModelIndex &index)
    {
        QTreeView *tree = sidebar()->tree();
        // The row is scrolled into view first, since the event needs a point that lies on the
        // visible part of the tree. The move is sent to the viewport with no button held, so it
        // counts as hovering; the real pointer stays where it is.
        tree->scrollTo(index);
        const QPointF at = tree->visualRect(index).center();
        QMouseEvent move(QEvent::MouseMove, at, tree->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
    }

    QToolButton *sidebarButton(const char *name)
    {
        // The buttons are children of the tree's viewport, so their geometry can be compared
        // directly with visualRect(). An unknown name gives null.
        return sidebar()->tree()->viewport()->findChild<QToolButton *>(QLatin1String(name));
    }
};

TEST_F(LibraryRowActionsTest, APageRowOfTheTimelineMovesAndTrashesThePageFromItsMenu)
{
    const JournalEntryFile folder = write(Kind::folder, QStringLiteral("Voyages"));
    const JournalEntryFile page = write(Kind::page, QStringLiteral("Itinéraire Lisbonne"));
    const JournalEntryFile entry = write(Kind::journal, QStringLiteral("Marché du matin"));
    reloadJournal(3);
    QListView *list = timeline()->list();
    // The reload has put the files in the state, but the list builds its rows in its own time, so
    // the page's row is awaited before its position is taken.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return timelineRow(page.id).isValid(); }));

    // A right click on the page's row opens its menu; "Déplacer la page" opens the move dialog.
    QModelIndex row = timelineRow(page.id);
    list->scrollTo(row);
    QPoint at = list->visualRect(row).center();
    // This menu does not block: the call returns while it is open, so its items can be read from
    // here. The trash's memo menu further down does block and needs a timer.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &click);
    QMenu *menu = openedMenu();
    ASSERT_TRUE(menu);
    // Separators become dashes, so that one comparison covers the items, their order and their
    // grouping.
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("—") : action->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Ouvrir"), QStringLiteral("Déplacer la page"),
                                  QStringLiteral("Tags et collections"), QStringLiteral("—"),
                                  QStringLiteral("Mettre à la corbeille")}));
    menu->findChild<QAction *>(QStringLiteral("journal.page.move"))->trigger();
    closeMenu(menu);
    // The action has to hand over the very revision that the row showed. The destination is then
    // chosen and confirmed through the model, since the dialog's own controls are not what is
    // tested here.
    EXPECT_EQ(model().state().movingPage, page);
    ASSERT_TRUE(view().presentedSheet(LibraryView::Sheet::move));
    model().pageActions().chooseMoveDestination({folder.id});
    model().pageActions().confirmMove();
    // Waits for both signs of the end: the write is no longer running and the page being moved has
    // been cleared.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !model().state().isMoving && !model().state().movingPage; }));
    EXPECT_EQ(currentRevision(page.id).document->folders, QList<QUuid>{folder.id});
    // The dialog closes once the move is written.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        for (QDialog *dialog : view().findChildren<QDialog *>(QStringLiteral("journal.move"))) {
            if (dialog->isVisible())
                return false;
        }
        return true;
    }));
    // The store already has the move, but the window's summaries follow later. The next menu acts
    // on what the window knows, so it must not be opened while the row still stands for the
    // revision before the move.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        const auto moved = summaryOf(page.id);
        return moved && moved->document->folders == QList<QUuid>{folder.id};
    }));
    // Clears any notice the move left. Otherwise the wait for a notice after trashing could be
    // satisfied by the old one, before anything was trashed.
    model().closeNotice();

    // The menu key opens the menu of the current row; its last item puts the page in the trash.
    model().selectSection(WorkspaceSection::all);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return timelineRow(page.id).isValid(); }));
    // The row is looked up again because the move and the change of section may have rebuilt the
    // list; the earlier index and point could belong to another row.
    row = timelineRow(page.id);
    list->scrollTo(row);
    // A menu opened by key belongs to the current row and not to a pointer position, so the row
    // has to be made current before the event is sent.
    list->setCurrentIndex(row);
    at = list->visualRect(row).center();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, at, list->mapToGlobal(at));
    QApplication::sendEvent(list, &key);
    menu = openedMenu();
    ASSERT_TRUE(menu);
    menu->findChild<QAction *>(QStringLiteral("journal.page.trash"))->trigger();
    closeMenu(menu);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().state().notice.has_value(); }));
    EXPECT_EQ(model().state().notice->message, QStringLiteral("1 mis à la corbeille"));
    // Trashing keeps the document: its current revision can still be found and is now marked as
    // trashed.
    EXPECT_TRUE(currentRevision(page.id).isTrashed());

    // A journal entry's menu has no move.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return timelineRow(entry.id).isValid(); }));
    // Here the menu's items are asked from the view without opening it, which is enough to compare
    // names. Journal entries can be opened but not filed in folders, in line with the drop rules
    // that refuse them there.
    QStringList entryItems;
    for (const LibraryMenuItem &item : timeline()->rowMenu(timelineRow(entry.id)))
        entryItems.append(item.name);
    EXPECT_TRUE(entryItems.contains(QStringLiteral("journal.page.open")));
    EXPECT_FALSE(entryItems.contains(QStringLiteral("journal.page.move")));
}

TEST_F(LibraryRowActionsTest, ThePagesRowCreatesAPageOrAFolderAtTheTopLevel)
{
    // No file is written in this test: the two buttons belong to the fixed Pages row and have to
    // be there in an empty journal too.
    QToolButton *newPage = sidebarButton("journal.sidebar.page.new");
    QToolButton *newFolder = sidebarButton("journal.sidebar.folder.new");
    ASSERT_TRUE(newPage && newFolder);
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return newPage->isVisible() && newFolder->isVisible(); }));
    const QRect pagesRow =
        sidebar()->tree()->visualRect(sidebar()->sidebarModel().indexOf(SidebarItem::pages()));
    EXPECT_TRUE(pagesRow.contains(newPage->geometry().center()));
    EXPECT_TRUE(pagesRow.contains(newFolder->geometry().center()));
    EXPECT_LT(newPage->geometry().right(), newFolder->geometry().left());
    EXPECT_EQ(newPage->toolTip(), QStringLiteral("Nouvelle page"));

    QTest::mouseClick(newFolder, Qt::LeftButton);
    // Creating and renaming share one prompt. The unset renamingFolder marks this one as a
    // creation, and the empty parents place the new folder at the root.
    EXPECT_TRUE(model().state().folderPrompt);
    EXPECT_TRUE(model().state().folderParents.isEmpty());
    EXPECT_FALSE(model().state().renamingFolder);
    ASSERT_TRUE(view().presentedSheet(LibraryView::Sheet::folderPrompt));
    // Rejecting the sheet clears the flag through the model. The next click waits for that, so the
    // folder prompt and the page composer do not overlap.
    view().presentedSheet(LibraryView::Sheet::folderPrompt)->reject();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().folderPrompt; }));

    QTest::mouseClick(newPage, Qt::LeftButton);
    EXPECT_TRUE(model().state().showJournalComposer);
    ASSERT_TRUE(model().state().composingDocument);
    EXPECT_EQ(model().state().composingDocument->kind, Kind::page);
    EXPECT_TRUE(model().state().composingDocument->folders.isEmpty());
    // Starting a page from the sidebar also brings the window to the pages section.
    EXPECT_EQ(model().state().workspaceSection, WorkspaceSection::pages);
}

TEST_F(LibraryRowActionsTest, TreeRowsShowTheirOptionsButtonThatOpensTheRowMenu)
{
    const JournalEntryFile folder = write(Kind::folder, QStringLiteral("Maison"));
    const JournalEntryFile page = write(Kind::page, QStringLiteral("Recettes"));
    reloadJournal(2);
    LibrarySidebarModel &rows = sidebar()->sidebarModel();
    // The sidebar is searched for one button per kind of row, not one per row. The same two
    // pointers are kept through the test while hovering and selecting show, hide and place them,
    // and both exist while hidden.
    QToolButton *folderOptions = sidebarButton("journal.folder.options");
    QToolButton *pageOptions = sidebarButton("journal.page.options");
    ASSERT_TRUE(folderOptions && pageOptions);
    EXPECT_FALSE(folderOptions->isVisible());
    EXPECT_FALSE(pageOptions->isVisible());

    // The pointer over a folder row shows the folder's button at the row's end.
    const QModelIndex folderRow = rows.indexOf(SidebarItem::folder({folder.id}));
    hoverSidebar(folderRow);
    EXPECT_TRUE(folderOptions->isVisible());
    EXPECT_FALSE(pageOptions->isVisible());
    EXPECT_TRUE(
        sidebar()->tree()->visualRect(folderRow).contains(folderOptions->geometry().center()));
    // The name says what the button does and is the same for each folder; the description carries
    // the folder's title, so a screen reader can tell which one is meant.
    EXPECT_EQ(folderOptions->accessibleName(), QStringLiteral("Options du dossier"));
    EXPECT_EQ(folderOptions->accessibleDescription(), QStringLiteral("Maison"));
    QTest::mouseClick(folderOptions, Qt::LeftButton);
    // The same menu object is kept and used again for the page row below. The missing rename
    // action there shows that its items were replaced and not added to.
    QMenu *menu = sidebar()->findChild<QMenu *>(QStringLiteral("journal.sidebar.options.menu"));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return menu->isVisible(); }));
    EXPECT_TRUE(menu->findChild<QAction *>(QStringLiteral("journal.folder.rename")));
    menu->findChild<QAction *>(QStringLiteral("journal.folder.newFolder"))->trigger();
    closeMenu(menu);
    EXPECT_TRUE(model().state().folderPrompt);
    // A folder made from a row's menu goes inside that folder, so its id is the parent path,
    // unlike the empty path given by the button on the Pages row.
    EXPECT_EQ(model().state().folderParents, QList<QUuid>{folder.id});
    view().presentedSheet(LibraryView::Sheet::folderPrompt)->reject();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().folderPrompt; }));

    // Over a page row the page's button shows instead, with the page's menu.
    const QModelIndex pageRow = rows.indexOf(SidebarItem::note(page.filename));
    hoverSidebar(pageRow);
    EXPECT_FALSE(folderOptions->isVisible());
    ASSERT_TRUE(pageOptions->isVisible());
    EXPECT_EQ(pageOptions->accessibleName(), QStringLiteral("Options de la page"));
    QTest::mouseClick(pageOptions, Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return menu->isVisible(); }));
    EXPECT_FALSE(menu->findChild<QAction *>(QStringLiteral("journal.folder.rename")));
    menu->findChild<QAction *>(QStringLiteral("journal.page.organize"))->trigger();
    closeMenu(menu);
    EXPECT_EQ(model().state().organizing, page);
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return view().presentedSheet(LibraryView::Sheet::organizationEditor); }));
    // The editor is cancelled, and its sheet awaited, before the pointer steps below, so that no
    // dialog stands over the sidebar.
    model().pageActions().cancelOrganizationEditor();
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !view().presentedSheet(LibraryView::Sheet::organizationEditor); }));

    // Once the pointer left, the selected folder keeps its button.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(sidebar()->tree()->viewport(), &leave);
    // No folder is selected yet, so once the pointer is gone neither button has a row to belong
    // to. Selecting the folder afterwards brings its button back with no hovering at all.
    EXPECT_FALSE(pageOptions->isVisible());
    EXPECT_FALSE(folderOptions->isVisible());
    model().selectSection(WorkspaceSection::pages, {folder.id});
    ASSERT_TRUE(brivalen::test::waitFor([&] { return folderOptions->isVisible(); }));
}

TEST_F(LibraryRowActionsTest, AddingATagFromTheSidebarChoosesAPageThenOpensItsEditor)
{
    const JournalEntryFile folder = write(Kind::folder, QStringLiteral("Maison"));
    const JournalEntryFile page =
        write(Kind::page, QStringLiteral("Recettes"), {}, {QStringLiteral("cuisine")});
    reloadJournal(2);
    // Both buttons lead through the same chooser to the same editor, so one loop runs them in
    // turn. The button's name is added to failures to tell which round broke.
    for (const char *name : {"journal.sidebar.tag.add", "journal.sidebar.collection.add"}) {
        QToolButton *add = sidebarButton(name);
        ASSERT_TRUE(add) << name;
        ASSERT_TRUE(brivalen::test::waitFor([&] { return add->isVisible(); })) << name;
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_TRUE(model().state().choosingOrganizationPage) << name;
        QDialog *chooser = view().presentedSheet(LibraryView::Sheet::organizationPagePicker);
        ASSERT_TRUE(chooser) << name;
        auto *pages =
            chooser->findChild<QListWidget *>(QStringLiteral("journal.organization.pages"));
        ASSERT_TRUE(pages);
        // Folders are not offered: the page is the one row.
        ASSERT_EQ(pages->count(), 1) << name;
        EXPECT_EQ(pages->item(0)->text(), QStringLiteral("Recettes"));
        // The click goes to the viewport because visualItemRect() is given in its coordinates. It
        // also closes the chooser in favour of the editor, which is why the choosing flag is down
        // afterwards.
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {},
                          pages->visualItemRect(pages->item(0)).center());
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            return view().presentedSheet(LibraryView::Sheet::organizationEditor);
        })) << name;
        EXPECT_FALSE(model().state().choosingOrganizationPage);
        EXPECT_EQ(model().state().organizing, page);
        // The editor starts from the tags that the page already has, so adding one does not lose
        // the others.
        EXPECT_EQ(model().state().noteTagList, QStringList{QStringLiteral("cuisine")});
        // Cancelling leaves the page as it was for the second round. The sheet must be gone by
        // then, or the next wait for an editor would be met by this one.
        model().pageActions().cancelOrganizationEditor();
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return !view().presentedSheet(LibraryView::Sheet::organizationEditor); }));
    }
    Q_UNUSED(folder);
}

TEST_F(LibraryRowActionsTest, FilterChipsKeepTheirWholeTextAndWrapIntoRows)
{
    write(Kind::page, QStringLiteral("Recettes"), {}, {QStringLiteral("R&D")});
    reloadJournal(1);
    // Four filters are set at once, directly in the state: tag, collection, scope and period. Each
    // gives one chip, hence the count of 4 below.
    model().update([](State &s) {
        s.selectedNoteTag = QStringLiteral("R&D");
        s.selectedCollection = QStringLiteral("Voyages en famille");
        s.scope = JournalScope::written;
        s.period = JournalPeriod::week;
    });
    QWidget *bar = timeline()->findChild<QWidget *>(QStringLiteral("journal.filters.bar"));
    ASSERT_TRUE(bar);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return bar->isVisible(); }));
    view().window()->resize(1150, 780);
    QList<QToolButton *> chips;
    for (QToolButton *chip :
         bar->findChildren<QToolButton *>(QStringLiteral("journal.filters.chip")))
        chips.append(chip);
    ASSERT_EQ(chips.size(), 4);
    // The resize is laid out later by the event loop. Measuring starts once each chip has at least
    // the width it asks for.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        for (QToolButton *chip : chips) {
            if (chip->width() < chip->sizeHint().width())
                return false;
        }
        return true;
    })) << "a chip is narrower than its text";
    // Room for the symbol, the whole text and the side padding.
    for (QToolButton *chip : chips)
        EXPECT_GE(chip->width(), chip->iconSize().width() +
                                     chip->fontMetrics().horizontalAdvance(chip->text()) + 24)
            << chip->text().toStdString();
    // Collects the distinct y positions, one for each row of chips. oneRow adds up the width that
    // a single row would need: four chips 200 wide give 48 + 4 * 208 = 880. More than one row is
    // expected exactly when the bar is narrower than that, so the check holds with any font.
    QSet<int> rows;
    int oneRow = 48;
    for (QToolButton *chip : chips) {
        EXPECT_LE(chip->geometry().right(), bar->width()) << chip->text().toStdString();
        rows.insert(chip->y());
        oneRow += chip->width() + 8;
    }
    // Chips that do not hold in one row of the content column go on to the next.
    EXPECT_EQ(rows.size() > 1, oneRow > bar->width());
    // The bar has to grow with its rows; at the height of one row the last chips would be cut off.
    EXPECT_GE(bar->height(), chips.constLast()->geometry().bottom());
    // An '&' in a tag is shown, never taken as a keyboard mnemonic.
    EXPECT_TRUE(chips.constFirst()->text().startsWith(QStringLiteral("R&&D")));
    // Qt derives an Alt shortcut from a single '&' in a button's text, so an unescaped "R&D" would
    // leave Alt+D here.
    EXPECT_TRUE(chips.constFirst()->shortcut().isEmpty());
}

TEST_F(LibraryRowActionsTest, TheBreadcrumbShowsAFolderNameWithAnAmpersandAsTyped)
{
    const JournalEntryFile folder = write(Kind::folder, QStringLiteral("A&B"));
    reloadJournal(1);
    model().selectSection(WorkspaceSection::pages, {folder.id});
    QToolButton *level = nullptr;
    // The button is searched for anew at each poll, because the breadcrumb's levels appear after
    // the section has changed.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        level =
            m_window->findChild<QToolButton *>(QStringLiteral("journal.pages.breadcrumb.level"));
        return level != nullptr && level->isVisible();
    }));
    // Button text needs the ampersand doubled to draw one. The accessible name is not read for
    // mnemonics, so it keeps the folder's name as typed.
    EXPECT_EQ(level->text(), QStringLiteral("A&&B"));
    EXPECT_EQ(level->accessibleName(), QStringLiteral("A&B"));
    EXPECT_TRUE(level->shortcut().isEmpty());
}

// The pages section shows two columns: its folder breadcrumb heads the detail column, above an
// opened page, and leads back up the folders.
TEST_F(LibraryRowActionsTest, ThePagesSectionShowsItsBreadcrumbAtTheTopOfTheDetailColumn)
{
    const JournalEntryFile outer = write(Kind::folder, QStringLiteral("Voyages"));
    const JournalEntryFile inner = write(Kind::folder, QStringLiteral("Lisbonne"), {outer.id});
    const JournalEntryFile page =
        write(Kind::page, QStringLiteral("Tram 28"), {outer.id, inner.id});
    reloadJournal(3);
    QWidget *detailColumn = m_window->findChild<QWidget *>(QStringLiteral("journal.detail"));
    ASSERT_TRUE(detailColumn);
    // Collects the names of the visible breadcrumb buttons, root and levels alike, by the common
    // start of their object names. Where no accessible name is set, the text is used. They come in
    // the order of the object tree, so the comparisons also rely on the buttons being created from
    // the root down.
    const auto crumbs = [&] {
        QStringList shown;
        for (QToolButton *button : m_window->findChildren<QToolButton *>()) {
            if (button->isVisible() &&
                button->objectName().startsWith(QStringLiteral("journal.pages.breadcrumb")))
                shown.append(button->accessibleName().isEmpty() ? button->text()
                                                                : button->accessibleName());
        }
        return shown;
    };

    // At the root the header invites to make folders.
    model().selectSection(WorkspaceSection::pages, {});
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        auto *hint = m_window->findChild<QLabel *>(QStringLiteral("journal.pages.hint"));
        return hint && hint->isVisible();
    }));
    EXPECT_FALSE(view().column(LibraryView::Column::content)->isVisible());

    model().selectSection(WorkspaceSection::pages, {outer.id, inner.id});
    model().openPage(page);
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return crumbs() == QStringList({QStringLiteral("Pages"), QStringLiteral("Voyages"),
                                        QStringLiteral("Lisbonne")});
    })) << crumbs().join(u',').toStdString();
    auto *root =
        m_window->findChild<QToolButton *>(QStringLiteral("journal.pages.breadcrumb.root"));
    ASSERT_TRUE(root);
    EXPECT_TRUE(detailColumn->isAncestorOf(root));
    // Above the opened page, within the column.
    QWidget *detail = view().columns()->detailWidget();
    ASSERT_TRUE(detail && detail->isVisible());
    // The breadcrumb and the opened page need not share a parent widget, so both are mapped into
    // the detail column before their edges are compared.
    const QRect crumbArea(root->mapTo(detailColumn, QPoint(0, 0)), root->size());
    EXPECT_TRUE(detailColumn->rect().contains(crumbArea));
    EXPECT_LE(crumbArea.bottom(), detail->mapTo(detailColumn, QPoint(0, 0)).y());

    // A level leads up to that folder; the root back to the top of the pages.
    QToolButton *voyages = nullptr;
    // All levels share one object name, so the wanted one is picked by its accessible name. The
    // last crumb would lead to the folder that is already selected and prove nothing.
    for (QToolButton *button :
         m_window->findChildren<QToolButton *>(QStringLiteral("journal.pages.breadcrumb.level"))) {
        if (button->accessibleName() == QStringLiteral("Voyages"))
            voyages = button;
    }
    ASSERT_TRUE(voyages);
    QTest::mouseClick(voyages, Qt::LeftButton);
    EXPECT_EQ(model().state().selectedFolders, QList<QUuid>{outer.id});
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return crumbs() == QStringList({QStringLiteral("Pages"), QStringLiteral("Voyages")});
    }));
    // Looked up again because the breadcrumb changed with the folder, and the pointer taken
    // earlier may no longer be its root button.
    root = m_window->findChild<QToolButton *>(QStringLiteral("journal.pages.breadcrumb.root"));
    QTest::mouseClick(root, Qt::LeftButton);
    EXPECT_EQ(model().state().workspaceSection, WorkspaceSection::pages);
    EXPECT_TRUE(model().state().selectedFolders.isEmpty());

    // The calendar takes the detail column: no breadcrumb over it; the other sections have none.
    model().selectSection(WorkspaceSection::pages, {outer.id});
    // A breadcrumb has to be on screen first. Otherwise the empty lists below would not show that
    // the calendar and the other section took it away.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !crumbs().isEmpty(); }));
    clickSidebar(SidebarItem::calendar());
    EXPECT_TRUE(crumbs().isEmpty());
    clickSidebar(SidebarItem::allNotes());
    EXPECT_TRUE(crumbs().isEmpty());
}

TEST_F(LibraryRowActionsTest, TheSelectedSidebarRowDrawsItsSymbolInTheSelectionTextColour)
{
    const QModelIndex all = sidebar()->sidebarModel().indexOf(SidebarItem::allNotes());
    ASSERT_TRUE(all.isValid());
    const QIcon icon = all.data(Qt::DecorationRole).value<QIcon>();
    // Returns the first fully opaque pixel, scanning from the top left. Pixels on smoothed edges
    // are partly transparent and could give a blended colour, so they are skipped; a pixmap with
    // no opaque pixel gives 0, which then fails the comparison.
    const auto inkOf = [](const QPixmap &pixmap) {
        const QImage image = pixmap.toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor color = image.pixelColor(x, y);
                if (color.alpha() == 255)
                    return color.rgb();
            }
        }
        return QRgb(0);
    };
    EXPECT_EQ(inkOf(icon.pixmap(16, QIcon::Selected)), journalColor(JournalColor::onAccent).rgb());
    EXPECT_EQ(inkOf(icon.pixmap(16, QIcon::Normal)), journalColor(JournalColor::accent).rgb());
    // The row's text is drawn in this palette colour when selected, so symbol and text match.
    EXPECT_EQ(sidebar()->tree()->palette().color(QPalette::HighlightedText).rgb(),
              journalColor(JournalColor::onAccent).rgb());
}

TEST_F(LibraryRowActionsTest, ReturnInTheTagFieldAddsTheChipAndKeepsTheKeyboardThere)
{
    const JournalEntryFile page = write(Kind::page, QStringLiteral("Recettes"));
    reloadJournal(1);
    model().pageActions().beginOrganizing(*summaryOf(page.id));
    QDialog *editor = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        editor = view().presentedSheet(LibraryView::Sheet::organizationEditor);
        return editor && editor->isVisible();
    }));
    // Keyboard focus needs an active window: until the editor is active, focusWidget() would not
    // report the field.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    auto *field = editor->findChild<QLineEdit *>(QStringLiteral("journal.organization.tags"));
    ASSERT_TRUE(field);
    field->setFocus();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return QApplication::focusWidget() == field; }));
    QTest::keyClicks(field, QStringLiteral("voyage"));
    // In a dialog, Return would normally press the default button and close it. With text in the
    // field, it has to add the tag and stop there, leaving the field empty and focused for the
    // next one.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(model().state().noteTagList, QStringList{QStringLiteral("voyage")});
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), field);

    // The next typing goes on in the field, and Enter of the keypad adds it too.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mer"));
    EXPECT_EQ(field->text(), QStringLiteral("mer"));
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(model().state().noteTagList,
              (QStringList{QStringLiteral("voyage"), QStringLiteral("mer")}));

    // With nothing typed, Return saves the sheet.
    QTest::keyClick(field, Qt::Key_Return);
    // The sheet closes once the save has gone through, so the stored revision can be read after
    // this wait.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !view().presentedSheet(LibraryView::Sheet::organizationEditor); }));
    // A page saved without an organization gives an empty list and a readable failure instead of a
    // bad access. The tags are sorted because the order in which they are stored does not matter
    // here.
    QStringList saved = currentRevision(page.id).organization.value_or(JournalOrganization{}).tags;
    saved.sort();
    EXPECT_EQ(saved, (QStringList{QStringLiteral("mer"), QStringLiteral("voyage")}));
}

// The trash lists its journal entries over the sheet's height, not in a strip of a few lines.
TEST_F(LibraryRowActionsTest, TheTrashGivesItsJournalEntriesTheSheetsHeight)
{
    // One trashed page and one trashed memo are needed, so that both lists of the sheet have
    // content and their heights can be compared.
    const JournalEntryFile page = write(Kind::page, QStringLiteral("Recettes"));
    reloadJournal(1);
    model().pageActions().moveToTrash(*summaryOf(page.id));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().isMoving; }));
    const QDateTime now = m_app->environment().clock()->now();
    MemoMetadata metadata = test::sampleMetadata(now.addDays(-1), 4);
    metadata.title = QStringLiteral("Note vocale");
    const QString audio = m_root.filePath(QStringLiteral("trash.m4a"));
    // The bytes are no playable sound; the test needs a file for the memo's row and nothing more.
    test::writeFile(audio, QByteArray(1234, 'a'));
    // insert() returns the memo as the store holds it, and that is what trash() is given. Both
    // come before the sheet opens, so its first listing already includes the memo.
    m_app->environment().store().trash(m_app->environment().store().insert(audio, metadata), now);
    trigger("menu.trash");
    TrashView *trash = nullptr;
    // The sheet may be shown before its entries are listed, so the wait covers both. The cast
    // gives null while no sheet is up, which keeps the poll going.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        trash = qobject_cast<TrashView *>(view().presentedSheet(LibraryView::Sheet::trash));
        return trash && !trash->journalFiles().isEmpty();
    }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(trash));
    auto *section = trash->findChild<JournalEntriesSection *>();
    ASSERT_TRUE(section);
    auto *memos = trash->findChild<QListWidget *>(QStringLiteral("trash.memos"));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return memos->count() == 1 && memos->isVisible(); }));
    // Lets pending layout work finish, so that the heights are final when they are compared.
    // Comparing the two lists with each other avoids a pixel value that would depend on font and
    // style.
    QCoreApplication::processEvents();
    EXPECT_GT(section->height(), memos->height());
    trash->accept();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().showTrash; }));
}

TEST_F(LibraryRowActionsTest, TheTrashNoticeLeavesOnceThePageIsRestoredFromTheTrash)
{
    const JournalEntryFile page = write(Kind::page, QStringLiteral("Recettes"));
    reloadJournal(1);
    model().pageActions().moveToTrash(*summaryOf(page.id));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().state().notice.has_value(); }));
    EXPECT_EQ(model().state().notice->message, QStringLiteral("1 mis à la corbeille"));
    // The notice and the end of the write are awaited separately, since one does not show that the
    // other has happened.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().isMoving; }));

    trigger("menu.trash");
    TrashView *trash = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        trash = qobject_cast<TrashView *>(view().presentedSheet(LibraryView::Sheet::trash));
        return trash && !trash->journalFiles().isEmpty();
    }));
    auto *section = trash->findChild<JournalEntriesSection *>();
    ASSERT_TRUE(section);
    // Sends the section's own signal in place of a click on the entry. The detail view is searched
    // for after it, because opening an entry is what brings it up.
    Q_EMIT section->openRequested(trash->journalFiles().constFirst());
    auto *detail = trash->findChild<JournalEntryDetailView *>();
    ASSERT_TRUE(detail);
    // The entry is loaded first, so that the restore button is pressed on a document that is
    // there.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !detail->isLoading(); }));
    // Set up before the click, so that the end of the operation cannot be missed.
    QSignalSpy finished(detail, &JournalEntryDetailView::operationFinished);
    auto *restore = detail->findChild<QPushButton *>(QStringLiteral("journal.restore"));
    ASSERT_TRUE(restore);
    QTest::mouseClick(restore, Qt::LeftButton);
    ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    EXPECT_FALSE(currentRevision(page.id).isTrashed());

    QTest::mouseClick(trash->findChild<QPushButton *>(QStringLiteral("trash.close")),
                      Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().showTrash; }));
    // The notice said that the page was in the trash, which no longer holds after the restore. It
    // is checked once the sheet has closed.
    EXPECT_FALSE(model().state().notice.has_value());

    // Another notice shown meanwhile is not the trash's and stays.
    model().showNotice(QStringLiteral("Déplacé"));
    // Sets the flag directly instead of using the menu; the view presents the sheet from the state
    // either way. Nothing is restored this time, so closing the trash must leave the unrelated
    // notice alone.
    model().update([](State &s) { s.showTrash = true; });
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return view().presentedSheet(LibraryView::Sheet::trash); }));
    view().presentedSheet(LibraryView::Sheet::trash)->accept();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().showTrash; }));
    ASSERT_TRUE(model().state().notice.has_value());
    EXPECT_EQ(model().state().notice->message, QStringLiteral("Déplacé"));
}

TEST_F(LibraryRowActionsTest, AMemoIsRestoredFromItsRowMenuInTheTrash)
{
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    QFile file(audio);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'a'));
    file.close();
    // The metadata gives the memo its title and date; the audio file written above merely has to
    // exist.
    MemoMetadata metadata = test::sampleMetadata(test::utc(2025, 3, 2, 8), 3);
    metadata.title = QStringLiteral("À revoir");
    const Memo memo = m_app->environment().store().insert(audio, metadata);
    m_app->environment().store().trash(memo, m_app->environment().clock()->now());

    trigger("menu.trash");
    QListWidget *memos = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        QDialog *trash = view().presentedSheet(LibraryView::Sheet::trash);
        memos = trash ? trash->findChild<QListWidget *>(QStringLiteral("trash.memos")) : nullptr;
        return memos && memos->isVisible() && memos->count() == 1;
    }));
    // The context menu runs its own event loop, so sendEvent() below does not return until the
    // menu closes. The timer is armed beforehand and fires inside that loop, where it can reach
    // the menu. The flag shows afterwards that the restore action was really found and triggered.
    bool restored = false;
    QTimer::singleShot(0, memos, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *restore =
            menu ? menu->findChild<QAction *>(QStringLiteral("trash.restore")) : nullptr;
        if (restore) {
            EXPECT_EQ(restore->text(), QStringLiteral("Restaurer"));
            EXPECT_FALSE(restore->icon().isNull());
            restore->trigger();
            restored = true;
        }
        // Closed even when the action is missing; otherwise the event below would never return and
        // the test would hang instead of failing.
        if (menu)
            menu->close();
    });
    const QPoint at = memos->visualItemRect(memos->item(0)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, memos->viewport()->mapToGlobal(at));
    QApplication::sendEvent(memos->viewport(), &click);
    // Can be checked straight away, because the timer ran while the event was being handled.
    EXPECT_TRUE(restored);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return memos->count() == 0; }));
    // Moved on the pool.
    auto *trash = qobject_cast<TrashView *>(view().presentedSheet(LibraryView::Sheet::trash));
    ASSERT_TRUE(trash);
    // The row may leave the list before the files have moved, so the store is read after the model
    // reports the end of the restore.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !trash->model().isRestoring(); }));
    // Gone from the trash and present once in the store: the memo was moved, neither copied nor
    // deleted.
    EXPECT_TRUE(m_app->environment().store().trashContents().memos.isEmpty());
    EXPECT_EQ(m_app->environment().store().contents().memos.size(), 1);
    view().presentedSheet(LibraryView::Sheet::trash)->accept();
}

} // namespace
} // namespace brivalen
