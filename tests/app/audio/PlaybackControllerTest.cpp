/*
 * Plays short AAC tones through a private PulseAudio server to check two players: one that plays a
 * memo from its file and one that plays a clip from bytes in memory. The tests start, pause, seek
 * and let the sound run out, waiting for whatever depends on playback time and checking the rest
 * at once. In both players, reaching the end resets the position to zero, and unreadable input
 * ends in an error state instead of playback.
 */
#include "app/audio/PlaybackController.h"
#include "app/audio/JournalClipPlayer.h"
#include "tests/support/TestWait.h"

#include "tests/support/AudioTools.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace brivalen {
namespace {

class PlaybackControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running.
        if (!m_server.start())
            GTEST_SKIP() << "no audio server can run here: " << m_server.error().toStdString();
    }

    // The file and the stated length are independent. With zero seconds no file is written, so the
    // memo points to a path that does not exist while still claiming a duration.
    Memo memo(const QString &name, double seconds, qint64 durationMs)
    {
        Memo memo;
        memo.metadata.id = MemoID(QDateTime::currentDateTimeUtc());
        memo.metadata.durationMs = durationMs;
        memo.audioURL = m_dir.filePath(name);
        if (seconds > 0)
            test::makeTone(memo.audioURL, seconds, 48000, 1,
                           {QStringLiteral("-c:a"), QStringLiteral("aac")});
        return memo;
    }

    test::PulseAudioServer m_server;
    QTemporaryDir m_dir;
    // Declared last, so it is destroyed first, while the files and the server it plays through are
    // still there.
    PlaybackController m_playback{std::make_shared<AudioSessionController>()};
};

TEST_F(PlaybackControllerTest, playsPausesSeeksAndEnds)
{
    const Memo first = memo(QStringLiteral("a.m4a"), 2.5, 2500);
    m_playback.toggle(first);
    EXPECT_EQ(m_playback.currentID(), first.metadata.id);
    EXPECT_TRUE(m_playback.isPlaying());
    // Known as soon as the memo is loaded: 2500 ms give 2.5 s.
    EXPECT_DOUBLE_EQ(m_playback.duration(), 2.5);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return m_playback.position() >= 0.3; }))
        << "the position advances";

    m_playback.toggle(first);
    EXPECT_FALSE(m_playback.isPlaying());
    const double paused = m_playback.position();
    QTest::qWait(300);
    EXPECT_DOUBLE_EQ(m_playback.position(), paused);

    // Targets are held within the memo: -5 becomes 0 and 12.5 becomes 2.5. NaN compares false with
    // each bound, so it needs a rule of its own and goes to 0.
    m_playback.seek(-5);
    EXPECT_DOUBLE_EQ(m_playback.position(), 0);
    m_playback.seek(12.5);
    EXPECT_DOUBLE_EQ(m_playback.position(), 2.5);
    m_playback.seek(std::nan(""));
    EXPECT_DOUBLE_EQ(m_playback.position(), 0);

    m_playback.setRate(2.0f);
    EXPECT_FALSE(m_playback.isPlaying()) << "a new speed does not start a paused memo";
    // Playback resumes from 0, where the last seek left it, so at double speed the 2.5 s take
    // about 1.25 s.
    m_playback.resume();
    EXPECT_TRUE(m_playback.isPlaying());
    EXPECT_TRUE(brivalen::test::waitFor([&] { return !m_playback.currentID(); }))
        << "the end unloads the memo";
    EXPECT_DOUBLE_EQ(m_playback.position(), 0);
    EXPECT_DOUBLE_EQ(m_playback.duration(), 0);
    EXPECT_TRUE(m_playback.errorMessage().isEmpty());
    // The chosen speed outlives the memo, unlike position and duration.
    EXPECT_FLOAT_EQ(m_playback.rate(), 2.0f);
}

TEST_F(PlaybackControllerTest, anotherMemoReplacesTheFirstAndAMissingFileIsReported)
{
    const Memo first = memo(QStringLiteral("a.m4a"), 3, 3000);
    const Memo missing = memo(QStringLiteral("gone.m4a"), 0, 3000);
    m_playback.play(first);
    // Called while the first memo plays: toggling another one switches to it instead of pausing.
    // The failure may come later than the call, hence the wait.
    m_playback.toggle(missing);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return !m_playback.errorMessage().isEmpty(); }));
    EXPECT_TRUE(m_playback.errorMessage().startsWith(QStringLiteral("Lecture interrompue : ")))
        << m_playback.errorMessage().toStdString();
    EXPECT_FALSE(m_playback.currentID());
    m_playback.seek(1);
    EXPECT_DOUBLE_EQ(m_playback.position(), 0) << "nothing loaded: nothing moves";
    // A new start clears the earlier error at once.
    m_playback.play(first);
    EXPECT_TRUE(m_playback.errorMessage().isEmpty());
}

TEST_F(PlaybackControllerTest, theClipPlayerPlaysBytesFromMemory)
{
    const QString path = test::makeTone(m_dir.filePath(QStringLiteral("clip.m4a")), 1.0, 48000, 1,
                                        {QStringLiteral("-c:a"), QStringLiteral("aac")});
    const QByteArray clip = test::readFile(path);
    JournalClipPlayer player;
    player.toggle(QByteArray("not audio at all"));
    EXPECT_TRUE(player.error());
    EXPECT_FALSE(player.playing());

    // Seeking takes the bytes too, so a clip can be placed before it has been played. It stays at
    // 0.5 without starting, even after the failed clip above.
    player.seek(0.5, clip);
    EXPECT_DOUBLE_EQ(player.position(), 0.5);
    EXPECT_FALSE(player.playing());
    player.toggle(clip);
    EXPECT_TRUE(player.playing());
    EXPECT_FALSE(player.error());
    EXPECT_TRUE(brivalen::test::waitFor([&] { return !player.playing(); }))
        << "the end stops and rewinds";
    EXPECT_DOUBLE_EQ(player.position(), 0);
}

} // namespace
} // namespace brivalen
