/*
 * Drives the library window's columns as a user would, with mouse clicks and menu actions, and
 * checks the result in the window's state and in the widgets found by object name. The data takes
 * one path: the fixture makes the view model, show() builds the columns on its window model, and
 * load() publishes summaries that fill the sidebar and the timeline. Clicks and direct calls to
 * change() both alter the same LibraryWindowState, so a test can mix them. Indexes, menus and day
 * cells are fetched again after a change of state, as the earlier ones describe the old state.
 */
#include "app/library/LibraryColumns.h"

#include "app/journal/JournalAgendaNavigation.h"
#include "app/library/LibraryAgendaHeader.h"
#include "app/library/LibraryBackgroundRefresh.h"
#include "app/library/LibrarySheets.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/LibraryWindowModel.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/library/TimelineFixtures.h"

#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

namespace brivalen {
namespace {

using test::utc;

class LibraryColumnsTest : public test::LibraryFixture {
protected:
    // The view model exists from the start but its library does not, so a test can look at the
    // columns before start(). The inner folder and the page both carry the id of m_folder as their
    // path, which places them inside it. The entry is dated 10 March 2025 at 8:00, the day to
    // which the agenda tests set the clock.
    LibraryColumnsTest()
    {
        m_viewModel = makeWindow();
        m_window = &m_viewModel->windowModel();
        m_folder = test::folder(10, QStringLiteral("Voyages <b>gras</b>"));
        m_inner = test::folder(11, QStringLiteral("Lisbonne"), {m_folder.file.id});
        m_page = test::page(2, QStringLiteral("Carnet"), {m_folder.file.id});
        m_entry = test::summary(1, JournalDocument::Kind::journal, utc(2025, 3, 10, 8),
                                QStringLiteral("Matin au marché"));
    }

    // Uses an empty detail factory; a test that needs its own detail views builds m_columns
    // itself. The columns must really be shown, since the tests read isVisible(), which is false
    // for a child of a hidden window.
    void show()
    {
        m_columns = std::make_unique<LibraryColumns>(*m_window, LibraryDetailFactory{});
        m_columns->resize(1150, 780);
        m_columns->show();
    }

    // Starts the window's library, then publishes the fixture's summaries as a journal reload.
    void start()
    {
        m_viewModel->startLibrary();
        ASSERT_TRUE(m_viewModel->model());
    }
    // A failed assertion in start() returns from start() alone, so load() would still go on to the
    // reload.
    void load()
    {
        start();
        m_viewModel->backgroundRefresh().applyJournalReload({m_entry, m_folder, m_inner, m_page},
                                                            {});
    }

    // Searches the whole tree below the columns and gives null when no child has both the name and
    // the type T.
    template <typename T> T *find(const QString &name) const
    {
        return m_columns->findChild<T *>(name);
    }

    // The index is looked up at each call and should not be kept: a plain QModelIndex may no
    // longer be valid once a reload has changed the model.
    QModelIndex sidebarRow(const SidebarItem &item) const
    {
        return m_columns->sidebar()->sidebarModel().indexOf(item);
    }

    // Scrolls first, because visualRect() is in viewport coordinates and a row out of view would
    // put the click outside it. The event goes to the viewport, the widget on which an item view
    // receives its mouse input.
    void click(const QModelIndex &index)
    {
        QTreeView *tree = m_columns->sidebar()->tree();
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    }

