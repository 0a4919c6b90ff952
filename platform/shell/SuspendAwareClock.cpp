/*
 * Reads the Linux boot clock and returns whole milliseconds, dropping any smaller fraction.
 */
#include "platform/shell/SuspendAwareClock.h"

#include <time.h>

namespace brivalen {

qint64 BootTimeClock::nowMilliseconds() const
{
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace brivalen
