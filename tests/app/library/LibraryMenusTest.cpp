/*
 * Drives the menus and row labels of a library window without showing any widget. A test puts the
 * window's state, the sync stub or the memo store in a chosen condition, asks a free function for
 * a fresh list of menu items, then compares names, texts and enabled flags or calls an item's
 * trigger. The effects are read back from the window's state, the settings route and two counters
 * fed by callbacks. Tests that need the memo list call startLoaded() first; the others run with no
 * library model, which is itself a case some of them check.
 */
#include "app/library/LibraryMenus.h"

#include "app/library/LibraryViewModel.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/SettingsRoute.h"
#include "core/foundation/Scheduler.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using PhaseKind = SyncPhase::Kind;
using Section = LibraryViewModel::WorkspaceSection;
using State = LibraryViewModel::State;
using test::utc;

// The menus of a library window over a private vault, with a sync control whose phase the test
// sets.
class LibraryMenusTest : public test::LibraryFixture {
protected:
    // The callbacks given to the window capture this and write to the counters below, so the
    // window must not outlive the fixture. The export provider is set here because the More menu
    // offers its export item when one exists.
    LibraryMenusTest()
    {
        // Stored in the shared application settings rather than in the window, so it is set before
        // the window is built.
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
        m_vault = makeVault();
        LibraryViewModel::Services services = windowServices(m_vault.get(), m_scheduler);
        services.settingsRoute = &m_route;
        services.openSettingsWindow = [this] { ++m_settingsOpened; };
        services.makeFinalizer = [this] { return finalizer(); };
        m_window = std::make_unique<LibraryViewModel>(std::move(services));
        m_window->setProviders({{}, [this](LibraryViewModel &) { ++m_exportsPresented; }});
    }

    // Waits for a running working-files pass before the window and its model go away. The model is
    // null in tests that never started the library, hence the first half of the condition. The
    // window is then destroyed by hand, while the vault, scheduler and route it was given are
    // still alive.
    void TearDown() override
    {
        if (m_window->model() && m_window->model()->isWorkingFilesPassRunning()) {
            QSignalSpy finished(m_window->model(), &LibraryModel::workingFilesPassFinished);
            EXPECT_TRUE(finished.wait(brivalen::test::waitLimitMs))
                << "the working-files pass never finished";
        }
        m_window.reset();
    }

    // Starts the library and returns once its model has finished loading. A failed ASSERT in here
    // ends this helper and marks the test failed, but the calling test carries on with its next
    // line.
    void startLoaded()
    {
        m_window->startLibrary();
        LibraryModel *model = m_window->model();
        ASSERT_TRUE(model);
        // The spy counts signals emitted after its creation. If loading were already over, waiting
        // for another signal would run into the time limit, so the wait is skipped.
        if (model->isLoading()) {
            QSignalSpy loaded(model, &LibraryModel::loaded);
            ASSERT_TRUE(loaded.wait(brivalen::test::waitLimitMs));
        }
    }

    // Flattens a menu to its item names, with a dash for each separator, so that one list
    // comparison checks the items, their order and the dividers together.
    static QStringList names(const QList<LibraryMenuItem> &items)
    {
        QStringList listed;
        for (const LibraryMenuItem &item : items)
            listed.append(item.kind == LibraryMenuItem::Kind::separator ? QStringLiteral("—")
                                                                        : item.name);
        return listed;
    }

    // Finds the first item with the given name. The result is a reference into the list passed in,
    // so that list must live as long as the reference is used; a temporary list lasts until the
    // end of the full expression, which is enough for a direct call to trigger.
    static const LibraryMenuItem &item(const QList<LibraryMenuItem> &items, const QString &name)
    {
        for (const LibraryMenuItem &entry : items) {
            if (entry.name == name)
                return entry;
        }
        // A missing name must still yield a valid reference. The static empty item gives one that
        // outlives the call, and ADD_FAILURE marks the test failed without leaving the function,
        // which a fatal assertion could not do here because the function returns a value.
        static const LibraryMenuItem none;
        ADD_FAILURE() << "no menu item " << name.toStdString();
        return none;
    }

