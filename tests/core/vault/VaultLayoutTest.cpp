/*
 * Checks the paths and names that a vault layout derives from its root, using text and dates
 * alone, without touching the disk. Dated names are formed in UTC at whole seconds, which lets an
 * audio file name be parsed back to its identifier, time and profile. Trash day names are read
 * more loosely than they are written, while audio names must match exactly.
 */
#include "core/vault/VaultLayout.h"
#include "tests/core/vault/VaultFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::utc;

// Dereferenced unchecked while the program starts, so the text must remain a valid identifier. The
// expected names below repeat it.
const MemoID id = *MemoID::validated(QStringLiteral("01HR7F12P8K2M3N4P5Q6R7S8TV"));

TEST(VaultLayout, FormsTheFolderPlanFromItsRoot)
{
    // The trailing slash is dropped, so both spellings of the root give equal layouts.
    const VaultLayout layout("/data/Brivalen/Vault/");
    EXPECT_EQ(layout.root(), "/data/Brivalen/Vault");
    EXPECT_EQ(layout.configurationDirectory(), "/data/Brivalen/Vault/.brivalen");
    EXPECT_EQ(layout.settingsURL(), "/data/Brivalen/Vault/.brivalen/vault.json");
    EXPECT_EQ(layout.memosRootDirectory(), "/data/Brivalen/Vault/memos");
    EXPECT_EQ(layout.trashRootDirectory(), "/data/Brivalen/Vault/.trash");
    EXPECT_EQ(layout.pendingDirectory(), "/data/Brivalen/Vault/.pending");
    // Backups lie beside the vault, not inside it: the suffix is added to the root's own name.
    EXPECT_EQ(layout.backupsDirectory(), "/data/Brivalen/VaultBackups");
    EXPECT_EQ(layout, VaultLayout("/data/Brivalen/Vault"));
}

TEST(VaultLayout, MemoNamesUseUtcWhateverTheTimeZone)
{
    const VaultLayout layout("/v");
    // 00:30 on 1 March, two hours ahead of UTC: still February in UTC.
    const QDateTime ahead(QDate(2024, 3, 1), QTime(0, 30), QTimeZone(7200));
    // The UTC time is 22:30 on 29 February, as 2024 is a leap year.
    EXPECT_EQ(layout.memoDirectory(ahead), "/v/memos/2024/02");
    const QDateTime newYearsEve = utc(2023, 12, 31, 23, 59, 59);
    EXPECT_EQ(layout.memoDirectory(newYearsEve), "/v/memos/2023/12");
    EXPECT_EQ(VaultLayout::timestamp(newYearsEve), "20231231T235959Z");
    // Milliseconds are cut, not rounded: 9.999 seconds still gives 09.
    EXPECT_EQ(VaultLayout::timestamp(utc(2024, 3, 5, 14, 7, 9, 999)),
              VaultLayout::timestamp(utc(2024, 3, 5, 14, 7, 9)));
    // Years are padded to four digits but never shortened: 999 becomes 0999, and 12345 keeps its
    // five digits.
    EXPECT_EQ(VaultLayout::timestamp(utc(999, 1, 2, 3, 4, 5)), "09990102T030405Z");
    EXPECT_EQ(VaultLayout::timestamp(utc(12345, 1, 2)), "123450102T000000Z");

    const QDateTime created = utc(2024, 3, 5, 14, 7, 9, 800);
    EXPECT_EQ(layout.metadataURL(id, created),
              "/v/memos/2024/03/20240305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8TV.json");
    // The last argument picks the extension: true or the archive profile gives .wav, false gives
    // .m4a.
    EXPECT_EQ(layout.audioURL(id, created, true),
              "/v/memos/2024/03/20240305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8TV.wav");
    EXPECT_EQ(VaultLayout::audioFileName(id, created, false),
              "20240305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8TV.m4a");
    EXPECT_EQ(VaultLayout::audioFileName(id, created, AudioProfile::archive),
              "20240305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8TV.wav");
    EXPECT_EQ(layout.trashDirectory(utc(2024, 3, 5, 23, 0)), "/v/.trash/2024-03-05");
}

