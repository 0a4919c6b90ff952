#include "core/sync/VaultFilesPass.h"
#include "tests/platform/sync/JournalSyncFixture.h"
#include "tests/support/ThrownError.h"

namespace brivalen::test {
namespace {

// Another client writes on the server between a run's read and its write: each conditional
// write of the run is refused, and what the other client wrote is never overwritten.
class ConcurrentWritesTest : public JournalSyncFixture {
protected:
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

    // A run of the product's passes, the journal's revisions counting as on the server, its
    // client acting as given.
    SyncOutcome openJournalRun(const JournalDevice &device, Device::EngineOptions options = {})
    {
        options.adjust = [&](SyncEngine::Configuration &configuration,
                             SyncEngine::Collaborators &collaborators) {
            configuration.drawingPreview = drawingPreview();
            collaborators.makeJournalPasses =
                VaultJournalPasses::factory(revisionsOnServer(device));
        };
        return device.engine(url(), server(), remoteRoot(), std::move(options))->sync();
    }
    // An open-journal run of the device during which another device writes `bytes` at the
    // vault path `relative` on the server, just before this run's first request of `method` to it.
    SyncOutcome openJournalRunWhileWritten(const JournalDevice &device, HTTPRequest::Method method,
                                           const QString &relative, const QByteArray &bytes)
    {
        bool acted = false;
        const SyncOutcome outcome = openJournalRun(
            device, actingBefore(
                        method, relative.section('/', -1),
                        [&] { putRemote(url(), remoteRoot() + '/' + relative, bytes); }, acted));
        EXPECT_TRUE(acted);
        return outcome;
    }
    // Where a vault file of the device lies on the server.
    QString remotePathOf(const Device &device, const QString &local) const
    {
        return remoteRoot() + local.mid(device.layout().root().size());
    }
    // The files below the remote open-journal folder of an attachment whose name holds the
    // conflict marker, with their bytes.
    QMap<QString, QByteArray> conflictCopiesBeside(const QString &asset) const
    {
        QMap<QString, QByteArray> copies;
        const QString media = folder() + '/' + asset.left(asset.lastIndexOf('/'));
        for (const QString &name : QDir(media).entryList(QDir::Files)) {
            if (name.contains(VaultLayout::conflictMarker))
                copies.insert(name, readFile(media + '/' + name));
        }
        return copies;
    }

    // A memo both devices hold in step, then edited on each: its title on the first device,
    // its tags on the second.
    Memo editedOnBoth(Device &first, const Device &second)
    {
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
        return memo;
    }

