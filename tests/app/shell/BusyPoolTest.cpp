/*
 * Checks that the application's pooled work still finishes when the shared work pool has one or
 * two free threads. A first application instance builds a vault of 160 memos and 40 entries and
 * stores a server account; a second opens the same data on the reduced pool. Three rounds then
 * start a sync, a versions read, a working-files pass and reloads together, and wait for the sync,
 * the read and the pass to report back. The pool belongs to the process, so the threads held on
 * purpose are released in TearDown.
 */
#include "app/compose/JournalComposeVersions.h"
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/services/LibraryModel.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "app/sync/SyncController.h"
#include "core/foundation/WorkPool.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/app/sync/ServerAccount.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/ApacheNextcloudServer.h"
#include "tests/support/FakeKeychain.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The work pool as a two-core machine has it, or smaller, with some of its threads held on
// purpose by work that waits (as pooled work waiting for a lock does): what is left is all the
// application's own pooled work can count on.
struct Pool {
    const char *name;
    int threads;
    // Has to stay below threads, or nothing is left to run the application's work: {2, 1} leaves
    // one thread free, as {1, 0} does, and {2, 0} leaves two.
    int held;
};

// GoogleTest finds this by argument-dependent lookup and prints the pool's name instead of its raw
// bytes.
void PrintTo(const Pool &pool, std::ostream *out)
{
    *out << pool.name;
}

class BusyPoolTest : public ::testing::TestWithParam<Pool> {
protected:
    void SetUp() override
    {
        const QString reason = test::ApacheNextcloudServer::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << "local Nextcloud server unavailable: " << reason.toStdString();
        ASSERT_TRUE(m_server.start()) << m_server.error().toStdString();
        test::resetShellState();
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
        m_threads = workPool().maxThreadCount();
    }

    void TearDown() override
    {
        // Released before the wait: the held tasks block on m_release, so waitForDone() would
        // otherwise not return.
        m_release.release(m_held);
        workPool().waitForDone();
        workPool().setMaxThreadCount(m_threads);
    }

    // Holds a thread of the work pool until the test ends.
    void holdAPoolThread()
    {
        QSemaphore started;
        workPool().start([this, &started] {
            started.release();
            m_release.acquire();
        });
        // Waits until the task is really running, so the thread is taken before the application
        // starts. m_held then grows by one, for the permit TearDown has to release.
        ASSERT_TRUE(started.tryAcquire(1, test::waitLimitMs));
        ++m_held;
    }

    test::ApacheNextcloudServer m_server;
    std::shared_ptr<test::FakeKeychain> m_keychain = std::make_shared<test::FakeKeychain>();
    QSemaphore m_release;
    int m_held = 0;
    int m_threads = 0;
};

