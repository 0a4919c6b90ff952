/*
 * Records clips from a private PulseAudio server and checks the recorder from start to finish:
 * pausing, handing over, keeping a clip that failed, cancelling and stopping at a size cap. A clip
 * lives as a file in the capture folder while it is recorded; finish() turns it into bytes and
 * removes the file, or throws and keeps it. After that the kept clip can be retried, copied or
 * discarded. The limits on a clip's bytes and length are tested apart, without sound.
 */
#include "app/audio/JournalAudioRecorder.h"
#include "core/foundation/FileSystem.h"
#include "tests/support/TestWait.h"

#include "tests/support/AudioTools.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace brivalen {
namespace {

// Only the nine permission bits are kept: a plain file with mode 0100600 gives 0600. A path that
// cannot be read gives 0, which matches none of the modes expected here.
uint fileMode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

class JournalAudioRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(m_dir.filePath(QStringLiteral("runtime")));
        qputenv("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("runtime")).toUtf8());
    }

    // Returns false instead of skipping, because GTEST_SKIP leaves only the function it stands in:
    // the test body has to do it. The reason is kept in m_skip for the message.
    bool startServer()
    {
        if (m_server.start())
            return true;
        m_skip = m_server.error();
        return false;
    }

    // A folder that does not exist lists as empty, so an empty result covers both cases.
    QStringList captures() const
    {
        return QDir(JournalAudioRecorder::captureFolder()).entryList(QDir::Files);
    }

    QTemporaryDir m_dir;
    test::PulseAudioServer m_server;
    QString m_skip;
};

TEST_F(JournalAudioRecorderTest, aClipIsRecordedPausedAndHandedOverAsAac)
{
    if (!startServer())
        GTEST_SKIP() << "no audio server can run here: " << m_skip.toStdString();
    const QString tone = test::makeTone(m_dir.filePath(QStringLiteral("tone.wav")), 5, 48000, 1);
    JournalAudioRecorder recorder;
    recorder.start(QString());
    ASSERT_TRUE(recorder.recording()) << recorder.errorMessage().toStdString();
    m_server.play(tone);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return recorder.elapsed() > 1.0; }));
    EXPECT_TRUE(brivalen::test::waitFor([&] { return recorder.level() > 0.05; }))
        << "the tone is heard";
    // The recorder reads the clip's length on each tick, paused or not: the first tick after the
    // pause reads where it stopped, the ticks after it find no more.
    QSignalSpy ticks(&recorder, &JournalAudioRecorder::elapsedChanged);
    recorder.togglePause();
    // The reading is taken only after a tick has passed, otherwise sound recorded just before the
    // pause could still be added to it.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return ticks.count() >= 1; }));
    const double paused = recorder.elapsed();
    // At least two more ticks have to pass, so the length is read again while paused and must not
    // have moved.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return ticks.count() >= 3; }));
    EXPECT_DOUBLE_EQ(recorder.elapsed(), paused) << "paused time does not count";
    EXPECT_DOUBLE_EQ(recorder.level(), 0);
    recorder.togglePause();
    // A quarter of a second beyond the paused length shows that new sound is being added, not just
    // a late reading.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return recorder.elapsed() > paused + 0.25; }))
        << "the clip goes on after the pause";
    const auto clip = recorder.finish();
    ASSERT_TRUE(clip);
    // An MPEG-4 file begins with a four-byte box size followed by the box type, so the type stands
    // at bytes 4 to 7.
    EXPECT_EQ(clip->data.mid(4, 4), QByteArray("ftyp"));
    EXPECT_GT(clip->duration, 1.0);
    EXPECT_TRUE(captures().isEmpty()) << "the temporary file is gone";
    test::writeFile(m_dir.filePath(QStringLiteral("clip.m4a")), clip->data);
    const auto probe = test::probeAudio(m_dir.filePath(QStringLiteral("clip.m4a")));
    EXPECT_EQ(probe.codec, QStringLiteral("aac"));
    // The length the recorder claims is compared with the one read from the bytes themselves,
    // within 50 ms.
    EXPECT_NEAR(probe.duration, clip->duration, 0.05);
    EXPECT_FALSE(recorder.finish()) << "nothing runs any more";
}

TEST_F(JournalAudioRecorderTest, aClipThatCannotBeHandedOverIsKeptToRetryOrSave)
{
    if (!startServer())
        GTEST_SKIP() << "no audio server can run here: " << m_skip.toStdString();
    JournalAudioRecorder recorder;
    recorder.start(QString());
    ASSERT_TRUE(recorder.recording());
    // Finished before any sound arrived: nothing valid to hand over.
    EXPECT_THROW(recorder.finish(), JournalEntryError);
    // The throw must leave a file behind: the checks from here on read it through keptFile().
    ASSERT_FALSE(recorder.keptFile().isEmpty());
    // Taken before the copy is made, as the reference for both the copy and the kept clip.
    const QByteArray kept = test::readFile(recorder.keptFile());
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_TRUE(recorder.saveKeptClip(m_dir.filePath(QStringLiteral("saved.m4a"))));
    EXPECT_EQ(test::readFile(m_dir.filePath(QStringLiteral("saved.m4a"))), kept);
    // The copy is the user's, as any export is; the clip kept beside stays private.
    EXPECT_EQ(fileMode(m_dir.filePath(QStringLiteral("saved.m4a"))),
              FileSystem::exportedModes().file);
    EXPECT_EQ(fileMode(recorder.keptFile()), 0600u);
    EXPECT_EQ(test::readFile(recorder.keptFile()), kept) << "saving a copy keeps the clip";
    // The bytes have not changed since finish() refused them, so trying again fails in the same
    // way. Only the discard below empties the folder.
    EXPECT_THROW(recorder.retryKeptClip(), JournalEntryError);
    recorder.discardKeptClip();
    EXPECT_TRUE(captures().isEmpty());
}

