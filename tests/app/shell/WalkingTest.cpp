/*
 * Drives the application's window item by item and compares a text summary of what can be seen
 * before and after each action. An action can rebuild or remove menus and rows, so the loops
 * mostly keep names or text keys and look the item up again just before using it. The effect check
 * runs the action and waits for the summary to differ; the closing helper then returns the window
 * to a known state for the next item. Names of items without effect gather in a list checked near
 * the end, so a failure reports them together. Test documents are written through the stores, then
 * awaited in the model after a reload.
 */
#include "app/library/LibraryTimelineView.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/app/services/AppPoolsWait.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace brivalen::test {
namespace {

// Walks the whole application's window as a new user would: every visible and enabled item of
// the menu bar, of the toolbar's "Plus" menu, every row and button of the sidebar and every item
// of the rows' menus is triggered, and each must change something the user can see or write a
// file into the vault. What an item opened is closed before the next one.
class WalkingTest : public LibraryAppFixture {
protected:
    // The vault's files with their sizes and change times: a file written is an effect.
    QString vaultFiles() const
    {
        // One entry holds path, size and change time in milliseconds, so a rewrite that keeps the
        // length still shows once the change time moves.
        QStringList files;
        // The Hidden flag lets the walk list dot files and enter dot directories, such as the
        // ".pending" directory of the vault.
        QDirIterator it(m_root.path() + QStringLiteral("/Brivalen"),
                        QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            files.append(QStringLiteral("%1 %2 %3")
                             .arg(file.filePath())
                             .arg(file.size())
                             .arg(file.lastModified().toMSecsSinceEpoch()));
        }
        // Directory iteration has no guaranteed order. Unsorted, two readings of an unchanged tree
        // could differ and pass for an effect.
        files.sort();
        return files.join(u'\n');
    }

    LibrarySidebarView &sidebar() { return *view().columns()->sidebar(); }

    // What the user sees, summed up: the open windows and dialogs, the window's navigation and
    // detail state, the sidebar's selected row, the text size and the vault's files.
    QString seen()
    {
        // The result is only compared for equality, so the parts need no labels. Anything added
        // here must stay stable while the window is idle, or inert items would seem to act.
        QStringList parts;
        // A second window with the same class and name still adds an entry of its own, so opening
        // one counts as a change.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible())
                parts.append(QStringLiteral("%1:%2").arg(
                    QString::fromLatin1(top->metaObject()->className()), top->objectName()));
        }
        // The order of the top-level widgets carries no meaning, so it is removed before
        // comparing.
        parts.sort();
        const LibraryViewModel::State &s = model().state();
        parts.append(QString::number(int(s.workspaceSection)));
        parts.append(QString::number(s.showJournalComposer));
        parts.append(QString::number(s.searching));
        // Only the depth of the path counts here: going from one path to another of the same
        // length leaves this part unchanged.
        parts.append(QString::number(s.journalPath.size()));
        parts.append(QString::number(s.openedMemo.has_value()));
        parts.append(s.selectedDay.date().toString(Qt::ISODate));
        parts.append(QString::number(s.calendarDestination.has_value()));
        // An item that merely moves the focus to a named field counts as having an effect. A
        // focused widget without an object name reads the same as no focus at all.
        QWidget *focused = QApplication::focusWidget();
        parts.append(focused ? focused->objectName() : QString());
        // The fallback is the value closeOpened() writes, so a setting never stored and one that
        // was reset read alike.
        parts.append(AppSettings::shared().string(QLatin1String(AppSettings::textSize),
                                                  QStringLiteral("system")));
        for (const QModelIndex &index : sidebar().tree()->selectionModel()->selectedIndexes())
            parts.append(index.data().toString());
        parts.append(vaultFiles());
        return parts.join(u'|');
    }

