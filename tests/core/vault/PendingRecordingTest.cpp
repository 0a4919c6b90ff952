/*
 * Runs the pending recording scanner against real files in a temporary vault, where a capture file
 * and a JSON sidecar together describe one recording. Tests write such pairs, or damaged ones, and
 * check what a scan returns and in which order. They then check how claim, release and remove
 * change the next scan. Records are built with the archive profile while scans are given voice, so
 * the profile in a result shows whether the sidecar was used or the fallback.
 */
#include "core/vault/PendingRecording.h"
#include "core/foundation/VaultJSONReader.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::utc;

// Members are built in declaration order, so m_dir must stay first: the layout takes its path from
// it and the scanner is made from the layout. The Vault folder is only named here, not created.
class PendingRecordingTest : public ::testing::Test {
protected:
    PendingRecordingTest()
        : m_layout(m_dir.filePath("Vault"))
        , m_scanner(m_layout)
    {
    }

    // Builds the record in memory only; captured() is the variant that also puts it on disk.
    PendingRecording recording(const QDateTime &startedAt, int number = 1)
    {
        PendingRecording pending;
        pending.id = test::memoID(startedAt, number);
        pending.startedAt = startedAt;
        pending.profile = AudioProfile::archive;
        pending.captureFile = PendingRecording::captureFileName(pending.id);
        pending.markers = {{1000}, {2500}};
        pending.location = MemoLocation::fromDegrees(45.75, 4.85, 8);
        return pending;
    }
    // The capture file and its sidecar, as the recorder leaves them.
    PendingRecording captured(const QDateTime &startedAt, int number = 1)
    {
        const PendingRecording pending = recording(startedAt, number);
        test::writeFile(m_scanner.captureURL(pending), "CAF");
        m_scanner.save(pending);
        return pending;
    }
    QString pending(const QString &name) const { return m_layout.pendingDirectory() + "/" + name; }

    QTemporaryDir m_dir;
    VaultLayout m_layout;
    PendingRecordingScanner m_scanner;
};

TEST_F(PendingRecordingTest, NoPendingFolderScansEmptyWithoutCreatingIt)
{
    EXPECT_TRUE(m_scanner.scan(AudioProfile::voice).isEmpty());
    // A scan must leave no trace: looking for recordings may not create the folder as a side
    // effect.
    EXPECT_FALSE(QFileInfo::exists(m_layout.pendingDirectory()));
}

TEST_F(PendingRecordingTest, TheSidecarIsWrittenSortedAndReadBackUnchanged)
{
    PendingRecording first = captured(utc(2024, 3, 5, 10));
    // The two cleared fields are written differently: an unset location leaves no key at all,
    // while an empty marker list is written as [].
    first.location.reset();
    first.markers.clear();
    m_scanner.save(first); // saving again replaces the sidecar
    const QByteArray json = test::readFile(pending(PendingRecording::sidecarName(first.id)));
    // The text is compared byte for byte, so key order, two-space indent, the space before each
    // colon and the missing final newline are all part of the format.
    EXPECT_EQ(json, "{\n  \"captureFile\" : \"" + first.captureFile.toLatin1() +
                        "\",\n  \"id\" : \"" + first.id.rawValue().toLatin1() +
                        "\",\n  \"markers\" : [],\n  \"profile\" : \"archive\",\n"
                        "  \"startedAt\" : \"2024-03-05T10:00:00Z\"\n}");
    // This one keeps its markers and location, so the comparison below also proves that filled
    // fields survive the round trip. It is saved last but starts an hour earlier, hence its first
    // place.
    const PendingRecording second = captured(utc(2024, 3, 5, 9), 2);
    EXPECT_EQ(m_scanner.scan(AudioProfile::voice), (QList<PendingRecording>{second, first}));
}

TEST_F(PendingRecordingTest, CapturesAreReturnedOldestFirst)
{
    // Neither the writing order (10, 9, 11) nor the numbers (1, 2, 3) match the start times, so
    // only sorting by time gives 9, 10, 11.
    const auto ten = captured(utc(2024, 3, 5, 10), 1);
    const auto nine = captured(utc(2024, 3, 5, 9), 2);
    const auto eleven = captured(utc(2024, 3, 5, 11), 3);
    EXPECT_EQ(m_scanner.scan(AudioProfile::voice), (QList<PendingRecording>{nine, ten, eleven}));
}

