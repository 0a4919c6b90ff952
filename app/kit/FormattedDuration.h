#pragma once

#include "core/foundation/RunningTime.h"

#include <QLocale>
#include <QString>

namespace brivalen {

// A duration in whole hours, minutes and seconds with full unit words, zero units left out
// ("1 heure, 2 minutes et 3 secondes"), in the system's locale unless one is given.
QString formattedDuration(qint64 milliseconds);
QString formattedDuration(qint64 milliseconds, const QLocale &locale);

} // namespace brivalen
