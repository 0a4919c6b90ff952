/*
 * Settles conflicts between two vaults over a WebDAV server, real or emulated, and compares file
 * trees around the resolutions. Device A's vault goes to the server first, a sync of device B then
 * yields the conflict, and that conflict is handed back with one of three choices: keep local,
 * keep remote or merge. Refusals are judged by the error and by what they leave behind, such as an
 * unchanged tree, no backup and a released hold. After each successful choice another sync must
 * meet no conflict.
 */
#include "core/sync/VaultConflictResolution.h"
#include "core/journal/JournalEntryError.h"
#include "core/sync/VaultWriteHold.h"
#include "tests/platform/sync/JournalSyncFixture.h"

namespace brivalen::test {
namespace {

// The sync controller's hold, recorded: how often the writers were paused and let go.
class RecordingHold final : public VaultWriteHold {
public:
    bool recording = false;
    int paused = 0;
    int resumed = 0;

    // A refused pause is not counted, so a caller that is turned away owes no resume and the two
    // counts stay comparable.
    bool pause() override
    {
        if (recording)
            return false;
        ++paused;
        return true;
    }
    void resume() override { ++resumed; }
};

class VaultConflictResolutionTest : public JournalSyncFixture {
protected:
    SyncOutcome sync(const JournalDevice &device,
                     const std::optional<SyncVaultConflict> &accepting = std::nullopt)
    {
        const SyncOutcome outcome =
            device.journalEngine(url(), server(), remoteRoot(), revisionsOnServer(device))
                ->sync(accepting);
        if (!emulated())
            ageFiles(apacheFolder());
        return outcome;
    }
    // A remote vault of device A with one memo, and device B holding another vault.
    SyncVaultConflict conflictBetween(JournalDevice &first, JournalDevice &second)
    {
        // The order decides whose vault is the remote one: A syncs first, so B meets A's vault
        // there. Whatever B should hold when the conflict is found must be added before this call.
        first.addMemo(1);
        sync(first);
        const SyncOutcome outcome = sync(second);
        EXPECT_TRUE(outcome.vaultConflict);
        // A missing conflict is already recorded as a failure; the empty value lets the caller go
        // on without reading an empty optional.
        return outcome.vaultConflict.value_or(SyncVaultConflict{});
    }
    SyncVaultResolutionReceipt resolve(const JournalDevice &device,
                                       const SyncVaultConflict &conflict,
                                       SyncVaultResolution resolution,
                                       VaultWriteHold *hold = nullptr)
    {
        return device.journalEngine(url(), server(), remoteRoot())
            ->resolveVaultConflict(conflict, resolution, hold);
    }
    // Returns the SyncError the call throws, for comparison. A call that returns normally is
    // recorded as a failure and yields cancelled, which none of the callers expects. Other
    // exceptions pass through, so the tests that await a JournalEntryError need their own try
    // block.
    template <typename Call> SyncError refusal(Call call)
    {
        try {
            call();
        } catch (const SyncError &error) {
            return error;
        }
        ADD_FAILURE() << "no refusal";
        return SyncError::cancelled();
    }
    // A purge record of the remote registry naming the given items.
    void putPurgeRecord(const QStringList &names)
    {
        // The record's name is the SHA-256 of exactly these bytes, so they are built once and
        // serve as both the source of the name and the body.
        const QByteArray bytes =
            QJsonDocument(QJsonObject{{"names", QJsonArray::fromStringList(names)}})
                .toJson(QJsonDocument::Compact);
        putRemote(url(),
                  remoteRoot() + "/entries/.purged/" +
                      Sha256ChecksumProvider().checksumOfData(bytes) + ".purge",
                  bytes);
    }
    static QStringList backups(const JournalDevice &device)
    {
        return QDir(device.layout().backupsDirectory())
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

// Keeping the local vault is a rename on the server: the remote folder leaves its place with its
// contents intact, while the device's vault stays the same and no saved sync state is left.
TEST_P(VaultConflictResolutionTest, KeepingTheLocalVaultArchivesTheRemoteOneBesideIt)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    const SyncVaultConflict conflict = conflictBetween(first, second);
    const QMap<QString, QByteArray> remoteBefore = tree(folder());
    const QMap<QString, QByteArray> localBefore = tree(second.layout().root());
    if (emulated())
        control("reset", {});

    const SyncVaultResolutionReceipt receipt =
        resolve(second, conflict, SyncVaultResolution::keepLocal);
    ASSERT_TRUE(receipt.remoteBackup);
    EXPECT_FALSE(receipt.localBackup);
    // The archive is a sibling of the remote root and not a child: a root /X becomes /X-Vault-...,
    // which leaves /X itself free.
    EXPECT_TRUE(receipt.remoteBackup->startsWith(remoteRoot() + "-Vault-"));
    EXPECT_FALSE(QFileInfo::exists(folder()));
    const QString archive =
        (emulated() ? server().emulatorFolder() : server().davFolder()) + *receipt.remoteBackup;
    EXPECT_EQ(tree(archive), remoteBefore);
    EXPECT_EQ(tree(second.layout().root()), localBefore);
    EXPECT_FALSE(second.stateStore().load());
    if (emulated()) {
        const QJsonArray requests = log();
        // The rename is the last request. Overwrite F makes the server refuse a destination that
        // exists, and the If header ties the move to the ETag of the identity file, so it fails if
        // that file was replaced.
        const QJsonObject move = requests.last().toObject();
        EXPECT_EQ(move["method"].toString(), "MOVE");
        EXPECT_EQ(move["headers"]["Overwrite"].toString(), "F");
        EXPECT_TRUE(move["headers"]["If"].toString().contains("/.brivalen/vault.json> ([\""));
    }

    // The next run starts the remote vault afresh from this device.
    const SyncOutcome outcome = sync(second);
    EXPECT_FALSE(outcome.vaultConflict);
    EXPECT_EQ(readFile(folder() + "/.brivalen/vault.json"),
              readFile(second.layout().settingsURL()));
}

// The remote identity file rewritten between the read and the archive: the MOVE's condition
// fails and the remote vault stays where it is.
// The cases whose fault or tree only the emulator can lay.
class VaultConflictResolutionEmulatorTest : public VaultConflictResolutionTest {};

TEST_P(VaultConflictResolutionEmulatorTest, KeepingTheLocalVaultRefusesAnIdentityChangedMeanwhile)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    const SyncVaultConflict conflict = conflictBetween(first, second);
    const QString settings = remoteRoot() + "/.brivalen/vault.json";
    // The GET that reads the identity file sets off a rewrite of the same file, so the ETag just
    // learnt no longer matches when the MOVE arrives.
    fault({{"method", "GET"}, {"path", settings}, {"rewrite", settings}});
    EXPECT_EQ(refusal([&] { resolve(second, conflict, SyncVaultResolution::keepLocal); }),
              SyncError::vaultChanged());
    EXPECT_TRUE(QFileInfo::exists(folder() + "/.brivalen/vault.json"));
    EXPECT_EQ(tree(server().emulatorFolder()).keys().filter(remoteRoot() + "-Vault-").size(), 0);
}

TEST_P(VaultConflictResolutionTest, AConflictThatNoLongerHoldsIsRefused)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    const SyncVaultConflict conflict = conflictBetween(first, second);
    RecordingHold hold;

