/*
 * Drives one library window through the fixture and checks the state it publishes after each
 * stimulus: a call on the view model, a menu command, a capture request, an opened file, a lock or
 * an unlock. Most checks read the state right after the call, since the window reacts before the
 * call returns. Delays pass only when the scheduler is advanced by hand, while loads and vault
 * writes are awaited with a time limit. The library model is null until the library has been
 * started, so a test that touches it starts the library first. Settings and capture requests live
 * in shared objects, which is why several tests set or clear them before the window reads them.
 */
#include "app/library/LibraryViewModel.h"

#include "app/library/LibraryPageActions.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/AppCommands.h"
#include "app/services/CaptureRequests.h"
#include "tests/app/library/LibraryWindowFixture.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadListings.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestWait.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using namespace std::chrono_literals;
using Action = AppCommands::Action;
using Section = LibraryViewModel::WorkspaceSection;
using State = LibraryViewModel::State;
using test::utc;

// The state and the commands of a library window: menu commands, the presentation guard, the
// start-up, the lock, the recording and import requests.
class LibraryViewModelTest : public test::LibraryWindowFixture {};

TEST_F(LibraryViewModelTest, AFreshWindowShowsNothingAndKeepsItsPromptsSetting)
{
    // With the stored value gone, the true read below can only be the default for prompts.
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
    // Exact equality holds only if the clock gives the same instant when the state is built and
    // when it is read here.
    EXPECT_EQ(s.selectedDay, m_clock->now());
    EXPECT_FALSE(window().isCovered());

    EXPECT_TRUE(window().promptsEnabled());
    window().setPromptsEnabled(false);
    // The fallback passed here is true, so a false answer proves that the setter really stored the
    // value.
    EXPECT_FALSE(AppSettings::shared().boolean(QLatin1String(AppSettings::prompts), true));

    EXPECT_EQ(LibraryViewModel::journalScope(QStringLiteral("voice")),
              LibraryViewModel::JournalScope::voice);
    EXPECT_EQ(LibraryViewModel::calendarDestination(QStringLiteral("reminders")),
              LibraryViewModel::CalendarDestination::reminders);
    EXPECT_EQ(LibraryViewModel::knowledgeSheet(QStringLiteral("saveView")),
              LibraryViewModel::KnowledgeSheet::saveView);
    // Names are matched with their case: "voice" gives a scope, "Voice" gives none. An unknown
    // name yields an empty optional rather than some default scope.
    EXPECT_FALSE(LibraryViewModel::journalScope(QStringLiteral("Voice")));
    EXPECT_FALSE(LibraryViewModel::journalPeriod(QString()));
}