TEST_F(PendingRecordingTest, ACaptureWithoutAUsableSidecarIsDescribedFromItsFile)
{
    // Never saved: it supplies the capture's name and the valid JSON that the rows below spoil.
    const PendingRecording good = recording(utc(2024, 3, 5, 10));
    const QString sidecar = pending(PendingRecording::sidecarName(good.id));
    QJsonObject valid = VaultJSONReader::parse(good.encode()).object();
    // Copies the valid object and replaces one key, so each variant has a single defect and a
    // failure points to that key.
    auto variant = [&](const QString &key, const QJsonValue &value) {
        QJsonObject object = valid;
        object.insert(key, value);
        return QJsonDocument(object).toJson();
    };
    struct Row {
        const char *name;
        // Without a value, no sidecar is written for the row.
        std::optional<QByteArray> sidecar;
    };
    const Row rows[] = {
        {"missing", std::nullopt},
        {"invalid JSON", QByteArray("{oops")},
        {"unknown profile", variant("profile", "lossless")},
        {"invalid id", variant("id", "abc")},
        // A sidecar must speak for this very capture.
        {"another capture's id", variant("id", test::memoID(utc(2024, 3, 5, 10), 9).rawValue())},
        {"empty capture file", variant("captureFile", "")},
        {"escaping capture file", variant("captureFile", "../x")},
        {"other capture file", variant("captureFile", "other.caf")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the previous row left, so that a scan can't pick up an older sidecar.
        // Writing the capture brings the folder back.
        QDir(m_layout.pendingDirectory()).removeRecursively();
        test::writeFile(m_scanner.captureURL(good), "CAF");
        if (row.sidecar)
            test::writeFile(sidecar, *row.sidecar);
        const QList<PendingRecording> found = m_scanner.scan(AudioProfile::voice);
        ASSERT_EQ(found.size(), 1);
        const PendingRecording &record = found.first();
        EXPECT_EQ(record.id, good.id);
        // The variants, except the one with an unknown profile, still say archive. Getting voice
        // shows that a rejected sidecar is dropped as a whole, not merged field by field.
        EXPECT_EQ(record.profile, AudioProfile::voice);
        EXPECT_EQ(record.captureFile, good.captureFile);
        EXPECT_TRUE(record.markers.isEmpty());
        EXPECT_FALSE(record.location);
        // The identifier holds a time in 2024, yet the start must lie within 60 seconds of now, so
        // it isn't taken from the identifier.
        EXPECT_LE(qAbs(record.startedAt.secsTo(QDateTime::currentDateTimeUtc())), 60);
        // Removing the fallback record removes this capture's files only.
        m_scanner.remove(record);
        EXPECT_FALSE(QFileInfo::exists(m_scanner.captureURL(good)));
        EXPECT_TRUE(QFileInfo(m_layout.pendingDirectory()).isDir());
    }
}

TEST_F(PendingRecordingTest, ASidecarWithoutMarkersReadsWithAnEmptyList)
{
    const PendingRecording good = recording(utc(2024, 3, 5, 10));
    QJsonObject object = VaultJSONReader::parse(good.encode()).object();
    // Covers both forms of absence: markers has no key, location has an explicit null. Neither may
    // make decoding fail.
    object.remove("markers");
    object.insert("location", QJsonValue::Null);
    const PendingRecording read = PendingRecording::decode(QJsonDocument(object).toJson());
    EXPECT_TRUE(read.markers.isEmpty());
    EXPECT_FALSE(read.location);
    EXPECT_EQ(read.profile, AudioProfile::archive);
}

TEST_F(PendingRecordingTest, OnlyWellNamedUnclaimedCapturesAreReturned)
{
    const auto kept = captured(utc(2024, 3, 5, 10));
    const PendingRecording lone = recording(utc(2024, 3, 5, 11), 2);
    m_scanner.save(lone); // a sidecar alone
    // Basis for four names that each break one rule: lower case letters, 25 characters instead of
    // 26, another extension, and a leading dot.
    const QString id = test::memoID(utc(2024, 3, 5), 3).rawValue();
    test::writeFile(pending(id.toLower() + ".caf"), "");
    test::writeFile(pending(id.left(25) + ".caf"), "");
    test::writeFile(pending(id + ".wav"), "");
    test::writeFile(pending("." + id + ".caf"), "");
    EXPECT_EQ(m_scanner.scan(AudioProfile::voice), QList<PendingRecording>{kept});

    // A copy of the scanner shares the claims.
    const PendingRecordingScanner copy = m_scanner;
    copy.claim(kept.id);
    EXPECT_TRUE(m_scanner.scan(AudioProfile::voice).isEmpty());
    // Released through the original and observed through the copy, so sharing is shown in both
    // directions.
    m_scanner.release(kept.id);
    EXPECT_EQ(copy.scan(AudioProfile::voice).size(), 1);
}

TEST_F(PendingRecordingTest, RemoveDeletesBothFilesReleasesTheClaimAndNeverFails)
{
    const auto record = captured(utc(2024, 3, 5, 10));
    m_scanner.claim(record.id);
    m_scanner.remove(record);
    EXPECT_FALSE(QFileInfo::exists(m_scanner.captureURL(record)));
    EXPECT_FALSE(QFileInfo::exists(pending(PendingRecording::sidecarName(record.id))));
    EXPECT_FALSE(m_scanner.claims().isClaimed(record.id));
    // Claimed again with no files left: the claim must be released even when there is nothing to
    // delete.
    m_scanner.claim(record.id);
    EXPECT_NO_THROW(m_scanner.remove(record)); // files already gone
    EXPECT_FALSE(m_scanner.claims().isClaimed(record.id));
    // A record naming no file never removes the pending folder itself.
    PendingRecording odd = record;
    // Joined to the pending folder, an empty name gives the folder itself and ".." its parent. The
    // folder is empty by now, so a plain folder deletion would succeed and be noticed below.
    odd.captureFile = "";
    m_scanner.remove(odd);
    odd.captureFile = "..";
    m_scanner.remove(odd);
    EXPECT_TRUE(QFileInfo(m_layout.pendingDirectory()).isDir());
}

} // namespace
} // namespace brivalen