    // Three ways for a conflict to be out of date: it speaks of another remote folder, its two
    // identities are equal, or its remote identity is not the one on the server. Each is tried
    // with all three resolutions, so nine calls must be refused.
    SyncVaultConflict elsewhere = conflict;
    elsewhere.remoteFolder = NextcloudEndpoints(QUrl(url()), server().user()).fileURL("/Other");
    SyncVaultConflict same = conflict;
    same.remoteID = same.localID;
    SyncVaultConflict third = conflict;
    third.remoteID = "01HTHIRDVAULT0000000000000";
    for (const SyncVaultConflict &stale : {elsewhere, same, third}) {
        for (const auto resolution : {SyncVaultResolution::keepLocal, SyncVaultResolution::merge,
                                      SyncVaultResolution::keepRemote})
            EXPECT_EQ(refusal([&] { resolve(second, stale, resolution, &hold); }),
                      SyncError::vaultChanged());
    }
    // The local identity replaced since the conflict was found.
    const QByteArray local = readFile(second.layout().settingsURL());
    // conflict.localID now names a vault this device no longer has, so the local settings have to
    // be checked as well as the remote ones.
    VaultSettingsStore(second.layout()).save({2, "01HNEWLOCALVAULT0000000000", utc(2026, 1, 1)});
    EXPECT_EQ(refusal([&] { resolve(second, conflict, SyncVaultResolution::keepLocal); }),
              SyncError::vaultChanged());
    writeFile(second.layout().settingsURL(), local);
    EXPECT_TRUE(backups(second).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder() + "/.brivalen/vault.json"));
}