    // Runs one item of the More menu. The menu is built anew on each call, so it reflects the
    // state left by the previous trigger. The list is kept in a local because entry refers into
    // it.
    void triggerMore(const QString &name, bool checked = false)
    {
        const QList<LibraryMenuItem> items = libraryMoreMenu(*m_window);
        const LibraryMenuItem &entry = item(items, name);
        ASSERT_TRUE(entry.trigger);
        entry.trigger(checked);
    }

    // The window is declared after the scheduler, route and vault, so members destroyed in reverse
    // order would also let it go first if TearDown had not already reset it.
    ManualScheduler m_scheduler;
    SettingsRoute m_route;
    std::unique_ptr<VaultIdentity> m_vault;
    std::unique_ptr<LibraryViewModel> m_window;
    // Counts calls to the window's callback for opening the settings, so a test can tell one
    // opening from none or two.
    int m_settingsOpened = 0;
    int m_exportsPresented = 0;
};

TEST_F(LibraryMenusTest, TheStatusTextAndTheSyncMenuFollowThePhase)
{
    // One phase with the expected results. canSyncNow is the enabled flag of the second menu item,
    // and warning decides both the attention flag and which of the two symbols is expected.
    struct Row {
        SyncPhase phase;
        std::optional<MemoBackupStatus> memoStatus;
        QString text;
        bool menuShown;
        bool canSyncNow;
        bool warning;
    };
    // While idle, the memo status picks the text: saved reads as up to date, while pending and
    // attention share the waiting text. In the other phases the phase decides: syncing with a
    // pending memo still shows the syncing text, and a failure reads the same with or without a
    // message. Syncing is the one phase here that disables the manual sync.
    const QList<Row> rows = {
        {{PhaseKind::unpaired, {}},
         std::nullopt,
         QStringLiteral("Sur cet appareil"),
         false,
         true,
         false},
        {{PhaseKind::idle, {}},
         MemoBackupStatus::saved,
         QStringLiteral("Nextcloud à jour"),
         true,
         true,
         false},
        {{PhaseKind::idle, {}},
         MemoBackupStatus::pending,
         QStringLiteral("En attente de sauvegarde"),
         true,
         true,
         false},
        {{PhaseKind::idle, {}},
         MemoBackupStatus::attention,
         QStringLiteral("En attente de sauvegarde"),
         true,
         true,
         false},
        {{PhaseKind::syncing, {}},
         MemoBackupStatus::pending,
         QStringLiteral("Synchronisation en cours…"),
         true,
         false,
         false},
        {{PhaseKind::needsReconnection, {}},
         MemoBackupStatus::saved,
         QStringLiteral("Reconnexion nécessaire"),
         true,
         true,
         true},
        {{PhaseKind::failed, QString()},
         MemoBackupStatus::saved,
         QStringLiteral("Enregistré sur cet ordinateur · Envoi à réessayer"),
         true,
         true,
         true},
        {{PhaseKind::failed, QStringLiteral("Délai dépassé")},
         MemoBackupStatus::saved,
         QStringLiteral("Enregistré sur cet ordinateur · Envoi à réessayer"),
         true,
         true,
         true},
    };
    // The idle rows need a loaded library holding a memo, since without a model a pending status
    // does not show in the text, as the next test checks.
    addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Balade"));
    startLoaded();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        m_sync.setPhase(row.phase);
        m_sync.status = row.memoStatus;
        EXPECT_EQ(m_window->windowModel().syncStatusText(), row.text);
        EXPECT_EQ(showsSyncMenu(row.phase), row.menuShown);
        EXPECT_EQ(syncNeedsAttention(row.phase), row.warning);
        EXPECT_EQ(syncLabelSymbol(row.phase),
                  row.warning ? QStringLiteral("exclamationmark.arrow.triangle.2.circlepath")
                              : QStringLiteral("arrow.triangle.2.circlepath"));
        // The list is expected to hold the same four entries in every row, even when unpaired.
        // Whether the menu appears at all is answered separately by showsSyncMenu.
        const QList<LibraryMenuItem> menu = librarySyncMenu(*m_window);
        EXPECT_EQ(names(menu), QStringList({QStringLiteral("journal.sync.status"),
                                            QStringLiteral("journal.sync.now"), QStringLiteral("—"),
                                            QStringLiteral("journal.sync.settings")}));
        // Positions follow the names checked just above: 0 is the status line, 1 the manual sync,
        // 2 the separator and 3 the settings item.
        EXPECT_EQ(menu.at(0).text, row.text);
        EXPECT_EQ(menu.at(1).text, QStringLiteral("Synchroniser maintenant"));
        EXPECT_EQ(menu.at(1).enabled, row.canSyncNow);
        EXPECT_EQ(menu.at(3).text, QStringLiteral("Synchronisation"));
    }
}