    // Closes what an item opened: every window but the main one, every presentation of the window.
    void closeOpened()
    {
        // Dialogs are ended with the rejected result, as a cancel would end them; other windows
        // get an ordinary close. The main window is spared because every later item needs it.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != m_window && top->isVisible()) {
                if (auto *dialog = qobject_cast<QDialog *>(top))
                    dialog->done(QDialog::Rejected);
                else
                    top->close();
            }
        }
        model().dismissPresentations();
        model().update([](LibraryViewModel::State &s) { s.searching = false; });
        // The focused widget's name is part of seen(). If a field kept the focus, the next item
        // whose whole effect is to focus that field would look inert.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        // Section and text size are part of seen() too, so both return to fixed values and each
        // item starts from the same summary.
        model().selectSection(LibraryViewModel::WorkspaceSection::all);
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       QStringLiteral("system"));
        // A failed ASSERT returns from this helper only. The calling loop goes on with its next
        // item, and the test is still marked as failed.
        ASSERT_TRUE(brivalen::test::waitForAppPoolsIdle());
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        // What waited for the window to be uncovered has run, and what it read has landed, before
        // the next item.
        ASSERT_TRUE(
            brivalen::test::waitFor([&] { return model().actionsWaitingForUnobstructed() == 0; }));
        // The actions that were waiting for the window may themselves have started work on the
        // pools, hence a second wait after the one above. Background work landing later would be
        // credited to the next item.
        ASSERT_TRUE(brivalen::test::waitForAppPoolsIdle());
    }

    // Runs what the user does and waits for a visible change; false when nothing changed. A
    // dialog that runs its own event loop is noticed and closed from inside that loop.
    bool hasEffect(const std::function<void()> &act)
    {
        // The summary must be taken before the action runs, since part of the effect may be
        // complete by the time act() returns.
        const QString before = seen();
        // A dialog closed from inside its own loop is gone when act() returns, and seen() may then
        // equal the first summary. This flag keeps the fact that it was there.
        bool changed = false;
        QTimer watch;
        // If act() blocks in a dialog's event loop, this timer still fires there. Each tick closes
        // one modal window, so a dialog that opens another takes a further tick.
        watch.setInterval(200);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                changed = true;
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        watch.start();
        act();
        // From here on, a dialog that did not block is left open: it shows in seen() as a new
        // window, and closeOpened() ends it.
        watch.stop();
        // The summary is polled because an effect may arrive later through the event loop or a
        // pool. An inert item therefore costs the full time limit of the wait.
        return changed || brivalen::test::waitFor([&] { return seen() != before; });
    }
    bool hasEffect(QAction *item)
    {
        return hasEffect([item] { item->trigger(); });
    }

    // A page or folder in the vault, shown by the window once it has reloaded.
    void write(JournalDocument::Kind kind, const QString &text,
               std::optional<JournalOrganization> organization = std::nullopt)
    {
        JournalEntry::Fields fields;
        // A fresh identifier makes each call a new entry, even when the same title is written
        // again after its row was removed.
        fields.id = QUuid::createUuid();
        fields.createdAt = utc(2025, 3, 1, 9);
        fields.text = text;
        fields.document = JournalDocument{kind, {}, std::nullopt};
        fields.organization = std::move(organization);
        const JournalEntryFile file = store().createEntry(fields);
        model().model()->reload();
        // The wait goes by identifier, not by title, because an older entry with the same text
        // could end it too early.
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            for (const JournalSummary &summary : model().state().journalSummaries) {
                if (summary.file.id == file.id)
                    return true;
            }
            return false;
        }));
    }

    // A voice memo in the vault, shown by the window once it has reloaded.
    void record(const QString &title)
    {
        MemoMetadata metadata = sampleMetadata(utc(2025, 3, 2, 9), 1);
        metadata.title = title;
        // The file is written anew at each call, so recording again does not depend on whether the
        // earlier insertion left it in place. Its bytes are filler, and the metadata is supplied
        // alongside.
        const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
        writeFile(audio, QByteArray(1234, 'a'));
        const Memo memo = m_app->environment().store().insert(audio, metadata);
        model().model()->reload();
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            for (const Memo &shown : model().model()->memos()) {
                if (shown.metadata.id == memo.metadata.id)
                    return true;
            }
            return false;
        }));
    }

    // Every row of the sidebar a click acts on, by its name and title.
    QStringList sidebarRows()
    {
        // Walks depth first, listing a parent before its children. A row without an action is left
        // out, but its children are still visited.
        QStringList rows;
        const LibrarySidebarModel &rowModel = sidebar().sidebarModel();
        std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
            for (int row = 0; row < rowModel.rowCount(parent); ++row) {
                const QModelIndex index = rowModel.index(row, 0, parent);
                if (rowModel.actionAt(index) != LibrarySidebarModel::Action::none)
                    rows.append(rowKey(index));
                walk(index);
            }
        };
        walk({});
        return rows;
    }
    static QString rowKey(const QModelIndex &index)
    {
        // Strings outlive model changes, which a plain QModelIndex does not. The title comes last
        // after a slash, so a page titled "Lisbonne" has a key ending in "/Lisbonne", which the
        // sidebar test relies on. Rows with equal description and title share one key.
        return index.data(Qt::AccessibleDescriptionRole).toString() + u'/' +
               index.data().toString();
    }
    QModelIndex sidebarRow(const QString &key)
    {
        // Gives the first match in the same depth-first order as sidebarRows(), or an invalid
        // index when the row is gone; callers must check for that.
        const LibrarySidebarModel &rowModel = sidebar().sidebarModel();
        QModelIndex found;
        std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
            // Testing `found` in the loop condition stops the search at every level of the
            // recursion once a match exists.
            for (int row = 0; row < rowModel.rowCount(parent) && !found.isValid(); ++row) {
                const QModelIndex index = rowModel.index(row, 0, parent);
                if (rowKey(index) == key)
                    found = index;
                else
                    walk(index);
            }
        };
        walk({});
        return found;
    }

    // Makes sure the row is not the selected one, so that clicking it can select it.
    void selectAnotherRowThan(const QModelIndex &index)
    {
        // The check comes before each selection. If `all` is what selects the row, the first pass
        // changes nothing, the second selects `journal`, and the third finds the row no longer
        // selected and returns.
        for (const auto section :
             {LibraryViewModel::WorkspaceSection::all, LibraryViewModel::WorkspaceSection::journal,
              LibraryViewModel::WorkspaceSection::pages}) {
            if (!sidebar().tree()->selectionModel()->isSelected(index))
                return;
            model().selectSection(section);
            EXPECT_TRUE(brivalen::test::waitForAppPoolsIdle());
        }
    }
};

