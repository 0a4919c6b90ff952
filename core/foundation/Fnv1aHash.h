#pragma once

#include <QByteArrayView>

namespace brivalen {

// FNV-1a over the bytes, 64 bits: the offset basis 0xcbf29ce484222325, then for each byte an
// exclusive-or into the hash and a multiplication by 0x100000001b3, wrapping at 64 bits.
// Stable across runs and machines.
constexpr quint64 fnv1aHash(QByteArrayView bytes)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const char byte : bytes) {
        hash ^= quint64(quint8(byte));
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

} // namespace brivalen
