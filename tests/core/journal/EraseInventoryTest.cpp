/*
 * Builds a real vault in a temporary folder and compares what VaultEraser::inventory counts with
 * what was put there. The memo and journal stores fill the vault through their own operations,
 * while damaged files and leftover captures are written straight to disk. Failures come from a
 * FaultInjectingFileSystem laid over the real one: an unreadable journal or pending folder makes
 * its own count unknown, whereas a failed search for conflict copies makes the whole inventory
 * throw. The last test covers removeIfPresent.
 */
#include "core/journal/EraseInventory.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryStore.h"
#include "core/vault/FileSystemMemoStore.h"
#include "core/vault/PendingRecording.h"
#include "core/vault/VaultStatistics.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::utc;

// A real vault in a temporary folder: memos, trash, conflict copies, captures and a journal.
class EraseInventoryTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so m_dir must stay declared before m_layout,
    // which takes its path, and m_layout before m_memos. In reverse, the temporary folder is
    // destroyed last, after the objects that point into it.
    EraseInventoryTest()
        : m_layout(m_dir.filePath("Vault"))
        , m_memos(m_layout)
    {
        QDir().mkpath(m_layout.root());
    }

    // The number serves as the day in March 2024, so it must be a valid day, and also keeps source
    // names apart. The file holds 5 bytes whatever size is given: only the metadata carries bytes,
    // which lets the tests tell a recorded size from a measured one.
    Memo inserted(int number, qint64 bytes)
    {
        const QString source = m_dir.filePath(QString("incoming/a%1.m4a").arg(number));
        test::writeFile(source, "AUDIO");
        MemoMetadata metadata = test::sampleMetadata(utc(2024, 3, number, 9), number);
        metadata.audio.bytes = bytes;
        return m_memos.insert(source, metadata);
    }

    JournalEntryStore journal() const
    {
        return JournalEntryStore(m_layout, std::make_shared<Sha256ChecksumProvider>());
    }

    static JournalEntry::Fields entryFields(const QString &text)
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = utc(2024, 3, 1, 10);
        fields.text = text;
        return fields;
    }

    QTemporaryDir m_dir;
    VaultLayout m_layout;
    FileSystemMemoStore m_memos;
};

// The journal and capture counts are optional, and an empty optional doesn't equal 0, so the two
// explicit checks prove a known zero even if a default Inventory were to leave them unset.
TEST_F(EraseInventoryTest, EmptyVaultCountsSevenZeros)
{
    const VaultEraser::Inventory inventory = VaultEraser::inventory(m_layout);
    EXPECT_EQ(inventory, VaultEraser::Inventory());
    EXPECT_EQ(inventory.journalEntries, 0);
    EXPECT_EQ(inventory.pendingCaptures, 0);
}

