/*
 * Checks the list of unsent drafts against real files in a temporary folder: how it is listed, how
 * previews are built in the background and how a draft is deleted. A test saves drafts, calls
 * reload() and waits with settle(), because both previews and deletions end after the call that
 * starts them. The jobs read drafts through a shared access gate, which some tests hold to keep
 * the jobs waiting at a known point. Deletion and the reuse of previews both depend on the
 * modification time recorded in a draft's reference.
 */
#include "app/library/LibraryDrafts.h"
#include "core/foundation/WorkPool.h"

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/notes/JournalDraftStore.h"
#include "tests/app/library/TimelineFixtures.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace brivalen {
namespace {

class LibraryDraftsTest : public ::testing::Test {
protected:
    QString folder() const { return m_root.path() + QStringLiteral("/JournalDrafts"); }

    // Returns the reference as the store lists it, not one built by hand, so its modification time
    // is the file's own. The new id makes the match certain. A draft that is not listed is
    // reported without stopping the test, as a fatal assertion cannot be used in a function that
    // returns a value.
    JournalDraftReference save(const QString &text, const std::optional<JournalDocument> &document)
    {
        const QUuid id = QUuid::createUuid();
        JournalDraft::Fields fields;
        fields.id = id;
        fields.createdAt = test::utc(2025, 3, 4, 10);
        fields.text = text;
        fields.document = document;
        const JournalDraftStore store(folder(), id);
        store.save(JournalDraft::make(fields), std::nullopt);
        for (const JournalDraftReference &reference : JournalDraftStore(folder()).references()) {
            if (reference.newDraftID == id)
                return reference;
        }
        ADD_FAILURE() << "draft not listed";
        return {};
    }

    QString fileOf(const JournalDraftReference &reference) const
    {
        return JournalDraftStore(folder(), reference.newDraftID).fileURL(std::nullopt);
    }

    // The gate and the lock are passed as functions, so a test may change m_locked after the list
    // is made and the next check sees it.
    std::unique_ptr<LibraryDrafts> drafts()
    {
        return std::make_unique<LibraryDrafts>(
            folder(), [this] { return m_access; }, [this] { return m_locked; });
    }

    // Waits for both kinds of background work, so it serves after a reload as well as after a
    // deletion.
    static void settle(LibraryDrafts &drafts)
    {
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return !drafts.isBuildingPreviews() && !drafts.deletingDraftID(); }));
    }

    QTemporaryDir m_root;
    std::shared_ptr<JournalDraftAccess> m_access = std::make_shared<JournalDraftAccess>();
    bool m_locked = false;
};

TEST_F(LibraryDraftsTest, ListsDraftsWithTheirPreviews)
{
    const QUuid outer = QUuid::createUuid();
    const QUuid missing = QUuid::createUuid();
    // The blank lines and the Markdown marks do not count in the title. What remains is 19
    // characters and 120 "é", 139 in all, which is cut to 100. Of the two folders in the path,
    // only the outer one will have a summary, and the row then shows that one's name.
    const JournalDraftReference pageDraft =
        save(QStringLiteral("\n\n# Un *titre* très long %1\nsuite").arg(QString(120, u'é')),
             JournalDocument{JournalDocument::Kind::page, {outer, missing}, std::nullopt});
    // Only line breaks of several kinds, so there is no text from which to take a title.
    const JournalDraftReference blank = save(QStringLiteral("\r\n\u2028"), std::nullopt);

    auto list = drafts();
    list->reload();
    settle(*list);
    ASSERT_EQ(list->references().size(), 2);

    JournalSummary folderSummary = test::folder(1, QStringLiteral("Voyages"));
    // The summary takes the id used in the draft's path, since the folder's name is found by id.
    folderSummary.file.id = outer;
    const QLocale french(QLocale::French, QLocale::France);
    const DraftRowValues pageRow =
        draftRowValues(pageDraft, list->preview(pageDraft), {folderSummary}, french);
    EXPECT_EQ(pageRow.title.size(), 100);
    EXPECT_TRUE(pageRow.title.startsWith(QStringLiteral("Un titre très long é")));
    EXPECT_EQ(pageRow.kind, QStringLiteral("Page"));
    EXPECT_EQ(pageRow.symbol, QStringLiteral("doc.text"));
    EXPECT_EQ(pageRow.folder, QStringLiteral("Voyages"));
    EXPECT_EQ(pageRow.objectName, QStringLiteral("journal.draft.new"));

    const DraftRowValues blankRow = draftRowValues(blank, list->preview(blank), {}, french);
    EXPECT_EQ(blankRow.title, QStringLiteral("Sans titre"));
    EXPECT_EQ(blankRow.kind, QStringLiteral("Entrée du journal"));
    EXPECT_FALSE(blankRow.folder);

    // Without a preview the row still has to be usable: it falls back to a general kind and symbol
    // and shows no date.
    const DraftRowValues fallback = draftRowValues(blank, std::nullopt, {}, french);
    EXPECT_EQ(fallback.kind, QStringLiteral("Nouveau souvenir"));
    EXPECT_EQ(fallback.symbol, QStringLiteral("calendar"));
    EXPECT_FALSE(fallback.date);
}

