#pragma once

#include "tests/support/TestWait.h"

#include <QFuture>
#include <QSemaphore>
#include <QtConcurrent>

#include <functional>
#include <mutex>

namespace brivalen::test {

// Holds something on a thread of the global pool, as a long pooled pass does, from its making
// until release() (or its end): `holding` runs there and calls the step it is given once it holds
// what it holds; the step returns at release(). Once made, isHeld() says whether the pooled thread
// took hold in time.
class HeldOnPool {
public:
    using Holding = std::function<void(const std::function<void()> &held)>;

    explicit HeldOnPool(Holding holding)
    {
        m_holder = QtConcurrent::run([this, holding = std::move(holding)] {
            holding([this] {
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

// Holds a lock on a thread of the global pool.
template <typename Mutex> class LockHeldOnPool : public HeldOnPool {
public:
    explicit LockHeldOnPool(Mutex &mutex)
        : HeldOnPool([&mutex](const std::function<void()> &held) {
            const std::lock_guard<Mutex> lock(mutex);
            held();
        })
    {
    }
};

} // namespace brivalen::test
