#pragma once

#include <QtGlobal>

namespace brivalen {

inline constexpr qint64 msecsPerDay = 86400000;

// Division and remainder rounded towards minus infinity, as dates before 1970 need.
inline constexpr qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

inline constexpr qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

} // namespace brivalen
