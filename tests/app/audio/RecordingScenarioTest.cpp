/*
 * Records a synthesised sentence through an audio server and turns the capture into a finished
 * memo, with the real recorder, transcoder and checksums. The speech is played once the recorder
 * is receiving sound; the stopped capture then goes to RecordingFinalizer, and the resulting file
 * is probed and compared with the memo's metadata. Without an audio server the test is skipped.
 */
#include "app/audio/RecordingController.h"
#include "core/audio/RecordingFinalizer.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/audio/FfmpegAudioTranscoder.h"
#include "platform/audio/QtAudioRecorder.h"
#include "tests/support/AudioTools.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(RecordingScenarioTest, aSpokenSentenceIsRecordedAndFinalisedIntoAMemo)
{
    test::PulseAudioServer server;
    if (!server.start())
        GTEST_SKIP() << "no audio server can run here: " << server.error().toStdString();
    QTemporaryDir dir;
    const QString speech = server.speak(QStringLiteral("Remember to buy bread and call mother."),
                                        dir.filePath(QStringLiteral("speech.wav")));
    ASSERT_FALSE(speech.isEmpty()) << "espeak-ng could not speak";

    const VaultLayout layout(dir.filePath(QStringLiteral("Vault")));
    const PendingRecordingScanner scanner(layout);
    // The recorder and the finaliser share this scanner, and with it the claim on the capture.
    RecordingController recorder(scanner, std::make_shared<AudioSessionController>(),
                                 std::make_shared<SystemWallClock>(),
                                 [] { return std::make_unique<QtAudioRecorder>(); });
    QObject sheet;
    // The capture runs as fast as the input gives it, whatever the machine: what it holds once
    // it is as long as the time since its start reaches the end of what was played.
    QElapsedTimer sinceStart;
    // Started before the recorder, so the measured time is never shorter than the age of the
    // capture.
    sinceStart.start();
    std::optional<PendingRecording> started;
    QString error;
    recorder.start(AudioProfile::voice, &sheet,
                   [&](const PendingRecording *capture, const std::exception_ptr &failure) {
                       if (capture)
                           started = *capture;
                       error = errorDescription(failure);
                   });
    ASSERT_TRUE(started) << error.toStdString();
    // Wait until sound is coming in; speech played earlier would lose its beginning.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return recorder.elapsed() > 0; }));
    server.play(speech);
    EXPECT_TRUE(server.waitForPlayback());
    // Taken right after playback. Once the capture is this long, it contains the whole sentence
    // even if the input lags behind.
    const double playedUntil = double(sinceStart.elapsed()) / 1000.0;
    ASSERT_TRUE(brivalen::test::waitFor([&] { return recorder.elapsed() >= playedUntil; }))
        << recorder.elapsed() << " s recorded of " << playedUntil;
    recorder.addMarker();
    const auto stopped = recorder.stop();
    ASSERT_TRUE(stopped);
    // stopped holds its own copy of the capture, so the recorder can be released before
    // finalising.
    recorder.reset();

    const RecordingFinalizer finalizer(
        layout, FileSystemMemoStore(layout), scanner,
        MemoMetadataFactory(layout, std::make_shared<Sha256ChecksumProvider>(),
                            QStringLiteral("device"), QStringLiteral("1.0")),
        std::make_shared<FfmpegAudioTranscoder>());
    const Memo memo = finalizer.finalize(*stopped);
    EXPECT_GT(memo.metadata.durationMs, 2000);
    ASSERT_TRUE(memo.metadata.markers);
    EXPECT_EQ(memo.metadata.markers->size(), 1);
    const auto probe = test::probeAudio(memo.audioURL);
    EXPECT_EQ(probe.codec, QStringLiteral("aac"));
    EXPECT_EQ(probe.sampleRate, 48000);
    EXPECT_EQ(probe.channels, 1);
    // An AAC frame of 1024 samples lasts about 21.3 ms at 48000 Hz, so a difference of one frame
    // is accepted.
    EXPECT_NEAR(probe.duration * 1000, double(memo.metadata.durationMs), 22.0);
    // Finalising must leave neither the capture nor its sidecar behind.
    EXPECT_TRUE(QDir(layout.pendingDirectory()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace brivalen
