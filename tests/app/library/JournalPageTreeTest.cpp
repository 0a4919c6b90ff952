/*
 * Checks how a flat list of journal summaries turns into a tree of folders and pages: which
 * siblings appear and in what order, what title each shows, and where a document may be moved.
 * Tree gathers summaries by hand, and its tree() builds a JournalPageTree from what has been added
 * so far, so documents go in first. A place in the tree is written as a list of folder ids,
 * outermost first, and the empty list is the root. Several tests pin the depth limits by trying
 * the last accepted value and the first refused one.
 */
#include "app/library/JournalPageTree.h"
#include "markdown/JournalMarkdown.h"

#include "tests/app/library/TimelineFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Kind = JournalDocument::Kind;

// A summary of a document in the page tree (or a journal entry), made by hand.
struct Tree {
    QList<JournalSummary> summaries;

    // The returned reference points into summaries, and a later append may move the elements, so
    // callers finish with it or copy the summary before the next add. Passing the same id with
    // another digest makes two revisions of one document.
    JournalSummary &add(Kind kind, const QString &text, const QList<QUuid> &folders = {},
                        std::optional<qint64> position = std::nullopt,
                        std::optional<QUuid> id = std::nullopt,
                        const QString &digest = QString(64, QLatin1Char('a')))
    {
        JournalSummary summary;
        const QUuid entry = id.value_or(QUuid::createUuid());
        summary.file.id = entry;
        summary.file.digest = digest;
        // The file name starts with the id and the directory follows from the same kind and
        // folders as the document, so both descriptions of the place agree.
        summary.file.filename = JournalEntryFile::uuidText(entry) + QLatin1Char('.') + digest +
                                QStringLiteral(".entry");
        summary.file.directory = JournalEntryFile::directoryPath(kind, folders, entry);
        summary.text = text;
        summary.document = JournalDocument{kind, folders, position};
        summaries.append(summary);
        return summaries.last();
    }
    // Only the folder's own id is returned. A child needs the whole chain, so the caller passes
    // the parents followed by this id.
    QUuid folder(const QString &name, const QList<QUuid> &parents = {})
    {
        return add(Kind::folder, name, parents).file.id;
    }
    JournalPageTree tree() const { return JournalPageTree(summaries); }
};

QStringList titles(const QList<JournalSummary> &summaries)
{
    QStringList list;
    for (const JournalSummary &summary : summaries)
        list.append(summaryTitle(summary));
    return list;
}

TEST(JournalPageTreeTest, SiblingOrder)
{
    Tree tree;
    tree.add(Kind::page, QStringLiteral("Page 10"));
    tree.add(Kind::page, QStringLiteral("Cinq"), {}, 5);
    tree.add(Kind::folder, QStringLiteral("Zèbre"));
    tree.add(Kind::page, QStringLiteral("page 2"));
    tree.add(Kind::page, QStringLiteral("Deux"), {}, 2);
    tree.add(Kind::journal, QStringLiteral("Une entrée du journal"));
    // Positions come first, 2 before 5, then the folder, then the other pages by title. Case is
    // ignored and numbers compare by value, so "page 2" precedes "Page 10". The journal entry is
    // not part of the tree.
    EXPECT_EQ(titles(tree.tree().treeChildren({})),
              (QStringList{QStringLiteral("Deux"), QStringLiteral("Cinq"), QStringLiteral("Zèbre"),
                           QStringLiteral("page 2"), QStringLiteral("Page 10")}));
}

TEST(JournalPageTreeTest, EqualTitlesFollowTheirFileNames)
{
    Tree tree;
    const QUuid low = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000001"));
    const QUuid high = QUuid::fromString(QStringLiteral("ffffffff-0000-4000-8000-000000000001"));
    // The higher id is added first, so keeping the order of insertion would give the wrong answer.
    // The file names begin with the ids, which puts the one starting with 0 before the one
    // starting with f.
    tree.add(Kind::page, QStringLiteral("Même"), {}, std::nullopt, high);
    tree.add(Kind::page, QStringLiteral("Même"), {}, std::nullopt, low);
    const QList<JournalSummary> children = tree.tree().treeChildren({});
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children.at(0).file.id, low);
}

