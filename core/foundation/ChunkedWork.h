#pragma once

#include "core/foundation/WorkPool.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

namespace brivalen {

// The priority in the work pool of the work running on this thread. The chunks that work spreads
// over the pool are queued with it, so that they go before queued work of a lower priority as
// the work itself did; a helper runs with the priority it was queued with.
inline thread_local int pooledPriority = 0;

// Gives the work of this thread a priority in the pool until the end of the scope.
class PooledPriority {
public:
    // Work that a window waits for before it shows what it holds.
    static constexpr int awaited = 1;

    explicit PooledPriority(int priority)
        : m_previous(std::exchange(pooledPriority, priority))
    {
    }
    ~PooledPriority() { pooledPriority = m_previous; }
    PooledPriority(const PooledPriority &) = delete;
    PooledPriority &operator=(const PooledPriority &) = delete;

private:
    int m_previous;
};

// Calls work(index) for every index below count, a chunk of indexes at a time, spread over the
// calling thread and the work pool. Returns once every chunk is done; the first
// exception a chunk throws (which ends that chunk) is thrown again here, after the others ended.
//
// The calling thread takes chunks itself until none is left, and helpers from the pool take
// them beside it as they get a thread. So the caller only ever waits for chunks already running
// on another thread, never for a task still queued: a call from a pooled task cannot starve the
// pool it runs in, and a caller that holds a lock cannot be kept waiting by pooled tasks that wait
// for that lock. The work itself must take no lock that its caller may hold. A count that fits in
// one chunk stays on the calling thread.
template <typename Work> void forEachInChunks(qsizetype count, qsizetype chunk, const Work &work)
{
    if (count <= 0)
        return;
    chunk = std::max<qsizetype>(chunk, 1);
    const qsizetype chunks = (count + chunk - 1) / chunk;
    const auto runChunk = [&](qsizetype which) {
        const qsizetype from = which * chunk;
        const qsizetype to = std::min<qsizetype>(from + chunk, count);
        for (qsizetype index = from; index < to; ++index)
            work(index);
    };
    if (chunks == 1) {
        runChunk(0);
        return;
    }

    // Shared with the helpers, which may start long after this call returned: a late helper only
    // looks at this, never at the work.
    struct Shared {
        std::atomic<qsizetype> next{0};
        std::mutex mutex;
        std::condition_variable idle;
        bool closed = false; // the caller is done taking chunks; under the mutex
        int running = 0;     // helpers that may still touch the work; under the mutex
        std::exception_ptr failure;
    };
    const auto shared = std::make_shared<Shared>();
    // Takes chunks until none is left. A chunk that throws stops there; its exception is kept and
    // the other chunks still run.
    const auto takeChunks = [&runChunk, chunks](Shared &state) {
        for (qsizetype which = state.next.fetch_add(1); which < chunks;
             which = state.next.fetch_add(1)) {
            try {
                runChunk(which);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(state.mutex);
                if (!state.failure)
                    state.failure = std::current_exception();
            }
        }
    };
    const auto *taker = &takeChunks;

    QThreadPool *pool = &workPool();
    const qsizetype helpers = std::min<qsizetype>(chunks - 1, std::max(pool->maxThreadCount(), 1));
    const int priority = pooledPriority;
    for (qsizetype helper = 0; helper < helpers; ++helper)
        pool->start(
            [shared, taker, priority] {
                {
                    // Counted before touching the work, and only while the caller still takes
                    // chunks: the caller then waits for this helper before it returns.
                    const std::lock_guard<std::mutex> lock(shared->mutex);
                    if (shared->closed)
                        return;
                    ++shared->running;
                }
                {
                    const PooledPriority inherited(priority);
                    (*taker)(*shared);
                }
                const std::lock_guard<std::mutex> lock(shared->mutex);
                --shared->running;
                shared->idle.notify_all();
            },
            priority);
    takeChunks(*shared);
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->closed = true;
    shared->idle.wait(lock, [&] { return shared->running == 0; });
    if (shared->failure)
        std::rethrow_exception(shared->failure);
}

} // namespace brivalen
