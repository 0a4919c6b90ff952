/*
 * Follows links from a library window and reads the outcome in the window's state: the detail
 * path, the missing-note flag, the source link, the knowledge sheet and the memo sheet. The window
 * is built on first use over the base fixture's environment, and note() feeds that environment's
 * knowledge index directly, without writing entries to the store. Memos come from the real library
 * instead, so a test that opens one adds it and then calls startLoaded(). A test that needs the
 * lock sets it up before it first touches the window.
 */
#include "app/library/LibraryKnowledgeNavigation.h"

#include "app/library/LibraryViewModel.h"
#include "app/services/AppLockController.h"
#include "app/services/CaptureRequests.h"
#include "app/services/LibraryModel.h"
#include "core/foundation/Scheduler.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Sheet = LibraryViewModel::KnowledgeSheet;
using State = LibraryViewModel::State;
using test::utc;

// Links to notes, memos and sources followed in a library window whose knowledge index holds
// the notes the test gives it.
class LibraryKnowledgeNavigationTest : public test::LibraryFixture {
protected:
    // The vault identity is built from the environment's layout, which the base constructor has
    // already set up.
    LibraryKnowledgeNavigationTest()
    {
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
        m_vault = makeVault();
    }

    // Replaces the base version, which watches the fixture's own model; here the working-files
    // pass belongs to the window's model. The wait uses EXPECT so that the window is still
    // released when the pass does not end in time.
    void TearDown() override
    {
        if (m_window && m_window->model() && m_window->model()->isWorkingFilesPassRunning()) {
            QSignalSpy finished(m_window->model(), &LibraryModel::workingFilesPassFinished);
            EXPECT_TRUE(finished.wait(brivalen::test::waitLimitMs))
                << "the working-files pass never finished";
        }
        m_window.reset();
    }

    // The lock pointer is read once, when the window is built. A lockNow() after the first call to
    // window() or navigation() would leave this window without the lock.
    LibraryViewModel &window()
    {
        if (!m_window) {
            LibraryViewModel::Services services = windowServices(m_vault.get(), m_scheduler);
            services.appLock = m_lock.get();
            services.makeFinalizer = [this] { return finalizer(); };
            m_window = std::make_unique<LibraryViewModel>(std::move(services));
        }
        return *m_window;
    }
    LibraryKnowledgeNavigation &navigation() { return window().knowledgeNavigation(); }

    void startLoaded()
    {
        window().startLibrary();
        LibraryModel *model = window().model();
        ASSERT_TRUE(model);
        // A load that has already ended emits no further signal, so waiting for one then would run
        // into the time limit.
        if (model->isLoading()) {
            QSignalSpy loaded(model, &LibraryModel::loaded);
            ASSERT_TRUE(loaded.wait(brivalen::test::waitLimitMs));
        }
    }

    // A note of the index: dated, readable, of the given kind.
    JournalSummary note(const QString &text,
                        JournalDocument::Kind kind = JournalDocument::Kind::page, bool dated = true)
    {
        JournalSummary summary;
        // The 64-character field repeats one letter from a to f, chosen by how many notes exist:
        // the first note gets a's, the second b's, the seventh a's again. The fresh id is what
        // keeps notes distinct.
        summary.file = JournalEntryFile{QUuid::createUuid(),
                                        QString(64, QLatin1Char('a' + m_notes.size() % 6)),
                                        QStringLiteral("pages")};
        summary.text = text;
        // Each note is dated one day before the previous one, the first at the clock's present
        // time. An undated note keeps an empty creation date.
        if (dated)
            summary.createdAt = m_clock->now().addDays(-m_notes.size());
        summary.document = JournalDocument{kind, {}, std::nullopt};
        m_notes.append(summary);
        // The index is replaced as a whole, so it is rebuilt from all the notes so far; passing
        // just the new one would make the earlier notes unreachable.
        m_environment->setKnowledgeIndex(JournalKnowledgeIndex({}, m_notes, {}));
        return summary;
    }

    // Both settings are written before the controller is constructed, because it has to be locked
    // from the start: no time passes and no event is sent before the check below.
    void lockNow()
    {
        AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
        AppSettings::shared().setValue(QLatin1String(AppSettings::lockDelay), 0);
        m_lock =
            std::make_unique<AppLockController>(AppSettings::shared(), m_lockClock, m_authenticator,
                                                m_covers, CaptureRequests::shared());
        ASSERT_TRUE(m_lock->isLocked());
    }

    // Members are destroyed from the last to the first, so the window goes before the lock, the
    // vault and the scheduler it was given, and the lock before its clock, authenticator and
    // covers. Keep this order when adding members.
    ManualScheduler m_scheduler;
    std::unique_ptr<VaultIdentity> m_vault;
    test::FakeSuspendAwareClock m_lockClock;
    test::FakeAuthenticator m_authenticator;
    test::FakeCovers m_covers;
    std::unique_ptr<AppLockController> m_lock;
    std::unique_ptr<LibraryViewModel> m_window;
    QList<JournalSummary> m_notes;
};

