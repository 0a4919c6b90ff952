/*
 * Checks how one entry of a WebDAV folder listing is sorted while the remote journal is walked.
 * The classifier gets the entries root, the folder that was listed and one entry, and adds to a
 * listing a revision, a media payload or a folder to list next, or nothing at all. A table covers
 * the layout rules, a loop covers the depth limit under the pages folder, and the last test covers
 * a server that spells accented letters in another Unicode form.
 */
#include "core/sync/JournalEntriesPass.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Names of one listing: the remote entries folder, an entry, a folder and a digest.
struct ListingNames {
    // The tests unpack these fields by position, and all four are strings: changing their order
    // would still compile but would swap the names in every test.
    QString entries = QStringLiteral("/Brivalen/entries");
    QString entry = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    QString folder = QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7");
    QString digest = QString(64, QLatin1Char('a'));
};

// Builds a live entry with a fixed ETag; pass true for a folder. Deletion is a flag that the
// caller sets afterwards.
WebDAVEntry listed(const QString &path, bool collection = false)
{
    WebDAVEntry item;
    item.path = path;
    item.isCollection = collection;
    item.etag = QStringLiteral("e1");
    return item;
}

// One entry of a listing and what the pass makes of it.
struct Row {
    const char *name;
    QString listedFolder;
    WebDAVEntry entry;
    enum { nothing, revision, media, folderToList } kind;
    // What the listing must hold: for a revision its path below the entries root, for a payload
    // its bare digest, for a folder its full path without a closing slash. It stays empty when
    // nothing is expected.
    QString key;
};

TEST(JournalEntriesListingTest, EachListedEntryIsSortedByTheLayout)
{
    const auto [entries, entry, folder, digest] = ListingNames();
    const QString journal = entries + "/journal";
    // A revision is named after its entry, then its digest. The entry part must match the folder
    // that holds it, which is why the same name under another entry's folder is ignored.
    const QString revision = entry + "." + digest + ".entry";
    // This path is one that the revision row accepts, so the deletion flag alone makes it ignored.
    WebDAVEntry deleted = listed(journal + "/" + entry + "/" + revision);
    deleted.isDeleted = true;
    // A server includes the listed folder in its own answer; taking it as a folder to list would
    // make the walk repeat itself. Only direct children count, so a grandchild is ignored even
    // when its name is valid. IDs and digests must be in lower case.
    const std::vector<Row> rows = {
        {"the listed folder itself", entries, listed(entries + "/", true), Row::nothing, {}},
        {"journal folder", entries, listed(journal + "/", true), Row::folderToList, journal},
        {"pages folder", entries, listed(entries + "/pages", true), Row::folderToList,
         entries + "/pages"},
        {"media folder", entries, listed(entries + "/.media/", true), Row::folderToList,
         entries + "/.media"},
        {"registry is not listed", entries, listed(entries + "/.purged", true), Row::nothing, {}},
        {"revision at the top", entries, listed(entries + "/" + revision), Row::revision, revision},
        {"other file at the top", entries, listed(entries + "/LISEZMOI.txt"), Row::nothing, {}},
        {"entry folder", journal, listed(journal + "/" + entry, true), Row::folderToList,
         journal + "/" + entry},
        {"upper-case entry folder",
         journal,
         listed(journal + "/" + entry.toUpper(), true),
         Row::nothing,
         {}},
        {"third level under journal",
         journal + "/" + entry,
         listed(journal + "/" + entry + "/" + folder, true),
         Row::nothing,
         {}},
        {"revision", journal + "/" + entry, listed(journal + "/" + entry + "/" + revision),
         Row::revision, "journal/" + entry + "/" + revision},
        {"revision outside its entry's folder",
         journal + "/" + folder,
         listed(journal + "/" + folder + "/" + revision),
         Row::nothing,
         {}},
        {"deleted revision", journal + "/" + entry, deleted, Row::nothing, {}},
        {"grandchild", journal, listed(journal + "/" + entry + "/" + revision), Row::nothing, {}},
        {"outside the folder",
         journal,
         listed("/Autre/entries/journal/" + entry, true),
         Row::nothing,
         {}},
        {"payload", entries + "/.media", listed(entries + "/.media/" + digest + ".media"),
         Row::media, digest},
        {"payload of 63 digits",
         entries + "/.media",
         listed(entries + "/.media/" + digest.left(63) + ".media"),
         Row::nothing,
         {}},
        {"upper-case payload",
         entries + "/.media",
         listed(entries + "/.media/" + digest.toUpper() + ".media"),
         Row::nothing,
         {}},
        {"folder in the media folder",
         entries + "/.media",
         listed(entries + "/.media/" + digest + ".media", true),
         Row::nothing,
         {}},
    };
    for (const Row &row : rows) {
        // A new listing for each row, so that the sizes below count this entry alone.
        JournalEntriesPass::RemoteListing listing;
        JournalEntriesPass::classify(entries, row.listedFolder, row.entry, listing);
        // The sum over the three groups catches an entry put in a wrong group or in two at once;
        // the switch then checks its key.
        EXPECT_EQ(listing.revisions.size() + listing.media.size() + listing.folders.size(),
                  row.kind == Row::nothing ? 0 : 1)
            << row.name;
        switch (row.kind) {
        case Row::nothing:
            break;
        case Row::revision:
            EXPECT_TRUE(listing.revisions.contains(row.key)) << row.name;
            break;
        case Row::media:
            EXPECT_TRUE(listing.media.contains(row.key)) << row.name;
            break;
        case Row::folderToList:
            EXPECT_EQ(listing.folders, QStringList{row.key}) << row.name;
            break;
        }
    }
}

