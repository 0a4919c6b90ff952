#include "app/library/LibraryBackgroundRefresh.h"
#include "core/foundation/WorkPool.h"

#include "app/library/LibraryViewModel.h"
#include "app/services/LibraryModel.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/app/library/LibraryWindowFixture.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/TestWait.h"

#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace brivalen {
namespace {

using namespace std::chrono_literals;
using test::storeSummaries;

// The journal's summaries and the knowledge index of a window, refreshed in the background.
class LibraryBackgroundRefreshTest : public test::LibraryWindowFixture {
protected:
    // Summaries from the store, counting the entries the first stage summarises.
    std::shared_ptr<std::atomic_int> countFirstStageEntries()
    {
        auto summarised = std::make_shared<std::atomic_int>(0);
        const auto summaries = storeSummaries(m_environment->journalStore());
        window().setProviders(
            {[summarised, summaries](const QList<JournalEntryFile> &files, bool passages,
                                     const CancellationCheck &cancelled) {
                 QSet<QUuid> entries;
                 for (const JournalEntryFile &file : files)
                     entries.insert(file.id);
                 if (!passages)
                     *summarised += int(entries.size());
                 return summaries(files, passages, cancelled);
             },
             {}});
        return summarised;
    }
};

// The pool with fewer threads until the end of the scope: it gets them back however the case
// ends.
struct ShrunkPool {
    QThreadPool &pool;
    const int threads = pool.maxThreadCount();
    ShrunkPool(QThreadPool &shrunk, int fewer)
        : pool(shrunk)
    {
        pool.setMaxThreadCount(fewer);
    }
    ~ShrunkPool() { pool.setMaxThreadCount(threads); }
    ShrunkPool(const ShrunkPool &) = delete;
    ShrunkPool &operator=(const ShrunkPool &) = delete;
};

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

TEST_F(LibraryBackgroundRefreshTest, ARefreshWhoseKeyChangedDropsItsResult)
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
    ASSERT_TRUE(brivalen::test::waitFor([&] { return gate->entered.load() > 0; }));
    QSignalSpy published(&window().backgroundRefresh(),
                         &LibraryBackgroundRefresh::journalSummariesPublished);
    lock();
    gate->release();
    // The build is over and its result delivered to the window.
    ASSERT_TRUE(workPool().waitForDone(20000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(published.isEmpty());
    EXPECT_TRUE(window().state().journalSummaries.isEmpty());
    EXPECT_TRUE(window().state().journalLoading);

    unlock();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return window().state().journalSummaries.size() == 1; }));
    EXPECT_FALSE(window().state().journalLoading);
    EXPECT_EQ(window().state().overview.words, 1);
    EXPECT_TRUE(window().state().overview.complete);
    // The full index follows 0.4 s later, on the window's clock.
    EXPECT_FALSE(m_environment->knowledgeIndex().isReady());
    m_scheduler.advance(400ms);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_environment->knowledgeIndex().isReady(); }));
}

TEST_F(LibraryBackgroundRefreshTest, AWrittenPageIsFoundBySearchAfterTheReload)
{
    useLock();
    unlock();
    startLoaded();
    const JournalEntryFile page =
        make(JournalDocument::Kind::page, {}, QStringLiteral("Randonnée au Vercors\n\nLe sentier"));
    // Words only in an attached list are found once the full index has read it.
    JournalEntryContent update{QStringLiteral("Randonnée au Vercors\n\nLe sentier")};
    update.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("sac.txt"), QByteArray("Crampons, gourde, carte")}};
    m_environment->journalStore().updateEntry(page, update, m_clock->now());
    window().model()->reload();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return window().state().journalSummaries.size() == 1; }));
    EXPECT_EQ(window().state().journalSummaries.first().title(),
              QStringLiteral("Randonnée au Vercors"));
    EXPECT_TRUE(m_environment->searchNotes(QStringLiteral("crampons")).isEmpty());
    // The quick summaries are searched one by one until the full index is built.
    EXPECT_FALSE(m_environment->knowledgeIndex().isReady());
    EXPECT_EQ(m_environment->searchNotes(QStringLiteral("randonnee")).size(), 1);
    m_scheduler.advance(400ms);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_environment->knowledgeIndex().isReady(); }));
    const QList<JournalSummary> found = m_environment->searchNotes(QStringLiteral("vercors sent"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().displayTitle, QStringLiteral("Randonnée au Vercors"));
    EXPECT_TRUE(m_environment->searchNotes(QStringLiteral("chamonix")).isEmpty());
    EXPECT_EQ(m_environment->searchNotes(QStringLiteral("crampons")).size(), 1);
    EXPECT_EQ(window().state().journalSummaries.first().passages.size(), 1);
}

