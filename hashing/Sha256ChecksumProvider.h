#pragma once

#include "hashing/ChecksumProvider.h"

namespace brivalen {

// SHA-256 on OpenSSL. Files are read in blocks of 1 MiB, so memory stays flat
// whatever the size of the file.
class Sha256ChecksumProvider final : public ChecksumProvider {
public:
    static constexpr qsizetype blockSize = 0x100000;

    QString checksumOfFile(const QString &path) const override;
    QString checksumOfData(const QByteArray &bytes) const override;
};

} // namespace brivalen
