#include "core/net/CellularPolicy.h"

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brivalen;

namespace {
QDateTime at(int year, int month)
{
    return QDateTime(QDate(year, month, 15), QTime(12, 0));
}
} // namespace

TEST(CellularAllowanceTest, PolicyArithmetic)
{
    const QDateTime march = at(2025, 3);
    const CellularAllowance zeroCap(CellularPolicy::capped(0), std::nullopt);
    EXPECT_FALSE(zeroCap.allowsCellular(march));
    EXPECT_TRUE(zeroCap.isCapReached(march));
    EXPECT_EQ(zeroCap.remaining(march), 0);

    const CellularAllowance unlimited(CellularPolicy::unlimited(), std::nullopt);
    EXPECT_TRUE(unlimited.allowsCellular(march));
    EXPECT_EQ(unlimited.remaining(march), std::nullopt);
    const CellularAllowance wifi(CellularPolicy::wifiOnly(), std::nullopt);
    EXPECT_FALSE(wifi.allowsCellular(march));
    EXPECT_EQ(wifi.remaining(march), 0);
    EXPECT_FALSE(wifi.isCapReached(march));

    CellularAllowance capped(CellularPolicy::capped(100), CellularUsage{"2025-02", 500});
    EXPECT_EQ(capped.usedThisMonth(march), 0);
    EXPECT_TRUE(capped.allowsCellular(march));
    EXPECT_EQ(capped.record(40, march), 40);
    EXPECT_EQ(capped.usage, (CellularUsage{"2025-03", 40}));
    EXPECT_EQ(capped.remaining(march), 60);
    EXPECT_EQ(capped.record(60, march), 100);
    EXPECT_FALSE(capped.allowsCellular(march));
    EXPECT_TRUE(capped.isCapReached(march));
    // A negative count adds nothing but still rolls the month over.
    EXPECT_EQ(capped.record(-5, at(2025, 4)), 0);
    EXPECT_EQ(capped.usage.month, "2025-04");
}

TEST(CellularPolicyTest, JsonFormAndDecodingErrors)
{
    for (const CellularPolicy &policy :
         {CellularPolicy::wifiOnly(), CellularPolicy::capped(10485760),
          CellularPolicy::unlimited()}) {
        EXPECT_EQ(CellularPolicy::fromJson(policy.toJson()), policy);
    }
    EXPECT_EQ(QJsonDocument(CellularPolicy::capped(5).toJson()).toJson(QJsonDocument::Compact),
              R"({"capped":{"bytesPerMonth":5}})");
    const std::vector<QJsonObject> invalid = {
        {},
        {{"other", QJsonObject()}},
        {{"wifiOnly", QJsonObject()}, {"unlimited", QJsonObject()}}};
    for (const QJsonObject &object : invalid) {
        try {
            CellularPolicy::fromJson(object);
            FAIL();
        } catch (const std::invalid_argument &error) {
            EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.");
        }
    }
    const QJsonObject extra{{"capped", QJsonObject{{"bytesPerMonth", 7}}}, {"note", 1}};
    EXPECT_EQ(CellularPolicy::fromJson(extra), CellularPolicy::capped(7));
    EXPECT_THROW(CellularPolicy::fromJson({{"capped", QJsonObject()}}), std::invalid_argument);
}

TEST(CellularUsageMeterTest, CorruptFileStartsEmptyAndRecordingWritesIt)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Sync");
    QDir().mkpath(folder);
    QFile corrupt(folder + "/cellular-usage.json");
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    corrupt.write("{not json");
    corrupt.close();

    CellularUsageMeter meter(CellularPolicy::capped(1000), folder);
    EXPECT_EQ(meter.allowance().usage, CellularUsage());
    meter.record(300, at(2025, 3));
    meter.record(200, at(2025, 3));

    CellularUsageMeter reread(CellularPolicy::capped(1000), folder);
    EXPECT_EQ(reread.allowance().usage, (CellularUsage{"2025-03", 500}));
    EXPECT_EQ(reread.allowance().remaining(at(2025, 3)), 500);

    CellularUsageMeter missing(CellularPolicy::unlimited(), dir.filePath("none"));
    EXPECT_EQ(missing.allowance().usage, CellularUsage());
    missing.record(1, at(2025, 5));
    EXPECT_TRUE(QFile::exists(dir.filePath("none/cellular-usage.json")));
}

TEST(CellularUsageMeterTest, RecordingCreatesItsFolderAndFileOwnerOnly)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Sync");
    auto fileSystem = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    CellularUsageMeter meter(CellularPolicy::capped(1000), folder, fileSystem);
    meter.record(300, at(2025, 3));
    const QList<FaultInjectingFileSystem::Call> created = fileSystem->creations();
    ASSERT_EQ(created.size(), 2);
    EXPECT_EQ(created[0].operation, FileOperation::createFolder);
    EXPECT_EQ(created[0].path, folder);
    EXPECT_EQ(created[0].mode, 0700u);
    // The bytes go to a hidden file beside the count, created owner-only, renamed over it.
    EXPECT_EQ(created[1].operation, FileOperation::createFile);
    EXPECT_TRUE(QFileInfo(created[1].path).fileName().startsWith(".cellular-usage.json."));
    EXPECT_EQ(created[1].mode, 0600u);
    EXPECT_EQ(fileSystem->status(meter.filePath())->permissions, 0600u);
    EXPECT_EQ(CellularUsageMeter(CellularPolicy::capped(1000), folder).allowance().usage,
              (CellularUsage{"2025-03", 300}));
}
