/*
 * Exercises the store's folder operations on real files: moving and ordering pages, renaming,
 * moving and deleting folders, and recovering from a batch that was cut short. Every change writes
 * new revisions, so an operation must be handed the current file, and a file returned by one call
 * is the input of the next. Folders are entries themselves, and an entry's place is the full list
 * of folder ids from the outermost inwards. The tests therefore create parents before children and
 * read the result back through the store.
 */
#include "core/journal/JournalEntryStore.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Case = JournalEntryError::Case;
using test::errorOf;

class JournalFolderMovesTest : public test::StoreFixture {
protected:
    // Creates a page or folder and passes its id out if the caller asks for it. The id is needed
    // to build the paths of entries created further down.
    JournalEntryFile make(const JournalEntryStore &s, JournalDocument::Kind kind,
                          const QList<QUuid> &folders, const QString &text, QUuid *id = nullptr)
    {
        auto fields = test::fields(text);
        fields.document = JournalDocument{kind, folders, std::nullopt};
        if (id)
            *id = fields.id;
        return s.createEntry(fields);
    }
    JournalEntry current(const JournalEntryStore &s, const QUuid &id)
    {
        QList<JournalEntryFile> files;
        for (const auto &file : s.contents().files) {
            if (file.id == id)
                files.append(file);
        }
        const auto revisions = s.currentRevisions(files);
        // A second current revision would mean concurrent versions, which none of these operations
        // should leave behind.
        EXPECT_EQ(revisions.size(), 1);
        return s.load(revisions.first());
    }
};

TEST_F(JournalFolderMovesTest, MovesPagesAndDeletesAFolderKeepingItsPages)
{
    const auto s = store();
    QUuid a, b, c;
    // Builds A, then B in A, then C in B, with page Q at the bottom and page P at the top level.
    // The order matters, as each path uses ids filled in by the calls before.
    make(s, JournalDocument::Kind::folder, {}, "A", &a);
    const auto folderB = make(s, JournalDocument::Kind::folder, {a}, "B", &b);
    make(s, JournalDocument::Kind::folder, {a, b}, "C", &c);
    QUuid p, q;
    const auto pageP = make(s, JournalDocument::Kind::page, {}, "P", &p);
    make(s, JournalDocument::Kind::page, {a, b, c}, "Q", &q);

    // An empty list of pages is an error, not a move that does nothing.
    EXPECT_EQ(errorOf([&] { s.movePages({}, {a}, test::date(2)); }), Case::invalidEntry);
    // B lies in A, so {b} alone is no valid path; the next call gives it in full as {a, b} and
    // succeeds.
    EXPECT_EQ(errorOf([&] { s.movePages({pageP}, {b}, test::date(2)); }), Case::invalidEntry);
    const auto moved = s.movePages({pageP}, {a, b}, test::date(2));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_TRUE(moved.first().directory.startsWith("pages/" + JournalEntryFile::uuidText(a)));
    // The page is already there, so no revision is written and the result is empty, despite the
    // later date.
    EXPECT_TRUE(s.movePages(moved, {a, b}, test::date(3)).isEmpty());
    // Once a batch is done its work folder must be empty or gone, or the next reading would find
    // leftovers.
    EXPECT_FALSE(QFileInfo::exists(entries() + "/.folder-moves") &&
                 !QDir(entries() + "/.folder-moves").isEmpty());

    // Deleting B takes its id out of every path below it: P goes from {a, b} to {a}, C likewise,
    // and Q from {a, b, c} to {a, c}. With B's own trashed revision that makes four files.
    const auto result = s.deleteFolderKeepingPages(folderB, test::date(4));
    EXPECT_EQ(result.size(), 4);
    EXPECT_TRUE(current(s, b).isTrashed());
    // The trashed folder keeps its own place.
    EXPECT_EQ(current(s, b).document->folders, QList<QUuid>{a});
    EXPECT_EQ(current(s, p).document->folders, QList<QUuid>{a});
    EXPECT_EQ(current(s, c).document->folders, QList<QUuid>{a});
    EXPECT_EQ(current(s, q).document->folders, (QList<QUuid>{a, c}));
}

