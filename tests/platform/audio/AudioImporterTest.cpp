/*
 * Checks the import of an audio file into a vault, from private copy to finished memo. The source
 * is first staged, the staged copy is analysed, and the import then either keeps its bytes or
 * transcodes them, depending on the format found. The tests use real tones made by FFmpeg and
 * inspect the resulting metadata, the audio on disk and what remains of the staged copy. The
 * folders involved all lie in one temporary directory, reached through redirected environment
 * variables.
 */
#include "core/audio/AudioImporter.h"
#include "core/foundation/FileSystem.h"

#include "hashing/Sha256ChecksumProvider.h"
#include "platform/audio/FfmpegAudioAnalyzer.h"
#include "platform/audio/FfmpegAudioTranscoder.h"
#include "tests/support/AudioTools.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Gives each test its own vault, runtime folder and cache folder, so nothing staged or imported
// carries over between tests.
class AudioImporterTest : public ::testing::Test {
protected:
    AudioImporterTest()
        : m_layout(m_dir.filePath(QStringLiteral("Vault")))
        , m_destination{m_layout, FileSystemMemoStore(m_layout),
                        MemoMetadataFactory(m_layout, std::make_shared<Sha256ChecksumProvider>(),
                                            QStringLiteral("device"), QStringLiteral("1.0"))}
    {
        // Only the runtime folder is created here; the cache folder is left for staging to make.
        QDir().mkpath(m_dir.filePath(QStringLiteral("runtime")));
    }

    // Runs the three steps in their required order. Analysis and import both receive the staged
    // path, never the source, because a successful import removes the file it is given.
    Memo import(const QString &source, const QDateTime &date, const QString &title = {})
    {
        const auto staged = AudioImporter::stage(source);
        const AudioAnalysis analysis = m_analyzer.analyze(staged.path);
        return AudioImporter::importFile(staged.path, analysis, title, date, m_destination,
                                         m_transcoder);
    }

    QString source(const QString &name) const { return m_dir.filePath(name); }

    // Members are initialised in this order: the directory first, as the paths below derive from
    // it, then the environment, then the layout, which the destination needs.
    QTemporaryDir m_dir;
    test::ScopedEnvironment m_runtime{"XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("runtime"))};
    test::ScopedEnvironment m_cache{"XDG_CACHE_HOME", m_dir.filePath(QStringLiteral("cache"))};
    VaultLayout m_layout;
    AudioImporter::Destination m_destination;
    FfmpegAudioAnalyzer m_analyzer;
    FfmpegAudioTranscoder m_transcoder;
};

// The 900 milliseconds are there to show that a memo's creation date is cut to whole seconds.
const QDateTime date = QDateTime(QDate(2024, 5, 3), QTime(10, 15, 42, 900), Qt::UTC);

TEST_F(AudioImporterTest, stagingCopiesPrivatelyAndNeverTouchesTheSource)
{
    test::writeFile(source(QStringLiteral("bare")), "bytes");
    const auto staged = AudioImporter::stage(source(QStringLiteral("bare")));
    // On disk in the cache folder, never in the memory-backed runtime folder.
    EXPECT_EQ(QFileInfo(staged.path).path(),
              m_dir.filePath(QStringLiteral("cache/brivalen/tmp/Import")));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("runtime/brivalen/Import"))));
    // 32 hexadecimal digits and 4 hyphens, so neither braces nor an extension.
    EXPECT_EQ(QFileInfo(staged.path).fileName().size(), 36) << "a bare UUID";
    // In Qt's permission flags the two low hexadecimal digits belong to the group and to others;
    // the owner's bits are higher up. Zero means nobody but the owner has access, and the folder
    // must meet the same rule.
    EXPECT_EQ(QFileInfo(staged.path).permissions() & 0x0077, 0);
    EXPECT_EQ(QFileInfo(QFileInfo(staged.path).path()).permissions() & 0x0077, 0);
    EXPECT_TRUE(staged.fileDate.has_value());
    EXPECT_EQ(test::readFile(source(QStringLiteral("bare"))), QByteArray("bytes"));
    // Staging copies without looking at the content; it is the analysis that rejects what is not
    // audio.
    EXPECT_THROW(m_analyzer.analyze(staged.path), AudioImporter::ImportError);
}

