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
        EXPECT_EQ(result.merged.title, row.title) << row.name;
        EXPECT_EQ(result.merged.updatedAt.title, row.time) << row.name;
        EXPECT_EQ(result.tookLocal, row.tookLocal) << row.name;
        EXPECT_EQ(result.tookRemote, row.tookRemote) << row.name;
        EXPECT_EQ(result.divergences, row.divergences) << row.name;
    }
}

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
    remote = local;
    remote.audio.sha256 = QString(64, QLatin1Char('b'));
    EXPECT_THROW(MetadataMerge::merge(local, remote), MetadataMerge::MergeError);
}

TEST(MetadataMergeTest, GroupsBuildFromTheirExactRawValue)
{
    EXPECT_EQ(fieldGroupFromRawValue("tags"), FieldGroup::tags);
    EXPECT_EQ(fieldGroupFromRawValue("Tags"), std::nullopt);
}

} // namespace
} // namespace brivalen