    // The order of these members matters: they are destroyed from last to first, so the columns go
    // before the view model that owns the window model they refer to. m_window is a plain pointer
    // into m_viewModel and owns nothing.
    std::unique_ptr<LibraryViewModel> m_viewModel;
    LibraryWindowModel *m_window = nullptr;
    std::unique_ptr<LibraryColumns> m_columns;
    JournalSummary m_folder, m_inner, m_page, m_entry;
};

TEST_F(LibraryColumnsTest, ContentWaitsForTheModelAndTheLayoutFollowsTheSection)
{
    // Shown before the library is started, so the content column is there but holds its waiting
    // view; the timeline's list is expected only after load().
    show();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("journal.content"))->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("journal.content.waiting"))->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("journal.detail.placeholder")));
    load();
    EXPECT_TRUE(find<QListView>(QStringLiteral("journal.timeline.list"))->isVisible());

    click(sidebarRow(SidebarItem::pages()));
    EXPECT_EQ(m_window->state().workspaceSection, WorkspaceSection::pages);
    EXPECT_FALSE(find<QWidget>(QStringLiteral("journal.content"))->isVisible());

    click(sidebarRow(SidebarItem::calendar()));
    EXPECT_EQ(m_window->state().calendarDestination, CalendarDestination::calendar);
    EXPECT_FALSE(find<QWidget>(QStringLiteral("journal.content"))->isVisible());
    EXPECT_EQ(find<QToolButton>(QStringLiteral("journal.sidebar.new"))->text(),
              QStringLiteral("Nouvel événement"));

    // Coming back from the calendar has to show the content column again, not merely change the
    // title.
    click(sidebarRow(SidebarItem::allNotes()));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("journal.content"))->isVisible());
    EXPECT_EQ(m_columns->navigationTitle(), QStringLiteral("Toutes les notes"));
}

TEST_F(LibraryColumnsTest, TreeClicksSelectFoldersOpenPagesAndTheSelectionFollowsTheState)
{
    show();
    load();
    QTreeView *tree = m_columns->sidebar()->tree();
    const SidebarItem folder = SidebarItem::folder({m_folder.file.id});
    click(sidebarRow(folder));
    EXPECT_EQ(m_window->state().selectedFolders, QList<QUuid>{m_folder.file.id});
    // One click does two things: it selects the folder and expands it. The page clicked further
    // down depends on the second.
    EXPECT_TRUE(m_window->state().expandedFolders.contains(m_folder.file.id));
    EXPECT_EQ(tree->currentIndex(), sidebarRow(folder));
    // A name's markup is taken as text, never drawn: the row holds the name as typed.
    EXPECT_EQ(sidebarRow(folder).data().toString(), QStringLiteral("Voyages <b>gras</b>"));
    // The reload is repeated with displayTitle set, so that a title coming from this field is held
    // to the same rule of plain text.
    m_folder.displayTitle = QStringLiteral("Voyages <b>gras</b>");
    m_viewModel->backgroundRefresh().applyJournalReload({m_entry, m_folder, m_inner, m_page}, {});
    EXPECT_EQ(sidebarRow(folder).data().toString(), QStringLiteral("Voyages <b>gras</b>"));

    // The page belongs to the folder expanded above. The order matters, as visualRect() is empty
    // for a row below a collapsed parent and the click would miss it.
    click(sidebarRow(SidebarItem::note(m_page.file.filename)));
    EXPECT_EQ(m_window->state().journalPath, QList<JournalEntryFile>{m_page.file});
    EXPECT_EQ(m_window->state().currentSidebarItem(), SidebarItem::note(m_page.file.filename));

    // The path is emptied in the same change that sets the tag, since the open page was what
    // currentSidebarItem() reported just before.
    m_window->change([](LibraryWindowState &state, LibraryModel *) {
        state.selectedNoteTag = QStringLiteral("x");
        state.journalPath.clear();
    });
    EXPECT_EQ(m_window->state().currentSidebarItem(), SidebarItem::tag(QStringLiteral("x")));
}

