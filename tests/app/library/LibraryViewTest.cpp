/*
 * Drives the library window of a running application through its menus, sidebar, timeline and
 * sheets, and checks both the shared view state and the widgets that mirror it. Journal entries
 * and memos are put into the stores directly, then a reload publishes them to the window before a
 * test looks at rows. User acts are simulated mouse clicks, keys and menu actions, so they pass
 * through the view before reaching the state. Work that ends later is awaited with a polling
 * helper, while effects expected at once are checked without a wait. Free functions at the end
 * open and read the context menu of a timeline row.
 */
#include "app/library/LibraryView.h"

#include "app/compose/JournalComposeView.h"
#include "app/editor/JournalWritingCanvas.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/journal/JournalEntriesSection.h"
#include "app/journal/TrashView.h"
#include "app/library/LibraryMenus.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/services/LibraryModel.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/BrivalenCommands.h"
#include "app/shell/MainWindow.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using State = LibraryViewModel::State;

// Fixture with the journal and timeline helpers. The usual order is write(), then reloadJournal()
// with the expected total, then timelineItems() or a click, because entries written straight to
// the store are read into the window by the reload.
class LibraryViewTest : public test::LibraryAppFixture {
protected:
    // A journal document written into the application's vault as another device would.
    JournalEntryFile write(JournalDocument::Kind kind, const QString &text,
                           const QDateTime &createdAt, const QList<QUuid> &folders = {})
    {
        JournalEntry::Fields fields;
        // A fresh identifier per call keeps two entries with the same text and date apart.
        fields.id = QUuid::createUuid();
        fields.createdAt = createdAt;
        fields.text = text;
        fields.document = JournalDocument{kind, folders, std::nullopt};
        return m_app->environment().journalStore().createEntry(fields);
    }

    // Reads the vault again and waits until the window has published that many summaries.
    void reloadJournal(qsizetype count)
    {
        // The count covers every summary, folders included: one folder, one page and two journal
        // entries need reloadJournal(4). On a timeout the assertion leaves this helper only, and
        // the calling test goes on to its next statement.
        model().model()->reload();
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return model().state().journalSummaries.size() == count; }));
    }

    // Dates are taken from the environment's clock rather than the system's, so "today" in a test
    // is the day the application itself is given.
    QDateTime now() { return m_app->environment().clock()->now(); }

    // The timeline items shown in the content column, in their order.
    QStringList timelineItems()
    {
        QStringList ids;
        for (const LibraryTimelineModel::Row &row :
             view().columns()->timeline()->listModel().rows()) {
            // Rows of other kinds are passed over, so expected lists name entries and memos only,
            // in display order.
            if (row.kind == LibraryTimelineModel::RowKind::page ||
                row.kind == LibraryTimelineModel::RowKind::memo)
                ids.append(row.itemID);
        }
        return ids;
    }

    // Clicks the first row carrying this item id and records a failure if there is none. The row
    // must already be in the list model, so callers wait for the timeline first.
    void clickTimelineItem(const QString &id)
    {
        LibraryTimelineView *timeline = view().columns()->timeline();
        const auto &rows = timeline->listModel().rows();
        for (qsizetype row = 0; row < rows.size(); ++row) {
            if (rows.at(row).itemID != id)
                continue;
            const QModelIndex index = timeline->listModel().index(int(row));
            // Scrolling comes before visualRect() is read: a row outside the visible area has a
            // rectangle outside the viewport, and the click would miss it.
            timeline->list()->scrollTo(index);
            // The click goes to the viewport because visualRect() is expressed in the viewport's
            // coordinates, not in those of the list around it.
            QTest::mouseClick(timeline->list()->viewport(), Qt::LeftButton, {},
                              timeline->list()->visualRect(index).center());
            return;
        }
        FAIL() << "no timeline row " << id.toStdString();
    }

    // Gives null when the detail column holds something other than a composer, such as the
    // placeholder, so tests assert the result before using it.
    JournalComposeView *detailComposer()
    {
        return qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
    }
};