TEST_F(WalkingTest, EveryEnabledItemOfTheWindowDoesSomethingVisible)
{
    // `walked` records what was really triggered. Without it, a menu whose items were all disabled
    // would leave `inert` empty and the test would pass having tried nothing.
    QStringList inert;
    QStringList walked;
    for (QAction *item : m_app->menus().actions()) {
        const QString name = item->objectName();
        // Quitting ends the walk; a new window is checked on its own below.
        if (name == QLatin1String("menu.quit"))
            continue;
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        // The states are refreshed before they are read, because closeOpened() has changed the
        // window since the last item. An item disabled in this starting state is skipped, not
        // reported.
        m_app->menus().updateStates();
        if (!item->isVisible() || !item->isEnabled())
            continue;
        walked.append(name);
        if (!hasEffect(item))
            inert.append(name);
        closeOpened();
    }
    // A non-fatal check lets the "Plus" menu be walked even after a failure here. The list is not
    // cleared, so the final check names these items again.
    EXPECT_TRUE(inert.isEmpty()) << "inert items: " << inert.join(u", ").toStdString();
    EXPECT_TRUE(walked.contains(QStringLiteral("menu.write")));
    EXPECT_TRUE(walked.contains(QStringLiteral("menu.help")));
    EXPECT_TRUE(walked.contains(QStringLiteral("menu.searchEverywhere")));

    auto *more = view().findChild<QToolButton *>(QStringLiteral("journal.more"));
    ASSERT_TRUE(more);
    QStringList names;
    {
        QMenu *menu = more->menu();
        ASSERT_TRUE(menu);
        // popup() shows the menu without blocking, unlike exec(), and emits aboutToShow first, so
        // a menu that fills itself on that signal has its items when they are read.
        menu->popup(more->mapToGlobal(QPoint(0, more->height())));
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && action->isVisible() && action->isEnabled())
                names.append(action->objectName());
        }
        menu->hide();
    }
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : std::as_const(names)) {
        QMenu *menu = more->menu();
        menu->popup(more->mapToGlobal(QPoint(0, more->height())));
        QAction *found = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->objectName() == name)
                found = action;
        }
        // The menu is hidden before the item runs, because an open popup is a visible top-level
        // widget and would enter the first summary.
        menu->hide();
        if (!found) {
            inert.append(name + QStringLiteral(" (gone)"));
            continue;
        }
        if (!hasEffect(found))
            inert.append(name);
        closeOpened();
    }
    EXPECT_TRUE(inert.isEmpty()) << "inert items: " << inert.join(u", ").toStdString();
}

