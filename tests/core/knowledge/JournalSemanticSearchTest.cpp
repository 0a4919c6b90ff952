#include "core/knowledge/JournalSemanticSearch.h"
#include "core/knowledge/SentenceEmbedding.h"

#include <QHash>

#include <gtest/gtest.h>

#include <cmath>

namespace brivalen {
namespace {

// Vectors looked up by text; every text asked for is recorded.
class TableEmbedding : public SentenceEmbedding {
public:
    bool isAvailable(const QString &language) const override { return language == u"fr"; }
    int dimension(const QString &) const override { return 2; }
    std::optional<std::vector<double>> vector(const QString &text, const QString &) const override
    {
        asked.append(text);
        const auto found = vectors.constFind(text);
        if (found == vectors.constEnd())
            return std::nullopt;
        return *found;
    }

    QHash<QString, std::vector<double>> vectors;
    mutable QStringList asked;
};

JournalSemanticID semanticNote(int number)
{
    JournalEntryFile file;
    file.id = QUuid::createUuid();
    file.filename = QStringLiteral("note%1").arg(number);
    return JournalSemanticID::note(file);
}

// A unit vector at the given cosine with (1, 0).
std::vector<double> atCosine(double cosine)
{
    return {cosine, std::sqrt(1 - cosine * cosine)};
}

TEST(JournalSemanticSearchTest, RanksByCosineAboveTheThresholdInStableOrder)
{
    TableEmbedding embedding;
    embedding.vectors = {{"requête", {1, 0}},     {"a. x", atCosine(0.9)}, {"b. x", atCosine(0.5)},
                         {"c. x", atCosine(0.9)}, {"d. x", atCosine(0.1)}, {"e. x", {0, 0}}};
    const QList<JournalSemanticID> ids{semanticNote(1), semanticNote(2), semanticNote(3),
                                       semanticNote(4), semanticNote(5)};
    const auto index = JournalSemanticSearch::make({{ids[0], "a", "x"},
                                                    {ids[1], "b", "x"},
                                                    {ids[2], "c", "x"},
                                                    {ids[3], "d", "x"},
                                                    {ids[4], "e", "x"}},
                                                   "fr", embedding);
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(index->count(), 4); // the zero vector is left out
    EXPECT_EQ(index->search("requête", 40, embedding),
              (QList<JournalSemanticID>{ids[0], ids[2], ids[1]}));
    EXPECT_EQ(index->search("requête", 2, embedding), (QList<JournalSemanticID>{ids[0], ids[2]}));
    EXPECT_TRUE(index->search("requête", 0, embedding).isEmpty());
    EXPECT_TRUE(index->search("inconnue", 5, embedding).isEmpty());
}

TEST(JournalSemanticSearchTest, TheThresholdFloatItselfIsKept)
{
    // Query (1, 0) against (0.32f, y): the score is exactly the float nearest to 0.32.
    const float at = JournalSemanticSearch::threshold;
    const float below = std::nextafter(at, 0.0f);
    TableEmbedding embedding;
    embedding.vectors = {{"q", {1, 0}}};
    // Vectors already of unit length in float, so the division by the norm leaves them as given.
    const QList<std::pair<QString, float>> rows{{"seuil", at}, {"dessous", below}};
    QList<JournalSemanticSearch::Document> documents;
    QList<JournalSemanticID> ids;
    for (const auto &[name, x] : rows) {
        const double y = std::sqrt(1.0 - double(x) * double(x));
        embedding.vectors.insert(name + ". ", {double(x), y});
        ids.append(semanticNote(int(ids.size())));
        documents.append({ids.last(), name, ""});
    }
    const auto index = JournalSemanticSearch::make(documents, "fr", embedding);
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(index->search("q", 10, embedding), QList<JournalSemanticID>{ids[0]});
}

TEST(JournalSemanticSearchTest, TextsAreCutInCharactersAndBlankQueriesAskNothing)
{
    TableEmbedding embedding;
    const QString family = QStringLiteral("👨‍👩‍👧");
    QString title;
    for (int index = 0; index < 200; ++index)
        title += family;
    auto index = JournalSemanticSearch::make(
        {{semanticNote(1), title, QString(800, 'e')}, {semanticNote(2), "", "seul"}}, "fr",
        embedding);
    ASSERT_TRUE(index.has_value());
    ASSERT_EQ(embedding.asked.size(), 2);
    EXPECT_EQ(embedding.asked[0], QString(family).repeated(160) + ". " + QString(720, 'e'));
    EXPECT_EQ(embedding.asked[1], QStringLiteral(". seul"));

    embedding.asked.clear();
    EXPECT_TRUE(index->search("   \n", 10, embedding).isEmpty());
    EXPECT_TRUE(embedding.asked.isEmpty());
}

TEST(JournalSemanticSearchTest, UnavailableLanguagesAndCancellationGiveNothing)
{
    TableEmbedding embedding;
    embedding.vectors = {{"a. ", {1, 0}}, {"q", {1, 0}}};
    EXPECT_FALSE(
        JournalSemanticSearch::make({{semanticNote(1), "a", ""}}, "de", embedding).has_value());
    EXPECT_FALSE(JournalSemanticSearch::make({{semanticNote(1), "a", ""}}, "fr", embedding, [] {
                     return true;
                 }).has_value());
    const auto empty = JournalSemanticSearch::make({}, "fr", embedding);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->search("q", 5, embedding).isEmpty());
    const auto index = JournalSemanticSearch::make({{semanticNote(1), "a", ""}}, "fr", embedding);
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(index->search("q", 5, embedding).size(), 1);
    EXPECT_TRUE(index->search("q", 5, embedding, [] { return true; }).isEmpty());
}

TEST(JournalSemanticSearchTest, IdentitiesCompareByCaseAndFields)
{
    const JournalSemanticID first = semanticNote(1);
    EXPECT_EQ(first, first);
    EXPECT_NE(first, semanticNote(1));
    const auto memo = JournalSemanticID::memo(*MemoID::validated(u"01HZY3J8M6Q4B7T2C5N9W0XKDE"));
    EXPECT_NE(first, memo);
    EXPECT_EQ(qHash(memo), qHash(JournalSemanticID{memo}));
}

} // namespace
} // namespace brivalen