TEST_F(LibraryViewTest, TheMainWindowIsTheLibraryWithItsColumns)
{
    ASSERT_TRUE(m_window->libraryView());
    EXPECT_EQ(m_window->centralWidget(), m_window->libraryView());
    EXPECT_GE(m_window->minimumSizeHint().width(), LibraryView::minimumWidth);
    QSplitter *split = view().splitView();
    ASSERT_TRUE(split);
    // The splitter indexes fix the order of the columns: sidebar 0, content 1, detail 2.
    EXPECT_EQ(split->indexOf(view().column(LibraryView::Column::sidebar)), 0);
    EXPECT_EQ(split->indexOf(view().column(LibraryView::Column::content)), 1);
    EXPECT_EQ(split->indexOf(view().column(LibraryView::Column::detail)), 2);
    // Showing the window must have started the model exactly once.
    EXPECT_EQ(model().startCount(), 1);

    // The real columns: the sidebar, the timeline in the content column, the placeholder in the
    // detail column while nothing is selected.
    EXPECT_TRUE(qobject_cast<LibrarySidebarView *>(view().column(LibraryView::Column::sidebar)));
    EXPECT_TRUE(view().column(LibraryView::Column::sidebar)->isVisible());
    EXPECT_TRUE(view().column(LibraryView::Column::content)->isVisible());
    EXPECT_TRUE(view().findChild<QListView *>(QStringLiteral("journal.timeline.list")));
    EXPECT_EQ(view().columns()->detailIdentity(), QStringLiteral("placeholder"));
}

// The menu action sets a flag in the state and the sheet follows it; rejecting the sheet has to
// clear that flag again, or the state would still ask for a sheet that is gone.
TEST_F(LibraryViewTest, TheMenusOpenTheTrashAndClosingItReloads)
{
    trigger("menu.trash");
    EXPECT_TRUE(model().state().showTrash);
    QDialog *sheet = view().presentedSheet(LibraryView::Sheet::trash);
    ASSERT_TRUE(qobject_cast<TrashView *>(sheet));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    sheet->reject();
    // Lets work queued by the closing run before the state and the sheet are checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(model().state().showTrash);
    EXPECT_FALSE(view().presentedSheet(LibraryView::Sheet::trash));

    // A sheet nobody presents yet goes back at once instead of blocking the window.
    trigger("menu.statistics");
    EXPECT_FALSE(model().state().showOverview);
}

TEST_F(LibraryViewTest, TheNoticeOffersItsUndoUntilClosed)
{
    // Counts the calls of the undo callback. The callback does nothing else, in particular it does
    // not clear the notice, which is why the banner must still be visible after the click.
    int undone = 0;
    model().showNotice(QStringLiteral("Déplacé dans le dossier choisi."), [&] { ++undone; });
    QFrame *banner = view().noticeBanner();
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->findChild<QLabel *>(QStringLiteral("libraryNoticeMessage"))->text(),
              QStringLiteral("Déplacé dans le dossier choisi."));
    // This pointer is read again after the second notice, so the banner has to hide its button and
    // keep it alive between notices.
    auto *undo = banner->findChild<QPushButton *>(QStringLiteral("libraryNoticeUndo"));
    ASSERT_TRUE(undo && undo->isVisible());
    EXPECT_EQ(undo->text(), QStringLiteral("Annuler"));
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(undone, 1);
    EXPECT_TRUE(banner->isVisible()) << "only a successful undo removes the banner";

    QTest::mouseClick(banner->findChild<QToolButton *>(QStringLiteral("libraryNoticeClose")),
                      Qt::LeftButton);
    EXPECT_FALSE(model().state().notice);
    EXPECT_FALSE(banner->isVisible());

    // A notice without undo has no "Annuler".
    model().showNotice(QStringLiteral("Dossier supprimé, pages conservées."));
    EXPECT_FALSE(undo->isVisible());
}

