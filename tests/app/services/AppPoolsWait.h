#pragma once

#include "app/services/AppEnvironment.h"
#include "core/foundation/WorkPool.h"
#include "tests/support/TestWait.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace brivalen::test {

// Whether the work pool and the pool the application reads and writes the vault on are both
// empty at this moment.
inline bool appPoolsIdle()
{
    return workPool().activeThreadCount() == 0 &&
           AppEnvironment::readingPool().activeThreadCount() == 0;
}

// Runs the event loop until both pools are empty, then delivers what their work posted to the
// main thread; false if they never empty. Once it returns, nothing queued before can still land.
[[nodiscard]] inline bool waitForAppPoolsIdle()
{
    if (!waitFor(appPoolsIdle))
        return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

} // namespace brivalen::test
