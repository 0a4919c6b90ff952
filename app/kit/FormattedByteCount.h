#pragma once

#include <QLocale>
#include <QString>

namespace brivalen {

// A size in the style of files: decimal units (1 ko = 1000 octets), bytes in full words, kilobytes
// whole, megabytes with one decimal, larger units with two, zero spelled out ("Zéro ko"), never
// the exact count in parentheses. In the application's locale unless one is given.
QString formattedByteCount(qint64 bytes);
QString formattedByteCount(qint64 bytes, const QLocale &locale);

} // namespace brivalen
