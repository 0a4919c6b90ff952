#include "tests/platform/sync/SyncServerFixture.h"

namespace brivalen::test {
namespace {

class SyncEngineServerTest : public SyncServerFixture,
                             public ::testing::WithParamInterface<const char *> {
protected:
    bool emulated() const { return QString::fromLatin1(GetParam()) == "emulated"; }
    QString url() { return emulated() ? server().emulatorURL() : server().baseURL(); }
    QString folder() const { return emulated() ? emulatedFolder() : apacheFolder(); }

    // A conditional write against a weak Apache ETag is refused and replanned by a later run.
    void settle()
    {
        // The whole tree: a test may work in folders beside its own.
        if (!emulated())
            ageFiles(server().davFolder());
    }
    SyncOutcome sync(const Device &device)
    {
        const SyncOutcome outcome = device.engine(url(), server(), remoteRoot())->sync();
        settle();
        return outcome;
    }
};

// Two vaults, one server: what one device records, the other gets, byte for byte.
TEST_P(SyncEngineServerTest, TwoDevicesEndWithTheSameMemos)
{
    Device first("device-A");
    Device second("device-B");
    first.addMemo(1);
    first.addMemo(2);

    const SyncOutcome up = first.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(up.uploadedAudio.size(), 2);
    EXPECT_EQ(up.uploadedMetadata.size(), 2);
    EXPECT_TRUE(up.hasNoAnomalies()) << up.anomalies.size();

    const SyncOutcome down = second.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(down.adopted.size(), 2);
    EXPECT_EQ(down.downloaded.size(), 2);
    EXPECT_TRUE(down.hasNoAnomalies());

    const SyncOutcome again = first.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(again.passes, 0);
    EXPECT_TRUE(again.hasNoAnomalies());

    const auto vault = tree(first.layout().root() + "/memos");
    EXPECT_EQ(tree(second.layout().root() + "/memos"), vault);
    EXPECT_EQ(tree(folder() + "/memos"), vault);
    EXPECT_EQ(first.stateStore().load()->pendingMemos(), 0);
}

// Each side edits its own field: both edits survive on both sides; same instant on the same
// field: the losing version is kept as a conflict copy on both sides.
TEST_P(SyncEngineServerTest, EditsOnBothSidesMergeAndTiesLeaveConflictCopies)
{
    Device first("device-A");
    Device second("device-B");
    const Memo memo = first.addMemo(1);
    sync(first);
    sync(second);

    MemoMetadata edited = memo.metadata;
    edited.title = "Titre de A";
    edited.updatedAt.title = utc(2026, 4, 1, 10);
    edited.note = "Note de A";
    edited.updatedAt.note = utc(2026, 4, 1, 12);
    first.store().update(edited);
    sync(first);

    MemoMetadata other = memo.metadata;
    other.tags = {"B"};
    other.updatedAt.tags = utc(2026, 4, 1, 11);
    other.note = "Note de B";
    other.updatedAt.note = utc(2026, 4, 1, 12);
    second.store().update(other);
    const SyncOutcome merging = sync(second);
    // Apache answers a PUT without an ETag: the next pass takes the tag, merging nothing.
    EXPECT_TRUE(merging.merged.contains(memo.metadata.id));
    sync(first);

    for (const Device *device : {&first, &second}) {
        const QList<Memo> memos = device->store().contents().memos;
        ASSERT_EQ(memos.size(), 1);
        EXPECT_EQ(memos[0].metadata.title, "Titre de A");
        EXPECT_EQ(memos[0].metadata.tags, QStringList{"B"});
        // Same instant: "Note de B" sorts after "Note de A", so B's own value stayed.
        EXPECT_EQ(memos[0].metadata.note, "Note de B");
    }
    // The set-aside "Note de A" lies beside the memo on the merging device and on the server.
    const Memo merged = second.store().contents().memos[0];
    const QList<QString> copies = second.store().conflictCopies(merged);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(readFile(copies[0]).contains("Note de A"));
    EXPECT_TRUE(copies[0].contains(".conflict-device-B-"));
    EXPECT_EQ(tree(folder() + "/memos"), tree(second.layout().root() + "/memos"));
    auto withoutCopy = tree(second.layout().root() + "/memos");
    withoutCopy.remove(copies[0].mid(second.layout().root().size() + 6));
    EXPECT_EQ(tree(first.layout().root() + "/memos"), withoutCopy);
}

// A device that lost its state merges with what others wrote instead of overwriting it.
TEST_P(SyncEngineServerTest, LostStateMergesInsteadOfOverwriting)
{
    Device first("device-A");
    Device second("device-B");
    const Memo memo = first.addMemo(1);
    sync(first);
    sync(second);

    MemoMetadata edited = memo.metadata;
    edited.title = "Nouveau titre";
    edited.updatedAt.title = utc(2026, 5, 1);
    first.store().update(edited);
    sync(first);

    second.stateStore().clear();
    const SyncOutcome outcome = sync(second);
    EXPECT_EQ(outcome.uploadedMetadata.size(), 0);
    EXPECT_EQ(second.store().contents().memos[0].metadata.title, "Nouveau titre");
    EXPECT_EQ(tree(second.layout().root() + "/memos"), tree(first.layout().root() + "/memos"));
}

// A lasting problem is reported once per run, without spending every pass on it.
TEST_P(SyncEngineServerTest, ALastingProblemEndsTheLoopAndTheJournalStillRuns)
{
    Device device("device-A");
    const Memo memo = device.addMemo(1);
    QFile::remove(memo.audioURL);
    auto passes = std::make_shared<RecordingJournalPasses>();
    const SyncOutcome outcome = device.engine(url(), server(), remoteRoot(), passes)->sync();
    EXPECT_LT(outcome.passes, 4);
    EXPECT_GE(std::count(outcome.anomalies.begin(), outcome.anomalies.end(),
                         SyncAnomaly::audioUnavailable(memo.metadata.id)),
              1);
    EXPECT_FALSE(
        std::any_of(outcome.anomalies.begin(), outcome.anomalies.end(), [](const SyncAnomaly &a) {
            return a.kind == SyncAnomaly::Kind::passLimitReached;
        }));
    EXPECT_EQ(passes->calls, (QStringList{"syncVaultFiles", "syncJournalDeletions",
                                          "syncOpenJournal", "publishOpenJournal"}));
}

TEST_P(SyncEngineServerTest, StoppingAtTheVaultSettingsSavesNothing)
{
    Device device("device-A");
    device.addMemo(1);
    auto passes = std::make_shared<RecordingJournalPasses>();
    passes->vaultFilesGoOn = false;
    const SyncOutcome outcome = device.engine(url(), server(), remoteRoot(), passes)->sync();
    EXPECT_TRUE(outcome.stoppedAtVaultSettings);
    EXPECT_EQ(outcome.passes, 0);
    EXPECT_EQ(device.stateStore().load(), std::nullopt);
    EXPECT_EQ(passes->calls, QStringList{"syncVaultFiles"});
}

// A memo trashed on one device goes to the remote trash and leaves the other device's list
// only through the other device's own trash.
TEST_P(SyncEngineServerTest, TrashedMemosMoveIntoTheRemoteTrash)
{
    Device device("device-A");
    const Memo memo = device.addMemo(1);
    device.engine(url(), server(), remoteRoot())->sync();
    device.store().trash(memo, utc(2026, 3, 20));
    const SyncOutcome outcome = device.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(outcome.movedToTrash, QList<MemoID>{memo.metadata.id});
    EXPECT_TRUE(tree(folder() + "/memos").isEmpty());
    EXPECT_EQ(tree(folder() + "/.trash").size(), 2);
    EXPECT_FALSE(device.stateStore().load()->memos.contains(memo.metadata.id.rawValue()));
}

TEST_P(SyncEngineServerTest, ACancelledRunStopsWithCancelled)
{
    Device device("device-A");
    device.addMemo(1);
    try {
        device.engine(url(), server(), remoteRoot(), {}, 10485760, [] { return true; })->sync();
        FAIL() << "the run was not cancelled";
    } catch (const SyncError &error) {
        EXPECT_EQ(error.errorCase(), SyncError::Case::cancelled);
    }
}

// The erase removes only a folder that holds this very vault.
TEST_P(SyncEngineServerTest, RemoteEraseChecksTheFolderHoldsThisVault)
{
    Device device("device-A");
    device.addMemo(1);
    VaultSettingsStore(device.layout()).save({2, "vault-1", utc(2026, 1, 1)});
    device.engine(url(), server(), remoteRoot())->sync();

    const auto synced = tree(folder());
    for (const QString &unsafe : {QStringLiteral("/"), QStringLiteral("/a/../..")}) {
        try {
            device.engine(url(), server(), unsafe)->deleteRemoteVault();
            FAIL() << unsafe.toStdString();
        } catch (const SyncError &error) {
            EXPECT_EQ(error.errorCase(), SyncError::Case::vaultChanged);
        }
        EXPECT_EQ(tree(folder()), synced) << unsafe.toStdString();
    }
    // Without the vault's identity file the folder is not known to be this vault's.
    const auto refusal = [&] {
        try {
            device.engine(url(), server(), remoteRoot())->deleteRemoteVault();
        } catch (const SyncError &error) {
            return std::optional(error);
        }
        return std::optional<SyncError>();
    };
    const auto before = tree(folder());
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(refusal(), SyncError::vaultChanged());
    EXPECT_EQ(tree(folder()), before);

    const QString settings = remoteRoot() + "/.brivalen/vault.json";
    putRemote(url(), settings, VaultSettingsCoder::encode({2, "another", utc(2026, 1, 1)}));
    settle();
    const auto another = tree(folder());
    EXPECT_EQ(refusal(), SyncError::vaultChanged());
    EXPECT_EQ(tree(folder()), another);

    putRemote(url(), settings, VaultSettingsCoder::encode({2, "vault-1", utc(2026, 1, 1)}));
    settle();
    device.engine(url(), server(), remoteRoot())->deleteRemoteVault();
    EXPECT_FALSE(QFileInfo::exists(folder()));
    // Already gone: done.
    device.engine(url(), server(), remoteRoot())->deleteRemoteVault();
}

// Both devices changed the same field since they were last in step: the later edit wins and
// the other one is kept beside the memo, on the merging device and on the server.
TEST_P(SyncEngineServerTest, ConcurrentEditsOfOneFieldKeepTheLosingValue)
{
    Device first("device-A");
    Device second("device-B");
    const Memo memo = first.addMemo(1);
    sync(first);
    sync(second);

    MemoMetadata edited = memo.metadata;
    edited.note = "Texte tapé sur A";
    edited.updatedAt.note = utc(2026, 4, 1, 10);
    first.store().update(edited);
    sync(first);
    MemoMetadata other = memo.metadata;
    other.note = "Texte tapé sur B";
    other.updatedAt.note = utc(2026, 4, 1, 11);
    second.store().update(other);
    const SyncOutcome merging = sync(second);
    EXPECT_TRUE(merging.anomalies.contains(SyncAnomaly::conflictPreserved(memo.metadata.id)));
    sync(first);

    for (const Device *device : {&first, &second})
        EXPECT_EQ(device->store().contents().memos[0].metadata.note, "Texte tapé sur B");
    const QList<QString> copies = second.store().conflictCopies(second.store().contents().memos[0]);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(QString::fromUtf8(readFile(copies[0])).contains("Texte tapé sur A"));
    EXPECT_EQ(tree(folder() + "/memos"), tree(second.layout().root() + "/memos"));

    // An edit of one side only leaves no copy.
    MemoMetadata later = first.store().contents().memos[0].metadata;
    later.note = "Seulement sur A";
    later.updatedAt.note = utc(2026, 4, 2);
    first.store().update(later);
    sync(first);
    MemoMetadata tagged = second.store().contents().memos[0].metadata;
    tagged.tags = {"B"};
    tagged.updatedAt.tags = utc(2026, 4, 2, 1);
    second.store().update(tagged);
    const SyncOutcome again = sync(second);
    EXPECT_TRUE(again.hasNoAnomalies());
    EXPECT_EQ(second.store().conflictCopies(second.store().contents().memos[0]).size(), 1);
    EXPECT_EQ(second.store().contents().memos[0].metadata.note, "Seulement sur A");
}

// A memo put in the trash on one device is gone from the memo folders for the other, which
// keeps its copy and sends it again, and says why.
TEST_P(SyncEngineServerTest, AMemoTrashedElsewhereIsKeptAndReportedAsSuch)
{
    Device first("device-A");
    Device second("device-B");
    const Memo memo = first.addMemo(1);
    const Memo lost = first.addMemo(2);
    sync(first);
    sync(second);
    first.store().trash(memo, utc(2026, 3, 20));
    sync(first);
    // The other memo's audio is really gone from the server.
    deleteRemote(url(), remoteRoot() + "/memos/2026/03/" + lost.metadata.audio.file);

    const SyncOutcome outcome = sync(second);
    const QString audio = remoteRoot() + "/memos/2026/03/" + memo.metadata.audio.file;
    EXPECT_EQ(outcome.anomalies.size(), 2);
    EXPECT_TRUE(outcome.anomalies.contains(SyncAnomaly::actionFailed(
        "mis à la corbeille sur un autre appareil, conservé ici : " + audio, std::nullopt)));
    EXPECT_TRUE(outcome.anomalies.contains(SyncAnomaly::remoteLoss(lost.metadata.id)));
    EXPECT_EQ(second.store().contents().memos.size(), 2);
    EXPECT_EQ(tree(folder() + "/memos"), tree(second.layout().root() + "/memos"));
    EXPECT_EQ(tree(folder() + "/.trash").size(), 2);
}

// A run killed earlier left temporary files of its own: the next run removes them, and only
// them.
TEST_P(SyncEngineServerTest, ARunRemovesTheLeftoversOfKilledRuns)
{
    Device device("device-A");
    const Memo memo = device.addMemo(1);
    device.engine(url(), server(), remoteRoot())->sync();
    const QString audio = memo.metadata.audio.file;
    const QString month = QFileInfo(memo.metadataURL).absolutePath();
    const QString metadataName = QFileInfo(memo.metadataURL).fileName();
    const QStringList leftovers{
        device.syncFolder() + "/.state.json.0a1b2c3d.tmp",
        device.syncFolder() + "/scratch/" + audio,
        device.syncFolder() + "/scratch/relecture-" + audio,
        device.syncFolder() + "/scratch/controle-" + audio,
        device.syncFolder() + "/scratch/." + audio + ".download-Ab12Cd",
        device.syncFolder() + "/scratch/01J0000000000000000000000A-3",
        device.syncFolder() + "/scratch/journal-integrity-0F8FAD5B-D9CB-469F-A165-70867728950E",
        month + "/." + metadataName + ".9f8e7d6c.tmp",
    };
    const QStringList kept{
        device.syncFolder() + "/notes.txt",
        device.syncFolder() + "/.state.json.old",
        device.syncFolder() + "/scratch/mes-notes.txt",
        device.syncFolder() + "/scratch/relecture-notes.m4a",
        month + "/.brouillon",
        month + "/." + metadataName + ".tmp",
        device.layout().root() + "/.state.json.0a1b2c3d.tmp",
    };
    for (const QString &path : leftovers + kept) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFile(path, "reste");
    }
    const auto memosBefore = tree(device.layout().root() + "/memos");

