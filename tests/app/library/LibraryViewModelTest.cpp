#include "app/library/LibraryViewModel.h"

#include "app/services/AppCommands.h"
#include "app/services/AppLockController.h"
#include "app/services/CaptureRequests.h"
#include "app/services/SettingsRoute.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryStore.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/shell/ShellFakes.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace brivalen {
namespace {

using namespace std::chrono_literals;
using Action = AppCommands::Action;
using Section = LibraryViewModel::WorkspaceSection;
using State = LibraryViewModel::State;
using test::utc;

using test::storeSummaries;

class LibraryViewModelTest : public test::LibraryFixture {
protected:
    LibraryViewModelTest()
    {
        CaptureRequests::shared().setPending(std::nullopt);
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
        m_vault = makeVault();
    }

    void TearDown() override
    {
        if (m_window && m_window->model() && m_window->model()->isWorkingFilesPassRunning()) {
            QSignalSpy finished(m_window->model(), &LibraryModel::workingFilesPassFinished);
            finished.wait(20000);
        }
        m_window.reset();
        CaptureRequests::shared().setPending(std::nullopt);
        CaptureRequests::shared().setRequestedAt(std::nullopt);
    }

    // A lock that is on: the application starts locked.
    void useLock()
    {
        AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
        AppSettings::shared().setValue(QLatin1String(AppSettings::lockDelay), 0);
        m_lock =
            std::make_unique<AppLockController>(AppSettings::shared(), m_lockClock, m_authenticator,
                                                m_covers, CaptureRequests::shared());
    }
    void unlock()
    {
        m_lock->unlock();
        m_authenticator.answer(OwnerAuthenticationResult::Outcome::success);
        ASSERT_FALSE(m_lock->isLocked());
    }
    void lock()
    {
        m_lock->scenePhaseChanged(ScenePhase::background);
        ASSERT_TRUE(m_lock->isLocked());
    }

    LibraryViewModel &window()
    {
        if (!m_window) {
            LibraryViewModel::Services services = windowServices(m_vault.get(), m_scheduler);
            services.appLock = m_lock.get();
            services.commands = &m_commands;
            services.settingsRoute = &m_route;
            services.captureRequests = &CaptureRequests::shared();
            services.openSettingsWindow = [this] { ++m_settingsOpened; };
            services.makeFinalizer = [this] { return finalizer(); };
            m_window = std::make_unique<LibraryViewModel>(std::move(services));
            m_window->setProviders({storeSummaries(m_environment->journalStore()), {}});
        }
        return *m_window;
    }

    // Starts the window's library and waits until it is loaded.
    void startLoaded()
    {
        window().startLibrary();
        LibraryModel *model = window().model();
        ASSERT_TRUE(model);
        if (model->isLoading()) {
            QSignalSpy loaded(model, &LibraryModel::loaded);
            ASSERT_TRUE(loaded.wait(20000));
        }
    }

    void waitForWrite()
    {
        QSignalSpy finished(&window(), &LibraryViewModel::journalWriteFinished);
        ASSERT_TRUE(finished.wait(20000));
    }

    JournalEntryFile make(JournalDocument::Kind kind, const QList<QUuid> &folders,
                          const QString &text, QUuid *id = nullptr)
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = m_clock->now();
        fields.text = text;
        fields.document = JournalDocument{kind, folders, std::nullopt};
        if (id)
            *id = fields.id;
        return m_environment->journalStore().createEntry(fields);
    }

    QList<JournalEntryFile> currentFiles(const QUuid &id)
    {
        const JournalEntryStore store = m_environment->journalStore();
        QList<JournalEntryFile> files;
        for (const JournalEntryFile &file : store.contents().files) {
            if (file.id == id)
                files.append(file);
        }
        return store.currentRevisions(files);
    }

    ManualScheduler m_scheduler;
    AppCommands m_commands;
    SettingsRoute m_route;
    std::unique_ptr<VaultIdentity> m_vault;
    test::FakeSuspendAwareClock m_lockClock;
    test::FakeAuthenticator m_authenticator;
    test::FakeCovers m_covers;
    std::unique_ptr<AppLockController> m_lock;
    std::unique_ptr<LibraryViewModel> m_window;
    int m_settingsOpened = 0;
};

