/*
 * Runs the calendar controller against a cache write that is stuck halfway, and checks what is in
 * memory and on disk before and after it goes through. The fixture watches file creations and
 * stops one of them on its worker thread, while the test's thread goes on to refresh, remove the
 * account, erase, quit or reload. Each case first holds a write, then acts, then opens the gate
 * and waits for the writes to end. Waiting for them before the gate is open would never succeed.
 */
#include "app/calendar/CalendarController.h"
#include "app/services/AppShutdown.h"
#include "tests/app/calendar/CalendarControllerFixture.h"
#include "tests/app/calendar/CalendarFixtures.h"
#include "tests/support/TestWait.h"

#include <QCoreApplication>
#include <QFile>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace brivalen::test {
namespace {

using Method = HTTPRequest::Method;

// Both values go in with one arg call, so a "%2" inside the uid would stay as it is. Neither is
// escaped for iCalendar: a comma or a line break in the summary would go into the text raw.
QByteArray eventCalendar(const QString &uid, const QString &summary)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//FR\r\nBEGIN:VEVENT\r\n"
                          "UID:%1\r\nDTSTAMP:20260301T000000Z\r\nDTSTART:20260311T090000Z\r\n"
                          "DTEND:20260311T100000Z\r\nSUMMARY:%2\r\nEND:VEVENT\r\nEND:VCALENDAR"
                          "\r\n")
        .arg(uid, summary)
        .toUtf8();
}

// The cache file of an account is encoded and written on a worker thread: a gate holds the first
// write of a cache file there until the test opens it.
class CalendarCacheWritesTest : public CalendarControllerFixture {
protected:
    void SetUp() override
    {
        CalendarControllerFixture::SetUp();
        m_fileSystem->setObserver([this](const FaultInjectingFileSystem::Call &call) {
            if (call.operation != FileOperation::createFile ||
                !call.path.contains(QStringLiteral("/calendar-cache/")))
                return;
            // Blocking here would hang the test, since the thread that opens the gate is this one.
            // The write is let through and noted, which makes holdNextWrite fail.
            if (QThread::currentThread() == qApp->thread()) {
                m_writtenOnMainThread = true;
                return;
            }
            // The exchange disarms the gate in the same step as it reads it, so one write is held
            // for each arming and the following ones pass.
            if (!m_holding.exchange(false))
                return;
            // The arrival is told before blocking: the other way round, holdNextWrite would not
            // see the write until the gate had been opened.
            m_held.release();
            m_gate.acquire();
        });
        // The gate is not armed yet, so nothing is held while the account is added. The event
        // reaches the server afterwards, which leaves the next refresh something new to save.
        m_account = addAccount({collection("/cal/work/")});
        m_server->change(QStringLiteral("/cal/work/a.ics"),
                         eventCalendar(QStringLiteral("a"), QStringLiteral("Atelier")));
    }

    void TearDown() override
    {
        // A failed case never leaves a worker at the gate.
        m_gate.release(1000);
        // The observer captures this fixture and uses its semaphores, so it must not outlive them.
        m_fileSystem->setObserver({});
    }

    // The next cache write stops at the gate; false if it never comes there, or comes on the main
    // thread.
    bool holdNextWrite(const std::function<void()> &start)
    {
        // Armed before the start, as the worker may reach the file before start returns.
        m_holding = true;
        start();
        return waitFor([&] { return m_held.available() > 0 || m_writtenOnMainThread; }) &&
               !m_writtenOnMainThread;
    }

    // The permits left over stay in the semaphore, so a case can hold no further write once it has
    // called this.
    void openGate() { m_gate.release(1000); }

    QString cacheFile() const
    {
        return CalendarCacheStore(m_environment->layout()).fileURL(m_account.id);
    }
    // Nothing when there is no file, which keeps a missing cache apart from an empty one.
    std::optional<CalendarCache> cacheOnDisk() const
    {
        if (!QFile::exists(cacheFile()))
            return std::nullopt;
        return CalendarCacheStore(m_environment->layout()).load(m_account.id);
    }
    // Gives an empty list once the account has no cache. An object without a summary still adds an
    // empty string, so the size counts the parsed objects.
    QStringList summariesInMemory() const
    {
        QStringList summaries;
        for (const CalendarCollectionCache &collection :
             m_controller->caches().value(m_account.id).collections)
            for (const CalendarCachedObject &object : collection.objects)
                for (const CalendarObject &parsed : object.calendarObjects())
                    summaries << parsed.summary().value_or(QString());
        return summaries;
    }
    // Counts creations rather than files: the same account's cache written twice counts for two.
    int cacheFilesWritten() const
    {
        int count = 0;
        for (const FaultInjectingFileSystem::Call &call : m_fileSystem->calls())
            if (call.operation == FileOperation::createFile &&
                call.path.contains(QStringLiteral("/calendar-cache/")))
                ++count;
        return count;
    }

    CalendarAccount m_account;
    std::atomic<bool> m_holding = false;
    // Stays true once set, so a single cache write on the main thread fails every later
    // holdNextWrite of the case.
    std::atomic<bool> m_writtenOnMainThread = false;
    // Looked at through available() and not acquired by the test, so the permit of a first held
    // write remains.
    QSemaphore m_held;
    QSemaphore m_gate;
};

