#pragma once

#include "core/foundation/WorkPool.h"
#include "tests/support/WaitLimit.h"

#include <QCoreApplication>
#include <QFuture>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <utility>

namespace brivalen::test {

// Runs the event loop until the condition holds; false if it never does.
template <typename Condition> [[nodiscard]] bool waitFor(Condition &&condition)
{
    return QTest::qWaitFor(std::forward<Condition>(condition), waitLimitMs);
}

// Runs the event loop until the future has finished, whether with a result or an error; false if
// it never does.
template <typename T> [[nodiscard]] bool waitForFuture(const QFuture<T> &future)
{
    return waitFor([&] { return future.isFinished(); });
}

// Waits for the spy's next signal; false if it never comes.
[[nodiscard]] inline bool waitForSignal(QSignalSpy &spy)
{
    return spy.wait(waitLimitMs);
}

// Runs the event loop until no work is left in the work pool, then delivers what that work
// posted to the main thread; false if the pool never empties.
[[nodiscard]] inline bool waitForIdlePool()
{
    if (!waitFor([] { return workPool().activeThreadCount() == 0; }))
        return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

} // namespace brivalen::test