TEST_F(LibraryViewModelTest, AFreshWindowShowsNothingAndKeepsItsPromptsSetting)
{
    AppSettings::shared().remove(QLatin1String(AppSettings::prompts));
    const State &s = window().state();
    EXPECT_EQ(window().model(), nullptr);
    EXPECT_TRUE(s.journalSummaries.isEmpty());
    EXPECT_TRUE(s.journalLoading);
    EXPECT_EQ(s.workspaceSection, Section::all);
    EXPECT_EQ(s.scope, LibraryViewModel::JournalScope::all);
    EXPECT_EQ(s.period, LibraryViewModel::JournalPeriod::all);
    EXPECT_FALSE(s.notice || s.folderError || s.recording || s.showTrash || s.showOnboarding);
    EXPECT_TRUE(s.overview.complete);
    EXPECT_EQ(s.overview.words, 0);
    EXPECT_EQ(s.selectedDay, m_clock->now());
    EXPECT_FALSE(window().isCovered());

    EXPECT_TRUE(window().promptsEnabled());
    window().setPromptsEnabled(false);
    EXPECT_FALSE(AppSettings::shared().boolean(QLatin1String(AppSettings::prompts), true));

    EXPECT_EQ(LibraryViewModel::journalScope(QStringLiteral("voice")),
              LibraryViewModel::JournalScope::voice);
    EXPECT_EQ(LibraryViewModel::calendarDestination(QStringLiteral("reminders")),
              LibraryViewModel::CalendarDestination::reminders);
    EXPECT_EQ(LibraryViewModel::knowledgeSheet(QStringLiteral("saveView")),
              LibraryViewModel::KnowledgeSheet::saveView);
    EXPECT_FALSE(LibraryViewModel::journalScope(QStringLiteral("Voice")));
    EXPECT_FALSE(LibraryViewModel::journalPeriod(QString()));
}

// The calendar and the reminders take the place of the content and detail columns; the
// calendar's dates move only when a day is given.
TEST_F(LibraryViewModelTest, TheCalendarDestinationClosesWhatTheDetailShowed)
{
    const JournalEntryFile page = make(JournalDocument::Kind::page, {}, QStringLiteral("Lisbonne"));
    window().openPage(page);
    window().update([](State &s) {
        s.scope = LibraryViewModel::JournalScope::voice;
        s.selectedNoteTag = QStringLiteral("voyage");
        s.searching = true;
    });
    QSignalSpy changed(&window(), &LibraryViewModel::stateChanged);

    window().showCalendarDestination(LibraryViewModel::CalendarDestination::reminders);
    const State &s = window().state();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(s.calendarDestination, LibraryViewModel::CalendarDestination::reminders);
    EXPECT_TRUE(s.journalPath.isEmpty());
    EXPECT_FALSE(s.showJournalComposer || s.openedMemo || s.searching);
    EXPECT_EQ(s.workspaceSection, Section::journal);
    EXPECT_EQ(s.scope, LibraryViewModel::JournalScope::all);
    EXPECT_FALSE(s.selectedNoteTag);
    EXPECT_FALSE(s.calendarDate || s.calendarSelectedDay);
    EXPECT_EQ(s.currentSidebarItem(), SidebarItem::reminders());
    EXPECT_EQ(s.newItemTitle(), QStringLiteral("Nouveau rappel"));

    const QDateTime day = utc(2025, 3, 4, 10);
    window().showCalendarDestination(LibraryViewModel::CalendarDestination::calendar, day);
    EXPECT_EQ(s.calendarDestination, LibraryViewModel::CalendarDestination::calendar);
    EXPECT_EQ(s.calendarDate, day);
    EXPECT_EQ(s.calendarSelectedDay, day);
    window().showCalendarDestination(LibraryViewModel::CalendarDestination::reminders);
    EXPECT_EQ(s.calendarDate, day) << "the reminders leave the calendar's dates alone";

    // Whatever opens something else in the window leaves the destination.
    const std::vector<std::pair<const char *, std::function<void()>>> leaving{
        {"open a page", [&] { window().openPage(page); }},
        {"compose", [&] { window().composeEntry(false); }},
        {"select a section", [&] { window().selectSection(Section::all); }},
        {"dismiss everything", [&] { window().dismissPresentations(); }},
    };
    for (const auto &[name, leave] : leaving) {
        window().showCalendarDestination(LibraryViewModel::CalendarDestination::calendar);
        ASSERT_TRUE(s.calendarDestination) << name;
        leave();
        EXPECT_FALSE(s.calendarDestination) << name;
    }
}

