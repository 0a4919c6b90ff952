/*
 * Checks how the window state turns memos and journal summaries into timeline sections: which
 * dates a period takes in, which items each filter leaves, how a text query is answered and how
 * items are ordered. The clock and the time zone come from a fixture set to a fixed moment, so the
 * expected dates hold on whatever day the tests run. The section tests share one set of notes and
 * flatten the result into a list of strings, in which each bracketed section id is followed by its
 * items.
 */
#include "app/library/LibraryWindowState.h"

#include "tests/app/library/TimelineFixtures.h"
#include "tests/support/TestDates.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::memo;
using test::page;
using test::summary;
using test::utc;
using Kind = JournalDocument::Kind;

using test::paris;

// With the clock at 13:00 on 10 March 2025, a week starts at midnight on 4 March, which makes
// today and the six days before it, and a month at midnight on 9 February, today and 29 days. The
// week ends at the present moment, now included, while the year is the whole calendar year, later
// dates too.
TEST(LibraryTimelineTest, PeriodsCountWholeCalendarDays)
{
    test::StateFixture fixture(paris(2025, 3, 10, 13));
    LibraryWindowState &state = fixture.state;
    struct Row {
        const char *name;
        JournalPeriod period;
        QDateTime date;
        bool expected;
    };
    // The date at 23:30 UTC on 31 December 2024 is already 00:30 on 1 January in Paris, so the
    // year is judged in the calendar's zone and not in the zone the date was written in.
    const QList<Row> rows = {
        {"all takes the future", JournalPeriod::all, paris(2030, 1, 1), true},
        {"midnight six days back", JournalPeriod::week, paris(2025, 3, 4, 0), true},
        {"one second earlier", JournalPeriod::week, paris(2025, 3, 3, 23, 59, 59), false},
        {"later today", JournalPeriod::week, paris(2025, 3, 10, 18), false},
        {"now itself", JournalPeriod::week, paris(2025, 3, 10, 13), true},
        {"midnight 29 days back", JournalPeriod::month, paris(2025, 2, 9, 0), true},
        {"before it", JournalPeriod::month, paris(2025, 2, 8, 23, 59, 59), false},
        {"later this year", JournalPeriod::year, paris(2025, 11, 1), true},
        {"new year in Paris", JournalPeriod::year, utc(2024, 12, 31, 23, 30), true},
        {"last year", JournalPeriod::year, paris(2024, 12, 31, 23), false},
    };
    for (const Row &row : rows) {
        state.period = row.period;
        EXPECT_EQ(state.periodContains(row.date), row.expected) << row.name;
    }
}

// Six days before 10 November is 4 November, a day whose midnight the clock change skipped. A week
// start fixed at 00:00 would name a time that does not exist, so the first moment the day really
// has must count as its start.
TEST(LibraryTimelineTest, WeekStartsAtOneInTheMorningWhereTheDayDoes)
{
    // 4 November 2018 started at 01:00 in São Paulo.
    const QTimeZone zone("America/Sao_Paulo");
    test::StateFixture fixture(QDateTime(QDate(2018, 11, 10), QTime(12, 0), zone),
                               "America/Sao_Paulo");
    fixture.state.period = JournalPeriod::week;
    EXPECT_TRUE(fixture.state.periodContains(QDateTime(QDate(2018, 11, 4), QTime(1, 0), zone)));
    EXPECT_FALSE(
        fixture.state.periodContains(QDateTime(QDate(2018, 11, 3), QTime(23, 59, 59), zone)));
}

