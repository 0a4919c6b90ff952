/*
 * Works the library toolbar by opening its menus and triggering their actions, and checks what
 * follows in the view model's state, the sheets, the timeline and the stores. One fixture runs a
 * whole window over the application's stores; the other builds just a view over a model whose sync
 * phase the test sets by hand. Model and sheets act on each other: a change of state opens a
 * sheet, and closing the sheet clears its flag. Tests write notes straight to the stores and then
 * ask for a reload, and whatever may finish later is awaited with waitFor.
 */
#include "app/library/LibraryToolbar.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibrarySheets.h"
#include "app/library/LibrarySidebarModel.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/LibraryView.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/services/LibraryModel.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "app/workspace/JournalSavedViewEditor.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryStore.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using State = LibraryViewModel::State;
using test::utc;

// Lists the entries in menu order with a dash for each separator, so that one comparison checks
// content, order and grouping.
QStringList actionNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions())
        names.append(action->isSeparator() ? QStringLiteral("—") : action->objectName());
    return names;
}

// Looks at the menu's own actions and not inside its submenus. The result is null when nothing has
// the name, which a test also uses to prove that an entry is absent.
QAction *actionNamed(const QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// Opens a toolbar menu without its own event loop, as a click would fill it.
QMenu *openMenu(QToolButton *button)
{
    QMenu *menu = button->menu();
    // With exec() the test would stand still here until the menu closed; after popup() it goes on,
    // and the caller hides the menu when done with it.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    return menu;
}

class LibraryToolbarWindowTest : public test::LibraryAppFixture {
protected:
    // Writes the page to the store without going through the window, so the tests that use it then
    // reload the model and wait for the page to show. The pages share one creation date and differ
    // by text, tags and collections.
    JournalEntryFile createPage(const QString &text, const QStringList &tags,
                                const QStringList &collections = {})
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = utc(2025, 3, 1, 9);
        fields.text = text;
        fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        fields.organization = JournalOrganization::make(tags, collections);
        return store().createEntry(fields);
    }

    // Reads the labels from an item role rather than from the displayed text, and passes over rows
    // that have no value there, so the result holds the labels alone, in the order shown.
    QStringList listedLabels(JournalOrganizationManager *sheet)
    {
        QStringList labels;
        QTreeWidget *list = sheet->list();
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QVariant label = list->topLevelItem(row)->data(0, Qt::UserRole + 1);
            if (label.isValid())
                labels.append(label.toString());
        }
        return labels;
    }
};

TEST_F(LibraryToolbarWindowTest, TheMoreMenuOpensItsSurfacesInTheWindow)
{
    auto *more = view().findChild<QToolButton *>(QStringLiteral("journal.more"));
    ASSERT_TRUE(more);
    EXPECT_TRUE(more->isVisible());
    EXPECT_EQ(more->accessibleName(), QStringLiteral("Plus"));
    auto *sync = view().findChild<QToolButton *>(QStringLiteral("journal.sync"));
    ASSERT_TRUE(sync);
    EXPECT_FALSE(sync->isVisible()) << "no Nextcloud folder is paired";

    QMenu *menu = openMenu(more);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_EQ(
        actionNames(menu),
        QStringList({QStringLiteral("journal.more.statistics"), QStringLiteral("—"),
                     QStringLiteral("journal.more.import"), QStringLiteral("journal.more.export"),
                     QStringLiteral("—"), QStringLiteral("journal.more.trash"), QStringLiteral("—"),
                     QStringLiteral("journal.more.bulkMove"),
                     QStringLiteral("journal.more.settings")}));
    QAction *bulkMove = actionNamed(menu, QStringLiteral("journal.more.bulkMove"));
    ASSERT_TRUE(bulkMove);
    EXPECT_EQ(bulkMove->text(), QStringLiteral("Déplacer des pages…"));
    menu->hide();
    bulkMove->trigger();
    // The flag is set and the sheet presented by the time trigger() returns. The other way round,
    // a rejected sheet may clear the flag a little later, hence the wait below.
    EXPECT_TRUE(model().state().showBulkMove);
    QDialog *sheet = view().presentedSheet(LibraryView::Sheet::bulkMove);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    sheet->reject();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().showBulkMove; }));

    // The journal section starts the menu with the voice memo, which arms the composer.
    model().selectSection(LibraryViewModel::WorkspaceSection::journal);
    // The entries depend on the section in view, so the menu is opened again to be filled for the
    // new one.
    menu = openMenu(more);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_EQ(menu->actions().constFirst()->objectName(), QStringLiteral("journal.more.voice"));
    EXPECT_EQ(menu->actions().constFirst()->text(), QStringLiteral("Mémo vocal"));
    menu->hide();

    menu = openMenu(more);
    actionNamed(menu, QStringLiteral("journal.more.trash"))->trigger();
    menu->hide();
    EXPECT_TRUE(model().state().showTrash);
    // The flag is checked at once, but the sheet is given time to appear: the reject below needs
    // it to exist.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return view().presentedSheet(LibraryView::Sheet::trash); }));
    view().presentedSheet(LibraryView::Sheet::trash)->reject();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().showTrash; }));
}

