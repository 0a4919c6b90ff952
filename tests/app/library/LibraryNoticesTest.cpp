/*
 * Puts a window's real columns on screen, changes the sync phase, filters, search text and journal
 * summaries, and checks which notice rows the timeline lists, what they say and what a click on
 * them does. The helper show() builds the columns and waits for the library to load; a test then
 * hands in summaries through applyJournalReload(), which also ends the loading cards. Expectations
 * read the list model, while clicks land in the list's viewport at a point the delegate assigns to
 * the wanted part. The row and click helpers need the columns, so show() has to run before them.
 */
#include "app/library/LibraryBackgroundRefresh.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/LibraryWindowModel.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/library/TimelineFixtures.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

namespace brivalen {
namespace {

using test::utc;
using NoticeRow = LibraryTimelineModel::RowKind;
using NoticePart = LibraryTimelineDelegate::Part;

// The notices of the content column and its home rows, in the real columns of a window over a
// private vault, clicked where the user clicks them.
class LibraryNoticesTest : public test::LibraryFixture {
protected:
    LibraryNoticesTest()
    {
        // The library is not started here, so a test can still add memos, broken files or a clock
        // time before show() loads anything.
        m_viewModel = makeWindow();
        m_window = &m_viewModel->windowModel();
    }

    // Covers the start of the library model but not the journal: the loading cards stay until the
    // test calls applyJournalReload(), and the loading test relies on that gap.
    void show()
    {
        m_columns = std::make_unique<LibraryColumns>(*m_window, LibraryDetailFactory{});
        // The columns need a size and must be shown, because clickPart() works from the rectangles
        // the list lays out and isVisible() is false for a widget under a hidden parent.
        m_columns->resize(1150, 780);
        m_columns->show();
        m_viewModel->startLibrary();
        ASSERT_TRUE(m_viewModel->model());
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !library().isLoading(); }));
    }

    LibraryModel &library() { return *m_viewModel->model(); }
    LibraryTimelineModel &rows() { return m_columns->timeline()->listModel(); }
    QListView *list() const
    {
        return m_columns->findChild<QListView *>(QStringLiteral("journal.timeline.list"));
    }

    QList<NoticeRow> kinds()
    {
        QList<NoticeRow> made;
        for (const LibraryTimelineModel::Row &row : rows().rows())
            made.append(row.kind);
        return made;
    }

    // Gives the first row of the kind, or an invalid index when there is none. Reading data() from
    // an invalid index yields an empty variant, so a missing row fails a comparison with a
    // non-empty text instead of crashing.
    QModelIndex rowOf(NoticeRow kind)
    {
        for (qsizetype i = 0; i < rows().rows().size(); ++i) {
            if (rows().rows().at(i).kind == kind)
                return rows().index(int(i));
        }
        return {};
    }

    // Clicks the first point of a row where the delegate finds the part.
    bool clickPart(NoticeRow kind, NoticePart part, int which = -1)
    {
        // Asks the delegate about points of the row instead of hard-coding coordinates. The result
        // is false when the row is absent or no probed point belongs to the part, which also lets
        // a test prove that a row has no such button.
        const QModelIndex index = rowOf(kind);
        if (!index.isValid())
            return false;
        // Scrolling comes first because visualRect() depends on the scroll position, and the click
        // below needs a point inside the viewport.
        list()->scrollTo(index);
        const QRect rect = list()->visualRect(index);
        auto *delegate = static_cast<LibraryTimelineDelegate *>(list()->itemDelegate());
        // A row 10 pixels high starting at 0 is probed at y = 0, 3, 6 and 9, since QRect::bottom()
        // is the last pixel inside the rectangle. A rectangular part at least 3 pixels wide and
        // high cannot slip between the points.
        for (int y = rect.top(); y <= rect.bottom(); y += 3) {
            for (int x = rect.left(); x <= rect.right(); x += 3) {
                // Both halves of the pair must match. The number is -1 for parts that have no
                // position, and counts from 0 for anniversary chips, so 1 is the second chip.
                if (delegate->partAt(rect, index, QPoint(x, y)) == qMakePair(part, which)) {
                    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(x, y));
                    return true;
                }
            }
        }
        return false;
    }

    // Members are destroyed in reverse order, so the columns go before the view model whose window
    // model they were built on. The raw pointer in between refers into the view model and owns
    // nothing.
    std::unique_ptr<LibraryViewModel> m_viewModel;
    LibraryWindowModel *m_window = nullptr;
    std::unique_ptr<LibraryColumns> m_columns;
};