// The calendar and the reminders take the place of the content and detail columns; the
// calendar's dates move only when a day is given.
TEST_F(LibraryViewModelTest, TheCalendarDestinationClosesWhatTheDetailShowed)
{
    // The window first gets an open page, a narrowed scope, a tag and a running search, so that
    // the resets checked below have something to reset.
    const JournalEntryFile page = make(JournalDocument::Kind::page, {}, QStringLiteral("Lisbonne"));
    window().openPage(page);
    window().update([](State &s) {
        s.scope = LibraryViewModel::JournalScope::voice;
        s.selectedNoteTag = QStringLiteral("voyage");
        s.searching = true;
    });
    // The spy is created after the preparation and counts only the switch itself. One signal for
    // all the fields below means that observers never see a half-made change.
    QSignalSpy changed(&window(), &LibraryViewModel::stateChanged);

    window().showCalendarDestination(LibraryViewModel::CalendarDestination::reminders);
    // This reference is read again after later commands without being fetched anew, so it relies
    // on the window changing its state in place.
    const State &s = window().state();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(s.calendarDestination, LibraryViewModel::CalendarDestination::reminders);
    EXPECT_TRUE(s.journalPath.isEmpty());
    EXPECT_FALSE(s.showJournalComposer || s.openedMemo || s.searching);
    EXPECT_EQ(s.workspaceSection, Section::journal);
    EXPECT_EQ(s.scope, LibraryViewModel::JournalScope::all);
    EXPECT_FALSE(s.selectedNoteTag);
    // No day was passed, so both dates are still empty; they were never set before this point
    // either.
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
    // Each pass opens the calendar again because the previous one left it. The assertion before
    // leaving matters: without it, a destination that never opened would pass the last check.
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
    // The loop below uses the model directly, which would be null without this start.
    startLoaded();
    int exports = 0;
    // The second provider replaces the vault export with a counter, so the export command can be
    // observed without writing anything.
    window().setProviders({test::storeSummaries(m_environment->journalStore()),
                           [&](LibraryViewModel &) { ++exports; }});
    // What a command opens outside the window's state: the settings window, the vault export.
    struct Opened {
        int settings = 0;
        int exports = 0;
    };
    // A row that leaves out its openings expects zero of each, so it also checks that its command
    // opens neither the settings nor the export.
    struct Row {
        Action action;
        std::function<bool(const State &)> holds;
        Opened opens = {};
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
         [](const State &s) {
             return s.showJournalComposer && s.composingRecordAudio && !s.recording &&
                    s.composingDocument->kind == JournalDocument::Kind::journal;
         }},
        {Action::search,
         [](const State &s) {
             return s.searching && !s.showJournalComposer && s.workspaceSection == Section::all;
         }},
        {Action::settings, [](const State &) { return true; }, {.settings = 1}},
        {Action::today,
         [](const State &s) {
             return s.workspaceSection == Section::journal && !s.selectedNoteTag;
         }},
        {Action::importNotes, [](const State &s) { return s.showMarkdownImport; }},
        {Action::importAudio, [](const State &s) { return s.choosingImport; }},
        {Action::exportVault, [](const State &) { return true; }, {.exports = 1}},
        // The help window is the application's, not this window's: nothing here changes.
        {Action::help,
         [](const State &s) {
             return !s.showJournalComposer && !s.showOverview && !s.showTrash && !s.knowledgeSheet;
         }},
        {Action::statistics, [](const State &s) { return s.showOverview; }},
        {Action::places, [](const State &s) { return s.showPlaces; }},
        {Action::trash, [](const State &s) { return s.showTrash; }},
        {Action::movePages,
         [](const State &s) {
             return s.showBulkMove && s.bulkFiles.isEmpty() && !s.bulkDestination;
         }},
    };
    // The figure counts the rows of the table, so a new command needs both its row and a new
    // figure here.
    ASSERT_EQ(rows.size(), 17);
    for (const Row &row : rows) {
        // Names the command in the failure message, since the row's index alone would say little.
        SCOPED_TRACE(QMetaEnum::fromType<Action>().valueToKey(int(row.action)));
        // Clears what the previous row presented; otherwise a flag left over from it could satisfy
        // this row's check.
        window().dismissPresentations();
        // Leftovers that some commands have to remove: the today command drops the tag, and the
        // move command starts with no files chosen.
        window().update([](State &s) {
            s.selectedNoteTag = QStringLiteral("filtre");
            s.bulkFiles.insert(JournalEntryFile{});
        });
        // Set again for each row because the today command empties it. After the last row the text
        // must still be there, which shows that moving pages leaves the search alone.
        window().model()->setSearchText(QStringLiteral("texte"));
        bool pendingWhileActing = false;
        // Looks at the mailbox from inside the window's own announcements, the only moment at
        // which a command still waiting there while it runs could be seen.
        QMetaObject::Connection watch =
            QObject::connect(&window(), &LibraryViewModel::stateChanged, [&] {
                if (m_commands.pending())
                    pendingWhileActing = true;
            });
        // Both counters run on across the rows, so each row compares differences. For the settings
        // row the count goes from 0 to 1, a difference of 1; for the rows after it the count stays
        // at 1, a difference of 0.
        const Opened before{m_settingsOpened, exports};
        m_commands.setPending(row.action);
        // The slot writes to a variable local to this pass, so the connection must end before the
        // pass does.
        QObject::disconnect(watch);
        EXPECT_EQ(m_settingsOpened - before.settings, row.opens.settings);
        EXPECT_EQ(exports - before.exports, row.opens.exports);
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
    // Taken as a copy: the second command changes the state that the identifier was read from.
    const auto first = window().state().composingDraftID;
    m_commands.setPending(Action::newPage);
    EXPECT_NE(window().state().composingDraftID, first);
}