    const SyncOutcome outcome = device.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(outcome.passes, 0);
    for (const QString &path : leftovers)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString &path : kept)
        EXPECT_EQ(readFile(path), "reste") << path.toStdString();
    auto memosAfter = memosBefore;
    memosAfter.remove(leftovers.last().mid(device.layout().root().size() + 6));
    EXPECT_EQ(tree(device.layout().root() + "/memos"), memosAfter);
}

// The remote trash keeps its day folders for the retention, then loses them once a day at
// most; folders that are not days are never touched.
TEST_P(SyncEngineServerTest, TheRemoteTrashLosesOnlyItsOldDays)
{
    const QString today = QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd");
    const QString trash = remoteRoot() + "/.trash/";
    putRemote(url(), trash + "2020-01-01/20200101T090000Z-01DXF6DT00000000000000000A.json", "{}");
    putRemote(url(), trash + today + "/20200101T090000Z-01DXF6DT00000000000000000B.json", "{}");
    putRemote(url(), trash + "notes-2020/x.json", "{}");
    Device device("device-A");

    const SyncOutcome outcome = sync(device);
    EXPECT_EQ(outcome.purgedTrashDays, QStringList{"2020-01-01"});
    EXPECT_FALSE(QFileInfo::exists(folder() + "/.trash/2020-01-01"));
    EXPECT_TRUE(QFileInfo::exists(folder() + "/.trash/" + today));
    EXPECT_TRUE(QFileInfo::exists(folder() + "/.trash/notes-2020/x.json"));
    const auto purgedAt = device.stateStore().load()->lastRemoteTrashPurge;
    ASSERT_TRUE(purgedAt);

    // Within a day of the last purge nothing is looked at; a day later it is.
    putRemote(url(), trash + "2019-05-05/x.json", "{}");
    EXPECT_TRUE(sync(device).purgedTrashDays.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder() + "/.trash/2019-05-05/x.json"));
    device.editState(
        [&](VaultSyncState &state) { state.lastRemoteTrashPurge = purgedAt->addDays(-1); });
    EXPECT_EQ(sync(device).purgedTrashDays, QStringList{"2019-05-05"});
    EXPECT_FALSE(QFileInfo::exists(folder() + "/.trash/2019-05-05"));
}

