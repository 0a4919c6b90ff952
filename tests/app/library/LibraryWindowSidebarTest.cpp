/*
 * Drives the sidebar inside the whole application's window and compares three things: the rows of
 * the sidebar model, the selection in its tree view, and the state of the library view model. Most
 * tests write entries straight to the journal store, reload the model, and wait until the
 * summaries show them. They then click, press keys or trigger menu actions, and check the
 * resulting state, sheet or highlight. Much of this is settled through the event loop, so an
 * expected change is usually awaited, while a direct check right after an action requires the
 * change to be immediate.
 */
#include "app/library/LibraryColumns.h"
#include "app/library/LibraryPageActions.h"
#include "app/library/LibrarySidebarModel.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryTimelineView.h"
#include "app/services/AppLockController.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using State = LibraryViewModel::State;

// The whole text must match, accents and case included. The result is null when no action has that
// title, and the tests below trigger it without checking.
QAction *actionTitled(const QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The sidebar's buttons and row menus of the whole application's window.
class LibraryWindowSidebarTest : public test::LibraryAppFixture {
protected:
    // Goes past the user interface: the entry is created in the store, and the window learns of it
    // through the reload. The returned summary is the one the model lists, so its file can be
    // handed to openPage() or a menu.
    JournalSummary write(JournalDocument::Kind kind, const QString &text,
                         const QDateTime &createdAt = test::utc(2025, 3, 1, 9))
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = createdAt;
        fields.text = text;
        fields.document = JournalDocument{kind, {}, std::nullopt};
        const JournalEntryFile file = store().createEntry(fields);
        model().model()->reload();
        std::optional<JournalSummary> found;
        // The predicate runs again until it holds, so each round searches the current list of
        // summaries. Matching on the file rather than the text keeps entries with equal texts
        // apart.
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            for (const JournalSummary &summary : model().state().journalSummaries) {
                if (summary.file == file)
                    found = summary;
            }
            return found.has_value();
        }));
        // After a timeout the expectation above has already failed the test; the empty summary
        // just lets the helper return.
        return found.value_or(JournalSummary{});
    }

    LibrarySidebarView *sidebar() { return view().columns()->sidebar(); }
};

// Locking forgets the vault's tags; unlocking reads the journal again, and the sidebar lists its
// tags as soon as they are known, without waiting for the user to go somewhere.
TEST_F(LibraryWindowSidebarTest, TheTagsComeBackInTheSidebarAfterAnUnlock)
{
    // Qualified because the write() of this class hides the inherited one, and this test needs the
    // version that takes tags.
    LibraryAppFixture::write(JournalDocument::Kind::page, QStringLiteral("Semis"), {},
                             {QStringLiteral("jardin")});
    reloadJournal(1);
    LibrarySidebarModel &sidebar = view().columns()->sidebar()->sidebarModel();
    const SidebarItem tag = SidebarItem::tag(QStringLiteral("jardin"));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return sidebar.indexOf(tag).isValid(); }));

    // With no delay, the move to the background further down locks immediately, so the lock can be
    // asserted without waiting.
    AppSettings::shared().setValue(QLatin1String(AppSettings::lockDelay), 0);
    AppLockController &lock = m_app->appLock();
    // Turning the lock on asks the owner to authenticate first; it counts as enabled once the
    // single pending request has been answered with success.
    lock.setEnabled(true);
    ASSERT_EQ(m_authenticator->pending.size(), size_t(1));
    m_authenticator->answer(OwnerAuthenticationResult::Outcome::success);
    ASSERT_TRUE(lock.isEnabled());
    m_phase->set(ScenePhase::background);
    ASSERT_TRUE(lock.isLocked());
    // Checked without running the event loop: the tag's row must be gone as soon as the lock
    // closes.
    EXPECT_FALSE(sidebar.indexOf(tag).isValid());

    // Looked at the moment the tags are known again: nothing else has touched the window since.
    std::optional<bool> listedWhenKnown;
    // Connected after the window was built: Qt calls directly connected slots in connection order,
    // so those the window connected earlier have already run when this one looks at the row.
    QObject::connect(&m_app->environment(), &AppEnvironment::knownTagsChanged, view().columns(),
                     [&] {
                         // A change that leaves no tags is passed over, and the first one that
                         // brings some settles the answer; a row that appears later cannot turn a
                         // false into a true.
                         if (!listedWhenKnown && !m_app->environment().knownTags().isEmpty())
                             listedWhenKnown = sidebar.indexOf(tag).isValid();
                     });
    m_phase->set(ScenePhase::active);
    // The request may come some time after the window becomes active, and answering before it is
    // pending would unlock nothing.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_authenticator->pending.empty(); }));
    m_authenticator->answer(OwnerAuthenticationResult::Outcome::success);
    ASSERT_FALSE(lock.isLocked());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return listedWhenKnown.has_value(); }));
    EXPECT_TRUE(*listedWhenKnown);
}

