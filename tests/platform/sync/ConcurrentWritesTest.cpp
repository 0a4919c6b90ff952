#include "core/sync/VaultFilesPass.h"
#include "tests/platform/sync/JournalSyncFixture.h"
#include "tests/support/ThrownError.h"

namespace brivalen::test {
namespace {

// Another client writes on the server between a run's read and its write: each conditional
// write of the run is refused, and what the other client wrote is never overwritten.
class ConcurrentWritesTest : public JournalSyncFixture {
protected:
    // Options whose client lets `change` act once, just before the first request of the method
    // whose path ends with `pathEnd`; `acted` tells whether it did.
    Device::EngineOptions actingBefore(HTTPRequest::Method method, const QString &pathEnd,
                                       std::function<void()> change, bool &acted)
    {
        Device::EngineOptions options;
        options.wrapClient = [=, &acted](std::shared_ptr<HTTPClient> inner) {
            return std::make_shared<ActingClient>(inner, [=, &acted](const HTTPRequest &request) {
                if (acted || request.method != method || !request.url.path().endsWith(pathEnd))
                    return;
                acted = true;
                change();
            });
        };
        return options;
    }

    // A run of the journal's passes (its entries and deletions), its client acting as given.
    std::unique_ptr<SyncEngine> journalRun(const Device &device, Device::EngineOptions options)
    {
        QDir().mkpath(device.layout().root());
        auto passes = std::make_shared<EntriesAndDeletionsPasses>();
        options.passes = passes;
        auto made = device.engine(url(), server(), remoteRoot(), std::move(options));
        passes->engine = made.get();
        return made;
    }