// The memo is in the store but startLoaded() is not called, so the window has no model to count it
// from. The pending status is then left out of the text, which stays at the up-to-date wording.
TEST_F(LibraryMenusTest, IdleBeforeTheLibraryExistsCountsNoMemo)
{
    addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Balade"));
    m_sync.setPhase({PhaseKind::idle, {}});
    m_sync.status = MemoBackupStatus::pending;
    EXPECT_EQ(m_window->windowModel().syncStatusText(), QStringLiteral("Nextcloud à jour"));
}

// Both items work without a loaded library. The settings item has two effects to check: it selects
// the sync page on the route and asks for the settings window once.
TEST_F(LibraryMenusTest, TheSyncMenuRunsASyncAndOpensTheSyncSettings)
{
    m_sync.setPhase({PhaseKind::idle, {}});
    const QList<LibraryMenuItem> menu = librarySyncMenu(*m_window);
    item(menu, QStringLiteral("journal.sync.now")).trigger(false);
    EXPECT_EQ(m_sync.manualRuns, 1);
    item(menu, QStringLiteral("journal.sync.settings")).trigger(false);
    EXPECT_EQ(m_route.page(), SettingsPage::sync);
    EXPECT_EQ(m_settingsOpened, 1);
}

TEST_F(LibraryMenusTest, TheMoreMenuListsItsItemsBySectionQuestionAndPlaces)
{
    // name labels the row in failure messages; the next three fields are the conditions, and
    // expected is the full menu including separators.
    struct Row {
        const char *name;
        Section section;
        bool prompts;
        bool todaySelected;
        QStringList expected;
    };
    // The tail shared by all sections. The rows below put the journal-only items and one more
    // separator in front of it.
    const QStringList common = {QStringLiteral("journal.more.statistics"),
                                QStringLiteral("—"),
                                QStringLiteral("journal.more.import"),
                                QStringLiteral("journal.more.export"),
                                QStringLiteral("—"),
                                QStringLiteral("journal.more.trash"),
                                QStringLiteral("—"),
                                QStringLiteral("journal.more.bulkMove"),
                                QStringLiteral("journal.more.settings")};
    const QStringList voice = {QStringLiteral("journal.more.voice")};
    const QStringList prompt = {QStringLiteral("journal.more.prompt")};
    const QStringList separator = {QStringLiteral("—")};
    // The voice item needs the journal section alone. The prompt item needs three things at once:
    // the journal section, prompts enabled and today selected. The last two rows each drop one of
    // these and lose the prompt while keeping the voice item.
    const QList<Row> rows = {
        {"all", Section::all, true, true, common},
        {"pages", Section::pages, true, true, common},
        {"journal today", Section::journal, true, true, voice + prompt + separator + common},
        {"journal, questions off", Section::journal, false, true, voice + separator + common},
        {"journal, another day", Section::journal, true, false, voice + separator + common},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_window->setPromptsEnabled(row.prompts);
        // Both days come from the fixture's clock, so the test does not depend on the real date.
        // Three days back is clearly not today.
        const QDateTime day = row.todaySelected ? m_clock->now() : m_clock->now().addDays(-3);
        m_window->update([&](State &s) {
            s.workspaceSection = row.section;
            s.selectedDay = day;
        });
        const QList<LibraryMenuItem> menu = libraryMoreMenu(*m_window);
        EXPECT_EQ(names(menu), row.expected);
        for (const LibraryMenuItem &entry : menu)
            EXPECT_TRUE(entry.enabled) << entry.name.toStdString();
    }

    // Without an export in the application the item is not offered at all.
    item(libraryMoreMenu(*m_window), QStringLiteral("journal.more.export")).trigger(false);
    EXPECT_EQ(m_exportsPresented, 1);
    // Empty providers take the export away again. The trigger above had to run before this, while
    // the item still existed.
    m_window->setProviders({});
    QStringList withoutExport = common;
    withoutExport.removeAll(QStringLiteral("journal.more.export"));
    // The loop ended in the journal section, where the voice item would head the menu. Going back
    // to all pages makes the expected list the common one minus the export.
    m_window->update([](State &s) { s.workspaceSection = Section::all; });
    EXPECT_EQ(names(libraryMoreMenu(*m_window)), withoutExport);
    const QList<LibraryMenuItem> menu = libraryMoreMenu(*m_window);
    EXPECT_EQ(item(menu, QStringLiteral("journal.more.bulkMove")).text,
              QStringLiteral("Déplacer des pages…"));
    EXPECT_EQ(item(menu, QStringLiteral("journal.more.statistics")).symbol,
              QStringLiteral("chart.bar"));
}