class TimelineSectionsTest : public ::testing::Test {
protected:
    // The folder m_f1 is itself among the summaries, yet no expected list contains Voyages: it
    // serves to hold the page Lisbonne. The note Lettre à ouvrir has neither kind nor date and
    // ends up in the section [locked].
    TimelineSectionsTest()
        : m_fixture(paris(2025, 3, 10, 13))
    {
        m_f1 = test::folder(10, QStringLiteral("Voyages"));
        JournalSummary trip =
            summary(1, Kind::journal, paris(2025, 3, 9, 8), QStringLiteral("Départ en train"));
        trip.organization =
            JournalOrganization::make({QStringLiteral("Voyage")}, {QStringLiteral("Été")});
        JournalSummary root = page(2, QStringLiteral("Liste de courses"));
        root.createdAt = paris(2025, 3, 8, 9);
        JournalSummary inFolder = page(3, QStringLiteral("Lisbonne"), {m_f1.file.id});
        inFolder.createdAt = paris(2025, 2, 1);
        JournalSummary undated =
            summary(4, std::nullopt, std::nullopt, QStringLiteral("Lettre à ouvrir"));
        m_fixture.state.journalSummaries = {trip, root, inFolder, undated, m_f1};
        m_memos.filteredMemos = {
            memo(paris(2025, 3, 9, 10), 1, QStringLiteral("Gare"), {QStringLiteral("voyage")}),
            memo(paris(2025, 2, 15), 2, QStringLiteral("Réunion"), {QStringLiteral("Travail")})};
    }

    QStringList ids(const QList<TimelineSection> &sections) const
    {
        QStringList result;
        for (const TimelineSection &section : sections) {
            result.append(QLatin1Char('[') + section.id + QLatin1Char(']'));
            for (const TimelineItem &item : section.items)
                result.append(name(item));
        }
        return result;
    }

    // A written item holds a summary and any other a memo, so isWritten() is asked before either
    // is read.
    static QString name(const TimelineItem &item)
    {
        return item.isWritten() ? item.summary().text : item.memo().metadata.title;
    }

    QStringList run(const NoteSearch &search = {}) const
    {
        return ids(m_fixture.state.timelineSections(m_memos, search));
    }

    test::StateFixture m_fixture;
    JournalSummary m_f1;
    TimelineMemos m_memos;
};

TEST_F(TimelineSectionsTest, AllNotesByMonthWithUndatedLast)
{
    const QList<TimelineSection> sections = m_fixture.state.timelineSections(m_memos, {});
    EXPECT_EQ(ids(sections),
              (QStringList{"[2025-3]", "Gare", "Départ en train", "Liste de courses", "[2025-2]",
                           "Réunion", "Lisbonne", "[locked]", "Lettre à ouvrir"}));
    EXPECT_EQ(sections.at(0).title, QStringLiteral("mars 2025"));
    EXPECT_EQ(sections.at(2).title, QStringLiteral("Souvenirs à ouvrir"));
}

TEST_F(TimelineSectionsTest, FiltersNarrowTheTimeline)
{
    LibraryWindowState &state = m_fixture.state;
    struct Row {
        const char *name;
        std::function<void()> setUp;
        QStringList expected;
    };
    const QList<Row> rows = {
        {"written only",
         [&] { state.scope = JournalScope::written; },
         {"[2025-3]", "Départ en train", "Liste de courses", "[2025-2]", "Lisbonne", "[locked]",
          "Lettre à ouvrir"}},
        {"voice only",
         [&] { state.scope = JournalScope::voice; },
         {"[2025-3]", "Gare", "[2025-2]", "Réunion"}},
        {"memo tag shows memos only",
         [&] {
             // Narrowing the memos by tag is the caller's work: filteredMemos is expected to
             // arrive already filtered, so this row takes Réunion out itself. The selected tag
             // then hides the written notes, even Départ en train, whose own tag is Voyage.
             m_memos.selectedTag = QStringLiteral("voyage");
             m_memos.filteredMemos.removeLast();
         },
         {"[2025-3]", "Gare"}},
        {"note tag in any case",
         [&] { state.selectedNoteTag = QStringLiteral("VOYAGE"); },
         {"[2025-3]", "Gare", "Départ en train"}},
        {"collection drops memos",
         [&] { state.selectedCollection = QStringLiteral("été"); },
         {"[2025-3]", "Départ en train"}},
        {"pages at the root",
         [&] { state.workspaceSection = WorkspaceSection::pages; },
         {"[pages]", "Liste de courses"}},
        {"pages of a folder",
         [&] {
             state.workspaceSection = WorkspaceSection::pages;
             state.selectedFolders = {m_f1.file.id};
         },
         {"[pages]", "Lisbonne"}},
        {"agenda of one day",
         [&] {
             state.workspaceSection = WorkspaceSection::journal;
             // Any moment stands for its whole day: 23:30 still finds the notes of 08:00 and 10:00
             // on 9 March.
             state.selectedDay = paris(2025, 3, 9, 23, 30);
         },
         {"[2025-3]", "Gare", "Départ en train"}},
        {"week keeps the undated",
         [&] { state.period = JournalPeriod::week; },
         {"[2025-3]", "Gare", "Départ en train", "Liste de courses", "[locked]",
          "Lettre à ouvrir"}},
    };
    // Each setUp changes the shared state and memos through references, so both are put back from
    // these copies before every row; otherwise the filters would pile up.
    const LibraryWindowState initial = state;
    const TimelineMemos initialMemos = m_memos;
    for (const Row &row : rows) {
        state = initial;
        m_memos = initialMemos;
        row.setUp();
        EXPECT_EQ(run(), row.expected) << row.name;
    }
}