// "Entrées récentes" starts with the newest entry; pages are not listed there.
TEST_F(LibraryWindowSidebarTest, RecentEntriesComeNewestFirst)
{
    // Written in the order 1, 3, 4, 2 March, so neither the order of writing nor its reverse gives
    // the expected 3, 2, 1. The page has the latest date and would come first if pages were
    // listed.
    write(JournalDocument::Kind::journal, QStringLiteral("Premier"), test::utc(2025, 3, 1, 9));
    write(JournalDocument::Kind::journal, QStringLiteral("Troisième"), test::utc(2025, 3, 3, 9));
    write(JournalDocument::Kind::page, QStringLiteral("Une page"), test::utc(2025, 3, 4, 9));
    write(JournalDocument::Kind::journal, QStringLiteral("Deuxième"), test::utc(2025, 3, 2, 9));
    // Lets updates posted to the event loop reach the sidebar before its rows are read.
    QCoreApplication::processEvents();
    const LibrarySidebarModel &rows = sidebar()->sidebarModel();
    QStringList recent;
    // A std::function, because a lambda held by auto cannot name itself to recurse. The walk takes
    // a row before its children, so the list keeps the order seen on screen.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < rows.rowCount(parent); ++row) {
            const QModelIndex index = rows.index(row, 0, parent);
            // The role tells the recent rows from others that may show the same text, such as a
            // note listed in another section.
            if (index.data(LibrarySidebarModel::RecentRole).isValid())
                recent.append(index.data(Qt::DisplayRole).toString());
            walk(index);
        }
    };
    walk({});
    EXPECT_EQ(recent, (QStringList{QStringLiteral("Troisième"), QStringLiteral("Deuxième"),
                                   QStringLiteral("Premier")}));
}

// A tag's row says what dropping a page on it does, not its own name again.
TEST_F(LibraryWindowSidebarTest, GroupRowsTellWhatADropDoes)
{
    // The fields are filled in here because write() has no parameter for tags or collections.
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = test::utc(2025, 3, 1, 9);
    fields.text = QStringLiteral("Lisbonne");
    fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    fields.organization =
        JournalOrganization::make({QStringLiteral("voyage")}, {QStringLiteral("Été")});
    store().createEntry(fields);
    model().model()->reload();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return model().state().journalSummaries.size() == 1; }));
    QCoreApplication::processEvents();
    const LibrarySidebarModel &rows = sidebar()->sidebarModel();
    // A tag and a collection share one explanation, so both kinds of row go through the same
    // check.
    for (const SidebarItem &item : {SidebarItem::tag(QStringLiteral("voyage")),
                                    SidebarItem::collection(QStringLiteral("Été"))}) {
        const QModelIndex index = rows.indexOf(item);
        ASSERT_TRUE(index.isValid());
        EXPECT_EQ(index.data(Qt::ToolTipRole).toString(),
                  QStringLiteral("Associer à ce groupe sans déplacer la page."));
    }
}