// The places item depends on a loaded model and on at least one place, which may come from a
// journal entry or from a memo. The steps take these conditions one at a time.
TEST_F(LibraryMenusTest, PlacesAreListedOnceTheLibraryHoldsAPlace)
{
    const QString places = QStringLiteral("journal.more.places");
    JournalSummary placed;
    placed.file = JournalEntryFile{QUuid::createUuid(), QString(64, QLatin1Char('a')),
                                   QStringLiteral("journal")};
    placed.createdAt = m_clock->now();
    placed.place = JournalPlace{QStringLiteral("Lyon"), 45.76, 4.83};
    m_window->update([&](State &s) { s.journalSummaries = {placed}; });
    EXPECT_FALSE(names(libraryMoreMenu(*m_window)).contains(places)) << "no model yet";

    startLoaded();
    // Set again after loading, so the check does not rely on what loading left in the state.
    m_window->update([&](State &s) { s.journalSummaries = {placed}; });
    EXPECT_TRUE(names(libraryMoreMenu(*m_window)).contains(places));
    // No memo has been added yet, so clearing the summaries removes the last place and the item
    // must go.
    m_window->update([&](State &s) { s.journalSummaries.clear(); });
    EXPECT_FALSE(names(libraryMoreMenu(*m_window)).contains(places));

    // A memo with a location is a place too.
    MemoMetadata metadata = test::sampleMetadata(utc(2025, 3, 2, 8), 7);
    metadata.location = MemoLocation::fromDegrees(48.85, 2.35);
    const QString audio = m_root.filePath(QStringLiteral("placed.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    // This writes to the store directly, behind the model's back, so the model has to reload
    // before it can know the memo. The wait below covers the time until the list holds it.
    m_environment->store().insert(audio, metadata);
    m_window->model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_window->model()->memos().size() == 1; }));
    // The summaries are still empty from the step above, so the memo's location alone brings the
    // item back.
    EXPECT_TRUE(names(libraryMoreMenu(*m_window)).contains(places));
    triggerMore(places);
    EXPECT_TRUE(m_window->state().showPlaces);
}

// Items that open a surface set a flag in the window's state, which is what is checked here; no
// view has to exist.
TEST_F(LibraryMenusTest, TheMoreMenuItemsOpenTheirSurfaces)
{
    triggerMore(QStringLiteral("journal.more.statistics"));
    EXPECT_TRUE(m_window->state().showOverview);
    triggerMore(QStringLiteral("journal.more.import"));
    EXPECT_TRUE(m_window->state().choosingImport);
    triggerMore(QStringLiteral("journal.more.trash"));
    EXPECT_TRUE(m_window->state().showTrash);
    triggerMore(QStringLiteral("journal.more.settings"));
    // The general settings item names no page, unlike the sync menu's settings item, which selects
    // the sync page.
    EXPECT_EQ(m_route.page(), std::nullopt);
    EXPECT_EQ(m_settingsOpened, 1);

    // An earlier bulk move's choice does not come back.
    const JournalEntryFile chosen{QUuid::createUuid(), QString(64, QLatin1Char('b')),
                                  QStringLiteral("pages")};
    // Seeds a leftover selection and destination. Without them the empty checks below would pass
    // even if the trigger reset nothing.
    m_window->update([&](State &s) {
        s.bulkFiles = {chosen};
        s.bulkDestination = QUuid::createUuid();
    });
    triggerMore(QStringLiteral("journal.more.bulkMove"));
    EXPECT_TRUE(m_window->state().showBulkMove);
    EXPECT_TRUE(m_window->state().bulkFiles.isEmpty());
    EXPECT_EQ(m_window->state().bulkDestination, std::nullopt);
}

