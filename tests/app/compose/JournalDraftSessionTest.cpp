/*
 * Checks the session that keeps a draft on disk: a change is written after a pause of 300 ms or at
 * once by flush(), and finish() and discard() remove the file. Time comes from a ManualScheduler,
 * so a pause passes when a test says so, while the outcome of a write arrives later and is waited
 * for. The file system can be told to fail, and the access gate can be held or closed. start()
 * comes before the first change, as it hands the session its store and gate.
 */
#include "app/compose/JournalDraftSession.h"

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestWait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace brivalen::test {
namespace {

using namespace std::chrono_literals;
using Status = JournalDraftSession::Status;

// Members are destroyed in reverse order, so the session goes before the scheduler, the gate, the
// file system and the folder it works with.
class JournalDraftSessionTest : public ::testing::Test {
protected:
    JournalDraftSessionTest()
    {
        m_session.setOnStored([this] { ++m_stored; });
    }

    // A new store on each call, over the same folder, id and file system, so the tests read the
    // disk and not what the session remembers.
    JournalDraftStore store() const
    {
        return JournalDraftStore(m_root.path() + QStringLiteral("/JournalDrafts"), m_id,
                                 m_fileSystem);
    }

    JournalDraft draft(const QString &text) const
    {
        JournalDraft::Fields fields;
        fields.id = m_id;
        fields.createdAt = utc(2025, 3, 10);
        fields.text = text;
        return JournalDraft::make(fields);
    }

    // A failed ASSERT in here ends this helper, not the test that called it.
    void start()
    {
        bool done = false;
        m_session.start(store(), std::nullopt, m_access, [&](auto) { done = true; });
        ASSERT_TRUE(brivalen::test::waitFor([&] { return done; }));
    }

    [[nodiscard]] bool waitForStatus(Status status)
    {
        return brivalen::test::waitFor([&] { return m_session.status() == status; });
    }

    std::optional<JournalDraft> stored() const { return store().load(std::nullopt); }
    bool fileExists() const { return QFile::exists(store().fileURL(std::nullopt)); }

    QTemporaryDir m_root;
    QUuid m_id = QUuid::createUuid();
    std::shared_ptr<FaultInjectingFileSystem> m_fileSystem =
        std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
    std::shared_ptr<JournalDraftAccess> m_access = std::make_shared<JournalDraftAccess>();
    std::shared_ptr<ManualScheduler> m_scheduler = std::make_shared<ManualScheduler>();
    JournalDraftSession m_session{m_scheduler};
    int m_stored = 0;
};

// The second change starts the pause again: it comes at 100 ms, so the write is due at 400 ms. At
// 399 ms there is no file; 1 ms later "deux" is sent, and "un" is never written.
TEST_F(JournalDraftSessionTest, ChangesCloserThanThePauseAreWrittenOnce)
{
    start();
    m_session.change(draft(QStringLiteral("un")));
    m_scheduler->advance(100ms);
    m_session.change(draft(QStringLiteral("deux")));
    EXPECT_EQ(m_session.status(), Status::saving);
    m_scheduler->advance(299ms);
    EXPECT_FALSE(fileExists());
    m_scheduler->advance(1ms);
    ASSERT_TRUE(waitForStatus(Status::saved));
    EXPECT_EQ(stored()->text, QStringLiteral("deux"));
    EXPECT_EQ(m_stored, 1);
    EXPECT_FALSE(m_session.hasPending());
}

// A single space is text and is kept. Tags without text do not make a draft: the file is removed
// and the status becomes idle instead of saved.
TEST_F(JournalDraftSessionTest, AnEmptyStateRemovesTheFileAndABlankIsKept)
{
    start();
    m_session.change(draft(QStringLiteral(" ")));
    m_scheduler->advance(300ms);
    ASSERT_TRUE(waitForStatus(Status::saved));
    EXPECT_EQ(stored()->text, QStringLiteral(" "));

    JournalDraft onlyTags = draft(QString());
    onlyTags.organization = JournalOrganization::make({QStringLiteral("tag")}, {});
    m_session.change(onlyTags);
    m_scheduler->advance(300ms);
    ASSERT_TRUE(waitForStatus(Status::idle));
    EXPECT_FALSE(fileExists());
}

// The outcome of a write counts for the state that was written. If "premier" reaching the disk set
// the status to saved, "second" would pass for stored while it still waits.
TEST_F(JournalDraftSessionTest, ANewerChangeDuringAWriteKeepsItsOwnOutcome)
{
    start();
    m_session.change(draft(QStringLiteral("premier")));
    m_session.flush();
    // The first write is on its way; a newer state arrives before its outcome.
    m_session.change(draft(QStringLiteral("second")));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return fileExists(); }));
    // The file can exist before the session has heard of it; running the event loop lets the
    // outcome arrive before the status is checked.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_session.status(), Status::saving);
    EXPECT_TRUE(m_session.hasPending());
    m_scheduler->advance(300ms);
    ASSERT_TRUE(waitForStatus(Status::saved));
    EXPECT_EQ(stored()->text, QStringLiteral("second"));
}

// finish() drops the waiting change and removes the file, yet takes new changes without the
// resume() that discard() calls for. The stored callback runs twice, once for writing "écrit" and
// once for the removal.
TEST_F(JournalDraftSessionTest, FinishCancelsTheWaitingWriteAndRemovesTheFile)
{
    start();
    m_session.change(draft(QStringLiteral("écrit")));
    m_session.flush();
    ASSERT_TRUE(waitForStatus(Status::saved));
    m_session.change(draft(QStringLiteral("en attente")));
    bool finished = false;
    m_session.finish([&] { finished = true; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return finished; }));
    EXPECT_EQ(m_session.status(), Status::idle);
    m_scheduler->advance(1000ms);
    EXPECT_FALSE(fileExists());
    EXPECT_EQ(m_stored, 2);
    // The session goes on with the next change.
    m_session.change(draft(QStringLiteral("suite")));
    m_scheduler->advance(300ms);
    ASSERT_TRUE(waitForStatus(Status::saved));
    EXPECT_EQ(stored()->text, QStringLiteral("suite"));
}