    // A memo run of the device during which another device writes `other` as the memo's
    // record, just before this run's first write of it.
    SyncOutcome runWhileRecordIsReplaced(const Device &device, const Memo &memo,
                                         const MemoMetadata &other)
    {
        bool acted = false;
        const SyncOutcome outcome =
            device
                .engine(url(), server(), remoteRoot(),
                        actingBefore(
                            HTTPRequest::Method::put, QFileInfo(memo.metadataURL).fileName(),
                            [&] {
                                putRemote(url(), remotePathOf(device, memo.metadataURL),
                                          MemoMetadataCoder::encode(other));
                            },
                            acted))
                ->sync();
        EXPECT_TRUE(acted);
        return outcome;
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
    const Memo memo = editedOnBoth(first, second);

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
    const JournalEntryFile file = device.write(page("Titre\n\nAvant"));
    openJournalRun(device);
    const QString note = device.publish().state.notes.firstKey();

    // Edited here, and on the server while this run reads the server's notes.
    const JournalEntryStore store = device.journal();
    store.updateEntry(file, JournalEntryContent{QStringLiteral("Titre\n\nIci")},
                      utc(2026, 4, 1, 10));
    device.publish();
    QByteArray elsewhere = readFile(device.at(note));
    elsewhere.replace("Ici", "Sur le serveur");
    const SyncOutcome outcome =
        openJournalRunWhileWritten(device, HTTPRequest::Method::put, note, elsewhere);
    EXPECT_TRUE(outcome.hasNoAnomalies()) << anomalyTexts(outcome).join(", ").toStdString();
    EXPECT_EQ(readFile(folder() + '/' + note), elsewhere);

    // The next run takes the server's edit as the entry's latest revision.
    const SyncOutcome next = openJournalRun(device);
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

// A revision altered on the server is repaired only over the altered copy that was read: a copy
// written again meanwhile is not written over, and the next run repairs that one.
TEST_P(ConcurrentWritesTest, ARevisionRepairNeverReplacesACopyWrittenMeanwhile)
{
    Device device("device-A");
    const JournalEntryFile file = journal(device).createEntry(fields("Texte"));
    sync(device);
    const QString path = remoteRoot() + "/entries/" + file.relativePath();
    const QString stored = folder() + "/entries/" + file.relativePath();
    putRemote(url(), path, "altéré");
    bool acted = false;
    const SyncOutcome outcome =
        journalRun(device, actingBefore(
                               HTTPRequest::Method::put, file.filename,
                               [&] { putRemote(url(), path, "altéré encore"); }, acted))
            ->sync();
    ASSERT_TRUE(acted);
    EXPECT_TRUE(outcome.hasNoAnomalies()) << anomalyTexts(outcome).join(", ").toStdString();
    EXPECT_EQ(outcome.uploadedJournalEntries, 0);
    EXPECT_EQ(readFile(stored), "altéré encore");
    EXPECT_FALSE(device.stateStore().load()->journalEntries.contains(file.relativePath()));

    const SyncOutcome next = sync(device);
    EXPECT_TRUE(next.hasNoAnomalies()) << anomalyTexts(next).join(", ").toStdString();
    EXPECT_EQ(next.uploadedJournalEntries, 1);
    EXPECT_EQ(readFile(stored), readFile(journal(device).fileURL(file)));
}

// A purge record is created on the server only where none is: other bytes put under its name
// meanwhile are not written over; the run reports them and keeps its own record as written.
TEST_P(ConcurrentWritesTest, OtherBytesPutMeanwhileUnderAPurgeRecordNameAreNotWrittenOver)
{
    Device device("device-A");
    const JournalEntryFile file = journal(device).createEntry(fields("À supprimer"));
    journal(device).trashEntry(file, QDateTime::currentDateTimeUtc());
    emptyTrash(device);
    const QMap<QString, QByteArray> records = tree(device.layout().root() + "/entries/.purged");
    ASSERT_EQ(records.size(), 1);
    const QString name = records.firstKey().mid(1);
    const QByteArray other = R"({"names":[]})";
    bool acted = false;
    const SyncOutcome outcome =
        journalRun(device,
                   actingBefore(
                       HTTPRequest::Method::put, name,
                       [&] { putRemote(url(), remoteRoot() + "/entries/.purged/" + name, other); },
                       acted))
            ->sync();
    ASSERT_TRUE(acted);
    EXPECT_EQ(anomalyTexts(outcome),
              QStringList{"fichier étranger ignoré dans le registre des suppressions"});
    EXPECT_EQ(readFile(folder() + "/entries/.purged/" + name), other);
    EXPECT_EQ(tree(device.layout().root() + "/entries/.purged"), records);
}

// A payload altered on the server is repaired only over the altered copy that was read: a copy
// written again meanwhile is not written over, and the revision that needs it waits, reported.
TEST_P(ConcurrentWritesTest, APayloadRepairNeverReplacesACopyWrittenMeanwhile)
{
    Device device("device-A");
    JournalEntry::Fields photo = fields("Photo");
    photo.photo = jpeg(3000);
    const JournalEntryFile file = journal(device).createEntry(photo);
    sync(device);
    const QString media = ".media/" + *journal(device).mediaDigest(file) + ".media";
    const QString path = remoteRoot() + "/entries/" + media;
    putRemote(url(), path, "altéré, pas la photo");
    bool acted = false;
    const SyncOutcome outcome =
        journalRun(device, actingBefore(
                               HTTPRequest::Method::put, media.section('/', -1),
                               [&] { putRemote(url(), path, "altéré encore"); }, acted))
            ->sync();
    ASSERT_TRUE(acted);
    EXPECT_EQ(anomalyTexts(outcome), QStringList{"média du journal indisponible"});
    EXPECT_EQ(readFile(folder() + "/entries/" + media), "altéré encore");
    const VaultSyncState state = *device.stateStore().load();
    EXPECT_FALSE(state.journalEntries.contains(media));
    EXPECT_FALSE(state.journalEntries.contains(file.relativePath()));

    const SyncOutcome next = sync(device);
    EXPECT_TRUE(next.hasNoAnomalies()) << anomalyTexts(next).join(", ").toStdString();
    EXPECT_EQ(readFile(folder() + "/entries/" + media),
              readFile(journal(device).mediaLocation(*journal(device).mediaDigest(file))));
}

// A memo's first record is created on the server only where none is: a record of the same memo
// written meanwhile by another device is merged with, not written over.
TEST_P(ConcurrentWritesTest, AMemoFirstRecordNeverReplacesOneWrittenMeanwhile)
{
    Device device("device-A");
    const Memo memo = device.addMemo(1);
    MemoMetadata elsewhere = memo.metadata;
    elsewhere.tags = {"Ailleurs"};
    elsewhere.updatedAt.tags = utc(2026, 4, 1, 11);
    const SyncOutcome outcome = runWhileRecordIsReplaced(device, memo, elsewhere);
    EXPECT_TRUE(outcome.hasNoAnomalies()) << anomalyTexts(outcome).join(", ").toStdString();
    EXPECT_EQ(device.store().contents().memos[0].metadata, elsewhere);
    EXPECT_EQ(tree(folder() + "/memos"), tree(device.layout().root() + "/memos"));
}

// A merged memo record is written against the tag of the copy it merged: a third edit sent
// between the merge's read and its write is merged in the next pass, not overwritten.
TEST_P(ConcurrentWritesTest, AMergedMemoRecordNeverReplacesAnEditSentMeanwhile)
{
    Device first("device-A");
    Device second("device-B");
    const Memo memo = editedOnBoth(first, second);
    second.engine(url(), server(), remoteRoot())->sync();
    MemoMetadata noted = second.store().contents().memos[0].metadata;
    noted.note = "Note de C";
    noted.updatedAt.note = utc(2026, 4, 1, 12);

    const SyncOutcome outcome = runWhileRecordIsReplaced(first, memo, noted);
    EXPECT_TRUE(outcome.hasNoAnomalies()) << anomalyTexts(outcome).join(", ").toStdString();
    const MemoMetadata merged = first.store().contents().memos[0].metadata;
    EXPECT_EQ(merged.title, "Titre de A");
    EXPECT_EQ(merged.tags, QStringList{"B"});
    EXPECT_EQ(merged.note, "Note de C");
    EXPECT_EQ(tree(folder() + "/memos"), tree(first.layout().root() + "/memos"));
}

// A record sent back over a remote copy that was no record at all is written against that
// copy's tag: an edit sent meanwhile by another device is merged in the next pass, not
// overwritten.
TEST_P(ConcurrentWritesTest, AResendOverAnUnreadableCopyNeverReplacesAnEditSentMeanwhile)
{
    Device first("device-A");
    const Memo memo = first.addMemo(1);
    first.engine(url(), server(), remoteRoot())->sync();
    const QString remotePath = remotePathOf(first, memo.metadataURL);
    MemoMetadata titled = memo.metadata;
    titled.title = "Titre de A";
    titled.updatedAt.title = utc(2026, 4, 1, 10);
    first.store().update(titled);
    putRemote(url(), remotePath, "{ pas du JSON");
    MemoMetadata noted = memo.metadata;
    noted.note = "Note de C";
    noted.updatedAt.note = utc(2026, 4, 1, 12);

    const SyncOutcome outcome = runWhileRecordIsReplaced(first, memo, noted);
    EXPECT_TRUE(outcome.hasNoAnomalies()) << anomalyTexts(outcome).join(", ").toStdString();
    const Memo merged = first.store().contents().memos[0];
    EXPECT_EQ(merged.metadata.title, "Titre de A");
    EXPECT_EQ(merged.metadata.note, "Note de C");
    const QList<QString> copies = first.store().conflictCopies(merged);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readFile(copies[0]), "{ pas du JSON");
    EXPECT_EQ(tree(folder() + "/memos"), tree(first.layout().root() + "/memos"));
}

// A conflict copy is created on the server only where none is: a file put under its name
// meanwhile stays as it was written.
TEST_P(ConcurrentWritesTest, AConflictCopyNeverReplacesAFileWrittenMeanwhile)
{
    Device first("device-A");
    const Memo memo = first.addMemo(1);
    first.engine(url(), server(), remoteRoot())->sync();
    MemoMetadata titled = memo.metadata;
    titled.title = "Titre de A";
    titled.updatedAt.title = utc(2026, 4, 1, 10);
    first.store().update(titled);
    // Another duration: not a version of this memo's record, so this device's copy goes aside.
    MemoMetadata foreign = memo.metadata;
    foreign.durationMs += 1000;
    putRemote(url(), remotePathOf(first, memo.metadataURL), MemoMetadataCoder::encode(foreign));

    const QByteArray other = "copie d'un autre appareil";
    QString copy;
    Device::EngineOptions options;
    options.wrapClient = [&](std::shared_ptr<HTTPClient> inner) {
        return std::make_shared<ActingClient>(inner, [&](const HTTPRequest &request) {
            const QString path = request.url.path();
            if (!copy.isEmpty() || request.method != HTTPRequest::Method::put ||
                !path.contains(VaultLayout::conflictMarker))
                return;
            copy = path.mid(path.indexOf(remoteRoot() + '/'));
            putRemote(url(), copy, other);
        });
    };
    const SyncOutcome outcome =
        first.engine(url(), server(), remoteRoot(), std::move(options))->sync();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(outcome.anomalies,
              QList<SyncAnomaly>{SyncAnomaly::conflictPreserved(memo.metadata.id)});
    EXPECT_EQ(readFile(folder() + copy.mid(remoteRoot().size())), other);
    const Memo local = first.store().contents().memos[0];
    EXPECT_EQ(local.metadata, foreign);
    const QList<QString> copies = first.store().conflictCopies(local);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readFile(copies[0]), MemoMetadataCoder::encode(titled));
}

// A new note is created on the server only where none is: a note put at its path meanwhile
// stays as it was written, and this run records nothing there.
TEST_P(ConcurrentWritesTest, ANewNoteNeverReplacesOneWrittenMeanwhile)
{
    JournalDevice device("device-A");
    device.write(page("Nouvelle"));
    const QString note = device.publish().state.notes.firstKey();
    const QByteArray elsewhere = "# Nouvelle\n\nÉcrite sur un autre appareil\n";
    const SyncOutcome outcome =
        openJournalRunWhileWritten(device, HTTPRequest::Method::put, note, elsewhere);
    EXPECT_TRUE(outcome.hasNoAnomalies()) << anomalyTexts(outcome).join(", ").toStdString();
    EXPECT_EQ(readFile(folder() + '/' + note), elsewhere);
    EXPECT_TRUE(device.stateStore().load()->openJournalNotes.isEmpty());
}

// A note is removed from the server only while it is the copy this device recorded: an edit
// sent meanwhile by another device is never deleted.
TEST_P(ConcurrentWritesTest, ANoteEditedMeanwhileIsNeverDeleted)
{
    JournalDevice device("device-A");
    const JournalEntryFile file = device.write(page("Titre\n\nAvant"));
    openJournalRun(device);
    const QString note = device.publish().state.notes.firstKey();
    QByteArray elsewhere = readFile(folder() + '/' + note);
    elsewhere.replace("Avant", "Modifiée ailleurs");
    device.journal().trashEntry(file, QDateTime::currentDateTimeUtc());
    device.publish();

    openJournalRunWhileWritten(device, HTTPRequest::Method::delete_, note, elsewhere);
    EXPECT_EQ(readFile(folder() + '/' + note), elsewhere);
}

// An attachment is created on the server only where none is: other bytes put at its path
// meanwhile are kept aside under a conflict name, never written over, and the published file
// takes its place.
TEST_P(ConcurrentWritesTest, OtherBytesPutMeanwhileAtAnAttachmentPathAreKeptAside)
{
    JournalDevice device("device-A");
    device.write(withAttachment("Avec pièce jointe", "%PDF-1.4 the right plan"));
    const QString asset = device.publish().state.assets.firstKey();
    const SyncOutcome outcome =
        openJournalRunWhileWritten(device, HTTPRequest::Method::put, asset, "other");
    EXPECT_TRUE(outcome.hasNoAnomalies()) << anomalyTexts(outcome).join(", ").toStdString();
    EXPECT_EQ(readFile(folder() + '/' + asset), readFile(device.at(asset)));
    EXPECT_EQ(conflictCopiesBeside(asset).values(), QList<QByteArray>{"other"});
}

// Only the very copy that was read is moved aside: an attachment changed again between the read
// and the move stays where it is, nothing is overwritten, and the notes wait for a later run.
TEST_P(ConcurrentWritesTest, AnAttachmentChangedBeforeItsMoveAsideStaysInPlace)
{
    JournalDevice device("device-A");
    device.write(withAttachment("Avec pièce jointe", "%PDF-1.4 the right plan"));
    const QString asset = device.publish().state.assets.firstKey();
    putRemote(url(), remoteRoot() + '/' + asset, "damaged");
    const SyncOutcome outcome =
        openJournalRunWhileWritten(device, HTTPRequest::Method::move, asset, "changed again");
    EXPECT_EQ(outcome.anomalies,
              QList<SyncAnomaly>{SyncAnomaly::actionFailed(
                  "pièce jointe ouverte indisponible ou modifiée", std::nullopt)});
    EXPECT_EQ(readFile(folder() + '/' + asset), "changed again");
    EXPECT_TRUE(conflictCopiesBeside(asset).isEmpty());
    EXPECT_TRUE(device.stateStore().load()->openJournalNotes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Emulated, ConcurrentWritesTest, ::testing::Values("emulated"));

} // namespace
} // namespace brivalen::test
