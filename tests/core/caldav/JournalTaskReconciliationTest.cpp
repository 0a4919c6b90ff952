/*
 * Checks the planning step that compares notes, server to-dos and stored links and returns what to
 * push, pull, drop or leave as branched. Everything is an in-memory value: digests are short
 * labels such as N or S, so a row shows directly which side moved. A link remembers the revision
 * last pushed together with two digests, one for the entry's own to-do and one for the server's
 * copy, and each is compared with its own side. The tests cover a note's main to-do, then its
 * review to-do, then to-dos whose note is no longer present.
 */
#include "core/caldav/JournalTaskReconciliation.h"
#include "core/caldav/JournalTaskProjection.h"

#include <gtest/gtest.h>

using namespace brivalen;
using namespace brivalen::JournalTaskReconciliation;

namespace {

const QString tasksCollection = QStringLiteral("/alice/tasks/");
// Fixed ids with A sorting before B, so expected lists can be written in a known order.
const QUuid noteA = QUuid::fromString(QStringLiteral("11111111-1111-1111-1111-111111111111"));
const QUuid noteB = QUuid::fromString(QStringLiteral("22222222-2222-2222-2222-222222222222"));

QString uid(const QUuid &id)
{
    return JournalTaskProjection::noteUID(id);
}

QString reviewUID(const QUuid &id)
{
    return JournalTaskProjection::reviewUID(id);
}

// A task with a single head and no review. The defaults describe an entry edited since the link
// was made (r2 after r1) whose to-do content is still the same (N).
Note task(const QUuid &id, const QString &revision = QStringLiteral("r2"),
          const QString &digest = QStringLiteral("N"))
{
    return {id, {revision}, true, false, digest, std::nullopt};
}

// Sets no target account or collection, as the planner is given the collection separately.
JournalTaskLinks linked(const QUuid &id, const JournalTaskLink &link)
{
    JournalTaskLinks links;
    links.setLink(link, id);
    return links;
}

// Pushed from revision r1: the entry's own to-do N, the server's copy S.
JournalTaskLink link()
{
    return {QStringLiteral("r1"),
            QStringLiteral("/alice/tasks/a.ics"),
            {},
            QStringLiteral("N"),
            {},
            {},
            {},
            QStringLiteral("S"),
            {}};
}

} // namespace

TEST(JournalTaskReconciliationTest, ToDoDecisionTable)
{
    // Its digest S equals the one in the link, so the server has not moved; the edited copy below
    // has both a new ETag and a new digest, S2.
    const Remote same{QStringLiteral("/alice/tasks/a.ics"), QStringLiteral("e1"),
                      QStringLiteral("S")};
    const Remote edited{QStringLiteral("/alice/tasks/a.ics"), QStringLiteral("e2"),
                        QStringLiteral("S2")};
    // A first creation derives its path from the note's id, so it can be worked out again. A to-do
    // already linked keeps its recorded path instead.
    const QString newPath =
        QStringLiteral("/alice/tasks/11111111-1111-1111-1111-111111111111-note.brivalen.ics");
    // Shared by two rows: a first link to an existing to-do, and a change in the entry's digest.
    // Both send revision r1 over the copy with ETag e1.
    const Push update{noteA, QStringLiteral("r1"), uid(noteA), same.objectPath, same.etag, false,
                      false};
    struct Row {
        const char *name;
        std::optional<JournalTaskLink> link;
        std::optional<Remote> remote;
        // Carries a list of heads. One head is the normal case, two make the note branched, and
        // none yields an empty plan even when the server has changes.
        Note note;
        // In order: pushes, pulls, drops and branched notes. In the row where both sides moved,
        // the entry to r2 and the server to S2, there is a pull and no push. It names the linked
        // revision r1, the one the server's edit was based on, and not the head r2.
        Plan expected;
    } rows[] = {
        {"unlinked, absent: created at its own path",
         {},
         {},
         task(noteA),
         {{{noteA, QStringLiteral("r2"), uid(noteA), newPath, {}, true, false}}, {}, {}, {}}},
        {"unlinked, present: updated with the server's ETag",
         {},
         same,
         task(noteA, QStringLiteral("r1")),
         {{update}, {}, {}, {}}},
        {"linked, gone on the server: created again where it was",
         link(),
         {},
         task(noteA),
         {{{noteA, QStringLiteral("r2"), uid(noteA), same.objectPath, {}, true, false}},
          {},
          {},
          {}}},
        {"nothing moved", link(), same, task(noteA, QStringLiteral("r1")), {}},
        // A server that adds an alarm or writes the to-do in its own form keeps its copy's
        // digest apart from the entry's: nothing to do.
        {"server copy differs from the entry's own to-do",
         link(),
         same,
         task(noteA, QStringLiteral("r1"), QStringLiteral("N")),
         {}},
        {"entry's to-do changed",
         link(),
         same,
         task(noteA, QStringLiteral("r1"), QStringLiteral("N2")),
         {{update}, {}, {}, {}}},
        {"entry edited",
         link(),
         same,
         task(noteA, QStringLiteral("r2")),
         {{{noteA, QStringLiteral("r2"), uid(noteA), same.objectPath, same.etag, false, false}},
          {},
          {},
          {}}},
        {"server edited: pulled onto the linked revision",
         link(),
         edited,
         task(noteA),
         {{}, {{noteA, QStringLiteral("r1"), edited.objectPath, false}}, {}, {}}},
        {"no longer a task: dropped with the cached ETag",
         link(),
         edited,
         Note{noteA, {QStringLiteral("r2")}, false, false, {}, {}},
         {{}, {}, {{noteA, edited.objectPath, edited.etag}}, {}}},
        {"branched",
         link(),
         edited,
         Note{noteA, {QStringLiteral("r2"), QStringLiteral("r2")}, true, false, {}, {}},
         {{}, {}, {}, {noteA}}},
        {"no heads", link(), edited, Note{noteA, {}, true, false, {}, {}}, {}},
    };
    for (const Row &row : rows) {
        QHash<QString, Remote> remotes;
        // Keyed by the note's UID; a row without a remote leaves the table empty, as if the to-do
        // were gone from the server.
        if (row.remote)
            remotes.insert(uid(noteA), *row.remote);
        const JournalTaskLinks links = row.link ? linked(noteA, *row.link) : JournalTaskLinks{};
        EXPECT_EQ(plan({row.note}, remotes, links, tasksCollection), row.expected) << row.name;
    }
}

