#pragma once

#include "core/foundation/WorkPool.h"
#include "tests/support/TestWait.h"

#include <QFuture>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent>

#include <functional>
#include <mutex>

namespace brivalen::test {

// Holds something on a thread of the work pool, as a long pooled pass does, from its making
// until release() (or its end): hold takes it and calls whileHeld while it has it. Once made,
// isHeld() says whether the pooled thread got there in time.
class HeldOnPool {
public:
    explicit HeldOnPool(std::function<void(const std::function<void()> &whileHeld)> hold)
    {
        m_holder = QtConcurrent::run(&workPool(), [this, hold = std::move(hold)] {
            hold([this] {
                m_held.release();
                m_release.acquire();
            });
        });
        m_isHeld = m_held.tryAcquire(1, waitLimitMs);
    }

    bool isHeld() const { return m_isHeld; }

    ~HeldOnPool() { release(); }

    HeldOnPool(const HeldOnPool &) = delete;
    HeldOnPool &operator=(const HeldOnPool &) = delete;

    void release()
    {
        if (m_released)
            return;
        m_released = true;
        m_release.release();
        m_holder.waitForFinished();
    }

private:
    QSemaphore m_held;
    QSemaphore m_release;
    bool m_isHeld = false;
    bool m_released = false;
    QFuture<void> m_holder;
};

// Holds a lock on a thread of the work pool.
template <typename Mutex> class LockHeldOnPool : public HeldOnPool {
public:
    explicit LockHeldOnPool(Mutex &mutex)
        : HeldOnPool([&mutex](const std::function<void()> &whileHeld) {
            const std::lock_guard<Mutex> lock(mutex);
            whileHeld();
        })
    {
    }
};

// The whole work pool held: shrunk to one thread, which is held until release(). Pooled work
// started meanwhile waits in the pool's queue. The pool gets its threads back at the end.
class PoolHeld {
public:
    PoolHeld()
        : m_threads(shrink())
        , m_held([](const std::function<void()> &whileHeld) { whileHeld(); })
    {
    }

    ~PoolHeld() { release(); }

    PoolHeld(const PoolHeld &) = delete;
    PoolHeld &operator=(const PoolHeld &) = delete;

    bool isHeld() const { return m_held.isHeld(); }

    void release()
    {
        workPool().setMaxThreadCount(m_threads);
        m_held.release();
    }

private:
    static int shrink()
    {
        QThreadPool *pool = &workPool();
        const int threads = pool->maxThreadCount();
        pool->setMaxThreadCount(1);
        return threads;
    }

    int m_threads;
    HeldOnPool m_held;
};

// A point where pooled work under test stops until the test opens it; it stays open after.
class PooledGate {
public:
    // Called by the pooled work: says it got there, then waits for open().
    void pass()
    {
        m_arrived.release();
        m_opened.acquire();
        m_opened.release();
    }
    // Runs the event loop until pooled work gets to the gate; false if it never does.
    bool hasArrived()
    {
        return waitFor([this] { return m_arrived.tryAcquire(); });
    }
    void open() { m_opened.release(); }

private:
    QSemaphore m_arrived;
    QSemaphore m_opened;
};

} // namespace brivalen::test