TEST_F(LibraryDraftsTest, AListingFailureKeepsTheOldList)
{
    save(QStringLiteral("Un"), std::nullopt);
    auto list = drafts();
    QSignalSpy failures(list.get(), &LibraryDrafts::listingFailed);
    list->reload();
    settle(*list);
    ASSERT_EQ(list->references().size(), 1);

    // An item named like a draft that is not a file fails the whole listing.
    save(QStringLiteral("Deux"), std::nullopt);
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("dossier.draft")));
    list->reload();
    settle(*list);
    // There are now two drafts on disk, so a count of one shows that the earlier list was kept
    // whole and not partly replaced.
    EXPECT_EQ(list->references().size(), 1);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first().first().toString(),
              QStringLiteral("Les brouillons ne peuvent pas être affichés. Ils restent conservés "
                             "sur cet appareil."));
}

TEST_F(LibraryDraftsTest, ADraftChangedAfterListingFailsToDeleteThenDeletes)
{
    const JournalDraftReference listed = save(QStringLiteral("À supprimer"), std::nullopt);
    auto list = drafts();
    QSignalSpy deleted(list.get(), &LibraryDrafts::draftDeleted);
    list->reload();
    settle(*list);

    QFile file(fileOf(listed));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moves the file's time back by 30 seconds and leaves its content alone, which is enough for
    // the draft to count as changed. The file is opened first because setFileTime() requires it.
    ASSERT_TRUE(
        file.setFileTime(listed.modifiedAt.addSecs(-30), QFileDevice::FileModificationTime));
    file.close();

    // True means only that the deletion has started; its outcome is known after settle(). The
    // second call is refused because the first is still running.
    ASSERT_TRUE(list->deleteDraft(list->references().first()));
    EXPECT_FALSE(list->deleteDraft(list->references().first())); // one at a time
    settle(*list);
    EXPECT_EQ(list->deletionError(),
              QStringLiteral("Le brouillon n’a pas pu être supprimé. Réessayez."));
    EXPECT_TRUE(QFile::exists(fileOf(listed)));
    EXPECT_EQ(deleted.size(), 0);

    // The reference is taken from the list again, as the modification time in the one saved at the
    // start no longer matches the file. Starting a new attempt clears the earlier error at once.
    ASSERT_TRUE(list->deleteDraft(list->references().first()));
    EXPECT_FALSE(list->deletionError());
    settle(*list);
    EXPECT_FALSE(QFile::exists(fileOf(listed)));
    EXPECT_TRUE(list->references().isEmpty());
    EXPECT_EQ(deleted.size(), 1);
}

TEST_F(LibraryDraftsTest, NothingIsDeletedWhileLocked)
{
    const JournalDraftReference listed = save(QStringLiteral("Gardé"), std::nullopt);
    auto list = drafts();
    list->reload();
    settle(*list);
    m_locked = true;
    // The lock is set after the draft was listed, so the refusal comes from a check made at the
    // time of deletion.
    EXPECT_FALSE(list->deleteDraft(listed));
    EXPECT_TRUE(QFile::exists(fileOf(listed)));
}

// A long draft save may hold the drafts' gate. The list closed while its previews and a deletion
// wait for that gate goes at once; the deletion is done once the gate is free.
TEST_F(LibraryDraftsTest, ClosingTheListLeavesItsPreviewsAndItsDeletionToEndOnTheirOwn)
{
    const JournalDraftReference gone = save(QStringLiteral("À supprimer"), std::nullopt);
    auto list = drafts();
    list->reload();
    settle(*list);
    // Saved after the first reload, so the next one has a draft with no preview yet and its job
    // needs the gate.
    const JournalDraftReference kept = save(QStringLiteral("Gardé"), std::nullopt);
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    {
        // The gate is held on another thread until the end of this block. The deletion and the
        // previews are therefore still waiting when the list is destroyed, and the watchdog covers
        // the main thread meanwhile.
        test::HeldOnPool held([access = m_access](const std::function<void()> &whileHeld) {
            access->perform(whileHeld);
        });
        ASSERT_TRUE(held.isHeld());
        ASSERT_TRUE(list->deleteDraft(gone));
        list->reload();
        ASSERT_TRUE(list->isBuildingPreviews());
        list.reset();
    }
    // The gate is free from here on. The jobs must finish without their list before the files can
    // be checked.
    ASSERT_TRUE(test::waitForIdlePool());
    EXPECT_FALSE(QFile::exists(fileOf(gone)));
    EXPECT_TRUE(QFile::exists(fileOf(kept)));
}

