#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace brivalen {

// The fuzz input as text: UTF-8 (invalid sequences become U+FFFD), or, when the first byte is
// 0xFF, raw UTF-16 code units so that unpaired surrogates reach the code too.
inline QString fuzzText(const uint8_t *data, size_t size)
{
    if (size > 0 && data[0] == 0xFF) {
        return QString(reinterpret_cast<const QChar *>(data + 1), qsizetype((size - 1) / 2));
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace brivalen