// At the pass limit the run saves what it did, still syncs the journal, and says it stopped.
TEST_P(SyncEngineServerTest, ThePassLimitSavesAndStillSyncsTheJournal)
{
    Device device("device-A");
    device.addMemo(1);
    Device::EngineOptions options;
    auto passes = std::make_shared<RecordingJournalPasses>();
    options.passes = passes;
    options.maxPasses = 1;
    const SyncOutcome outcome = device.engine(url(), server(), remoteRoot(), options)->sync();
    EXPECT_EQ(outcome.passes, 1);
    EXPECT_EQ(outcome.anomalies, QList<SyncAnomaly>{SyncAnomaly::passLimitReached(1)});
    EXPECT_TRUE(outcome.purgedTrashDays.isEmpty());
    EXPECT_EQ(passes->calls, (QStringList{"syncVaultFiles", "syncJournalDeletions",
                                          "syncOpenJournal", "publishOpenJournal"}));
    const VaultSyncState saved = *device.stateStore().load();
    EXPECT_EQ(saved.pendingMemos(), 0);
    EXPECT_FALSE(saved.lastRemoteTrashPurge);
    EXPECT_EQ(tree(folder() + "/memos"), tree(device.layout().root() + "/memos"));

    // No pass allowed: not even a survey.
    options.maxPasses = 0;
    options.passes = std::make_shared<RecordingJournalPasses>();
    const SyncOutcome none = device.engine(url(), server(), remoteRoot(), options)->sync();
    EXPECT_EQ(none.passes, 0);
    EXPECT_EQ(none.requestCount, 0);
    EXPECT_EQ(none.anomalies, QList<SyncAnomaly>{SyncAnomaly::passLimitReached(0)});
}