TEST_F(WalkingTest, EverySidebarRowButtonAndRowMenuItemDoesSomethingVisible)
{
    write(JournalDocument::Kind::folder, QStringLiteral("Maison"));
    // The two lists give the page the "/voyage" and "/Été" rows that are looked for below, besides
    // its own row.
    write(JournalDocument::Kind::page, QStringLiteral("Lisbonne"),
          JournalOrganization::make({QStringLiteral("voyage")}, {QStringLiteral("Été")}));
    closeOpened();
    QStringList inert;

    // The rows, clicked as the user would.
    const QStringList rows = sidebarRows();
    ASSERT_FALSE(rows.isEmpty());
    for (const QString &key : rows) {
        QModelIndex index = sidebarRow(key);
        if (!index.isValid()) {
            inert.append(key + QStringLiteral(" (gone)"));
            continue;
        }
        selectAnotherRowThan(index);
        // Changing the selected section may have changed the model, so the index is fetched again
        // instead of reused.
        index = sidebarRow(key);
        QTreeView *tree = sidebar().tree();
        // visualRect() is in viewport coordinates, so a row scrolled out of sight would put the
        // click outside the viewport.
        tree->scrollTo(index);
        const QPoint at = tree->visualRect(index).center();
        if (!hasEffect([&] { QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at); }))
            inert.append(key);
        closeOpened();
    }
    for (const char *title : {"/Lisbonne", "/Maison", "/voyage", "/Été"})
        EXPECT_TRUE(
            std::any_of(rows.begin(), rows.end(),
                        [&](const QString &row) { return row.endsWith(QString::fromUtf8(title)); }))
            << title << " in " << rows.join(u", ").toStdString();

    // The buttons of the sidebar and of its rows.
    QStringList buttons;
    for (QToolButton *button : sidebar().findChildren<QToolButton *>()) {
        if (button->isVisible() && button->isEnabled() && !button->objectName().isEmpty())
            buttons.append(button->objectName());
    }
    ASSERT_FALSE(buttons.isEmpty());
    for (const QString &name : std::as_const(buttons)) {
        auto *button = sidebar().findChild<QToolButton *>(name);
        // A button that an earlier click removed, hid or disabled is passed over without counting
        // as inert, unlike a missing row.
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        if (!hasEffect([&] { QTest::mouseClick(button, Qt::LeftButton); }))
            inert.append(name);
        closeOpened();
    }

    // The menu of each page and folder row. An item that removes its row leaves the next items to
    // a row of the same kind and title written again.
    for (const auto &row : {std::pair{JournalDocument::Kind::folder, QStringLiteral("Maison")},
                            std::pair{JournalDocument::Kind::page, QStringLiteral("Lisbonne")}}) {
        const JournalDocument::Kind kind = row.first;
        const QString title = row.second;
        const auto rowOfTitle = [&] {
            const QStringList keys = sidebarRows();
            for (const QString &key : keys) {
                const QModelIndex index = sidebarRow(key);
                // The title alone is not enough: the tree node test keeps out any other kind of
                // row that carries the same text.
                if (index.data().toString() == title && sidebar().sidebarModel().isTreeNode(index))
                    return index;
            }
            return QModelIndex();
        };
        QStringList names;
        {
            // This menu is filled but never shown, so it does not appear in seen().
            QMenu menu;
            sidebar().fillRowMenu(&menu, rowOfTitle());
            for (QAction *action : menu.actions()) {
                if (!action->isSeparator() && action->isVisible() && action->isEnabled())
                    names.append(action->objectName().isEmpty() ? action->text()
                                                                : action->objectName());
            }
        }
        EXPECT_FALSE(names.isEmpty()) << title.toStdString();
        for (const QString &name : std::as_const(names)) {
            // An item that gives the row another title also leads here, since the row is sought by
            // title. The replacement page is written without the tags of the first.
            if (!rowOfTitle().isValid())
                write(kind, title);
            // A new menu is built for each item and stays alive until the end of the pass, so
            // actions it owns are still valid while hasEffect() runs.
            QMenu menu;
            sidebar().fillRowMenu(&menu, rowOfTitle());
            QAction *found = nullptr;
            for (QAction *action : menu.actions()) {
                if (action->objectName() == name || action->text() == name)
                    found = action;
            }
            if (!found) {
                inert.append(title + u'/' + name + QStringLiteral(" (gone)"));
                continue;
            }
            if (!hasEffect(found))
                inert.append(title + u'/' + name);
            closeOpened();
        }
    }
    EXPECT_TRUE(inert.isEmpty()) << "inert items: " << inert.join(u", ").toStdString();
}