TEST(VaultLayout, TrashDayParsingIsLenientButExact)
{
    struct Row {
        const char *name;
        // Without a value, the name must be refused.
        std::optional<QDateTime> day;
    };
    // The accepted rows behave as if the name were split at dashes with empty pieces ignored,
    // leaving exactly three numbers. Dates past the end roll over: 30 February 2024 becomes 1
    // March, and month 13 becomes January 2025. A space, a letter, a missing or fourth number, or
    // a year too large for an integer gives no date.
    const Row rows[] = {
        {"2024-03-05", utc(2024, 3, 5)},
        {"2024-1-5", utc(2024, 1, 5)},
        {"2024--01-05", utc(2024, 1, 5)},
        {"-2024-01-05", utc(2024, 1, 5)},
        {"2024-01-05-", utc(2024, 1, 5)},
        {"+2024-01-05", utc(2024, 1, 5)},
        {"2024-02-30", utc(2024, 3, 1)},
        {"2024-13-01", utc(2025, 1, 1)},
        {"2024-01", std::nullopt},
        {"2024-01-05-2", std::nullopt},
        {"2024-xx-05", std::nullopt},
        {" 2024-01-05", std::nullopt},
        {"word", std::nullopt},
        {"2024-01-05.json", std::nullopt},
        {"99999999999999999999-1-1", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VaultLayout::trashDay(QString::fromLatin1(row.name)), row.day);
    }
    const VaultLayout layout("/v");
    const QDateTime day = utc(2024, 7, 9, 18, 30);
    // Takes the last path component, 2024-07-09. The time of 18:30 isn't in the name, so it reads
    // back as midnight.
    EXPECT_EQ(VaultLayout::trashDay(layout.trashDirectory(day).section('/', -1)), utc(2024, 7, 9));
}

TEST(VaultLayout, AudioFileNamesReadBackToTheirMemo)
{
    // Has no milliseconds on purpose: the name can't hold them, and the comparison after parsing
    // would fail.
    const QDateTime created = utc(2024, 3, 5, 14, 7, 9);
    for (const AudioProfile profile :
         {AudioProfile(AudioProfile::voice), AudioProfile(AudioProfile::archive)}) {
        const QString name = VaultLayout::audioFileName(id, created, profile);
        SCOPED_TRACE(name.toStdString());
        const auto read = VaultLayout::parseAudioFileName(name);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->id, id);
        EXPECT_EQ(read->createdAt, created);
        EXPECT_EQ(read->profile, profile);
    }
    // Each name breaks one rule: extension, identifier length, the letter U that the identifier
    // alphabet lacks, month 13, hour 25, something added after or before, or no timestamp.
    for (const char *other : {
             "20240305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8TV.json",
             "20240305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8TV.caf",
             "20240305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8T.m4a",
             "20240305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8TU.m4a",
             "20241305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8TV.m4a",
             "20240305T250709Z-01HR7F12P8K2M3N4P5Q6R7S8TV.m4a",
             "20240305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8TV.m4a.part",
             ".20240305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8TV.m4a",
             "01HR7F12P8K2M3N4P5Q6R7S8TV.m4a",
         }) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(VaultLayout::parseAudioFileName(QString::fromLatin1(other)));
    }
}

TEST(VaultLayout, ConflictCopyNames)
{
    const QDateTime at = utc(2024, 3, 6, 8, 9, 10);
    // The .json ending is taken off before the conflict part and put back after it. A name with
    // another ending, such as notes.txt, is kept whole and gains .json.
    EXPECT_EQ(VaultLayout::conflictCopyName("20240305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8TV.json",
                                            "Atelier", at),
              "20240305T140709Z-01HR7F12P8K2M3N4P5Q6R7S8TV.conflict-Atelier-20240306T080910Z.json");
    EXPECT_EQ(VaultLayout::conflictCopyName("notes.txt", "A", at),
              "notes.txt.conflict-A-20240306T080910Z.json");
    // An empty device name leaves two dashes in a row; nothing is put in its place.
    EXPECT_EQ(VaultLayout::conflictCopyName("x.json", "", at), "x.conflict--20240306T080910Z.json");
    EXPECT_EQ(VaultLayout::sanitizedDeviceName(QString::fromUtf8("Mac de Léa")), "Mac_de_L_a");
    // The accent is a separate combining character here, so "e" survives and five underscores
    // replace the accent, two slashes and two dots.
    EXPECT_EQ(VaultLayout::sanitizedDeviceName(QString::fromUtf8("e\u0301/../x")), "e_____x");
    // One underscore, though the emoji takes two UTF-16 units: replacement goes by whole
    // characters.
    EXPECT_EQ(VaultLayout::sanitizedDeviceName(QString::fromUtf8("😀")), "_");
    // The marker is ".conflict-" with its dash, whatever the extension; without the dash, the name
    // is an ordinary one.
    EXPECT_TRUE(VaultLayout::isConflictCopy("a.conflict-b.txt"));
    EXPECT_FALSE(VaultLayout::isConflictCopy("a.conflict.json"));
}

} // namespace
} // namespace brivalen
