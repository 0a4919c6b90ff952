#include "core/foundation/ChunkedWork.h"
#include "core/foundation/WorkPool.h"

#include <QMutex>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace brivalen {
namespace {

// The work pool at a given size, put back afterwards.
class ChunkedWorkTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        m_release.release(m_held);
        workPool().waitForDone();
        workPool().setMaxThreadCount(m_threads);
    }

    // Every thread of the pool taken by a task that waits for the end of the test.
    void holdEveryPoolThread()
    {
        QThreadPool *pool = &workPool();
        QSemaphore started;
        for (int thread = 0; thread < pool->maxThreadCount(); ++thread) {
            pool->start([this, &started] {
                started.release();
                m_release.acquire();
            });
            ++m_held;
        }
        ASSERT_TRUE(started.tryAcquire(m_held, 60000));
    }

    const int m_threads = workPool().maxThreadCount();
    QSemaphore m_release;
    int m_held = 0;
};

TEST_F(ChunkedWorkTest, EveryIndexIsVisitedOnceWhateverTheCountAndChunk)
{
    struct Case {
        qsizetype count;
        qsizetype chunk;
    };
    for (const Case &test :
         {Case{0, 4}, Case{1, 4}, Case{4, 4}, Case{5, 4}, Case{1000, 7}, Case{3, 1}, Case{10, 0}}) {
        SCOPED_TRACE(testing::Message() << test.count << " by " << test.chunk);
        std::vector<std::atomic<int>> visits(size_t(test.count));
        forEachInChunks(test.count, test.chunk, [&](qsizetype index) { ++visits[size_t(index)]; });
        for (qsizetype index = 0; index < test.count; ++index)
            EXPECT_EQ(visits[size_t(index)].load(), 1) << index;
    }
}

TEST_F(ChunkedWorkTest, ACallerWhosePoolIsFullDoesTheWorkItself)
{
    // From the main thread, and from a pooled task of a pool of one thread, with every thread
    // that the work could be given to busy: nothing waits for the pool's queue.
    workPool().setMaxThreadCount(1);
    std::atomic<int> visited = 0;
    QSemaphore done;
    workPool().start([&] {
        forEachInChunks(200, 8, [&](qsizetype) { ++visited; });
        done.release();
    });
    ASSERT_TRUE(done.tryAcquire(1, 60000));
    EXPECT_EQ(visited.load(), 200);

    holdEveryPoolThread();
    visited = 0;
    forEachInChunks(200, 8, [&](qsizetype) { ++visited; });
    EXPECT_EQ(visited.load(), 200);
}

TEST_F(ChunkedWorkTest, ACallerHoldingALockThatPooledTasksWaitForEnds)
{
    // Pooled tasks wait for the lock the caller holds, so that no pooled thread is free; the
    // caller, and nested calls within its work, still end.
    workPool().setMaxThreadCount(2);
    QMutex lock;
    std::atomic<int> visited = 0;
    QSemaphore waiting;
    QSemaphore ended;
    {
        const QMutexLocker locker(&lock);
        for (int task = 0; task < 2; ++task)
            workPool().start([&] {
                waiting.release();
                lock.lock();
                lock.unlock();
                // Told last: the test may end, and the lock go, as soon as this is seen.
                ended.release();
            });
        ASSERT_TRUE(waiting.tryAcquire(2, 60000));
        forEachInChunks(50, 5,
                        [&](qsizetype) { forEachInChunks(4, 1, [&](qsizetype) { ++visited; }); });
    }
    EXPECT_EQ(visited.load(), 200);
    ASSERT_TRUE(ended.tryAcquire(2, 60000));
}

TEST_F(ChunkedWorkTest, ChunksOfAwaitedWorkGoBeforeWorkQueuedEarlier)
{
    // The pool's one thread is busy, and a task of the usual priority waits in its queue. Work
    // that a window waits for spreads its chunks: the helper goes first once the thread is free,
    // and a nested spread of that helper keeps the priority.
    workPool().setMaxThreadCount(1);
    QSemaphore busy;
    QSemaphore started;
    workPool().start([&] {
        started.release();
        busy.acquire();
    });
    ASSERT_TRUE(started.tryAcquire(1, 60000));
    std::atomic<bool> earlierRan = false;
    workPool().start([&] { earlierRan = true; });

    std::atomic<bool> helped = false;
    std::atomic<bool> ranAfterTheEarlierTask = false;
    std::atomic<int> nestedPriority = -1;
    QSemaphore helperStarted;
    {
        const PooledPriority awaited(PooledPriority::awaited);
        forEachInChunks(2, 1, [&](qsizetype index) {
            if (index == 0) {
                // The caller's chunk frees the thread and lets the helper take the other one.
                busy.release();
                helped = helperStarted.tryAcquire(1, 60000);
                return;
            }
            ranAfterTheEarlierTask = earlierRan.load();
            nestedPriority = pooledPriority;
            helperStarted.release();
        });
    }
    // The earlier task and the first one's wake-up use this frame's variables: they end here,
    // not after the frame is gone.
    workPool().waitForDone();
    EXPECT_TRUE(earlierRan);
    EXPECT_TRUE(helped);
    EXPECT_FALSE(ranAfterTheEarlierTask);
    EXPECT_EQ(nestedPriority.load(), PooledPriority::awaited);
    EXPECT_EQ(pooledPriority, 0);
}

TEST_F(ChunkedWorkTest, AThrownChunkIsThrownToTheCallerOnceTheOthersEnded)
{
    std::atomic<int> visited = 0;
    EXPECT_THROW(forEachInChunks(100, 10,
                                 [&](qsizetype index) {
                                     ++visited;
                                     if (index == 42)
                                         throw std::runtime_error("illisible");
                                 }),
                 std::runtime_error);
    // The chunk of 40 to 49 stopped at its throw; every other chunk ran whole.
    EXPECT_EQ(visited.load(), 100 - 7);
}

} // namespace
} // namespace brivalen