TEST_F(LibraryColumnsTest, FolderMenuDisablesTooDeepSubfolders)
{
    QList<JournalSummary> chain;
    QList<QUuid> path;
    // Builds twelve folders, each inside the one before. The summary is made before its own id
    // joins the path, so it receives its ancestors only: N0 has an empty path, N1 has the id of
    // N0, and N11 has eleven ids.
    for (int depth = 0; depth < 12; ++depth) {
        chain.append(test::folder(200 + depth, QStringLiteral("N%1").arg(depth), path));
        path.append(chain.last().file.id);
    }
    show();
    start();
    // Expands the whole chain, so that no folder of it is hidden below a collapsed one when the
    // reload brings the rows.
    m_window->change([&](LibraryWindowState &state, LibraryModel *) {
        state.expandedFolders = QSet<QUuid>(path.begin(), path.end());
    });
    m_viewModel->backgroundRefresh().applyJournalReload(chain, {});
    LibrarySidebarView *sidebar = m_columns->sidebar();
    // Fills a new menu for each path and returns only a bool, so nothing refers to the menu after
    // it is destroyed. A missing action gives false, just as a disabled one does.
    const auto newFolderEnabled = [&](const QList<QUuid> &folderPath) {
        QMenu menu;
        sidebar->fillFolderMenu(&menu,
                                sidebar->sidebarModel().indexOf(SidebarItem::folder(folderPath)));
        QAction *action = menu.findChild<QAction *>(QStringLiteral("journal.folder.newFolder"));
        return action && action->isEnabled();
    };
    // Twelve levels is the limit. The first eleven ids name N10, which may still receive a folder
    // at level twelve; all twelve name N11, whose child would be at level thirteen.
    EXPECT_TRUE(newFolderEnabled(path.first(11)));
    EXPECT_FALSE(newFolderEnabled(path.first(12)));
}

TEST_F(LibraryColumnsTest, FilterMenuAndChips)
{
    show();
    load();
    LibraryTimelineView *timeline = m_columns->timeline();
    QWidget *bar = find<QWidget>(QStringLiteral("journal.filters.bar"));
    EXPECT_FALSE(bar->isVisible());

    QMenu menu;
    timeline->fillFilterMenu(&menu);
    // With no filter set there is nothing to clear, so the action is left out of the menu rather
    // than disabled.
    EXPECT_FALSE(menu.findChild<QAction *>(QStringLiteral("journal.filters.clearAll")));
    menu.findChild<QAction *>(QStringLiteral("journal.filters.scope.voice"))->trigger();
    EXPECT_EQ(m_window->state().scope, JournalScope::voice);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(m_columns->navigationTitle(), QStringLiteral("Souvenirs vocaux"));

    // A second menu is needed because the entries are chosen when the menu is filled: the scope
    // now set adds the action that clears, but on its own it does not offer to save a view.
    QMenu again;
    timeline->fillFilterMenu(&again);
    EXPECT_FALSE(again.findChild<QAction *>(QStringLiteral("journal.filters.saveView")));
    EXPECT_TRUE(again.findChild<QAction *>(QStringLiteral("journal.filters.clearAll")));

    // The search text is set before the filters are cleared to show that the two are separate: the
    // button resets the scope and leaves the search as it was.
    m_viewModel->model()->setSearchText(QStringLiteral("marché"));
    QTest::mouseClick(find<QToolButton>(QStringLiteral("journal.filters.clear")), Qt::LeftButton);
    EXPECT_EQ(m_window->state().scope, JournalScope::all);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(m_viewModel->model()->searchText(), QStringLiteral("marché"));
}

TEST_F(LibraryColumnsTest, HomeRowsAndTheQuestionOfTheDay)
{
    // The clock is set before the columns are built, so that everything they work out from the
    // present day starts from this date.
    m_clock->set(utc(2025, 3, 10, 12));
    show();
    start();
    m_viewModel->backgroundRefresh().applyJournalReload({m_folder}, {});
    LibraryTimelineModel &rows = m_columns->timeline()->listModel();
    // The card's row is found by kind, as its position depends on the other rows of the home list.
    // If there is none, -1 remains and the assertion stops the test before it is used as a row.
    qsizetype prompt = -1;
    for (qsizetype i = 0; i < rows.rows().size(); ++i) {
        if (rows.rows()[i].kind == LibraryTimelineModel::RowKind::promptCard)
            prompt = i;
    }
    ASSERT_GE(prompt, 0);
    // Copied before the card is used, because the next question is worked out from the one it
    // replaces.
    const QString first = m_window->state().prompt;
    m_columns->timeline()->activate(rows.index(int(prompt)),
                                    LibraryTimelineDelegate::Part::promptAnother, -1);
    EXPECT_EQ(m_window->state().prompt, nextDailyPrompt(first));
    // The same row number is used again, so asking for another question must change the card in
    // place. The composer then has to receive the question now displayed, not the first one.
    m_columns->timeline()->activate(rows.index(int(prompt)),
                                    LibraryTimelineDelegate::Part::promptWrite, -1);
    EXPECT_TRUE(m_window->state().showJournalComposer);
    EXPECT_EQ(m_window->state().composingPrompt, nextDailyPrompt(first));
}