TEST_F(LibraryWindowSidebarTest, TheFooterOpensTheTrashAndTheSettings)
{
    auto *trash = sidebar()->findChild<QToolButton *>(QStringLiteral("journal.sidebar.trash"));
    ASSERT_TRUE(trash);
    // The state must change within the click itself, while the sheet that follows from it may take
    // a turn of the event loop.
    QTest::mouseClick(trash, Qt::LeftButton);
    EXPECT_TRUE(model().state().showTrash);
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return view().presentedSheet(LibraryView::Sheet::trash); }));
    // Closing the sheet from its own side must also clear the flag in the state; otherwise the
    // model would still believe the trash is open.
    view().presentedSheet(LibraryView::Sheet::trash)->reject();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().showTrash; }));

    auto *settings =
        sidebar()->findChild<QToolButton *>(QStringLiteral("journal.sidebar.settings"));
    ASSERT_TRUE(settings);
    QTest::mouseClick(settings, Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_app->settingsWindow() != nullptr; }));
}

TEST_F(LibraryWindowSidebarTest, APageMenuMovesLabelsAndTrashesThePage)
{
    const JournalSummary page = write(JournalDocument::Kind::page, QStringLiteral("Lisbonne"));

    // The menu is filled but not shown: triggering an action runs its handler without a popup.
    // Each step fills a new menu, as a fresh right click would.
    QMenu menu;
    sidebar()->fillPageMenu(&menu, page);
    actionTitled(menu, QStringLiteral("Déplacer la page"))->trigger();
    EXPECT_EQ(model().state().movingPage, page.file);
    // A QPointer turns null when the dialog is deleted, which is what the wait at the end of this
    // step watches for.
    QPointer<QDialog> move = view().presentedSheet(LibraryView::Sheet::move);
    ASSERT_TRUE(move);
    // The click is sent to a real button, so the dialog has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(move));
    QTest::mouseClick(move->findChild<QPushButton *>(QStringLiteral("journal.move.cancel")),
                      Qt::LeftButton);
    // Cancelling clears the state at once; the dialog object may live until the event loop deletes
    // it.
    EXPECT_FALSE(model().state().movingPage);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !move; })) << "the dialog goes away";

    QMenu again;
    sidebar()->fillPageMenu(&again, page);
    actionTitled(again, QStringLiteral("Tags et collections"))->trigger();
    EXPECT_EQ(model().state().organizing, page.file);
    ASSERT_TRUE(view().presentedSheet(LibraryView::Sheet::organizationEditor));
    // Cancelled through the model this time, the opposite direction from the move dialog: the
    // state changes first and the sheet has to follow.
    model().pageActions().cancelOrganizationEditor();
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !view().presentedSheet(LibraryView::Sheet::organizationEditor); }));

    QMenu last;
    sidebar()->fillPageMenu(&last, page);
    actionTitled(last, QStringLiteral("Mettre à la corbeille"))->trigger();
    // The notice is the sign that the action has finished; reading the store before it could still
    // find the page as it was.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().state().notice.has_value(); }));
    const QList<JournalEntryFile> current = store().currentRevisions(store().contents().files);
    // Trashing must leave one current revision, not a second one beside the original. It is loaded
    // from the store, so the check covers what was written rather than what the window shows.
    ASSERT_EQ(current.size(), 1);
    EXPECT_TRUE(store().load(current.first()).isTrashed());
}

TEST_F(LibraryWindowSidebarTest, AFolderMenuAsksBeforeDeletingTheFolder)
{
    const JournalSummary folder = write(JournalDocument::Kind::folder, QStringLiteral("Maison"));
    // A folder's item is identified by a path of ids; a folder at the top level has a path of one.
    const QModelIndex index =
        sidebar()->sidebarModel().indexOf(SidebarItem::folder({folder.file.id}));
    ASSERT_TRUE(index.isValid());
    QMenu menu;
    sidebar()->fillFolderMenu(&menu, index);
    menu.findChild<QAction *>(QStringLiteral("journal.folder.delete"))->trigger();
    // Choosing the action only records which folder is meant and brings up the question. Rejecting
    // the box must withdraw that record, or the folder would stay marked for deletion.
    ASSERT_TRUE(model().state().deletingFolder);
    EXPECT_EQ(model().state().deletingFolder->file, folder.file);
    auto *confirm = view().findChild<QMessageBox *>(QStringLiteral("libraryFolderDeletion"));
    ASSERT_TRUE(confirm);
    confirm->reject();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().deletingFolder; }));
}

