#include "core/journal/JournalEntryError.h"
#include "tests/platform/sync/JournalSyncFixture.h"

namespace brivalen::test {
namespace {

class JournalEntriesPassTest : public JournalSyncFixture {
protected:
    // Three documents of every kind, two with media: a journal entry with a photo, a folder
    // and a page inside it with an attachment, and a plain entry.
    static QList<JournalEntryFile> writeJournal(const Device &device)
    {
        const JournalEntryStore store = journal(device);
        QList<JournalEntryFile> files;
        JournalEntry::Fields photo = fields("Avec une photo");
        photo.photo = jpeg(5000);
        files.append(store.createEntry(photo));
        JournalEntry::Fields folder = fields("Dossier");
        folder.document = JournalDocument{JournalDocument::Kind::folder, {}, {}};
        files.append(store.createEntry(folder));
        JournalEntry::Fields page = fields("Une page");
        page.document = JournalDocument{JournalDocument::Kind::page, {files.last().id}, {}};
        page.attachments = QList{JournalAttachment{QUuid::createUuid(), "note.txt", "texte"}};
        files.append(store.createEntry(page));
        files.append(store.createEntry(fields("Sans média")));
        return files;
    }

    // The journal store's files of a device, as the server's copy lays them out.
    static QMap<QString, QByteArray> entriesTree(const Device &device)
    {
        QMap<QString, QByteArray> files = tree(device.layout().root() + "/entries");
        files.removeIf([](const auto &item) { return item.key().startsWith("/.purged/"); });
        return files;
    }
    QMap<QString, QByteArray> remoteEntriesTree(const QString &root = {})
    {
        QMap<QString, QByteArray> files = tree(remoteFolder(root) + "/entries");
        files.removeIf([](const auto &item) { return item.key().startsWith("/.purged/"); });
        return files;
    }
    QString remoteFolder(const QString &root = {})
    {
        return (emulated() ? server().emulatorFolder() : server().davFolder()) +
               (root.isEmpty() ? remoteRoot() : root);
    }
};

TEST_P(JournalEntriesPassTest, EntriesWithMediaTravelFromOneDeviceToTheOther)
{
    Device first("device-A");
    Device second("device-B");
    writeJournal(first);

    const SyncOutcome up = sync(first);
    EXPECT_EQ(up.uploadedJournalEntries, 4);
    EXPECT_TRUE(up.hasNoAnomalies()) << anomalyTexts(up).join(", ").toStdString();
    const SyncOutcome down = sync(second);
    EXPECT_EQ(down.downloadedJournalEntries, 4);
    EXPECT_EQ(down.uploadedJournalEntries, 0);
    EXPECT_TRUE(down.hasNoAnomalies()) << anomalyTexts(down).join(", ").toStdString();

    const auto vault = entriesTree(first);
    EXPECT_EQ(vault.size(), 6); // four revisions, two payloads
    EXPECT_EQ(entriesTree(second), vault);
    EXPECT_EQ(remoteEntriesTree(), vault);

    // In step: the next runs send nothing and fetch nothing.
    for (const Device *device : {&first, &second}) {
        if (emulated())
            control("reset", {});
        const SyncOutcome again = sync(*device);
        EXPECT_EQ(again.uploadedJournalEntries + again.downloadedJournalEntries, 0);
        EXPECT_TRUE(again.hasNoAnomalies());
        if (emulated()) {
            for (const QJsonValue &request : log()) {
                const QString method = request["method"].toString();
                EXPECT_TRUE(method == "PROPFIND" || method == "REPORT")
                    << method.toStdString() << " " << request["path"].toString().toStdString();
            }
        }
    }
}

// The records the pass keeps are the ones the integrity check audits: after an upload every
// revision and payload is found intact, a damaged payload is found, and the next run repairs it.
TEST_P(JournalEntriesPassTest, IntegrityCheckAuditsWhatTheUploadRecorded)
{
    Device device("device-A");
    const QList<JournalEntryFile> files = writeJournal(device);
    sync(device);
    const VaultSyncState state = *device.stateStore().load();
    EXPECT_EQ(state.journalEntries.size(), 6);
    for (const JournalEntryFile &file : files)
        EXPECT_TRUE(state.journalEntries.contains(file.relativePath()));

    SyncIntegrityReport report = engine(device)->verifyIntegrity(true);
    EXPECT_EQ(report.journalIntact, 4);
    EXPECT_TRUE(report.isHealthy());

    const auto digest = journal(device).mediaDigest(files[0]);
    ASSERT_TRUE(digest);
    writeFile(remoteFolder() + "/entries/.media/" + *digest + ".media", "bplist00 abîmé");
    if (!emulated())
        ageFiles(apacheFolder());
    report = engine(device)->verifyIntegrity(true);
    EXPECT_EQ(report.journalDamaged, QList<QUuid>{files[0].id});
    EXPECT_FALSE(device.stateStore().load()->journalEntries.contains(files[0].relativePath()));

    const SyncOutcome repair = sync(device);
    EXPECT_TRUE(repair.hasNoAnomalies()) << anomalyTexts(repair).join(", ").toStdString();
    // The payload went up again; its revision, intact on the server, was only confirmed.
    EXPECT_EQ(repair.uploadedJournalEntries, 0);
    EXPECT_EQ(remoteEntriesTree(), entriesTree(device));
    EXPECT_TRUE(engine(device)->verifyIntegrity(true).isHealthy());
}

// A revision altered on the server: the device that holds it uploads it again over the altered
// copy; a device without it says the entry is missing or altered and fetches it once repaired.
TEST_P(JournalEntriesPassTest, AlteredRemoteRevisionIsRepairedByItsOwner)
{
    Device first("device-A");
    Device second("device-B");
    const JournalEntryFile file = journal(first).createEntry(fields("Texte"));
    sync(first);
    const QString remote = remoteFolder() + "/entries/" + file.relativePath();
    writeFile(remote, "altéré");
    if (!emulated())
        ageFiles(apacheFolder());

    const SyncOutcome missing = sync(second);
    EXPECT_EQ(anomalyTexts(missing), QStringList{"entrée de journal absente ou altérée"});
    EXPECT_TRUE(journal(second).contents().files.isEmpty());

    const SyncOutcome repair = sync(first);
    EXPECT_EQ(repair.uploadedJournalEntries, 1);
    EXPECT_TRUE(repair.hasNoAnomalies());
    const SyncOutcome fetched = sync(second);
    EXPECT_EQ(fetched.downloadedJournalEntries, 1);
    EXPECT_EQ(entriesTree(second), entriesTree(first));
}

// A payload missing on the server and on a second device while its revision is there: the
// revision is not taken without its media.
TEST_P(JournalEntriesPassTest, RevisionIsNotInstalledWithoutItsMedia)
{
    Device first("device-A");
    Device second("device-B");
    JournalEntry::Fields photo = fields("Photo");
    photo.photo = jpeg(3000);
    const JournalEntryFile file = journal(first).createEntry(photo);
    sync(first);
    const QString media =
        remoteFolder() + "/entries/.media/" + *journal(first).mediaDigest(file) + ".media";
    QFile::remove(media);

    const SyncOutcome outcome = sync(second);
    EXPECT_EQ(anomalyTexts(outcome), QStringList{"entrée de journal absente ou altérée"});
    EXPECT_EQ(outcome.downloadedJournalEntries, 0);
    EXPECT_TRUE(journal(second).contents().files.isEmpty());
    EXPECT_FALSE(second.stateStore().load()->journalEntries.contains(file.relativePath()));

    // The device that has the payload puts it back; the other then takes both.
    sync(first);
    EXPECT_TRUE(QFileInfo::exists(media));
    EXPECT_EQ(sync(second).downloadedJournalEntries, 1);
    EXPECT_EQ(entriesTree(second), entriesTree(first));
}

INSTANTIATE_TEST_SUITE_P(Servers, JournalEntriesPassTest, ::testing::Values("apache", "emulated"));

} // namespace
} // namespace brivalen::test
