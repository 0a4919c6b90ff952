#include "platform/audio/QtAudioRecorder.h"

#include "tests/support/AudioTools.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TestWait.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class QtAudioRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.start())
            GTEST_SKIP() << "no audio server can run here: " << server.error().toStdString();
        tone = test::makeTone(dir.filePath(QStringLiteral("tone.wav")), 4.0, 48000, 1);
    }

    // Once the recorder has started, plays the tone and waits until the recorder hears it.
    void playTheTone(QtAudioRecorder &recorder)
    {
        ASSERT_TRUE(test::waitFor([&] { return recorder.currentTime() > 0; }))
            << "the input delivers data";
        server.play(tone);
        EXPECT_TRUE(test::waitFor([&] {
            recorder.updateMeters();
            return recorder.averagePower() > -30.0f;
        })) << "the tone is heard";
    }

    test::PulseAudioServer server;
    QTemporaryDir dir;
    QString tone;
};

TEST_F(QtAudioRecorderTest, recordsTheDefaultInputIntoACafCaptureWithPauses)
{
    for (int bits : {16, 24}) {
        SCOPED_TRACE(bits);
        const QString capture = dir.filePath(QStringLiteral("capture%1.caf").arg(bits));
        QtAudioRecorder recorder;
        recorder.record(capture, bits);
        ASSERT_NO_FATAL_FAILURE(playTheTone(recorder));
        recorder.pause();
        const double atPause = recorder.currentTime();
        // Time passes while paused; none of it may count, however long it is.
        QTest::qWait(700);
        EXPECT_EQ(recorder.currentTime(), atPause) << "paused time does not count";
        recorder.resume();
        ASSERT_TRUE(test::waitFor([&] { return recorder.currentTime() > atPause + 0.5; }))
            << "the recording goes on after a pause";
        const double recorded = recorder.currentTime();
        recorder.stop();
        EXPECT_TRUE(server.waitForPlayback());

        const auto probe = test::probeAudio(capture);
        ASSERT_TRUE(probe.ok);
        EXPECT_EQ(probe.formatName, QStringLiteral("caf"));
        EXPECT_EQ(probe.codec,
                  bits == 24 ? QStringLiteral("pcm_s24le") : QStringLiteral("pcm_s16le"));
        EXPECT_EQ(probe.sampleRate, 48000);
        EXPECT_EQ(probe.channels, 1);
        EXPECT_NEAR(probe.duration, recorded, 1.0 / 48000 * 2);
        EXPECT_EQ(QFileInfo(capture).permissions() & 0x0077, 0);
    }
}

// The user's sound server restarts between two memos (PulseAudio or PipeWire restarted): once
// Qt's audio layer has found the new server, the next recording records on it.
TEST_F(QtAudioRecorderTest, aRecordingAfterTheSoundServerRestartedRecordsOnTheNewServer)
{
    for (int take : {1, 2}) {
        SCOPED_TRACE(take);
        if (take == 2)
            ASSERT_TRUE(server.restart()) << server.error().toStdString();
        const QString capture = dir.filePath(QStringLiteral("take%1.caf").arg(take));
        QtAudioRecorder recorder;
        // Qt's audio layer finds a restarted server again a few seconds after losing it; until
        // then the input is refused.
        ASSERT_TRUE(test::waitFor([&] {
            try {
                recorder.record(capture, 16);
                return true;
            } catch (const AudioRecorderError &) {
                return false;
            }
        })) << "the new server's input is found";
        ASSERT_NO_FATAL_FAILURE(playTheTone(recorder));
        ASSERT_TRUE(server.waitForPlayback());
        const double recorded = recorder.currentTime();
        recorder.stop();

        const auto probe = test::probeAudio(capture);
        ASSERT_TRUE(probe.ok);
        EXPECT_EQ(probe.codec, QStringLiteral("pcm_s16le"));
        EXPECT_EQ(probe.sampleRate, 48000);
        EXPECT_NEAR(probe.duration, recorded, 1.0 / 48000 * 2);
        EXPECT_GT(probe.duration, 3.5);
    }
}

} // namespace
} // namespace brivalen