TEST_F(LibraryWindowSidebarTest, ConcurrentVersionsOfAnEntryAreToldApartInTheLists)
{
    const JournalSummary entry = write(JournalDocument::Kind::journal, QStringLiteral("Marché"));
    // Two devices edited the same revision: the entry has two current versions.
    JournalEntryContent first;
    first.text = QStringLiteral("Marché");
    first.place = JournalPlace{QStringLiteral("Paris"), std::nullopt, std::nullopt};
    // Both updates start from entry.file. Had the second started from the result of the first, it
    // would have replaced it and left a single current version. The texts are equal on purpose, so
    // the title cannot tell the rows apart.
    store().updateEntry(entry.file, first, test::utc(2025, 3, 2, 9));
    JournalEntryContent second;
    second.text = QStringLiteral("Marché");
    second.place = JournalPlace{QStringLiteral("Lyon"), std::nullopt, std::nullopt};
    store().updateEntry(entry.file, second, test::utc(2025, 3, 2, 10));
    model().model()->reload();
    // Waits for two summaries of this entry that each count two versions. The summary from before
    // the reload has another count and adds 0, so the old list cannot end the wait early.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        int versions = 0;
        for (const JournalSummary &summary : model().state().journalSummaries)
            versions += summary.file.id == entry.file.id && summary.versionCount == 2 ? 1 : 0;
        return versions == 2;
    }));
    QCoreApplication::processEvents();

    const QStringList expected{QStringLiteral("Version 1 sur 2"),
                               QStringLiteral("Version 2 sur 2")};
    // "Entrées récentes": each row says which version it is.
    const LibrarySidebarModel &rows = sidebar()->sidebarModel();
    QStringList recent;
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < rows.rowCount(parent); ++row) {
            const QModelIndex index = rows.index(row, 0, parent);
            if (index.data(LibrarySidebarModel::RecentRole).isValid() &&
                index.data(Qt::DisplayRole).toString() == QStringLiteral("Marché"))
                recent.append(index.data(LibrarySidebarModel::DateRole).toString());
            walk(index);
        }
    };
    walk({});
    // The row count is asserted first: with exactly two rows and each label found in exactly one
    // of them, every version is listed once. filter() looks for the label inside the text, so the
    // rest of the line is free to change. Which version comes first is left open.
    ASSERT_EQ(recent.size(), 2) << recent.join(QStringLiteral(" | ")).toStdString();
    for (const QString &version : expected)
        EXPECT_EQ(recent.filter(version).size(), 1)
            << recent.join(QStringLiteral(" | ")).toStdString();

    // The timeline's rows as well.
    const LibraryTimelineModel &timeline = view().columns()->timeline()->listModel();
    QStringList details;
    // The timeline is read as a flat list, so a plain loop does here what the recursive walk did
    // for the sidebar.
    for (int row = 0; row < timeline.rowCount({}); ++row) {
        const QModelIndex index = timeline.index(row, 0);
        if (index.data(Qt::DisplayRole).toString() == QStringLiteral("Marché"))
            details.append(index.data(LibraryTimelineModel::DetailRole).toString());
    }
    ASSERT_EQ(details.size(), 2) << details.join(QStringLiteral(" | ")).toStdString();
    for (const QString &version : expected)
        EXPECT_EQ(details.filter(version).size(), 1)
            << details.join(QStringLiteral(" | ")).toStdString();
}

