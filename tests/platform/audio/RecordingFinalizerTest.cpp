/*
 * Runs the finaliser on real files in a temporary vault, with FFmpeg doing the transcoding and
 * probing. Tests put captures or imported audio into the pending directory, finalise one recording
 * or all that is pending, then check the resulting memos, what is left in the directory and which
 * claims remain. The scanner ties these together: it gives capture paths, writes sidecars and
 * holds the claims that keep a file for its owner. Imports are taken up by the finaliser that also
 * has an analyzer.
 */
#include "core/audio/RecordingFinalizer.h"

#include "hashing/Sha256ChecksumProvider.h"
#include "platform/audio/FfmpegAudioAnalyzer.h"
#include "platform/audio/FfmpegAudioTranscoder.h"
#include "tests/support/AudioTools.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class RecordingFinalizerTest : public ::testing::Test {
protected:
    RecordingFinalizerTest()
        : m_layout(m_dir.filePath(QStringLiteral("Vault")))
        , m_scanner(m_layout)
        , m_finalizer(m_layout, FileSystemMemoStore(m_layout), m_scanner,
                      MemoMetadataFactory(m_layout, std::make_shared<Sha256ChecksumProvider>(),
                                          QStringLiteral("device"), QStringLiteral("1.0")),
                      std::make_shared<FfmpegAudioTranscoder>())
    {
        // The helpers write straight into this directory, before any finaliser has run, so it must
        // exist first.
        QDir().mkpath(m_layout.pendingDirectory());
    }

    // A capture as the recorder leaves it: CAF PCM at 48 kHz mono, with or without sidecar.
    PendingRecording capture(const QDateTime &startedAt, AudioProfile profile, double seconds,
                             QList<Marker> markers = {}, bool sidecar = true)
    {
        // The id comes from the start time and the file name from the id, so two captures with the
        // same start would overwrite each other. The tests space them by at least a second.
        PendingRecording pending;
        pending.id = MemoID(startedAt);
        pending.startedAt = startedAt;
        pending.profile = profile;
        pending.captureFile = PendingRecording::captureFileName(pending.id);
        pending.markers = markers;
        test::makeTone(m_scanner.captureURL(pending), seconds, 48000, 1,
                       {QStringLiteral("-c:a"), profile == AudioProfile::archive
                                                    ? QStringLiteral("pcm_s24le")
                                                    : QStringLiteral("pcm_s16le")});
        // Without a sidecar, the profile and markers live only in the returned value. The
        // finaliser then has just the capture file to go by, whatever profile was passed here.
        if (sidecar)
            m_scanner.save(pending);
        return pending;
    }

    // A finaliser that also takes the files an import left behind.
    RecordingFinalizer importingFinalizer() const
    {
        return RecordingFinalizer(
            m_layout, FileSystemMemoStore(m_layout), m_scanner,
            MemoMetadataFactory(m_layout, std::make_shared<Sha256ChecksumProvider>(),
                                QStringLiteral("device"), QStringLiteral("1.0")),
            std::make_shared<FfmpegAudioTranscoder>(), std::make_shared<FfmpegAudioAnalyzer>());
    }

    QStringList pendingFiles() const
    {
        // Hidden files are not listed, since QDir::Hidden is not asked for. An empty result
        // therefore speaks of ordinary files only.
        return QDir(m_layout.pendingDirectory()).entryList(QDir::Files, QDir::Name);
    }

    // Members are initialised in this order, and each later one is built from those before it: the
    // layout needs the folder's path, the scanner the layout, the finaliser both. Reordering them
    // would use objects not yet constructed.
    QTemporaryDir m_dir;
    VaultLayout m_layout;
    PendingRecordingScanner m_scanner;
    RecordingFinalizer m_finalizer;
};

const QDateTime start = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC);