TEST_F(TimelineSectionsTest, QueryTakesSearchHitsAndSummaryMatches)
{
    m_memos.searchText = QStringLiteral("  lisbonne ");
    m_memos.filteredMemos.clear();
    // This page does not contain the word lisbonne and shows up as a hit of the search alone; the
    // page Lisbonne is not among the hits and shows up because its summary matches. Each of the
    // two thus proves one way into the result.
    const JournalSummary root = m_fixture.state.journalSummaries.at(1);
    QStringList queries;
    const NoteSearch search = [&](const QString &query) {
        queries.append(query);
        return QList<JournalSummary>{root};
    };
    EXPECT_EQ(run(search), (QStringList{"[2025-3]", "Liste de courses", "[2025-2]", "Lisbonne"}));
    // The search is asked once, with the spaces around the text removed.
    EXPECT_EQ(queries, QStringList{QStringLiteral("lisbonne")});

    // A blank text is no query: no search, everything shows.
    m_memos.searchText = QStringLiteral(" ");
    queries.clear();
    // Seven entries: three section headings and the four written notes, as filteredMemos is still
    // empty.
    EXPECT_EQ(run(search).size(), 7);
    EXPECT_TRUE(queries.isEmpty());
}

TEST(LibraryTimelineOrderTest, SameInstantVoiceFirstAndPagesByTitleWithNumbers)
{
    test::StateFixture fixture(paris(2025, 3, 10, 13));
    const QDateTime instant = paris(2025, 3, 1);
    TimelineItem written{QStringLiteral("written.x"), instant, summary(1, Kind::journal, instant)};
    TimelineItem voice{QStringLiteral("voice.y"), instant, memo(instant, 1)};
    // By id, written.a would come before written.x; the missing date has to outweigh that and put
    // this item last.
    TimelineItem undated{QStringLiteral("written.a"), std::nullopt, summary(2, Kind::journal, {})};
    EXPECT_TRUE(LibraryWindowState::timelineItemPrecedes(voice, written));
    EXPECT_FALSE(LibraryWindowState::timelineItemPrecedes(written, voice));
    EXPECT_TRUE(LibraryWindowState::timelineItemPrecedes(written, undated));
    EXPECT_FALSE(LibraryWindowState::timelineItemPrecedes(undated, written));

    LibraryWindowState &state = fixture.state;
    state.workspaceSection = WorkspaceSection::pages;
    state.journalSummaries = {page(1, QStringLiteral("Page 10")), page(2, QStringLiteral("page 2")),
                              page(3, QStringLiteral("Page 1"))};
    const QList<TimelineSection> sections = state.timelineSections({}, {});
    ASSERT_EQ(sections.size(), 1);
    QStringList titles;
    for (const TimelineItem &item : sections.first().items)
        titles.append(item.summary().text);
    // Compared as plain text, Page 10 would come before page 2; here digits are read as numbers
    // and case is ignored.
    EXPECT_EQ(titles, (QStringList{"Page 1", "page 2", "Page 10"}));

    // An id that belongs to no folder gives no section at all, not an empty [pages] one.
    state.selectedFolders = {QUuid::createUuid()};
    EXPECT_TRUE(state.timelineSections({}, {}).isEmpty());
}

} // namespace
} // namespace brivalen
