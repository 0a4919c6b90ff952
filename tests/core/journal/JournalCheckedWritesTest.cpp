/*
 * Checks that trashing, organizing and undoing refuse to write when the revision they start from
 * is no longer the right one. An edit adds a revision, and an edit of an outdated one forks the
 * entry, so the tests look at which revisions are current afterwards. One test puts two writers on
 * separate threads and uses the store's observers to stop the first between its check and its
 * write; the others run in sequence and build stale or forked entries with edit().
 */
#include "core/foundation/FileSystem.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/core/journal/JournalFixtures.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace brivalen {
namespace {

using Case = JournalEntryError::Case;
using test::errorOf;

// The writes that check the journal before they write: trash, organization, and the undo of a
// move or of a classification.
class JournalCheckedWritesTest : public test::StoreFixture {
protected:
    JournalEntryFile make(JournalDocument::Kind kind, const QString &text,
                          const QList<QUuid> &folders = {})
    {
        JournalEntry::Fields fields = test::fields(text);
        fields.document = JournalDocument{kind, folders, std::nullopt};
        return store().createEntry(fields);
    }
    JournalEntryFile makePage(const QString &text, const QList<QUuid> &folders = {})
    {
        return make(JournalDocument::Kind::page, text, folders);
    }
    // Goes through updateEntry, which accepts a file that is no longer current. Two calls on the
    // same file therefore make two concurrent versions, which the tests below use to set up
    // conflicts.
    JournalEntryFile edit(const JournalEntryFile &file, const QString &text, int day)
    {
        JournalEntryContent update;
        update.text = text;
        return store().updateEntry(file, update, test::date(day));
    }
    // One file is the normal state; two mean the entry has forked.
    QList<JournalEntryFile> current(const QUuid &id) const
    {
        return test::currentRevisions(store(), id);
    }
};

// Holds the JournalEntryError case each writer was refused with, or nothing if no such error came.
// Each thread fills its own field and the caller reads them after both have been joined, so they
// need no lock.
struct RaceOutcome {
    std::optional<Case> operationRefusal;
    std::optional<Case> concurrentRefusal;
};

// Runs the operation on a thread of its own and stops it where its write begins, after its
// check. Meanwhile a concurrent writer that checks before it writes (as the operation does) is
// started; once it waits for the journal's lock, or has finished, the operation goes on. An
// operation that holds the lock from its check to its write makes the concurrent writer wait
// until the write is done; the concurrent writer then sees the new revision and refuses. Without
// that lock, the concurrent writer checks and writes during the pause, and the operation then
// writes on its stale check: the entry forks into two current versions.
RaceOutcome raceWithConcurrentWriter(const std::function<void()> &operation,
                                     const std::function<void()> &concurrentWriter)
{
    // One mutex guards all five flags. They only go from false to true, so a waiter that arrives
    // late still sees what happened.
    std::mutex mutex;
    std::condition_variable changed;
    bool paused = false;
    bool resume = false;
    bool operationDone = false;
    bool concurrentWaits = false;
    bool concurrentDone = false;
    // The single condition variable serves both the calling thread and the paused operation, each
    // with its own predicate; notify_all is needed because notify_one could wake the one whose
    // flag didn't change.
    const auto signal = [&](bool &flag) {
        const std::lock_guard<std::mutex> guard(mutex);
        flag = true;
        changed.notify_all();
    };
    // Waiting on two flags keeps the helper from hanging when a writer finishes without reaching
    // the point expected of it.
    const auto awaitAny = [&](bool &first, bool &second) {
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait(guard, [&] { return first || second; });
    };
    // Set on the class, so the stores used by both threads report here. The first callback runs
    // when a writer has to wait for the journal's lock, the second where a write begins.
    JournalEntryStore::setObservers({
        [&] { signal(concurrentWaits); },
        [&] {
            std::unique_lock<std::mutex> guard(mutex);
            // Only the first write to get here is held. paused stays true, so later ones pass:
            // without the lock, the concurrent writer's own write would otherwise block while this
            // function waits for it to finish, and nothing would set resume.
            if (paused)
                return;
            paused = true;
            changed.notify_all();
            changed.wait(guard, [&] { return resume; });
        },
    });
    // An exception that leaves a thread's function ends the whole process, so both writers are
    // wrapped. A refusal is kept as a result; any other standard exception fails the test.
    const auto runCatching = [](const std::function<void()> &write, std::optional<Case> &refusal) {
        try {
            write();
        } catch (const JournalEntryError &error) {
            refusal = error.errorCase();
        } catch (const std::exception &error) {
            ADD_FAILURE() << "unexpected error: " << error.what();
        }
    };
    RaceOutcome outcome;
    std::thread first([&] {
        runCatching(operation, outcome.operationRefusal);
        signal(operationDone);
    });
    // The concurrent writer starts only once the operation has done its check and stands before
    // its write, or has ended without writing.
    awaitAny(paused, operationDone);
    std::thread second([&] {
        runCatching(concurrentWriter, outcome.concurrentRefusal);
        signal(concurrentDone);
    });
    awaitAny(concurrentWaits, concurrentDone);
    signal(resume);
    // Both threads must have ended before the observers are cleared and this function returns: the
    // callbacks hold references to the local mutex and flags, which a later write would otherwise
    // touch after they are gone.
    first.join();
    second.join();
    JournalEntryStore::setObservers({});
    return outcome;
}

TEST_F(JournalCheckedWritesTest, ACheckedWriteKeepsConcurrentWritersOutUntilItHasWritten)
{
    struct Race {
        std::function<void()> operation;
        JournalEntryFile shown; // the revision both writers start from
    };
    struct Row {
        const char *name;
        // Runs before the observers are installed, so its own writes aren't held.
        std::function<Race()> prepare;
    };
    const QList<Row> rows{
        {"trash",
         [&] {
             const JournalEntryFile page = makePage(QStringLiteral("Page"));
             // Captures by value: the local page is gone by the time the operation runs, after
             // prepare has returned.
             return Race{[=, this] { store().trashEntry(page, test::date(4)); }, page};
         }},
        {"trash of the only current revision",
         [&] {
             const JournalEntryFile page = makePage(QStringLiteral("Page"));
             return Race{[=, this] { store().trashSoleCurrent(page, test::date(4)); }, page};
         }},
        {"saving the organization",
         [&] {
             const JournalEntryFile page = makePage(QStringLiteral("Page"));
             return Race{[=, this] {
                             store().updateOrganization(page, {QStringLiteral("Italie")}, {},
                                                        test::date(4));
                         },
                         page};
         }},
        {"undo of a classification",
         [&] {
             const JournalEntryFile page = makePage(QStringLiteral("Page"));
             // The undo starts from the tagged revision, so that is also the one the concurrent
             // writer is given.
             const JournalEntryFile tagged =
                 store().updateOrganization(page, {QStringLiteral("Italie")}, {}, test::date(2));
             return Race{[=, this] {
                             store().restoreOrganization(
                                 page.id, JournalOrganization{{QStringLiteral("Italie")}, {}}, {},
                                 {}, test::date(4));
                         },
                         tagged};
         }},
        {"undo of a move",
         [&] {
             const QUuid a = make(JournalDocument::Kind::folder, QStringLiteral("A")).id;
             const QUuid b = make(JournalDocument::Kind::folder, QStringLiteral("B")).id;
             const JournalEntryFile page = makePage(QStringLiteral("Page"), {a});
             const JournalEntryFile moved =
                 store().moveAndOrder(page, {b}, {page.id}, test::date(2)).constFirst();
             return Race{[=, this] { store().moveBack(moved, {b}, {a}, {page.id}, test::date(4)); },
                         moved};
         }},
    };
    const JournalOrganization concurrentChoice{{QStringLiteral("Rome")}, {}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Race race = row.prepare();
        const RaceOutcome outcome = raceWithConcurrentWriter(race.operation, [&] {
            // updateOrganization is a checked write itself: started from the shown revision, it
            // must refuse once the operation has replaced it.
            store().updateOrganization(race.shown, concurrentChoice.tags, {}, test::date(3));
        });
        EXPECT_EQ(outcome.operationRefusal, std::nullopt);
        EXPECT_EQ(outcome.concurrentRefusal, Case::invalidEntry);
        // One current version, the operation's: nothing forked.
        const QList<JournalEntryFile> heads = current(race.shown.id);
        EXPECT_EQ(heads.size(), 1);
        if (heads.size() != 1)
            continue;
        // The remaining version is neither the starting one nor the concurrent writer's, so it is
        // the operation's.
        EXPECT_NE(heads.constFirst(), race.shown);
        EXPECT_NE(store().load(heads.constFirst()).organization, concurrentChoice);
    }
}

TEST_F(JournalCheckedWritesTest, TrashActsOnACurrentRevisionOnly)
{
    const JournalEntryFile page = makePage(QStringLiteral("Page"));
    const JournalEntryFile edited = edit(page, QStringLiteral("Plus tard"), 2);
    EXPECT_EQ(errorOf([&] { store().trashEntry(page, test::date(3)); }), Case::invalidEntry);
    EXPECT_EQ(current(page.id), QList<JournalEntryFile>{edited});

    // Each of two concurrent versions is current: the one shown may go to the trash.
    const JournalEntryFile other = edit(page, QStringLiteral("Ailleurs"), 3);
    // The second edit started from the outdated page, so edited and other are both current.
    // Trashing other replaces it with its trashed revision and leaves edited alone: still two.
    const JournalEntryFile trashed = store().trashEntry(other, test::date(4));
    EXPECT_TRUE(store().load(trashed).isTrashed());
    EXPECT_EQ(current(page.id).size(), 2);
    EXPECT_TRUE(current(page.id).contains(edited));
}

TEST_F(JournalCheckedWritesTest, TrashesTheOnlyCurrentRevision)
{
    const JournalEntryFile file = makePage(QStringLiteral("Une page"));
    const JournalEntryFile trashed = store().trashSoleCurrent(file, test::date(2));
    EXPECT_TRUE(store().load(trashed).isTrashed());
    EXPECT_EQ(current(file.id), QList<JournalEntryFile>{trashed});
}

// Stricter than trashEntry: being current isn't enough. The first row shows a file already
// replaced, the second one of two concurrent versions, which trashEntry would accept.
TEST_F(JournalCheckedWritesTest, RefusesToTrashAnOutdatedOrConflictedPage)
{
    struct Row {
        const char *name;
        std::function<JournalEntryFile(const JournalEntryFile &)> change;
    };
    const QList<Row> rows{
        {"edited since listed",
         [&](const JournalEntryFile &file) {
             edit(file, QStringLiteral("Plus tard"), 2);
             return file;
         }},
        {"concurrent versions",
         [&](const JournalEntryFile &file) {
             const JournalEntryFile mine = edit(file, QStringLiteral("Ici"), 2);
             edit(file, QStringLiteral("Ailleurs"), 3);
             return mine;
         }},
    };
    for (const Row &row : rows) {
        const JournalEntryFile original = makePage(QStringLiteral("Page"));
        const JournalEntryFile shown = row.change(original);
        const QList<JournalEntryFile> before = current(original.id);
        EXPECT_EQ(errorOf([&] { store().trashSoleCurrent(shown, test::date(4)); }),
                  Case::invalidEntry)
            << row.name;
        EXPECT_EQ(current(original.id), before) << row.name;
    }
}

TEST_F(JournalCheckedWritesTest, FailedTrashWriteLeavesThePageAsItWas)
{
    const JournalEntryFile file = makePage(QStringLiteral("Page"));
    auto faults = std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
    // The page is current, so the check passes and the failure comes from creating a file under
    // "entries". The outcome is then read through a store without the faults.
    faults->failOn(FileOperation::createFile, QStringLiteral("entries"));
    EXPECT_THROW(store(faults).trashSoleCurrent(file, test::date(2)), FileSystemError);
    EXPECT_EQ(current(file.id), QList<JournalEntryFile>{file});
    EXPECT_FALSE(store().load(file).isTrashed());
}

TEST_F(JournalCheckedWritesTest, ReplacesOrganizationOnlyOnTheCurrentRevision)
{
    const JournalEntryFile file = makePage(QStringLiteral("Page"));
    const JournalEntryFile organized = store().updateOrganization(
        file, {QStringLiteral("Italie")}, {QStringLiteral("Voyages")}, test::date(2));
    const JournalEntry loaded = store().load(organized);
    ASSERT_TRUE(loaded.organization);
    EXPECT_EQ(loaded.organization->tags, QStringList{QStringLiteral("Italie")});
    EXPECT_EQ(loaded.organization->collections, QStringList{QStringLiteral("Voyages")});

    // The editor still holds the earlier file: writing on it would fork the page.
    EXPECT_EQ(errorOf([&] {
                  store().updateOrganization(file, {QStringLiteral("x")}, {}, test::date(3));
              }),
              Case::invalidEntry);
    EXPECT_EQ(current(file.id), QList<JournalEntryFile>{organized});
}

TEST_F(JournalCheckedWritesTest, UndoOfAClassificationNeedsTheOrganizationItUndoes)
{
    const JournalEntryFile page = makePage(QStringLiteral("Page"));
    const JournalOrganization assigned{{QStringLiteral("Italie")}, {QStringLiteral("Voyages")}};
    const JournalEntryFile tagged =
        store().updateOrganization(page, assigned.tags, assigned.collections, test::date(2));

    // The undo names the page by id and states the organization it expects to find, then writes a
    // further revision with the one to restore, here empty.
    const JournalEntryFile undone =
        store().restoreOrganization(page.id, assigned, {}, {}, test::date(3));
    EXPECT_EQ(store().load(undone).organization.value_or(JournalOrganization()),
              JournalOrganization());
    EXPECT_EQ(current(page.id), QList<JournalEntryFile>{undone});

    // Undone already: the expected organization is gone, nothing is written.
    EXPECT_EQ(
        errorOf([&] { store().restoreOrganization(page.id, assigned, {}, {}, test::date(4)); }),
        Case::invalidEntry);
    EXPECT_EQ(current(page.id), QList<JournalEntryFile>{undone});
    EXPECT_NE(tagged, undone);
}

TEST_F(JournalCheckedWritesTest, UndoOfAMovePutsThePageBackUnlessItChanged)
{
    const QUuid a = make(JournalDocument::Kind::folder, QStringLiteral("A")).id;
    const QUuid b = make(JournalDocument::Kind::folder, QStringLiteral("B")).id;
    const JournalEntryFile first = makePage(QStringLiteral("Première"), {a});
    const JournalEntryFile page = makePage(QStringLiteral("Page"), {a});
    const JournalEntryFile moved =
        store().moveAndOrder(page, {b}, {page.id}, test::date(2)).constFirst();

    // Not in the destination named: refused.
    EXPECT_EQ(errorOf([&] {
                  store().moveBack(moved, {a}, {a}, {first.id, page.id}, test::date(3));
              }),
              Case::invalidEntry);

    // The order lists the page before first, so the page ends at position 0 although it was
    // created second. Two files come back, as many as the order has ids.
    const QList<JournalEntryFile> back =
        store().moveBack(moved, {b}, {a}, {page.id, first.id}, test::date(3));
    const QList<JournalEntryFile> heads = current(page.id);
    ASSERT_EQ(heads.size(), 1);
    const JournalEntry placed = store().load(heads.constFirst());
    EXPECT_EQ(placed.document->folders, QList<QUuid>{a});
    EXPECT_EQ(placed.document->position, 0);
    EXPECT_EQ(back.size(), 2);

    // The moved revision is no longer current: a second undo is refused.
    EXPECT_EQ(errorOf([&] {
                  store().moveBack(moved, {b}, {a}, {page.id, first.id}, test::date(4));
              }),
              Case::invalidEntry);
    // Same current revision as before the second undo: the refusal left nothing behind.
    EXPECT_EQ(current(page.id), heads);
}

} // namespace
} // namespace brivalen
