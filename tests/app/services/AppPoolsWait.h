#pragma once

#include "app/services/AppEnvironment.h"
#include "core/foundation/WorkPool.h"
#include "tests/support/TestWait.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace brivalen::test {

// Runs the event loop until the work pool and the pool the application reads and writes the
// vault on are both empty, then delivers what their work posted to the main thread; false if
// they never empty. Once it returns, nothing queued before can still land.
inline bool waitForAppPoolsIdle()
{
    if (!waitFor([] {
            return workPool().activeThreadCount() == 0 &&
                   AppEnvironment::readingPool().activeThreadCount() == 0;
        }))
        return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

} // namespace brivalen::test
