#pragma once

#include <QByteArray>
#include <QStringList>

namespace brivalen {

// Each byte of a digest as two lower-case hexadecimal digits, in order ("0a", "ff"); callers join
// them without separator. Any thread.
QStringList hexByteStrings(const QByteArray &digest);

} // namespace brivalen
