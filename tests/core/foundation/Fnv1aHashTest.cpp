#include "core/foundation/Fnv1aHash.h"
#include "core/foundation/Keychain.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(Fnv1aHashTest, KnownValues)
{
    static_assert(fnv1aHash("") == 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1aHash(QByteArrayView("a")), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1aHash(QByteArrayView("abc")), 0xe71fa2190541574bULL);
    EXPECT_EQ(fnv1aHash(QByteArrayView("foobar")), 0x85944171f73967e8ULL);
    // Bytes above 0x7f are taken unsigned.
    EXPECT_EQ(fnv1aHash(QByteArray("\xff")), (0xcbf29ce484222325ULL ^ 0xffULL) * 0x100000001b3ULL);
}

TEST(KeychainErrorTest, DescribesItselfWithTheKeyringStatus)
{
    const KeychainError error(-25308, QStringLiteral("Cannot autolaunch D-Bus"));
    EXPECT_EQ(error.status(), -25308);
    EXPECT_EQ(error.errorCase(), KeychainError::Case::keychain);
    EXPECT_EQ(error.description(), QStringLiteral("Le trousseau a renvoyé une erreur (-25308)."));
    EXPECT_EQ(KeychainError(2).description(),
              QStringLiteral("Le trousseau a renvoyé une erreur (2)."));
}

} // namespace
} // namespace brivalen