TEST_F(LibraryViewTest, AFailureShowsItsTextUntilClosed)
{
    const QString text = QStringLiteral("Le dossier n’a pas pu être modifié. Les pages sont "
                                        "conservées.");
    // Setting the field through update() is what brings up the alert. The lookup that follows has
    // no wait, so the alert must exist by the time update() returns.
    model().update([&](State &s) { s.folderError = text; });
    auto *alert = view().findChild<QMessageBox *>(QStringLiteral("libraryErrorAlert"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Opération impossible"));
    EXPECT_EQ(alert->text(), text);
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons().constFirst()->text(), QStringLiteral("Fermer"));
    QTest::mouseClick(alert->buttons().constFirst(), Qt::LeftButton);
    // Closing the alert empties the optional, so the same failure is not left standing in the
    // state.
    EXPECT_FALSE(model().state().folderError);
}

TEST_F(LibraryViewTest, SidebarDestinationsChangeTheTimelineAndRowsOpenInTheDetailColumn)
{
    using Kind = JournalDocument::Kind;
    // The folder is written first because the page below needs its identifier.
    const JournalEntryFile folder = write(Kind::folder, QStringLiteral("Voyages"), now());
    const JournalEntryFile page =
        write(Kind::page, QStringLiteral("Itinéraire Lisbonne"), now().addDays(-3), {folder.id});
    const JournalEntryFile today = write(Kind::journal, QStringLiteral("Marché du matin"), now());
    const JournalEntryFile earlier =
        write(Kind::journal, QStringLiteral("Pluie toute la journée"), now().addDays(-5));
    reloadJournal(4);
    // A written entry's timeline id is "written." followed by its file name; a memo's starts with
    // "voice." instead.
    const QString pageItem = QStringLiteral("written.") + page.filename;
    const QString todayItem = QStringLiteral("written.") + today.filename;
    const QString earlierItem = QStringLiteral("written.") + earlier.filename;
    // Newest first: today, three days ago, five days ago. The folder counts among the four
    // summaries but has no timeline row, which leaves three items.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return timelineItems() == (QStringList{todayItem, pageItem, earlierItem});
    }));

    // The agenda shows the day's entries only.
    clickSidebar(SidebarItem::agenda());
    EXPECT_EQ(model().state().workspaceSection, WorkspaceSection::journal);
    EXPECT_EQ(timelineItems(), QStringList{todayItem});
    EXPECT_TRUE(view().column(LibraryView::Column::content)->isVisible());

    // A folder is a two-column layout: the content column goes, the tree shows its pages.
    clickSidebar(SidebarItem::folder({folder.id}));
    EXPECT_EQ(model().state().selectedFolders, QList<QUuid>{folder.id});
    EXPECT_FALSE(view().column(LibraryView::Column::content)->isVisible());
    EXPECT_EQ(timelineItems(), QStringList{pageItem});
    // The sidebar names a note by its file name, whereas a folder is named by a path of
    // identifiers.
    clickSidebar(SidebarItem::note(page.filename));
    EXPECT_EQ(model().state().journalPath, QList<JournalEntryFile>{page});
    JournalComposeView *opened = detailComposer();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->model().originalEditing(), page);
    EXPECT_TRUE(view().column(LibraryView::Column::detail)->isAncestorOf(opened));

    // Back to every note: a row of the timeline opens in the detail column in place of the page.
    clickSidebar(SidebarItem::allNotes());
    EXPECT_TRUE(view().column(LibraryView::Column::content)->isVisible());
    // Choosing a sidebar destination also empties the detail column, so the page opened above is
    // no longer shown.
    EXPECT_EQ(view().columns()->detailIdentity(), QStringLiteral("placeholder"));
    clickTimelineItem(earlierItem);
    EXPECT_EQ(model().state().journalPath, QList<JournalEntryFile>{earlier});
    ASSERT_TRUE(detailComposer());
    EXPECT_EQ(detailComposer()->model().originalEditing(), earlier);
    // Opening a row from the timeline moves the sidebar's current item to that note, although the
    // sidebar was not clicked.
    EXPECT_EQ(model().state().currentSidebarItem(), SidebarItem::note(earlier.filename));
}

