/*
 * Checks how a flat list of journal summaries becomes the tree of folders and pages: which rows a
 * folder holds, in what order, how deep folders may nest and where a drop on a row lands. The tree
 * is built once from the list and then asked by path of folder ids, the empty path being the root.
 * Grouping, row selection and drop zones are static functions fed with a row and its parents, so
 * summaries made in memory are enough and no window or store is needed.
 */
#include "app/library/LibraryPageTree.h"

#include "tests/app/library/TimelineFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::folder;
using test::page;

QStringList texts(const QList<JournalSummary> &nodes)
{
    QStringList result;
    for (const JournalSummary &node : nodes)
        result.append(node.text);
    return result;
}

TEST(LibraryPageTreeTest, OrderPutsPositionsFirstThenFoldersThenTitlesWithNumbersThenFiles)
{
    // A position counts before the kind: the page at 0 precedes the folder at 1, and both precede
    // Zèbre, a folder without one. The remaining pages go by title, ignoring case and reading
    // digits as numbers, so "note 2" comes before "Note 10". The journal entry is no node and does
    // not appear.
    const QList<JournalSummary> summaries = {
        page(1, QStringLiteral("Note 10")),
        page(2, QStringLiteral("note 2")),
        folder(3, QStringLiteral("Zèbre")),
        page(4, QStringLiteral("Premier"), {}, 0),
        folder(5, QStringLiteral("Classé"), {}, 1),
        page(7, QStringLiteral("Double")),
        page(6, QStringLiteral("Double")),
        test::summary(8, JournalDocument::Kind::journal, test::utc(2025, 1, 1),
                      QStringLiteral("Journal")),
    };
    const LibraryPageTree tree(summaries);
    EXPECT_EQ(texts(tree.children({})),
              (QStringList{"Premier", "Classé", "Zèbre", "Double", "Double", "note 2", "Note 10"}));
    // Titles cannot tell the two "Double" rows apart, so the tie at places 3 and 4 is checked on
    // the file names.
    const QList<JournalSummary> children = tree.children({});
    EXPECT_LT(children.at(3).file.filename, children.at(4).file.filename);
}

TEST(LibraryPageTreeTest, BrokenParentChainsSitAtTheRoot)
{
    const JournalSummary outer = folder(1, QStringLiteral("Dehors"));
    const JournalSummary inner = folder(2, QStringLiteral("Dedans"), {outer.file.id});
    const QUuid missing = QUuid::createUuid();
    JournalSummary noDocument =
        test::summary(6, std::nullopt, test::utc(2025, 1, 1), QStringLiteral("Sans document"));
    // With no document there is no kind to read; the directory is set so that the file still
    // counts as a page.
    noDocument.file.directory = QStringLiteral("pages/");
    // Au fond names its parents from the root down and sits in place. Chaîne cassée begins with an
    // id that no folder has, and Mauvais ordre names inner without outer above it. Both go to the
    // root, where they can still be reached, instead of vanishing.
    const QList<JournalSummary> summaries = {
        outer,
        inner,
        page(3, QStringLiteral("Au fond"), {outer.file.id, inner.file.id}),
        page(4, QStringLiteral("Chaîne cassée"), {missing, inner.file.id}),
        page(5, QStringLiteral("Mauvais ordre"), {inner.file.id}),
        noDocument,
    };
    const LibraryPageTree tree(summaries);
    EXPECT_EQ(texts(tree.children({})),
              (QStringList{"Dehors", "Chaîne cassée", "Mauvais ordre", "Sans document"}));
    EXPECT_EQ(texts(tree.children({outer.file.id})), QStringList{"Dedans"});
    EXPECT_EQ(texts(tree.children({outer.file.id, inner.file.id})), QStringList{"Au fond"});
    // Four rows at the root, one in outer and one in inner: each summary is placed exactly once.
    EXPECT_EQ(tree.nodeCount(), 6);
}

TEST(LibraryPageTreeTest, TooDeepFoldersAreLeavesThatSelectTheirFolder)
{
    QList<QUuid> path;
    QList<JournalSummary> summaries;
    // Builds a single chain of 13 folders, depth 0 to 12. The id is appended after the folder is
    // made, so a folder never lists itself among its parents.
    for (int depth = 0; depth < 13; ++depth) {
        summaries.append(folder(100 + depth, QStringLiteral("Niveau %1").arg(depth), path));
        path.append(summaries.last().file.id);
    }
    const LibraryPageTree tree(summaries);
    QList<QUuid> parents;
    for (int depth = 0; depth < 13; ++depth) {
        const QList<JournalSummary> children = tree.children(parents);
        ASSERT_EQ(children.size(), 1) << depth;
        // The depth equals the number of parents. A folder with 11 parents is still a group; the
        // last one, with 12, becomes a leaf.
        const bool group = LibraryPageTree::isGroup(children.first(), parents);
        EXPECT_EQ(group, depth <= 11) << depth;
        // The path including the folder itself is what a new sub-folder would have as parents. At
        // depth 10 it holds 11 ids, the most that still gives a group.
        QList<QUuid> own = parents;
        own.append(children.first().file.id);
        // A sub-folder may be made only where it would still be drawn as a group.
        EXPECT_EQ(LibraryPageTree::canCreateSubfolder(own), depth <= 10) << depth;
        if (!group) {
            EXPECT_EQ(LibraryPageTree::leafRowSelection(children.first(), parents),
                      SidebarItem::folder(own));
        }
        parents = own;
    }
    EXPECT_FALSE(LibraryPageTree::leafRowSelection(page(1, QStringLiteral("p")), {}));
}

TEST(LibraryPageTreeTest, DropZonesAtTheQuarterAndHalfLines)
{
    struct Row {
        double y;
        bool hasInside;
        TreeDropZone expected;
    };
    // The row is 40 high. Without an inside zone it splits at 20, which already belongs to the
    // lower half; with one, the quarters end at 10 and 30, and both limits count as inside.
    const QList<Row> rows = {
        {0, false, TreeDropZone::before},  {19.9, false, TreeDropZone::before},
        {20, false, TreeDropZone::after},  {39, false, TreeDropZone::after},
        {9.9, true, TreeDropZone::before}, {10, true, TreeDropZone::inside},
        {30, true, TreeDropZone::inside},  {30.1, true, TreeDropZone::after},
    };
    for (const Row &row : rows)
        EXPECT_EQ(LibraryPageTree::dropZone(row.y, 40, row.hasInside), row.expected) << row.y;

    const QList<QUuid> parents = {QUuid::createUuid()};
    const QList<JournalSummary> siblings = {page(1, QStringLiteral("a")),
                                            page(2, QStringLiteral("b"))};
    // A target names the sibling that comes next, so "before b" and "after a" are the same place.
    // After the last sibling there is none to name, and a drop inside a row is no insertion at
    // all.
    EXPECT_EQ(
        LibraryPageTree::insertionTarget(TreeDropZone::before, siblings[1], parents, siblings),
        (TreeInsertionTarget{parents, siblings[1].file.id}));
    EXPECT_EQ(LibraryPageTree::insertionTarget(TreeDropZone::after, siblings[0], parents, siblings),
              (TreeInsertionTarget{parents, siblings[1].file.id}));
    EXPECT_EQ(LibraryPageTree::insertionTarget(TreeDropZone::after, siblings[1], parents, siblings),
              (TreeInsertionTarget{parents, std::nullopt}));
    EXPECT_FALSE(
        LibraryPageTree::insertionTarget(TreeDropZone::inside, siblings[0], parents, siblings));
}

} // namespace
} // namespace brivalen
