/*
 * Checks how the metadata of a new memo is built from an identifier, a creation time, a duration,
 * an audio profile and a finished audio file on disk. The fixture gives each test its own
 * temporary directory and a factory with a real SHA-256 provider, so size and checksum come from
 * actual bytes. The remaining tests cover a file that is missing or cannot be hashed, and the
 * default title.
 */
#include "core/vault/MemoMetadataFactory.h"
#include "core/foundation/DescribedError.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::utc;

class MemoMetadataFactoryTest : public ::testing::Test {
protected:
    MemoMetadataFactoryTest()
        : m_factory(VaultLayout(m_dir.filePath("Vault")),
                    std::make_shared<Sha256ChecksumProvider>(), "device-7", "2.1.0")
    {
    }
    // Must stay declared before m_factory: members are initialised in declaration order, and the
    // factory's layout takes its path from this directory.
    QTemporaryDir m_dir;
    MemoMetadataFactory m_factory;
};

TEST_F(MemoMetadataFactoryTest, MakesANewMemoFromItsFinishedFile)
{
    // The source name has nothing in common with the expected one, which shows that the stored
    // name is built from the creation time, the identifier and the profile's extension.
    const QString audio = m_dir.filePath("conversion/whatever-name.tmp");
    const QByteArray bytes(5000, 'x');
    test::writeFile(audio, bytes);
    const QDateTime created = utc(2024, 3, 5, 14, 7, 9);
    const MemoID id = test::memoID(created, 1);
    const MemoMetadata voice = m_factory.make(id, created, 4200, AudioProfile::voice, audio);

    EXPECT_EQ(voice.schemaVersion, 1);
    EXPECT_EQ(voice.id, id);
    EXPECT_EQ(voice.createdAt, created);
    EXPECT_EQ(voice.durationMs, 4200);
    EXPECT_EQ(voice.audio,
              (AudioDescriptor{
                  "20240305T140709Z-" + id.rawValue() + ".m4a", "aac-lc", 48000, 1, 96000, 5000,
                  QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()}));
    EXPECT_EQ(voice.title, MemoMetadataFactory::defaultTitle(created));
    EXPECT_TRUE(voice.tags.isEmpty());
    EXPECT_TRUE(voice.note.isEmpty());
    EXPECT_FALSE(voice.capsule);
    EXPECT_FALSE(voice.markers);
    EXPECT_FALSE(voice.location);
    EXPECT_EQ(voice.origin, (Origin{"device-7", "2.1.0"}));
    // A new memo has had no edits, so its field times all start at the creation time.
    EXPECT_EQ(voice.updatedAt, FieldTimestamps::uniform(created));

    // The same bytes go in again, so the differences come from the profile and not from inspecting
    // the file. Uncompressed audio leaves the bit rate unset.
    const MemoMetadata archive = m_factory.make(id, created, 4200, AudioProfile::archive, audio);
    EXPECT_TRUE(archive.audio.file.endsWith(".wav"));
    EXPECT_EQ(archive.audio.codec, "pcm-s24le");
    EXPECT_EQ(archive.audio.bitrateBps, std::nullopt);
}

TEST_F(MemoMetadataFactoryTest, AMissingFileFails)
{
    const QDateTime created = utc(2024, 3, 5);
    EXPECT_THROW(m_factory.make(test::memoID(created, 1), created, 1, AudioProfile::voice,
                                m_dir.filePath("absent.m4a")),
                 FileSystemError);
}

TEST_F(MemoMetadataFactoryTest, AFileThatCannotBeHashedIsDescribedByItsSystemError)
{
    const QDateTime created = utc(2024, 3, 5);
    const QString folder = m_dir.filePath("a-folder.m4a");
    ASSERT_TRUE(QDir().mkpath(folder));
    try {
        // A folder exists, so unlike the absent file above it gets as far as hashing, and the
        // failure arrives as ChecksumFileError carrying EISDIR.
        m_factory.make(test::memoID(created, 1), created, 1, AudioProfile::voice, folder);
        ADD_FAILURE() << "a folder was hashed";
    } catch (const ChecksumFileError &error) {
        EXPECT_EQ(errorDescription(error), systemErrorDescription(EISDIR));
    }
}

TEST_F(MemoMetadataFactoryTest, TheDefaultTitleFollowsTheSystemLocaleAndTimeZone)
{
    // Locale and zone are passed in, so the results don't depend on the machine. 14:07 UTC is
    // 15:07 in Paris, at UTC+1 in early March, and 23:07 in Tokyo at UTC+9; the seconds are left
    // out.
    const QDateTime date = utc(2024, 3, 5, 14, 7, 9);
    const QString paris =
        MemoMetadataFactory::defaultTitle(date, QLocale("fr_FR"), QTimeZone("Europe/Paris"));
    const QString english =
        MemoMetadataFactory::defaultTitle(date, QLocale("en_US"), QTimeZone("Europe/Paris"));
    const QString tokyo =
        MemoMetadataFactory::defaultTitle(date, QLocale("fr_FR"), QTimeZone("Asia/Tokyo"));
    EXPECT_EQ(paris, QString::fromUtf8("5 mars 2024 à 15:07"));
    EXPECT_TRUE(english.contains("March 5, 2024")) << english.toStdString();
    EXPECT_TRUE(tokyo.startsWith(QString::fromUtf8("5 mars 2024 à 23:07"))) << tokyo.toStdString();
    EXPECT_NE(paris, english);
}

} // namespace
} // namespace brivalen