TEST_F(RecordingFinalizerTest, aVoiceCaptureBecomesAnAacMemoWithSortedClampedMarkers)
{
    // The markers are out of order on purpose, and 12000 ms lies past the end of a 9876 ms
    // capture. The expected result is 250, 4000 and then the memo's own duration in place of
    // 12000.
    PendingRecording pending = capture(start, AudioProfile::voice, 9.876, {{250}, {12000}, {4000}});
    pending.location = MemoLocation::fromDegrees(48.85, 2.35, 20);
    // capture() has already written a sidecar without the location; saving again replaces it with
    // the complete one.
    m_scanner.save(pending);
    m_scanner.claim(pending.id);
    const Memo memo = m_finalizer.finalize(pending);

    EXPECT_EQ(memo.metadata.id, pending.id);
    // An AAC frame of 1024 samples lasts about 21.3 ms at 48 kHz, so 22 ms allows the encoded
    // length to differ by one frame.
    EXPECT_NEAR(double(memo.metadata.durationMs), 9876.0, 22.0);
    ASSERT_TRUE(memo.metadata.markers);
    EXPECT_EQ(*memo.metadata.markers, (QList<Marker>{{250}, {4000}, {memo.metadata.durationMs}}));
    EXPECT_EQ(memo.metadata.location, pending.location);
    EXPECT_EQ(memo.metadata.audio.codec, QStringLiteral("aac-lc"));
    EXPECT_EQ(QFileInfo(memo.audioURL).fileName(),
              VaultLayout::audioFileName(pending.id, start, AudioProfile::voice));
    const auto probe = test::probeAudio(memo.audioURL);
    EXPECT_EQ(probe.codec, QStringLiteral("aac"));
    EXPECT_EQ(probe.profile, QStringLiteral("LC"));
    EXPECT_NEAR(probe.duration * 1000, double(memo.metadata.durationMs), 22.0);
    EXPECT_TRUE(pendingFiles().isEmpty());
    // The claim taken before finalize() must be gone afterwards, without the caller releasing it.
    EXPECT_FALSE(m_scanner.claims().isClaimed(pending.id));
}

TEST_F(RecordingFinalizerTest, leftOversAreDoneOldestFirstAndAFailureKeepsItsCapture)
{
    // The broken capture below starts at the base time, this one 60 s later and the bare one 120 s
    // later. The failure is thus the oldest, and the two memos show that it does not stop the
    // rest.
    const PendingRecording archive = capture(start.addSecs(60), AudioProfile::archive, 1.5);
    // Passed as archive but without a sidecar, so nothing on disk records that profile; the memo
    // is expected to be AAC voice.
    const PendingRecording bare =
        capture(start.addSecs(120), AudioProfile::archive, 1.0, {}, false);
    PendingRecording broken;
    broken.id = MemoID(start);
    broken.startedAt = start;
    broken.captureFile = PendingRecording::captureFileName(broken.id);
    // Five thousand bytes of "x" are no CAF file, so transcoding must fail although the sidecar is
    // valid.
    test::writeFile(m_scanner.captureURL(broken), QByteArray(5000, 'x'));
    m_scanner.save(broken);

    const auto outcome = m_finalizer.finalizePending();
    ASSERT_EQ(outcome.failed.size(), 1);
    EXPECT_EQ(outcome.failed[0].id, broken.id);
    ASSERT_EQ(outcome.finalized.size(), 2);
    EXPECT_EQ(outcome.finalized[0].metadata.id, archive.id);
    EXPECT_EQ(outcome.finalized[0].metadata.audio.codec, QStringLiteral("pcm-s24le"));
    EXPECT_EQ(test::probeAudio(outcome.finalized[0].audioURL).bitsPerSample, 24);
    EXPECT_EQ(outcome.finalized[1].metadata.id, bare.id);
    EXPECT_EQ(outcome.finalized[1].metadata.audio.codec, QStringLiteral("aac-lc"))
        << "a capture without sidecar is voice";
    EXPECT_FALSE(outcome.finalized[1].metadata.markers);
    EXPECT_TRUE(pendingFiles().contains(broken.captureFile));
    EXPECT_TRUE(pendingFiles().contains(PendingRecording::sidecarName(broken.id)));
    // A claim kept after a failure would make a later pass skip the capture as someone else's.
    EXPECT_FALSE(m_scanner.claims().isClaimed(broken.id));
}

TEST_F(RecordingFinalizerTest, aCaptureClaimedElsewhereIsLeftToItsOwner)
{
    const PendingRecording pending = capture(start, AudioProfile::voice, 0.5);
    // The test plays the owner. The capture must then appear in neither list: being claimed is not
    // a failure.
    m_scanner.claim(pending.id);
    const auto outcome = m_finalizer.finalizePending();
    EXPECT_TRUE(outcome.finalized.isEmpty());
    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_TRUE(pendingFiles().contains(pending.captureFile));
}

