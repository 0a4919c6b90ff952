/*
 * Checks how names in a remote listing are recognised: memo files, deletion records, and paths
 * below a folder. The checks work on strings alone, with no server or disk, and a name that does
 * not fit gives an empty result or false.
 */
#include "core/sync/DeletionRegistryPass.h"
#include "core/sync/RemoteMemoFile.h"
#include "core/sync/SyncPassSteps.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(SyncPassNamesTest, RemoteMemoFilesAreKnownByTheirStampAndULID)
{
    const QString ulid = QStringLiteral("01HZX3V6Q8Y2K7D4M9N0P1R2S3");
    const QString stamp = QStringLiteral("20260314T090001Z-");
    const struct {
        QString name;
        bool belongs;
    } rows[] = {
        {stamp + ulid + ".json", true},
        {stamp + ulid + ".m4a", true},
        {stamp + ulid + ".conflict-device_A-20260315T100000Z.json", true},
        {stamp + ulid.toLower() + ".json", false},
        {stamp + QString(ulid).replace(25, 1, "U") + ".json", false},
        {stamp + QString(ulid).replace(3, 1, "I") + ".json", false},
        {stamp + QString(ulid).replace(3, 1, "L") + ".json", false},
        {stamp + QString(ulid).replace(3, 1, "O") + ".json", false},
        {stamp + ulid, false},
        {"x" + stamp + ulid + ".json", false},
        {"20260314-090001Z-" + ulid + ".json", false},
    };
    for (const auto &row : rows) {
        const auto id = RemoteMemoFile::memoOfFileName(row.name);
        EXPECT_EQ(id.has_value(), row.belongs) << row.name.toStdString();
        if (id)
            EXPECT_EQ(id->rawValue(), ulid);
    }
}

TEST(SyncPassNamesTest, RecordNamesAreTheirDigest)
{
    const QString digest(64, QLatin1Char('0'));
    EXPECT_TRUE(DeletionRegistryPass::isRecordName(digest + ".purge"));
    // Gives 64 times "A": the right length and still hexadecimal, but upper case.
    EXPECT_FALSE(DeletionRegistryPass::isRecordName(digest.toUpper().replace('0', 'A') + ".purge"));
    EXPECT_FALSE(DeletionRegistryPass::isRecordName(digest.left(63) + ".purge"));
    EXPECT_FALSE(DeletionRegistryPass::isRecordName(digest + ".purge.txt"));
    EXPECT_FALSE(DeletionRegistryPass::isRecordName("LISEZMOI.txt"));
}

// childName accepts direct children alone, while pathBelow also returns deeper paths. A trailing
// slash is dropped, and the folder itself is not its own child.
TEST(SyncPassNamesTest, ListedPathsBelowAFolder)
{
    using SyncPassSteps::childName;
    using SyncPassSteps::pathBelow;
    EXPECT_EQ(childName("/a/b", "/a/b/c"), QString("c"));
    EXPECT_EQ(childName("/a/b", "/a/b/c/"), QString("c"));
    EXPECT_EQ(childName("/a/b", "/a/b/c/d"), std::nullopt);
    EXPECT_EQ(pathBelow("/a/b", "/a/b/c/d"), QString("c/d"));
    EXPECT_EQ(childName("/a/b", "/a/b/"), std::nullopt);
    EXPECT_EQ(childName("/a/b", "/a/bc"), std::nullopt);
    EXPECT_EQ(childName("", "/memos"), QString("memos"));
    // The listed path spells the accented letter as two code points and the folder as one, yet
    // they must match.
    const QString composed = QStringLiteral("/M\u00e9dias");
    EXPECT_EQ(childName(composed, composed.normalized(QString::NormalizationForm_D) + "/x"),
              QString("x"));
}

} // namespace
} // namespace brivalen