// Keeping the remote vault swaps the local one for a fresh vault, so it needs a hold that agrees
// to pause the writers. The same conflict is tried without a hold, with a refusing one and with a
// willing one; the refusals must leave it usable for the last try.
TEST_P(VaultConflictResolutionTest, KeepingTheRemoteVaultNeedsTheHoldOnVaultWrites)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    second.addMemo(7);
    second.write(fields("Page locale"));
    const SyncVaultConflict conflict = conflictBetween(first, second);
    const QMap<QString, QByteArray> before = tree(second.layout().root());

    // Without a hold, or while a recording runs: refused, nothing changed.
    EXPECT_EQ(refusal([&] { resolve(second, conflict, SyncVaultResolution::keepRemote); }),
              SyncError::vaultChanged());
    RecordingHold busy;
    busy.recording = true;
    EXPECT_EQ(refusal([&] { resolve(second, conflict, SyncVaultResolution::keepRemote, &busy); }),
              SyncError::vaultChanged());
    EXPECT_EQ(tree(second.layout().root()), before);

    RecordingHold hold;
    const SyncVaultResolutionReceipt receipt =
        resolve(second, conflict, SyncVaultResolution::keepRemote, &hold);
    EXPECT_EQ(hold.paused, 1);
    EXPECT_EQ(hold.resumed, 1);
    ASSERT_TRUE(receipt.localBackup);
    EXPECT_EQ(tree(*receipt.localBackup), before);
    // The fresh vault holds these four entries and no others. QDir sorts by name, so the expected
    // list must keep that order, and Hidden is needed for the dotted folders.
    EXPECT_EQ(QDir(second.layout().root())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({".brivalen", ".pending", ".trash", "memos"}));
    EXPECT_EQ(VaultSettingsStore(second.layout()).load()->vaultId, first.vaultId());
    // State of the former vault must not survive, or the next run would measure the fresh vault
    // against records of the old one.
    EXPECT_FALSE(second.stateStore().load());
    // One backup only, the one in the receipt: the two refused tries left none.
    EXPECT_EQ(backups(second), QStringList{QFileInfo(*receipt.localBackup).fileName()});

    // The following run fills the new vault from the remote one.
    const SyncOutcome outcome = sync(second);
    EXPECT_FALSE(outcome.vaultConflict);
    EXPECT_EQ(tree(second.layout().root() + "/memos"), tree(first.layout().root() + "/memos"));
}

