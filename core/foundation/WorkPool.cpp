#include "core/foundation/WorkPool.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace brivalen {

QThreadPool &workPool()
{
    // As many threads as Qt's own pool has. The work still running ends while the application
    // object stands, as that pool's does.
    static QThreadPool pool;
    [[maybe_unused]] static const bool waitedForAtTheEnd = [] {
        qAddPostRoutine([] { pool.waitForDone(); });
        return true;
    }();
    return pool;
}

} // namespace brivalen