// Every menu command, through the mailbox: emptied first, then performed.
TEST_F(LibraryViewModelTest, EachCommandChangesTheWindowAsItSays)
{
    startLoaded();
    struct Row {
        Action action;
        std::function<bool(const State &)> holds;
    };
    const QList<Row> rows = {
        {Action::quickCapture,
         [](const State &s) {
             return s.knowledgeSheet == LibraryViewModel::KnowledgeSheet::capture;
         }},
        {Action::knowledgeWorkspace,
         [](const State &s) {
             return s.knowledgeSheet == LibraryViewModel::KnowledgeSheet::workspace;
         }},
        {Action::openNote,
         [](const State &s) {
             return s.knowledgeSheet == LibraryViewModel::KnowledgeSheet::picker;
         }},
        {Action::write,
         [](const State &s) {
             return s.showJournalComposer &&
                    s.composingDocument->kind == JournalDocument::Kind::journal &&
                    !s.composingRecordAudio;
         }},
        {Action::newPage,
         [](const State &s) {
             return s.showJournalComposer && s.workspaceSection == Section::pages &&
                    s.composingDocument->kind == JournalDocument::Kind::page;
         }},
        {Action::record,
         [](const State &s) { return s.showJournalComposer && s.composingRecordAudio; }},
        {Action::search,
         [](const State &s) {
             return s.searching && !s.showJournalComposer && s.workspaceSection == Section::all;
         }},
        {Action::settings, [](const State &) { return true; }},
        {Action::today,
         [](const State &s) {
             return s.workspaceSection == Section::journal && !s.selectedNoteTag;
         }},
        {Action::importNotes, [](const State &s) { return s.showMarkdownImport; }},
        {Action::importAudio, [](const State &s) { return s.choosingImport; }},
        {Action::exportVault, [](const State &) { return true; }},
        {Action::help, [](const State &) { return true; }},
        {Action::statistics, [](const State &s) { return s.showOverview; }},
        {Action::places, [](const State &s) { return s.showPlaces; }},
        {Action::trash, [](const State &s) { return s.showTrash; }},
        {Action::movePages,
         [](const State &s) {
             return s.showBulkMove && s.bulkFiles.isEmpty() && !s.bulkDestination;
         }},
    };
    ASSERT_EQ(rows.size(), 17);
    for (const Row &row : rows) {
        SCOPED_TRACE(QMetaEnum::fromType<Action>().valueToKey(int(row.action)));
        window().dismissPresentations();
        window().update([](State &s) {
            s.selectedNoteTag = QStringLiteral("filtre");
            s.bulkFiles.insert(JournalEntryFile{});
        });
        window().model()->setSearchText(QStringLiteral("texte"));
        bool pendingWhileActing = false;
        QMetaObject::Connection watch =
            QObject::connect(&window(), &LibraryViewModel::stateChanged, [&] {
                if (m_commands.pending())
                    pendingWhileActing = true;
            });
        m_commands.setPending(row.action);
        QObject::disconnect(watch);
        EXPECT_FALSE(pendingWhileActing) << "the mailbox is emptied before the command runs";
        EXPECT_FALSE(m_commands.pending());
        EXPECT_TRUE(row.holds(window().state()));
    }
    EXPECT_EQ(m_settingsOpened, 1);
    EXPECT_EQ(window().model()->searchText(), QStringLiteral("texte"));
    m_commands.setPending(Action::today);
    EXPECT_TRUE(window().model()->searchText().isEmpty());

    // The same command twice in a row runs twice: two composers, two draft identifiers.
    m_commands.setPending(Action::newPage);
    const auto first = window().state().composingDraftID;
    m_commands.setPending(Action::newPage);
    EXPECT_NE(window().state().composingDraftID, first);
}

TEST_F(LibraryViewModelTest, ACommandThatArrivesWhileLockedWaitsForTheUnlock)
{
    useLock();
    window();
    m_commands.setPending(Action::trash);
    EXPECT_EQ(m_commands.pending(), Action::trash) << "nothing runs under the cover";
    EXPECT_FALSE(window().state().showTrash);
    EXPECT_FALSE(window().workspaceCommand()) << "the menus find no window while locked";
    unlock();
    EXPECT_FALSE(m_commands.pending());
    EXPECT_TRUE(window().state().showTrash);
    EXPECT_TRUE(window().workspaceCommand());
}