TEST_F(LibraryDraftsTest, ANewerReloadStopsThePreviewsOfTheOlderOne)
{
    for (const char *text : {"Un", "Deux", "Trois"})
        save(QString::fromUtf8(text), std::nullopt);
    // Used here to record the calls, so that the reads can be counted; no fault is set.
    auto files = std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
    LibraryDrafts list(
        folder(), [this] { return m_access; }, [this] { return m_locked; }, files);

    // The draft gate is held: the first reload's job waits at its first draft while the second
    // reload comes.
    std::mutex lock;
    std::condition_variable changed;
    bool holding = false;
    bool release = false;
    std::thread holder([&] {
        m_access->perform([&] {
            std::unique_lock guard(lock);
            holding = true;
            changed.notify_all();
            changed.wait(guard, [&] { return release; });
        });
    });
    {
        // Waits until the gate is really held. Otherwise the first reload's job could take it and
        // read its drafts before the second reload.
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return holding; });
    }
    list.reload();
    // Gives the first job time to start and to reach the gate.
    QTest::qWait(100);
    list.reload();
    {
        std::lock_guard guard(lock);
        release = true;
    }
    changed.notify_all();
    holder.join();
    settle(list);
    // The list may be settled while the older job is still ending, so the pool is emptied before
    // counting; a late read would be missed otherwise.
    workPool().waitForDone(5000);

    int reads = 0;
    for (const auto &call : files->calls())
        reads += call.operation == FileOperation::readFile;
    // The newer job reads the three drafts; the older one at most the draft it had begun.
    EXPECT_GE(reads, 3);
    // Three reads for the newer job and one at most for the older make four. An older job that
    // went on to its end would bring the total to six.
    EXPECT_LE(reads, 4) << "the older job went on after the newer reload";
    EXPECT_EQ(list.previews().size(), 3);
}

TEST_F(LibraryDraftsTest, PreviewsStopOnTheTokenAndReuseUnchangedDrafts)
{
    const JournalDraftReference first = save(QStringLiteral("Premier"), std::nullopt);
    const JournalDraftReference second = save(QStringLiteral("Second"), std::nullopt);
    const QList<JournalDraftReference> references = {first, second};

    // The token is set before the call, so the build must stop before its first draft.
    const StopToken stopped = std::make_shared<std::atomic_bool>(true);
    EXPECT_TRUE(buildDraftPreviews(references, folder(), m_access, {}, stopped).isEmpty());

    const StopToken running = std::make_shared<std::atomic_bool>(false);
    const DraftPreviews built = buildDraftPreviews(references, folder(), m_access, {}, running);
    ASSERT_EQ(built.size(), 2);

    // An unchanged draft keeps its preview without being read again; a changed one is read.
    DraftPreviews previous = built;
    // The titles are replaced by ones that no file contains, which shows where each result comes
    // from. The first entry keeps its matching time and must come back as it is; the second is
    // made five seconds older than its reference and must be read again.
    previous[first.id()].title = QStringLiteral("déjà calculé");
    previous[second.id()].title = QStringLiteral("périmé");
    previous[second.id()].modifiedAt = second.modifiedAt.addSecs(-5);
    const DraftPreviews again =
        buildDraftPreviews(references, folder(), m_access, previous, running);
    EXPECT_EQ(again.value(first.id()).title, QStringLiteral("déjà calculé"));
    EXPECT_EQ(again.value(second.id()).title, QStringLiteral("Second"));

    // A vanished draft and a symbolic link get no preview.
    const QString target = fileOf(second);
    ASSERT_TRUE(QFile::remove(fileOf(first)));
    // The draft's content stays readable through the link, so an empty result shows that the link
    // itself is refused.
    ASSERT_TRUE(QFile::rename(target, target + QStringLiteral(".real")));
    ASSERT_TRUE(QFile::link(target + QStringLiteral(".real"), target));
    EXPECT_TRUE(buildDraftPreviews(references, folder(), m_access, {}, running).isEmpty());

    // A closed gate reads nothing.
    m_access->deactivate();
    EXPECT_TRUE(buildDraftPreviews({second}, folder(), m_access, {}, running).isEmpty());
}

} // namespace
} // namespace brivalen
