/*
 * Drives the history view as a user would, over the journal file and the controller that
 * SyncViewFixture provides. Records are written through history() before the view opens, or by a
 * run while it is open, and the tests then look widgets up by object name and compare them with
 * the view's model. Erasure goes through its confirmation box, once with success and once with a
 * file fault injected under it.
 */
#include "app/sync/SyncJournalView.h"

#include "app/kit/WarningRow.h"
#include "app/sync/SyncJournalRow.h"
#include "tests/app/sync/SyncViewFixture.h"

#include <QListView>
#include <QMessageBox>
#include <QPushButton>

namespace brivalen {
namespace {

class SyncJournalViewTest : public test::SyncViewFixture {
protected:
    // Every record gets the same start and end, so the trigger is what tells two of them apart in
    // a list.
    SyncJournalEntry record(SyncJournalEntry::Trigger trigger)
    {
        SyncJournalEntry entry;
        entry.id = QUuid::createUuid();
        entry.startedAt = QDateTime(QDate(2025, 3, 14), QTime(9, 26), Qt::UTC);
        entry.finishedAt = entry.startedAt.addSecs(3);
        entry.trigger = trigger;
        entry.uploaded = 2;
        return entry;
    }

    // A missing widget is reported by name. EXPECT is used because ASSERT returns without a value,
    // which a function returning a pointer cannot do.
    template <typename T> T *find(QWidget &parent, const QString &name)
    {
        auto *found = parent.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Clicks the erase button, checks the warning, then confirms. The box is found right after the
    // first click, so it has to be opened without blocking that click.
    void confirmErase(SyncJournalView &view)
    {
        QTest::mouseClick(find<QPushButton>(view, QStringLiteral("syncJournal.clear")),
                          Qt::LeftButton);
        auto *box = view.findChild<QMessageBox *>(QStringLiteral("syncJournal.confirmClear"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Seul l'historique est effacé : ni les souvenirs ni "
                                              "leur sauvegarde ne sont touchés."));
        QTest::mouseClick(find<QPushButton>(*box, QStringLiteral("syncJournal.confirmClear.erase")),
                          Qt::LeftButton);
    }
};

TEST_F(SyncJournalViewTest, AnEmptyHistoryShowsOnlyTheEmptyState)
{
    SyncJournalView view(startController());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(find<QWidget>(view, QStringLiteral("syncJournal.empty"))->isVisible());
    EXPECT_FALSE(find<QListView>(view, QStringLiteral("syncJournal.list"))->isVisible());
    EXPECT_FALSE(find<QPushButton>(view, QStringLiteral("syncJournal.clear"))->isVisible());
}

TEST_F(SyncJournalViewTest, RecordsAreListedNewestFirstAndErasedAfterConfirmation)
{
    history().record(record(SyncJournalEntry::Trigger::manual));
    // Recorded second with the same date as the first, so being listed first comes from the order
    // of recording.
    history().record(record(SyncJournalEntry::Trigger::background));
    SyncJournalView view(startController());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_EQ(view.model()->rowCount(), 2);
    EXPECT_EQ(view.model()->entries().first().trigger, SyncJournalEntry::Trigger::background);
    EXPECT_TRUE(find<QListView>(view, QStringLiteral("syncJournal.list"))->isVisible());

    confirmErase(view);
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_TRUE(find<QWidget>(view, QStringLiteral("syncJournal.empty"))->isVisible());
    // Erasing removes the journal file itself; an emptied file left behind would fail here.
    EXPECT_FALSE(QFileInfo::exists(history().url()));
}

TEST_F(SyncJournalViewTest, AFailedErasureKeepsTheListAndSaysWhy)
{
    history().record(record(SyncJournalEntry::Trigger::manual));
    SyncJournalView view(startController());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Set once the record is written and the view is open, so only the removal asked for by the
    // erasure fails, with a permission error.
    m_faults->failOn(FileOperation::removeFile, QStringLiteral("journal.json"), EACCES);

    confirmErase(view);
    EXPECT_EQ(view.model()->rowCount(), 1);
    auto *failure = find<WarningRow>(view, QStringLiteral("syncJournal.failure"));
    EXPECT_TRUE(failure->isVisible());
    EXPECT_FALSE(failure->message().isEmpty());
    // Read back from the history, not from the view: the record has to survive on both sides.
    EXPECT_EQ(history().load().size(), 1);
}

TEST_F(SyncJournalViewTest, ARunRecordedWhileOpenAppearsAtTheTop)
{
    // The account has to be stored before the controller starts, since the run below needs a
    // paired controller.
    storeAccount(sampleAccount());
    SyncController &sync = startController();
    SyncJournalView view(sync);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.model()->rowCount(), 0);
    sync.sync(SyncJournalEntry::Trigger::manual);
    waitIdle();
    ASSERT_EQ(view.model()->rowCount(), 1);
    EXPECT_EQ(view.model()->entries().first().trigger, SyncJournalEntry::Trigger::manual);
    EXPECT_TRUE(find<QPushButton>(view, QStringLiteral("syncJournal.clear"))->isVisible());
}

} // namespace
} // namespace brivalen