TEST_F(LibraryViewModelTest, TheGuardWaitsAfterClosingWhatCoversTheWindow)
{
    int ran = 0;
    // Nothing covers: at once, and the transient state is reset anyway.
    window().showNotice(QStringLiteral("Avis"));
    window().update([](State &s) { s.knowledgeSheet = LibraryViewModel::KnowledgeSheet::picker; });
    window().performWhenUnobstructed([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(window().state().notice);
    EXPECT_FALSE(window().state().knowledgeSheet);

    // The composer covers: it closes, and the action waits 0.6 s.
    window().composeEntry(false);
    window().performWhenUnobstructed([&] { ++ran; });
    EXPECT_FALSE(window().state().showJournalComposer);
    m_scheduler.advance(599ms);
    EXPECT_EQ(ran, 1);
    m_scheduler.advance(1ms);
    EXPECT_EQ(ran, 2);

    // Two guarded actions while covered both run, each after its own wait.
    window().update([](State &s) { s.folderPrompt = true; });
    window().performWhenUnobstructed([&] { ran += 10; });
    window().update([](State &s) { s.showOverview = true; });
    m_scheduler.advance(300ms);
    window().performWhenUnobstructed([&] { ran += 100; });
    m_scheduler.advance(300ms);
    EXPECT_EQ(ran, 12);
    m_scheduler.advance(300ms);
    EXPECT_EQ(ran, 112);

    // An open record sheet does not cover and stays open.
    window().update([&](State &s) {
        s.recording = RecordingRequest::make(AudioProfile::voice, m_clock->now());
    });
    window().performWhenUnobstructed([&] { ++ran; });
    EXPECT_EQ(ran, 113);
    EXPECT_TRUE(window().state().recording);
}

TEST_F(LibraryViewModelTest, StartUpRunsOncePerWindowAndWelcomesAFirstLaunch)
{
    AppSettings::shared().remove(QLatin1String(AppSettings::onboardingDone));
    startLoaded();
    LibraryModel *model = window().model();
    EXPECT_TRUE(window().state().showOnboarding);
    window().startLibrary();
    EXPECT_EQ(window().model(), model);
    EXPECT_EQ(window().startCount(), 1);
    EXPECT_TRUE(m_vault->configurationReadable());

    window().finishOnboarding();
    EXPECT_FALSE(window().state().showOnboarding);
    EXPECT_TRUE(AppSettings::shared().boolean(QLatin1String(AppSettings::onboardingDone)));

    // The settings ask for the welcome again.
    m_route.setShowsOnboarding(true);
    EXPECT_FALSE(m_route.showsOnboarding());
    EXPECT_TRUE(window().state().showOnboarding);
}

TEST_F(LibraryViewModelTest, AShortcutRequestAtLaunchGoesBeforeTheWelcome)
{
    AppSettings::shared().remove(QLatin1String(AppSettings::onboardingDone));
    CaptureRequests::shared().request(RecordingQuality::archive, utc(2025, 3, 10, 11));
    window().startLibrary();
    EXPECT_FALSE(window().state().showOnboarding);
    ASSERT_TRUE(window().state().recording);
    EXPECT_EQ(window().state().recording->profile, AudioProfile::archive);
    EXPECT_EQ(window().state().recording->requestedAt, utc(2025, 3, 10, 11));
    EXPECT_FALSE(CaptureRequests::shared().pending());

    // While the sheet is open another request is dropped.
    CaptureRequests::shared().setPending(RecordingQuality::voice);
    EXPECT_FALSE(CaptureRequests::shared().pending());
    EXPECT_EQ(window().state().recording->profile, AudioProfile::archive);
}

TEST_F(LibraryViewModelTest, AShortcutRequestWhileLockedIsServedAtUnlock)
{
    useLock();
    window();
    CaptureRequests::shared().setRequestedAt(std::nullopt);
    CaptureRequests::shared().setPending(RecordingQuality::voice);
    EXPECT_TRUE(CaptureRequests::shared().pending());
    EXPECT_FALSE(window().state().recording);
    unlock();
    EXPECT_FALSE(CaptureRequests::shared().pending());
    ASSERT_TRUE(window().state().recording);
    EXPECT_EQ(window().state().recording->profile, AudioProfile::voice);
    EXPECT_EQ(window().state().recording->requestedAt, m_clock->now());
}

TEST_F(LibraryViewModelTest, FilesOpenedWithTheApplicationWaitForTheImport)
{
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/musique/a.m4a"));
    window().handleOpenedURL(QUrl(QStringLiteral("brivalen://note/x")));
    window().handleOpenedURL(QUrl(QStringLiteral("https://example.org/a.m4a")));
    EXPECT_TRUE(window().state().importQueue.isEmpty());

    // Behind the record sheet the files wait; the import opens once the sheet closes.
    window().update([&](State &s) {
        s.recording = RecordingRequest::make(AudioProfile::voice, m_clock->now());
    });
    window().handleOpenedURL(file);
    window().handleOpenedURL(file);
    EXPECT_EQ(window().state().importQueue, (QList<QUrl>{file, file}));
    EXPECT_FALSE(window().state().showImport);
    window().update([](State &s) { s.recording.reset(); });
    EXPECT_TRUE(window().state().showImport);
    window().clearImportQueue();
    EXPECT_TRUE(window().state().importQueue.isEmpty());
}

TEST_F(LibraryViewModelTest, LockingForgetsWhatTheWindowShowedButNotTheLibrary)
{
    useLock();
    unlock();
    const Memo memo = addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Marché"), {"courses"});
    make(JournalDocument::Kind::page, {}, QStringLiteral("Une page"));
    startLoaded();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !window().state().journalSummaries.isEmpty(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_environment->voiceIndex().isEmpty(); }, 20000));
    EXPECT_EQ(m_environment->knownTags(), QStringList{QStringLiteral("courses")});
    window().composeEntry(true);
    window().update([&](State &s) {
        s.recording = RecordingRequest::make(AudioProfile::voice, m_clock->now());
    });

    lock();
    const State &s = window().state();
    EXPECT_TRUE(s.journalSummaries.isEmpty());
    EXPECT_FALSE(s.showJournalComposer);
    EXPECT_TRUE(s.recording) << "the record sheet stays";
    EXPECT_TRUE(m_environment->voiceIndex().isEmpty());
    EXPECT_TRUE(m_environment->knowledgeIndex().notes().isEmpty());
    EXPECT_TRUE(m_environment->knownTags().isEmpty());
    EXPECT_EQ(window().model()->memos().size(), 1);
    EXPECT_EQ(window().model()->journalFiles().size(), 1);
    Q_UNUSED(memo);

    // Unlocking lists the journal again.
    unlock();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !window().state().journalSummaries.isEmpty(); }, 20000));
}