// The kinds of the items the timeline lists: "page" for a written item, "memo" for a voice memo.
QStringList timelineItems(LibraryView &view)
{
    // A written item gives its title and a voice memo the word memo; rows without an item, such as
    // section headings, are passed over.
    QStringList items;
    for (const LibraryTimelineModel::Row &row : view.columns()->timeline()->listModel().rows()) {
        if (row.item)
            items.append(row.item->isWritten() ? summaryTitle(row.item->summary())
                                               : QStringLiteral("memo"));
    }
    return items;
}

TEST_F(LibraryToolbarWindowTest, TheToolbarFilterMenuNarrowsTheTimeline)
{
    createPage(QStringLiteral("Lisbonne"), {QStringLiteral("voyage")});
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    m_app->environment().store().insert(audio, test::sampleMetadata(utc(2025, 3, 2, 8), 3));
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        QStringList items = timelineItems(view());
        // Sorting makes the wait independent of the timeline's order, in which the memo of 2 March
        // stands above the page of 1 March.
        items.sort();
        return items == QStringList({QStringLiteral("Lisbonne"), QStringLiteral("memo")});
    }));

    // One "Filtrer" menu, in the toolbar, between the (hidden) sync menu and the more menu.
    const QList<QToolButton *> filters =
        m_window->findChildren<QToolButton *>(QStringLiteral("journal.filters"));
    // The search covers the whole window and not just the view, so a second filter button anywhere
    // in it would fail here.
    ASSERT_EQ(filters.size(), 1);
    QToolButton *filter = filters.constFirst();
    EXPECT_EQ(filter->parentWidget(), view().toolbar());
    EXPECT_TRUE(filter->isVisible());
    EXPECT_EQ(filter->text(), QStringLiteral("Filtrer"));
    EXPECT_EQ(filter->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    auto *more = view().findChild<QToolButton *>(QStringLiteral("journal.more"));
    auto *sync = view().findChild<QToolButton *>(QStringLiteral("journal.sync"));
    ASSERT_TRUE(more && sync);
    EXPECT_FALSE(sync->isVisible()) << "no Nextcloud folder is paired";
    EXPECT_LT(filter->geometry().right(), more->geometry().left());
    // Kept from before any filter is set, to check later that clearing the filters brings this
    // colour back.
    const QColor plain = filter->palette().color(QPalette::ButtonText);

    QMenu *menu = openMenu(filter);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // With no filter active there is nothing to clear and the entry is missing; further down, with
    // a tag selected, it is found and triggered.
    EXPECT_FALSE(actionNamed(menu, QStringLiteral("journal.filters.clearAll")));
    actionNamed(menu, QStringLiteral("journal.filters.scope.voice"))->trigger();
    menu->hide();
    EXPECT_EQ(timelineItems(view()), QStringList{QStringLiteral("memo")});
    EXPECT_EQ(filter->palette().color(QPalette::ButtonText), journalColor(JournalColor::accent));

    // A tag of the "Tags" submenu shows every written item carrying it, whatever the kind.
    menu = openMenu(filter);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    auto *tags = menu->findChild<QMenu *>(QStringLiteral("journal.filters.tags"));
    ASSERT_TRUE(tags);
    ASSERT_EQ(tags->actions().size(), 1);
    EXPECT_EQ(tags->actions().constFirst()->text(), QStringLiteral("voyage"));
    tags->actions().constFirst()->trigger();
    menu->hide();
    EXPECT_EQ(model().state().selectedNoteTag, QStringLiteral("voyage"));
    // The page is listed although the scope was voice memos a moment ago, so picking the tag must
    // also have lifted that scope.
    EXPECT_EQ(timelineItems(view()), QStringList{QStringLiteral("Lisbonne")});

    menu = openMenu(filter);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    actionNamed(menu, QStringLiteral("journal.filters.clearAll"))->trigger();
    menu->hide();
    EXPECT_FALSE(model().state().hasActiveFilters());
    EXPECT_EQ(timelineItems(view()).size(), 2);
    EXPECT_EQ(filter->palette().color(QPalette::ButtonText), plain);

    // "Enregistrer une vue" opens the application's own saved-view editor.
    menu = openMenu(filter);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    actionNamed(menu, QStringLiteral("journal.filters.saveView"))->trigger();
    menu->hide();
    EXPECT_EQ(model().state().knowledgeSheet, LibraryViewModel::KnowledgeSheet::saveView);
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return view().presentedSheet(LibraryView::Sheet::knowledge) != nullptr; }));
    // The cast checks the kind of sheet: it gives null for any other dialog, and also when no
    // sheet is presented.
    EXPECT_TRUE(qobject_cast<JournalSavedViewEditor *>(
        view().presentedSheet(LibraryView::Sheet::knowledge)));
    model().dismissPresentations();
}