// A full index that changes no summary (pages without media give no passages) leaves the
// window's summaries as the first stage published them, shared with the views, not copied.
TEST_F(LibraryBackgroundRefreshTest, AFullIndexThatChangesNoSummaryKeepsTheListShared)
{
    useLock();
    unlock();
    make(JournalDocument::Kind::page, {}, QStringLiteral("Première\n\nLe jardin"));
    make(JournalDocument::Kind::page, {}, QStringLiteral("Seconde\n\nLe verger"));
    startLoaded();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return window().state().journalSummaries.size() == 2; }));
    const QList<JournalSummary> published = window().state().journalSummaries;
    m_scheduler.advance(400ms);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_environment->knowledgeIndex().isReady(); }));
    EXPECT_EQ(m_environment->searchNotes(QStringLiteral("verger")).size(), 1);
    EXPECT_EQ(window().state().journalSummaries, published);
    EXPECT_TRUE(window().state().journalSummaries.isSharedWith(published));
}

// The journal's refresh is keyed by the library's files and the lock: asked again with the same
// key it starts nothing, and a new file starts it again.
TEST_F(LibraryBackgroundRefreshTest, ARefreshStartsAgainOnlyWhenItsKeyChanged)
{
    make(JournalDocument::Kind::page, {}, QStringLiteral("Première"));
    auto builds = std::make_shared<std::atomic_int>(0);
    const auto summaries = storeSummaries(m_environment->journalStore());
    window().setProviders({[builds, summaries](const QList<JournalEntryFile> &files, bool passages,
                                               const CancellationCheck &cancelled) {
                               ++*builds;
                               return summaries(files, passages, cancelled);
                           },
                           {}});
    startLoaded();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return window().state().journalSummaries.size() == 1; }));
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return !window().model()->isWorkingFilesPassRunning(); }));
    LibraryBackgroundRefresh &refresh = window().backgroundRefresh();
    EXPECT_EQ(refresh.overviewID().files, window().model()->journalFiles());
    const int first = builds->load();
    ASSERT_GT(first, 0);

    QSignalSpy published(&refresh, &LibraryBackgroundRefresh::journalSummariesPublished);
    refresh.refreshJournal();
    // Whatever it started has run by now.
    ASSERT_TRUE(workPool().waitForDone(20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(builds->load(), first);
    EXPECT_TRUE(published.isEmpty());
    EXPECT_FALSE(window().state().journalLoading);

    make(JournalDocument::Kind::page, {}, QStringLiteral("Seconde"));
    window().model()->reload();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return window().state().journalSummaries.size() == 2; }));
    EXPECT_GT(builds->load(), first);
    EXPECT_FALSE(published.isEmpty());
}

// A reading of the vault begins the journal's summaries as soon as it listed the journal; the
// refresh that follows the listing takes them instead of summarising again, and an entry that did
// not change since the full index keeps its summary.
TEST_F(LibraryBackgroundRefreshTest, TheSummariesBegunWithAListingServeItsRefresh)
{
    for (const QString &text :
         {QStringLiteral("Une"), QStringLiteral("Deux"), QStringLiteral("Trois")})
        make(JournalDocument::Kind::page, {}, text);
    const auto summarised = countFirstStageEntries();
    startLoaded();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return window().state().journalSummaries.size() == 3; }));
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return !window().model()->isWorkingFilesPassRunning(); }));
    ASSERT_TRUE(workPool().waitForDone(20000));
    EXPECT_EQ(summarised->load(), 3);
    // The full index, which the next refresh starts from.
    m_scheduler.advance(400ms);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_environment->knowledgeIndex().isReady(); }));

    make(JournalDocument::Kind::page, {}, QStringLiteral("Quatre"));
    window().model()->reloadInBackground();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return window().state().journalSummaries.size() == 4; }));
    ASSERT_TRUE(workPool().waitForDone(20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(summarised->load(), 4);
    EXPECT_FALSE(window().state().journalLoading);
}

// Two readings under way at once that list the same journal begin its summaries once between
// them: the second takes the stage the first began.
TEST_F(LibraryBackgroundRefreshTest, TwoReadingsOfOneJournalSummariseItOnce)
{
    for (const QString &text :
         {QStringLiteral("Une"), QStringLiteral("Deux"), QStringLiteral("Trois")})
        make(JournalDocument::Kind::page, {}, text);
    const auto summarised = countFirstStageEntries();
    window().startLibrary();
    ASSERT_TRUE(window().model());
    ASSERT_TRUE(window().model()->isLoading());
    QSignalSpy reloaded(window().model(), &LibraryModel::reloadedInBackground);
    window().model()->reloadInBackground();
    ASSERT_TRUE(reloaded.wait(brivalen::test::waitLimitMs));
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return window().state().journalSummaries.size() == 3; }));
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return !window().model()->isWorkingFilesPassRunning(); }));
    ASSERT_TRUE(workPool().waitForDone(20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(summarised->load(), 3);
    EXPECT_FALSE(window().state().journalLoading);
}

// The window shows the journal once its first summaries are made: queued behind other pooled
// work, they go first. The pool is shrunk to its one thread, held while both are queued; once let
// go, it takes them in the order of their priorities.
TEST_F(LibraryBackgroundRefreshTest, TheFirstSummariesGoBeforeWorkQueuedEarlier)
{
    make(JournalDocument::Kind::page, {}, QStringLiteral("Une"));
    const QList<JournalEntryFile> files = m_environment->journalStore().contents().files;
    ASSERT_EQ(files.size(), 1);
    QThreadPool &pool = workPool();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return pool.activeThreadCount() == 0; }));
    const ShrunkPool shrunk(pool, 1);
    std::mutex mutex;
    QStringList order;
    const auto note = [&](const QString &what) {
        const std::lock_guard<std::mutex> lock(mutex);
        order.append(what);
    };
    const auto summaries = storeSummaries(m_environment->journalStore());

    test::HeldOnPool held([](const std::function<void()> &whileHeld) { whileHeld(); });
    ASSERT_TRUE(held.isHeld());
    const QFuture<void> other = QtConcurrent::run(&pool, [&] { note(QStringLiteral("other")); });
    const QFuture<LibraryBackgroundRefresh::SummaryStage> stage =
        LibraryBackgroundRefresh::startSummaryStage(
            {}, files,
            [&](const QList<JournalEntryFile> &asked, bool passages,
                const CancellationCheck &cancelled) {
                note(QStringLiteral("summaries"));
                return summaries(asked, passages, cancelled);
            },
            [] { return false; });
    held.release();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return other.isFinished() && stage.isFinished(); }));
    EXPECT_EQ(order.join(QLatin1Char(' ')).toStdString(), "summaries other");
    EXPECT_EQ(stage.result().summaries.size(), 1);
}

