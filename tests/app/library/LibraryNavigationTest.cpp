/*
 * Drives LibraryWindowState directly: the tests set its fields or call its selection, opening and
 * day methods, then check what it derives from them, such as the current sidebar item, the detail
 * content, the day label and the agenda days. Dates are written in an explicit time zone and the
 * clock belongs to the fixture, so "today" moves only when a test sets it. The journal starts out
 * as loading, which blocks opening a day's page until a test clears the flag; a reload clears it
 * too. Most tests share one folder, one page inside it and one entry of the current day.
 */
#include "app/library/LibraryWindowState.h"

#include "tests/app/library/TimelineFixtures.h"
#include "tests/support/TestDates.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::page;
using test::summary;
using Kind = JournalDocument::Kind;

using test::paris;

class LibraryNavigationTest : public ::testing::Test {
protected:
    // The clock stands at 13:00 on 10 March 2025 in Paris and the entry is dated 08:00 that day,
    // so every test starts with today already written. The page refers to the folder by id, which
    // is why the folder is built first. Changing these dates shifts the day labels, agenda titles
    // and rhythm expected below.
    LibraryNavigationTest()
        : m_fixture(paris(2025, 3, 10, 13))
    {
        m_folder = test::folder(10, QStringLiteral("Voyages"));
        m_page = page(2, QStringLiteral("Lisbonne"), {m_folder.file.id});
        m_entry = summary(1, Kind::journal, paris(2025, 3, 10, 8), QStringLiteral("Matin"));
        state().journalSummaries = {m_entry, m_page, m_folder};
    }

    LibraryWindowState &state() { return m_fixture.state; }

    test::StateFixture m_fixture;
    JournalSummary m_folder;
    JournalSummary m_page;
    JournalSummary m_entry;
};

TEST_F(LibraryNavigationTest, ANewWindowShowsAllNotesWithNothingOpen)
{
    EXPECT_EQ(state().workspaceSection, WorkspaceSection::all);
    EXPECT_TRUE(state().selectedFolders.isEmpty());
    EXPECT_TRUE(state().expandedFolders.isEmpty());
    EXPECT_TRUE(state().journalPath.isEmpty());
    EXPECT_FALSE(state().openedMemo);
    EXPECT_EQ(state().currentSidebarItem(), SidebarItem::allNotes());
    EXPECT_EQ(state().detailContent(true), DetailContent::placeholder);
    EXPECT_EQ(state().navigationTitle(), QStringLiteral("Toutes les notes"));
}

