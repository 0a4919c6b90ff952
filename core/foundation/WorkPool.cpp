#include "core/foundation/WorkPool.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace brivalen {

namespace {

QThreadPool &pool()
{
    static QThreadPool threads;
    return threads;
}

// The work still running ends while the application object stands, as Qt's own pool's does.
void waitForTheWork()
{
    pool().waitForDone();
}

} // namespace

QThreadPool &workPool()
{
    // As many threads as Qt's own pool has.
    static QThreadPool &threads = []() -> QThreadPool & {
        qAddPostRoutine(waitForTheWork);
        return pool();
    }();
    return threads;
}

} // namespace brivalen