TEST(JournalPageTreeTest, DocumentsUnderAMissingFolderShowAtTheRoot)
{
    Tree tree;
    const QUuid gone = QUuid::createUuid();
    tree.add(Kind::page, QStringLiteral("Orpheline"), {gone});
    JournalSummary loose;
    const QUuid looseID = QUuid::createUuid();
    const QString digest(64, QLatin1Char('b'));
    // This summary has no document at all. Its file lies under pages/, and it is still listed at
    // the root.
    loose.file = JournalEntryFile{looseID, digest,
                                  JournalEntryFile::uuidText(looseID) + QLatin1Char('.') + digest +
                                      QStringLiteral(".entry"),
                                  QStringLiteral("pages/") + JournalEntryFile::uuidText(looseID)};
    loose.text = QStringLiteral("Sans document");
    tree.summaries.append(loose);
    EXPECT_EQ(titles(tree.tree().treeChildren({})),
              (QStringList{QStringLiteral("Orpheline"), QStringLiteral("Sans document")}));
}

TEST(JournalPageTreeTest, SummaryTitles)
{
    struct Row {
        const char *name;
        std::function<void(JournalSummary &)> change;
        QString title;
    };
    // Each row starts from a page with empty text and changes one thing, so the title can come
    // only from that change. The last row changes nothing and shows the fallback title.
    const QList<Row> rows{
        {"unreadable", [](auto &s) { s.unreadable = true; }, QStringLiteral("Souvenir illisible")},
        {"display title", [](auto &s) { s.displayTitle = QStringLiteral("Titre"); },
         QStringLiteral("Titre")},
        {"first non-empty line",
         [](auto &s) { s.text = QStringLiteral("\n\u2028**Gras** et *fin*\nsuite"); },
         QStringLiteral("Gras et fin")},
        {"attachment", [](auto &s) { s.attachmentFilename = QStringLiteral("plan.pdf"); },
         QStringLiteral("plan.pdf")},
        {"board", [](auto &s) { s.boardTitle = QStringLiteral("Tableau"); },
         QStringLiteral("Tableau")},
        {"a lone image, then text",
         [](auto &s) { s.text = QStringLiteral("![](photo.jpg)\n  \nRécit du jour"); },
         QStringLiteral("Récit du jour")},
        {"photo", [](auto &s) { s.photoCount = 2; }, QStringLiteral("Photo du souvenir")},
        {"audio", [](auto &s) { s.hasAudio = true; }, QStringLiteral("Entrée audio")},
        {"nothing", [](auto &) {}, QStringLiteral("Note manuscrite")},
    };
    for (const Row &row : rows) {
        Tree tree;
        // The row edits the summary inside the tree's list through this reference, which stays
        // valid because nothing is added afterwards.
        JournalSummary &summary = tree.add(Kind::page, QString());
        row.change(summary);
        EXPECT_EQ(summaryTitle(summary), row.title) << row.name;
    }
    Tree folders;
    // An unnamed folder gets an empty title, not the fallback that an empty page gets.
    EXPECT_EQ(summaryTitle(folders.add(Kind::folder, QString())), QString());
    EXPECT_EQ(summaryTitle(folders.add(Kind::folder, QStringLiteral("Voyages *2024*"))),
              QStringLiteral("Voyages *2024*"))
        << "a folder's name is shown as typed";
}

TEST(JournalPageTreeTest, TitlesReadAsTheirMarkdownRenderedToPlainText)
{
    // The expected titles are computed by JournalMarkdown instead of being written out, so the two
    // must agree both on lines with real markup and on plain sentences holding characters such as
    // "-", "+" or ":".
    const QStringList lines{
        QStringLiteral("Réunion : budget 2025 - bilan"),
        QStringLiteral("Jean-Pierre + Marie = 2"),
        QStringLiteral("Fin de journée !"),
        QStringLiteral("1. premier point"),
        QStringLiteral("- une liste"),
        QStringLiteral("# Un titre"),
        QStringLiteral("**gras** et _fin_"),
        QStringLiteral("a &amp; b"),
        QStringLiteral("l'été à 10 h"),
        QStringLiteral("> une citation"),
    };
    for (const QString &line : lines) {
        Tree tree;
        const JournalSummary &summary = tree.add(Kind::page, line);
        EXPECT_EQ(summaryTitle(summary), JournalMarkdown::plainText(line).trimmed())
            << line.toStdString();
    }
}

