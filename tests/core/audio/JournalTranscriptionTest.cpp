/*
 * Checks how recognised speech becomes a journal transcript, which locales are tried for a
 * requested language, and the French texts shown for languages and failures. The transcript tests
 * build a recogniser's result by hand, one timed segment per word, and compare the lines cut from
 * it. The locale tests pass their own list of supported locales, so they don't depend on what the
 * machine has installed.
 */
#include "core/audio/JournalTranscription.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using JournalTranscription::candidateLocales;
using JournalTranscription::languageName;
using JournalTranscription::recognitionFrom;

// Words are separated by single spaces, and times needs at least one entry per word. Each location
// is the word's offset in the text: in "un deux," the second word is at 3 with length 5,
// punctuation included.
SpeechTranscription words(const QString &text, const QList<double> &times)
{
    SpeechTranscription transcription;
    transcription.formattedString = text;
    const QStringList parts = text.split(QLatin1Char(' '));
    int location = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        transcription.segments.append({times[i], location, int(parts[i].size())});
        location += int(parts[i].size()) + 1;
    }
    return transcription;
}

TEST(JournalTranscriptionTest, aNewLineStartsFifteenSecondsAfterTheFirstWordOfTheLine)
{
    // The fifteen seconds run from the line's first word, not from the previous word: 14.9 stays
    // on the line begun at 0, 15 opens the next, and 20 is only 5 s into that one. Punctuation
    // doesn't break a line.
    const auto result = recognitionFrom(
        words(QStringLiteral("un deux, trois quatre. cinq"), {0, 10, 14.9, 15, 20}));
    EXPECT_EQ(result.text, QStringLiteral("un deux, trois quatre. cinq"));
    ASSERT_EQ(result.segments.size(), 2);
    EXPECT_EQ(result.segments[0], (JournalTranscriptSegment{0, QStringLiteral("un deux, trois")}));
    EXPECT_EQ(result.segments[1], (JournalTranscriptSegment{15, QStringLiteral("quatre. cinq")}));
}

TEST(JournalTranscriptionTest, linesOutsideTheClipOrTheTextAreLeftOut)
{
    // The gaps of 21 s and 1280 s put each word on its own line, so a line can be dropped alone:
    // -1 is before the clip and 1300 past its end.
    auto transcription = words(QStringLiteral("avant pendant après"), {-1, 20, 1300});
    auto result = recognitionFrom(transcription);
    ASSERT_EQ(result.segments.size(), 1);
    EXPECT_EQ(result.segments[0], (JournalTranscriptSegment{20, QStringLiteral("pendant")}));

    // The text has 19 characters, so 500 and 600 point outside it, and the first word is still at
    // -1. With no line left, the whole text is kept as a single line at 0 rather than lost.
    transcription.segments[1].location = 500;
    transcription.segments[2].location = 600;
    result = recognitionFrom(transcription);
    ASSERT_EQ(result.segments.size(), 1) << "nothing left: the whole text at 0";
    EXPECT_EQ(result.segments[0],
              (JournalTranscriptSegment{0, QStringLiteral("avant pendant après")}));
}

TEST(JournalTranscriptionTest, textWithoutWordsIsOneLineAtZeroAndBlankTextHasNone)
{
    // No word segments at all: the text is trimmed and put at 0. Text made only of spaces and line
    // breaks gives neither text nor lines.
    SpeechTranscription transcription;
    transcription.formattedString = QStringLiteral("  bonjour  ");
    EXPECT_EQ(recognitionFrom(transcription).segments,
              (QList<JournalTranscriptSegment>{{0, QStringLiteral("bonjour")}}));
    transcription.formattedString = QStringLiteral(" \n ");
    EXPECT_TRUE(recognitionFrom(transcription).text.isEmpty());
    EXPECT_TRUE(recognitionFrom(transcription).segments.isEmpty());
}

TEST(JournalTranscriptionTest, candidatesPreferTheLikelyRegionThenTheRequestThenTheOthers)
{
    const QStringList supported{QStringLiteral("fr_CA"), QStringLiteral("en_US"),
                                QStringLiteral("fr_FR")};
    // The likely region, fr_FR, comes before the bare request, and fr_CA last although it is
    // listed first. en_US is another language and is left out.
    EXPECT_EQ(
        candidateLocales(QStringLiteral("fr"), supported),
        (QStringList{QStringLiteral("fr_FR"), QStringLiteral("fr"), QStringLiteral("fr_CA")}));
    // A request that names its region stays first even when it isn't supported, followed by the
    // supported locales of its language.
    EXPECT_EQ(candidateLocales(QStringLiteral("en_GB"), supported),
              (QStringList{QStringLiteral("en_GB"), QStringLiteral("en_US")}));
    // With no supported locale for the language, the request itself is still tried.
    EXPECT_EQ(candidateLocales(QStringLiteral("de"), supported),
              (QStringList{QStringLiteral("de")}));
}

TEST(JournalTranscriptionTest, aRequestedScriptOnlyMatchesLocalesOfThatScript)
{
    const QStringList supported{QStringLiteral("zh_CN"), QStringLiteral("zh_TW")};
    // zh_TW names no script but is written in the traditional one, so it matches Hant; zh_CN, in
    // the simplified one, is left out.
    EXPECT_EQ(candidateLocales(QStringLiteral("zh_Hant"), supported),
              (QStringList{QStringLiteral("zh_TW"), QStringLiteral("zh_Hant")}));
}

TEST(JournalTranscriptionTest, languageNamesReadApartWhereTheCodesDo)
{
    // A region is added in brackets only when the code has one, with either a hyphen or an
    // underscore. An unknown code comes back unchanged.
    const struct {
        const char *code;
        const char *name;
    } rows[] = {{"pt", "Português"}, {"pt-BR", "Português (Brasil)"},
                {"fr", "Français"},  {"fr_FR", "Français (France)"},
                {"de", "Deutsch"},   {"xx", "xx"}};
    for (const auto &row : rows)
        EXPECT_EQ(languageName(QLatin1String(row.code)), QString::fromUtf8(row.name)) << row.code;
    // A script is not a region.
    EXPECT_FALSE(languageName(QStringLiteral("zh-Hans")).contains(QLatin1Char('(')));
}

TEST(JournalTranscriptionTest, failuresCarryTheirFrenchTexts)
{
    // Texts are compared character by character, so the straight apostrophe here and the curly
    // ones below must each be kept as they are.
    EXPECT_EQ(TranscriptionFailure(TranscriptionFailure::Case::empty).description(),
              QStringLiteral("Aucune parole n'a été reconnue dans cet enregistrement."));
    EXPECT_EQ(TranscriptionFailure(TranscriptionFailure::Case::unavailable).description(),
              QStringLiteral("La transcription locale n’est pas disponible pour cette langue sur "
                             "cet ordinateur. L’enregistrement reste intact."));
    // Given a language code, the message shows its name, "Français" for "fr", in place of the
    // general wording.
    EXPECT_EQ(TranscriptionFailure(TranscriptionFailure::Case::unavailable, QStringLiteral("fr"))
                  .description(),
              QStringLiteral(
                  "La transcription locale n’est pas disponible pour la langue « Français » sur "
                  "cet ordinateur. L’enregistrement reste intact."));
    EXPECT_EQ(TranscriptionFailure(TranscriptionFailure::Case::denied).description(),
              QStringLiteral("Autorisez la reconnaissance vocale pour Brivalen dans les paramètres "
                             "du système."));
}

} // namespace
} // namespace brivalen