TEST_F(LibraryViewModelTest, ReturningToTheApplicationReadsTheVaultAgain)
{
    useLock();
    unlock();
    m_vault->load();
    startLoaded();
    addMemo(utc(2025, 3, 2, 9), 2, QStringLiteral("Arrivé pendant l'absence"));
    window().reloadOnActivation(ScenePhase::inactive);
    EXPECT_TRUE(window().model()->memos().isEmpty());
    lock();
    window().reloadOnActivation(ScenePhase::active);
    EXPECT_TRUE(window().model()->memos().isEmpty()) << "nothing while locked";
    unlock();
    window().reloadOnActivation(ScenePhase::active);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().model()->memos().size() == 1; }, 20000));
}

TEST_F(LibraryViewModelTest, ErasingEverythingStartsTheWindowOver)
{
    startLoaded();
    if (window().model()->isWorkingFilesPassRunning()) {
        QSignalSpy finished(window().model(), &LibraryModel::workingFilesPassFinished);
        ASSERT_TRUE(finished.wait(20000));
    }
    window().model()->setSearchText(QStringLiteral("pluie"));
    window().update([](State &s) {
        s.importQueue = {QUrl::fromLocalFile(QStringLiteral("/a.m4a"))};
        s.showTrash = true;
    });
    m_environment->resetAfterErase();
    EXPECT_TRUE(window().model()->searchText().isEmpty());
    EXPECT_TRUE(window().state().importQueue.isEmpty());
    EXPECT_FALSE(window().state().showTrash);
    EXPECT_FALSE(window().state().showOnboarding) << "after the wait of a closed sheet";
    m_scheduler.advance(600ms);
    EXPECT_TRUE(window().state().showOnboarding);
}