// A remote copy that is not a version of this memo's record, or cannot be merged with it, is
// kept as a conflict copy on both sides; nothing the device had is lost.
TEST_P(SyncEngineServerTest, UnmergeableRemoteMetadataIsKeptAsAConflictCopy)
{
    Device first("device-A");
    Device second("device-B");
    const Memo memo = first.addMemo(1);
    sync(first);
    sync(second);
    const QString remotePath =
        remoteRoot() + "/memos/2026/03/" + QFileInfo(memo.metadataURL).fileName();

    // Another duration: the two records are not of one recording. The server's copy wins and
    // the device's edit lies beside it.
    MemoMetadata edited = memo.metadata;
    edited.title = "Titre de B";
    edited.updatedAt.title = utc(2026, 4, 1);
    second.store().update(edited);
    MemoMetadata foreign = memo.metadata;
    foreign.durationMs += 1000;
    const QByteArray foreignBytes = MemoMetadataCoder::encode(foreign);
    putRemote(url(), remotePath, foreignBytes);
    settle();
    const SyncOutcome unmergeable = sync(second);
    EXPECT_EQ(unmergeable.anomalies,
              QList<SyncAnomaly>{SyncAnomaly::conflictPreserved(memo.metadata.id)});
    EXPECT_FALSE(unmergeable.merged.contains(memo.metadata.id));
    Memo local = second.store().contents().memos[0];
    EXPECT_EQ(local.metadata, foreign);
    QList<QString> copies = second.store().conflictCopies(local);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readFile(copies[0]), MemoMetadataCoder::encode(edited));
    EXPECT_EQ(tree(folder() + "/memos"), tree(second.layout().root() + "/memos"));

    // A body that is no record at all: it is kept aside and the device's record goes back.
    MemoMetadata again = local.metadata;
    again.title = "Titre de B, encore";
    again.updatedAt.title = utc(2026, 4, 2);
    second.store().update(again);
    putRemote(url(), remotePath, "{ pas du JSON");
    settle();
    const SyncOutcome resent = sync(second);
    EXPECT_EQ(resent.anomalies,
              QList<SyncAnomaly>{SyncAnomaly::conflictPreserved(memo.metadata.id)});
    local = second.store().contents().memos[0];
    EXPECT_EQ(local.metadata, again);
    copies = second.store().conflictCopies(local);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_TRUE(std::any_of(copies.begin(), copies.end(),
                            [](const QString &copy) { return readFile(copy) == "{ pas du JSON"; }));
    EXPECT_EQ(readFile(folder() + remotePath.mid(remoteRoot().size())),
              MemoMetadataCoder::encode(again));
    EXPECT_EQ(tree(folder() + "/memos"), tree(second.layout().root() + "/memos"));
    EXPECT_EQ(second.stateStore().load()->pendingMemos(), 0);
}

