// The findings of the journal passes that let a run go on: each is reported once, records
// nothing it did not verify, and leaves the rest of the run to complete.
#include "tests/platform/sync/JournalSyncFixture.h"

namespace brivalen::test {
namespace {

class JournalSyncAnomaliesTest : public JournalSyncFixture {
protected:
    static JournalEntryFile withPhoto(const Device &device, const QString &text, char fill = 'x')
    {
        JournalEntry::Fields photo = fields(text);
        photo.photo = jpeg(3000, fill);
        return journal(device).createEntry(photo);
    }
    static QString mediaKey(const Device &device, const JournalEntryFile &file)
    {
        return ".media/" + *journal(device).mediaDigest(file) + ".media";
    }
    QString remoteEntries() { return remoteRoot() + "/entries"; }
};

// A revision whose payload is gone here and not on the server is not sent; the others are.
TEST_P(JournalSyncAnomaliesTest, ARevisionWithoutItsMediaStaysHere)
{
    Device device("device-A");
    const JournalEntryFile photo = withPhoto(device, "Photo");
    const JournalEntryFile plain = journal(device).createEntry(fields("Sans média"));
    QFile::remove(device.layout().root() + "/entries/" + mediaKey(device, photo));

    const SyncOutcome outcome = sync(device);
    EXPECT_EQ(anomalyTexts(outcome), QStringList{"média du journal indisponible"});
    EXPECT_EQ(outcome.uploadedJournalEntries, 1);
    const VaultSyncState state = *device.stateStore().load();
    EXPECT_FALSE(state.journalEntries.contains(photo.relativePath()));
    EXPECT_TRUE(state.journalEntries.contains(plain.relativePath()));
    EXPECT_FALSE(QFileInfo::exists(folder() + "/entries/" + photo.relativePath()));
}

// The payload sent, then refused (412) because another device's copy arrived meanwhile: the
// server's copy is read back and, being the same payload, is recorded with its ETag; a re-read
// that fails records nothing and holds the revision back.
TEST_P(JournalSyncAnomaliesTest, APayloadRefusedOnItsWayIsReadBack)
{
    Device device("device-A");
    const JournalEntryFile photo = withPhoto(device, "Photo");
    const QString key = mediaKey(device, photo);
    const QString local = device.layout().root() + "/entries/" + key;
    Device::EngineOptions options;
    options.passes = std::make_shared<EntriesAndDeletionsPasses>();
    options.wrapClient = [&](std::shared_ptr<HTTPClient> inner) {
        return std::make_shared<ActingClient>(inner, [&](const HTTPRequest &request) {
            if (request.method == HTTPRequest::Method::put && request.url.path().endsWith(key)) {
                QDir().mkpath(QFileInfo(folder() + "/entries/" + key).absolutePath());
                QFile::copy(local, folder() + "/entries/" + key);
            }
        });
    };
    auto engine = device.engine(url(), server(), remoteRoot(), options);
    static_cast<EntriesAndDeletionsPasses &>(*options.passes).engine = engine.get();
    const SyncOutcome outcome = engine->sync();
    EXPECT_TRUE(outcome.hasNoAnomalies()) << anomalyTexts(outcome).join(", ").toStdString();
    // One PUT, refused since the copy was there (If-None-Match), then the one read back.
    const auto toPayload = [&](const QString &method) {
        const QList<QJsonObject> requests = requestsOf(method);
        return std::count_if(requests.begin(), requests.end(), [&](const QJsonObject &request) {
            return request["path"].toString().endsWith(key);
        });
    };
    EXPECT_EQ(toPayload("PUT"), 1);
    EXPECT_EQ(toPayload("GET"), 1);
    const VaultSyncState state = *device.stateStore().load();
    EXPECT_FALSE(state.journalEntries.value(key).isEmpty());
    EXPECT_TRUE(state.journalEntries.contains(photo.relativePath()));

    // Another payload whose re-read fails: nothing recorded, the revision waits.
    Device other("device-B");
    const JournalEntryFile second = withPhoto(other, "Autre photo", 'z');
    const QString otherKey = mediaKey(other, second);
    fault({{"method", "GET"}, {"path", remoteEntries() + "/" + otherKey}, {"status", 500}});
    const SyncOutcome failed = sync(other);
    EXPECT_EQ(anomalyTexts(failed), QStringList{"média du journal indisponible"});
    const VaultSyncState otherState = *other.stateStore().load();
    EXPECT_FALSE(otherState.journalEntries.contains(otherKey));
    EXPECT_FALSE(otherState.journalEntries.contains(second.relativePath()));
    // The next run confirms it.
    EXPECT_TRUE(sync(other).hasNoAnomalies());
    EXPECT_TRUE(other.stateStore().load()->journalEntries.contains(second.relativePath()));
}

// A revision altered by the server right after its upload is not recorded as sent.
TEST_P(JournalSyncAnomaliesTest, AnUploadTheServerAlteredIsNotRecorded)
{
    Device device("device-A");
    const JournalEntryFile file = journal(device).createEntry(fields("Texte"));
    const QString path = remoteEntries() + "/" + file.relativePath();
    fault({{"method", "PUT"}, {"path", path}, {"rewrite", path}});
    const SyncOutcome outcome = sync(device);
    EXPECT_EQ(anomalyTexts(outcome), QStringList{"envoi du journal altéré"});
    EXPECT_EQ(outcome.uploadedJournalEntries, 0);
    EXPECT_FALSE(device.stateStore().load()->journalEntries.contains(file.relativePath()));
}

// A foreign file and a link in the store are reported without stopping the pass; a revision
// that cannot be installed where a link stands is reported, and nothing is written through the
// link.
TEST_P(JournalSyncAnomaliesTest, UnreadableAndInvalidEntriesAreReported)
{
    Device first("device-A");
    Device second("device-B");
    const JournalEntryFile file = journal(first).createEntry(fields("Texte"));
    const JournalEntryFile kept = journal(first).createEntry(fields("Autre"));
    ASSERT_TRUE(sync(first).hasNoAnomalies());

    journal(second);
    const QString entries = second.layout().root() + "/entries";
    writeFile(entries + "/pas-une-entree.txt", "étranger");
    const QString target = second.layout().root() + "/../cible.txt";
    writeFile(target, "cible");
    const QString destination = entries + "/" + file.relativePath();
    QDir().mkpath(QFileInfo(destination).absolutePath());
    ASSERT_TRUE(QFile::link(target, destination));

    const SyncOutcome outcome = sync(second);
    EXPECT_EQ(anomalyTexts(outcome),
              (QStringList{"entrées de journal illisibles", "entrée de journal invalide"}));
    EXPECT_EQ(readFile(target), "cible");
    EXPECT_TRUE(QFileInfo(destination).isSymLink());
    EXPECT_EQ(outcome.downloadedJournalEntries, 1);
    EXPECT_TRUE(journal(second).contents().files.contains(kept));
}

INSTANTIATE_TEST_SUITE_P(Servers, JournalSyncAnomaliesTest, ::testing::Values("emulated"));

// A remote note that is not UTF-8 text: one finding, no record, and no attachment is deleted.
class OpenJournalNoteAnomalyTest : public JournalSyncFixture {};

TEST_P(OpenJournalNoteAnomalyTest, AnUnreadableRemoteNoteIsReportedOnce)
{
    JournalDevice device("device-A");
    device.write(fields("Une entrée"));
    const auto run = [&] {
        return device.journalEngine(url(), server(), remoteRoot(), revisionsOnServer(device))
            ->sync();
    };
    ASSERT_TRUE(run().hasNoAnomalies());
    const QMap<QString, QByteArray> before = tree(folder());
    putRemote(url(), remoteRoot() + "/Notes/Illisible.md", QByteArray("\xff\xfe\x00 pas du texte", 14));

    const SyncOutcome outcome = run();
    EXPECT_EQ(anomalyTexts(outcome), QStringList{"note Markdown distante illisible"});
    EXPECT_FALSE(device.stateStore().load()->openJournalNotes.contains("Notes/Illisible.md"));
    QMap<QString, QByteArray> after = tree(folder());
    after.remove("/Notes/Illisible.md");
    EXPECT_EQ(after.keys(), before.keys());
}

INSTANTIATE_TEST_SUITE_P(Servers, OpenJournalNoteAnomalyTest, ::testing::Values("emulated"));

} // namespace
} // namespace brivalen::test
