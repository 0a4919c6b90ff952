#pragma once

#include <QtGlobal>

namespace brivalen {

// A clock for measuring how long something lasted, including time spent suspended, and never
// moved by changes of the wall clock.
class SuspendAwareClock {
public:
    virtual ~SuspendAwareClock() = default;
    virtual qint64 nowMilliseconds() const = 0;
};

// CLOCK_BOOTTIME: monotonic and counting suspend.
class BootTimeClock final : public SuspendAwareClock {
public:
    qint64 nowMilliseconds() const override;
};

} // namespace brivalen