// A user edit made while the run waits for the server is merged in a later pass, never
// overwritten by what the run had planned with.
TEST_P(SyncEngineServerTest, ALocalEditDuringTheRunIsMergedNotOverwritten)
{
    for (const bool dirty : {false, true}) {
        Device first("device-A");
        Device second("device-B");
        // Each row in a folder of its own inside the test's one.
        const QString root = remoteRoot() + (dirty ? "/merge" : "/download");
        const Memo memo = first.addMemo(1);
        first.engine(url(), server(), root)->sync();
        settle();
        second.engine(url(), server(), root)->sync();
        settle();

        MemoMetadata edited = memo.metadata;
        edited.title = "Titre de A";
        edited.updatedAt.title = utc(2026, 4, 1, 10);
        first.store().update(edited);
        first.engine(url(), server(), root)->sync();
        settle();
        if (dirty) {
            MemoMetadata tagged = memo.metadata;
            tagged.tags = {"B"};
            tagged.updatedAt.tags = utc(2026, 4, 1, 11);
            second.store().update(tagged);
        }

        // The user types a note while the run reads the server's copy of the record.
        const QString metadataName = QFileInfo(memo.metadataURL).fileName();
        bool typed = false;
        Device::EngineOptions options;
        options.wrapClient = [&](std::shared_ptr<HTTPClient> inner) {
            return std::make_shared<ActingClient>(inner, [&](const HTTPRequest &request) {
                if (typed || request.method != HTTPRequest::Method::get ||
                    !request.url.path().endsWith(metadataName))
                    return;
                typed = true;
                MemoMetadata current = second.store().contents().memos[0].metadata;
                current.note = "Note tapée pendant la synchronisation";
                current.updatedAt.note = utc(2026, 4, 1, 12);
                second.store().update(current);
            });
        };
        const SyncOutcome outcome = second.engine(url(), server(), root, options)->sync();
        settle();
        ASSERT_TRUE(typed) << dirty;
        EXPECT_TRUE(outcome.hasNoAnomalies()) << dirty;
        first.engine(url(), server(), root)->sync();
        settle();

        for (const Device *device : {&first, &second}) {
            const MemoMetadata metadata = device->store().contents().memos[0].metadata;
            EXPECT_EQ(metadata.title, "Titre de A") << dirty;
            EXPECT_EQ(metadata.note, "Note tapée pendant la synchronisation") << dirty;
            EXPECT_EQ(metadata.tags, dirty ? QStringList{"B"} : QStringList{}) << dirty;
        }
        const QString remote = emulated() ? server().emulatorFolder() : server().davFolder();
        EXPECT_EQ(tree(remote + root + "/memos"), tree(second.layout().root() + "/memos")) << dirty;
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, SyncEngineServerTest, ::testing::Values("apache", "emulated"));

} // namespace
} // namespace brivalen::test
