#include "core/notes/JournalTextSearch.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

using Set = JournalTextSearch::DocumentSet;

JournalTextSearch indexOf(const QStringList &documents)
{
    return JournalTextSearch::build(documents.size(),
                                    [&](qint64 d) { return QStringList{documents.at(d)}; });
}

} // namespace

TEST(JournalTextSearchTest, TokenizesFoldedWordRuns)
{
    struct Row {
        QString text;
        QStringList tokens;
    };
    const Row rows[] = {
        {QStringLiteral("L'été 2024, à Paris !"), {"l", "ete", "2024", "a", "paris"}},
        {QStringLiteral("peut-être"), {"peut", "etre"}},
        {QStringLiteral("ÉCOLE Straße"), {"ecole", "strasse"}},
        {QStringLiteral("e\u0301te\u0301 ☀️ ok"), {"ete", "ok"}},
        {QStringLiteral("東京タワー 123"), {"東京タワー", "123"}},
        {QStringLiteral(" ,.;!? "), {}},
        {QStringLiteral("Ⅻ ½"), {"ⅻ", "½"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(qPrintable(row.text));
        EXPECT_EQ(JournalTextSearch::tokenize(row.text), row.tokens);
    }
}

TEST(JournalTextSearchTest, MatchesEveryQueryWordAsAPrefix)
{
    const JournalTextSearch index = indexOf(
        {QStringLiteral("Paris en été"), QStringLiteral("parc naturel"), QStringLiteral("Rome")});
    struct Row {
        QString query;
        Set expected;
    };
    const Row rows[] = {
        {"par", {0, 1}},    {"par ete", {0}},   {QStringLiteral("PAR ÉTÉ"), {0}},
        {"aris", {}},       {"pa par", {0, 1}}, {"  ,; ", {}},
        {"rome paris", {}}, {"r", {2}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(qPrintable(row.query));
        EXPECT_EQ(index.matchingDocuments(row.query), row.expected);
    }
    EXPECT_EQ(index.terms(), (QStringList{"en", "ete", "naturel", "parc", "paris", "rome"}));
}

TEST(JournalTextSearchTest, SearchOrdersByScoreThenIndex)
{
    QStringList documents;
    for (int i = 0; i < 6; ++i)
        documents.append(QStringLiteral("note commune %1").arg(i));
    const JournalTextSearch index = indexOf(documents);
    EXPECT_EQ(index.search(u"note", [](qint64) { return 1; }),
              (std::vector<qint64>{0, 1, 2, 3, 4, 5}));
    int calls = 0;
    const auto scored = index.search(u"commune", [&](qint64 d) {
        ++calls;
        return d == 3 ? 4 : d == 5 ? 8 : 0;
    });
    EXPECT_EQ(scored, (std::vector<qint64>{5, 3, 0, 1, 2, 4}));
    EXPECT_EQ(calls, 6);
}

TEST(JournalTextSearchTest, PostsEachDocumentOncePerTerm)
{
    const JournalTextSearch index = JournalTextSearch::build(2, [](qint64 d) {
        return d == 0 ? QStringList{"mot mot mot", "Mot"} : QStringList{};
    });
    EXPECT_EQ(index.postings().value("mot"), Set{0});
    EXPECT_TRUE(JournalTextSearch::build(0, [](qint64) { return QStringList(); })
                    .matchingDocuments(u"mot")
                    .empty());
}

TEST(JournalTextSearchTest, CancelledBuildMatchesNothing)
{
    bool cancelled = false;
    const JournalTextSearch index = JournalTextSearch::build(
        10,
        [&](qint64 d) {
            if (d == 3)
                cancelled = true;
            return QStringList{"bonjour"};
        },
        [&] { return cancelled; });
    EXPECT_TRUE(index.terms().isEmpty());
    EXPECT_TRUE(index.matchingDocuments(u"bonjour").empty());
    EXPECT_EQ(index.postings().value("bonjour"), (Set{0, 1, 2, 3}));
}

TEST(JournalTextSearchTest, TermsSortByCodePointBeyondTheBasicPlane)
{
    // U+10428 lies above U+FF41 as a code point but below it in UTF-16 units.
    const JournalTextSearch index =
        indexOf({QStringLiteral("\U00010428"), QStringLiteral("\uFF41"), QStringLiteral("z")});
    EXPECT_EQ(index.terms(),
              (QStringList{"z", QStringLiteral("\uFF41"), QStringLiteral("\U00010428")}));
    EXPECT_EQ(index.matchingDocuments(QStringLiteral("\U00010428")), Set{0});
}