// A large journal's first summaries are spread over the pool in pieces: the pieces too go before
// work queued earlier. The pool has two threads, both held while the other work and the stage
// are queued; the stage begins on the first let go, and its first piece waits there until the
// second, let go, has taken what comes next in the queue.
TEST_F(LibraryBackgroundRefreshTest, ThePiecesOfTheFirstSummariesGoBeforeWorkQueuedEarlier)
{
    // Enough entries for several pieces; never read, the summaries are made here.
    QList<JournalEntryFile> files;
    for (int i = 0; i < 200; ++i) {
        JournalEntryFile file;
        file.id = QUuid::createUuid();
        file.filename = file.id.toString(QUuid::WithoutBraces) + QStringLiteral(".md");
        files.append(file);
    }
    QThreadPool &pool = workPool();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return pool.activeThreadCount() == 0; }));
    const ShrunkPool shrunk(pool, 2);
    std::mutex mutex;
    std::condition_variable noted;
    QStringList order;
    const auto note = [&](const QString &what) {
        const std::lock_guard<std::mutex> lock(mutex);
        order.append(what);
        noted.notify_all();
    };
    std::atomic<Qt::HANDLE> stageThread = nullptr;
    QSemaphore stageBegun;

    const auto hold = [](const std::function<void()> &whileHeld) { whileHeld(); };
    test::HeldOnPool first(hold);
    ASSERT_TRUE(first.isHeld());
    test::HeldOnPool second(hold);
    ASSERT_TRUE(second.isHeld());
    const QFuture<void> other = QtConcurrent::run(&pool, [&] { note(QStringLiteral("other")); });
    const QFuture<LibraryBackgroundRefresh::SummaryStage> stage =
        LibraryBackgroundRefresh::startSummaryStage(
            {}, files,
            [&](const QList<JournalEntryFile> &, bool, const CancellationCheck &) {
                Qt::HANDLE expected = nullptr;
                if (stageThread.compare_exchange_strong(expected, QThread::currentThreadId())) {
                    // The first piece, on the stage's own thread.
                    stageBegun.release();
                    std::unique_lock<std::mutex> lock(mutex);
                    noted.wait(lock, [&] { return !order.isEmpty(); });
                } else if (QThread::currentThreadId() != stageThread.load()) {
                    note(QStringLiteral("piece"));
                }
                return QList<JournalSummary>();
            },
            [] { return false; });
    // The stage goes first to the thread let go, and queues its pieces there.
    first.release();
    ASSERT_TRUE(stageBegun.tryAcquire(1, brivalen::test::waitLimitMs));
    second.release();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return other.isFinished() && stage.isFinished(); }));
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.constFirst().toStdString(), "piece")
        << order.join(QLatin1Char(' ')).toStdString();
}

} // namespace
} // namespace brivalen
