#include "app/sync/RecorderWriteHold.h"

#include <QMetaObject>
#include <QThread>

namespace brivalen {

bool RecorderWriteHold::pause()
{
    QObject *context = m_context;
    if (!context)
        return false;
    if (QThread::currentThread() == context->thread())
        return m_idle();
    bool idle = false;
    QMetaObject::invokeMethod(
        context, [&] { idle = m_idle(); }, Qt::BlockingQueuedConnection);
    return idle;
}

} // namespace brivalen