TEST(JournalEntriesListingTest, PagesAreFollowedDownToFourteenParts)
{
    const QString entries = ListingNames().entries;
    QString relative = "pages";
    // The count includes the pages folder itself: at 2 the path is pages and one ID. With 14
    // parts, pages and thirteen IDs, the folder is still followed; with 15 it is left out.
    for (int parts = 2; parts <= 15; ++parts) {
        relative += "/" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Drops the last part, so that the new folder is a direct child of the one listed and
        // depth alone decides.
        const QString parent = entries + "/" + relative.section('/', 0, -2);
        JournalEntriesPass::RemoteListing listing;
        JournalEntriesPass::classify(entries, parent, listed(entries + "/" + relative, true),
                                     listing);
        EXPECT_EQ(listing.folders.size(), parts <= 14 ? 1 : 0) << parts;
    }
}

// A server may answer with the remote root in decomposed form: the listing still sees it.
TEST(JournalEntriesListingTest, DecomposedRootIsTheSameFolder)
{
    const auto [entries, entry, folder, digest] = ListingNames();
    const QString root = QStringLiteral("/Souvenirs d\u00e9j\u00e0/entries");
    const QString decomposed = root.normalized(QString::NormalizationForm_D);
    // Without this the test could pass for nothing: the strings must differ in their code units,
    // the accented letters being split into a base letter and a combining mark in the second.
    ASSERT_NE(root, decomposed);
    JournalEntriesPass::RemoteListing listing;
    JournalEntriesPass::classify(
        root, root + "/journal/" + entry,
        listed(decomposed + "/journal/" + entry + "/" + entry + "." + digest + ".entry"), listing);
    // Revision keys are relative to the root, so the spelling used by the server does not show in
    // them.
    EXPECT_EQ(listing.revisions.keys(),
              QStringList{"journal/" + entry + "/" + entry + "." + digest + ".entry"});
    JournalEntriesPass::classify(root, root, listed(decomposed + "/journal", true), listing);
    // The folder is listed under the name the server gave.
    EXPECT_EQ(listing.folders, QStringList{decomposed + "/journal"});
}

} // namespace
} // namespace brivalen