// A merge keeps B's memos and pages, takes over the remote identity and purge records, and leaves
// a backup of the former vault. It writes on the device alone; A's memo arrives with the next
// sync.
TEST_P(VaultConflictResolutionTest, MergingCarriesTheLocalVaultUnderTheRemoteIdentity)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    const Memo memo = second.addMemo(8, 2000, utc(2026, 4, 2, 9));
    const JournalEntryFile page = second.write(fields("Page locale"));
    // A memo purged here whose files were left behind: removed by the merge.
    const Memo purged = second.addMemo(9, 2000, utc(2026, 4, 3, 9));
    const JournalEntryStore journal = second.journal();
    const QByteArray record =
        QJsonDocument(QJsonObject{{"names", QJsonArray{"memo:" + purged.metadata.id.rawValue()}}})
            .toJson(QJsonDocument::Compact);
    journal.recordPurge(Sha256ChecksumProvider().checksumOfData(record) + ".purge", record);
    const SyncVaultConflict conflict = conflictBetween(first, second);
    putPurgeRecord({"memo:01HREM0TEPVRGED00000000000"});

    RecordingHold hold;
    const SyncVaultResolutionReceipt receipt =
        resolve(second, conflict, SyncVaultResolution::merge, &hold);
    ASSERT_TRUE(receipt.localBackup);
    EXPECT_EQ(hold.paused, 1);
    EXPECT_EQ(hold.resumed, 1);
    EXPECT_EQ(VaultSettingsStore(second.layout()).load()->vaultId, first.vaultId());
    const QList<Memo> memos = second.store().contents().memos;
    // Only memo 8 is left: memo 9 went by B's own purge record, and A's memo 1 is not fetched by
    // the merge.
    ASSERT_EQ(memos.size(), 1);
    EXPECT_EQ(memos[0].metadata.id, memo.metadata.id);
    EXPECT_EQ(second.entries().value(page.id).text, "Page locale");
    const QMap<QString, QByteArray> records = second.journal().purgeRecords();
    // The remote record is the only one now; B's own record for memo 9 is not carried over.
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records.first().contains("01HREM0TEPVRGED"));
    // The backup is the former vault, whole.
    EXPECT_EQ(VaultSettingsStore(VaultLayout(*receipt.localBackup)).load()->vaultId,
              conflict.localID);
    EXPECT_EQ(FileSystemMemoStore(VaultLayout(*receipt.localBackup)).contents().memos.size(), 2);
    // Nothing written on the server; the next run brings both sides together.
    const SyncOutcome outcome = sync(second);
    EXPECT_FALSE(outcome.vaultConflict);
    // Four files for memos 1 and 8 together; files of the purged memo 9 would raise the number.
    EXPECT_EQ(tree(folder() + "/memos").size(), 4);
}

// A remote purge record whose bytes are not what its name says is never taken into the merged
// vault: the merge stops and the local vault stays as it was.
TEST_P(VaultConflictResolutionTest, MergingRefusesAPurgeRecordThatIsNotWhatItsNameSays)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    second.write(fields("Page locale"));
    const SyncVaultConflict conflict = conflictBetween(first, second);
    // The name has the right shape, 64 hex digits as in a SHA-256, so it passes as a record name
    // and the mismatch shows only when the bytes are hashed.
    putRemote(url(), remoteRoot() + "/entries/.purged/" + QString(64, 'a') + ".purge",
              R"({"names":["memo:01HREM0TEPVRGED00000000000"]})");
    const QMap<QString, QByteArray> before = tree(second.layout().root());
    RecordingHold hold;
    try {
        resolve(second, conflict, SyncVaultResolution::merge, &hold);
        ADD_FAILURE() << "the merge took the record in";
    } catch (const JournalEntryError &error) {
        EXPECT_EQ(error.errorCase(), JournalEntryError::Case::checksumMismatch);
    }
    EXPECT_EQ(tree(second.layout().root()), before);
    EXPECT_TRUE(backups(second).isEmpty());
    // Equal counts allow for either course, not paused at all or paused and let go; what must not
    // happen is a hold kept after the error.
    EXPECT_EQ(hold.paused, hold.resumed);
}

