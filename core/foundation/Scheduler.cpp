#include "core/foundation/Scheduler.h"

#include <QTimer>

namespace brivalen {

void TimerScheduler::schedule(std::chrono::milliseconds delay, QObject *context,
                              std::function<void()> action)
{
    QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(action));
}

TimerScheduler &TimerScheduler::shared()
{
    static TimerScheduler scheduler;
    return scheduler;
}

} // namespace brivalen