TEST_F(EraseInventoryTest, CountsARealVaultWithPurgeRecords)
{
    inserted(1, 1000);
    const Memo trashed = inserted(2, 300);
    const Memo withoutAudio = inserted(3, 50);
    QFile::remove(withoutAudio.audioURL); // still counts its recorded size
    const QString metadataName = QFileInfo(trashed.metadataURL).fileName();
    for (const char *device : {"Portable", "Bureau"})
        m_memos.writeConflictCopy(
            "{}", VaultLayout::conflictCopyName(metadataName, device, utc(2024, 3, 3)), trashed);
    m_memos.trash(trashed, utc(2024, 4, 1));
    // One truncated file among the memos and one that isn't JSON in the trash: together they give
    // the 2 unreadable files, and neither may raise the memo or trash count.
    test::writeFile(m_layout.memoDirectory(utc(2024, 3, 1)) + "/20240301T000000Z-casse.json", "{");
    test::writeFile(m_layout.trashDirectory(utc(2024, 4, 1)) + "/20240301T000000Z-casse.json",
                    "pas du JSON");

    // A journal entry with three revisions, a page with one, and an entry purged from the
    // journal trash together with a memo: the purge record stays in the store.
    const JournalEntryStore store = journal();
    const QDateTime edit = utc(2024, 3, 2);
    JournalEntryFile entry = store.createEntry(entryFields("entrée"));
    // Each update starts from the file the previous one returned, so the three revisions form one
    // chain and count as a single entry.
    entry = store.updateEntry(entry, {"entrée, deux"}, edit);
    store.updateEntry(entry, {"entrée, trois"}, edit);
    auto page = entryFields("page");
    page.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    page.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("plan.pdf"), QByteArray("%PDF-1.4 plan")},
        {QUuid::createUuid(), QStringLiteral("devis.pdf"), QByteArray("%PDF-1.4 devis")}};
    store.createEntry(page);
    const JournalEntryFile gone = store.createEntry(entryFields("à jeter"));
    store.trashEntry(gone, edit);
    // The memo id only has to be named in the purge: no such memo was inserted in this vault, and
    // the return value 1 counts the journal entry alone.
    const MemoID purgedMemo = test::memoID(utc(2024, 1, 1), 9);
    EXPECT_EQ(store.purgeTrash({purgedMemo}), 1);
    ASSERT_EQ(store.purgeRecords().size(), 1);

    // A capture left behind in ".pending".
    test::writeFile(m_layout.pendingDirectory() + "/" +
                        PendingRecording::captureFileName(test::memoID(utc(2024, 3, 9), 7)),
                    "CAPTURE");

    const VaultEraser::Inventory inventory = VaultEraser::inventory(m_layout);
    EXPECT_EQ(inventory.memos, 2);
    // The entry and the page each by their name, and the files attached to the page.
    EXPECT_EQ(inventory.journalEntries, 1);
    EXPECT_EQ(inventory.journalPages, 1);
    EXPECT_EQ(inventory.journalAttachments, 2);
    EXPECT_EQ(inventory.trashedMemos, 1);
    EXPECT_EQ(inventory.pendingCaptures, 1);
    EXPECT_EQ(inventory.conflictCopies, 2);
    EXPECT_EQ(inventory.unreadableFiles, 2);
    // 1350 in all, though each audio file was written with 5 bytes: the sum takes recorded sizes,
    // including the trashed memo's 300 and the 50 of the memo whose audio is gone.
    EXPECT_EQ(inventory.audioBytes, 1000 + 300 + 50);

    // The status screen's figures of the same vault agree.
    const VaultStatistics statistics =
        VaultStatistics::of(m_memos.contents().memos, m_memos.trashContents().memos);
    EXPECT_EQ(statistics.memoCount, inventory.memos);
    EXPECT_EQ(statistics.trashedCount, inventory.trashedMemos);
    EXPECT_EQ(statistics.audioBytes + statistics.trashedBytes, inventory.audioBytes);
    // Each sample memo lasts 61500 ms and only the two live ones are summed; the oldest and newest
    // dates are those of memos 1 and 3.
    EXPECT_EQ(statistics.totalDurationMs, 2 * 61500);
    EXPECT_EQ(statistics.oldest, utc(2024, 3, 1, 9));
    EXPECT_EQ(statistics.newest, utc(2024, 3, 3, 9));

    // Counting checked the purge record for real and left it where it was.
    EXPECT_EQ(store.purgeRecords().size(), 1);
    EXPECT_EQ(store.purgedMemoIDs(), QSet<MemoID>{purgedMemo});
    EXPECT_TRUE(store.contents().quarantined.isEmpty());
}