TEST_F(RecordingFinalizerTest, aCaptureWhoseMemoIsAlreadyStoredIsFinishedAsDone)
{
    const PendingRecording pending = capture(start, AudioProfile::voice, 1.0);
    const Memo memo = m_finalizer.finalize(pending);
    // A crash between the insert and the removal leaves the capture behind.
    test::makeTone(m_scanner.captureURL(pending), 1.0, 48000, 1,
                   {QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")});
    // The first finalize() consumed the capture, so both it and its sidecar are put back under the
    // same id, now that the memo exists.
    m_scanner.save(pending);
    const auto outcome = m_finalizer.finalizePending();
    ASSERT_EQ(outcome.finalized.size(), 1);
    EXPECT_EQ(outcome.finalized[0].metadata.id, memo.metadata.id);
    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_TRUE(pendingFiles().isEmpty());
    // Finishing the duplicate must clear the pending files without taking the stored memo's audio
    // with them.
    EXPECT_TRUE(QFile::exists(memo.audioURL));
}

// An audio file as an import writes it into ".pending" under its memo's name, whole or cut short
// at half its length (as a process ended while writing leaves it).
QString importedFile(const VaultLayout &layout, const MemoID &id, const QDateTime &createdAt,
                     AudioProfile profile, bool whole)
{
    const QString path = layout.pendingDirectory() + QLatin1Char('/') +
                         VaultLayout::audioFileName(id, createdAt, profile);
    test::makeTone(path, 2.0, 48000, 1,
                   {QStringLiteral("-c:a"), profile == AudioProfile::archive
                                                ? QStringLiteral("pcm_s24le")
                                                : QStringLiteral("aac")});
    // In the AAC case the muxer writes the index at the end unless told otherwise, so dropping the
    // second half loses it and the file cannot be opened.
    if (!whole) {
        QFile file(path);
        EXPECT_TRUE(file.resize(file.size() / 2));
    }
    return path;
}

// What ffprobe says of a file, its errors included.
QString ffprobeSays(const QString &path)
{
    QProcess probe;
    // ffprobe reports errors on standard error; merging the channels lets readAll() return them.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), path});
    probe.waitForFinished(brivalen::test::waitLimitMs);
    return QString::fromUtf8(probe.readAll());
}

TEST_F(RecordingFinalizerTest, importsLeftBehindBecomeMemosWhenWholeAndGoWhenCutShort)
{
    const RecordingFinalizer finalizer = importingFinalizer();
    const MemoID whole(start);
    const MemoID wholeArchive(start.addSecs(1));
    const MemoID cut(start.addSecs(2));
    const MemoID cutArchive(start.addSecs(3));
    const MemoID claimed(start.addSecs(4));
    importedFile(m_layout, whole, start, AudioProfile::voice, true);
    importedFile(m_layout, wholeArchive, start.addSecs(1), AudioProfile::archive, true);
    const QString cutFile =
        importedFile(m_layout, cut, start.addSecs(2), AudioProfile::voice, false);
    importedFile(m_layout, cutArchive, start.addSecs(3), AudioProfile::archive, false);
    importedFile(m_layout, claimed, start.addSecs(4), AudioProfile::voice, false);
    // Confirms the premise first: the cut file must really lack its index, or its removal would
    // prove nothing about unreadable imports.
    EXPECT_TRUE(ffprobeSays(cutFile).contains(QStringLiteral("moov atom not found")))
        << ffprobeSays(cutFile).toStdString();
    // An import under way in this process holds its file.
    m_scanner.claim(claimed);
    // A recording's finalisation writes its memo's audio beside its capture: the capture's.
    const PendingRecording recording = capture(start.addSecs(5), AudioProfile::voice, 1.0);
    // This file carries the capture's id and must not count as an import of its own. It is cut
    // from a 2 s tone while the capture lasts 1 s, so the duration check below shows which one the
    // memo was made from.
    importedFile(m_layout, recording.id, start.addSecs(5), AudioProfile::voice, false);

    const auto outcome = finalizer.finalizePending();

    // Cut imports are dropped without being reported: they show up neither as failures nor among
    // the memos.
    EXPECT_TRUE(outcome.failed.isEmpty());
    QStringList made;
    for (const Memo &memo : outcome.finalized)
        made.append(memo.metadata.id.rawValue());
    // The captures first, then the imports, each oldest first.
    EXPECT_EQ(made,
              (QStringList{recording.id.rawValue(), whole.rawValue(), wholeArchive.rawValue()}));
    // A new store reads the vault again, so the check covers what was stored and not just what the
    // outcome says.
    const VaultContents contents = FileSystemMemoStore(m_layout).contents();
    ASSERT_EQ(contents.memos.size(), 3);
    for (const Memo &memo : contents.memos) {
        SCOPED_TRACE(memo.metadata.id.rawValue().toStdString());
        const double seconds = memo.metadata.id == recording.id ? 1.0 : 2.0;
        EXPECT_NEAR(double(memo.metadata.durationMs), seconds * 1000.0, 50.0);
        EXPECT_NEAR(test::probeAudio(memo.audioURL).duration, seconds, 0.05);
    }
    // The claimed file stays although it is cut short, because its claim outranks its state. The
    // other cut files, the capture, its sidecar and the partial audio beside it are gone.
    EXPECT_EQ(pendingFiles(), QStringList{VaultLayout::audioFileName(claimed, start.addSecs(4),
                                                                     AudioProfile::voice)});
    EXPECT_TRUE(m_scanner.claims().isClaimed(claimed));
    EXPECT_FALSE(m_scanner.claims().isClaimed(cut));
}

// An MPEG-4 file whose index comes first ("faststart", as many files people bring in are) reads
// as whole when cut short: its index claims the whole length. Only what its audio decodes to
// tells: the cut one is removed, the whole one becomes its memo.
TEST_F(RecordingFinalizerTest, aFaststartImportCutShortIsRemovedThoughItsIndexIsWhole)
{
    const RecordingFinalizer finalizer = importingFinalizer();
    const QStringList faststart{QStringLiteral("-c:a"), QStringLiteral("aac"),
                                QStringLiteral("-movflags"), QStringLiteral("+faststart")};
    // Builds the same path as importedFile(), but leaves the tone to the caller, which needs its
    // own length and encoder arguments.
    const auto pendingPath = [&](const MemoID &id, const QDateTime &createdAt) {
        return m_layout.pendingDirectory() + QLatin1Char('/') +
               VaultLayout::audioFileName(id, createdAt, AudioProfile::voice);
    };
    const MemoID whole(start);
    const MemoID cut(start.addSecs(1));
    test::makeTone(pendingPath(whole, start), 20.0, 48000, 1, faststart);
    const QString cutFile = pendingPath(cut, start.addSecs(1));
    test::makeTone(cutFile, 20.0, 48000, 1, faststart);
    {
        // Keeping a third of the file leaves the index at the front intact but only part of the
        // audio: far less than the 20 s the index states.
        QFile file(cutFile);
        ASSERT_TRUE(file.resize(file.size() / 3));
    }
    // What a reader of the index alone sees: the whole length.
    EXPECT_NEAR(test::probeAudio(cutFile).duration, 20.0, 0.1);
    // The analyzer is fooled as well, so a finaliser comparing reported durations alone would
    // accept the cut file.
    EXPECT_NEAR(double(FfmpegAudioAnalyzer().analyze(cutFile).durationMs), 20000.0, 100.0);

    const auto outcome = finalizer.finalizePending();

    EXPECT_TRUE(outcome.failed.isEmpty());
    ASSERT_EQ(outcome.finalized.size(), 1);
    // Two imports were pending, but only the one that became a memo is counted as recovered.
    EXPECT_EQ(outcome.importsRecovered, 1);
    const Memo memo = outcome.finalized.constFirst();
    EXPECT_EQ(memo.metadata.id, whole);
    EXPECT_NEAR(double(memo.metadata.durationMs), 20000.0, 50.0);
    EXPECT_NEAR(test::probeAudio(memo.audioURL).duration, 20.0, 0.05);
    EXPECT_EQ(FileSystemMemoStore(m_layout).contents().memos.size(), 1);
    EXPECT_TRUE(pendingFiles().isEmpty());
    // Removing an import must also release any claim on its id.
    EXPECT_FALSE(m_scanner.claims().isClaimed(cut));
}

} // namespace
} // namespace brivalen