TEST_F(LibraryNavigationTest, CurrentItemFollowsTheStateInItsOrder)
{
    // One case of the precedence table: setUp alters a fresh state, expected is the item that must
    // win, and name is printed when the check fails.
    struct Row {
        const char *name;
        std::function<void(LibraryWindowState &)> setUp;
        SidebarItem expected;
    };
    // Several rows set competing fields on purpose, so the expected item shows which one wins: a
    // calendar destination, then a composer bound to an existing file, then the opened path, then
    // tag or collection, then the section and its folder.
    const QList<Row> rows = {
        {"calendar wins over everything",
         [&](LibraryWindowState &s) {
             // The open page and the tag would each give another item by themselves; the calendar
             // has to beat both.
             s.journalPath = {m_page.file};
             s.selectedNoteTag = QStringLiteral("x");
             s.calendarDestination = CalendarDestination::calendar;
         },
         SidebarItem::calendar()},
        {"reminders",
         [](LibraryWindowState &s) { s.calendarDestination = CalendarDestination::reminders; },
         SidebarItem::reminders()},
        {"composer on an existing entry",
         [&](LibraryWindowState &s) {
             // The edited file and the opened file differ here, so a result of m_entry proves that
             // the draft is consulted before the path.
             s.showJournalComposer = true;
             s.editingDraft = m_entry.file;
             s.journalPath = {m_page.file};
         },
         SidebarItem::note(m_entry.file.filename)},
        {"an opened entry wins over a tag",
         [&](LibraryWindowState &s) {
             // With two files on the path, the last one is the current item: m_page, not m_entry.
             s.journalPath = {m_entry.file, m_page.file};
             s.selectedNoteTag = QStringLiteral("x");
         },
         SidebarItem::note(m_page.file.filename)},
        {"composer on a new entry follows the filters",
         [](LibraryWindowState &s) {
             // Without editingDraft the composer has no file to point at, so the collection filter
             // decides the item.
             s.showJournalComposer = true;
             s.selectedCollection = QStringLiteral("Été");
         },
         SidebarItem::collection(QStringLiteral("Été"))},
        {"tag", [](LibraryWindowState &s) { s.selectedNoteTag = QStringLiteral("x"); },
         SidebarItem::tag(QStringLiteral("x"))},
        {"agenda", [](LibraryWindowState &s) { s.workspaceSection = WorkspaceSection::journal; },
         SidebarItem::agenda()},
        {"pages root", [](LibraryWindowState &s) { s.workspaceSection = WorkspaceSection::pages; },
         SidebarItem::pages()},
        {"folder",
         [&](LibraryWindowState &s) {
             // The section is the same as in the row above; the id in selectedFolders is what
             // turns the pages root into a folder item.
             s.workspaceSection = WorkspaceSection::pages;
             s.selectedFolders = {m_folder.file.id};
         },
         SidebarItem::folder({m_folder.file.id})},
    };
    const LibraryWindowState initial = state();
    for (const Row &row : rows) {
        // Each row works on its own copy, so the fields set by one case can't leak into the next.
        LibraryWindowState s = initial;
        row.setUp(s);
        EXPECT_EQ(s.currentSidebarItem(), row.expected) << row.name;
    }
}

TEST_F(LibraryNavigationTest, SelectingAnItemMakesItCurrentAndSelectingItAgainChangesNothing)
{
    const QList<SidebarItem> items = {
        SidebarItem::agenda(),
        SidebarItem::calendar(),
        SidebarItem::reminders(),
        SidebarItem::pages(),
        SidebarItem::folder({m_folder.file.id}),
        SidebarItem::tag(QStringLiteral("Voyage")),
        SidebarItem::collection(QStringLiteral("Voyage")),
        SidebarItem::note(m_page.file.filename),
        SidebarItem::note(m_entry.file.filename),
        SidebarItem::allNotes(),
    };
    // All items are selected in turn on the same state, so each selection must also clear what the
    // previous one left. The tag that follows the folder, for example, would not become current if
    // an earlier field still took precedence.
    for (const SidebarItem &item : items) {
        state().selectSidebarItem(item, nullptr);
        EXPECT_EQ(state().currentSidebarItem(), item) << int(item.kind);

        LibraryWindowState before = state();
        // The period serves as a marker: if selecting the current item again went through a full
        // reset, the year would be lost.
        state().period = JournalPeriod::year;
        before.period = JournalPeriod::year;
        state().selectSidebarItem(item, nullptr);
        EXPECT_EQ(state().period, JournalPeriod::year) << int(item.kind);
        EXPECT_EQ(state().journalPath, before.journalPath);
        EXPECT_EQ(state().workspaceSection, before.workspaceSection);
        // Put back by hand, since the second selection left it at year and the next item should
        // start without a filter.
        state().period = JournalPeriod::all;
    }
    // Both items carry the same text "x", so the kind has to take part in equality and in the
    // hash; otherwise a tag and a collection of one name would be confused.
    EXPECT_NE(SidebarItem::tag(QStringLiteral("x")), SidebarItem::collection(QStringLiteral("x")));
    EXPECT_NE(qHash(SidebarItem::tag(QStringLiteral("x"))),
              qHash(SidebarItem::collection(QStringLiteral("x"))));
}

