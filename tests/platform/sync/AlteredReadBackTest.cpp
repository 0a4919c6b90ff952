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
    // Other bytes than `bytes`: of the same size, or one byte longer.
    static QByteArray altered(QByteArray bytes, bool sameSize)
    {
        if (sameSize)
            bytes[0] = char(~bytes[0]);
        else
            bytes.append(' ');
        return bytes;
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

// A purge record the server changed right after receiving it is reported, and the record kept
// here stays as it was written; another device takes nothing of the altered copy.
TEST_P(AlteredReadBackTest, APurgeRecordReadBackAlteredIsNotTakenIn)
{
    Device device("device-A");
    const JournalEntryFile file = journal(device).createEntry(fields("À supprimer"));
    journal(device).trashEntry(file, QDateTime::currentDateTimeUtc());
    emptyTrash(device);
    const QString records = device.layout().root() + "/entries/.purged";
    const QMap<QString, QByteArray> local = tree(records);
    ASSERT_EQ(local.size(), 1);
    const QString name = local.firstKey().mid(1);
    alterAfterUpload(remoteEntries() + ".purged/" + name);

    const SyncOutcome outcome = sync(device);
    EXPECT_EQ(anomalyTexts(outcome),
              QStringList{"fichier étranger ignoré dans le registre des suppressions"});
    EXPECT_EQ(tree(records), local);
    EXPECT_EQ(readFile(folder() + "/entries/.purged/" + name), local.first() + " ");

    Device second("device-B");
    const SyncOutcome received = sync(second);
    EXPECT_EQ(anomalyTexts(received),
              QStringList{"fichier étranger ignoré dans le registre des suppressions"});
    EXPECT_TRUE(tree(second.layout().root() + "/entries/.purged").isEmpty());
}

// Memo audio that the server holds with other bytes right after its upload is reported with its
// exact fault, and the memo is not counted as backed up: whether the server gives the checksum
// of what it holds or the run reads the audio back. The next run sends it again.
TEST_P(AlteredReadBackTest, MemoAudioAlteredAfterItsUploadIsNotCountedAsBackedUp)
{
    struct Row {
        const char *name;
        bool serverChecksum; // else the server refuses to give one, and the audio is read back
        bool sameSize;       // else one byte is added
    };
    const Row rows[] = {
        {"checksum given by the server", true, false},
        {"read back, another size", false, false},
        {"read back, the same size", false, true},
    };
    int index = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Device device("device-A");
        const Memo memo = device.addMemo(1);
        const MemoID &id = memo.metadata.id;
        const QString root = remoteRoot() + '/' + QString::number(++index);
        const QString audio = root + memo.audioURL.mid(device.layout().root().size());
        const QString stored = server().emulatorFolder() + audio;
        control("reset", {});
        if (!row.serverChecksum)
            fault({{"method", "PATCH"}, {"path", audio}, {"status", 405}});
        // Altered just before the run asks what the server holds.
        bool acted = false;
        const auto alter = [&] { writeFile(stored, altered(readFile(stored), row.sameSize)); };
        const SyncOutcome outcome =
            device
                .engine(url(), server(), root,
                        actingBefore(row.serverChecksum ? HTTPRequest::Method::patch
                                                        : HTTPRequest::Method::get,
                                     memo.metadata.audio.file, alter, acted))
                ->sync();
        ASSERT_TRUE(acted);
        const SyncAnomaly expected = row.sameSize || row.serverChecksum
                                         ? SyncAnomaly::checksumMismatch(id, audio)
                                         : SyncAnomaly::audioMismatch(id, 2000, 2001);
        EXPECT_EQ(outcome.anomalies, QList<SyncAnomaly>{expected});
        EXPECT_TRUE(outcome.uploadedAudio.isEmpty());
        EXPECT_TRUE(outcome.verifiedByDownload.isEmpty());
        EXPECT_FALSE(device.stateStore().load()->memoState(id).audioVerified);

        const SyncOutcome next = device.engine(url(), server(), root)->sync();
        EXPECT_TRUE(next.hasNoAnomalies());
        EXPECT_EQ(next.uploadedAudio, QList<MemoID>{id});
        EXPECT_EQ(readFile(stored), readFile(memo.audioURL));
        EXPECT_TRUE(device.stateStore().load()->memoState(id).audioVerified);
    }
}