// The command is posted once only. It stays in the mailbox while the window is locked, and the
// unlock alone makes it run, with no second post.
TEST_F(LibraryViewModelTest, ACommandThatArrivesWhileLockedWaitsForTheUnlock)
{
    useLock();
    // The result is discarded: the call is here so that the window is in place, and locked, before
    // the command is posted.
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

// The guard is checked on both sides of its wait by moving the scheduler in exact steps, with no
// real time passing.
TEST_F(LibraryViewModelTest, TheGuardWaitsAfterClosingWhatCoversTheWindow)
{
    // The actions add different amounts, so the total tells which of them ran: 1, then 2, then 12
    // after the one worth 10, 112 after the one worth 100, and 113 at the end.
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
    // The two steps pin the limit: nothing at 599 ms, the action at 600 ms.
    m_scheduler.advance(599ms);
    EXPECT_EQ(ran, 1);
    m_scheduler.advance(1ms);
    EXPECT_EQ(ran, 2);

    // Two guarded actions while covered both run, each after its own wait.
    window().update([](State &s) { s.folderPrompt = true; });
    window().performWhenUnobstructed([&] { ran += 10; });
    // The first guarded call has already closed the folder prompt, so something else must cover
    // the window for the second call to wait as well. Counted from the first call, its action is
    // due at 600 ms; the second call comes at 300 ms and its action is due at 900 ms.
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
    // The scheduler has not moved since the call, so the action ran at once.
    EXPECT_EQ(ran, 113);
    EXPECT_TRUE(window().state().recording);
}

// The second start must be a no-op: the same model object stays in place and the start count
// remains 1. Replacing the model would leave dangling whatever still points to the first one.
TEST_F(LibraryViewModelTest, StartUpRunsOncePerWindowAndWelcomesAFirstLaunch)
{
    // A missing flag is what makes this a first launch; finishing the welcome writes it back as
    // true.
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
    // The request is consumed as soon as the window has taken it, so the same request can be made
    // again later.
    EXPECT_FALSE(m_route.showsOnboarding());
    EXPECT_TRUE(window().state().showOnboarding);
}

TEST_F(LibraryViewModelTest, AShortcutRequestAtLaunchGoesBeforeTheWelcome)
{
    AppSettings::shared().remove(QLatin1String(AppSettings::onboardingDone));
    // Posted before the start, so that the request is already waiting when the window chooses
    // between the welcome and the record sheet.
    CaptureRequests::shared().request(RecordingQuality::archive, utc(2025, 3, 10, 11));
    window().startLibrary();
    EXPECT_FALSE(window().state().showOnboarding);
    ASSERT_TRUE(window().state().recording);
    // The requested quality becomes the audio profile of the same name, and the time of the
    // request is carried over instead of the time at which it is served.
    EXPECT_EQ(window().state().recording->profile, AudioProfile::archive);
    EXPECT_EQ(window().state().recording->requestedAt, utc(2025, 3, 10, 11));
    EXPECT_FALSE(CaptureRequests::shared().pending());

    // While the sheet is open another request is dropped.
    CaptureRequests::shared().setPending(RecordingQuality::voice);
    // Dropped means that the slot is emptied too: the request must not stay behind and open a
    // second sheet once this one closes. The open sheet keeps its archive profile.
    EXPECT_FALSE(CaptureRequests::shared().pending());
    EXPECT_EQ(window().state().recording->profile, AudioProfile::archive);
}

// The unlock serves the waiting request by itself; nothing posts it a second time.
TEST_F(LibraryViewModelTest, AShortcutRequestWhileLockedIsServedAtUnlock)
{
    useLock();
    window();
    // With no time attached to the request, the recording takes the window's clock at the moment
    // it is served, as the last check shows.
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
    // Neither address is a local file, so neither is queued. The second ends like an audio file,
    // which shows that the extension alone is not enough.
    window().handleOpenedURL(QUrl(QStringLiteral("brivalen://note/x")));
    window().handleOpenedURL(QUrl(QStringLiteral("https://example.org/a.m4a")));
    EXPECT_TRUE(window().state().importQueue.isEmpty());

    // Behind the record sheet the files wait; the import opens once the sheet closes.
    window().update([&](State &s) {
        s.recording = RecordingRequest::make(AudioProfile::voice, m_clock->now());
    });
    window().handleOpenedURL(file);
    // The same file opened twice is queued twice, in order: the queue does not remove duplicates.
    window().handleOpenedURL(file);
    EXPECT_EQ(window().state().importQueue, (QList<QUrl>{file, file}));
    EXPECT_FALSE(window().state().showImport);
    // Closing the sheet is an ordinary state change, and the window reacts to it by opening the
    // import for the files that waited.
    window().update([](State &s) { s.recording.reset(); });
    EXPECT_TRUE(window().state().showImport);
    window().clearImportQueue();
    EXPECT_TRUE(window().state().importQueue.isEmpty());
}

// Separates what a lock empties, namely summaries, composer, voice index, knowledge index and
// known tags, from what it keeps: the model's lists and the record sheet.
TEST_F(LibraryViewModelTest, LockingForgetsWhatTheWindowShowedButNotTheLibrary)
{
    // The lock is put in place and opened straight away, so that the library can load normally and
    // be locked later in the test.
    useLock();
    unlock();
    const Memo memo = addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Marché"), {"courses"});
    make(JournalDocument::Kind::page, {}, QStringLiteral("Une page"));
    startLoaded();
    // The summaries and the voice index are filled some time after the load. Without these waits,
    // finding them empty after the lock would prove nothing.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return !window().state().journalSummaries.isEmpty(); }));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_environment->voiceIndex().isEmpty(); }));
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
    // The model still lists its one memo and its one page, each read before the lock.
    EXPECT_EQ(window().model()->memos().size(), 1);
    EXPECT_EQ(window().model()->journalFiles().size(), 1);
    Q_UNUSED(memo);

    // Unlocking lists the journal again.
    unlock();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return !window().state().journalSummaries.isEmpty(); }));
}

