#include "core/journal/JournalEntryError.h"
#include "tests/platform/sync/JournalSyncFixture.h"

namespace brivalen::test {
namespace {

class DeletionRegistryPassTest : public JournalSyncFixture {
protected:
    QString remoteFolder() const { return (emulated() ? emulatedFolder() : apacheFolder()); }

    static QStringList revisionNames(const QString &entries)
    {
        QStringList names;
        for (const QString &path : tree(entries).keys()) {
            if (path.endsWith(".entry"))
                names.append(path);
        }
        return names;
    }
};

// An entry trashed on one device and purged: its revisions leave the server and the other
// device, its payload leaves both devices, and the record is on both sides.
TEST_P(DeletionRegistryPassTest, EntryTrashedThenPurgedLeavesEverySide)
{
    Device first("device-A");
    Device second("device-B");
    JournalEntry::Fields photo = fields("Photo à supprimer");
    photo.photo = jpeg(4000);
    const JournalEntryFile file = journal(first).createEntry(photo);
    const JournalEntryFile kept = journal(first).createEntry(fields("Gardée"));
    sync(first);
    sync(second);
    ASSERT_EQ(journal(second).contents().files.size(), 2);

    journal(first).trashEntry(file, QDateTime::currentDateTimeUtc());
    sync(first);
    sync(second);
    emptyTrash(first);
    const SyncOutcome purge = sync(first);
    EXPECT_TRUE(purge.hasNoAnomalies()) << anomalyTexts(purge).join(", ").toStdString();
    EXPECT_EQ(purge.removedRemoteFiles.size(), 2); // the revision and its trashed successor

    const SyncOutcome received = sync(second);
    EXPECT_TRUE(received.journalPurgesChanged);
    EXPECT_TRUE(received.hasNoAnomalies()) << anomalyTexts(received).join(", ").toStdString();
    for (const Device *device : {&first, &second}) {
        EXPECT_EQ(journal(*device).contents().files, QList{kept});
        EXPECT_TRUE(tree(device->layout().root() + "/entries/.media").isEmpty());
    }
    EXPECT_EQ(revisionNames(remoteFolder() + "/entries"),
              revisionNames(first.layout().root() + "/entries"));
    const auto records = tree(first.layout().root() + "/entries/.purged");
    EXPECT_EQ(records.size(), 1);
    EXPECT_EQ(tree(second.layout().root() + "/entries/.purged"), records);
    EXPECT_EQ(tree(remoteFolder() + "/entries/.purged"), records);

    // Nothing more to carry.
    const SyncOutcome settled = sync(second);
    EXPECT_FALSE(settled.journalPurgesChanged);
    EXPECT_TRUE(settled.removedRemoteFiles.isEmpty());
}

// A memo purged on one device while it is live, and edited, on the other: it leaves the server,
// and the other device keeps its copy in its trash, edit included, without sending it back.
TEST_P(DeletionRegistryPassTest, MemoPurgedOnOneDeviceGoesToTheOthersTrash)
{
    Device first("device-A");
    Device second("device-B");
    const Memo memo = first.addMemo(1);
    first.addMemo(2);
    sync(first);
    sync(second);
    ASSERT_EQ(second.store().contents().memos.size(), 2);
    MemoMetadata edited = memo.metadata;
    for (const Memo &copy : second.store().contents().memos) {
        if (copy.metadata.id == memo.metadata.id)
            edited = copy.metadata;
    }
    edited.title = "Modifié sur B";
    edited.updatedAt.title = QDateTime::currentDateTimeUtc();
    second.store().update(edited);

    first.store().trash(memo, QDateTime::currentDateTimeUtc());
    sync(first);
    emptyTrash(first);
    const SyncOutcome purge = sync(first);
    EXPECT_FALSE(purge.removedRemoteFiles.isEmpty());

    const SyncOutcome received = sync(second);
    EXPECT_TRUE(received.journalPurgesChanged);
    EXPECT_TRUE(received.hasNoAnomalies()) << anomalyTexts(received).join(", ").toStdString();
    const QList<Memo> live = second.store().contents().memos;
    ASSERT_EQ(live.size(), 1);
    EXPECT_NE(live.first().metadata.id, memo.metadata.id);
    const QList<Memo> trashed = second.store().trashContents().memos;
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_EQ(trashed.first().metadata.title, "Modifié sur B");
    EXPECT_TRUE(QFileInfo::exists(trashed.first().audioURL));

    // No file of the memo is left on the server, and none comes back.
    const SyncOutcome again = sync(second);
    EXPECT_TRUE(again.hasNoAnomalies());
    for (const QString &path : tree(remoteFolder()).keys())
        EXPECT_FALSE(path.contains(memo.metadata.id.rawValue())) << path.toStdString();
    EXPECT_EQ(second.store().trashContents().memos.size(), 1);
}

// One stray file in the registry, and a record whose bytes are not what its name says: both are
// skipped with one anomaly, and the rest of the run goes on.
TEST_P(DeletionRegistryPassTest, StrayFilesInTheRegistryAreSkippedWithOneAnomaly)
{
    Device device("device-A");
    device.addMemo(1);
    const JournalEntryFile file = journal(device).createEntry(fields("À supprimer"));
    journal(device).trashEntry(file, QDateTime::currentDateTimeUtc());
    emptyTrash(device);
    const QString registry = remoteRoot() + "/entries/.purged";
    putRemote(url(), registry + "/LISEZMOI.txt", "notes");
    putRemote(url(), registry + "/" + QString(64, 'a') + ".purge", R"({"names":[]})");
    if (!emulated())
        ageFiles(apacheFolder());

    const SyncOutcome outcome = sync(device);
    EXPECT_EQ(anomalyTexts(outcome),
              QStringList{"fichier étranger ignoré dans le registre des suppressions"});
    EXPECT_EQ(outcome.uploadedAudio.size(), 1);
    EXPECT_EQ(tree(remoteFolder() + "/entries/.purged").size(), 3);
    EXPECT_EQ(tree(device.layout().root() + "/entries/.purged").size(), 1);

    // The vault resolution still refuses a registry it cannot read.
    SyncOutcome listing;
    auto made = engine(device);
    try {
        DeletionRegistryPass(*made).listRemotePurgeRecords(registry, listing);
        FAIL() << "a stray file was listed";
    } catch (const JournalEntryError &error) {
        EXPECT_EQ(error.errorCase(), JournalEntryError::Case::invalidFilename);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, DeletionRegistryPassTest,
                         ::testing::Values("apache", "emulated"));

} // namespace
} // namespace brivalen::test
