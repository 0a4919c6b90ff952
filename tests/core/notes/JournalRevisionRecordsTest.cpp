/*
 * Checks the index built over a store's revision files, from which the current and the live
 * documents are worked out. Each test commits real entries through a JournalEntryStore, loads the
 * records, then asks which files remain once superseded, trashed, folder or damaged revisions are
 * accounted for. Files are never rewritten by an edit: a successor is a new file that names its
 * base. Loaded records are a snapshot, so a later commit appears only after a new load or a call
 * to index.
 */
#include "core/notes/JournalRevisionRecords.h"

#include "tests/core/journal/JournalFixtures.h"

#include <QFile>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class JournalRevisionRecordsTest : public test::StoreFixture {
protected:
    // Loads the base and commits it again with new text, so the entry id stays the same. Naming
    // the base in supersedes is what makes the base stop being current, and its file stays in the
    // store.
    JournalEntryFile commitSuccessor(const JournalEntryStore &s, const JournalEntryFile &base,
                                     const QString &text)
    {
        JournalEntry entry = s.load(base);
        entry.text = text;
        entry.schemaVersion = 2;
        entry.supersedes = QStringList{base.filename};
        entry.updatedAt = test::date(2);
        return s.commit(entry);
    }
};

TEST_F(JournalRevisionRecordsTest, EmptyStoreGivesEmptyRecords)
{
    const auto records = JournalRevisionRecords::load(store());
    EXPECT_TRUE(records.files.isEmpty());
    EXPECT_TRUE(records.headers.isEmpty());
    EXPECT_TRUE(JournalRevisionRecords::currentRevisionFiles(records.headers).isEmpty());
    EXPECT_TRUE(JournalRevisionRecords::liveDocumentFiles(records.headers).isEmpty());
}

TEST_F(JournalRevisionRecordsTest, CurrentAndLiveFilesFollowSupersedesTrashAndFolders)
{
    const auto s = store();
    const JournalEntryFile a = s.createEntry(test::fields("A"));
    const JournalEntryFile b = commitSuccessor(s, a, "B");
    const JournalEntryFile c = commitSuccessor(s, b, "C");

    auto folderFields = test::fields("Dossier");
    folderFields.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
    const JournalEntryFile folder = s.createEntry(folderFields);

    const JournalEntryFile trashedBase = s.createEntry(test::fields("Jeté"));
    const JournalEntryFile trashed = s.trashEntry(trashedBase, test::date(3));

    auto records = JournalRevisionRecords::load(s);
    // Six files: three revisions of the first entry, the folder, and the trashed entry's base with
    // the revision that trashing adds.
    EXPECT_EQ(records.headers.size(), 6);
    const auto current = JournalRevisionRecords::currentRevisionFiles(records.headers);
    EXPECT_TRUE(current.contains(c) && current.contains(folder) && current.contains(trashed));
    EXPECT_FALSE(current.contains(a) || current.contains(b) || current.contains(trashedBase));
    // The folder and the trashed revision are current, since nothing supersedes them, but neither
    // is a live document. Only c is left.
    EXPECT_EQ(JournalRevisionRecords::liveDocumentFiles(records.headers), QList{c});
    // The name index also covers superseded revisions.
    EXPECT_EQ(records.byFilename.value(b.filename), b);

    // Two heads of one entry: both current, the first by relative path is the live one.
    const JournalEntryFile head = commitSuccessor(s, b, "C bis");
    records = JournalRevisionRecords::load(s);
    const auto heads = JournalRevisionRecords::currentRevisionFiles(records.headers);
    EXPECT_TRUE(heads.contains(c) && heads.contains(head));
    // Which path sorts first is not known in advance, so the expected file is worked out here.
    const JournalEntryFile first = c.relativePath() < head.relativePath() ? c : head;
    EXPECT_EQ(JournalRevisionRecords::liveDocumentFiles(records.headers), QList{first});
}

TEST_F(JournalRevisionRecordsTest, DamagedRevisionIsLeftOutAndItsBaseComesBack)
{
    const auto s = store();
    const JournalEntryFile a = s.createEntry(test::fields("A"));
    const JournalEntryFile b = commitSuccessor(s, a, "B");
    // One added space is enough for the revision to be rejected on reading. It stays in the file
    // listing but gets no header, and as supersedes is taken from headers, nothing replaces a any
    // more.
    QFile file(s.fileURL(b));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(" ");
    file.close();
    const auto records = JournalRevisionRecords::load(s);
    EXPECT_TRUE(records.files.contains(b));
    EXPECT_FALSE(records.headers.contains(b));
    EXPECT_EQ(JournalRevisionRecords::currentRevisionFiles(records.headers), QList{a});
}

TEST_F(JournalRevisionRecordsTest, FingerprintsAndCommittedRevisionsAreIndexed)
{
    const auto s = store();
    const QString fingerprint(64, QLatin1Char('a'));
    JournalEntry entry = JournalEntry::make(test::fields("Importée"));
    entry.openSource = OpenJournalSource{QStringLiteral("Notes/a.md"), QString(), fingerprint};
    const JournalEntryFile first = s.commit(entry);
    auto records = JournalRevisionRecords::load(s);
    EXPECT_EQ(records.byFingerprint.value(fingerprint), first);

    // The same entry is committed again with other text and the same fingerprint. The records were
    // loaded before this commit, so index is the only way the second file gets in, and it takes
    // over the fingerprint from the first.
    entry.text = QStringLiteral("Encore");
    const JournalEntryFile second = s.commit(entry);
    records.index(second, s.header(second));
    EXPECT_EQ(records.byFingerprint.value(fingerprint), second);
    EXPECT_EQ(records.byFilename.value(second.filename), second);
    EXPECT_FALSE(records.files.contains(second)); // the listing is not touched
}

TEST_F(JournalRevisionRecordsTest, CancelledLoadingThrows)
{
    const auto s = store();
    // One entry is stored so that loading has something to read when the callback asks it to stop.
    // Cancelling throws rather than returning partial records.
    s.createEntry(test::fields("A"));
    EXPECT_THROW(JournalRevisionRecords::load(s, [] { return true; }), CancellationError);
}

} // namespace
} // namespace brivalen
