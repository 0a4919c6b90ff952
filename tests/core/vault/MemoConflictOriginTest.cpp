/*
 * Checks how an origin, a name with an optional time, is read out of a conflict copy's file name,
 * by parsing a table of names and comparing each result whole.
 */
#include "core/vault/MemoConflictCopy.h"

#include "tests/core/vault/VaultFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(MemoConflictOriginTest, NamesAreReadFromTheirLastStamp)
{
    struct Row {
        const char *name;
        std::optional<MemoConflictOrigin> expected;
    };
    const QDateTime stamp = test::utc(2025, 1, 2, 3, 4, 5);
    // What follows the stamp is dropped, so "mac-…Z-1" gives "mac". Seven date digits make no
    // stamp and thus no origin, while month 13 keeps the name and loses only the time.
    const QList<Row> rows{
        {"x.conflict-mac-2-20250102T030405Z.json", MemoConflictOrigin{"mac-2", stamp}},
        {"x.conflict-mac-20250102T030405Z-1.json", MemoConflictOrigin{"mac", stamp}},
        {"x.conflict-20250102T030405Z.json", MemoConflictOrigin{"", stamp}},
        {"x.conflict-mac-2025010T030405Z.json", std::nullopt},
        {"x.conflict-mac-2025A102T030405Z.json", MemoConflictOrigin{"mac", std::nullopt}},
        {"x.conflict-mac-20251302T030405Z.json", MemoConflictOrigin{"mac", std::nullopt}},
        {"x.json", std::nullopt},
        {"x.conflict-.json", std::nullopt},
        {"x.conflict---20250102T030405Z--.json", MemoConflictOrigin{"", stamp}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(MemoConflictOrigin::parse(QString::fromUtf8(row.name)), row.expected) << row.name;
}

} // namespace
} // namespace brivalen