// A chain of nested folders, each inside the previous one; returns the ids, outermost first.
QList<QUuid> chain(Tree &tree, int depth, const QString &prefix = QStringLiteral("N"))
{
    // Each folder receives the path built so far as its parents and is appended only afterwards.
    // At level 2 the parents are N0 and N1.
    QList<QUuid> path;
    for (int level = 0; level < depth; ++level)
        path.append(tree.folder(prefix + QString::number(level), path));
    return path;
}

TEST(JournalPageTreeTest, DeepestDestinationHasElevenFoldersInItsOwnPath)
{
    Tree tree;
    // The chain runs from N0 to N12. N10 has ten folders above it, so its own path counts eleven
    // and it is the last one offered; N11 would count twelve.
    const QList<QUuid> path = chain(tree, 13);
    QStringList offered;
    for (const JournalSummary &folder : tree.tree().moveDestinations(std::nullopt))
        offered.append(folder.text);
    QStringList expected;
    for (int level = 0; level < 11; ++level)
        expected.append(QStringLiteral("N%1").arg(level));
    EXPECT_EQ(offered, expected);
}

TEST(JournalPageTreeTest, DestinationRules)
{
    Tree tree;
    const QUuid travel = tree.folder(QStringLiteral("Voyages"));
    const QUuid italy = tree.folder(QStringLiteral("Italie"), {travel});
    tree.folder(QStringLiteral("Rome"), {travel, italy});
    // Two revisions share this id with different digests. Neither is offered as a destination, and
    // neither is the folder that lies inside them.
    const QUuid split = QUuid::createUuid();
    tree.add(Kind::folder, QStringLiteral("Conflit"), {}, std::nullopt, split);
    tree.add(Kind::folder, QStringLiteral("Conflit"), {}, std::nullopt, split,
             QString(64, QLatin1Char('b')));
    tree.folder(QStringLiteral("Sous conflit"), {split});
    tree.add(Kind::folder, QStringLiteral("Illisible")).unreadable = true;
    tree.folder(QStringLiteral("Perdu"), {QUuid::createUuid()});
    const JournalPageTree pages = tree.tree();

    QStringList offered;
    for (const JournalSummary &folder : pages.moveDestinations(std::nullopt))
        offered.append(pages.folderPathTitle(folder));
    // The unreadable folder and the one whose parent does not exist are left out as well, so only
    // the intact chain from "Voyages" to "Rome" remains.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Voyages"), QStringLiteral("Voyages › Italie"),
                                    QStringLiteral("Voyages › Italie › Rome")}));

    // Moving "Italie": neither it nor what lies inside it is offered.
    const JournalEntryFile italyFile = tree.summaries.at(1).file;
    offered.clear();
    for (const JournalSummary &folder : pages.moveDestinations(italyFile))
        offered.append(pages.folderPathTitle(folder));
    // "Rome" drops out because it lies inside "Italie". "Voyages" stays although it already holds
    // the moved folder.
    EXPECT_EQ(offered, QStringList{QStringLiteral("Voyages")});
}

TEST(JournalPageTreeTest, NestingOfAMovedSubtree)
{
    struct Row {
        int subtreeDepth; // folders inside the moved folder, with a page at the bottom
        int destination;  // folders above the destination path
        bool allowed;
    };
    // The destination path, the moved folder itself and the folders inside it may add up to
    // twelve. With three inside, 8 + 1 + 3 = 12 is accepted and 9 + 1 + 3 = 13 is refused.
    const QList<Row> rows{
        {0, 11, true}, {0, 12, false}, {1, 10, true}, {1, 11, false}, {3, 8, true}, {3, 9, false},
    };
    for (const Row &row : rows) {
        Tree tree;
        const QUuid moved = tree.folder(QStringLiteral("Déplacé"));
        // The path starts with the moved folder and grows with each level, so the page added after
        // the loop sits below all of them.
        QList<QUuid> inside{moved};
        for (int level = 0; level < row.subtreeDepth; ++level)
            inside.append(tree.folder(QStringLiteral("S%1").arg(level), inside));
        tree.add(Kind::page, QStringLiteral("Feuille"), inside);
        // These ids belong to no folder in the list. The expected answers depend on how long the
        // path is, not on whether its folders exist.
        QList<QUuid> destination;
        for (int level = 0; level < row.destination; ++level)
            destination.append(QUuid::createUuid());
        // The moved folder was added first, so it is the first summary.
        const JournalEntryFile file = tree.summaries.first().file;
        EXPECT_EQ(tree.tree().canMoveSubtree(file, destination, true), row.allowed)
            << row.subtreeDepth << " inside, " << row.destination << " above";
        // With the last argument false the depth limit does not apply: even three folders inside
        // and nine above are accepted.
        EXPECT_TRUE(tree.tree().canMoveSubtree(file, destination, false));
    }
}

