/*
 * Checks the text search that picks excerpts from notes: splitting into words and sentences,
 * ranking sentences against a question or as a summary, and finding the terms two texts share. The
 * functions are called statically on literal French texts, and no state passes from one test to
 * the next. Words are compared without case or accents, which the ranking tests rely on.
 */
#include "core/notes/JournalResearch.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

// The group name fills the first three fields, so a picked excerpt can be traced back to its
// source by group.
JournalResearch::Source source(const QString &group, const QString &text)
{
    return {group, group, group, text, false};
}

QStringList texts(const QList<JournalResearch::Excerpt> &excerpts)
{
    QStringList result;
    for (const auto &excerpt : excerpts)
        result.append(excerpt.text);
    return result;
}

} // namespace

TEST(JournalResearchTest, TokensDropShortWordsAndStopWordsButKeepCJK)
{
    // Two-letter words such as ok are dropped and rue, with three, stays. The words est and dans
    // are long enough but are stop words, while 東京 is kept despite having two characters.
    EXPECT_EQ(JournalResearch::tokenize(QStringLiteral("Le Vélo est dans la rue, ok ? 東京")),
              (QStringList{"velo", "rue", QStringLiteral("東京")}));
    // The range starts at U+3040. The ideographic space U+3000 and the Hangul syllable U+AC00 both
    // fall outside it.
    EXPECT_TRUE(JournalResearch::containsCJK(QStringLiteral("ab\u3040")));
    EXPECT_FALSE(JournalResearch::containsCJK(QStringLiteral("\u3000\uAC00")));
    EXPECT_EQ(JournalResearch::stopWords().size(), 123);
}

TEST(JournalResearchTest, SentencesEndAtMarksFollowedBySpaceOrLineEnd)
{
    // The points in 3.5 and example.com are followed by a character other than a space, so they
    // end nothing. The last piece, Oui, is kept without a mark.
    EXPECT_EQ(JournalResearch::sentences(
                  QStringLiteral("  Premier point. Le prix 3.5 euros sur example.com!\r\n\n"
                                 "Une question ? Oui")),
              (QStringList{"Premier point.", "Le prix 3.5 euros sur example.com!", "Une question ?",
                           "Oui"}));
    // 1,000 characters without a mark: hard cuts at 440 without spaces, before the last space
    // of each window with them.
    EXPECT_EQ(JournalResearch::sentences(QString(1000, QLatin1Char('x'))),
              (QStringList{QString(440, 'x'), QString(440, 'x'), QString(120, 'x')}));
    QString spaced;
    for (int i = 0; i < 100; ++i)
        spaced += QStringLiteral("abcdefghi ");
    const QStringList pieces = JournalResearch::sentences(spaced);
    ASSERT_EQ(pieces.size(), 3);
    // Each word takes 10 characters with its space, so the last space of the first 440 is at index
    // 439 and the piece holds indexes 0 to 438.
    EXPECT_EQ(pieces.at(0).size(), 439);
    // Only the first 24,000 characters are read.
    const QString longText = QString(24000, QLatin1Char(' ')) + QStringLiteral("caché.");
    EXPECT_TRUE(JournalResearch::sentences(longText).isEmpty());
}

TEST(JournalResearchTest, QuestionsMatchFoldedWords)
{
    const QList<JournalResearch::Source> sources = {
        source("a", QStringLiteral("Le JARDIN fleurit. Rien à voir.")),
        source("b", QStringLiteral("Un jardín partagé et un potager.")),
    };
    // Source b matches both words and comes first, the first sentence of a matches one, and the
    // sentence that matches none is left out.
    EXPECT_EQ(texts(JournalResearch::excerpts(sources, QStringLiteral("Jardin potager"), 8)),
              (QStringList{"Un jardín partagé et un potager.", "Le JARDIN fleurit."}));
    // A question with no usable word finds nothing, whereas no question at all asks for a summary
    // and can return all three sentences.
    EXPECT_TRUE(JournalResearch::excerpts(sources, QStringLiteral("le la et ou"), 8).isEmpty());
    EXPECT_TRUE(JournalResearch::excerpts(sources, QStringLiteral("jardin"), 0).isEmpty());
    EXPECT_EQ(JournalResearch::excerpts(sources, std::nullopt, 8).size(), 3);
}

TEST(JournalResearchTest, PrefersOneExcerptPerGroupAndDropsDuplicates)
{
    const QList<JournalResearch::Source> sources = {
        source("a", QStringLiteral("Montagne neige ski. Montagne neige.")),
        source("b", QStringLiteral("Montagne.")),
        source("c", QStringLiteral("Montagne neige ski.")),
    };
    // If a gives the first excerpt, its other sentence matches two words against one in b, yet the
    // second pick must still come from another group.
    const auto picked = JournalResearch::excerpts(sources, QStringLiteral("montagne neige ski"), 2);
    ASSERT_EQ(picked.size(), 2);
    EXPECT_NE(picked.at(0).source.group, picked.at(1).source.group);
    EXPECT_EQ(picked.at(0).text, "Montagne neige ski.");
    const auto all = JournalResearch::excerpts(sources, QStringLiteral("montagne neige ski"), 8);
    EXPECT_EQ(texts(all).count("Montagne neige ski."), 1);
}

TEST(JournalResearchTest, SummaryFavoursEarlySentences)
{
    // Both sentences give the same words and differ only by the final mark, so they are not
    // duplicates and position alone decides.
    const QList<JournalResearch::Source> sources = {
        source("a", QStringLiteral("Balade forestière. Balade forestière!")),
    };
    const auto picked = JournalResearch::excerpts(sources, std::nullopt, 2);
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked.at(0).text, "Balade forestière.");
}

TEST(JournalResearchTest, CancelledRankingIsEmpty)
{
    EXPECT_TRUE(JournalResearch::excerpts({source("a", "Montagne neige.")}, std::nullopt, 3, [] {
                    return true;
                }).isEmpty());
}

TEST(JournalResearchTest, SharedTermsNeedEnoughOverlap)
{
    EXPECT_TRUE(JournalResearch::sharedTerms("chat noir", "chat blanc").isEmpty());
    // Eight words are shared, but the result is alphabetical and stops at six, so pomme and prune
    // fall off.
    EXPECT_EQ(JournalResearch::sharedTerms("pomme poire prune cerise fraise abricot kiwi figue",
                                           "pomme poire prune cerise fraise abricot kiwi figue"),
              (QStringList{"abricot", "cerise", "figue", "fraise", "kiwi", "poire"}));
    QString big;
    for (int i = 0; i < 400; ++i)
        big += QStringLiteral("mot%1 ").arg(i);
    // The short text is shared whole, two words of two, but the 400 other words on the long side
    // make the overlap too small.
    EXPECT_TRUE(JournalResearch::sharedTerms(big + "pomme poire", "pomme poire").isEmpty());
}