TEST_F(WalkingTest, EveryItemOfTheTimelineRowMenusDoesSomethingVisible)
{
    // A page, a journal entry and a voice memo (no kind).
    const QList<std::pair<std::optional<JournalDocument::Kind>, QString>> documents = {
        {JournalDocument::Kind::page, QStringLiteral("Lisbonne")},
        {JournalDocument::Kind::journal, QStringLiteral("Marché du matin")},
        {std::nullopt, QStringLiteral("Premiers mots")},
    };
    const auto add = [&](const std::optional<JournalDocument::Kind> &kind, const QString &title) {
        if (kind)
            write(*kind, title);
        else
            record(title);
    };
    for (const auto &[kind, title] : documents)
        add(kind, title);
    closeOpened();
    LibraryTimelineView &timeline = *view().columns()->timeline();
    QListView *list = timeline.list();
    const auto rowTitled = [&](const QString &title) {
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            // A row that bears the title but offers no menu is skipped, so the index returned can
            // always be right-clicked to some purpose.
            if (index.data().toString() == title && !timeline.rowMenu(index).isEmpty())
                return index;
        }
        return QModelIndex();
    };
    // A right click on the row, as the user opens its menu.
    const auto openMenu = [&](const QModelIndex &index) {
        list->scrollTo(index);
        const QPoint at = list->visualRect(index).center();
        // The event carries the position twice, in viewport and in screen coordinates. sendEvent()
        // delivers it before returning, so the menu can be asked for straight away; both callers
        // allow for a null one.
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &click);
        return timeline.openRowMenu();
    };

    QStringList inert;
    for (const auto &document : documents) {
        const QString &title = document.second;
        // The model may list a document before the timeline shows its row, so the row is awaited
        // separately.
        if (!brivalen::test::waitFor([&] { return rowTitled(title).isValid(); })) {
            inert.append(title + QStringLiteral(" (no row)"));
            continue;
        }
        QStringList names;
        if (QMenu *menu = openMenu(rowTitled(title))) {
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator() && action->isVisible() && action->isEnabled())
                    names.append(action->objectName());
            }
            menu->close();
        }
        // If no menu opened, the list is empty: this check fails and the loop below has nothing to
        // run.
        EXPECT_FALSE(names.isEmpty()) << title.toStdString();
        for (const QString &name : std::as_const(names)) {
            if (!rowTitled(title).isValid()) {
                add(document.first, title);
                // Writing the document again changes the vault and the model, so the window is
                // settled before the row is awaited and the next summary taken.
                closeOpened();
                EXPECT_TRUE(brivalen::test::waitFor([&] { return rowTitled(title).isValid(); }));
            }
            QMenu *menu = openMenu(rowTitled(title));
            // The search by name goes through the menu's child objects, so it finds an action only
            // if the menu or one of its descendants is its parent.
            QAction *found = menu ? menu->findChild<QAction *>(name) : nullptr;
            if (!found) {
                inert.append(title + u'/' + name + QStringLiteral(" (gone)"));
                continue;
            }
            if (!hasEffect(found))
                inert.append(title + u'/' + name);
            closeOpened();
        }
    }
    EXPECT_TRUE(inert.isEmpty()) << "inert items: " << inert.join(u", ").toStdString();
}

} // namespace
} // namespace brivalen::test