// A summary build that holds until the test lets it go.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic_int entered{0};
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
    void wait()
    {
        ++entered;
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
    }
};

TEST_F(LibraryViewModelTest, ARefreshWhoseKeyChangedDropsItsResult)
{
    useLock();
    unlock();
    make(JournalDocument::Kind::page, {}, QStringLiteral("Première"));
    auto gate = std::make_shared<Gate>();
    const auto summaries = storeSummaries(m_environment->journalStore());
    window().setProviders({[gate, summaries](const QList<JournalEntryFile> &files, bool passages,
                                             const CancellationCheck &cancelled) {
                               gate->wait();
                               return summaries(files, passages, cancelled);
                           },
                           {}});
    startLoaded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->entered.load() > 0; }, 20000));
    QSignalSpy published(&window(), &LibraryViewModel::journalSummariesPublished);
    lock();
    gate->release();
    QTest::qWait(200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(published.isEmpty());
    EXPECT_TRUE(window().state().journalSummaries.isEmpty());
    EXPECT_TRUE(window().state().journalLoading);

    unlock();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window().state().journalSummaries.size() == 1; }, 20000));
    EXPECT_FALSE(window().state().journalLoading);
    EXPECT_EQ(window().state().overview.words, 1);
    EXPECT_TRUE(window().state().overview.complete);
    // The full index follows 0.4 s later, on the window's clock.
    EXPECT_FALSE(m_environment->knowledgeIndex().isReady());
    m_scheduler.advance(400ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_environment->knowledgeIndex().isReady(); }, 20000));
}

TEST_F(LibraryViewModelTest, AWrittenPageIsFoundBySearchAfterTheReload)
{
    useLock();
    unlock();
    startLoaded();
    const JournalEntryFile page =
        make(JournalDocument::Kind::page, {}, QStringLiteral("Randonnée au Vercors\n\nLe sentier"));
    // Words only in an attached list are found once the full index has read it.
    JournalEntryStore::Update update{QStringLiteral("Randonnée au Vercors\n\nLe sentier")};
    update.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("sac.txt"), QByteArray("Crampons, gourde, carte")}};
    m_environment->journalStore().updateEntry(page, update, m_clock->now());
    window().model()->reload();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window().state().journalSummaries.size() == 1; }, 20000));
    EXPECT_EQ(window().state().journalSummaries.first().title(),
              QStringLiteral("Randonnée au Vercors"));
    EXPECT_TRUE(m_environment->searchNotes(QStringLiteral("crampons")).isEmpty());
    // The quick summaries are searched one by one until the full index is built.
    EXPECT_FALSE(m_environment->knowledgeIndex().isReady());
    EXPECT_EQ(m_environment->searchNotes(QStringLiteral("randonnee")).size(), 1);
    m_scheduler.advance(400ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_environment->knowledgeIndex().isReady(); }, 20000));
    const QList<JournalSummary> found = m_environment->searchNotes(QStringLiteral("vercors sent"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().displayTitle, QStringLiteral("Randonnée au Vercors"));
    EXPECT_TRUE(m_environment->searchNotes(QStringLiteral("chamonix")).isEmpty());
    EXPECT_EQ(m_environment->searchNotes(QStringLiteral("crampons")).size(), 1);
    EXPECT_EQ(window().state().journalSummaries.first().passages.size(), 1);
}