TEST_F(LibraryNoticesTest, ErrorAndUnreadableFilesShowInOrderAndOnlyTheErrorCloses)
{
    addMemo(utc(2025, 3, 1), 1, QStringLiteral("Lisible"));
    // Neither content parses as JSON. These two files beside one readable memo give the 2 in the
    // warning's text.
    test::writeFile(m_environment->layout().root() + QStringLiteral("/memos/2025/03/a.json"),
                    "{ pas du json");
    test::writeFile(m_environment->layout().root() + QStringLiteral("/memos/2025/03/b.json"), "[");
    show();
    m_viewModel->backgroundRefresh().applyJournalReload({}, {});
    library().setErrorMessage(QStringLiteral("Lecture impossible."));

    const QList<NoticeRow> shown = kinds();
    const qsizetype error = shown.indexOf(NoticeRow::libraryError);
    const qsizetype unreadable = shown.indexOf(NoticeRow::unreadable);
    // indexOf() returns -1 for a missing kind, so the two assertions together prove that both rows
    // exist and that the error comes first.
    ASSERT_GE(error, 0);
    ASSERT_GT(unreadable, error);
    const QModelIndex warning = rows().index(int(unreadable));
    EXPECT_EQ(warning.data().toString(),
              QStringLiteral("2 fichiers de métadonnées sont illisibles. Les enregistrements "
                             "correspondants sont toujours sur l'appareil."));
    EXPECT_TRUE(warning.data(Qt::AccessibleTextRole).toString().startsWith(u"Attention. "));
    // Only the error has a "Fermer".
    EXPECT_FALSE(clickPart(NoticeRow::unreadable, NoticePart::dismissError));
    ASSERT_TRUE(clickPart(NoticeRow::libraryError, NoticePart::dismissError));
    EXPECT_FALSE(library().errorMessage());
    EXPECT_FALSE(kinds().contains(NoticeRow::libraryError));
    EXPECT_TRUE(kinds().contains(NoticeRow::unreadable));

    // The next failure shows a new row; the warning goes once every file reads again.
    library().setErrorMessage(QStringLiteral("Encore."));
    EXPECT_TRUE(kinds().contains(NoticeRow::libraryError));
    QFile::remove(m_environment->layout().root() + QStringLiteral("/memos/2025/03/a.json"));
    QFile::remove(m_environment->layout().root() + QStringLiteral("/memos/2025/03/b.json"));
    library().reload();
    EXPECT_FALSE(kinds().contains(NoticeRow::unreadable));
}

