#pragma once

#include "core/foundation/Scheduler.h"

namespace brivalen::test {

using ManualScheduler = brivalen::ManualScheduler;

} // namespace brivalen::test
