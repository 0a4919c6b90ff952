/*
 * Splits a digest into one two-digit string per byte by table lookup, high half first; an empty
 * digest gives an empty list.
 */
#include "hashing/HexByteStrings.h"

namespace brivalen {

QStringList hexByteStrings(const QByteArray &digest)
{
    static constexpr char digits[] = "0123456789abcdef";
    QStringList strings;
    strings.reserve(digest.size());
    for (const char byte : digest) {
        // Where char is signed, 0xff would be negative and index before the table; unsigned, it
        // gives 15 and 15, "ff".
        const auto value = static_cast<unsigned char>(byte);
        const QChar pair[2] = {QLatin1Char(digits[value >> 4]), QLatin1Char(digits[value & 0xf])};
        strings.append(QString(pair, 2));
    }
    return strings;
}

} // namespace brivalen