TEST_F(LibraryToolbarWindowTest, TheManagerRenamesATagEverywhereThroughTheStores)
{
    const JournalEntryFile lower =
        createPage(QStringLiteral("Lisbonne"), {QStringLiteral("voyage")});
    const JournalEntryFile upper =
        createPage(QStringLiteral("Rome"), {QStringLiteral("Voyage")}, {QStringLiteral("Été")});
    const JournalEntryFile other =
        createPage(QStringLiteral("Recette"), {QStringLiteral("cuisine")});
    MemoMetadata metadata = test::sampleMetadata(utc(2025, 3, 2, 8), 3);
    // The third spelling sits on a memo, so the rename has to rewrite memos as well as journal
    // pages.
    metadata.tags = {QStringLiteral("VOYAGE"), QStringLiteral("train")};
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    m_app->environment().store().insert(audio, metadata);
    model().model()->reload();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return model().state().journalSummaries.size() == 3; }));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().model()->memos().size() == 1; }));
    // Makes the tag the active filter as well. The rename must carry the filter along, or the
    // timeline would go on filtering by a name that no note has any more.
    model().update([](State &s) { s.selectedNoteTag = QStringLiteral("VOYAGE"); });

    model().update([](State &s) { s.managingOrganization = true; });
    auto *sheet = qobject_cast<JournalOrganizationManager *>(
        view().presentedSheet(LibraryView::Sheet::organizationManager));
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // One row for the three spellings of the tag, in the form first met.
    const QStringList listed = listedLabels(sheet);
    // The tags come first, in alphabetical order, then the collection. Which spelling of voyage is
    // listed depends on the note met first, so the test compares it in lower case and then goes on
    // with the spelling it found.
    ASSERT_EQ(listed.size(), 4);
    EXPECT_EQ(listed.at(0), QStringLiteral("cuisine"));
    EXPECT_EQ(listed.at(1), QStringLiteral("train"));
    EXPECT_EQ(listed.at(2).toLower(), QStringLiteral("voyage"));
    EXPECT_EQ(listed.at(3), QStringLiteral("Été"));
    const QString voyage = listed.at(2);

    sheet->beginRename(JournalOrganization::Group::tag, voyage);
    auto *dialog = sheet->findChild<QDialog *>(QStringLiteral("journal.organization.rename"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("journal.organization.name"));
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("journal.organization.name.save"));
    ASSERT_TRUE(field && save);
    EXPECT_EQ(field->text(), voyage);
    field->selectAll();
    // Typing over the selection replaces the old name, and three spaces count as no name.
    QTest::keyClicks(field, QStringLiteral("   "));
    EXPECT_FALSE(save->isEnabled()) << "a blank name cannot be saved";
    field->selectAll();
    // The spaces around the name are there on purpose: the notes checked below must hold Voyages
    // without them.
    QTest::keyClicks(field, QStringLiteral(" Voyages "));
    ASSERT_TRUE(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // The click only starts the change. While it runs, the flag is set and the list is disabled,
    // so the list takes no input on names that are being rewritten.
    EXPECT_TRUE(model().state().changingOrganization);
    EXPECT_FALSE(sheet->list()->isEnabled()) << "the sheet waits for the change";
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().changingOrganization; }));

    // Every page and memo carrying the tag, in any case, was rewritten; the others were not.
    EXPECT_EQ(currentRevision(lower.id).organization->tags, QStringList{QStringLiteral("Voyages")});
    EXPECT_EQ(currentRevision(upper.id).organization->tags, QStringList{QStringLiteral("Voyages")});
    // Tags and collections share one organization, so a change of tags has to carry the collection
    // over or it would be lost.
    EXPECT_EQ(currentRevision(upper.id).organization->collections,
              QStringList{QStringLiteral("Été")});
    EXPECT_EQ(currentRevision(other.id).organization->tags, QStringList{QStringLiteral("cuisine")});
    const QList<Memo> memos = m_app->environment().store().contents().memos;
    ASSERT_EQ(memos.size(), 1);
    // The new name takes the place VOYAGE had, before train, so the order of the memo's tags is
    // kept.
    EXPECT_EQ(memos.first().metadata.tags,
              QStringList({QStringLiteral("Voyages"), QStringLiteral("train")}));
    EXPECT_EQ(model().state().selectedNoteTag, QStringLiteral("Voyages"));

    // The sheet stays open and lists the new name once the window reloaded.
    EXPECT_EQ(view().presentedSheet(LibraryView::Sheet::organizationManager), sheet);
    EXPECT_TRUE(sheet->list()->isEnabled());
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return listedLabels(sheet) ==
               QStringList({QStringLiteral("cuisine"), QStringLiteral("train"),
                            QStringLiteral("Voyages"), QStringLiteral("Été")});
    }));

    // Deleting a collection keeps the page.
    sheet->beginDelete(JournalOrganization::Group::collection, QStringLiteral("Été"));
    auto *confirm =
        sheet->findChild<QPushButton *>(QStringLiteral("journal.organization.delete.confirm"));
    ASSERT_TRUE(confirm);
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The flag is also false before a change starts, so the stored page is looked at too. That
    // page still has the tag Voyages, so its organization stays set and can be dereferenced.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return !model().state().changingOrganization &&
               currentRevision(upper.id).organization->collections.isEmpty();
    }));
    EXPECT_EQ(currentRevision(upper.id).text, QStringLiteral("Rome"));

    sheet->close();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().managingOrganization; }));
}