TEST_F(JournalFolderMovesTest, PlacementAndItsUndo)
{
    const auto s = store();
    QUuid a, b, x, y, p;
    make(s, JournalDocument::Kind::folder, {}, "A", &a);
    make(s, JournalDocument::Kind::folder, {}, "B", &b);
    make(s, JournalDocument::Kind::page, {b}, "X", &x);
    make(s, JournalDocument::Kind::page, {b}, "Y", &y);
    const auto page = make(s, JournalDocument::Kind::page, {a}, "P", &p);
    // The list gives the full order in the target folder, and the index becomes the position: y 0,
    // p 1, x 2. The neighbours are rewritten as well, hence three files.
    const auto placed = s.moveAndOrder(page, {b}, {y, p, x}, test::date(2));
    EXPECT_EQ(placed.size(), 3);
    EXPECT_EQ(current(s, p).document->position, 1);
    EXPECT_EQ(current(s, y).document->position, 0);
    EXPECT_EQ(current(s, x).document->position, 2);
    // The same target and order are accepted further down with newPage. Here the file is the
    // revision that the placement has superseded, so the move is refused.
    EXPECT_EQ(errorOf([&] { s.moveAndOrder(page, {a}, {p}, test::date(3)); }), Case::invalidEntry);
    JournalEntryFile newPage;
    for (const auto &file : placed) {
        if (file.id == p)
            newPage = file;
    }
    EXPECT_EQ(errorOf([&] {
                  // The order may name only what lies in the target folder after the move, and x
                  // is still in B.
                  s.moveAndOrder(newPage, {a}, {p, x}, test::date(3));
              }),
              Case::invalidEntry);
    // Moving P back rewrites P alone; the pages left in B get no new revision.
    EXPECT_EQ(s.moveAndOrder(newPage, {a}, {p}, test::date(3)).size(), 1);
    EXPECT_EQ(current(s, p).document->folders, QList<QUuid>{a});
}

TEST_F(JournalFolderMovesTest, InterruptedBatchesAreFinishedDiscardedOrSetAside)
{
    const auto s = store();
    QUuid a;
    make(s, JournalDocument::Kind::folder, {}, "A", &a);
    const auto page = make(s, JournalDocument::Kind::page, {}, "P");
    // Stray items are ignored.
    test::writeFile(entries() + "/.folder-moves/Thumbs.db", "x");
    // An empty batch folder has no manifest, so there is nothing to finish, and the two entries
    // are listed as usual.
    QDir().mkpath(entries() + "/.folder-moves/" + JournalEntryFile::uuidText(QUuid::createUuid()));
    EXPECT_EQ(s.contents().files.size(), 2);

    // A committed batch whose staged revision is gone and whose destination is missing is set
    // aside; the store keeps working and reports it.
    const auto moved = s.movePages({page}, {a}, test::date(2));
    const QString batch =
        entries() + "/.folder-moves/" + JournalEntryFile::uuidText(QUuid::createUuid());
    // The manifest is a JSON array of relative paths. Swapping the digest for 64 times "f" keeps
    // the name well-formed but makes it point at a revision that does not exist.
    QByteArray manifest = "[\"" + moved.first().relativePath().toUtf8() + "\"]";
    manifest.replace(moved.first().digest.toUtf8(), QByteArray(64, 'f'));
    test::writeFile(batch + "/manifest.json", manifest);
    // Reading the contents is what triggers the recovery.
    const auto contents = s.contents();
    EXPECT_EQ(contents.quarantined.size(), 1);
    // The folder, the page's first revision and the moved one. The file named in the manifest is
    // not counted.
    EXPECT_EQ(contents.files.size(), 3);
    EXPECT_FALSE(QFileInfo::exists(batch));
}

} // namespace
} // namespace brivalen

