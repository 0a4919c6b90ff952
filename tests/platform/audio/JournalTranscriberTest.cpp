/*
 * Checks offline speech recognition from end to end. A sentence is spoken by espeak-ng, compressed
 * to AAC and given to JournalTranscriber either as bytes or as a path, and the text is searched
 * for the expected words. The other tests cover a language without a model, silence and
 * cancellation, which are reported as distinct failures. The recogniser needs an installed
 * language model, so the tests are skipped on a machine that has none.
 */
#include "platform/audio/JournalTranscriber.h"

#include "core/audio/AudioTemporaryFolder.h"
#include "platform/audio/FfmpegAudioTranscoder.h"
#include "tests/support/AudioTools.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Holds the temporary directory for the clips and one transcriber per test.
class JournalTranscriberTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so a missing model does not
        // count as a failure.
        if (PocketSphinxEngine().supportedLocales().isEmpty())
            GTEST_SKIP() << "the US English model of pocketsphinx is not installed";
        // The transcriber member already exists at this point, so the new value reaches only code
        // that reads the variable later, during a transcription.
        qputenv("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("runtime")).toUtf8());
        QDir().mkpath(m_dir.filePath(QStringLiteral("runtime")));
    }

    // An English sentence spoken by espeak-ng, as a dictaphone clip (AAC in ".m4a").
    QByteArray spokenClip(const QString &sentence)
    {
        const QString wave = m_dir.filePath(QStringLiteral("speech.wav"));
        QProcess espeak;
        espeak.start(QStringLiteral("espeak-ng"),
                     {QStringLiteral("-v"), QStringLiteral("en-us+m1"), QStringLiteral("-s"),
                      QStringLiteral("130"), QStringLiteral("-w"), wave, sentence});
        // waitForFinished also returns false when the program could not be started. The empty
        // result lets the calling test stop with a clear message instead of failing on the
        // recognition.
        if (!espeak.waitForFinished(30000) || espeak.exitCode() != 0)
            return {};
        const QString clip = m_dir.filePath(QStringLiteral("clip.m4a"));
        // The default target writes AAC, matching the ".m4a" name.
        FfmpegAudioTranscoder().transcode(wave, clip, {});
        return test::readFile(clip);
    }

    QTemporaryDir m_dir;
    JournalTranscriber m_transcriber;
};

TEST_F(JournalTranscriberTest, anEnglishSentenceGivesTimedLinesWithItsWords)
{
    const QByteArray clip = spokenClip(QStringLiteral("I would like to go home now"));
    ASSERT_FALSE(clip.isEmpty()) << "espeak-ng could not speak";
    const TranscriptRecognition recognition =
        m_transcriber.transcribeAudio(clip, QStringLiteral("en_US"));
    const QString text = recognition.text.toLower();
    // Recognition of a synthetic voice is not exact, so three of the five words are enough. The
    // text is in lower case by then, and a word counts once however often it appears.
    int found = 0;
    for (const char *word : {"would", "like", "go", "home", "now"})
        found += text.contains(QLatin1String(word)) ? 1 : 0;
    EXPECT_GE(found, 3) << text.toStdString();
    // front() below needs at least one segment.
    ASSERT_FALSE(recognition.segments.isEmpty());
    EXPECT_GE(recognition.segments.front().start, 0.0);
    // The scratch copy made from the bytes must be gone when the call returns; files are matched
    // by their name prefix.
    EXPECT_TRUE(QDir(AudioTemporaryFolder::root())
                    .entryList({QStringLiteral("transcribe-*")}, QDir::Files)
                    .isEmpty())
        << "the scratch file is removed";
}

TEST_F(JournalTranscriberTest, aBareEnglishRequestUsesTheUsModel)
{
    const QByteArray clip = spokenClip(QStringLiteral("I would like to go home now"));
    ASSERT_FALSE(clip.isEmpty()) << "espeak-ng could not speak";
    // transcribe takes a path where transcribeAudio takes the bytes, so the clip is written out
    // again first.
    test::writeFile(m_dir.filePath(QStringLiteral("memo.m4a")), clip);
    // "en" names no region, yet it must find the model installed for en_US.
    const QString text =
        m_transcriber.transcribe(m_dir.filePath(QStringLiteral("memo.m4a")), QStringLiteral("en"))
            .toLower();
    int found = 0;
    for (const char *word : {"would", "like", "go", "home", "now"})
        found += text.contains(QLatin1String(word)) ? 1 : 0;
    EXPECT_GE(found, 3) << text.toStdString();
}

TEST_F(JournalTranscriberTest, languagesWithoutAModelAreUnavailableAndSilenceIsEmpty)
{
    // The tone is muted, leaving a valid file of two seconds with nothing to recognise.
    test::makeTone(m_dir.filePath(QStringLiteral("silence.wav")), 2.0, 16000, 1,
                   {QStringLiteral("-af"), QStringLiteral("volume=0")});
    // The message names the language asked for, so that the user knows which one is missing.
    const struct {
        QString locale;
        QString named;
    } requests[] = {{QStringLiteral("fr_FR"), QStringLiteral("« Français (France) »")},
                    {QStringLiteral("de"), QStringLiteral("« Deutsch »")}};
    // The same silent file serves for both outcomes: without a model the answer is "unavailable",
    // not "empty", so the language decides first. A request with a region is named with it, one
    // without is named by the language alone.
    for (const auto &request : requests) {
        try {
            m_transcriber.transcribe(m_dir.filePath(QStringLiteral("silence.wav")), request.locale);
            FAIL() << "expected unavailable";
        } catch (const TranscriptionFailure &failure) {
            EXPECT_EQ(failure.kind(), TranscriptionFailure::Case::unavailable);
            EXPECT_EQ(failure.description(),
                      QStringLiteral("La transcription locale n’est pas disponible pour la langue "
                                     "%1 sur cet ordinateur. L’enregistrement reste intact.")
                          .arg(request.named));
        }
    }
    // An entry's audio is transcribed in the application's language, named the same way.
    try {
        m_transcriber.transcribeAudio(test::readFile(m_dir.filePath(QStringLiteral("silence.wav"))),
                                      QStringLiteral("fr_FR"));
        FAIL() << "expected unavailable";
    } catch (const TranscriptionFailure &failure) {
        // Checks just the language name, as the full sentence has been compared above.
        EXPECT_TRUE(failure.description().contains(QStringLiteral("« Français (France) »")));
    }
    // With a model present, silence is an error of its own kind rather than an empty string
    // returned as if it had succeeded.
    try {
        m_transcriber.transcribe(m_dir.filePath(QStringLiteral("silence.wav")),
                                 QStringLiteral("en_US"));
        FAIL() << "expected empty";
    } catch (const TranscriptionFailure &failure) {
        EXPECT_EQ(failure.kind(), TranscriptionFailure::Case::empty);
    }
}

TEST_F(JournalTranscriberTest, aCancelledCallerGetsACancellation)
{
    // The flag is set before the call begins, so the request is cancelled from the start.
    std::atomic_bool cancelled{true};
    // The single byte is not audio. Expecting a cancellation here means that it must take
    // precedence over the failure to decode.
    EXPECT_THROW(
        m_transcriber.transcribeAudio(QByteArray("x"), QStringLiteral("en_US"), &cancelled),
        TranscriptionCancelled);
}

} // namespace
} // namespace brivalen