TEST_F(LibraryKnowledgeNavigationTest, ALinkedNoteOpensInTheDetailPath)
{
    const JournalSummary first = note(QStringLiteral("Projet jardin"));
    const JournalSummary second = note(QStringLiteral("Semis"));
    const JournalSummary third = note(QStringLiteral("Récolte"));
    // Starting on the sidebar makes the later check on the detail column prove that following a
    // link moved it.
    window().update([](State &s) { s.preferredColumn = LibraryViewModel::SplitColumn::sidebar; });

    navigation().openLinkedNote(first.file.id);
    navigation().openLinkedNote(second.file.id);
    navigation().openLinkedNote(third.file.id);
    EXPECT_EQ(window().state().journalPath,
              QList<JournalEntryFile>({first.file, second.file, third.file}));
    EXPECT_EQ(window().state().preferredColumn, LibraryViewModel::SplitColumn::detail);
    // The recent notes run newest first, the reverse of the path.
    EXPECT_EQ(m_environment->recentlyOpenedNotes(),
              QList<QUuid>({third.file.id, second.file.id, first.file.id}));

    // Back to a note already in the path: what follows it is dropped.
    navigation().openLinkedNote(first.file.id);
    EXPECT_EQ(window().state().journalPath, QList<JournalEntryFile>{first.file});

    // Reopening the last note does not record it again.
    QSignalSpy recorded(m_environment.get(), &AppEnvironment::recentlyOpenedNotesChanged);
    // The note already heads the recent list after the previous step, so the list does not change
    // and no signal is sent.
    navigation().openLinkedNote(first.file.id);
    EXPECT_EQ(recorded.count(), 0);

    // While the composer of a new entry is shown, the note replaces it.
    window().composeEntry(false);
    navigation().openLinkedNote(second.file.id);
    EXPECT_FALSE(window().state().showJournalComposer);
    // The path holds the second note alone: the first note, which was in it before the composer
    // opened, is not kept beneath.
    EXPECT_EQ(window().state().journalPath, QList<JournalEntryFile>{second.file});
    EXPECT_FALSE(window().state().missingKnowledgeNote);
}