// The entry or page open in the detail column is the sidebar's current row, opened from the
// timeline as from the sidebar itself.
TEST_F(LibraryWindowSidebarTest, TheOpenedEntryIsTheCurrentRow)
{
    const JournalSummary entry = write(JournalDocument::Kind::journal, QStringLiteral("Marché"));
    const JournalSummary page = write(JournalDocument::Kind::page, QStringLiteral("Lisbonne"));
    QTreeView *tree = sidebar()->tree();
    // Gives no item when no row or several rows are selected, so comparing it with an expected
    // item fails in both cases.
    const auto selected = [&] {
        const QModelIndexList rows = tree->selectionModel()->selectedRows();
        return rows.size() == 1 ? sidebar()->sidebarModel().itemAt(rows.constFirst())
                                : std::optional<SidebarItem>();
    };
    // One of each kind, since an entry and a page are found in different sections of the sidebar.
    // The second round also makes the highlight move from one row to another.
    for (const JournalSummary &opened : {entry, page}) {
        SCOPED_TRACE(opened.text.toStdString());
        model().openPage(opened.file);
        const SidebarItem item = SidebarItem::note(opened.file.filename);
        // The state must name the opened note straight away; the tree's selection is allowed to
        // follow later.
        ASSERT_EQ(model().state().currentSidebarItem(), item);
        EXPECT_TRUE(brivalen::test::waitFor([&] { return selected() == item; }));
    }
    // The page is still open from the loop, so this click has a real change to make. The path must
    // then hold the entry alone: the click replaces what was open instead of adding to it.
    clickSidebar(SidebarItem::note(entry.file.filename));
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return model().state().journalPath == QList<JournalEntryFile>{entry.file}; }));
    EXPECT_EQ(selected(), SidebarItem::note(entry.file.filename));
}

// Clicking a line that stands for nothing to show (the explanation of an empty section, a
// header) or the space below the rows leaves the highlight on what the timeline shows.
TEST_F(LibraryWindowSidebarTest, TheHighlightStaysOnWhatIsShownWhenAHintIsClicked)
{
    // A single page and nothing else leaves some sections empty, and those are the ones that show
    // an explanation row.
    write(JournalDocument::Kind::page, QStringLiteral("Lisbonne"));
    clickSidebar(SidebarItem::allNotes());
    QTreeView *tree = sidebar()->tree();
    const LibrarySidebarModel &rows = sidebar()->sidebarModel();
    const auto selected = [&] {
        const QModelIndexList chosen = tree->selectionModel()->selectedRows();
        return chosen.size() == 1 ? rows.itemAt(chosen.constFirst()) : std::optional<SidebarItem>();
    };
    ASSERT_TRUE(brivalen::test::waitFor([&] { return selected() == SidebarItem::allNotes(); }));
    QModelIndex hint;
    QModelIndex header;
    // Keeps the first hint and the first header in display order; the validity checks stop later
    // rows from replacing them.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < rows.rowCount(parent); ++row) {
            const QModelIndex index = rows.index(row, 0, parent);
            if (!hint.isValid() && index.data(LibrarySidebarModel::HintRole).toBool())
                hint = index;
            if (!header.isValid() && index.data(LibrarySidebarModel::HeaderRole).toBool())
                header = index;
            walk(index);
        }
    };
    walk({});
    ASSERT_TRUE(hint.isValid());
    ASSERT_TRUE(header.isValid());
    for (const QModelIndex &index : {hint, header}) {
        SCOPED_TRACE(index.data().toString().toStdString());
        // visualRect() gives viewport coordinates, so a row scrolled out of sight would put the
        // click outside the viewport and prove nothing.
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
        // No change is expected, so there is nothing to wait for; pending events are run instead,
        // to give a wrong change the chance to happen before the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(model().state().currentSidebarItem(), SidebarItem::allNotes());
        EXPECT_EQ(selected(), SidebarItem::allNotes());
    }
}

