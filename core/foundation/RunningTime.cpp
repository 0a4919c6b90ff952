/*
 * Rounds to whole seconds before splitting into fields, so that 3599.6 becomes 3600 and reads
 * "1:00:00", never with a 60 in a field.
 */
#include "core/foundation/RunningTime.h"

#include <algorithm>
#include <cmath>

namespace brivalen {

QString formatDuration(double seconds)
{
    // A NaN or infinity gives "0:00", since llround has no usable result for it; negative times
    // are raised to zero.
    const qint64 total = std::isfinite(seconds) ? std::max<qint64>(0, std::llround(seconds)) : 0;
    const qint64 hours = total / 3600;
    const qint64 minutes = (total / 60) % 60;
    const qint64 rest = total % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(rest, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

} // namespace brivalen