TEST_F(LibraryNavigationTest, SelectionsSetTheNavigationFields)
{
    state().selectSidebarItem(SidebarItem::folder({m_folder.file.id}), nullptr);
    EXPECT_EQ(state().workspaceSection, WorkspaceSection::pages);
    // Selecting a folder also expands it.
    EXPECT_TRUE(state().expandedFolders.contains(m_folder.file.id));

    // Coming from a folder, the tag has to leave the pages section and empty the folder selection,
    // as well as set its own field.
    state().selectSidebarItem(SidebarItem::tag(QStringLiteral("Voyage")), nullptr);
    EXPECT_EQ(state().workspaceSection, WorkspaceSection::all);
    EXPECT_TRUE(state().selectedFolders.isEmpty());
    EXPECT_EQ(state().selectedNoteTag, QStringLiteral("Voyage"));
    EXPECT_FALSE(state().selectedCollection);

    // A note no longer among the summaries does nothing.
    const LibraryWindowState before = state();
    state().selectSidebarItem(SidebarItem::note(QStringLiteral("gone.entry")), nullptr);
    EXPECT_EQ(state().currentSidebarItem(), before.currentSidebarItem());
    state().selectSidebarItem(std::nullopt, nullptr);
    EXPECT_EQ(state().currentSidebarItem(), before.currentSidebarItem());
}

TEST_F(LibraryNavigationTest, OpeningAPageOrAnEntry)
{
    // A tag and a calendar destination are set beforehand so that opening the page has something
    // to clear.
    state().selectedNoteTag = QStringLiteral("x");
    state().calendarDestination = CalendarDestination::calendar;
    state().openPage(m_page.file);
    EXPECT_EQ(state().workspaceSection, WorkspaceSection::pages);
    // The folder selection comes from the page's own folder ids, not from what was selected
    // before.
    EXPECT_EQ(state().selectedFolders, QList<QUuid>{m_folder.file.id});
    EXPECT_FALSE(state().selectedNoteTag);
    EXPECT_FALSE(state().calendarDestination);
    EXPECT_EQ(state().journalPath, QList<JournalEntryFile>{m_page.file});
    EXPECT_EQ(state().detailContent(true), DetailContent::openedFile);

    // The entry belongs to no folder, so the same method leads back to the section with all notes.
    state().openPage(m_entry.file);
    EXPECT_EQ(state().workspaceSection, WorkspaceSection::all);

    // Opening a memo empties the path; otherwise the file opened just before would still be there
    // to compete for the detail area.
    state().openMemo(test::memo(paris(2025, 3, 1), 1));
    EXPECT_TRUE(state().journalPath.isEmpty());
    EXPECT_EQ(state().detailContent(true), DetailContent::memoDetail);
    // The memo is still open; only the argument changed, and with false the detail falls back to
    // the placeholder.
    EXPECT_EQ(state().detailContent(false), DetailContent::placeholder);
}

TEST_F(LibraryNavigationTest, DayPageOpensOrStartsTheEntryOfTheDay)
{
    // No day has been selected yet, so the label speaks of the clock's day, which has the 08:00
    // entry.
    EXPECT_EQ(state().dayPageLabel(), DayPageLabel::openToday);
    state().selectedDay = paris(2025, 3, 9);
    EXPECT_EQ(state().dayPageLabel(), DayPageLabel::writeForDate);
    // One minute before midnight is still 10 March: the label compares days, not instants, and
    // finds the 08:00 entry.
    state().selectedDay = paris(2025, 3, 10, 23, 59);
    EXPECT_EQ(dayPageLabelText(state().dayPageLabel()), QStringLiteral("Ouvrir la page du jour"));

    // While the journal loads nothing changes.
    state().openDayPage(paris(2025, 3, 1), nullptr);
    EXPECT_EQ(state().selectedDay, paris(2025, 3, 10, 23, 59));

    // From here on the day page can open. The voice scope is set so that the next call has to
    // bring it back to all.
    state().journalLoading = false;
    state().scope = JournalScope::voice;
    state().openDayPage(paris(2025, 3, 10, 6), nullptr);
    EXPECT_EQ(state().scope, JournalScope::all);
    // 06:00 was asked for and the entry is dated 08:00; the shared day is enough to open it
    // instead of starting another.
    EXPECT_EQ(state().journalPath, QList<JournalEntryFile>{m_entry.file});

    state().workspaceSection = WorkspaceSection::journal;
    // 2 March has no entry, so the composer starts a new one. It keeps the requested date with its
    // time, 06:00, and that time becomes part of the composition's identity.
    state().openDayPage(paris(2025, 3, 2, 6), nullptr);
    EXPECT_TRUE(state().showJournalComposer);
    EXPECT_EQ(state().composingDate, paris(2025, 3, 2, 6));
    EXPECT_EQ(state().composingDocument->kind, Kind::journal);
    EXPECT_FALSE(state().composerDraftScopeResolved());
    // Bound to its day: another day's entry is another composition.
    EXPECT_EQ(state().composerIdentity(),
              QStringLiteral("nouveau:") + paris(2025, 3, 2, 6).toString(Qt::ISODateWithMs));
    EXPECT_EQ(state().detailContent(true), DetailContent::newComposition);
}