TEST_P(BusyPoolTest, SyncRunsReloadsAndBackgroundReadingsAllEndWithAFullPool)
{
    const Pool pool = GetParam();
    QTemporaryDir root;
    const QString data = root.filePath("Brivalen");
    {
        // The vault: enough memos and entries that every listing and pass is spread in chunks.
        auto fake = test::fakePlatform(data, root.filePath("tmp"));
        fake.platform.keychain = m_keychain;
        // Lives in its own block so that it is gone before the pool shrinks and before the second
        // instance opens the same data folder.
        BrivalenApp first(std::move(fake.platform));
        ASSERT_TRUE(first.start({QStringLiteral("brivalen")}));
        AppEnvironment &environment = first.environment();
        const QDateTime start = QDateTime(QDate(2026, 11, 2), QTime(8, 0), QTimeZone::utc());
        for (int number = 0; number < 160; ++number) {
            MemoMetadata metadata = test::sampleMetadata(start.addSecs(number * 60), number);
            metadata.title = QStringLiteral("Souvenir %1").arg(number);
            const QString audio = root.filePath(QStringLiteral("audio-%1.m4a").arg(number));
            test::writeFile(audio, QByteArray(600, 'a'));
            environment.store().insert(audio, metadata);
        }
        for (int number = 0; number < 40; ++number)
            environment.journalStore().createEntry(
                test::fields(QStringLiteral("Entrée %1\n\nAu marché de Noël.").arg(number)));
        test::storeServerAccount(environment, m_server, m_keychain);
    }

    // Shrunk before the threads are held and before the application starts, so that its first
    // loading also runs on what is left.
    workPool().setMaxThreadCount(pool.threads);
    for (int held = 0; held < pool.held; ++held)
        holdAPoolThread();
    const test::MainThreadWatchdog watchdog;

    auto fake = test::fakePlatform(data, root.filePath("tmp"));
    fake.platform.keychain = m_keychain;
    fake.platform.caBundle = m_server.rootCertificate();
    BrivalenApp app(std::move(fake.platform));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    SyncController *sync = app.syncController();
    ASSERT_TRUE(sync && sync->account());
    LibraryViewModel &window = app.mainWindows().constFirst()->libraryView()->viewModel();
    ASSERT_TRUE(test::waitFor([&] { return window.model() && !window.model()->isLoading(); }));
    LibraryModel *library = window.model();
    const JournalEntryStore store = app.environment().journalStore();
    // constFirst() needs a non-empty list, hence the wait above for the model to finish loading.
    const JournalEntryFile revision = library->journalFiles().constFirst();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // New spies start from zero in each round and are connected before the work begins, so a
        // count above zero means a signal received during this round.
        QSignalSpy runs(sync, &SyncController::journalEntriesChanged);
        QSignalSpy pass(library, &LibraryModel::workingFilesPassFinished);
        JournalComposeVersions versions;
        QSignalSpy versionsRead(&versions, &JournalComposeVersions::changed);

        // Everything at once: a sync run, the composer's versions, the sync page's pending
        // counts, the working-files pass and the library's reloads on the main thread.
        sync->syncNow();
        versions.load(store, revision);
        sync->noteLocalChange(std::nullopt);
        library->scheduleWorkingFilesPass(true);
        library->reload();
        library->reload();

        // Both conditions are needed: the phase may not be syncing yet when the wait begins, and
        // the signal shows that entries were reported since the round started.
        ASSERT_TRUE(test::waitFor(
            [&] { return sync->phase().kind != SyncPhase::Kind::syncing && runs.count() > 0; }));
        ASSERT_TRUE(test::waitFor([&] { return pass.count() > 0; }));
        ASSERT_TRUE(test::waitFor([&] { return versionsRead.count() > 0; }));
        // One current revision: no concurrent versions, nothing newer.
        EXPECT_TRUE(versions.versions().isEmpty());
        EXPECT_FALSE(versions.latestRevision().has_value());
        ASSERT_FALSE(sync->journalEntries().isEmpty());
        // The dereference in the message is evaluated on failure alone, when the optional does
        // hold a value.
        EXPECT_FALSE(sync->journalEntries().constFirst().failure.has_value())
            << int(sync->journalEntries().constFirst().failure->failureCase);
        // The sizes are read straight after reload() with no wait, so the full lists must be there
        // when it returns.
        library->reload();
        EXPECT_EQ(library->memos().size(), 160);
        EXPECT_EQ(library->journalFiles().size(), 40);
    }
    // Whatever a local change scheduled ends before the application does.
    ASSERT_TRUE(test::waitFor([&] { return sync->phase().kind != SyncPhase::Kind::syncing; }));
}

INSTANTIATE_TEST_SUITE_P(Pools, BusyPoolTest,
                         ::testing::Values(Pool{"OneThread", 1, 0}, Pool{"TwoThreadsOneHeld", 2, 1},
                                           Pool{"TwoThreads", 2, 0}),
                         [](const ::testing::TestParamInfo<Pool> &info) {
                             // Becomes the last part of the test's name, after a slash, as in
                             // /OneThread. GoogleTest needs it to be unique and made of letters,
                             // digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace brivalen