TEST_F(LibraryKnowledgeNavigationTest, AMissingNoteOrMemoRaisesNoteUnavailable)
{
    // The folder and the undated note are both in the index, so their rows show that being found
    // there is not enough for a link to open.
    const JournalSummary folder = note(QStringLiteral("Dossier"), JournalDocument::Kind::folder);
    const JournalSummary undated =
        note(QStringLiteral("Sans date"), JournalDocument::Kind::page, false);
    struct Row {
        const char *name;
        std::function<void()> follow;
    };
    const QList<Row> rows = {
        {"absent note", [this] { navigation().openLinkedNote(QUuid::createUuid()); }},
        {"folder", [&] { navigation().openLinkedNote(folder.file.id); }},
        {"undated note", [&] { navigation().openLinkedNote(undated.file.id); }},
        {"memo before the library",
         [this] { navigation().openLinkedMemo(QStringLiteral("01HZZZZZZZZZZZZZZZZZZZZZZZ")); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.follow();
        EXPECT_TRUE(window().state().missingKnowledgeNote);
        EXPECT_TRUE(window().state().journalPath.isEmpty());
        // Lowering the flag makes each row raise it anew, and leaves it down for the memo check
        // after the load.
        window().update([](State &s) { s.missingKnowledgeNote = false; });
    }

    startLoaded();
    navigation().openLinkedMemo(QStringLiteral("01HZZZZZZZZZZZZZZZZZZZZZZZ"));
    EXPECT_TRUE(window().state().missingKnowledgeNote) << "a memo the library does not hold";
}

TEST_F(LibraryKnowledgeNavigationTest, LinksDoNothingWhileLocked)
{
    const JournalSummary page = note(QStringLiteral("Projet"));
    lockNow();
    // One known and one unknown note are followed: unlocked, the first would fill the path and the
    // second would raise the flag. Both staying untouched shows that the lock is checked before
    // either outcome.
    navigation().openLinkedNote(page.file.id);
    navigation().openLinkedNote(QUuid::createUuid());
    navigation().openLinkedMemo(QStringLiteral("01HZZZZZZZZZZZZZZZZZZZZZZZ"));
    navigation().openSourceSelection(
        {JournalSourceLink{page.file, JournalSourceLink::Audio{12}}, QStringLiteral("Extrait")});
    EXPECT_TRUE(window().state().journalPath.isEmpty());
    EXPECT_FALSE(window().state().missingKnowledgeNote);
    EXPECT_FALSE(window().state().sourceLink);
}

TEST_F(LibraryKnowledgeNavigationTest, ASourceLinkOpensItsPreview)
{
    const JournalSummary page = note(QStringLiteral("Lecture"));
    const JournalSourceLink link{page.file, JournalSourceLink::Attachment{QUuid::createUuid(), 2}};
    navigation().openSourceSelection({link, QStringLiteral("un passage")});
    // The state keeps the link itself, with its page and attachment, apart from the excerpt passed
    // along with it.
    EXPECT_EQ(window().state().sourceLink, link);
}

TEST_F(LibraryKnowledgeNavigationTest, ClosingAKnowledgeSheetOpensWhatWasChosenInIt)
{
    // The memo goes into the store before the library loads, so that the load finds it. The note
    // can come later, since note() puts it straight into the index.
    const Memo memo = addMemo(utc(2025, 3, 1, 9), 1, QStringLiteral("Balade"));
    startLoaded();
    const JournalSummary page = note(QStringLiteral("Projet"));

    // A memo chosen, then a note: only the note opens.
    navigation().presentKnowledgeSheet(Sheet::workspace);
    // Choosing in a sheet just records the choice; knowledgeSheetDismissed() is what acts on it.
    // With both set the note wins, and the memo is cleared too, so it cannot open when a later
    // sheet closes.
    window().update([&](State &s) {
        s.pendingKnowledgeMemo = memo.metadata.id;
        s.knowledgeDestination = page.file;
    });
    navigation().knowledgeSheetDismissed();
    EXPECT_FALSE(window().state().knowledgeSheet);
    EXPECT_EQ(window().state().journalPath, QList<JournalEntryFile>{page.file});
    EXPECT_FALSE(window().state().openedKnowledgeMemo);
    EXPECT_FALSE(window().state().knowledgeDestination);
    EXPECT_FALSE(window().state().pendingKnowledgeMemo);

    // A memo alone opens in the memo sheet.
    navigation().presentKnowledgeSheet(Sheet::picker);
    window().update([&](State &s) { s.pendingKnowledgeMemo = memo.metadata.id; });
    navigation().knowledgeSheetDismissed();
    ASSERT_TRUE(window().state().openedKnowledgeMemo);
    EXPECT_EQ(window().state().openedKnowledgeMemo->metadata.id, memo.metadata.id);

    // A note link followed inside the memo sheet closes it and opens the note.
    navigation().openNoteFromMemoSheet(page.file.id);
    EXPECT_FALSE(window().state().openedKnowledgeMemo);
    EXPECT_EQ(window().state().journalPath, QList<JournalEntryFile>{page.file});

    // A link to a missing note there only closes the sheet.
    window().update([](State &s) { s.journalPath.clear(); });
    // The path was emptied first, since the page opened above would otherwise hide whether the
    // missing note added anything.
    navigation().openLinkedMemo(memo.metadata.id.rawValue());
    ASSERT_TRUE(window().state().openedKnowledgeMemo);
    navigation().openNoteFromMemoSheet(QUuid::createUuid());
    EXPECT_FALSE(window().state().openedKnowledgeMemo);
    EXPECT_TRUE(window().state().journalPath.isEmpty());
    // The same unknown id given to openLinkedNote() would raise this flag; from the memo sheet it
    // stays down.
    EXPECT_FALSE(window().state().missingKnowledgeNote);
}

TEST_F(LibraryKnowledgeNavigationTest, TheSavedViewRuleFollowsTheTimelineFilters)
{
    using Period = LibraryViewModel::JournalPeriod;
    EXPECT_EQ(navigation().currentSavedViewRule(), JournalSavedView()) << "no model, no filter";

    startLoaded();
    // The search text lives in the library model, the other filters in the window's state, so the
    // rule is gathered from both and the library has to be started first.
    window().model()->setSearchText(QStringLiteral("potager"));
    window().update([](State &s) {
        s.selectedNoteTag = QStringLiteral("jardin");
        s.selectedCollection = QStringLiteral("Été");
        s.scope = LibraryViewModel::JournalScope::voice;
    });
    struct Row {
        Period period;
        std::optional<JournalSavedView::Period> expected;
    };
    // The "all" period means no limit in time and becomes an empty period in the rule. The voice
    // scope set above has no counterpart in the expected rule either.
    const QList<Row> rows = {{Period::all, std::nullopt},
                             {Period::week, JournalSavedView::Period::week},
                             {Period::month, JournalSavedView::Period::month},
                             {Period::year, JournalSavedView::Period::year}};
    for (const Row &row : rows) {
        window().update([&](State &s) { s.period = row.period; });
        JournalSavedView expected;
        expected.query = QStringLiteral("potager");
        expected.tag = QStringLiteral("jardin");
        expected.collection = QStringLiteral("Été");
        expected.period = row.expected;
        EXPECT_EQ(navigation().currentSavedViewRule(), expected);
    }
}

TEST_F(LibraryKnowledgeNavigationTest, OneKnowledgeSheetAtATime)
{
    // The first sheet is not dismissed in between: presenting the second simply takes its place.
    navigation().presentKnowledgeSheet(Sheet::workspace);
    navigation().presentKnowledgeSheet(Sheet::saveView);
    EXPECT_EQ(window().state().knowledgeSheet, Sheet::saveView) << "one sheet at a time";
}

} // namespace
} // namespace brivalen
