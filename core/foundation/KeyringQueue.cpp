#include "core/foundation/KeyringQueue.h"

#include <QThreadPool>

namespace brivalen {

QThreadPool &keyringQueue()
{
    // Never destroyed, so never waited for: a call held by an unlock prompt does not keep the
    // process from ending.
    static QThreadPool *const queue = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(1);
        return created;
    }();
    return *queue;
}

} // namespace brivalen
