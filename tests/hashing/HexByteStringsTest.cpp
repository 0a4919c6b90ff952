/*
 * Checks that hexByteStrings gives one two-digit string per byte, and that the joined strings of a
 * digest equal the checksum text of the same data.
 */
#include "hashing/HexByteStrings.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(HexByteStringsTest, WritesEveryByteAsTwoLowerCaseDigits)
{
    // The length is given because the first byte is zero, where a C string would end.
    const QByteArray bytes("\x00\x0a\x7f\xff", 4);
    EXPECT_EQ(hexByteStrings(bytes), (QStringList{"00", "0a", "7f", "ff"}));
    EXPECT_TRUE(hexByteStrings({}).isEmpty());
}

TEST(HexByteStringsTest, JoinedDigestMatchesTheChecksumProvider)
{
    const QByteArray data("souvenir");
    const QByteArray digest = QCryptographicHash::hash(data, QCryptographicHash::Sha256);
    const QString joined = hexByteStrings(digest).join(QString());
    EXPECT_EQ(joined.size(), 64);
    EXPECT_EQ(joined, Sha256ChecksumProvider().checksumOfData(data));
}

} // namespace
} // namespace brivalen
