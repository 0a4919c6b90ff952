/*
 * Pins the 64-bit FNV-1a hash to known results, so a changed constant or step order shows.
 */
#include "core/foundation/Fnv1aHash.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(Fnv1aHashTest, KnownValues)
{
    // Empty input returns the starting value untouched, here already at compile time.
    static_assert(fnv1aHash("") == 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1aHash(QByteArrayView("a")), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1aHash(QByteArrayView("abc")), 0xe71fa2190541574bULL);
    EXPECT_EQ(fnv1aHash(QByteArrayView("foobar")), 0x85944171f73967e8ULL);
    // Bytes above 0x7f are taken unsigned.
    EXPECT_EQ(fnv1aHash(QByteArray("\xff")), (0xcbf29ce484222325ULL ^ 0xffULL) * 0x100000001b3ULL);
}

} // namespace
} // namespace brivalen