    // One vault settings pass of the device, with its client acting as given.
    void settingsPass(const Device &device, Device::EngineOptions options)
    {
        auto engine = device.engine(url(), server(), remoteRoot(), std::move(options));
        VaultSyncState state =
            device.stateStore().load().value_or(VaultSyncState::fresh(remoteRoot()));
        SyncOutcome outcome;
        if (VaultFilesPass(*engine).syncVaultFiles(std::nullopt, state, outcome))
            device.stateStore().save(state);
    }
    // A settings pass of the device while another client writes `other` as the server's copy,
    // just before the pass sends its own: the pass ends as a changed vault and `other` stays.
    void expectSettingsWriteRefused(const Device &device, const QByteArray &other)
    {
        const QString path = remoteRoot() + "/.brivalen/vault.json";
        bool acted = false;
        const auto error = thrownError<SyncError>([&] {
            settingsPass(device, actingBefore(
                                     HTTPRequest::Method::put, "/.brivalen/vault.json",
                                     [&] { putRemote(url(), path, other); }, acted));
        });
        ASSERT_TRUE(acted);
        EXPECT_EQ(error, SyncError::vaultChanged());
        EXPECT_EQ(readFile(folder() + "/.brivalen/vault.json"), other);
    }
};

// The first copy of the vault's settings is created only where none is: one written meanwhile
// by another device stops the run as a changed vault and stays as it was written.
TEST_P(ConcurrentWritesTest, TheFirstSettingsCopyNeverReplacesOneWrittenMeanwhile)
{
    JournalDevice device("device-A");
    expectSettingsWriteRefused(device, VaultSettingsCoder::encode({2, "vault-B", utc(2026, 1, 2)}));
    EXPECT_FALSE(device.stateStore().load());
}

// A newer local copy is sent against the server's tag: a copy changed meanwhile stops the run
// as a changed vault and stays as it was written.
TEST_P(ConcurrentWritesTest, ANewerSettingsCopyNeverReplacesOneChangedMeanwhile)
{
    JournalDevice device("device-A");
    settingsPass(device, {});
    VaultSettings settings = *VaultSettingsStore(device.layout()).load();
    settings.schemaVersion = 3;
    VaultSettingsStore(device.layout()).save(settings);
    settings.schemaVersion = 4;
    expectSettingsWriteRefused(device, VaultSettingsCoder::encode(settings));
}

// A memo's record edited here is written against the server's tag: another device's edit of
// another field, sent between this run's read and its write, is merged, not overwritten.
TEST_P(ConcurrentWritesTest, AMemoRecordChangedMeanwhileIsMergedNotOverwritten)
{
    Device first("device-A");
    Device second("device-B");
    const Memo memo = first.addMemo(1);
    first.engine(url(), server(), remoteRoot())->sync();
    second.engine(url(), server(), remoteRoot())->sync();

    MemoMetadata titled = memo.metadata;
    titled.title = "Titre de A";
    titled.updatedAt.title = utc(2026, 4, 1, 10);
    first.store().update(titled);
    MemoMetadata tagged = second.store().contents().memos[0].metadata;
    tagged.tags = {"B"};
    tagged.updatedAt.tags = utc(2026, 4, 1, 11);
    second.store().update(tagged);

    const QString metadataName = QFileInfo(memo.metadataURL).fileName();
    bool acted = false;
    const SyncOutcome outcome =
        first
            .engine(url(), server(), remoteRoot(),
                    actingBefore(
                        HTTPRequest::Method::put, metadataName,
                        [&] { second.engine(url(), server(), remoteRoot())->sync(); }, acted))
            ->sync();
    ASSERT_TRUE(acted);
    EXPECT_TRUE(outcome.hasNoAnomalies()) << anomalyTexts(outcome).join(", ").toStdString();
    second.engine(url(), server(), remoteRoot())->sync();

    for (const Device *device : {&first, &second}) {
        const MemoMetadata metadata = device->store().contents().memos[0].metadata;
        EXPECT_EQ(metadata.title, "Titre de A");
        EXPECT_EQ(metadata.tags, QStringList{"B"});
    }
    EXPECT_EQ(tree(folder() + "/memos"), tree(first.layout().root() + "/memos"));
}

// A note edited here is written against the server's tag: an edit made on the server between
// this run's read and its write is kept, and becomes the entry's revision on the next run.
TEST_P(ConcurrentWritesTest, ANoteEditedOnTheServerMeanwhileIsNotOverwritten)
{
    JournalDevice device("device-A");
    JournalEntry::Fields fields = test::fields("Titre\n\nAvant");
    fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    const JournalEntryFile file = device.write(fields);
    const auto run = [&](Device::EngineOptions options) {
        options.adjust = [&](SyncEngine::Configuration &configuration,
                             SyncEngine::Collaborators &collaborators) {
            configuration.drawingPreview = drawingPreview();
            collaborators.makeJournalPasses =
                VaultJournalPasses::factory(revisionsOnServer(device));
        };
        return device.engine(url(), server(), remoteRoot(), std::move(options))->sync();
    };
    run({});
    const QString note = device.publish().state.notes.firstKey();

    // Edited here, and on the server while this run reads the server's notes.
    const JournalEntryStore store = device.journal();
    store.updateEntry(file, JournalEntryContent{QStringLiteral("Titre\n\nIci")},
                      utc(2026, 4, 1, 10));
    device.publish();
    QByteArray elsewhere = readFile(device.at(note));
    elsewhere.replace("Ici", "Sur le serveur");
    bool acted = false;
    const SyncOutcome outcome = run(actingBefore(
        HTTPRequest::Method::put, note.section('/', -1),
        [&] { putRemote(url(), remoteRoot() + '/' + note, elsewhere); }, acted));
    ASSERT_TRUE(acted);
    EXPECT_TRUE(outcome.hasNoAnomalies()) << anomalyTexts(outcome).join(", ").toStdString();
    EXPECT_EQ(readFile(folder() + '/' + note), elsewhere);

    // The next run takes the server's edit as the entry's latest revision.
    const SyncOutcome next = run({});
    EXPECT_TRUE(next.hasNoAnomalies()) << anomalyTexts(next).join(", ").toStdString();
    EXPECT_EQ(device.entries().value(file.id).text, "Titre\n\nSur le serveur");
    EXPECT_EQ(mirrorTree(folder()), mirrorTree(device.layout().root()));
}

// A revision is created on the server only where none is: the same revision sent meanwhile by
// another device is left for the next run to record, not written over.
TEST_P(ConcurrentWritesTest, ARevisionSentMeanwhileByAnotherDeviceIsLeftToTheNextRun)
{
    Device device("device-A");
    const JournalEntryFile file = journal(device).createEntry(fields("Texte"));
    const QByteArray bytes = readFile(journal(device).fileURL(file));
    const QString path = remoteRoot() + "/entries/" + file.relativePath();
    bool acted = false;
    const SyncOutcome outcome =
        journalRun(device, actingBefore(
                               HTTPRequest::Method::put, file.filename,
                               [&] { putRemote(url(), path, bytes); }, acted))
            ->sync();
    ASSERT_TRUE(acted);
    EXPECT_TRUE(outcome.hasNoAnomalies()) << anomalyTexts(outcome).join(", ").toStdString();
    EXPECT_EQ(outcome.uploadedJournalEntries, 0);
    EXPECT_FALSE(device.stateStore().load()->journalEntries.contains(file.relativePath()));

    const SyncOutcome next = sync(device);
    EXPECT_TRUE(next.hasNoAnomalies()) << anomalyTexts(next).join(", ").toStdString();
    EXPECT_EQ(next.uploadedJournalEntries, 0);
    EXPECT_TRUE(device.stateStore().load()->journalEntries.contains(file.relativePath()));
    EXPECT_EQ(readFile(folder() + "/entries/" + file.relativePath()), bytes);
}

// A payload is created on the server only where none is: other bytes put under its name
// meanwhile are not written over; the payload and its revision wait, reported.
TEST_P(ConcurrentWritesTest, OtherBytesPutMeanwhileUnderAPayloadNameAreNotWrittenOver)
{
    Device device("device-A");
    JournalEntry::Fields photo = fields("Photo");
    photo.photo = jpeg(3000);
    const JournalEntryFile file = journal(device).createEntry(photo);
    const QString media = ".media/" + *journal(device).mediaDigest(file) + ".media";
    const QByteArray other = jpeg(3000, 'z');
    bool acted = false;
    const SyncOutcome outcome =
        journalRun(device,
                   actingBefore(
                       HTTPRequest::Method::put, media.section('/', -1),
                       [&] { putRemote(url(), remoteRoot() + "/entries/" + media, other); }, acted))
            ->sync();
    ASSERT_TRUE(acted);
    EXPECT_EQ(anomalyTexts(outcome), QStringList{"média du journal indisponible"});
    EXPECT_EQ(outcome.uploadedJournalEntries, 0);
    const VaultSyncState state = *device.stateStore().load();
    EXPECT_FALSE(state.journalEntries.contains(media));
    EXPECT_FALSE(state.journalEntries.contains(file.relativePath()));
    EXPECT_EQ(readFile(folder() + "/entries/" + media), other);
}

INSTANTIATE_TEST_SUITE_P(Emulated, ConcurrentWritesTest, ::testing::Values("emulated"));

} // namespace
} // namespace brivalen::test