TEST_F(JournalDraftSessionTest, AnOlderWriteReachingTheWorkerAfterARemovalIsDropped)
{
    start();
    // The draft gate is held so that the requests pile up on the worker in this order: the write
    // of generation 1, the removal of generation 2, then a second write of generation 1 (the
    // pending state flushed again once the session takes changes back).
    std::mutex lock;
    std::condition_variable released;
    bool holding = false;
    bool release = false;
    // One condition variable serves both directions: the thread reports that it has the gate, then
    // sleeps inside perform(), still holding it, until release is set.
    std::thread holder([&] {
        m_access->perform([&] {
            std::unique_lock guard(lock);
            holding = true;
            released.notify_all();
            released.wait(guard, [&] { return release; });
        });
    });
    {
        std::unique_lock guard(lock);
        released.wait(guard, [&] { return holding; });
    }
    m_session.change(draft(QStringLiteral("vieux")));
    m_session.flush();
    bool discarded = false;
    m_session.discard([&](bool ok) { discarded = ok; });
    // "vieux" has not been written yet, so it is still pending and the next flush() has something
    // to send again.
    m_session.resume();
    m_session.flush();
    m_fileSystem->clearCalls();
    {
        std::lock_guard guard(lock);
        release = true;
    }
    released.notify_all();
    // Joined before the mutex, the condition variable and the flags that the thread refers to go
    // out of scope.
    holder.join();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return discarded; }));
    // A load queued behind them reports once the worker has run every request before it.
    start();

    const QString file = store().fileURL(std::nullopt);
    const auto writes = [&] {
        int count = 0;
        for (const auto &call : m_fileSystem->calls())
            count += call.operation == FileOperation::createFile;
        return count;
    };
    // The one write is the first, which ran ahead of the removal. A second would have put the
    // discarded draft back on disk.
    EXPECT_EQ(writes(), 1) << "the older write after the removal reached the disk";
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(m_session.status(), Status::idle);
}

// A failed write stays pending, so flush() can send it again without a new change.
TEST_F(JournalDraftSessionTest, AFailedWriteIsRetriedByFlush)
{
    start();
    m_fileSystem->failOn(FileOperation::createFile);
    m_session.change(draft(QStringLiteral("tenace")));
    m_scheduler->advance(300ms);
    ASSERT_TRUE(waitForStatus(Status::failed));
    EXPECT_TRUE(m_session.hasPending());
    m_fileSystem->clearFaults();
    m_session.flush();
    ASSERT_TRUE(waitForStatus(Status::saved));
    EXPECT_EQ(stored()->text, QStringLiteral("tenace"));
}

// Between discard() and resume() a change is dropped, not held back: neither flush() nor the pause
// writes "ignoré", and resuming does not revive it.
TEST_F(JournalDraftSessionTest, ADiscardedSessionIgnoresChangesUntilItResumes)
{
    start();
    m_session.change(draft(QStringLiteral("avant")));
    m_session.flush();
    ASSERT_TRUE(waitForStatus(Status::saved));
    bool removed = false;
    m_session.discard([&](bool ok) { removed = ok; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return removed; }));
    EXPECT_FALSE(fileExists());
    m_session.change(draft(QStringLiteral("ignoré")));
    m_session.flush();
    m_scheduler->advance(300ms);
    EXPECT_EQ(m_session.status(), Status::idle);
    EXPECT_FALSE(fileExists());

    m_session.resume();
    m_session.change(draft(QStringLiteral("repris")));
    m_scheduler->advance(300ms);
    ASSERT_TRUE(waitForStatus(Status::saved));
    EXPECT_EQ(stored()->text, QStringLiteral("repris"));
}

TEST_F(JournalDraftSessionTest, StartFindsTheStoredDraftAndKeepsItsFirstStore)
{
    store().save(draft(QStringLiteral("d'hier")), std::nullopt);
    std::optional<JournalDraft> found;
    bool done = false;
    m_session.start(store(), std::nullopt, m_access,
                    [&](JournalDraftSession::StartOutcome outcome) {
                        // An outcome without a value is read here like one that found no draft.
                        found = outcome.value.value_or(std::nullopt);
                        done = true;
                    });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return done; }));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->text, QStringLiteral("d'hier"));
    EXPECT_EQ(m_session.status(), Status::restored);
    EXPECT_EQ(m_stored, 0);

    // A later start with another store still reads the first one.
    done = false;
    m_session.start(JournalDraftStore(m_root.path() + QStringLiteral("/Other")), std::nullopt,
                    m_access, [&](JournalDraftSession::StartOutcome outcome) {
                        found = outcome.value.value_or(std::nullopt);
                        done = true;
                    });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return done; }));
    // The second callback has overwritten found, so this draft comes from the second start. It was
    // saved in the first folder, not in Other.
    ASSERT_TRUE(found);
}

// The gate closes after the start, so the load has passed and the write meets it. The refusal
// shows as the failed status.
TEST_F(JournalDraftSessionTest, AClosedGateFailsTheWriteWithoutThrowing)
{
    start();
    m_access->deactivate();
    m_session.change(draft(QStringLiteral("refusé")));
    m_scheduler->advance(300ms);
    ASSERT_TRUE(waitForStatus(Status::failed));
    EXPECT_FALSE(fileExists());
}

} // namespace
} // namespace brivalen::test