TEST_F(LibraryNavigationTest, JournalDaysAroundMidnight)
{
    // Two minutes separate this entry from the next, yet midnight lies between them, so they count
    // as two days.
    JournalSummary late = summary(20, Kind::journal, paris(2025, 3, 4, 23, 59));
    JournalSummary early = summary(21, std::nullopt, paris(2025, 3, 5, 0, 1));
    // Shares 5 March with the entry at 00:01; the day is expected once.
    JournalSummary same = summary(22, Kind::journal, paris(2025, 3, 5, 22));
    JournalSummary unreadable = summary(23, Kind::journal, paris(2025, 3, 6));
    // This is the only summary given a date on 6 March, and that day is missing from the expected
    // set: unreadable summaries don't mark a day.
    unreadable.unreadable = true;
    JournalSummary undated = summary(24, Kind::journal, std::nullopt);
    // Pages and folders, like the undated entry, must add no day to the set.
    JournalSummary dayPage = page(25, QStringLiteral("p"));
    state().journalSummaries = {late, early, same, unreadable, undated, dayPage, m_folder};
    // Days are represented by their first instant in the journal's zone, so the expected values
    // need the same zone to compare equal.
    const QTimeZone zone("Europe/Paris");
    EXPECT_EQ(state().journalDays(), (QSet<QDateTime>{QDate(2025, 3, 4).startOfDay(zone),
                                                      QDate(2025, 3, 5).startOfDay(zone)}));
}

// In São Paulo on 4 November 2018 the clocks went from midnight to one o'clock: that day starts
// at 01:00, and the agenda still counts it as one day.
TEST(LibraryAgendaDaysTest, ADayThatStartsAtOneInTheMorning)
{
    const QTimeZone zone("America/Sao_Paulo");
    const auto local = [&](int day, int hour, int minute) {
        return QDateTime(QDate(2018, 11, day), QTime(hour, minute), zone);
    };
    // The fixture gets the zone as well as the time, because the state must cut days in São Paulo
    // time rather than in the zone of the other tests.
    test::StateFixture fixture(local(4, 12, 0), "America/Sao_Paulo");
    LibraryWindowState &state = fixture.state;
    const JournalSummary before = summary(40, Kind::journal, local(3, 23, 59));
    const JournalSummary first = summary(41, Kind::journal, local(4, 1, 0));
    state.journalSummaries = {before, first};
    const QDateTime startOfFourth = QDate(2018, 11, 4).startOfDay(zone);
    // Checks the premise of the test: if the time zone data gave midnight here, the rest would
    // pass without covering the short day.
    EXPECT_EQ(startOfFourth.time(), QTime(1, 0));
    EXPECT_EQ(state.journalDays(),
              (QSet<QDateTime>{QDate(2018, 11, 3).startOfDay(zone), startOfFourth}));

    // The day's page is the entry written at 01:00; the day before keeps its own.
    state.selectDay(local(4, 18, 0));
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(state.selectedDayEntry());
    EXPECT_EQ(state.selectedDayEntry()->file, first.file);
    EXPECT_EQ(state.dayPageLabel(), DayPageLabel::openToday);
    state.selectDay(local(3, 12, 0));
    EXPECT_EQ(state.selectedDayEntry()->file, before.file);
    // An entry exists, but 3 November is not the clock's day, hence openPage where the 4th gave
    // openToday.
    EXPECT_EQ(state.dayPageLabel(), DayPageLabel::openPage);
    // Moving the clock to 00:30 on the 5th makes that day today. It has no entry, so the label
    // offers to add one.
    fixture.clock->set(local(5, 0, 30));
    state.selectDay(local(5, 0, 30));
    EXPECT_FALSE(state.selectedDayEntry());
    EXPECT_EQ(state.dayPageLabel(), DayPageLabel::addToday);
}