// Of the three calls, only the last meets both conditions: the application is active and the
// window is unlocked.
TEST_F(LibraryViewModelTest, ReturningToTheApplicationReadsTheVaultAgain)
{
    useLock();
    unlock();
    m_vault->load();
    startLoaded();
    // Written to the vault after the load, so the model cannot know of it before the vault is read
    // again.
    addMemo(utc(2025, 3, 2, 9), 2, QStringLiteral("Arrivé pendant l'absence"));
    window().reloadOnActivation(ScenePhase::inactive);
    EXPECT_TRUE(window().model()->memos().isEmpty());
    lock();
    window().reloadOnActivation(ScenePhase::active);
    EXPECT_TRUE(window().model()->memos().isEmpty()) << "nothing while locked";
    unlock();
    window().reloadOnActivation(ScenePhase::active);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return window().model()->memos().size() == 1; }));
}

TEST_F(LibraryViewModelTest, ErasingEverythingStartsTheWindowOver)
{
    startLoaded();
    // The signal is awaited only while the pass is still running. A spy created after the pass had
    // ended would never receive it and would run into the time limit.
    if (window().model()->isWorkingFilesPassRunning()) {
        QSignalSpy finished(window().model(), &LibraryModel::workingFilesPassFinished);
        ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    }
    window().model()->setSearchText(QStringLiteral("pluie"));
    // The open trash is what the reset has to close, and closing it is what delays the welcome by
    // 600 ms.
    window().update([](State &s) {
        s.importQueue = {QUrl::fromLocalFile(QStringLiteral("/a.m4a"))};
        s.showTrash = true;
    });
    // The search text, the queue and the trash are cleared before this call returns; only the
    // welcome comes later.
    m_environment->resetAfterErase();
    EXPECT_TRUE(window().model()->searchText().isEmpty());
    EXPECT_TRUE(window().state().importQueue.isEmpty());
    EXPECT_FALSE(window().state().showTrash);
    EXPECT_FALSE(window().state().showOnboarding) << "after the wait of a closed sheet";
    m_scheduler.advance(600ms);
    EXPECT_TRUE(window().state().showOnboarding);
}

TEST_F(LibraryViewModelTest, SidebarActionsSetTheirField)
{
    // The page actions work on the window's own state, so the change can be read back from the
    // window at once.
    window().pageActions().setChoosingOrganizationPage(true);
    EXPECT_TRUE(window().state().choosingOrganizationPage);
    window().pageActions().setChoosingOrganizationPage(false);
    EXPECT_FALSE(window().state().choosingOrganizationPage);
    // "Reprendre un brouillon" first closes what covers the library, then opens the drafts.
    window().setShowPlaces(true);
    window().openDraftsWhenUnobstructed();
    EXPECT_FALSE(window().state().showPlaces);
    EXPECT_FALSE(window().state().showDrafts);
    m_scheduler.advance(std::chrono::milliseconds(600));
    EXPECT_TRUE(window().state().showDrafts);
    // Closed again so that the second request finds the library uncovered and has to open the
    // drafts itself.
    window().setShowDrafts(false);
    EXPECT_FALSE(window().state().showDrafts);
    window().openDraftsWhenUnobstructed();
    EXPECT_TRUE(window().state().showDrafts) << "nothing to close: at once";
}

