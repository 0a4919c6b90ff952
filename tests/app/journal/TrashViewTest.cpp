/*
 * Drives the trash sheet and its model over a vault written through the real stores, with a clock
 * set by hand and a file system that can be told to fail. A test trashes memos or entries, opens
 * the view, waits for one of its signals, then compares widgets found by object name with the
 * model, the stores and the notices m_sync recorded. Readings and purges run on a pool and come
 * back through the event loop, so a spy has to exist before the action it watches. The later tests
 * hold the journal's lock on the pool to stretch that gap and check what the sheet does meanwhile.
 */
#include "app/journal/TrashView.h"

#include "app/journal/JournalTrashHalf.h"
#include "app/kit/WarningRow.h"
#include "app/services/JournalWriters.h"
#include "app/services/TrashModel.h"
#include "tests/app/journal/JournalViewFixture.h"
#include "tests/app/services/AppPoolsWait.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadListings.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace brivalen {
namespace {

using test::utc;

// The helpers here build the sheet without a journal half; tests that need both halves construct
// TrashView themselves with journalTrashHalf(context()).
class TrashViewTest : public test::JournalViewFixture {
protected:
    // Returns once the first reading is published, so callers can look at the rows straight away.
    // journalPublished arrives even though this view has no journal half.
    std::unique_ptr<TrashView> openTrash()
    {
        auto view = std::make_unique<TrashView>(*m_environment, m_sync);
        QSignalSpy published(view.get(), &TrashView::journalPublished);
        view->show();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return the view.
        EXPECT_TRUE(published.wait(brivalen::test::waitLimitMs));
        return view;
    }

    // Asks for a reading and waits until it is shown.
    void refreshAndWait(TrashView &view)
    {
        QSignalSpy refreshed(&view, &TrashView::refreshed);
        view.refresh();
        ASSERT_TRUE(refreshed.wait(brivalen::test::waitLimitMs));
    }

    // Calls emptyTrash() directly and so skips the confirmation box. On return the purge has
    // ended, whether it succeeded or failed.
    void emptyAndWait(TrashView &view)
    {
        QSignalSpy finished(&view, &TrashView::purgeFinished);
        view.emptyTrash();
        // QSignalSpy::wait() counts only signals that arrive while it waits. If the purge had
        // already ended inside emptyTrash(), waiting here would run to the limit and fail.
        if (finished.isEmpty())
            ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    }