TEST_F(LibraryNavigationTest, DayNavigationMovesTheAgendaAndTodayFollowsTheClock)
{
    JournalSummary yesterday =
        summary(30, Kind::journal, paris(2025, 3, 9, 23, 30), QStringLiteral("Veille"));
    state().journalSummaries.append(yesterday);
    state().journalLoading = false;
    state().workspaceSection = WorkspaceSection::journal;
    // Asks the state for its sections at each call and flattens them to titles, so the same lambda
    // shows the agenda after every change of day.
    const auto agenda = [&] {
        QStringList titles;
        for (const TimelineSection &section : state().timelineSections({}, {}))
            for (const TimelineItem &item : section.items)
                titles.append(summaryTitle(item.summary()));
        return titles;
    };
    // The agenda keeps to the selected day: "Veille", dated the 9th, is among the summaries but
    // not listed.
    EXPECT_EQ(agenda(), QStringList{QStringLiteral("Matin")});

    // The day before, picked in the strip: its late entry, its page opens.
    state().selectDay(paris(2025, 3, 9, 0, 0));
    EXPECT_EQ(agenda(), QStringList{QStringLiteral("Veille")});
    EXPECT_EQ(state().dayPageLabel(), DayPageLabel::openPage);
    EXPECT_EQ(state().selectedDayEntry()->file, yesterday.file);

    // A day without an entry; an invalid date changes nothing.
    state().selectDay(paris(2025, 3, 2));
    state().selectDay(QDateTime());
    EXPECT_EQ(state().selectedDay, paris(2025, 3, 2));
    EXPECT_TRUE(agenda().isEmpty());
    EXPECT_EQ(state().dayPageLabel(), DayPageLabel::writeForDate);

    // Today is the clock's day, even just after midnight.
    m_fixture.clock->set(paris(2025, 3, 11, 0, 5));
    state().goToToday();
    EXPECT_EQ(state().selectedDay, paris(2025, 3, 11, 0, 5));
    EXPECT_EQ(state().dayPageLabel(), DayPageLabel::addToday);
    // The dates cover all the entries, whichever day is selected; the 11th is absent because
    // nothing is written on it.
    EXPECT_EQ(state().journalDates(), (QSet<QDate>{QDate(2025, 3, 10), QDate(2025, 3, 9)}));
}

TEST_F(LibraryNavigationTest, CalendarDestinationLeavesTheJournal)
{
    // A search, an open page and a collection are active at once, and showing the calendar
    // destination has to end all three.
    state().searching = true;
    state().journalPath = {m_page.file};
    state().selectedCollection = QStringLiteral("c");
    state().showCalendarDestination(CalendarDestination::reminders, std::nullopt);
    EXPECT_EQ(state().workspaceSection, WorkspaceSection::journal);
    EXPECT_FALSE(state().searching);
    EXPECT_FALSE(state().selectedCollection);
    EXPECT_TRUE(state().journalPath.isEmpty());
    // No date was passed, so none is kept; the second call below passes one and it reaches both
    // calendar fields.
    EXPECT_FALSE(state().calendarDate);
    EXPECT_EQ(state().newItemTitle(), QStringLiteral("Nouveau rappel"));

    state().selectedDay = paris(2025, 4, 2);
    state().showCalendarDestination(CalendarDestination::calendar, state().selectedDay);
    EXPECT_EQ(state().calendarDate, paris(2025, 4, 2));
    EXPECT_EQ(state().calendarSelectedDay, paris(2025, 4, 2));
    // With the calendar shown, a new item goes through the request counter and the journal
    // composer stays closed.
    state().startNewItem();
    EXPECT_EQ(state().calendarCreationRequest, 1);
    EXPECT_FALSE(state().showJournalComposer);
}