// Records the model's figures at every announcement and keeps the latest, then compares it with
// what was on disk before the start.
TEST_F(LibraryViewModelTest, TheEndOfTheLoadRedrawsTheWindowWithEverythingItRead)
{
    for (int i = 0; i < 3; ++i)
        addMemo(utc(2025, 3, 1 + i, 9), i, QStringLiteral("Mémo %1").arg(i));
    make(JournalDocument::Kind::page, {}, QStringLiteral("Une page"));
    // What the window was last told: the library's changes while it loads are told together, so
    // the last announcement, at the very end of the load, must already hold them all.
    std::optional<std::pair<qsizetype, bool>> last;
    // Declared after the record it helps to fill, it is destroyed first and takes the connection
    // with it, so the slot cannot write to a variable that is gone.
    QObject observer;
    QObject::connect(&window().windowModel(), &LibraryWindowModel::stateChanged, &observer, [&] {
        if (LibraryModel *library = window().model())
            last = {library->memos().size(), library->isLoading()};
    });
    // Starts without waiting for the load, since the announcements made during the load are what
    // is being watched.
    window().startLibrary();
    LibraryModel *library = window().model();
    ASSERT_TRUE(library);
    QSignalSpy finished(library, &LibraryModel::loaded);
    // The library is still loading here, so the spy above was set up in time to catch the end of
    // the load.
    ASSERT_TRUE(library->isLoading());
    ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->first, 3);
    // The last announcement has to come after the loading flag is lowered; otherwise the window
    // would go on showing a load that has ended.
    EXPECT_FALSE(last->second);
}

// A run that changed the vault has the library read it again. Pooled work may hold the journal's
// lock for a long stretch meanwhile: the main thread goes on answering, and the new listing lands
// once the lock is free.
TEST_F(LibraryViewModelTest, TheReadingAfterARunNeverWaitsForTheJournalsLockOnTheMainThread)
{
    addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Avant"));
    startLoaded();
    LibraryModel *library = window().model();
    // The first pass over the working files has to end before the lock is taken, so that only the
    // reading asked for below meets it.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !library->isWorkingFilesPassRunning(); }));
    ASSERT_EQ(library->memos().size(), 1);
    // Kept as a baseline: the wait at the end asks for exactly one more file, whatever the library
    // listed at the start.
    const qsizetype files = library->journalFiles().size();
    // What the run brought: a memo and a page.
    addMemo(utc(2025, 3, 2, 9), 2, QStringLiteral("Téléchargé"));
    make(JournalDocument::Kind::page, {}, QStringLiteral("Reçue"));

    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    // Declared after the watchdog, so it is destroyed before it: the lock is gone while the
    // watchdog still stands.
    test::LockHeldOnPool held(JournalEntryStore::lock());
    ASSERT_TRUE(held.isHeld());

    m_sync.raiseRevision(); // as the end of a run that changed the vault does
    // The main thread answers while the listing waits for the lock, and shows the old one.
    QTest::qWait(300);
    EXPECT_EQ(library->memos().size(), 1);
    held.release();
    // Both lists must have moved on: two memos, and the earlier number of files plus the page.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return library->memos().size() == 2 && library->journalFiles().size() == files + 1;
    }));
}