TEST(JournalTaskReconciliationTest, ReviewToDosFollowTheirOwnLink)
{
    JournalTaskLink withReview = link();
    withReview.reviewPath = QStringLiteral("/alice/tasks/r.ics");
    withReview.reviewDigest = QStringLiteral("RN");
    withReview.reviewRemoteDigest = QStringLiteral("RS");
    const Remote note{QStringLiteral("/alice/tasks/a.ics"), QStringLiteral("e1"),
                      QStringLiteral("S")};
    // RS2 differs from the linked RS, so only the review to-do was edited; the note's own copy
    // still has the linked digest S.
    const Remote review{QStringLiteral("/alice/tasks/r.ics"), QStringLiteral("re"),
                        QStringLiteral("RS2")};
    Note reviewed = task(noteA, QStringLiteral("r1"));
    reviewed.hasReview = true;
    reviewed.reviewDigest = QStringLiteral("RN");
    const QHash<QString, Remote> remotes{{uid(noteA), note}, {reviewUID(noteA), review}};
    // The single pull carries the review flag and the review's path, and the unchanged main to-do
    // causes no action.
    EXPECT_EQ(plan({reviewed}, remotes, linked(noteA, withReview), tasksCollection),
              (Plan{{}, {{noteA, QStringLiteral("r1"), review.objectPath, true}}, {}, {}}));

    // Once the note has no review, its to-do is dropped even though the server had edited it. The
    // main to-do stays.
    reviewed.hasReview = false;
    EXPECT_EQ(plan({reviewed}, remotes, linked(noteA, withReview), tasksCollection),
              (Plan{{}, {}, {{noteA, review.objectPath, review.etag}}, {}}));

    // A note that is no longer a task loses both to-dos, the main one and the review.
    reviewed.isTask = false;
    EXPECT_EQ(plan({reviewed}, remotes, linked(noteA, withReview), tasksCollection).drops.size(),
              2);
}

TEST(JournalTaskReconciliationTest, OnlyLinkedToDosOfPurgedEntriesAreOrphans)
{
    const Remote remoteA{QStringLiteral("/a.ics"), QStringLiteral("ea"), QStringLiteral("x")};
    const Remote remoteB{QStringLiteral("/b.ics"), QStringLiteral("eb"), QStringLiteral("y")};
    // Note B has its main to-do here and note A its review. The other two UIDs belong to no note:
    // one has the right suffix but no valid id, the other is unrelated, and neither may ever be
    // dropped.
    const QHash<QString, Remote> remotes{{uid(noteB), remoteB},
                                         {reviewUID(noteA), remoteA},
                                         {QStringLiteral("zz@note.brivalen"), remoteA},
                                         {QStringLiteral("foreign-uid"), remoteA}};
    // Entries merely missing from the notes (not synced here yet, unreadable) keep their to-dos.
    EXPECT_EQ(plan({}, remotes, {}, tasksCollection), Plan{});
    JournalTaskLinks links = linked(noteA, link());
    links.setLink(link(), noteB);
    // A link is not enough: with no id in the purged set, a missing note is treated as merely
    // absent.
    EXPECT_EQ(plan({}, remotes, links, tasksCollection, {}), Plan{});
    // Linked and purged, so both go. The paths and ETags are those found on the server ("/a.ics"),
    // not the path stored in the link. A comes before B although a QHash has no defined order, so
    // the result must not depend on iteration.
    EXPECT_EQ(plan({}, remotes, links, tasksCollection, {noteA, noteB}),
              (Plan{{},
                    {},
                    {{noteA, remoteA.objectPath, remoteA.etag},
                     {noteB, remoteB.objectPath, remoteB.etag}},
                    {}}));
    // A note among the notes claims its to-dos, even branched ones.
    const Note branched{noteB, {QStringLiteral("r"), QStringLiteral("r")}, false, false, {}, {}};
    // B is listed as purged but is also among the notes, which takes precedence. The one drop left
    // is A's review to-do.
    EXPECT_EQ(plan({branched}, remotes, links, tasksCollection, {noteA, noteB}).drops.size(), 1);
}