TEST_F(CalendarCacheWritesTest, ARefreshShowsItsCacheWhileTheFileIsWrittenOffTheMainThread)
{
    std::optional<QFuture<void>> refresh;
    ASSERT_TRUE(holdNextWrite([&] { refresh = m_controller->refresh(); }));

    // The write is held: the refresh ends all the same, and what it read is on screen.
    wait(*refresh);
    EXPECT_EQ(summariesInMemory(), QStringList{QStringLiteral("Atelier")});
    ASSERT_EQ(m_controller->occurrences().size(), 1);
    // The write was stopped at the file's creation, so the disk has nothing yet although the event
    // is already displayed.
    EXPECT_FALSE(cacheOnDisk().has_value());

    openGate();
    waitForCacheWrites();
    EXPECT_EQ(cacheOnDisk(), m_controller->caches().value(m_account.id));
}

TEST_F(CalendarCacheWritesTest, RefreshesInARowLeaveTheNewestCacheOnDisk)
{
    ASSERT_TRUE(holdNextWrite([&] { m_controller->refresh(); }));
    waitForIdle();
    const QStringList later = {QStringLiteral("Bilan"), QStringLiteral("Courses")};
    // The held save knows only Atelier. Bilan's refresh asks for a second save, and Courses' for a
    // third that replaces it: three summaries in memory, two files created.
    for (const QString &summary : later) {
        m_server->change(QStringLiteral("/cal/work/") + summary + QStringLiteral(".ics"),
                         eventCalendar(summary, summary));
        wait(m_controller->refresh());
    }
    ASSERT_EQ(summariesInMemory().size(), 3);

    openGate();
    waitForCacheWrites();
    EXPECT_EQ(cacheOnDisk(), m_controller->caches().value(m_account.id));
    // The save waiting behind the held one gave way to the newest.
    EXPECT_EQ(cacheFilesWritten(), 2);
}

TEST_F(CalendarCacheWritesTest, RemovingAnAccountWhileItsCacheIsWrittenLeavesNoFile)
{
    ASSERT_TRUE(holdNextWrite([&] { m_controller->refresh(); }));
    waitForIdle();
    // The held write has yet to create its file. A deletion that did not come after it would find
    // nothing, and the file would then appear for an account that is gone.
    m_controller->removeAccount(m_account);
    EXPECT_TRUE(m_controller->caches().isEmpty());

    openGate();
    waitForCacheWrites();
    EXPECT_FALSE(QFile::exists(cacheFile()));
    EXPECT_TRUE(m_controller->occurrences().isEmpty());
}

// As the erase does it: the vault's writers are stopped and awaited before the files go.
TEST_F(CalendarCacheWritesTest, ErasingEverythingWaitsForTheCacheWriteAndDropsTheOnesWaiting)
{
    ASSERT_TRUE(holdNextWrite([&] { m_controller->refresh(); }));
    waitForIdle();
    m_server->change(QStringLiteral("/cal/work/b.ics"),
                     eventCalendar(QStringLiteral("b"), QStringLiteral("Bilan")));
    // This second refresh leaves a save waiting behind the held one. It is the one cancelAll has
    // to drop, hence a single creation at the end.
    wait(m_controller->refresh());

    JournalWriters &writers = m_environment->journalWriters();
    writers.cancelAll();
    bool erased = false;
    // Registered while the write is still held, so the callback cannot run at once: the reset
    // comes after the last write, which could otherwise put a file back.
    writers.whenIdle(m_controller.get(), [&] {
        m_controller->reset();
        m_environment->resetAfterErase();
        erased = true;
    });
    openGate();
    ASSERT_TRUE(waitFor([&] { return erased; }));
    waitForCacheWrites();
    EXPECT_FALSE(QFile::exists(cacheFile()));
    EXPECT_EQ(cacheFilesWritten(), 1);
}

TEST_F(CalendarCacheWritesTest, AQuitWritesTheHeldCacheBeforeItFinishes)
{
    ASSERT_TRUE(holdNextWrite([&] { m_controller->refresh(); }));
    waitForIdle();
    const CalendarCache shown = m_controller->caches().value(m_account.id);
    // The outer optional tells whether the quit has finished, the inner one whether a file was
    // there. A quit that finishes without a file thus ends the wait and fails the comparison,
    // instead of timing out.
    std::optional<std::optional<CalendarCache>> onDiskAtTheEnd;
    QObject::connect(&m_environment->shutdown(), &AppShutdown::finished,
                     [&] { onDiskAtTheEnd = cacheOnDisk(); });

    m_environment->shutdown().begin();
    // Whatever the loop has to deliver now does not end the quit while the write is held.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_environment->shutdown().isFinished());
    EXPECT_GT(m_environment->shutdown().waitingCount(), 0);

    openGate();
    ASSERT_TRUE(waitFor([&] { return onDiskAtTheEnd.has_value(); }));
    EXPECT_EQ(*onDiskAtTheEnd, std::optional<CalendarCache>(shown));
}

TEST_F(CalendarCacheWritesTest, ReadingTheVaultWhileACacheIsWrittenKeepsTheNewCache)
{
    ASSERT_TRUE(holdNextWrite([&] { m_controller->refresh(); }));
    waitForIdle();
    const CalendarCache shown = m_controller->caches().value(m_account.id);

    // The disk has no cache file at this point, so a reload that believed the disk alone would
    // lose the event just fetched.
    wait(m_controller->reload());
    EXPECT_EQ(m_controller->caches().value(m_account.id), shown);
    openGate();
    waitForCacheWrites();
    EXPECT_EQ(cacheOnDisk(), shown);
}

} // namespace
} // namespace brivalen::test