class LibraryUndoTest : public LibraryViewModelTest {
protected:
    void SetUp() override
    {
        m_vault->load();
        make(JournalDocument::Kind::folder, {}, QStringLiteral("A"), &m_a);
        make(JournalDocument::Kind::folder, {}, QStringLiteral("B"), &m_b);
        m_page = make(JournalDocument::Kind::page, {m_a}, QStringLiteral("P"), &m_p);
        startLoaded();
        // The working-files pass of the load would report the move below as a change of its own
        // if it ended after it; the counts of sync notices are about the window's writes alone.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !window().model()->isWorkingFilesPassRunning(); }, 20000));
        // The page goes from A to B; the notice offers its undo.
        window().update([](State &s) { s.isMoving = true; });
        window().saveMove(m_page, {m_b}, {m_p}, true, {m_a}, {m_p});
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

    JournalEntry current()
    {
        const auto files = currentFiles(m_p);
        EXPECT_EQ(files.size(), 1);
        return m_environment->journalStore().load(files.constFirst());
    }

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
    EXPECT_EQ(m_sync.notices.size(), 2);
}

TEST_F(LibraryUndoTest, UndoIsRefusedAfterAnEdit)
{
    const JournalEntryStore store = m_environment->journalStore();
    JournalEntryStore::Update edit;
    edit.text = QStringLiteral("P modifiée");
    store.updateEntry(currentFiles(m_p).constFirst(), edit, m_clock->now().addSecs(60));
    expectRefused();
    EXPECT_EQ(current().document->folders, QList<QUuid>{m_b});
}

TEST_F(LibraryUndoTest, UndoIsRefusedAfterASecondMove)
{
    const JournalEntryStore store = m_environment->journalStore();
    store.undoMove(currentFiles(m_p).constFirst(), {m_a}, {m_p}, m_clock->now().addSecs(60));
    expectRefused();
    EXPECT_EQ(current().document->folders, QList<QUuid>{m_a});
    EXPECT_EQ(currentFiles(m_p).size(), 1);
}

TEST_F(LibraryUndoTest, UndoIsRefusedWhileThePageHasTwoVersions)
{
    // Another device's version of the same page, arrived by sync: a second current revision.
    const JournalEntryStore store = m_environment->journalStore();
    const JournalEntry mine = store.load(currentFiles(m_p).constFirst());
    JournalEntry::Fields fields;
    fields.id = m_p;
    fields.createdAt = mine.createdAt;
    fields.text = QStringLiteral("P, ailleurs");
    fields.document = mine.document;
    const JournalEntry other = JournalEntry::make(fields);
    const QByteArray bytes = other.encoded();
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
    window().closeNotice();
    JournalSummary folder;
    folder.file = currentFiles(m_b).constFirst();
    folder.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
    window().update([&](State &s) { s.isMoving = true; });
    window().confirmFolderDeletion(folder);
    EXPECT_FALSE(window().state().notice) << "refused while another write runs";
    window().update([&](State &s) { s.isMoving = false; });
    window().confirmFolderDeletion(folder);
    waitForWrite();
    ASSERT_TRUE(window().state().notice);
    EXPECT_EQ(window().state().notice->message,
              QStringLiteral("Dossier supprimé, pages conservées."));
    EXPECT_FALSE(window().state().notice->undo);
    EXPECT_EQ(window().state().workspaceSection, Section::pages);
    EXPECT_TRUE(window().state().selectedFolders.isEmpty());
    EXPECT_TRUE(current().document->folders.isEmpty());
}

TEST(LibraryOrdersTest, TimelineAndNamesSortAsTheUserExpects)
{
    using Item = LibraryViewModel::TimelineItem;
    const QDateTime day = utc(2025, 3, 1, 9);
    QList<Item> items = {{QStringLiteral("written.b"), std::nullopt, Memo{}},
                         {QStringLiteral("written.a"), day, Memo{}},
                         {QStringLiteral("voice.z"), std::nullopt, Memo{}},
                         {QStringLiteral("voice.a"), day, Memo{}},
                         {QStringLiteral("written.c"), day.addDays(1), Memo{}}};
    LibraryViewModel::sortTimelineItems(items);
    QStringList ids;
    for (const Item &item : items)
        ids.append(item.id);
    EXPECT_EQ(ids, (QStringList{"written.c", "voice.a", "written.a", "voice.z", "written.b"}));

    QList<Item> none;
    LibraryViewModel::sortTimelineItems(none);
    EXPECT_TRUE(none.isEmpty());

    QStringList names = {"Tag 10", "tag 2", "Été", "abc", "Tag 2"};
    LibraryViewModel::sortNames(names);
    EXPECT_EQ(names.indexOf("tag 2") + 1, names.indexOf("Tag 2")) << "equal names keep their order";
    EXPECT_LT(names.indexOf("Tag 2"), names.indexOf("Tag 10"));
    EXPECT_LT(names.indexOf("abc"), names.indexOf("Été"));
}

} // namespace
} // namespace brivalen
