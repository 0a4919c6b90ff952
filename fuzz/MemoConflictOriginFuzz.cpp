/*
 * Parses arbitrary text as a conflict origin and traps if an accepted one has a device longer than
 * the input, or a time that is invalid or not in UTC.
 */
#include "core/vault/MemoConflictCopy.h"
#include "fuzz/FuzzText.h"

#include <QTimeZone>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name = brivalen::fuzzText(data, size);
    const auto origin = brivalen::MemoConflictOrigin::parse(name);
    if (origin) {
        if (origin->device.size() > name.size())
            __builtin_trap();
        if (origin->keptAt &&
            (!origin->keptAt->isValid() || origin->keptAt->timeZone() != QTimeZone::utc()))
            __builtin_trap();
    }
    return 0;
}