namespace brivalen {
namespace {

// Every refusal of renameFolder, movePages and moveFolder writes nothing.
TEST_F(JournalFolderMovesTest, RefusalsOfRenamesAndMovesWriteNothing)
{
    const auto s = store();
    QUuid a, b, gone, p, j;
    const auto folderA = make(s, JournalDocument::Kind::folder, {}, "A", &a);
    const auto folderB = make(s, JournalDocument::Kind::folder, {a}, "B", &b);
    // Trashing returns a new revision, and it is this one that the rows need: the former file
    // would be refused for being out of date.
    const auto trashedFolder =
        s.trashEntry(make(s, JournalDocument::Kind::folder, {}, "Corbeille", &gone), test::date(2));
    const auto pageP = make(s, JournalDocument::Kind::page, {}, "P", &p);
    auto journalFields = test::fields("Entrée du journal");
    // The journal entry has no document at all, unlike the pages and folders around it, so the
    // rows can show that it counts as neither.
    j = journalFields.id;
    const auto journal = s.createEntry(journalFields);
    const auto trashedPage =
        s.trashEntry(make(s, JournalDocument::Kind::page, {}, "Jetée"), test::date(2));
    QList<QUuid> tooDeep;
    for (int index = 0; index < 13; ++index)
        tooDeep.append(QUuid::createUuid());

    // Each row is one call that must fail; the lambdas capture by reference and run later in the
    // loop. The name of 101 times U+00E9 takes 202 bytes in UTF-8, so the limit of 200 counts
    // bytes and not characters.
    const struct {
        const char *name;
        std::function<void()> call;
    } rows[] = {
        {"rename a page", [&] { s.renameFolder(pageP, "Nom", test::date(3)); }},
        {"rename a journal entry", [&] { s.renameFolder(journal, "Nom", test::date(3)); }},
        {"rename a trashed folder", [&] { s.renameFolder(trashedFolder, "Nom", test::date(3)); }},
        {"rename to blanks", [&] { s.renameFolder(folderA, " \n\t ", test::date(3)); }},
        {"rename across lines", [&] { s.renameFolder(folderA, "Un\nDeux", test::date(3)); }},
        {"rename beyond 200 bytes",
         [&] { s.renameFolder(folderA, QString(101, QChar(0xE9)), test::date(3)); }},
        {"move a folder as a page", [&] { s.movePages({folderA}, {}, test::date(3)); }},
        {"move a journal entry as a page", [&] { s.movePages({journal}, {a}, test::date(3)); }},
        {"move a trashed page", [&] { s.movePages({trashedPage}, {a}, test::date(3)); }},
        {"move a page into a trashed folder", [&] { s.movePages({pageP}, {gone}, test::date(3)); }},
        {"move a page into itself", [&] { s.movePages({pageP}, {p}, test::date(3)); }},
        {"move a page into an unknown folder",
         [&] { s.movePages({pageP}, {QUuid::createUuid()}, test::date(3)); }},
        {"move a page along a broken path", [&] { s.movePages({pageP}, {b}, test::date(3)); }},
        {"move a page along a path named twice",
         [&] {
             s.movePages({pageP}, {a, a}, test::date(3));
         }},
        {"move a page below 12 folders", [&] { s.movePages({pageP}, tooDeep, test::date(3)); }},
        {"move a page as a folder", [&] { s.moveFolder(pageP, {a}, test::date(3)); }},
        {"move a trashed folder", [&] { s.moveFolder(trashedFolder, {a}, test::date(3)); }},
        {"move a folder into itself", [&] { s.moveFolder(folderA, {a}, test::date(3)); }},
        {"move a folder into its own child",
         [&] {
             // The path {a, b} exists, but B lies in A, so the move would put A below itself.
             s.moveFolder(folderA, {a, b}, test::date(3));
         }},
        {"move a folder along a broken path", [&] { s.moveFolder(folderA, {b}, test::date(3)); }},
        {"move a folder into a trashed folder",
         [&] { s.moveFolder(folderB, {gone}, test::date(3)); }},
        {"move a folder into an entry", [&] { s.moveFolder(folderB, {j}, test::date(3)); }},
    };
    // Taken once before the loop, so every row is compared with the same untouched state and not
    // with what the row before left.
    const QStringList before = tree();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(errorOf(row.call), Case::invalidEntry);
        EXPECT_EQ(tree(), before);
    }

    // Once renamed, the folder's former revision is no longer current and is not moved.
    const auto renamed = s.renameFolder(folderA, "A renommé", test::date(4));
    const QStringList afterRename = tree();
    // Moving A to the top level, where it already is, still gives an error and not an empty
    // result, because the file passed in is out of date.
    EXPECT_EQ(errorOf([&] { s.moveFolder(folderA, {}, test::date(5)); }), Case::invalidEntry);
    EXPECT_EQ(tree(), afterRename);
    // The rename is still the current state after the refusal, and it changed the text without
    // touching the folder's place.
    EXPECT_EQ(current(s, a).text, "A renommé");
    EXPECT_EQ(current(s, a).document->folders, QList<QUuid>{});
    (void)renamed;
}

} // namespace
} // namespace brivalen
