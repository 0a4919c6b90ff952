#pragma once

#include <QString>

namespace brivalen {

// A running time in seconds as "m:ss", or "h:mm:ss" from one hour on; whole seconds, halves
// rounded away from zero.
QString formatDuration(double seconds);

} // namespace brivalen
