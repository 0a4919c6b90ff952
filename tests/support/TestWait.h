#pragma once

#include "core/foundation/WorkPool.h"

#include <QCoreApplication>
#include <QFuture>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <utility>

namespace brivalen::test {

// How long a test waits for what it expects before it counts it as never coming. A busy machine
// can hold a step back for tens of seconds; this is far beyond that and still well inside the time
// each test process is given, so a test passes or fails on what happens, not on how fast.
inline constexpr int waitLimitMs = 120000;

// Runs the event loop until the condition holds; false if it never does.
template <typename Condition> bool waitFor(Condition &&condition)
{
    return QTest::qWaitFor(std::forward<Condition>(condition), waitLimitMs);
}

// Runs the event loop until the future has finished, whether with a result or an error; false if
// it never does.
template <typename T> bool waitForFuture(const QFuture<T> &future)
{
    return waitFor([&] { return future.isFinished(); });
}

// Waits for the spy's next signal; false if it never comes.
inline bool waitForSignal(QSignalSpy &spy)
{
    return spy.wait(waitLimitMs);
}

// Runs the event loop until no work is left in the work pool, then delivers what that work
// posted to the main thread; false if the pool never empties.
inline bool waitForIdlePool()
{
    if (!waitFor([] { return workPool().activeThreadCount() == 0; }))
        return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

} // namespace brivalen::test