TEST_F(LibraryViewTest, ANewPageIsComposedInTheDetailColumnAndWrittenWhenTheSelectionMoves)
{
    reloadJournal(0);
    trigger("menu.newPage");
    EXPECT_EQ(model().state().workspaceSection, WorkspaceSection::pages);
    // A QPointer turns null when the composer is destroyed, which is how the test later sees that
    // it has gone.
    QPointer<JournalComposeView> composer = detailComposer();
    ASSERT_TRUE(composer);
    EXPECT_TRUE(view().column(LibraryView::Column::detail)->isAncestorOf(composer));
    EXPECT_EQ(composer->model().document()->kind, JournalDocument::Kind::page);
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<JournalComposeView *>(top)) << "no composer window of its own";
    // Typing starts only once the draft is ready; the composer exists before that point.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return composer->model().draftReady(); }));
    MacMarkdownTextView *text = composer->canvas()->textView();
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("Notes pour le jardin"));
    ASSERT_EQ(composer->model().text(), QStringLiteral("Notes pour le jardin"));

    // Choosing another place of the sidebar closes the composer, which writes the page first.
    clickSidebar(SidebarItem::allNotes());
    // The placeholder takes over at once, but the composer may live on for a while, hence the
    // separate wait for its destruction.
    EXPECT_EQ(view().columns()->detailIdentity(), QStringLiteral("placeholder"));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !composer; }));
    // No reload is requested here: the new summary has to reach the window from the composer's own
    // write.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return model().state().journalSummaries.size() == 1; }));
    const JournalSummary written = model().state().journalSummaries.constFirst();
    EXPECT_EQ(written.text, QStringLiteral("Notes pour le jardin"));
    EXPECT_EQ(written.kind(), JournalDocument::Kind::page);
    EXPECT_EQ(timelineItems(), QStringList{QStringLiteral("written.") + written.file.filename});
}

TEST_F(LibraryViewTest, TheTrashListsTheJournalEntriesMovedThere)
{
    const JournalEntryFile kept = write(JournalDocument::Kind::journal,
                                        QStringLiteral("Anniversaire de Léa"), now().addDays(-1));
    // Trashing returns the entry's file as it stands in the trash. The section is compared with
    // this value and not with the one returned by write().
    const JournalEntryFile trashed = m_app->environment().journalStore().trashEntry(kept, now());
    // The only entry is in the trash, so the journal itself must publish no summaries.
    reloadJournal(0);
    trigger("menu.trash");
    auto *sheet = qobject_cast<TrashView *>(view().presentedSheet(LibraryView::Sheet::trash));
    ASSERT_TRUE(sheet);
    JournalEntriesSection *section = nullptr;
    // The section is looked up again on each poll, since it may not exist yet, and accepted only
    // when it has finished loading. The pointer found last is the one used below.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return (section = sheet->findChild<JournalEntriesSection *>()) && !section->isLoading();
    }));
    ASSERT_EQ(section->summaries().size(), 1);
    EXPECT_EQ(section->summaries().constFirst().file, trashed);
    EXPECT_EQ(section->summaries().constFirst().text, QStringLiteral("Anniversaire de Léa"));
    EXPECT_TRUE(section->list()->isVisible());
    sheet->reject();
}

// The context menu of a timeline row, opened as the user would (a right click, or the menu key on
// the current row); its entries by object name and text.
QMenu *openTimelineRowMenu(LibraryTimelineView *timeline, const QString &id, bool byKeyboard)
{
    // Returns null when no row has the id, which callers assert against. The row is scrolled into
    // view first so that its centre is a point the click can reach.
    const auto &rows = timeline->listModel().rows();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows.at(row).itemID != id)
            continue;
        const QModelIndex index = timeline->listModel().index(int(row));
        QListView *list = timeline->list();
        list->scrollTo(index);
        const QPoint center = list->visualRect(index).center();
        if (byKeyboard) {
            // The keyboard request carries the fixed point (5, 5), which says nothing about the
            // wanted row, so the current index has to designate it.
            list->setCurrentIndex(index);
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5));
            QApplication::sendEvent(list, &request);
        } else {
            // The menu from before the click is remembered because one from an earlier call may
            // still be recorded. If the click leaves it unchanged, no new menu was opened and the
            // context menu event is sent by hand.
            const QMenu *previous = timeline->openRowMenu();
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, center);
            if (timeline->openRowMenu() == previous) {
                QContextMenuEvent request(QContextMenuEvent::Mouse, center,
                                          list->viewport()->mapToGlobal(center));
                // A mouse request goes to the viewport, whose coordinates the centre uses; the
                // keyboard request above goes to the list itself.
                QApplication::sendEvent(list->viewport(), &request);
            }
        }
        return timeline->openRowMenu();
    }
    return nullptr;
}

// Separators are left out, so expected lists hold only the entries a user can read.
QStringList timelineMenuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    return texts;
}