TEST_F(LibraryNavigationTest, ComposerCallbacksKeepThePath)
{
    const JournalSummary saved = page(30, QStringLiteral("v2"));
    state().journalPath = {m_entry.file, m_page.file};
    // Only the last file on the path can be replaced. m_entry is on the path but not at its end,
    // so the call changes nothing.
    state().replaceOpenedPageFile(saved.file, m_entry.file);
    EXPECT_EQ(state().journalPath, (QList<JournalEntryFile>{m_entry.file, m_page.file}));
    state().replaceOpenedPageFile(saved.file, m_page.file);
    EXPECT_EQ(state().journalPath, (QList<JournalEntryFile>{m_entry.file, saved.file}));
    // m_page was just replaced by the saved file, so closing it finds no match and the path keeps
    // its two files.
    state().closeOpenedFile(m_page.file);
    EXPECT_EQ(state().journalPath.size(), 2);
    // Closing the file at the end of the path returns to the one before it.
    state().closeOpenedFile(saved.file);
    EXPECT_EQ(state().journalPath, QList<JournalEntryFile>{m_entry.file});

    JournalDraftReference draft;
    draft.newDraftID = QUuid::createUuid();
    state().selectedDraft = draft;
    // Resuming hands the selected draft over to the composer and clears the selection. The
    // composition is then identified by the draft's id, without braces, where a new entry for a
    // day is identified by its date.
    state().resumeSelectedDraft();
    EXPECT_TRUE(state().showJournalComposer);
    EXPECT_FALSE(state().selectedDraft);
    EXPECT_EQ(state().composerIdentity(), draft.newDraftID->toString(QUuid::WithoutBraces));
    EXPECT_TRUE(state().composerDraftScopeResolved());
    // Finishing closes the composer and leaves the saved file alone on the path.
    state().finishNewComposition(saved.file);
    EXPECT_FALSE(state().showJournalComposer);
    EXPECT_EQ(state().journalPath, QList<JournalEntryFile>{saved.file});
}

TEST_F(LibraryNavigationTest, ReloadComputesRhythmAnniversariesOverviewAndKeepsTheQuestion)
{
    // Dated exactly one year before the fixture's day, so it is an anniversary. The double space
    // and the tab check that runs of white space separate words only once: four words here.
    JournalSummary lastYear =
        summary(40, Kind::page, paris(2024, 3, 10, 20), QStringLiteral("Un  an\tplus tôt"));
    // Has the same anniversary date as the page above, but being unreadable it must stay out of
    // the list, which is expected to hold one file.
    JournalSummary unreadable = summary(41, Kind::journal, paris(2024, 3, 10, 8));
    unreadable.unreadable = true;
    const QList<JournalSummary> summaries = {m_entry, lastYear, m_folder, unreadable};
    const QStringList names = {QStringLiteral("a"), QStringLiteral("b")};
    // The entry of the 10th and the extra day passed here, the 9th, make two days in a row for the
    // rhythm.
    state().applyJournalReload(summaries, names, {paris(2025, 3, 9)});

    EXPECT_FALSE(state().journalLoading);
    EXPECT_EQ(state().rhythm, (JournalRhythm{2, 2, true}));
    ASSERT_EQ(state().anniversaries.size(), 1);
    EXPECT_EQ(state().anniversaries.first().file, lastYear.file);
    // One word from "Matin" and four from last year's title; the folder's "Voyages" would make six
    // and is not counted.
    EXPECT_EQ(state().overview.words, 5);
    EXPECT_FALSE(state().overview.complete);
    EXPECT_EQ(state().overviewFigures(names, 1), LibraryWindowState::OverviewFigures{});
    const QString question = dailyPrompt(paris(2025, 3, 10, 13), state().calendar);
    EXPECT_EQ(state().prompt, question);

    // Moves to another question before the second reload, which must keep it rather than go back
    // to the question of the day.
    state().prompt = nextDailyPrompt(question);
    // Without the unreadable summary, the same names now give figures. A name list that differs
    // from the reloaded one, {a} against {a, b}, still gives empty ones.
    state().applyJournalReload({m_entry, lastYear}, names, {});
    EXPECT_EQ(state().prompt, nextDailyPrompt(question));
    EXPECT_EQ(state().overviewFigures(names, 3), (LibraryWindowState::OverviewFigures{5, 2, 5}));
    EXPECT_EQ(state().overviewFigures({QStringLiteral("a")}, 3),
              LibraryWindowState::OverviewFigures{});
}