// A tag renamed into another one leaves a single tag in the sheet and in the sidebar as soon as
// the window has read the pages again.
TEST_F(LibraryToolbarWindowTest, ATagRenamedIntoAnotherLeavesTheListsAtOnce)
{
    // Each page has one tag of its own. After the rename both have amis, and famille is left
    // without a single page.
    createPage(QStringLiteral("Anniversaire"), {QStringLiteral("famille")});
    createPage(QStringLiteral("Pique-nique"), {QStringLiteral("amis")});
    model().model()->reload();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return model().state().journalSummaries.size() == 2; }));
    model().update([](State &s) { s.managingOrganization = true; });
    auto *sheet = qobject_cast<JournalOrganizationManager *>(
        view().presentedSheet(LibraryView::Sheet::organizationManager));
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_EQ(listedLabels(sheet),
              QStringList({QStringLiteral("amis"), QStringLiteral("famille")}));
    // A reference to the model in use, not a copy, so the checks at the end see the sidebar as the
    // reload left it.
    const LibrarySidebarModel &sidebar = view().columns()->sidebar()->sidebarModel();
    EXPECT_TRUE(sidebar.indexOf(SidebarItem::tag(QStringLiteral("famille"))).isValid());

    sheet->beginRename(JournalOrganization::Group::tag, QStringLiteral("famille"));
    auto *dialog = sheet->findChild<QDialog *>(QStringLiteral("journal.organization.rename"));
    ASSERT_TRUE(dialog);
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("journal.organization.name"));
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("journal.organization.name.save"));
    ASSERT_TRUE(field && save);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("amis"));
    QTest::mouseClick(save, Qt::LeftButton);
    // Done once no change runs and the window lists both pages under the one tag.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        if (model().state().changingOrganization || !sheet->list()->isEnabled())
            return false;
        // The organization is tested before its tags are read, because a summary may have none.
        for (const JournalSummary &summary : model().state().journalSummaries)
            if (!summary.organization ||
                summary.organization->tags != QStringList{QStringLiteral("amis")})
                return false;
        // An empty list would pass the loop above, so the number of pages is checked as well.
        return model().state().journalSummaries.size() == 2;
    }));
    // Lets updates still waiting in the event queue reach the sheet and the sidebar before both
    // are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(listedLabels(sheet), QStringList{QStringLiteral("amis")});
    EXPECT_FALSE(sidebar.indexOf(SidebarItem::tag(QStringLiteral("famille"))).isValid());
    EXPECT_TRUE(sidebar.indexOf(SidebarItem::tag(QStringLiteral("amis"))).isValid());
    sheet->close();
}