// Finds an entry by object name, independent of its wording. Only the menu's direct actions are
// searched, not those inside a submenu, and null means no match.
QAction *timelineMenuAction(const QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

TEST_F(LibraryViewTest, TimelineRowsSpeakTheirLabelAndTheirMenusAct)
{
    const QDateTime created = now().addDays(-1);
    MemoMetadata metadata = test::sampleMetadata(created, 7);
    metadata.title = QStringLiteral("Balade en forêt");
    metadata.tags = {QStringLiteral("nature")};
    const QString audio = m_root.filePath(QStringLiteral("balade.m4a"));
    // The audio file must exist on disk before the store is given its path. Its 1234 bytes are
    // filler; the test relies on the metadata, not on playable sound. Closing the file flushes it
    // before the insert.
    QFile file(audio);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'a'));
    file.close();
    const Memo memo = m_app->environment().store().insert(audio, metadata);
    const JournalEntryFile page =
        write(JournalDocument::Kind::page, QStringLiteral("Liste"), now());
    // One, not two: the memo is not a journal summary. It arrives in the timeline separately,
    // which the wait below covers.
    reloadJournal(1);
    const QString memoItem = QStringLiteral("voice.") + memo.metadata.id.rawValue();
    const QString pageItem = QStringLiteral("written.") + page.filename;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return timelineItems() == (QStringList{pageItem, memoItem});
    }));

    // The memo row is read out with its title, time, duration in words and tags.
    LibraryTimelineView *timeline = view().columns()->timeline();
    const QModelIndex memoRow =
        timeline->listModel().index(int(timeline->listModel().indexOfItem(memoItem)));
    const QString spoken = memoRow.data(Qt::AccessibleTextRole).toString();
    // The expected label is built by the model's own function, so this alone would not notice
    // wrong wording. The two checks after it pin the title at the start and the tags at the end as
    // literal text.
    EXPECT_EQ(spoken,
              LibraryTimelineModel::memoSpokenLabel(memoRowLabel(model().windowModel(), memo),
                                                    QLocale(), model().state().calendar.timeZone));
    EXPECT_TRUE(spoken.startsWith(QStringLiteral("Balade en forêt, "))) << spoken.toStdString();
    EXPECT_TRUE(spoken.endsWith(QStringLiteral("tags : nature"))) << spoken.toStdString();

    // A memo row offers the trash, which takes the memo out of the library at once.
    QMenu *menu = openTimelineRowMenu(timeline, memoItem, false);
    ASSERT_TRUE(menu);
    EXPECT_EQ(timelineMenuTexts(menu), QStringList{QStringLiteral("Mettre à la corbeille")});
    QAction *trash = timelineMenuAction(menu, QStringLiteral("journal.memo.trash"));
    ASSERT_TRUE(trash);
    trash->trigger();
    // The row leaves the timeline before the write is known to be finished. The stores are read
    // only after the second wait, when the memo must have moved from the contents to the trash.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return timelineItems() == QStringList{pageItem}; }));
    // Moved on the pool.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().model()->isWritingMemos(); }));
    EXPECT_TRUE(m_app->environment().store().contents().memos.isEmpty());
    EXPECT_EQ(m_app->environment().store().trashContents().memos.size(), 1);

    // A page row offers the page's items; the menu key opens the same menu on the current row.
    menu->close();
    menu = openTimelineRowMenu(timeline, pageItem, false);
    ASSERT_TRUE(menu);
    EXPECT_EQ(timelineMenuTexts(menu),
              (QStringList{QStringLiteral("Ouvrir"), QStringLiteral("Déplacer la page"),
                           QStringLiteral("Tags et collections"),
                           QStringLiteral("Mettre à la corbeille")}));
    menu->close();
    menu = openTimelineRowMenu(timeline, pageItem, true);
    ASSERT_TRUE(menu);
    QAction *open = timelineMenuAction(menu, QStringLiteral("journal.page.open"));
    ASSERT_TRUE(open);
    open->trigger();
    // Triggering the entry opens the page just as a click on its row does: the path holds that
    // single file.
    EXPECT_EQ(model().state().journalPath, QList<JournalEntryFile>{page});
    menu->close();
}

} // namespace
} // namespace brivalen
