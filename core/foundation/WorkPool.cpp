#include "core/foundation/WorkPool.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace brivalen {

QThreadPool &workPool()
{
    // As many threads as Qt's own pool has, and never fewer than four: pooled passes that wait on
    // a lock or the disk (an import waiting for the memo store a purge holds) would otherwise take
    // every thread of a two-processor machine, and a save asked meanwhile would wait for them. The
    // work still running ends while the application object stands, as Qt's pool's does.
    static QThreadPool pool;
    [[maybe_unused]] static const bool waitedForAtTheEnd = [] {
        pool.setMaxThreadCount(std::max(QThread::idealThreadCount(), 4));
        qAddPostRoutine([] { pool.waitForDone(); });
        return true;
    }();
    return pool;
}

} // namespace brivalen