// Memo audio served with other bytes than its record names is never installed: the exact fault
// is reported and the memo is not counted as held here.
TEST_P(AlteredReadBackTest, MemoAudioServedAlteredIsNotInstalled)
{
    Device first("device-A");
    const Memo memo = first.addMemo(1);
    first.engine(url(), server(), remoteRoot())->sync();
    const QString audio = remoteRoot() + memo.audioURL.mid(first.layout().root().size());
    const QString stored = server().emulatorFolder() + audio;
    const QByteArray original = readFile(stored);
    struct Row {
        const char *name;
        bool sameSize; // else one byte is added after the listing, before the download
    };
    for (const Row row : {Row{"the same size", true}, Row{"another size", false}}) {
        SCOPED_TRACE(row.name);
        control("reset", {});
        writeFile(stored, original);
        Device second("device-B");
        bool acted = false;
        const auto alter = [&] { writeFile(stored, altered(original, row.sameSize)); };
        const SyncOutcome outcome =
            second
                .engine(
                    url(), server(), remoteRoot(),
                    actingBefore(HTTPRequest::Method::get, memo.metadata.audio.file, alter, acted))
                ->sync();
        ASSERT_TRUE(acted);
        const MemoID &id = memo.metadata.id;
        // The first try reports the exact fault; a later pass of the run may try once more, with
        // no size listed to compare, and meet the checksum.
        ASSERT_FALSE(outcome.anomalies.isEmpty());
        EXPECT_EQ(outcome.anomalies.first(), row.sameSize
                                                 ? SyncAnomaly::checksumMismatch(id, audio)
                                                 : SyncAnomaly::audioMismatch(id, 2001, 2000));
        for (const SyncAnomaly &anomaly : outcome.anomalies.mid(1))
            EXPECT_EQ(anomaly, SyncAnomaly::checksumMismatch(id, audio));
        EXPECT_TRUE(outcome.downloaded.isEmpty());
        const QList<Memo> memos = second.store().contents().memos;
        ASSERT_EQ(memos.size(), 1);
        EXPECT_FALSE(QFileInfo::exists(memos[0].audioURL));
        EXPECT_TRUE(QDir(second.syncFolder() + "/scratch").isEmpty());
        EXPECT_FALSE(second.stateStore().load()->memoState(id).audioVerified);
    }
}

// A note the server changed right after receiving it is reported as not verified and is not
// recorded as sent; the vault keeps its notes and its journal as they were.
TEST_P(AlteredReadBackTest, ANoteReadBackAlteredIsNotRecordedAsSent)
{
    JournalDevice device("device-A");
    device.write(page("Relue"));
    const QString note = device.publish().state.notes.firstKey();
    const QMap<QString, QByteArray> notes = mirrorTree(device.layout().root());
    const QHash<QUuid, JournalEntry> entries = device.entries();
    control("reset", {});
    fault({{"method", "PUT"},
           {"path", remoteRoot() + '/' + note},
           {"rewrite", remoteRoot() + '/' + note}});

    const SyncOutcome outcome =
        device.journalEngine(url(), server(), remoteRoot(), revisionsOnServer(device))->sync();
    EXPECT_EQ(outcome.anomalies,
              QList<SyncAnomaly>{SyncAnomaly::actionFailed("envoi Markdown non vérifié", 200)});
    EXPECT_TRUE(device.stateStore().load()->openJournalNotes.isEmpty());
    EXPECT_EQ(readFile(folder() + '/' + note), notes.value(note) + " ");
    EXPECT_EQ(mirrorTree(device.layout().root()), notes);
    EXPECT_EQ(journal(device).contents().files.size(), entries.size());
    EXPECT_EQ(device.entries(), entries);
}

INSTANTIATE_TEST_SUITE_P(Emulated, AlteredReadBackTest, ::testing::Values("emulated"));

} // namespace
} // namespace brivalen::test
