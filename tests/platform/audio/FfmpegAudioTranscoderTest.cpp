/*
 * Checks the conversion of audio files to the two memo formats, AAC in MPEG-4 and 24-bit PCM in
 * WAVE. The tests generate sources with FFmpeg, transcode them and probe the output separately, so
 * the transcoder's own report is compared with what is really on disk. They cover resampling,
 * mixing of several streams, replacement of an existing destination and the two kinds of failure a
 * bad source gives. The returned value is the duration in seconds.
 */
#include "platform/audio/FfmpegAudioTranscoder.h"

#include "tests/support/AudioTools.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::makeTone;
using test::probeAudio;

// Length in seconds of one AAC frame at 48000 Hz, about 0.0213. AAC is written in whole frames of
// 1024 samples, so durations can be off by up to that much.
constexpr double aacFrame = 1024.0 / 48000.0;

// Sources and outputs share one temporary directory, new for each test.
class FfmpegAudioTranscoderTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    FfmpegAudioTranscoder m_transcoder;
};

TEST_F(FfmpegAudioTranscoderTest, capturesBecomeTheMemoFormatsOfBothQualities)
{
    const QString capture = makeTone(path(QStringLiteral("capture.caf")), 3.0, 48000, 1,
                                     {QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")});
    // An empty profile or zero bits means the property does not apply to that format and is not
    // compared.
    struct Row {
        TranscodeTarget target;
        QString file;
        QString codec;
        QString profile;
        int bits;
    };
    // Both targets carry 96000 bits per second, but it matters to AAC alone: 24-bit mono at 48000
    // Hz always takes 1152000.
    const Row rows[] = {
        {{TranscodeTarget::Encoding::aacInMPEG4, 48000, 1, 96000},
         QStringLiteral("voice.m4a"),
         QStringLiteral("aac"),
         QStringLiteral("LC"),
         0},
        {{TranscodeTarget::Encoding::pcm24InWAVE, 48000, 1, 96000},
         QStringLiteral("archive.wav"),
         QStringLiteral("pcm_s24le"),
         QString(),
         24},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        const double seconds = m_transcoder.transcode(capture, path(row.file), row.target);
        const auto probe = probeAudio(path(row.file));
        ASSERT_TRUE(probe.ok);
        EXPECT_EQ(probe.codec, row.codec);
        if (!row.profile.isEmpty())
            EXPECT_EQ(probe.profile, row.profile);
        EXPECT_EQ(probe.sampleRate, 48000);
        EXPECT_EQ(probe.channels, 1);
        // PCM has a fixed sample size to compare. For AAC the average bit rate is checked instead,
        // between 84000 and 108000, since an encoder only approaches its target on a short tone.
        if (row.bits)
            EXPECT_EQ(probe.bitsPerSample, row.bits);
        else
            EXPECT_NEAR(double(probe.bitRate), 96000.0, 12000.0);
        EXPECT_NEAR(probe.duration, 3.0, aacFrame);
        EXPECT_NEAR(seconds, probe.duration, aacFrame);
        // The mask selects the permission bits of the group and of others, which must all be
        // clear.
        EXPECT_EQ(QFileInfo(path(row.file)).permissions() & 0x0077, 0)
            << "the memo's file is private";
    }
}

TEST_F(FfmpegAudioTranscoderTest, resamplesAndKeepsTheRequestedChannels)
{
    const QString source = makeTone(path(QStringLiteral("music.flac")), 2.0, 44100, 2);
    const double seconds =
        m_transcoder.transcode(source, path(QStringLiteral("out.wav")),
                               {TranscodeTarget::Encoding::pcm24InWAVE, 96000, 2, 0});
    const auto probe = probeAudio(path(QStringLiteral("out.wav")));
    EXPECT_EQ(probe.sampleRate, 96000);
    EXPECT_EQ(probe.channels, 2);
    // The margin is 64 samples at the source rate, about 1.5 ms. PCM has no frames to fill, so it
    // can be much tighter than for AAC.
    EXPECT_NEAR(seconds, 2.0, 1.0 / 44100 * 64);

    const double voice =
        m_transcoder.transcode(source, path(QStringLiteral("out.m4a")),
                               {TranscodeTarget::Encoding::aacInMPEG4, 48000, 2, 192000});
    const auto stereo = probeAudio(path(QStringLiteral("out.m4a")));
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.sampleRate, 48000);
    EXPECT_NEAR(voice, 2.0, aacFrame);
}

TEST_F(FfmpegAudioTranscoderTest, mixesEveryAudioStreamIntoOne)
{
    const QString first = makeTone(path(QStringLiteral("a.wav")), 2.0, 48000, 1);
    const QString second = makeTone(path(QStringLiteral("b.wav")), 1.0, 22050, 2);
    // Mapping both inputs without a filter keeps them as two separate streams, with different
    // rates, channel counts and lengths.
    test::runFfmpeg({QStringLiteral("-i"), first, QStringLiteral("-i"), second,
                     QStringLiteral("-map"), QStringLiteral("0"), QStringLiteral("-map"),
                     QStringLiteral("1"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                     path(QStringLiteral("two.mov"))});
    // Without two streams in the source, the rest would prove nothing about mixing.
    ASSERT_EQ(probeAudio(path(QStringLiteral("two.mov"))).audioStreams, 2);
    const double seconds =
        m_transcoder.transcode(path(QStringLiteral("two.mov")), path(QStringLiteral("mixed.m4a")),
                               {TranscodeTarget::Encoding::aacInMPEG4, 48000, 1, 96000});
    const auto probe = probeAudio(path(QStringLiteral("mixed.m4a")));
    EXPECT_EQ(probe.audioStreams, 1);
    // The result is as long as the longest stream: not cut to 1 second, nor 3 seconds as it would
    // be if the streams were put end to end.
    EXPECT_NEAR(seconds, 2.0, aacFrame);
}

TEST_F(FfmpegAudioTranscoderTest, aSourceWithoutAudioLeavesTheDestinationAlone)
{
    // The test pattern is video only, which gives a readable file with no audio track.
    test::runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc=duration=1:size=32x32:rate=5"),
                     path(QStringLiteral("video.mkv"))});
    // Something must already exist at the destination to show that a failed run leaves it as it
    // was.
    test::writeFile(path(QStringLiteral("kept.m4a")), "earlier");
    try {
        m_transcoder.transcode(path(QStringLiteral("video.mkv")), path(QStringLiteral("kept.m4a")),
                               {});
        // Reached if nothing was thrown; without it, a transcode that wrongly succeeded would pass
        // unnoticed.
        FAIL() << "expected noAudioTrack";
    } catch (const TranscodeError &error) {
        EXPECT_EQ(error.kind(), TranscodeError::Case::noAudioTrack);
        EXPECT_EQ(error.description(),
                  QStringLiteral("Le fichier ne contient aucune piste audio lisible."));
    }
    EXPECT_EQ(test::readFile(path(QStringLiteral("kept.m4a"))), QByteArray("earlier"));
}