TEST_F(LibraryMenusTest, VoiceMemoArmsTheComposerAndTheQuestionToggles)
{
    const JournalEntryFile page{QUuid::createUuid(), QString(64, QLatin1Char('c')),
                                QStringLiteral("pages")};
    // Prompts on, the journal section and today are the conditions for the prompt item used
    // further down. The open page is there to show that the composer clears the path.
    m_window->setPromptsEnabled(true);
    m_window->update([&](State &s) {
        s.workspaceSection = Section::journal;
        s.selectedDay = m_clock->now();
        s.journalPath = {page};
    });
    triggerMore(QStringLiteral("journal.more.voice"));
    EXPECT_TRUE(m_window->state().showJournalComposer);
    EXPECT_TRUE(m_window->state().composingRecordAudio);
    EXPECT_TRUE(m_window->state().journalPath.isEmpty()) << "the composer replaces the page";

    const QString prompt = QStringLiteral("journal.more.prompt");
    // The item's check mark is read from a newly built menu each time, so it follows
    // showAgendaPrompt instead of keeping an old value.
    EXPECT_FALSE(item(libraryMoreMenu(*m_window), prompt).checked);
    triggerMore(prompt, true);
    EXPECT_TRUE(m_window->state().showAgendaPrompt);
    EXPECT_TRUE(item(libraryMoreMenu(*m_window), prompt).checked);
    triggerMore(prompt, false);
    EXPECT_FALSE(m_window->state().showAgendaPrompt);
}

TEST_F(LibraryMenusTest, AMemoRowShowsItsBackupAndOffersTheTrash)
{
    const Memo memo =
        addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Balade"), {QStringLiteral("forêt")});
    startLoaded();
    MemoRowLabel label = memoRowLabel(m_window->windowModel(), memo);
    EXPECT_EQ(label.title, QStringLiteral("Balade"));
    EXPECT_EQ(label.tags, QStringList{QStringLiteral("forêt")});
    EXPECT_FALSE(label.isPlaying) << "no player";
    EXPECT_EQ(label.backup, std::nullopt) << "no account, no badge";
    // The label is a snapshot, so it is built again after the status changes instead of reading
    // the earlier one.
    m_sync.status = MemoBackupStatus::pending;
    EXPECT_EQ(memoRowLabel(m_window->windowModel(), memo).backup, MemoBackupStatus::pending);

    const QList<LibraryMenuItem> menu = memoRowMenu(m_window->windowModel(), memo);
    ASSERT_EQ(menu.size(), 1);
    EXPECT_EQ(menu.first().text, QStringLiteral("Mettre à la corbeille"));
    EXPECT_EQ(menu.first().symbol, QStringLiteral("trash"));
    EXPECT_TRUE(menu.first().destructive);
    menu.first().trigger(false);
    // The memo leaves the model's list before the file work is known to be done. The store is read
    // after isWritingMemos() turns false, otherwise it could still hold the memo in its old place.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_window->model()->memos().isEmpty(); }));
    // Moved on the pool.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_window->model()->isWritingMemos(); }));
    EXPECT_TRUE(m_environment->store().contents().memos.isEmpty());
    EXPECT_EQ(m_environment->store().trashContents().memos.size(), 1);
}

