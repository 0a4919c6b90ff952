/*
 * Checks how two copies of one memo's metadata become one: the later edit of a field group wins, a
 * tie goes to the greater text, and a differing identity field refuses the merge. The two tables
 * build both sides with version(), so the copies differ in the title group alone, then compare the
 * merged value and the reported divergences. Passing the edit times of the last sync as a third
 * argument lets the merge tell a concurrent edit from a one-sided one. The remaining tests cover
 * tag order, identity fields and the parsing of group names.
 */
#include "core/sync/MetadataMerge.h"

#include "tests/core/vault/VaultFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::utc;
const QDateTime created = utc(2026, 3, 14, 9, 30);
const QDateTime nine = utc(2026, 3, 15, 9);
const QDateTime ten = utc(2026, 3, 15, 10);
const QDateTime eleven = utc(2026, 3, 15, 11);

// Both sides start from the same sample with the same creation time, so the identity fields match
// and the merge is not refused. Title and its edit time are the two things a row can vary, which
// is why the expected sets and divergences name no other group.
MemoMetadata version(const QString &title, const QDateTime &edited)
{
    MemoMetadata metadata = test::sampleMetadata(created);
    metadata.title = title;
    metadata.updatedAt.title = edited;
    return metadata;
}

// One row per line of the decision table for one group.
TEST(MetadataMergeTest, DecisionTableForOneGroup)
{
    struct Row {
        const char *name;
        MemoMetadata local;
        MemoMetadata remote;
        QString title;
        QDateTime time;
        // Both sets stay empty when the values are equal, even if the merged time comes from the
        // remote side.
        QSet<FieldGroup> tookLocal;
        QSet<FieldGroup> tookRemote;
        std::vector<MetadataMerge::Divergence> divergences;
    };
    using D = MetadataMerge::Divergence;
    const std::vector<Row> rows = {
        {"equal values keep the earlier time",
         version("A", ten),
         version("A", nine),
         "A",
         nine,
         {},
         {},
         {}},
        {"local later",
         version("A", eleven),
         version("B", ten),
         "A",
         eleven,
         {FieldGroup::title},
         {},
         {}},
        {"remote later",
         version("A", ten),
         version("B", eleven),
         "B",
         eleven,
         {},
         {FieldGroup::title},
         {}},
        {"tie, local text first: remote wins",
         version("A", ten),
         version("B", ten),
         "B",
         ten,
         {},
         {FieldGroup::title},
         {D::simultaneousEdit(FieldGroup::title, "B", "A")}},
        {"tie otherwise: local wins",
         version("B", ten),
         version("A", ten),
         "B",
         ten,
         {FieldGroup::title},
         {},
         {D::simultaneousEdit(FieldGroup::title, "B", "A")}},
        {"canonically equivalent texts are equal",
         version(QStringLiteral("caf\u00e9"), ten),
         version(QStringLiteral("cafe\u0301"), nine),
         QStringLiteral("caf\u00e9"),
         nine,
         {},
         {},
         {}},
        {"a trailing blank is a difference",
         version("A ", eleven),
         version("A", ten),
         "A ",
         eleven,
         {FieldGroup::title},
         {},
         {}},
    };
    for (const Row &row : rows) {
        const MetadataMerge::Result result = MetadataMerge::merge(row.local, row.remote);
        // QString equality compares code units, so this also fails if the merge returns the
        // decomposed spelling or trims the trailing blank.
        EXPECT_EQ(result.merged.title, row.title) << row.name;
        EXPECT_EQ(result.merged.updatedAt.title, row.time) << row.name;
        EXPECT_EQ(result.tookLocal, row.tookLocal) << row.name;
        EXPECT_EQ(result.tookRemote, row.tookRemote) << row.name;
        EXPECT_EQ(result.divergences, row.divergences) << row.name;
    }
}

