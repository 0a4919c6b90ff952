/*
 * Compares the checksums of Sha256ChecksumProvider, from memory and from files, with digests that
 * Qt computes directly, and checks that files it can't read raise ChecksumFileError.
 */
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/support/TestFiles.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Written out as a literal, so the empty case is checked without going through reference().
constexpr auto emptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

QString reference(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Gives repeatable bytes that run through 251 different values before they repeat: index 0 gives
// 7, index 1 gives 138, index 2 gives 269 % 251 = 18.
QByteArray patterned(qsizetype size)
{
    // The buffer starts with undefined contents, so the loop has to write each byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + 7) % 251);
    return bytes;
}

TEST(Sha256ChecksumProvider, EmptyBufferAndEmptyFileGiveTheDigestOfNothing)
{
    Sha256ChecksumProvider provider;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty"));
    test::writeFile(path, {});
    EXPECT_EQ(provider.checksumOfData({}), QLatin1String(emptyDigest));
    EXPECT_EQ(provider.checksumOfFile(path), QLatin1String(emptyDigest));
}

TEST(Sha256ChecksumProvider, FilesAroundTheBlockSizeMatchTheBufferDigest)
{
    Sha256ChecksumProvider provider;
    QTemporaryDir dir;
    // One byte less than a block, a full block and one byte more are where a read loop can drop or
    // repeat data; the last size needs three full blocks and a short one.
    for (qsizetype size :
         {qsizetype(1), Sha256ChecksumProvider::blockSize - 1, Sha256ChecksumProvider::blockSize,
          Sha256ChecksumProvider::blockSize + 1, 3 * Sha256ChecksumProvider::blockSize + 17}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = patterned(size);
        const QString path = dir.filePath(QString::number(size));
        test::writeFile(path, bytes);
        const QString digest = provider.checksumOfFile(path);
        EXPECT_EQ(digest, reference(bytes));
        EXPECT_EQ(digest, provider.checksumOfData(bytes));
        EXPECT_EQ(digest.size(), 64);
        EXPECT_EQ(digest, digest.toLower());
    }
}

TEST(Sha256ChecksumProvider, MissingOrUnreadableFileFails)
{
    Sha256ChecksumProvider provider;
    QTemporaryDir dir;
    EXPECT_THROW(provider.checksumOfFile(dir.filePath(QStringLiteral("absent"))),
                 ChecksumFileError);
    // A folder opens but cannot be read.
    EXPECT_THROW(provider.checksumOfFile(dir.path()), ChecksumFileError);
}

} // namespace
} // namespace brivalen