    // The day given to the store decides the day folder, so a memo can be made to look as old as a
    // test needs whatever m_clock says. The number keeps the memos' creation times one second
    // apart.
    Memo trashed(int number, const QString &title, const QDateTime &day)
    {
        const Memo memo = addMemo(utc(2025, 1, 1).addSecs(number), number, title);
        m_environment->store().trash(memo, day);
        // Hands back the memo as the trash lists it, not as it was added, since its files have
        // moved by then. Tests pass this value on to restore().
        for (const Memo &listed : m_environment->store().trashContents().memos) {
            if (listed.metadata.id == memo.metadata.id)
                return listed;
        }
        ADD_FAILURE() << "not trashed";
        return memo;
    }
};

// The count comes from the folder's name alone: the memo has no files, only a path. The folder
// 2024-05-01 starts at midnight UTC and is kept 30 days, which puts the deadline at 2024-05-31
// 00:00.
TEST_F(TrashViewTest, DaysRemainingCountTheDaysLeftUpToWholeDaysFromTheStartOfTheDayFolder)
{
    TrashModel trash(*m_environment, m_sync);
    Memo memo;
    memo.metadataURL = QStringLiteral("/v/.trash/2024-05-01/x.json");
    const QDateTime deadline = utc(2024, 5, 31);
    struct Row {
        QDateTime now;
        std::optional<qint64> expected;
    };
    // A started day counts as a whole one. On 10 May at noon 20.5 days are left, which reads 21;
    // one second before the deadline still reads 1. From the deadline on the answer is 0, never a
    // negative number.
    const QList<Row> rows{{utc(2024, 5, 1), 30},
                          {utc(2024, 5, 1, 23, 59), 30},
                          {deadline.addSecs(-(29 * 86'400 + 43'200)), 30},
                          {utc(2024, 5, 10, 12), 21},
                          {deadline.addSecs(-86'400), 1},
                          {deadline.addSecs(-1), 1},
                          {deadline, 0},
                          {utc(2024, 6, 2), 0}};
    for (const Row &row : rows) {
        m_clock->set(row.now);
        EXPECT_EQ(trash.daysRemaining(memo), row.expected) << row.now.toString().toStdString();
    }
    // A folder name that is not a date gives no value at all, which differs from 0: nothing says
    // when such a memo expires.
    memo.metadataURL = QStringLiteral("/v/.trash/pas-un-jour/x.json");
    EXPECT_FALSE(trash.daysRemaining(memo));
}

// Thrown away at 18:30 on 10 March, the memo counts from that day's midnight, so its deadline is 9
// April 00:00. That leaves 29 days and 5.5 hours, rounded up to the full 30.
TEST_F(TrashViewTest, AMemoJustTrashedReadsAsManyDaysAsTheTrashKeepsIt)
{
    m_clock->set(utc(2025, 3, 10, 18, 30));
    trashed(1, QStringLiteral("Marché du samedi"), m_clock->now());
    auto view = openTrash();
    auto *list = view->findChild<QListWidget *>(QStringLiteral("trash.memos"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Marché du samedi\nSupprimé définitivement dans 30 jours"));
}

// Goes from an empty trash to one that cannot be listed. The two must not look alike: a failed
// reading says nothing about whether the trash is empty, so the empty notice has to give way to
// the warning.
TEST_F(TrashViewTest, AnEmptyTrashSaysSoAndAnErrorTakesItsPlace)
{
    auto view = openTrash();
    EXPECT_TRUE(view->findChild<QWidget *>(QStringLiteral("trash.empty"))->isVisible());
    EXPECT_FALSE(view->findChild<QPushButton *>(QStringLiteral("trash.purge"))->isVisible());
    m_fileSystem->failOn(FileOperation::list, QStringLiteral(".trash"), EACCES);
    // The refreshed signal comes after a failed reading too, so waiting for it works here as it
    // does after a good one.
    refreshAndWait(*view);
    EXPECT_FALSE(view->findChild<QWidget *>(QStringLiteral("trash.empty"))->isVisible());
    auto *warning = view->findChild<WarningRow *>(QStringLiteral("trash.warning"));
    EXPECT_TRUE(warning->isVisible());
    EXPECT_TRUE(
        warning->message().startsWith(QStringLiteral("La corbeille n'a pas pu être lue : ")));
    // Dismissing the row also clears the message held by the model, so the warning and its source
    // stay in step.
    QTest::mouseClick(warning->findChild<QPushButton *>(QStringLiteral("warningRow.dismiss")),
                      Qt::LeftButton);
    EXPECT_FALSE(view->model().errorMessage());
}

// At noon on 10 March, the memo trashed on 1 March has a deadline of 31 March, 20.5 days away,
// shown as 21. The one trashed on 1 February was due on 3 March, so its row announces the next
// launch instead of a number.
TEST_F(TrashViewTest, RowsShowTitlesAndTheTimeLeft)
{
    m_clock->set(utc(2025, 3, 10, 12));
    trashed(1, QStringLiteral("Réunion"), utc(2025, 3, 1));
    trashed(2, QString(), utc(2025, 2, 1));
    auto view = openTrash();
    auto *list = view->findChild<QListWidget *>(QStringLiteral("trash.memos"));
    ASSERT_EQ(list->count(), 2);
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Réunion\nSupprimé définitivement dans 21 jours")))
        << texts.join(QStringLiteral(" | ")).toStdString();
    // The order of the rows is not assumed: the untitled memo is recognised by the generated title
    // that replaces its empty one.
    const int untitled = texts.at(0).startsWith(QStringLiteral("Souvenir du ")) ? 0 : 1;
    EXPECT_TRUE(
        texts.at(untitled).endsWith(QStringLiteral("\nSera supprimé au prochain lancement")));
    EXPECT_TRUE(list->item(untitled)->font().italic());
    // The date of an untitled memo is written in the application's language.
    EXPECT_TRUE(texts.at(untitled).contains(QStringLiteral("janv. 2025")) ||
                texts.at(untitled).contains(QStringLiteral("févr. 2025")))
        << texts.at(untitled).toStdString();
    EXPECT_TRUE(view->findChild<QPushButton *>(QStringLiteral("trash.purge"))->isVisible());
}

// Restores the same memo twice, first with the move out of the trash failing, then with it
// working. A failure must leave the row, set the message and announce nothing, so that sync and
// the other views are not told of a memo that never came back.
TEST_F(TrashViewTest, RestoringRemovesTheRowAndAnnouncesTheMemo)
{
    const Memo memo = trashed(1, QStringLiteral("À revoir"), utc(2025, 3, 1));
    auto view = openTrash();
    m_sync.notices.clear();
    m_fileSystem->failOn(FileOperation::moveNoReplace, QStringLiteral(".trash"), EACCES);
    QSignalSpy restored(&view->model(), &TrashModel::restoreFinished);
    view->model().restore(memo);
    ASSERT_TRUE(restored.wait(brivalen::test::waitLimitMs));
    // The row is in the list again once the failure is known; the second attempt shows that
    // restore() takes it out as soon as it is called.
    EXPECT_EQ(view->model().memos().size(), 1);
    ASSERT_TRUE(view->model().errorMessage());
    EXPECT_TRUE(
        view->model().errorMessage()->startsWith(QStringLiteral("Restauration impossible : ")));
    EXPECT_TRUE(m_sync.notices.isEmpty());
    m_fileSystem->clearFaults();
    view->model().restore(memo);
    // Checked before any event is processed: the row goes at once, without waiting for the move to
    // end.
    EXPECT_TRUE(view->model().memos().isEmpty());
    ASSERT_TRUE(restored.wait(brivalen::test::waitLimitMs));
    EXPECT_TRUE(view->model().memos().isEmpty());
    // Exactly one notice, naming the restored memo. The failed attempt added none.
    EXPECT_EQ(m_sync.notices, (QList<std::optional<MemoID>>{memo.metadata.id}));
    EXPECT_EQ(m_environment->store().contents().memos.size(), 1);
}

// Takes the whole path a user takes, from the purge button through the confirmation box to the
// purge on the pool.
TEST_F(TrashViewTest, ConfirmingEmptiesBothHalvesAndRecordsThePurgedMemos)
{
    const Memo memo = trashed(1, QStringLiteral("Parti"), utc(2025, 3, 9));
    auto view = openTrash();
    m_sync.notices.clear();
    std::optional<test::MainThreadListings> listings(*m_fileSystem);
    QTest::mouseClick(view->findChild<QPushButton *>(QStringLiteral("trash.purge")),
                      Qt::LeftButton);
    // The box can be found right after the click because opening it does not block. A box run with
    // its own event loop would keep mouseClick() from returning.
    auto *box = view->findChild<QMessageBox *>(QStringLiteral("trash.confirm"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("Vider la corbeille ?"));
    QSignalSpy finished(view.get(), &TrashView::purgeFinished);
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("trash.purge.confirm")),
                      Qt::LeftButton);
    view->emptyTrash(); // a second confirmation while the first runs is ignored
    ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    // What the purge leads to (the trash read again) has run and been shown too.
    ASSERT_TRUE(brivalen::test::waitForAppPoolsIdle());
    // An empty string means that no folder was listed on the main thread since the recorder was
    // made. It has to be read and the recorder dropped before the checks below, which list the
    // trash from this very thread.
    EXPECT_EQ(listings->folders(), std::string()) << "the trash is listed and purged on the pool";
    listings.reset();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(m_environment->store().trashContents().memos.isEmpty());
    // The purged memo's name stays recorded in the journal store under the prefix "memo:" followed
    // by its id.
    EXPECT_TRUE(m_environment->journalStore().purgedNames().contains(QStringLiteral("memo:") +
                                                                     memo.metadata.id.rawValue()));
    // One notice without an id: a purge can remove many memos, so it names none, unlike a restore.
    EXPECT_EQ(m_sync.notices, (QList<std::optional<MemoID>>{std::nullopt}));
    EXPECT_FALSE(view->isPurging());
    EXPECT_FALSE(view->model().errorMessage());
}

// Makes listing the trash, purging the journal and removing memo files fail in turn. In each case
// the user gets the same message, the memo is still in the trash, a notice without an id goes out
// and the view stops purging.
TEST_F(TrashViewTest, EmptyingReportsAFailureAtEachStepAndKeepsWhatItMust)
{
    const QString failure =
        QStringLiteral("Certains éléments n’ont pas pu être supprimés. Réessayez.");
    struct Row {
        const char *name;
        std::function<void()> fault;
        bool memoLeft;
    };
    const QString unreadable = m_environment->layout().root() + QStringLiteral("/entries/x.txt");
    const QList<Row> rows{
        {"listing",
         [&] {
             m_fileSystem->inject({FileOperation::list, QStringLiteral(".trash"), EIO, 0, 1});
         },
         true},
        {"journal purge", [&] { test::writeFile(unreadable, "x"); }, true},
        {"memo purge",
         [&] { m_fileSystem->failOn(FileOperation::removeFile, QStringLiteral(".trash"), EACCES); },
         true},
    };
    int number = 0;
    for (const Row &row : rows) {
        trashed(++number, QStringLiteral("Mémo"), utc(2025, 3, 9));
        auto view = openTrash();
        m_sync.notices.clear();
        row.fault();
        emptyAndWait(*view);
        // Both causes are taken away before the checks, because those list the trash again and
        // would otherwise hit the fault themselves.
        m_fileSystem->clearFaults();
        QFile::remove(unreadable);
        ASSERT_TRUE(view->model().errorMessage()) << row.name;
        EXPECT_EQ(*view->model().errorMessage(), failure) << row.name;
        EXPECT_EQ(!m_environment->store().trashContents().memos.isEmpty(), row.memoLeft)
            << row.name;
        EXPECT_EQ(m_sync.notices, (QList<std::optional<MemoID>>{std::nullopt})) << row.name;
        EXPECT_FALSE(view->isPurging());
        // Empties the trash for the next row, whose check on what is left would otherwise pass
        // thanks to this row's memo.
        for (const Memo &left : m_environment->store().trashContents().memos)
            m_environment->store().remove(left);
    }
}

TEST_F(TrashViewTest, ASyncRunThatChangedTheVaultRefreshesTheList)
{
    auto view = openTrash();
    // Written straight to the store behind the view's back, as a sync run would do it. The view
    // keeps showing an empty list until the revision is raised.
    trashed(1, QStringLiteral("Arrivé"), utc(2025, 3, 9));
    EXPECT_TRUE(view->model().memos().isEmpty());
    QSignalSpy refreshed(view.get(), &TrashView::refreshed);
    m_sync.raiseRevision();
    ASSERT_TRUE(refreshed.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(view->model().memos().size(), 1);
}

// Pooled work may hold the journal's lock for a long stretch. The trash sheet with its journal
// half, as the window opens it, reads both halves on the pool meanwhile: the main thread goes on
// answering and lists no folder, the sheet is busy rather than empty, and it shows what the trash
// holds once the lock is free; the same for what a sync run brings.
TEST_F(TrashViewTest, TheTrashIsReadOnThePoolWhileTheJournalsLockIsHeld)
{
    trashed(1, QStringLiteral("Marché du samedi"), utc(2025, 3, 9));
    const JournalEntryFile thrown =
        store().trashEntry(write(QStringLiteral("Jeté"), utc(2025, 3, 2)), utc(2025, 3, 3));
    // The block below releases the lock only when it ends, so a main thread that waited for that
    // lock would never get there. The watchdog bounds such a hang to 20 seconds.
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    std::optional<test::MainThreadListings> listings(*m_fileSystem);
    TrashView view(*m_environment, m_sync, journalTrashHalf(context()));
    auto *empty = view.findChild<QWidget *>(QStringLiteral("trash.empty"));
    auto *progress = view.findChild<QWidget *>(QStringLiteral("trash.progress"));
    auto *memos = view.findChild<QListWidget *>(QStringLiteral("trash.memos"));
    QSignalSpy published(&view, &TrashView::journalPublished);
    {
        test::LockHeldOnPool held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        view.show();
        // Runs the event loop while the lock is held, so a reading that did not wait for the
        // journal would have time to arrive and fail the checks below.
        QTest::qWait(300);
        EXPECT_FALSE(view.hasRead());
        EXPECT_FALSE(empty->isVisible());
        EXPECT_TRUE(progress->isVisible());
    }
    ASSERT_TRUE(published.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(view.journalFiles(), QList<JournalEntryFile>{thrown});
    ASSERT_EQ(memos->count(), 1);
    EXPECT_TRUE(memos->item(0)->text().startsWith(QStringLiteral("Marché du samedi\n")));
    EXPECT_FALSE(empty->isVisible());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(listings->folders(), std::string());

    // The recorder is dropped while trashed() lists the trash on this thread, then made anew so
    // that it covers only what the view does.
    listings.reset();
    trashed(2, QStringLiteral("Arrivé"), utc(2025, 3, 9));
    listings.emplace(*m_fileSystem);
    QSignalSpy refreshed(&view, &TrashView::refreshed);
    {
        test::LockHeldOnPool held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        m_sync.raiseRevision();
        QTest::qWait(300);
        EXPECT_EQ(memos->count(), 1) << "what was read stays until the new reading arrives";
    }
    ASSERT_TRUE(refreshed.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(memos->count(), 2);
    EXPECT_EQ(listings->folders(), std::string());
}

// Pooled work may hold the journal's lock for a long stretch. The trash closed while its
// open-journal pass and its purge wait for that lock goes at once: both end on their own once the
// lock is free, counted until then among the journal writers that an erase waits for; the purge
// empties both halves, records the purged memos and tells sync and the window.
TEST_F(TrashViewTest, ClosingTheTrashLeavesItsPassAndItsPurgeToEndOnTheirOwn)
{
    const Memo memo = trashed(1, QStringLiteral("Parti"), utc(2025, 3, 9));
    const JournalEntryFile thrown =
        store().trashEntry(write(QStringLiteral("Jeté"), utc(2025, 3, 2)), utc(2025, 3, 3));
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    auto view = std::make_unique<TrashView>(*m_environment, m_sync, journalTrashHalf(context()));
    // Raised by a callback that outlives the view, so this local must last until the writers are
    // idle. The wait further down sees to that.
    int afterPurge = 0;
    view->setAfterPurge([&] { ++afterPurge; });
    m_sync.notices.clear();
    const JournalWriters &writers = m_environment->journalWriters();
    {
        test::LockHeldOnPool held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        view->show();
        // Called before the first reading has arrived: the purge works on what the trash holds,
        // not on what the sheet shows.
        view->emptyTrash();
        EXPECT_EQ(writers.count(), 2) << "the pass and the purge";
        view->accept();
        view.reset();
        QTest::qWait(300);
        // Destroying the view neither cancels the two jobs nor drops them from the count. An erase
        // that waits for the writers would otherwise start while they still have work to do.
        EXPECT_EQ(writers.count(), 2);
        EXPECT_EQ(afterPurge, 0);
    }
    // Qualified because the fixture has a waitFor of its own, taking an object and a signal, which
    // hides this one. Once the writers are idle, the callback and the notice must already have
    // happened.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return writers.isIdle(); }));
    EXPECT_EQ(afterPurge, 1);
    EXPECT_EQ(m_sync.notices, (QList<std::optional<MemoID>>{std::nullopt}));
    EXPECT_TRUE(m_environment->store().trashContents().memos.isEmpty());
    EXPECT_TRUE(m_environment->journalStore().purgedNames().contains(QStringLiteral("memo:") +
                                                                     memo.metadata.id.rawValue()));
    for (const JournalEntryFile &file : store().contents().files)
        EXPECT_NE(file.id, thrown.id) << file.relativePath().toStdString();
}

// A reading begun before a memo is restored is out of date when it arrives: the restored memo
// does not come back, and the reading after it shows the trash as it is.
TEST_F(TrashViewTest, AReadingBegunBeforeARestoreIsNotShown)
{
    const Memo memo = trashed(1, QStringLiteral("À revoir"), utc(2025, 3, 1));
    trashed(2, QStringLiteral("Parti"), utc(2025, 3, 1));
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    auto view = std::make_unique<TrashView>(*m_environment, m_sync, journalTrashHalf(context()));
    // This spy covers the first reading only; the later one is awaited through refreshed, so the
    // two cannot be confused.
    QSignalSpy published(view.get(), &TrashView::journalPublished);
    view->show();
    ASSERT_TRUE(published.wait(brivalen::test::waitLimitMs));
    QSignalSpy refreshed(view.get(), &TrashView::refreshed);
    {
        // The memo half is read at once, the journal half waits for the lock: the memo is still
        // listed when the restore moves it.
        test::LockHeldOnPool held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        view->refresh();
        QTest::qWait(100);
        QSignalSpy restored(&view->model(), &TrashModel::restoreFinished);
        view->model().restore(memo);
        EXPECT_EQ(view->model().memos().size(), 1);
        // The restore ends while the journal's lock is still held, so it does not depend on the
        // journal. The reading begun before it is still waiting and carries both memos.
        ASSERT_TRUE(restored.wait(brivalen::test::waitLimitMs));
    }
    ASSERT_TRUE(refreshed.wait(brivalen::test::waitLimitMs));
    // Showing the older reading as it came would give 2 here, with the restored memo back in the
    // list.
    ASSERT_EQ(view->model().memos().size(), 1);
    EXPECT_EQ(view->model().memos().constFirst().metadata.title, QStringLiteral("Parti"));
    EXPECT_EQ(m_environment->store().trashContents().memos.size(), 1);
}

// The footer about the deletion reaching Nextcloud is said only while an account is paired, and
// follows the pairing as it changes.
TEST_F(TrashViewTest, TheDeletionReachesNextcloudOnlyWhenPaired)
{
    trashed(1, QStringLiteral("Réunion"), utc(2025, 3, 1));
    auto view = openTrash();
    auto *footer = view->findChild<QLabel *>(QStringLiteral("trash.propagation"));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->text(), QStringLiteral("La suppression sera propagée au coffre Nextcloud "
                                             "lors de la synchronisation."));
    EXPECT_TRUE(view->findChild<QPushButton *>(QStringLiteral("trash.purge"))->isVisible());
    EXPECT_FALSE(footer->isVisible());
    // Being paired is what counts, not whether sync works: a failed run or a lost connection still
    // has an account behind it. The unpaired row comes last so that the footer has to go from
    // shown to hidden.
    const QList<std::pair<SyncPhase::Kind, bool>> rows = {
        {SyncPhase::Kind::idle, true},
        {SyncPhase::Kind::syncing, true},
        {SyncPhase::Kind::needsReconnection, true},
        {SyncPhase::Kind::failed, true},
        {SyncPhase::Kind::unpaired, false},
    };
    for (const auto &[kind, shown] : rows) {
        SyncPhase phase;
        phase.kind = kind;
        m_sync.setPhase(phase);
        // Read right after setPhase() with no event loop in between, so the footer must follow the
        // phase at once.
        EXPECT_EQ(footer->isVisible(), shown) << int(kind);
    }
}

} // namespace
} // namespace brivalen