TEST_F(LibraryColumnsTest, AgendaHeaderOpensTheDayAndTheCalendar)
{
    m_clock->set(utc(2025, 3, 10, 12));
    show();
    load();
    click(sidebarRow(SidebarItem::agenda()));
    auto *open = find<QPushButton>(QStringLiteral("journal.calendar.open"));
    ASSERT_TRUE(open && open->isVisible());
    EXPECT_EQ(open->text(), QStringLiteral("Ouvrir"));
    // The visible label is short, so the accessible name says in full what the button opens.
    EXPECT_EQ(open->accessibleName(), QStringLiteral("Ouvrir la page du jour"));
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(m_window->state().journalPath, QList<JournalEntryFile>{m_entry.file});

    // Opening the entry has filled the path; this closes it and returns to the journal section,
    // where the header's calendar button can be clicked.
    m_window->change([](LibraryWindowState &state, LibraryModel *) {
        state.journalPath.clear();
        state.workspaceSection = WorkspaceSection::journal;
    });
    QTest::mouseClick(find<QToolButton>(QStringLiteral("journal.agenda.calendar")), Qt::LeftButton);
    EXPECT_EQ(m_window->state().calendarDestination, CalendarDestination::calendar);
    // The calendar opens on the day selected in the agenda. The reminders button, tested
    // separately, leaves this date unset.
    EXPECT_EQ(m_window->state().calendarDate, m_window->state().selectedDay);
}

TEST_F(LibraryColumnsTest, AgendaHeaderShortcutsStatusAndNarrowLayout)
{
    m_clock->set(utc(2025, 3, 10, 12));
    show();
    load();
    click(sidebarRow(SidebarItem::agenda()));
    LibraryAgendaHeader *header = m_columns->timeline()->agendaHeader();
    ASSERT_TRUE(header);
    // No draft stored: no resume button; the backup status of an unpaired device.
    EXPECT_FALSE(find<QToolButton>(QStringLiteral("journal.resume"))->isVisible());
    auto *sync = find<QToolButton>(QStringLiteral("journal.calendar.sync"));
    EXPECT_EQ(sync->text(), QStringLiteral("Sur cet appareil"));
    // The label must follow the phase immediately, with no event loop run between the change and
    // the check. The phase is put back afterwards, so the rest of the test runs unpaired.
    m_sync.setPhase({SyncPhase::Kind::needsReconnection, {}});
    EXPECT_EQ(sync->text(), QStringLiteral("Reconnexion nécessaire"));
    m_sync.setPhase({SyncPhase::Kind::unpaired, {}});

    // "Rappels" leaves the calendar's dates alone.
    const QDateTime picked = utc(2025, 3, 12, 12);
    // Selects the 12th while the clock says the 10th. The calendar's date must remain empty even
    // though a day other than today has been picked.
    m_window->change([&](LibraryWindowState &state, LibraryModel *) { state.selectDay(picked); });
    QTest::mouseClick(find<QToolButton>(QStringLiteral("journal.agenda.reminders")),
                      Qt::LeftButton);
    EXPECT_EQ(m_window->state().calendarDestination, CalendarDestination::reminders);
    EXPECT_FALSE(m_window->state().calendarDate);

    // A wide column keeps the day and its button on one line; a narrow one stacks them.
    m_window->change([](LibraryWindowState &state, LibraryModel *model) {
        state.selectSidebarItem(SidebarItem::agenda(), model);
    });
    // The header has to be visible again by now: Qt delivers a resize event before resize()
    // returns only for a visible widget, and otherwise puts it off until the widget is shown. Only
    // the width changes.
    header->resize(700, header->height());
    EXPECT_TRUE(header->dayOnOneLine());
    header->resize(280, header->height());
    EXPECT_FALSE(header->dayOnOneLine());
}