TEST_F(AudioImporterTest, mpeg4AacIsKeptAsItIs)
{
    test::makeTone(source(QStringLiteral("talk.m4a")), 1.5, 44100, 2,
                   {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
                    QStringLiteral("128k"), QStringLiteral("-metadata"),
                    QStringLiteral("creation_time=2023-06-01T08:30:00Z")});
    const auto staged = AudioImporter::stage(source(QStringLiteral("talk.m4a")));
    const AudioAnalysis analysis = m_analyzer.analyze(staged.path);
    EXPECT_EQ(analysis.format,
              (AudioImport::SourceFormat{AudioImport::SourceCodec::aacLC, 44100, 2, true}));
    // Read from the creation_time tag written above.
    EXPECT_EQ(analysis.embeddedDate, QDateTime(QDate(2023, 6, 1), QTime(8, 30), Qt::UTC));
    ASSERT_TRUE(analysis.bitrateBps);
    // The bit rate is reported in whole thousands.
    EXPECT_EQ(*analysis.bitrateBps % 1000, 0);

    const Memo memo = AudioImporter::importFile(staged.path, analysis, QStringLiteral("  Réunion "),
                                                date, m_destination, m_transcoder);
    EXPECT_EQ(memo.metadata.title, QStringLiteral("Réunion"));
    // The date passed in wins over the embedded one of 2023, and 42.900 seconds becomes 42 instead
    // of rounding up.
    EXPECT_EQ(memo.metadata.createdAt, QDateTime(QDate(2024, 5, 3), QTime(10, 15, 42), Qt::UTC));
    // The first ten characters of the identifier encode the creation time, so they must agree with
    // the date once it has been cut.
    EXPECT_EQ(memo.metadata.id.rawValue().left(10), MemoID::timePart(memo.metadata.createdAt));
    EXPECT_EQ(memo.metadata.audio.codec, QStringLiteral("aac-lc"));
    EXPECT_EQ(memo.metadata.audio.sampleRate, 44100);
    EXPECT_EQ(memo.metadata.audio.channels, 2);
    EXPECT_EQ(memo.metadata.audio.bitrateBps, analysis.bitrateBps);
    EXPECT_EQ(memo.metadata.durationMs, analysis.durationMs);
    // Identical bytes prove that the audio was not encoded again.
    EXPECT_EQ(test::readFile(memo.audioURL), test::readFile(source(QStringLiteral("talk.m4a"))));
    EXPECT_FALSE(QFile::exists(staged.path)) << "the staged copy goes once imported";
}

TEST_F(AudioImporterTest, losslessFilesBecomeWaveAndLossyOnesAac)
{
    test::makeTone(source(QStringLiteral("six.flac")), 1.0, 96000, 6);
    const Memo lossless = import(source(QStringLiteral("six.flac")), date);
    // Six channels are mixed down to two while the 96000 Hz rate is kept. No bit rate is recorded
    // for the uncompressed result.
    EXPECT_EQ(lossless.metadata.audio.codec, QStringLiteral("pcm-s24le"));
    EXPECT_EQ(lossless.metadata.audio.sampleRate, 96000);
    EXPECT_EQ(lossless.metadata.audio.channels, 2);
    EXPECT_FALSE(lossless.metadata.audio.bitrateBps);
    const auto wave = test::probeAudio(lossless.audioURL);
    EXPECT_EQ(wave.codec, QStringLiteral("pcm_s24le"));
    EXPECT_EQ(wave.sampleRate, 96000);
    EXPECT_EQ(wave.channels, 2);

    test::makeTone(source(QStringLiteral("song.mp3")), 2.0, 44100, 2,
                   {QStringLiteral("-c:a"), QStringLiteral("libmp3lame")});
    const Memo lossy = import(source(QStringLiteral("song.mp3")), date.addSecs(10));
    EXPECT_EQ(lossy.metadata.audio.codec, QStringLiteral("aac-lc"));
    // An MP3 is encoded again as AAC at fixed settings: 192000 bits per second and 48000 Hz, even
    // though the source has 44100 Hz.
    EXPECT_EQ(lossy.metadata.audio.bitrateBps, 192000);
    EXPECT_TRUE(lossy.audioURL.endsWith(QStringLiteral(".m4a")));
    const auto aac = test::probeAudio(lossy.audioURL);
    EXPECT_EQ(aac.sampleRate, 48000);
    EXPECT_EQ(aac.channels, 2);
    // In milliseconds. The margin is a little more than one AAC frame, 1024 samples or about 21.3
    // ms at 48000 Hz.
    EXPECT_NEAR(aac.duration * 1000, double(lossy.metadata.durationMs), 25);
}

TEST_F(AudioImporterTest, aDateBefore1970KeepsTheDateWithAZeroIdentifierTime)
{
    test::makeTone(source(QStringLiteral("old.wav")), 0.5, 48000, 1);
    const QDateTime old(QDate(1965, 7, 1), QTime(12, 0), Qt::UTC);
    const Memo memo = import(source(QStringLiteral("old.wav")), old, QStringLiteral("Archive"));
    EXPECT_EQ(memo.metadata.createdAt, old);
    // Time before 1970 is negative when counted from the epoch and does not fit the identifier, so
    // that part becomes zeros while the memo's own date stays exact.
    EXPECT_EQ(memo.metadata.id.rawValue().left(10), QStringLiteral("0000000000"));
}

TEST_F(AudioImporterTest, aRefusedMemoRemovesThePendingFileAndKeepsTheStagedCopy)
{
    test::makeTone(source(QStringLiteral("a.wav")), 0.5, 48000, 1);
    const auto staged = AudioImporter::stage(source(QStringLiteral("a.wav")));
    const AudioAnalysis analysis = m_analyzer.analyze(staged.path);
    AudioImporter::Destination broken = m_destination;
    // A store whose "memos" is a file cannot take any memo.
    QDir().mkpath(m_layout.root());
    // A plain file where the folder should be makes the store fail late, once the audio has been
    // prepared, which is when the cleanup matters.
    test::writeFile(m_layout.memosRootDirectory(), "not a folder");
    EXPECT_THROW(AudioImporter::importFile(staged.path, analysis, {}, date, broken, m_transcoder),
                 FileSystemError);
    EXPECT_TRUE(QDir(m_layout.pendingDirectory()).entryList(QDir::Files).isEmpty());
    // The staged copy must survive a failure, intact, so that the import can be tried again
    // without the source.
    ASSERT_TRUE(QFile::exists(staged.path));
    EXPECT_EQ(test::readFile(staged.path), test::readFile(source(QStringLiteral("a.wav"))));
}

} // namespace
} // namespace brivalen
