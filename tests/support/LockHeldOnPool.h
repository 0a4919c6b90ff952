#pragma once

#include "tests/support/TestWait.h"

#include <QFuture>
#include <QSemaphore>
#include <QtConcurrent>

#include <mutex>

namespace brivalen::test {

// Holds a lock on a thread of the global pool, as a long pooled pass does, from its making until
// release() (or its end). Once made, isHeld() says whether the pooled thread took the lock in
// time.
template <typename Mutex> class LockHeldOnPool {
public:
    explicit LockHeldOnPool(Mutex &mutex)
    {
        m_holder = QtConcurrent::run([this, &mutex] {
            const std::lock_guard<Mutex> lock(mutex);
            m_held.release();
            m_release.acquire();
        });
        m_isHeld = m_held.tryAcquire(1, waitLimitMs);
    }

    bool isHeld() const { return m_isHeld; }

    ~LockHeldOnPool() { release(); }

    LockHeldOnPool(const LockHeldOnPool &) = delete;
    LockHeldOnPool &operator=(const LockHeldOnPool &) = delete;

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

} // namespace brivalen::test