// Three phases are tried in turn: an ordinary failure must not raise the banner, a needed
// reconnection must, and going back to idle must take it away.
TEST_F(LibraryNoticesTest, OnlyAnAccountToReconnectShowsTheBannerAndItOpensTheSyncSettings)
{
    show();
    m_viewModel->backgroundRefresh().applyJournalReload({}, {});
    QSignalSpy settings(m_columns->timeline(), &LibraryTimelineView::openSettingsRequested);
    m_sync.setPhase({SyncPhase::Kind::failed, QStringLiteral("Serveur injoignable")});
    EXPECT_FALSE(kinds().contains(NoticeRow::reconnection));
    m_sync.setPhase({SyncPhase::Kind::needsReconnection, {}});
    const QModelIndex banner = rowOf(NoticeRow::reconnection);
    ASSERT_TRUE(banner.isValid());
    EXPECT_EQ(banner.data().toString(), QStringLiteral("Reconnexion à Nextcloud nécessaire"));
    EXPECT_EQ(banner.data(Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("Ouvre les réglages de synchronisation"));
    ASSERT_TRUE(clickPart(NoticeRow::reconnection, NoticePart::row));
    EXPECT_EQ(settings.count(), 1);
    m_sync.setPhase({SyncPhase::Kind::idle, {}});
    EXPECT_FALSE(kinds().contains(NoticeRow::reconnection));
}

TEST_F(LibraryNoticesTest, EmptyTimelineTextsAndTheirButtons)
{
    show();
    m_viewModel->backgroundRefresh().applyJournalReload({}, {});
    EXPECT_EQ(rowOf(NoticeRow::emptyTimeline).data().toString(), QStringLiteral("Aucun souvenir"));

    // A filter and a search with nothing to show: "Tout effacer" clears both.
    m_window->change([](LibraryWindowState &state, LibraryModel *) {
        state.period = JournalPeriod::week;
        state.selectedCollection = QStringLiteral("Été");
    });
    // The filters live in the window state and the search text in the library model, so one click
    // on the button has to reach both places. The two checks after it look at them separately.
    library().setSearchText(QStringLiteral("rien"));
    EXPECT_EQ(rowOf(NoticeRow::emptyTimeline).data().toString(), QStringLiteral("Aucun résultat"));
    ASSERT_TRUE(clickPart(NoticeRow::emptyTimeline, NoticePart::emptyAction));
    EXPECT_FALSE(m_window->state().hasActiveFilters());
    EXPECT_TRUE(library().searchText().isEmpty());

    // A memo tag selected and nothing matching: the tag's own notice over the list, in place of
    // the empty timeline; it goes once something shows again.
    addMemo(utc(2025, 3, 1), 1, QStringLiteral("Idée"), {QStringLiteral("jardin")});
    library().reload();
    QWidget *notice = m_columns->timeline()->emptyTagNotice();
    // Each chip's hint tells what a click on it does.
    LibraryTimelineDelegate *delegate = m_columns->timeline()->delegate();
    EXPECT_EQ(delegate->memoTagHint(0),
              QStringLiteral("N'affiche que les souvenirs portant ce tag"));
    library().setSelectedTag(QStringLiteral("jardin"));
    EXPECT_EQ(delegate->memoTagHint(0), QStringLiteral("Affiche de nouveau tous les souvenirs"));
    EXPECT_FALSE(notice->isVisible());
    // The memo carries the selected tag and shows, so the notice stays hidden until a search that
    // matches nothing empties the list. Clearing the search further down hides the notice again
    // with the tag still selected.
    library().setSearchText(QStringLiteral("rien"));
    EXPECT_FALSE(kinds().contains(NoticeRow::emptyTimeline));
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(
        notice->findChild<QLabel *>(QStringLiteral("journal.timeline.emptyTag.title"))->text(),
        QStringLiteral("Aucun souvenir pour ce tag"));
    EXPECT_EQ(notice->findChild<QLabel *>(QStringLiteral("journal.timeline.emptyTag.text"))->text(),
              QStringLiteral("Cliquez de nouveau sur le tag pour tout afficher."));
    EXPECT_TRUE(list()->viewport()->geometry().contains(notice->geometry().center()));
    // The chips above it still take their clicks.
    EXPECT_TRUE(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    library().setSearchText({});
    EXPECT_FALSE(notice->isVisible());
    library().setSelectedTag(std::nullopt);

    // The pages without any: "Nouvelle page" composes one in the selected folder.
    m_window->change([](LibraryWindowState &state, LibraryModel *model) {
        state.selectSection(WorkspaceSection::pages, {}, model);
    });
    EXPECT_EQ(rowOf(NoticeRow::emptyTimeline).data().toString(), QStringLiteral("Aucune page"));
    // The part is the same one that cleared the filters above; what its click does depends on
    // which empty text the row is showing.
    ASSERT_TRUE(clickPart(NoticeRow::emptyTimeline, NoticePart::emptyAction));
    EXPECT_TRUE(m_window->state().showJournalComposer);
    ASSERT_TRUE(m_window->state().composingDocument);
    EXPECT_EQ(m_window->state().composingDocument->kind, JournalDocument::Kind::page);
}

TEST_F(LibraryNoticesTest, LoadingCardsOnlyWhenWrittenNotesCanShow)
{
    show();
    // No summaries have been handed in yet, so the cards stand in for the entries and the empty
    // text must not appear beside them.
    EXPECT_EQ(kinds().count(NoticeRow::loading), 3);
    EXPECT_FALSE(kinds().contains(NoticeRow::emptyTimeline));
    m_window->change(
        [](LibraryWindowState &state, LibraryModel *) { state.scope = JournalScope::voice; });
    EXPECT_FALSE(kinds().contains(NoticeRow::loading));
    // The scope goes back to all before the reload, so that the final absence of cards is due to
    // the loaded journal and not to the voice scope.
    m_window->change(
        [](LibraryWindowState &state, LibraryModel *) { state.scope = JournalScope::all; });
    m_viewModel->backgroundRefresh().applyJournalReload({}, {});
    EXPECT_FALSE(kinds().contains(NoticeRow::loading));
}

TEST_F(LibraryNoticesTest, AnniversaryChipsReadWholeYearsAndOpenTheirPage)
{
    // A day in Paris; the anniversary was written later in the day than now.
    m_clock->set(utc(2025, 3, 10, 8));
    // From 20:00 on 10 March 2024 to 08:00 on 10 March 2025 is twelve hours short of a year, yet
    // the chip must read 1 year: calendar days count, not elapsed time.
    const JournalSummary lastYear = test::summary(1, JournalDocument::Kind::journal,
                                                  utc(2024, 3, 10, 20), QStringLiteral("Un an"));
    JournalSummary page = test::summary(2, JournalDocument::Kind::page, utc(2020, 3, 10, 9),
                                        QStringLiteral("Cinq ans"));
    show();
    m_viewModel->backgroundRefresh().applyJournalReload({lastYear, page}, {});
    auto *delegate = static_cast<LibraryTimelineDelegate *>(list()->itemDelegate());
    EXPECT_EQ(delegate->streakChipTexts(),
              (QStringList{QStringLiteral("Il y a 1 an"), QStringLiteral("Il y a 5 ans")}));
    EXPECT_TRUE(
        rowOf(NoticeRow::streakBanner).data(Qt::AccessibleDescriptionRole).toString().isEmpty());

    // Position 1 is the five-year chip, whose item is a page, so the click must also switch the
    // section to pages.
    ASSERT_TRUE(clickPart(NoticeRow::streakBanner, NoticePart::anniversary, 1));
    EXPECT_EQ(m_window->state().journalPath, QList<JournalEntryFile>{page.file});
    EXPECT_EQ(m_window->state().workspaceSection, WorkspaceSection::pages);
}

TEST_F(LibraryNoticesTest, StreakChipTellsWhetherTheRunIsTheRecord)
{
    m_clock->set(utc(2025, 3, 10, 12));
    // Today, 10 March, has no entry, so the current run is 9 and 8 March, two days long. The
    // record is 27 and 28 February and 1 March, three consecutive days because 2025 is not a leap
    // year.
    const QList<JournalSummary> days = {
        test::summary(1, JournalDocument::Kind::journal, utc(2025, 3, 9, 9)),
        test::summary(2, JournalDocument::Kind::journal, utc(2025, 3, 8, 9)),
        test::summary(3, JournalDocument::Kind::journal, utc(2025, 3, 1, 9)),
        test::summary(4, JournalDocument::Kind::journal, utc(2025, 2, 28, 9)),
        test::summary(5, JournalDocument::Kind::journal, utc(2025, 2, 27, 9))};
    show();
    m_viewModel->backgroundRefresh().applyJournalReload(days, {});
    EXPECT_EQ(rowOf(NoticeRow::streakBanner).data(Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("Record : 3 jours"));
    // Keeping the first two summaries drops the older run, so the current two days become the
    // longest and the description changes.
    m_viewModel->backgroundRefresh().applyJournalReload(days.first(2), {});
    EXPECT_EQ(rowOf(NoticeRow::streakBanner).data(Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("C'est votre record"));
    auto *delegate = static_cast<LibraryTimelineDelegate *>(list()->itemDelegate());
    EXPECT_EQ(delegate->streakChipTexts(), QStringList{QStringLiteral("2 jours de suite")});
}

} // namespace
} // namespace brivalen