TEST_F(LibraryColumnsTest, AgendaDayNavigationMovesTheSelectedDay)
{
    m_clock->set(utc(2025, 3, 10, 12));
    show();
    load();
    click(sidebarRow(SidebarItem::agenda()));
    auto *date = find<QLabel>(QStringLiteral("journal.calendar.selected_date"));
    auto *open = find<QPushButton>(QStringLiteral("journal.calendar.open"));
    ASSERT_TRUE(date && open);
    EXPECT_EQ(date->text(), QStringLiteral("lundi 10 mars 2025"));
    const LibraryCalendar &calendar = m_window->state().calendar;
    // Days are compared as dates in the window's own calendar, since selectedDay is a moment with
    // a time and not a bare date.
    const auto selected = [&] { return calendar.day(m_window->state().selectedDay); };

    // The strip moves by a week; the entry of the 10th is no longer the day's.
    QTest::mouseClick(find<QToolButton>(QStringLiteral("journal.calendar.next")), Qt::LeftButton);
    EXPECT_EQ(selected(), QDate(2025, 3, 17));
    EXPECT_EQ(date->text(), QStringLiteral("lundi 17 mars 2025"));
    EXPECT_EQ(open->text(), QStringLiteral("Écrire"));
    // Two steps back from the 17th, by way of the 10th, give the 3rd, which shows that the arrow
    // moves from the selected day and not from today.
    QTest::mouseClick(find<QToolButton>(QStringLiteral("journal.calendar.previous")),
                      Qt::LeftButton);
    QTest::mouseClick(find<QToolButton>(QStringLiteral("journal.calendar.previous")),
                      Qt::LeftButton);
    EXPECT_EQ(selected(), QDate(2025, 3, 3));

    // A day of the strip, then today by the window's clock.
    LibraryAgendaHeader *header = m_columns->timeline()->agendaHeader();
    const QList<JournalDayCell *> cells = header->navigation()->weekCells();
    ASSERT_EQ(cells.size(), 7);
    // The strip now shows the week that starts on Monday 3 March, so the cell at index 2 is
    // Wednesday the 5th.
    QTest::mouseClick(cells.at(2), Qt::LeftButton);
    EXPECT_EQ(selected(), QDate(2025, 3, 5));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("journal.calendar.today")), Qt::LeftButton);
    // Today is the clock's exact moment, noon included, and not the start of the day.
    EXPECT_EQ(m_window->state().selectedDay, utc(2025, 3, 10, 12));
    EXPECT_EQ(open->text(), QStringLiteral("Ouvrir"));
    // The days with an entry are marked in the strip.
    EXPECT_TRUE(header->navigation()->weekCells().at(0)->hasEntry());

    // The month grid is the window's choice; the month chooser asks for the date picker.
    QTest::mouseClick(find<QToolButton>(QStringLiteral("journal.calendar.toggle")), Qt::LeftButton);
    EXPECT_TRUE(m_window->state().showMonthCalendar);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("journal.calendar.choose")), Qt::LeftButton);
    // This flag is in the view model's state, whereas the month grid's flag above is in the
    // window's.
    EXPECT_TRUE(m_viewModel->state().showDatePicker);
}

