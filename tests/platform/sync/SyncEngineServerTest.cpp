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
        if (!emulated())
            ageFiles(apacheFolder());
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
    // Apache answers a PUT without an ETag: the next pass merges once more, to no effect.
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

    for (const QString &unsafe : {QStringLiteral("/"), QStringLiteral("/a/../..")}) {
        try {
            device.engine(url(), server(), unsafe)->deleteRemoteVault();
            FAIL() << unsafe.toStdString();
        } catch (const SyncError &error) {
            EXPECT_EQ(error.errorCase(), SyncError::Case::vaultChanged);
        }
    }
    // Without the vault's identity file the folder is not known to be this vault's.
    EXPECT_THROW(device.engine(url(), server(), remoteRoot())->deleteRemoteVault(), SyncError);
    EXPECT_FALSE(tree(folder()).isEmpty());

    const QString settings = remoteRoot() + "/.brivalen/vault.json";
    putRemote(url(), settings, VaultSettingsCoder::encode({2, "another", utc(2026, 1, 1)}));
    EXPECT_THROW(device.engine(url(), server(), remoteRoot())->deleteRemoteVault(), SyncError);

    putRemote(url(), settings, VaultSettingsCoder::encode({2, "vault-1", utc(2026, 1, 1)}));
    device.engine(url(), server(), remoteRoot())->deleteRemoteVault();
    EXPECT_FALSE(QFileInfo::exists(folder()));
    // Already gone: done.
    device.engine(url(), server(), remoteRoot())->deleteRemoteVault();
}

INSTANTIATE_TEST_SUITE_P(Servers, SyncEngineServerTest, ::testing::Values("apache", "emulated"));

} // namespace
} // namespace brivalen::test