TEST_F(JournalAudioRecorderTest, aMissingMicrophoneAndACancelledSheetRecordNothing)
{
    if (!startServer())
        GTEST_SKIP() << "no audio server can run here: " << m_skip.toStdString();
    JournalAudioRecorder recorder;
    // An unknown device makes start() set a message and return; it does not throw, so callers have
    // to look at recording().
    recorder.start(QStringLiteral("no-such-device"));
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(recorder.errorMessage(),
              QStringLiteral("Le micro sélectionné n’est plus disponible."));
    // With the flag set, start() does nothing even for the default device, which does work for the
    // second recorder below.
    recorder.cancelled = true;
    recorder.start(QString());
    EXPECT_FALSE(recorder.recording());

    // A new recorder is needed, as the first one stays cancelled.
    JournalAudioRecorder other;
    other.start(QString());
    ASSERT_TRUE(other.recording());
    // Cancelling a running clip removes its file too, where a failed finish() would keep it.
    other.cancel();
    EXPECT_FALSE(other.recording());
    EXPECT_TRUE(captures().isEmpty());
}

TEST_F(JournalAudioRecorderTest, aClipStopsAtItsSizeCap)
{
    if (!startServer())
        GTEST_SKIP() << "no audio server can run here: " << m_skip.toStdString();
    const QString path = m_dir.filePath(QStringLiteral("capped.m4a"));
    const QString noise = m_dir.filePath(QStringLiteral("noise.wav"));
    test::runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("anoisesrc=duration=8:sample_rate=48000"), noise});
    // The capture is used directly because it takes its cap as an argument: 512 * 1024 + 4096 =
    // 528384 bytes, far quicker to reach than the recorder's own limit.
    JournalAudioCapture capture(path, QString(), 512 * 1024 + 4096);
    capture.start();
    m_server.play(noise);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return capture.limitReached(); }));
    EXPECT_TRUE(capture.limitReached());
    const qint64 frames = capture.frames();
    // The capture has not been stopped yet, so a count that stays the same over this time shows
    // that the cap alone ends the writing.
    QTest::qWait(400);
    EXPECT_EQ(capture.frames(), frames) << "nothing is written past the cap";
    capture.stop();
    // Measured after stop(), so whatever is written to close the file counts as well. The result
    // must stay strictly under the cap.
    EXPECT_LT(QFileInfo(path).size(), 512 * 1024 + 4096);
}

TEST(JournalClipTest, aClipMustBeAnMpeg4FileOfAtMost16MiBAndTwentyMinutes)
{
    // The length of 4 is given because the bytes begin with a zero, where a plain C string would
    // end. The result is 4 + 8 + 8 = 20 bytes.
    const QByteArray mp4 = QByteArray("\0\0\0\x18", 4) + QByteArray("ftypM4A ") + QByteArray(8, 0);
    // Exactly 1200 seconds is still accepted; the limit is inclusive.
    EXPECT_NO_THROW(JournalAudioRecorder::makeClip(mp4, 1200));
    struct Row {
        QByteArray data;
        double duration;
        JournalEntryError::Case error;
    };
    // An empty clip is reported as too large, like one of 16 * 1024 * 1024 + 1 = 16777217 bytes. A
    // length of zero or just over 1200 seconds is an invalid entry. The last row is as long as the
    // good clip, 20 bytes, but lacks the "ftyp" mark.
    const Row rows[] = {{QByteArray(), 1, JournalEntryError::Case::tooLarge},
                        {QByteArray(16777217, 'x'), 1, JournalEntryError::Case::tooLarge},
                        {mp4, 0, JournalEntryError::Case::invalidEntry},
                        {mp4, 1200.5, JournalEntryError::Case::invalidEntry},
                        {QByteArray(20, 'x'), 1, JournalEntryError::Case::invalidEntry}};
    for (const Row &row : rows) {
        // Caught by hand because the case inside the error matters, not only its type. Reaching
        // ADD_FAILURE means nothing was thrown; it does not end the test, so the other rows are
        // still tried.
        try {
            JournalAudioRecorder::makeClip(row.data, row.duration);
            ADD_FAILURE() << "accepted " << row.duration;
        } catch (const JournalEntryError &error) {
            EXPECT_EQ(error.errorCase(), row.error);
        }
    }
}

} // namespace
} // namespace brivalen
