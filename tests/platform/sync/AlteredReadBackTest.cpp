#include "tests/platform/sync/JournalSyncFixture.h"

namespace brivalen::test {
namespace {

// A server that holds other bytes than those sent or named: what a run reads back or receives is
// checked, the exact anomaly is reported, and nothing of the other bytes is recorded or installed.
class AlteredReadBackTest : public JournalSyncFixture {
protected:
    QString remoteEntries() const { return remoteRoot() + "/entries/"; }
    // An entry with a photo, its payload kept apart under the name of its digest.
    static JournalEntryFile writePhoto(const Device &device)
    {
        JournalEntry::Fields photo = fields("Photo");
        photo.photo = jpeg(3000);
        return journal(device).createEntry(photo);
    }
    // A fault that changes the file right after the upload to it.
    void alterAfterUpload(const QString &path)
    {
        control("reset", {});
        fault({{"method", "PUT"}, {"path", path}, {"rewrite", path}});
    }
};

// A revision the server changed right after receiving it is not recorded as sent.
TEST_P(AlteredReadBackTest, ARevisionReadBackAlteredIsNotRecorded)
{
    Device device("device-A");
    const JournalEntryFile file = journal(device).createEntry(fields("Texte"));
    const QByteArray local = readFile(journal(device).fileURL(file));
    alterAfterUpload(remoteEntries() + file.relativePath());
    const SyncOutcome outcome = sync(device);
    EXPECT_EQ(anomalyTexts(outcome), QStringList{"envoi du journal altéré"});
    EXPECT_EQ(outcome.uploadedJournalEntries, 0);
    EXPECT_FALSE(device.stateStore().load()->journalEntries.contains(file.relativePath()));
    EXPECT_EQ(readFile(journal(device).fileURL(file)), local);
    EXPECT_EQ(readFile(folder() + "/entries/" + file.relativePath()), local + " ");
}

// A payload the server changed right after receiving it is not recorded as sent, and neither is
// the revision that needs it.
TEST_P(AlteredReadBackTest, AMediaReadBackAlteredIsNotRecorded)
{
    Device device("device-A");
    const JournalEntryFile file = writePhoto(device);
    const QString media = ".media/" + *journal(device).mediaDigest(file) + ".media";
    alterAfterUpload(remoteEntries() + media);
    const SyncOutcome outcome = sync(device);
    EXPECT_EQ(anomalyTexts(outcome), QStringList{"média du journal indisponible"});
    const VaultSyncState state = *device.stateStore().load();
    EXPECT_FALSE(state.journalEntries.contains(media));
    EXPECT_FALSE(state.journalEntries.contains(file.relativePath()));
    EXPECT_EQ(outcome.uploadedJournalEntries, 0);
}

// A payload that is not what its name says, on the server, is never installed, nor is the
// revision that needs it.
TEST_P(AlteredReadBackTest, AnAlteredMediaIsNotInstalled)
{
    Device first("device-A");
    Device second("device-B");
    const JournalEntryFile file = writePhoto(first);
    sync(first);
    const QString digest = *journal(first).mediaDigest(file);
    writeFile(folder() + "/entries/.media/" + digest + ".media", jpeg(3000, 'z'));

    const SyncOutcome outcome = sync(second);
    EXPECT_EQ(anomalyTexts(outcome), QStringList{"entrée de journal absente ou altérée"});
    EXPECT_EQ(outcome.downloadedJournalEntries, 0);
    EXPECT_TRUE(journal(second).contents().files.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(journal(second).mediaLocation(digest)));
}

INSTANTIATE_TEST_SUITE_P(Emulated, AlteredReadBackTest, ::testing::Values("emulated"));

} // namespace
} // namespace brivalen::test
