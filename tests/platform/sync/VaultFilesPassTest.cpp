/*
 * Checks how one pass reconciles the vault settings file between a device and the server: sent,
 * taken over, left alone or reported as a conflict. Each pass loads the state last saved, so
 * several passes in a test behave like successive runs. The tests look at the copies on both
 * sides, the anomalies and the number of requests, since an unchanged file is meant to cost a
 * single one.
 */
#include "core/sync/VaultFilesPass.h"
#include "tests/platform/sync/JournalSyncFixture.h"

namespace brivalen::test {
namespace {

class VaultFilesPassTest : public JournalSyncFixture {
protected:
    QString remoteSettings() const { return folder() + "/.brivalen/vault.json"; }

    // One vault settings pass of the device over its saved state.
    bool pass(const Device &device, SyncOutcome &outcome,
              const std::optional<SyncVaultConflict> &accepting = std::nullopt)
    {
        auto engine = device.engine(url(), server(), remoteRoot());
        VaultSyncState state =
            device.stateStore().load().value_or(VaultSyncState::fresh(remoteRoot()));
        // False means the run must stop here. The state is saved only after true, so a stopped or
        // throwing pass leaves the saved state as it was; the tests that look for an absent state
        // depend on this.
        const bool goesOn = VaultFilesPass(*engine).syncVaultFiles(accepting, state, outcome);
        if (goesOn)
            device.stateStore().save(state);
        if (!emulated())
            ageFiles(apacheFolder());
        return goesOn;
    }
    bool pass(const Device &device)
    {
        SyncOutcome outcome;
        return pass(device, outcome);
    }
    void putSettings(const VaultSettings &settings)
    {
        putRemote(url(), remoteRoot() + "/.brivalen/vault.json",
                  VaultSettingsCoder::encode(settings));
        if (!emulated())
            ageFiles(apacheFolder());
    }
    // The conflict as the pass should report it for this remote root; canJoin says whether the
    // device is empty enough to take over the remote identity.
    SyncVaultConflict conflictOf(const QString &local, const QString &remote, bool canJoin)
    {
        return {local, remote, canJoin,
                NextcloudEndpoints(QUrl(url()), server().user()).fileURL(remoteRoot())};
    }
};

TEST_P(VaultFilesPassTest, TheFirstRunCreatesTheRemoteCopyAndThenCostsOneRequest)
{
    JournalDevice device("device-A");
    const QByteArray local = readFile(device.layout().settingsURL());
    SyncOutcome first;
    ASSERT_TRUE(pass(device, first));
    // PROPFIND, MKCOL of the root and of ".brivalen", PUT.
    EXPECT_EQ(first.requestCount, 4);
    EXPECT_EQ(readFile(remoteSettings()), local);
    // vaultFilesChanged speaks of the device's copy, so sending that copy to the server leaves it
    // false.
    EXPECT_FALSE(first.vaultFilesChanged);
    const SyncedVaultFile record = device.stateStore().load()->vaultFiles.value("settings");
    EXPECT_EQ(record.contents, local);
    // Apache answers a PUT without an ETag: the next run reads the copy once to learn it.
    if (record.etag.value_or("").isEmpty()) {
        SyncOutcome learning;
        ASSERT_TRUE(pass(device, learning));
        EXPECT_EQ(learning.requestCount, 2);
    }

    // The same record written compactly still counts as unchanged.
    writeFile(device.layout().settingsURL(),
              QJsonDocument::fromJson(local).toJson(QJsonDocument::Compact));
    // Makes sure the bytes really differ, or the check that follows would prove nothing.
    ASSERT_NE(readFile(device.layout().settingsURL()), local);
    SyncOutcome second;
    ASSERT_TRUE(pass(device, second));
    // One request, the look at the server: the settings are compared by content, so new spacing
    // causes no upload.
    EXPECT_EQ(second.requestCount, 1);
    EXPECT_TRUE(second.anomalies.isEmpty());
}

TEST_P(VaultFilesPassTest, AMissingLocalCopyIsTakenFromTheServerOnlyByAnEmptyVault)
{
    const VaultSettings remote{2, "01HREMOTEVAULT000000000000", utc(2025, 5, 1)};
    putSettings(remote);

    // A Device starts without a settings file, unlike a JournalDevice, which has an identity from
    // the start.
    Device empty("device-empty");
    SyncOutcome adopted;
    ASSERT_TRUE(pass(empty, adopted));
    EXPECT_TRUE(adopted.vaultFilesChanged);
    EXPECT_EQ(VaultSettingsStore(empty.layout()).load(), remote);

    // A vault with a memo and no identity is not merged into the remote vault behind the user's
    // back: the run stops, nothing is written.
    Device holding("device-holding");
    holding.addMemo(1);
    SyncOutcome stopped;
    EXPECT_FALSE(pass(holding, stopped));
    EXPECT_EQ(stopped.anomalies,
              QList<SyncAnomaly>{SyncAnomaly::actionFailed(
                  "réglages du coffre illisibles sur l'appareil", std::nullopt)});
    EXPECT_FALSE(QFileInfo::exists(holding.layout().settingsURL()));
    EXPECT_FALSE(holding.stateStore().load());
}

TEST_P(VaultFilesPassTest, AnotherVaultIsAConflictThatAnEmptyDeviceMayJoin)
{
    JournalDevice first("device-A");
    ASSERT_TRUE(pass(first));

    // Set up by the application, empty: it may join.
    JournalDevice second("device-B");
    SyncOutcome found;
    EXPECT_FALSE(pass(second, found));
    const SyncVaultConflict conflict = conflictOf(second.vaultId(), first.vaultId(), true);
    EXPECT_EQ(found.vaultConflict, conflict);
    EXPECT_EQ(found.anomalies, QList<SyncAnomaly>{SyncAnomaly::differentVault()});

    // A state left from earlier, with a sync token. Joining must drop the token: it asks only for
    // changes since a certain point, and a device that has just joined needs everything.
    VaultSyncState old = VaultSyncState::fresh(remoteRoot());
    old.syncToken = "old";
    second.stateStore().save(old);
    SyncOutcome joined;
    ASSERT_TRUE(pass(second, joined, conflict));
    EXPECT_TRUE(joined.vaultFilesChanged);
    EXPECT_EQ(readFile(second.layout().settingsURL()), readFile(remoteSettings()));
    EXPECT_FALSE(second.stateStore().load()->syncToken);

    // With a memo it may not: the conflict stays, and an older join request meets it.
    JournalDevice third("device-C");
    third.addMemo(1);
    SyncOutcome refused;
    // The request says canJoin true, but the memo makes it false: the pass works this out afresh
    // and does not take the caller's word.
    EXPECT_FALSE(pass(third, refused, conflictOf(third.vaultId(), first.vaultId(), true)));
    EXPECT_EQ(refused.vaultConflict, conflictOf(third.vaultId(), first.vaultId(), false));
    EXPECT_EQ(readFile(third.layout().settingsURL()).contains(third.vaultId().toUtf8()), true);
}

TEST_P(VaultFilesPassTest, AHigherLocalSchemaIsSentAgainstTheRemoteETag)
{
    JournalDevice device("device-A");
    ASSERT_TRUE(pass(device));
    VaultSettings settings = *VaultSettingsStore(device.layout()).load();
    settings.schemaVersion = 3;
    VaultSettingsStore(device.layout()).save(settings);
    // Empties the request log, so that the count of three below covers this pass alone.
    if (emulated())
        control("reset", {});
    SyncOutcome outcome;
    ASSERT_TRUE(pass(device, outcome));
    EXPECT_EQ(VaultSettingsCoder::decode(readFile(remoteSettings())).schemaVersion, 3);
    EXPECT_FALSE(outcome.vaultFilesChanged);
    if (emulated()) {
        const QJsonArray requests = log();
        ASSERT_EQ(requests.size(), 3);
        EXPECT_EQ(requests[2]["method"].toString(), "PUT");
        // If-Match compares strong ETags only, so the value has to open with a quote and not with
        // W/.
        EXPECT_TRUE(requests[2]["headers"]["If-Match"].toString().startsWith('"'));
    }

    // Unchanged here and older on the server: the server's copy wins whole.
    settings.schemaVersion = 2;
    // The server has 2 and the device 3, yet the server wins: the device's copy is the same as at
    // the last pass, so only the server's side has changed. The higher number has no say.
    putSettings(settings);
    SyncOutcome taken;
    ASSERT_TRUE(pass(device, taken));
    EXPECT_TRUE(taken.vaultFilesChanged);
    EXPECT_EQ(VaultSettingsStore(device.layout()).load()->schemaVersion, 2);
}

TEST_P(VaultFilesPassTest, UnreadableCopiesStopTheRun)
{
    JournalDevice device("device-A");
    ASSERT_TRUE(pass(device));
    // Valid JSON with a number where the identity's text belongs, so the parse succeeds and the
    // decoding fails.
    putRemote(url(), remoteRoot() + "/.brivalen/vault.json", "{\"vaultId\": 3}");
    SyncOutcome remote;
    EXPECT_FALSE(pass(device, remote));
    EXPECT_EQ(remote.anomalies, QList<SyncAnomaly>{SyncAnomaly::actionFailed(
                                    "réglages du coffre illisibles sur le serveur", std::nullopt)});

    writeFile(device.layout().settingsURL(), "not json");
    SyncOutcome local;
    EXPECT_FALSE(pass(device, local));
    // No request at all: the local copy is read first, and a broken one ends the pass before the
    // server is asked.
    EXPECT_EQ(local.requestCount, 0);
    EXPECT_EQ(local.anomalies, QList<SyncAnomaly>{SyncAnomaly::actionFailed(
                                   "réglages du coffre illisibles sur l'appareil", std::nullopt)});
}

TEST_P(VaultFilesPassTest, AJoinRequestWithoutItsConflictIsRefused)
{
    JournalDevice device("device-A");
    SyncOutcome outcome;
    // Nothing has been put on the server in this test, so there is no remote vault to join and the
    // pass throws instead of reporting a conflict.
    const SyncVaultConflict stale = conflictOf(device.vaultId(), "other", true);
    try {
        pass(device, outcome, stale);
        FAIL() << "a join request against a missing remote copy went through";
    } catch (const SyncError &error) {
        EXPECT_EQ(error.errorCase(), SyncError::Case::vaultChanged);
    }
}

// A copy written on the server between the consult and the upload is never overwritten.
// The cases whose fault or tree only the emulator can lay.
class VaultFilesPassEmulatorTest : public VaultFilesPassTest {};

TEST_P(VaultFilesPassEmulatorTest, ARefusedUploadEndsWithVaultChanged)
{
    JournalDevice device("device-A");
    fault({{"method", "PUT"}, {"path", remoteRoot()}, {"status", 412}});
    SyncOutcome outcome;
    try {
        pass(device, outcome);
        FAIL() << "a refused upload was taken as done";
    } catch (const SyncError &error) {
        EXPECT_EQ(error, SyncError::vaultChanged());
    }
    // The exception leaves the helper before it saves, so the next run starts from a fresh state.
    EXPECT_FALSE(device.stateStore().load());
}

INSTANTIATE_TEST_SUITE_P(Servers, VaultFilesPassTest, ::testing::Values("apache", "emulated"));
INSTANTIATE_TEST_SUITE_P(Emulator, VaultFilesPassEmulatorTest, ::testing::Values("emulated"));

} // namespace
} // namespace brivalen::test