TEST_F(FfmpegAudioTranscoderTest, anUnreadableSourceIsAReaderFailure)
{
    // The bytes have no known container structure despite the ".caf" name, so opening fails before
    // any track is searched for. This is a different error kind from a file that opens but has no
    // audio.
    test::writeFile(path(QStringLiteral("noise.caf")), QByteArray(4000, 'x'));
    try {
        m_transcoder.transcode(path(QStringLiteral("noise.caf")), path(QStringLiteral("o.m4a")),
                               {});
        FAIL() << "expected readerFailed";
    } catch (const TranscodeError &error) {
        EXPECT_EQ(error.kind(), TranscodeError::Case::readerFailed);
        // Only the start of the message is fixed; what follows gives the detail of the failure.
        EXPECT_TRUE(
            error.description().startsWith(QStringLiteral("Lecture de l'audio impossible : ")));
    }
}

TEST_F(FfmpegAudioTranscoderTest, anExistingDestinationIsReplaced)
{
    const QString source = makeTone(path(QStringLiteral("s.wav")), 1.0, 48000, 1);
    // The old content is not audio, so a valid probe afterwards shows that the file was replaced
    // as a whole.
    test::writeFile(path(QStringLiteral("d.wav")), QByteArray(100000, 'z'));
    m_transcoder.transcode(source, path(QStringLiteral("d.wav")),
                           {TranscodeTarget::Encoding::pcm24InWAVE, 48000, 1, 0});
    const auto probe = probeAudio(path(QStringLiteral("d.wav")));
    EXPECT_EQ(probe.codec, QStringLiteral("pcm_s24le"));
    EXPECT_NEAR(probe.duration, 1.0, 1e-3);
}

TEST_F(FfmpegAudioTranscoderTest, returnsWhatWasWrittenNotWhatTheContainerEstimates)
{
    // A raw ADTS stream carries no duration: FFmpeg estimates it from the bit rate.
    makeTone(path(QStringLiteral("raw.aac")), 4.0, 48000, 1,
             {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
              QStringLiteral("32k")});
    // The source's announced length may be far from the truth here, so the result is not compared
    // with 4 seconds but with the WAVE file produced.
    const double seconds =
        m_transcoder.transcode(path(QStringLiteral("raw.aac")), path(QStringLiteral("raw.wav")),
                               {TranscodeTarget::Encoding::pcm24InWAVE, 48000, 1, 0});
    const auto written = probeAudio(path(QStringLiteral("raw.wav")));
    // Two samples at 48000 Hz, about 42 microseconds: a duration taken from the container's
    // estimate would hardly fall within that.
    EXPECT_NEAR(seconds, written.duration, 1.0 / 48000 * 2);
}

} // namespace
} // namespace brivalen