// The calendar symbol of the selected recent entry is drawn in the selection's text colour, not
// in the tint that the selection's own colour hides.
TEST_F(LibraryWindowSidebarTest, TheSymbolOfASelectedRecentEntryStaysVisible)
{
    const JournalSummary entry = write(JournalDocument::Kind::journal, QStringLiteral("Marché"));
    QTreeView *tree = sidebar()->tree();
    const QModelIndex row =
        sidebar()->sidebarModel().indexOf(SidebarItem::note(entry.file.filename));
    ASSERT_TRUE(row.isValid());
    ASSERT_TRUE(row.data(LibrarySidebarModel::RecentRole).isValid());
    tree->scrollTo(row);
    // The columns where the symbol lies: where the unselected row first differs from its ground.
    const auto firstDrawnColumn = [](const QImage &image) {
        const QRgb ground = image.pixel(image.width() - 2, image.height() / 2);
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != ground)
                    return x;
        return -1;
    };
    // Measured without a selection, so the left edge found is that of the symbol and not of
    // anything the highlight draws.
    tree->selectionModel()->clearSelection();
    const QImage unselected = tree->viewport()->grab(tree->visualRect(row)).toImage();
    const int symbolLeft = firstDrawnColumn(unselected);
    ASSERT_GE(symbolLeft, 0);

    model().openPage(entry.file);
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return tree->selectionModel()->isSelected(
            sidebar()->sidebarModel().indexOf(SidebarItem::note(entry.file.filename)));
    }));
    // Looked up again after the opening: a QModelIndex is not meant to be kept across changes of
    // the model, so the earlier one may no longer be valid.
    const QModelIndex chosen =
        sidebar()->sidebarModel().indexOf(SidebarItem::note(entry.file.filename));
    const QImage selected = tree->viewport()->grab(tree->visualRect(chosen)).toImage();
    // Sampled anew, because the ground of this image is the selection's colour.
    const QRgb ground = selected.pixel(selected.width() - 2, selected.height() / 2);
    int drawn = 0;
    // Counts differing pixels in a strip of ten columns, cut off at the image's edge: with the
    // symbol starting at column 24, columns 24 to 33. A symbol in the same colour as the highlight
    // would add nothing to the count, and more than ten pixels are asked for so that a few stray
    // ones do not pass.
    for (int x = symbolLeft; x < std::min(symbolLeft + 10, selected.width()); ++x)
        for (int y = 0; y < selected.height(); ++y)
            drawn += selected.pixel(x, y) != ground;
    EXPECT_GT(drawn, 10);
}

// As in a file manager's sidebar, the arrow keys show each section they reach: the agenda, the
// calendar, the reminders, then back up to every note; a tag's row shows its notes.
TEST_F(LibraryWindowSidebarTest, TheArrowKeysShowTheSectionTheyReach)
{
    write(JournalDocument::Kind::page, QStringLiteral("Lisbonne"));
    clickSidebar(SidebarItem::allNotes());
    QTreeView *tree = view().columns()->sidebar()->tree();
    // Key events go to the tree as the focus widget, and a widget has focus only in the active
    // window.
    QApplication::setActiveWindow(m_window);
    tree->setFocus();
    ASSERT_EQ(model().state().currentSidebarItem(), SidebarItem::allNotes());
    // The calendar and the reminders are held in a separate destination, which has to be looked at
    // first; when it is empty, the ordinary sidebar item tells what is shown, the agenda included.
    const auto shown = [&] {
        const State &s = model().state();
        if (s.calendarDestination)
            return *s.calendarDestination == CalendarDestination::calendar
                       ? SidebarItem::calendar()
                       : SidebarItem::reminders();
        return s.currentSidebarItem();
    };
    // Each step begins on the row where the previous one ended, so the order matters: three steps
    // down from all notes to the reminders, then three back up. The way back also checks that
    // leaving the calendar's destination clears it.
    const struct {
        Qt::Key key;
        SidebarItem reached;
    } steps[] = {
        {Qt::Key_Down, SidebarItem::agenda()},    {Qt::Key_Down, SidebarItem::calendar()},
        {Qt::Key_Down, SidebarItem::reminders()}, {Qt::Key_Up, SidebarItem::calendar()},
        {Qt::Key_Up, SidebarItem::agenda()},      {Qt::Key_Up, SidebarItem::allNotes()},
    };
    for (const auto &step : steps) {
        QTest::keyClick(tree, step.key);
        // Each section must be shown before the next key is sent. On failure the message names the
        // tree's current row, which tells a key that did not move from a move that showed nothing.
        EXPECT_TRUE(brivalen::test::waitFor([&] { return shown() == step.reached; }))
            << "reached row " << tree->currentIndex().data().toString().toStdString();
    }
}

} // namespace
} // namespace brivalen
