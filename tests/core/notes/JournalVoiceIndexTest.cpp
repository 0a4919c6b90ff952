#include "core/notes/JournalVoiceIndex.h"

#include "tests/core/vault/VaultFixtures.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

namespace brivalen {
namespace {

using test::utc;

Memo memo(int number, const QString &title, const QStringList &tags = {}, const QString &note = {},
          const QDateTime &createdAt = utc(2025, 1, 1))
{
    Memo result;
    result.metadata = test::sampleMetadata(createdAt.addSecs(number), number);
    result.metadata.createdAt = createdAt;
    result.metadata.title = title;
    result.metadata.tags = tags;
    result.metadata.note = note;
    return result;
}

QStringList titles(const QList<JournalVoiceSummary> &summaries)
{
    QStringList result;
    for (const JournalVoiceSummary &summary : summaries)
        result.append(summary.title());
    return result;
}

TEST(JournalVoiceIndexTest, UntitledMemosReadAsVoiceMemoAndAreFoundByIt)
{
    const auto index = JournalVoiceIndex::build({memo(1, {}), memo(2, QStringLiteral("   "))});
    EXPECT_EQ(index.memos().at(0).title(), QStringLiteral("Mémo vocal"));
    EXPECT_EQ(index.memos().at(1).title(), QStringLiteral("   ")) << "a title is never trimmed";
    EXPECT_EQ(titles(index.search(QStringLiteral("memo"))),
              QStringList{QStringLiteral("Mémo vocal")});
}

TEST(JournalVoiceIndexTest, WordQueriesMatchWordBeginningsAndRankTitlesFirst)
{
    const auto index = JournalVoiceIndex::build({
        memo(1, {}, {QStringLiteral("Voyages")}),
        memo(2, QStringLiteral("Courses"), {}, QStringLiteral("Prévoir le voyage")),
        memo(3, QStringLiteral("Voyage à Rome")),
        memo(4, QStringLiteral("Autre"), {}, QStringLiteral("voyage encore")),
    });
    EXPECT_EQ(titles(index.search(QStringLiteral("voy"))),
              (QStringList{QStringLiteral("Voyage à Rome"), QStringLiteral("Courses"),
                           QStringLiteral("Autre"), QStringLiteral("Mémo vocal")}));
    EXPECT_EQ(index.rankKey(2, QStringLiteral("voy")), 8);
    EXPECT_EQ(index.rankKey(1, QStringLiteral("voy")), 4);
    EXPECT_EQ(index.rankKey(0, QStringLiteral("voy")), 0);
    EXPECT_EQ(titles(index.search(QStringLiteral("rome voy"))),
              QStringList{QStringLiteral("Voyage à Rome")});
    EXPECT_TRUE(index.search(QStringLiteral("oyage")).isEmpty()) << "only word beginnings";
}

// The texts folded once at build rank as the rank key does, the untitled memos' title included.
TEST(JournalVoiceIndexTest, HitsComeInTheOrderOfTheirRankKeys)
{
    const auto index = JournalVoiceIndex::build({
        memo(1, {}, {QStringLiteral("Été")}, QStringLiteral("un mémo de l'été")),
        memo(2, QStringLiteral("ÉTÉ à Rome"), {}, QStringLiteral("mémo vocal")),
        memo(3, QStringLiteral("Mémo"), {QStringLiteral("vocal")}),
        memo(4, QStringLiteral("Autre"), {}, QStringLiteral("l'été, au mémo vocal")),
    });
    for (const QString &query :
         {QStringLiteral("memo"), QStringLiteral("ETE"), QStringLiteral("mémo vocal"),
          QStringLiteral("vocal"), QStringLiteral("l'ete")}) {
        SCOPED_TRACE(query.toStdString());
        std::vector<qint64> expected = index.textIndex().matchingDocuments(query);
        std::stable_sort(expected.begin(), expected.end(), [&](qint64 a, qint64 b) {
            return index.rankKey(a, query) > index.rankKey(b, query);
        });
        QStringList expectedTitles;
        for (const qint64 hit : expected)
            expectedTitles.append(index.memos().at(hit).title());
        EXPECT_EQ(titles(index.search(query)), expectedTitles);
    }
}

TEST(JournalVoiceIndexTest, BlankAndWordlessQueries)
{
    const auto index = JournalVoiceIndex::build({
        memo(1, QStringLiteral("Fête 🎉")),
        memo(2, QStringLiteral("Calme"), {QStringLiteral("🎉")}),
        memo(3, QStringLiteral("Note"), {}, QStringLiteral("bravo 🎉!")),
    });
    EXPECT_EQ(index.search(QStringLiteral(" \n\t")).size(), 3);
    EXPECT_EQ(titles(index.search(QStringLiteral("🎉"))),
              (QStringList{QStringLiteral("Fête 🎉"), QStringLiteral("Note")}))
        << "tags are not searched without words";
    EXPECT_TRUE(JournalVoiceIndex().search(QStringLiteral("x")).isEmpty());
}

TEST(JournalVoiceIndexTest, ACancelledBuildIsEmpty)
{
    int calls = 0;
    const auto index = JournalVoiceIndex::build(
        {memo(1, QStringLiteral("a")), memo(2, QStringLiteral("b"))}, [&] { return ++calls > 1; });
    EXPECT_TRUE(index.isEmpty());
    EXPECT_TRUE(index.search(QStringLiteral("a")).isEmpty());
}

TEST(JournalVoiceIndexTest, SavedViewsMatchTagsIgnoringCaseAndNeverKnowledgeFilters)
{
    const auto summary = JournalVoiceSummary::make(memo(1, {}, {QStringLiteral("Famille")}));
    const QDateTime now = utc(2025, 1, 2);
    struct Row {
        const char *name;
        JournalSavedView view;
        bool expected;
    };
    JournalSavedView tag;
    tag.tag = QStringLiteral("famille");
    JournalSavedView otherTag;
    otherTag.tag = QStringLiteral("travail");
    JournalSavedView status;
    status.status = JournalKnowledgeStatus{};
    JournalSavedView collection;
    collection.collection = QString();
    JournalSavedView projects;
    projects.projectsOnly = true;
    JournalSavedView notProjects;
    notProjects.projectsOnly = false;
    const QList<Row> rows{{"tag", tag, true},
                          {"other tag", otherTag, false},
                          {"status", status, false},
                          {"collection", collection, false},
                          {"projects", projects, false},
                          {"not projects", notProjects, true},
                          {"nothing", {}, true}};
    for (const Row &row : rows)
        EXPECT_EQ(summary.matchesSavedView(row.view, now), row.expected) << row.name;
}

TEST(JournalVoiceIndexTest, PeriodsCountCalendarDaysBackFromToday)
{
    qputenv("TZ", "Europe/Paris");
    tzset();
    const QTimeZone paris("Europe/Paris");
    auto local = [&](int y, int mo, int d, int h, int mi) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), paris).toUTC();
    };
    const QDateTime now = local(2025, 3, 12, 10, 0); // a Wednesday
    JournalSavedView week;
    week.period = JournalSavedView::Period::week;
    JournalSavedView month;
    month.period = JournalSavedView::Period::month;
    JournalSavedView year;
    year.period = JournalSavedView::Period::year;
    struct Row {
        const char *name;
        JournalSavedView view;
        QDateTime date;
        bool expected;
    };
    const QList<Row> rows{
        {"week, previous Thursday 00:00", week, local(2025, 3, 6, 0, 0), true},
        {"week, previous Wednesday 23:59", week, local(2025, 3, 5, 23, 59), false},
        {"month, 29 days before 00:01", month, local(2025, 2, 11, 0, 1), true},
        {"month, 30 days before", month, local(2025, 2, 10, 23, 0), false},
        {"year, 1 January", year, local(2025, 1, 1, 0, 0), true},
        {"year, 31 December before", year, local(2024, 12, 31, 23, 59), false},
        {"future", week, now.addSecs(60), false},
        {"no period, future", {}, now.addSecs(60), true},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.view.matchesPeriod(row.date, now), row.expected) << row.name;
    qunsetenv("TZ");
    tzset();
}

} // namespace
} // namespace brivalen