TEST(JournalPageTreeTest, UnreadableDocumentKeepsItsFolderInPlace)
{
    Tree tree;
    const QUuid moved = tree.folder(QStringLiteral("Déplacé"));
    tree.add(Kind::page, QStringLiteral("Abîmée"), {moved}).unreadable = true;
    // One folder with one page is far from the depth limit, so the refusal comes from the page
    // that cannot be read.
    EXPECT_FALSE(tree.tree().canMoveSubtree(tree.summaries.first().file, {}, true));
}

TEST(JournalPageTreeTest, NewOrderAndNextSibling)
{
    Tree tree;
    // Copies are taken here, not references, because the next add may move the list's elements.
    const JournalSummary a = tree.add(Kind::page, QStringLiteral("A"));
    const JournalSummary b = tree.add(Kind::page, QStringLiteral("B"));
    const JournalSummary c = tree.add(Kind::page, QStringLiteral("C"));
    const JournalPageTree pages = tree.tree();
    EXPECT_EQ(pages.nextSibling(a), b.file.id);
    EXPECT_EQ(pages.nextSibling(c), std::nullopt);
    // The last argument names the sibling to go in front of. The moved document first leaves its
    // old place, so moving C before A turns A, B, C into C, A, B. Without a sibling it goes last.
    EXPECT_EQ(pages.newOrder(c.file, {}, a.file.id),
              (QList<QUuid>{c.file.id, a.file.id, b.file.id}));
    EXPECT_EQ(pages.newOrder(a.file, {}, std::nullopt),
              (QList<QUuid>{b.file.id, c.file.id, a.file.id}));
    // A sibling that left meanwhile puts the document last.
    EXPECT_EQ(pages.newOrder(a.file, {}, QUuid::createUuid()),
              (QList<QUuid>{b.file.id, c.file.id, a.file.id}));
    EXPECT_EQ(pages.destinationPath(std::nullopt), QList<QUuid>());
    // An unknown folder id gives the same empty path as no folder, which means the root.
    EXPECT_EQ(pages.destinationPath(QUuid::createUuid()), QList<QUuid>());
}

QStringList texts(const QList<JournalSummary> &nodes)
{
    QStringList result;
    for (const JournalSummary &node : nodes)
        result.append(node.text);
    return result;
}

TEST(JournalPageTreeTest, OrderPutsPositionsFirstThenFoldersThenTitlesWithNumbersThenFiles)
{
    // The two pages named "Double" are listed with number 7 before number 6, so their order in the
    // result cannot come from the input. Position 0 is a real position and differs from having
    // none.
    const QList<JournalSummary> summaries = {
        test::page(1, QStringLiteral("Note 10")),
        test::page(2, QStringLiteral("note 2")),
        test::folder(3, QStringLiteral("Zèbre")),
        test::page(4, QStringLiteral("Premier"), {}, 0),
        test::folder(5, QStringLiteral("Classé"), {}, 1),
        test::page(7, QStringLiteral("Double")),
        test::page(6, QStringLiteral("Double")),
        test::summary(8, JournalDocument::Kind::journal, test::utc(2025, 1, 1),
                      QStringLiteral("Journal")),
    };
    const JournalPageTree tree(summaries);
    EXPECT_EQ(texts(tree.treeChildren({})),
              (QStringList{"Premier", "Classé", "Zèbre", "Double", "Double", "note 2", "Note 10"}));
    const QList<JournalSummary> children = tree.treeChildren({});
    // Both rows read "Double", so the list of texts cannot tell them apart; their file names show
    // which came first.
    EXPECT_LT(children.at(3).file.filename, children.at(4).file.filename);
}