// The toolbar of a window whose sync control the test drives through its phases.
class LibraryToolbarSyncTest : public test::LibraryFixture {
protected:
    // Built in order of need: the vault, the services that are given it, the model, then the view
    // that refers to the model. The toolbar is looked up inside the view, which goes on owning it.
    LibraryToolbarSyncTest()
    {
        m_vault = makeVault();
        LibraryViewModel::Services services = windowServices(m_vault.get(), m_scheduler);
        m_model = std::make_unique<LibraryViewModel>(std::move(services));
        m_view = std::make_unique<LibraryView>(*m_model, LibraryView::Hosts());
        m_toolbar = m_view->findChild<LibraryToolbar *>();
    }

    // Asks the toolbar's action and not the button. A QToolBar shows and hides an added widget
    // through its action, and the button's own isVisible() would be false here in any phase,
    // because the view is never shown on screen. A button missing from the toolbar counts as not
    // shown.
    bool syncShown() const
    {
        for (QAction *action : m_view->toolbar()->actions()) {
            if (m_view->toolbar()->widgetForAction(action) == m_toolbar->syncButton())
                return action->isVisible();
        }
        return false;
    }

    // Members are destroyed in reverse order, so the view goes before the model it refers to, and
    // the model before the vault and the scheduler its services were given. Moving the
    // declarations would break that. m_toolbar owns nothing and is valid as long as m_view is.
    ManualScheduler m_scheduler;
    std::unique_ptr<VaultIdentity> m_vault;
    std::unique_ptr<LibraryViewModel> m_model;
    std::unique_ptr<LibraryView> m_view;
    LibraryToolbar *m_toolbar = nullptr;
};

TEST_F(LibraryToolbarSyncTest, TheSyncLabelFollowsThePhase)
{
    // findChild() gives null when the view has no toolbar; the test then ends here instead of
    // reading through the pointer.
    ASSERT_TRUE(m_toolbar);
    QToolButton *sync = m_toolbar->syncButton();
    EXPECT_FALSE(syncShown());
    EXPECT_TRUE(m_view->toolbar()->actions().size() >= 2) << "the more menu is always there";

    m_sync.setPhase({SyncPhase::Kind::idle, {}});
    EXPECT_TRUE(syncShown());
    EXPECT_EQ(sync->toolTip(), QStringLiteral("Nextcloud à jour"));
    EXPECT_EQ(sync->accessibleName(), QStringLiteral("Synchronisation"));
    // The colour of the idle phase, to compare with the one shown after a failure.
    const QColor plain = sync->palette().color(QPalette::ButtonText);

    m_sync.setPhase({SyncPhase::Kind::syncing, {}});
    EXPECT_EQ(sync->toolTip(), QStringLiteral("Synchronisation en cours…"));
    EXPECT_EQ(sync->accessibleName(), QStringLiteral("Synchronisation en cours"));
    QMenu *menu = openMenu(sync);
    // While a run is under way another cannot be started: the entry stays in the menu but is
    // disabled.
    EXPECT_FALSE(actionNamed(menu, QStringLiteral("journal.sync.now"))->isEnabled());
    menu->hide();

    m_sync.setPhase({SyncPhase::Kind::failed, QStringLiteral("Délai dépassé")});
    // The reason passed with the failure, Délai dépassé, is not part of the tooltip, which says
    // that the notes are saved on this computer and that sending has to be tried again.
    EXPECT_EQ(sync->toolTip(), QStringLiteral("Enregistré sur cet ordinateur · Envoi à réessayer"));
    EXPECT_EQ(sync->palette().color(QPalette::ButtonText), journalColor(JournalColor::warning));
    // If the normal text colour were the warning colour, the check above would pass without any
    // change of colour; this rules that out.
    EXPECT_NE(plain, journalColor(JournalColor::warning));
    menu = openMenu(sync);
    QAction *now = actionNamed(menu, QStringLiteral("journal.sync.now"));
    // After a failure the entry is enabled again, so that the user can start a new try.
    ASSERT_TRUE(now && now->isEnabled());
    now->trigger();
    menu->hide();
    // One trigger asks for exactly one run, and the request has been made by the time trigger()
    // returns.
    EXPECT_EQ(m_sync.manualRuns, 1);

    m_sync.setPhase({SyncPhase::Kind::unpaired, {}});
    // Losing the pairing hides the button again, as it was before the first phase was set.
    EXPECT_FALSE(syncShown());
}

} // namespace
} // namespace brivalen