TEST_F(EraseInventoryTest, CountsThatCannotBeTakenAreUnknownNotZero)
{
    inserted(1, 1000);
    JournalEntryStore store = journal();
    store.createEntry(entryFields("entrée"));
    test::writeFile(m_layout.pendingDirectory() + "/" +
                        PendingRecording::captureFileName(test::memoID(utc(2024, 3, 9), 7)),
                    "CAPTURE");

    struct Row {
        const char *name;
        std::function<void(FaultInjectingFileSystem &)> breakIt;
        bool journalKnown;
        bool pendingKnown;
    };
    const QList<Row> rows{
        {"journal folder unreadable",
         [&](FaultInjectingFileSystem &fs) {
             fs.failOn(FileOperation::list, m_layout.root() + "/entries", EACCES);
         },
         false, true},
        {"purge records unreadable",
         [&](FaultInjectingFileSystem &fs) {
             // The folder is created through QDir, outside the faulty file system, so that there
             // is something to list. It stays on disk for the next row, where an empty purge
             // folder must leave the journal count known.
             fs.failOn(FileOperation::list, "/.purged", EIO);
             QDir().mkpath(m_layout.root() + "/entries/.purged");
         },
         false, true},
        {"pending folder unreadable",
         [&](FaultInjectingFileSystem &fs) {
             fs.failOn(FileOperation::list, m_layout.pendingDirectory(), EACCES);
         },
         true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto fs = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
        row.breakIt(*fs);
        const VaultEraser::Inventory inventory = VaultEraser::inventory(m_layout, fs);
        EXPECT_EQ(inventory.memos, 1);
        EXPECT_EQ(inventory.audioBytes, 1000);
        EXPECT_EQ(inventory.journalEntries,
                  row.journalKnown ? std::optional<qint64>(1) : std::nullopt);
        EXPECT_EQ(inventory.pendingCaptures,
                  row.pendingKnown ? std::optional<qint64>(1) : std::nullopt);
    }

    // A store folder that is a symbolic link is refused, hence unknown.
    QDir(m_layout.root()).rename("entries", "ailleurs");
    // The link leads to the same readable entries, so the unknown count comes from refusing the
    // link. Without the ASSERT, a failed link would leave no store folder at all, which is another
    // case.
    ASSERT_TRUE(QFile::link(m_layout.root() + "/ailleurs", m_layout.root() + "/entries"));
    EXPECT_EQ(VaultEraser::inventory(m_layout).journalEntries, std::nullopt);
}

TEST_F(EraseInventoryTest, FailsWhenConflictCopiesCannotBeListed)
{
    const Memo memo = inserted(1, 1000);
    // Both listings read this folder, so the fault can't tell them apart by path: it lets one list
    // call through and fails those after it.
    const QString folder = QFileInfo(memo.metadataURL).path();
    auto fs = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    // The listing of the memos passes; looking for the memo's conflict copies fails.
    fs->inject({FileOperation::list, folder, EIO, 1, -1});
    EXPECT_THROW(VaultEraser::inventory(m_layout, fs), FileSystemError);
}

TEST_F(EraseInventoryTest, RemoveIfPresent)
{
    const QString missing = m_dir.filePath("rien");
    EXPECT_NO_THROW(VaultEraser::removeIfPresent(missing));

    const QString folder = m_dir.filePath("dossier");
    test::writeFile(folder + "/a/b.txt", "b");
    // A hidden file, which a default QDir listing leaves out: if it were missed, the folder
    // wouldn't be empty and couldn't be removed.
    test::writeFile(folder + "/.cache", "c");
    const QString outside = m_dir.filePath("dehors");
    test::writeFile(outside + "/garde.txt", "g");
    ASSERT_TRUE(QFile::link(outside, folder + "/lien"));
    VaultEraser::removeIfPresent(folder);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo::exists(outside + "/garde.txt")); // links are not followed

    const QString file = m_dir.filePath("fichier.txt");
    test::writeFile(file, "f");
    VaultEraser::removeIfPresent(file);
    EXPECT_FALSE(QFileInfo::exists(file));

    auto fs = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    test::writeFile(file, "f");
    fs->failOn(FileOperation::removeFile, "fichier.txt", EACCES);
    EXPECT_THROW(VaultEraser::removeIfPresent(file, fs), FileSystemError);
    EXPECT_TRUE(QFileInfo::exists(file));
}

} // namespace
} // namespace brivalen