// Separates two questions: which items a row's menu lists, and which of them are enabled. The kind
// of entry decides the first; the entry's condition and the window's current work decide the
// second.
TEST_F(LibraryMenusTest, APageRowMenuDisablesWhatTheWindowCannotDoNow)
{
    using Kind = JournalDocument::Kind;
    startLoaded();
    // Builds a summary with a new identity. With no kind the document stays unset, so the
    // directory is what remains to tell a page from a journal entry: "pages/x" gets the move item
    // and "journal/x" does not.
    const auto summary = [](std::optional<Kind> kind, const QString &directory) {
        JournalSummary made;
        made.file.id = QUuid::createUuid();
        made.file.filename = made.file.id.toString(QUuid::WithoutBraces) + QStringLiteral(".entry");
        made.file.directory = directory;
        made.text = QStringLiteral("Lisbonne");
        if (kind)
            made.document = JournalDocument{*kind, {}, std::nullopt};
        return made;
    };
    const JournalSummary page = summary(Kind::page, QStringLiteral("pages"));
    JournalSummary unreadable = page;
    unreadable.unreadable = true;
    JournalSummary conflict = page;
    conflict.hasConflict = true;
    const QString open = QStringLiteral("journal.page.open");
    const QString move = QStringLiteral("journal.page.move");
    const QString organize = QStringLiteral("journal.page.organize");
    const QString trash = QStringLiteral("journal.page.trash");

    // window is a change to the window's state for that row, left empty where none is needed.
    // shown includes the separator, while enabled lists buttons only.
    struct Row {
        const char *name;
        JournalSummary summary;
        std::function<void(State &)> window;
        QStringList shown;
        QStringList enabled;
    };
    const QStringList all{open, move, organize, QStringLiteral("—"), trash};
    // An unreadable page can still be opened but nothing else; a conflict or a label change blocks
    // just the trash; a move under way blocks moving and the trash; an open composer blocks all
    // four.
    const QList<Row> rows{
        {"a free page", page, {}, all, {open, move, organize, trash}},
        {"a journal entry",
         summary(Kind::journal, QStringLiteral("journal")),
         {},
         {open, organize, QStringLiteral("—"), trash},
         {open, organize, trash}},
        {"a page known by its folder",
         summary(std::nullopt, QStringLiteral("pages/x")),
         {},
         all,
         {open, move, organize, trash}},
        {"an entry known by its folder",
         summary(std::nullopt, QStringLiteral("journal/x")),
         {},
         {open, organize, QStringLiteral("—"), trash},
         {open, organize, trash}},
        {"an unreadable page", unreadable, {}, all, {open}},
        {"a page in conflict", conflict, {}, all, {open, move, organize}},
        {"the composer open", page, [](State &s) { s.showJournalComposer = true; }, all, {}},
        {"a move under way", page, [](State &s) { s.isMoving = true; }, all, {open, organize}},
        {"a label change under way",
         page,
         [](State &s) { s.changingOrganization = true; },
         all,
         {open, move, organize}},
    };
    for (const Row &row : rows) {
        // The window is shared by the rows, so the flags set by an earlier row are cleared before
        // the next one applies its own.
        m_window->update([](State &s) {
            s.showJournalComposer = false;
            s.isMoving = false;
            s.changingOrganization = false;
        });
        if (row.window)
            m_window->update(row.window);
        const QList<LibraryMenuItem> menu = pageRowMenu(m_window->windowModel(), row.summary);
        EXPECT_EQ(names(menu), row.shown) << row.name;
        QStringList enabled;
        for (const LibraryMenuItem &entry : menu) {
            // Separators are skipped, so the collected names can be compared with the row's
            // enabled list.
            if (entry.kind == LibraryMenuItem::Kind::button && entry.enabled)
                enabled.append(entry.name);
        }
        EXPECT_EQ(enabled, row.enabled) << row.name;
    }
    // The last row's label change is still set here, so the trash item is disabled; its text and
    // destructive mark are expected all the same.
    const QList<LibraryMenuItem> menu = pageRowMenu(m_window->windowModel(), page);
    EXPECT_EQ(item(menu, move).text, QStringLiteral("Déplacer la page"));
    EXPECT_EQ(item(menu, trash).text, QStringLiteral("Mettre à la corbeille"));
    EXPECT_TRUE(item(menu, trash).destructive);
}

} // namespace
} // namespace brivalen