TEST_F(LibraryNavigationTest, HomeRowsShowOnlyWithoutFiltersOrSearch)
{
    // A folder is not a written entry, so the prompt has a reason to show and there is no streak
    // to announce.
    state().applyJournalReload({m_folder}, {}, {});
    EXPECT_TRUE(state().showsPromptCard(std::nullopt));
    EXPECT_FALSE(state().showsStreakBanner(QString()));
    // A single space already counts as a search, while a null string or no query at all does not.
    EXPECT_FALSE(state().showsPromptCard(QStringLiteral(" ")));
    state().period = JournalPeriod::week;
    EXPECT_FALSE(state().showsPromptCard(QString()));
    // The period goes back to all first; otherwise the week filter alone would explain the hidden
    // card in the agenda.
    state().period = JournalPeriod::all;
    state().workspaceSection = WorkspaceSection::journal;
    EXPECT_FALSE(state().showsPromptCard(QString()));
    // In the agenda the card needs this flag and the selected day to be today: choosing the 9th
    // hides it again.
    state().showAgendaPrompt = true;
    EXPECT_TRUE(state().showsPromptCard(QString()));
    state().selectedDay = paris(2025, 3, 9);
    EXPECT_FALSE(state().showsPromptCard(QString()));

    state().workspaceSection = WorkspaceSection::all;
    // Today's entry reverses both rows: the streak banner appears and the prompt, now answered,
    // goes away.
    state().applyJournalReload({m_entry}, {}, {});
    EXPECT_TRUE(state().showsStreakBanner(QString()));
    EXPECT_FALSE(state().showsPromptCard(QString())); // written today
}

TEST(LibraryOrdersTest, TimelineAndNamesSortAsTheUserExpects)
{
    using Item = TimelineItem;
    const QDateTime day = test::utc(2025, 3, 1, 9);
    // The expected order is newest date first, undated items last, and ascending ids between
    // equals: written.c is a day later, voice.a and written.a share a date, voice.z and written.b
    // have none.
    QList<Item> items = {{QStringLiteral("written.b"), std::nullopt, Memo{}},
                         {QStringLiteral("written.a"), day, Memo{}},
                         {QStringLiteral("voice.z"), std::nullopt, Memo{}},
                         {QStringLiteral("voice.a"), day, Memo{}},
                         {QStringLiteral("written.c"), day.addDays(1), Memo{}}};
    LibraryWindowState::sortTimelineItems(items);
    QStringList ids;
    for (const Item &item : items)
        ids.append(item.id);
    EXPECT_EQ(ids, (QStringList{"written.c", "voice.a", "written.a", "voice.z", "written.b"}));

    QList<Item> none;
    LibraryWindowState::sortTimelineItems(none);
    EXPECT_TRUE(none.isEmpty());

    // "tag 2" and "Tag 2" compare equal without regard to case, so they must end up side by side
    // in their input order. Digits compare as numbers, which puts 2 before 10.
    QStringList names = {"Tag 10", "tag 2", "Été", "abc", "Tag 2"};
    LibraryWindowState::sortNames(names);
    EXPECT_EQ(names.indexOf("tag 2") + 1, names.indexOf("Tag 2")) << "equal names keep their order";
    EXPECT_LT(names.indexOf("Tag 2"), names.indexOf("Tag 10"));
    EXPECT_LT(names.indexOf("abc"), names.indexOf("Été"));
}

} // namespace
} // namespace brivalen