// A tag renamed in "Tags et collections" is renamed on the memos too, and one removed leaves
// them: every memo file is read and written on the pool, and so is the library's reading after
// it; the main thread lists no folder. Sync hears of each memo changed.
TEST_F(LibraryViewModelTest, ATagChangeReadsAndWritesTheMemosOnThePool)
{
    const Memo trip = addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Gare"),
                              {QStringLiteral("Voyage"), QStringLiteral("Famille")});
    const Memo work =
        addMemo(utc(2025, 3, 2, 9), 2, QStringLiteral("Bureau"), {QStringLiteral("Travail")});
    startLoaded();
    LibraryModel *library = window().model();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !library->isWorkingFilesPassRunning(); }));
    // Reads the tags back from the store, not from the model, so it shows what was written. The
    // marker for a missing memo keeps a lost file from passing for a memo without tags.
    const auto storedTags = [&](const Memo &memo) {
        for (const Memo &stored : m_environment->store().contents().memos) {
            if (stored.metadata.id == memo.metadata.id)
                return stored.metadata.tags;
        }
        return QStringList{QStringLiteral("<missing>")};
    };
    // Runs one change to its end and returns its failure, null on success. A new name renames the
    // tag; no new name removes it.
    const auto change = [&](const QString &name, const std::optional<QString> &newName) {
        // Covers the change and the reading that follows it, and ends with this function. The tags
        // are read back outside its span, because that reading goes through the store on the main
        // thread itself.
        const test::MainThreadListings listings(*m_fileSystem);
        // Two levels: the optional says whether the callback has come, the pointer inside whether
        // it brought a failure. Waiting on the pointer alone would confuse success with no answer
        // yet.
        std::optional<std::exception_ptr> result;
        window().pageActions().changeOrganization(
            JournalOrganization::Group::tag, name, newName,
            [&](std::exception_ptr failure) { result = failure; });
        EXPECT_TRUE(brivalen::test::waitFor([&] { return result.has_value(); }));
        // The library's reading after the change, too.
        EXPECT_TRUE(brivalen::test::waitFor([&] { return !library->isWorkingFilesPassRunning(); }));
        EXPECT_EQ(listings.folders(), std::string());
        return result.value_or(nullptr);
    };
    // Forgets earlier notices, so that those checked below come from the rename.
    m_sync.notices.clear();

    // The tag is found whatever its case: "voyage" matches the stored "Voyage". The new label
    // takes the place of the old one, so the order becomes "Périple", "Famille".
    EXPECT_FALSE(change(QStringLiteral("voyage"), QStringLiteral("Périple")));
    EXPECT_EQ(storedTags(trip),
              (QStringList{QStringLiteral("Périple"), QStringLiteral("Famille")}));
    EXPECT_EQ(storedTags(work), QStringList{QStringLiteral("Travail")});
    EXPECT_TRUE(m_sync.notices.contains(trip.metadata.id));
    EXPECT_FALSE(m_sync.notices.contains(work.metadata.id));
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return library->tags().contains(QStringLiteral("Périple")); }));

    // Removing the second tag leaves the first untouched: "Périple", "Famille" becomes "Périple".
    EXPECT_FALSE(change(QStringLiteral("Famille"), std::nullopt));
    EXPECT_EQ(storedTags(trip), QStringList{QStringLiteral("Périple")});
    // A bad new label is refused before anything is written.
    const std::exception_ptr refused = change(QStringLiteral("Travail"), QStringLiteral("a,b"));
    // The refusal comes through the same callback as a success, so the caller has one path to
    // handle. The flag for a change in progress must be lowered after a refusal too, as the last
    // check shows.
    EXPECT_TRUE(refused);
    EXPECT_EQ(storedTags(work), QStringList{QStringLiteral("Travail")});
    EXPECT_FALSE(window().state().changingOrganization);
}

// A memo tag renamed from "Tags et collections" is stamped after the tags' last sync as well as
// after their last edit, so that the next run counts the rename as an edit.
TEST_F(LibraryViewModelTest, ARenamedMemoTagIsStampedAfterItsLastSync)
{
    const Memo trip = addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Gare"),
                              {QStringLiteral("Voyage"), QStringLiteral("Famille")});
    startLoaded();
    LibraryModel *library = window().model();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return library->memos().size() == 1; }));
    // Another device's clock runs ahead: the tags were last synced after this one's now.
    const QDateTime synced = m_clock->now().addSecs(3600);
    // The same time is given for every field, yet only the tags may be stamped again: the title
    // keeps its time, as checked at the end.
    m_sync.synced = FieldTimestamps::uniform(synced);
    std::optional<std::exception_ptr> result;
    window().pageActions().changeOrganization(
        JournalOrganization::Group::tag, QStringLiteral("voyage"), QStringLiteral("Périple"),
        [&](std::exception_ptr failure) { result = failure; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !library->isWorkingFilesPassRunning(); }));
    // Holds a copy of the metadata, because the store's contents are read for the loop only.
    std::optional<MemoMetadata> stored;
    for (const Memo &memo : m_environment->store().contents().memos) {
        if (memo.metadata.id == trip.metadata.id)
            stored = memo.metadata;
    }
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->tags, (QStringList{QStringLiteral("Périple"), QStringLiteral("Famille")}));
    // One second after the later time: the last sync is at now plus 3600 s, so the stamp is now
    // plus 3601 s.
    EXPECT_EQ(stored->updatedAt.tags, synced.addSecs(1));
    EXPECT_EQ(stored->updatedAt.title, trip.metadata.updatedAt.title);
}

} // namespace
} // namespace brivalen