// Goes through the reasons that stop a merge one at a time. Each step clears away the cause of the
// previous refusal, so that the next one can only come from the cause just laid.
TEST_P(VaultConflictResolutionTest, MergingRefusesVaultsThatOverlap)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    // B holds a memo that A also holds (memo 1 of conflictBetween).
    second.addMemo(1);
    const JournalEntryFile page = second.write(fields("Page locale"));
    const SyncVaultConflict conflict = conflictBetween(first, second);
    const QMap<QString, QByteArray> before = tree(second.layout().root());
    RecordingHold hold;

    // A: a memo on both sides.
    EXPECT_EQ(refusal([&] { resolve(second, conflict, SyncVaultResolution::merge, &hold); }),
              SyncError::unsafeVaultMerge());
    EXPECT_EQ(tree(second.layout().root()), before);
    EXPECT_TRUE(backups(second).isEmpty());
    EXPECT_EQ(hold.paused, hold.resumed);

    // B and C: the remote registry purges a local memo, or a local revision.
    second.store().remove(second.store().contents().memos[0]);
    // The memo shared with A is gone by now and this one is B's alone, so only the purge record
    // that follows can cause the refusal.
    const Memo own = second.addMemo(4, 2000, utc(2026, 5, 1, 9));
    putPurgeRecord({"memo:" + own.metadata.id.rawValue()});
    EXPECT_EQ(refusal([&] { resolve(second, conflict, SyncVaultResolution::merge, &hold); }),
              SyncError::unsafeVaultMerge());
    QDir(folder() + "/entries/.purged").removeRecursively();
    putPurgeRecord({page.filename});
    EXPECT_EQ(refusal([&] { resolve(second, conflict, SyncVaultResolution::merge, &hold); }),
              SyncError::unsafeVaultMerge());

    // A foreign file in the remote registry: the merge takes in no registry it cannot read.
    QDir(folder() + "/entries/.purged").removeRecursively();
    putRemote(url(), remoteRoot() + "/entries/.purged/notes.txt", "?");
    try {
        resolve(second, conflict, SyncVaultResolution::merge, &hold);
        FAIL() << "a foreign registry file was merged";
    } catch (const JournalEntryError &error) {
        EXPECT_EQ(error.errorCase(), JournalEntryError::Case::invalidFilename);
    }
    EXPECT_TRUE(backups(second).isEmpty());
    EXPECT_EQ(VaultSettingsStore(second.layout()).load()->vaultId, conflict.localID);
}

// A file written into the remote vault while the merge reads it: the folder's tag moves and the
// merge stops before anything local changes.
TEST_P(VaultConflictResolutionEmulatorTest, MergingRefusesARemoteVaultChangedWhileRead)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    const SyncVaultConflict conflict = conflictBetween(first, second);
    const Memo memo = first.store().contents().memos[0];
    const QString remoteMetadata =
        remoteRoot() + "/memos/2026/03/" + QFileInfo(memo.metadataURL).fileName();
    // Listing the memos folder sets off the rewrite, so the change falls within the merge's own
    // reading.
    fault({{"method", "PROPFIND"}, {"path", remoteRoot() + "/memos"}, {"rewrite", remoteMetadata}});
    RecordingHold hold;
    EXPECT_EQ(refusal([&] { resolve(second, conflict, SyncVaultResolution::merge, &hold); }),
              SyncError::vaultChanged());
    // Zero pauses: the remote side is read and checked before the writers are stopped, so this
    // refusal does not disturb them.
    EXPECT_EQ(hold.paused, 0);
    EXPECT_TRUE(backups(second).isEmpty());
}

TEST_P(VaultConflictResolutionTest, TwoResolutionsInOneSecondGetTwoArchiveNames)
{
    JournalDevice device("device-A");
    auto engine = device.journalEngine(url(), server(), remoteRoot());
    QSet<QString> names;
    // Names made in quick succession can share a time stamp of one-second precision, so the eight
    // hex digits at the end have to tell them apart, as in Vault-20260312T180000Z-1A2B3C4D.
    for (int i = 0; i < 20; ++i)
        names.insert(VaultConflictResolution(*engine, nullptr).archiveName());
    EXPECT_EQ(names.size(), 20);
    EXPECT_TRUE(QRegularExpression("^Vault-[0-9]{8}T[0-9]{6}Z-[0-9A-F]{8}$")
                    .match(*names.begin())
                    .hasMatch());
}

INSTANTIATE_TEST_SUITE_P(Servers, VaultConflictResolutionTest,
                         ::testing::Values("apache", "emulated"));
// The derived suite has its own name in GoogleTest, so only its own tests run here; those of the
// base class are not repeated.
INSTANTIATE_TEST_SUITE_P(Emulator, VaultConflictResolutionEmulatorTest,
                         ::testing::Values("emulated"));

} // namespace
} // namespace brivalen::test