TEST(JournalPageTreeTest, BrokenParentChainsSitAtTheRoot)
{
    const JournalSummary outer = test::folder(1, QStringLiteral("Dehors"));
    const JournalSummary inner = test::folder(2, QStringLiteral("Dedans"), {outer.file.id});
    const QUuid missing = QUuid::createUuid();
    JournalSummary noDocument =
        test::summary(6, std::nullopt, test::utc(2025, 1, 1), QStringLiteral("Sans document"));
    // Without a document there are no parent ids to read, so the directory is the only hint of a
    // place in the tree.
    noDocument.file.directory = QStringLiteral("pages/");
    const QList<JournalSummary> summaries = {
        outer,
        inner,
        test::page(3, QStringLiteral("Au fond"), {outer.file.id, inner.file.id}),
        test::page(4, QStringLiteral("Chaîne cassée"), {missing, inner.file.id}),
        test::page(5, QStringLiteral("Mauvais ordre"), {inner.file.id}),
        noDocument,
    };
    const JournalPageTree tree(summaries);
    // "Chaîne cassée" names a parent that does not exist before one that does. "Mauvais ordre"
    // names only "Dedans", whose real path begins with "Dehors". A parent list has to match a
    // complete path, so both land at the root.
    EXPECT_EQ(texts(tree.treeChildren({})),
              (QStringList{"Dehors", "Chaîne cassée", "Mauvais ordre", "Sans document"}));
    EXPECT_EQ(texts(tree.treeChildren({outer.file.id})), QStringList{"Dedans"});
    EXPECT_EQ(texts(tree.treeChildren({outer.file.id, inner.file.id})), QStringList{"Au fond"});
    // Documents moved to the root are counted once: four at the root, one in "Dehors" and one in
    // "Dedans".
    EXPECT_EQ(tree.nodeCount(), 6);
    // The next sibling of a page shown at the root is found among the root's children.
    EXPECT_EQ(tree.nextSibling(summaries.at(3)), summaries.at(4).file.id);
}

TEST(JournalPageTreeTest, TooDeepFoldersAreLeavesThatSelectTheirFolder)
{
    QList<QUuid> path;
    QList<JournalSummary> summaries;
    for (int depth = 0; depth < 13; ++depth) {
        // The path is passed before this folder's id joins it, so the folder at depth 12 has
        // twelve parents.
        summaries.append(test::folder(100 + depth, QStringLiteral("Niveau %1").arg(depth), path));
        path.append(summaries.last().file.id);
    }
    const JournalPageTree tree(summaries);
    QList<QUuid> parents;
    for (int depth = 0; depth < 13; ++depth) {
        const QList<JournalSummary> children = tree.treeChildren(parents);
        ASSERT_EQ(children.size(), 1) << depth;
        const bool group = JournalPageTree::isGroup(children.first(), parents);
        // A folder with up to eleven folders above it is drawn as a group. The one at depth 12 has
        // twelve above it and becomes a leaf.
        EXPECT_EQ(group, depth <= 11) << depth;
        QList<QUuid> own = parents;
        own.append(children.first().file.id);
        // A sub-folder may be made only where it would still be drawn as a group.
        EXPECT_EQ(JournalPageTree::canCreateSubfolder(own), depth <= 10) << depth;
        if (!group) {
            // The leaf row still leads to the folder's content, so its selection carries the full
            // path including the folder itself.
            EXPECT_EQ(JournalPageTree::leafRowSelection(children.first(), parents),
                      SidebarItem::folder(own));
        }
        parents = own;
    }
    // A page gives no folder selection.
    EXPECT_FALSE(JournalPageTree::leafRowSelection(test::page(1, QStringLiteral("p")), {}));
}

TEST(JournalPageTreeTest, SuccessorAmongSiblings)
{
    const QList<JournalSummary> siblings = {test::page(1, QStringLiteral("a")),
                                            test::page(2, QStringLiteral("b"))};
    EXPECT_EQ(JournalPageTree::successor(siblings[0], siblings), siblings[1].file.id);
    EXPECT_EQ(JournalPageTree::successor(siblings[1], siblings), std::nullopt);
    // Another revision of the same entry is not the row.
    JournalSummary other = siblings[0];
    other.file.digest = QString(64, QLatin1Char('f'));
    // The digest is part of the match, so a summary that is not found gives no successor, the same
    // answer as for the last row.
    EXPECT_EQ(JournalPageTree::successor(other, siblings), std::nullopt);
}

} // namespace
} // namespace brivalen