// With the edit times both sides had when last in step, a group that both edited since is a
// concurrent edit: the later value wins and the result names the other, to be kept aside.
TEST(MetadataMergeTest, ConcurrentEditsSinceTheLastSyncNameTheLosingValue)
{
    struct Row {
        const char *name;
        MemoMetadata local;
        MemoMetadata remote;
        std::optional<FieldTimestamps> synced;
        QString title;
        std::vector<MetadataMerge::Divergence> divergences;
        // These flags follow the divergences and not the losing side: when only the remote side
        // edited, the local "A" is replaced but nothing of value was lost, so both stay false.
        bool localDiscarded;
        bool remoteDiscarded;
    };
    using D = MetadataMerge::Divergence;
    // An edit counts as made since the last sync when its time is later than this one. A title
    // still stamped nine is unedited, so nine against eleven is a plain update, while ten against
    // eleven is a concurrent edit.
    const FieldTimestamps atNine = FieldTimestamps::uniform(nine);
    const std::vector<Row> rows = {
        {"both edited, remote later",
         version("A", ten),
         version("B", eleven),
         atNine,
         "B",
         {D::concurrentEdit(FieldGroup::title, "B", "A")},
         true,
         false},
        {"both edited, local later",
         version("A", eleven),
         version("B", ten),
         atNine,
         "A",
         {D::concurrentEdit(FieldGroup::title, "A", "B")},
         false,
         true},
        {"only the remote side edited",
         version("A", nine),
         version("B", eleven),
         atNine,
         "B",
         {},
         false,
         false},
        {"only the local side edited",
         version("A", eleven),
         version("B", nine),
         atNine,
         "A",
         {},
         false,
         false},
        {"no times of the last sync",
         version("A", ten),
         version("B", eleven),
         std::nullopt,
         "B",
         {},
         false,
         false},
        {"both edited to the same value",
         version("A", ten),
         version("A", eleven),
         atNine,
         "A",
         {},
         false,
         false},
        {"a tie stays a simultaneous edit",
         version("A", ten),
         version("B", ten),
         atNine,
         "B",
         {D::simultaneousEdit(FieldGroup::title, "B", "A")},
         true,
         false},
    };
    for (const Row &row : rows) {
        const MetadataMerge::Result result =
            MetadataMerge::merge(row.local, row.remote, row.synced);
        EXPECT_EQ(result.merged.title, row.title) << row.name;
        EXPECT_EQ(result.divergences, row.divergences) << row.name;
        EXPECT_EQ(result.localEditDiscarded(), row.localDiscarded) << row.name;
        EXPECT_EQ(result.remoteEditDiscarded(), row.remoteDiscarded) << row.name;
    }
}

// Both copies carry the same edit time, so this is a tie. The lists hold the same two tags, and a
// comparison as sets would find them equal and discard nothing. Compared in order, remote [y, x]
// ranks above local [x, y], so remote wins and the local edit is reported as discarded. The
// location set on the local copy alone survives without a divergence.
TEST(MetadataMergeTest, TagsCompareInOrderAndOtherFieldsStayLocal)
{
    MemoMetadata local = test::sampleMetadata(created);
    local.tags = {QStringLiteral("x"), QStringLiteral("y")};
    local.location = MemoLocation::fromDegrees(48.85, 2.35);
    MemoMetadata remote = test::sampleMetadata(created);
    remote.tags = {QStringLiteral("y"), QStringLiteral("x")};
    const auto result = MetadataMerge::merge(local, remote);
    EXPECT_EQ(result.merged.tags, remote.tags);
    EXPECT_TRUE(result.localEditDiscarded());
    EXPECT_FALSE(result.remoteEditDiscarded());
    EXPECT_EQ(result.merged.location, local.location);
}

// Two identity fields differ at first, yet the error carries a single divergence, the one for
// createdAt.
TEST(MetadataMergeTest, IdentityFieldsRefuseTheMergeNamingTheFirstDifference)
{
    const MemoMetadata local = test::sampleMetadata(created);
    MemoMetadata remote = local;
    remote.createdAt = created.addSecs(1);
    remote.durationMs += 1;
    try {
        MetadataMerge::merge(local, remote);
        FAIL() << "merged different recordings";
    } catch (const MetadataMerge::MergeError &error) {
        EXPECT_EQ(error.divergences(),
                  std::vector{MetadataMerge::Divergence::immutableFieldsDiffer("createdAt")});
    }
    // Starting again from the local copy leaves the audio digest as the sole difference, which
    // proves that it refuses the merge by itself.
    remote = local;
    remote.audio.sha256 = QString(64, QLatin1Char('b'));
    EXPECT_THROW(MetadataMerge::merge(local, remote), MetadataMerge::MergeError);
}

// Matching is case-sensitive, and an unknown name yields no value instead of an exception.
TEST(MetadataMergeTest, GroupsBuildFromTheirExactRawValue)
{
    EXPECT_EQ(fieldGroupFromRawValue("tags"), FieldGroup::tags);
    EXPECT_EQ(fieldGroupFromRawValue("Tags"), std::nullopt);
}

} // namespace
} // namespace brivalen