TEST_F(LibraryColumnsTest, TagsSheetRunsOneChangeAndShowsFailures)
{
    // The calls and the kept callback are declared before the sheet: its lambda holds them by
    // reference, so they have to outlive it.
    QList<std::tuple<JournalOrganization::Group, QString, std::optional<QString>>> calls;
    JournalOrganizationManager::Done finish;
    // The handler stores the callback without calling it, which leaves the change in progress for
    // as long as the test wants.
    JournalOrganizationManager sheet({QStringLiteral("Voyage")}, {}, true,
                                     [&](JournalOrganization::Group group, const QString &name,
                                         const std::optional<QString> &newName,
                                         JournalOrganizationManager::Done done) {
                                         calls.append({group, name, newName});
                                         finish = std::move(done);
                                     });
    sheet.show();
    sheet.state().beginRename(JournalOrganization::Group::tag, QStringLiteral("Voyage"));
    // The spaces around the name are removed before the handler sees it, as the check on the
    // recorded call shows.
    sheet.state().setName(QStringLiteral(" Voyages "));
    sheet.run(sheet.state().confirmRename());
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(std::get<2>(calls.first()), QStringLiteral("Voyages"));
    EXPECT_FALSE(sheet.list()->isEnabled());
    // The first change has not ended, so this one must be dropped: the number of calls stays at
    // one, and nothing is queued for later.
    sheet.state().beginDelete(JournalOrganization::Group::tag, QStringLiteral("Voyage"));
    sheet.run(sheet.state().confirmDelete());
    EXPECT_EQ(calls.size(), 1);
    // Ends the first change by its own callback, and only then can the list be used again.
    finish(QString());
    EXPECT_TRUE(sheet.list()->isEnabled());
    EXPECT_TRUE(sheet.findChild<QWidget *>(QStringLiteral("journal.organization.failure")));
}

TEST_F(LibraryColumnsTest, ADetailShownWhileAnotherIsMadeLeavesOneViewInTheColumn)
{
    // Making the memo's view changes the window's state at once (as a composer letting go
    // reloads the library): the column ends with the newer state's view alone.
    int made = 0;
    LibraryDetailFactory factory;
    factory.memoDetail = [&](const Memo &, LibraryModel &) -> QWidget * {
        // Limited to the first call. The change re-enters the window model while the column is
        // still waiting for this widget, so the label returned below belongs to a state that no
        // longer exists.
        if (++made == 1)
            m_window->change([](LibraryWindowState &s, LibraryModel *) { s.openedMemo.reset(); });
        auto *label = new QLabel(QStringLiteral("mémo"));
        label->setObjectName(QStringLiteral("memo"));
        return label;
    };
    // Built here and not by show(), because the factory has to be given to the constructor.
    m_columns = std::make_unique<LibraryColumns>(*m_window, std::move(factory));
    m_columns->resize(1150, 780);
    m_columns->show();
    start();
    m_window->change([](LibraryWindowState &s, LibraryModel *) {
        s.openMemo(test::memo(utc(2025, 3, 1, 9), 1));
    });
    // A widget released with deleteLater() remains a child until its deferred deletion is
    // delivered. No event loop runs here, so those events are sent by hand before the column is
    // inspected.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Besides the pages section's header, the column holds one view.
    QLayout *layout = m_columns->detailColumn()->layout();
    QList<QWidget *> views;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *widget = layout->itemAt(i)->widget();
        // A layout item without a widget is counted too, as a null entry, so a stray spacer or
        // nested layout would also break the expected size of one.
        if (!widget || widget->objectName() != QStringLiteral("journal.pages.header"))
            views.append(widget);
    }
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views.constFirst(), m_columns->detailWidget());
    EXPECT_EQ(m_columns->detailWidget()->objectName(),
              QStringLiteral("journal.detail.placeholder"));
    // Looks below the whole set of columns, so a memo label left hidden or outside the layout
    // would be found as well.
    EXPECT_TRUE(m_columns->findChildren<QLabel *>(QStringLiteral("memo")).isEmpty());
}

} // namespace
} // namespace brivalen
