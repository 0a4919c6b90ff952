/*
 * Runs BrivalenApp twice over the same data folder to check that a stored account brings up a
 * working SyncController. The first instance creates the sync folder and is destroyed once the
 * account is saved; the second finds the account at construction. A simulated return to the
 * foreground then starts a run, whose failure is read from the sync journal.
 */
#include "app/shell/BrivalenApp.h"
#include "app/sync/SyncController.h"
#include "core/sync/NextcloudAccountStore.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/FakeKeychain.h"
#include "tests/support/TestWait.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class BrivalenAppSyncTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }

    // Builds the platform for one application. m_phase points at the source of the latest call, so
    // once the second application is built it drives that one. The keychain is shared between
    // calls, which is how the password outlives the first application.
    BrivalenApp::Platform platform()
    {
        auto fake = test::fakePlatform(m_root.path() + "/Brivalen", m_temporary.path());
        m_phase = fake.phase;
        fake.platform.keychain = m_keychain;
        return std::move(fake.platform);
    }

    QTemporaryDir m_root;
    QTemporaryDir m_temporary;
    std::shared_ptr<test::FakeKeychain> m_keychain = std::make_shared<test::FakeKeychain>();
    test::FakeScenePhaseSource *m_phase = nullptr;
};

TEST_F(BrivalenAppSyncTest, WithAKeyringTheApplicationRunsTheSyncControllerAndSyncsOnActivation)
{
    {
        // A first start makes the sync folder; the account is stored while the app is closed.
        BrivalenApp first(platform());
        ASSERT_TRUE(first.syncController());
        EXPECT_EQ(&first.sync(), first.syncController());
        EXPECT_EQ(first.syncController()->phase().kind, SyncPhase::Kind::unpaired);
        NextcloudAccount account;
        // A closed port on this machine: the run fails at once, without any network.
        account.server = QUrl("https://127.0.0.1:9");
        account.loginName = "alice";
        account.remoteRoot = "/Brivalen";
        account.pairedAt = QDateTime::currentDateTimeUtc();
        NextcloudAccountStore store(first.environment().syncDirectory() + "/account.json",
                                    m_keychain);
        store.save(account);
        store.savePassword("app-password", account);
    }
    BrivalenApp app(platform());
    SyncController *sync = app.syncController();
    ASSERT_TRUE(sync);
    // Idle rather than unpaired shows that the account written by the first instance was read
    // back.
    ASSERT_EQ(sync->phase().kind, SyncPhase::Kind::idle);
    EXPECT_TRUE(sync->isBackgroundSyncScheduled());
    // Leaves the foreground first so that becoming active is a real change of phase; the journal
    // must name that activation as the trigger of the run.
    m_phase->set(ScenePhase::background);
    m_phase->set(ScenePhase::active);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !sync->journalEntries().isEmpty(); }));
    EXPECT_EQ(sync->journalEntries().first().trigger, SyncJournalEntry::Trigger::appActive);
    // Fatal, because the next check dereferences the optional.
    ASSERT_TRUE(sync->journalEntries().first().failure);
    // Nothing listens there: the computer is online, the server does not answer.
    EXPECT_EQ(sync->journalEntries().first().failure->failureCase,
              SyncJournalEntry::Failure::Case::serverNotAnswering);
}

} // namespace
} // namespace brivalen
