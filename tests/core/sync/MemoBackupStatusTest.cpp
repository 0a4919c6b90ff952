#include "core/sync/MemoBackupStatus.h"

#include "tests/core/vault/VaultFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

MemoID backupMemo(int number)
{
    return test::memoID(test::utc(2026, 3, 1), number);
}

Memo memoWithID(int number)
{
    Memo memo;
    memo.metadata.id = backupMemo(number);
    return memo;
}

// A record whose audio is verified and whose record the server holds under the ETag.
MemoSyncState wholeRecord(const QString &etag = QStringLiteral("e1"))
{
    MemoSyncState record;
    record.audioVerified = true;
    record.metadataETag = etag;
    record.metadataDirty = false;
    return record;
}

MemoSyncState audioOnlyRecord()
{
    MemoSyncState record;
    record.audioVerified = true;
    return record;
}

VaultSyncState backupStateWith(const QList<std::pair<MemoID, MemoSyncState>> &records)
{
    VaultSyncState state = VaultSyncState::fresh(QStringLiteral("/Brivalen"));
    for (const auto &[id, record] : records)
        state.setMemoState(record, id);
    return state;
}

TEST(MemoBackupStatusTest, AMemoIsSavedOnlyWholeOnTheServerUnchangedAndWithoutFinding)
{
    const QDateTime synced = test::utc(2026, 3, 2);
    MemoSyncState dirty = wholeRecord();
    dirty.metadataDirty = true;
    MemoSyncState noETag = wholeRecord();
    noETag.metadataETag.reset();
    MemoSyncState unverified = wholeRecord();
    unverified.audioVerified = false;
    MemoSyncState toCheck = wholeRecord();
    toCheck.needsCheck = true;
    MemoSyncState syncedAt = wholeRecord();
    syncedAt.syncedEditTimes = FieldTimestamps::uniform(synced);
    const VaultSyncState state = backupStateWith({{backupMemo(1), wholeRecord()},
                                                  {backupMemo(2), toCheck},
                                                  {backupMemo(3), dirty},
                                                  {backupMemo(4), noETag},
                                                  {backupMemo(5), unverified},
                                                  {backupMemo(7), wholeRecord()},
                                                  {backupMemo(8), syncedAt}});
    const QSet<MemoID> changed{backupMemo(2), backupMemo(7)};
    const FieldTimestamps asSynced = FieldTimestamps::uniform(synced);
    FieldTimestamps titleEdited = asSynced;
    titleEdited.title = synced.addSecs(1);
    FieldTimestamps noteEdited = asSynced;
    noteEdited.note = synced.addSecs(60);
    // The same times as held in memory, with milliseconds the stored form does not keep.
    const FieldTimestamps heldWithMilliseconds = FieldTimestamps::uniform(synced.addMSecs(400));

    struct Case {
        int memo;
        std::optional<VaultSyncState> state;
        std::optional<FieldTimestamps> editTimes;
        MemoBackupStatus expected;
    };
    const Case cases[] = {
        {1, state, std::nullopt, MemoBackupStatus::saved},
        // A finding kept in the state wins over everything else, even a local change.
        {2, state, std::nullopt, MemoBackupStatus::attention},
        {3, state, std::nullopt, MemoBackupStatus::pending},
        {4, state, std::nullopt, MemoBackupStatus::pending},
        {5, state, std::nullopt, MemoBackupStatus::pending},
        // Not in the state, or no state at all.
        {6, state, std::nullopt, MemoBackupStatus::pending},
        {1, std::nullopt, std::nullopt, MemoBackupStatus::pending},
        // Changed here since it was handed to a completed run.
        {7, state, std::nullopt, MemoBackupStatus::pending},
        // Its stored fields against the times its record synced: an edit the state does not
        // know of yet.
        {8, state, asSynced, MemoBackupStatus::saved},
        {8, state, titleEdited, MemoBackupStatus::pending},
        {8, state, noteEdited, MemoBackupStatus::pending},
        {8, state, heldWithMilliseconds, MemoBackupStatus::saved},
        // A record from before the synced times were kept tells nothing of edits.
        {1, state, titleEdited, MemoBackupStatus::saved},
    };
    for (const Case &c : cases)
        EXPECT_EQ(backupStatusOf(backupMemo(c.memo), c.editTimes, c.state, changed), c.expected)
            << "memo " << c.memo << (c.state ? "" : " without state")
            << (c.editTimes ? " with edit times" : "");
}

TEST(MemoBackupStatusTest, ARunThatEndsKeepsExactlyItsMemoFindingsInTheState)
{
    MemoSyncState toCheck = wholeRecord();
    toCheck.needsCheck = true;
    VaultSyncState state = backupStateWith(
        {{backupMemo(1), toCheck}, {backupMemo(2), wholeRecord()}, {backupMemo(3), toCheck}});
    keepMemoFindings(state, {SyncAnomaly::audioMismatch(backupMemo(2), 10, 12),
                             SyncAnomaly::checksumMismatch(backupMemo(3), QStringLiteral("/a.m4a")),
                             SyncAnomaly::actionFailed(QStringLiteral("relecture"), 500)});
    EXPECT_FALSE(state.memoState(backupMemo(1)).needsCheck);
    EXPECT_TRUE(state.memoState(backupMemo(2)).needsCheck);
    EXPECT_TRUE(state.memoState(backupMemo(3)).needsCheck);
    // Written to and read back from the stored form.
    const VaultSyncState decoded = SyncStateCoder::decode(SyncStateCoder::encode(state));
    EXPECT_EQ(decoded, state);
    keepMemoFindings(state, {});
    EXPECT_FALSE(state.memoState(backupMemo(2)).needsCheck);
    EXPECT_FALSE(state.memoState(backupMemo(3)).needsCheck);
}

TEST(MemoBackupStatusTest, OnlyFindingsAboutOneMemoAreMemoFindings)
{
    for (const SyncAnomaly::Kind kind :
         {SyncAnomaly::Kind::remoteLoss, SyncAnomaly::Kind::audioMismatch,
          SyncAnomaly::Kind::audioUnavailable, SyncAnomaly::Kind::audioUnreadable,
          SyncAnomaly::Kind::conflictPreserved, SyncAnomaly::Kind::checksumMismatch})
        EXPECT_TRUE(isMemoAnomaly(kind)) << int(kind);
    for (const SyncAnomaly::Kind kind :
         {SyncAnomaly::Kind::actionFailed, SyncAnomaly::Kind::passLimitReached,
          SyncAnomaly::Kind::differentVault, SyncAnomaly::Kind::remoteVaultRebuilt,
          SyncAnomaly::Kind::journalVersionsKept, SyncAnomaly::Kind::journalRestored})
        EXPECT_FALSE(isMemoAnomaly(kind)) << int(kind);
}

TEST(MemoBackupStatusTest, ARunsStepsOfAMemoAreWhatWaitedAsItStartedAndWhatItSentSince)
{
    struct Case {
        const char *what;
        std::optional<MemoSyncState> start;
        bool changedAtStart;
        std::optional<MemoSyncState> now;
        MemoRunSteps expected;
    };
    const Case cases[] = {
        {"saved as the run started", wholeRecord(), false, wholeRecord(), {}},
        {"new, nothing sent yet", std::nullopt, false, std::nullopt, {1, 1, false, false}},
        {"new, its audio verified", std::nullopt, false, audioOnlyRecord(), {1, 1, true, false}},
        {"new, whole now", std::nullopt, false, wholeRecord(), {1, 1, true, true}},
        {"audio there already, record sent",
         audioOnlyRecord(),
         false,
         wholeRecord(),
         {0, 1, false, true}},
        // A record edited here: the one the server had is not one this run sent.
        {"edited, not sent again", wholeRecord(), true, wholeRecord(), {0, 1, false, false}},
        {"edited, sent again",
         wholeRecord(),
         true,
         wholeRecord(QStringLiteral("e2")),
         {0, 1, false, true}},
    };
    for (const Case &c : cases) {
        const std::optional<VaultSyncState> start =
            c.start ? backupStateWith({{backupMemo(1), *c.start}}) : backupStateWith({});
        const std::optional<VaultSyncState> now =
            c.now ? backupStateWith({{backupMemo(1), *c.now}}) : backupStateWith({});
        const QSet<MemoID> changed =
            c.changedAtStart ? QSet<MemoID>{backupMemo(1)} : QSet<MemoID>{};
        const MemoRunSteps steps = MemoRunSteps::of(memoWithID(1), start, changed, now);
        EXPECT_EQ(steps, c.expected)
            << c.what << ": " << steps.audio << steps.record << steps.audioDone << steps.recordDone;
    }
    // Without any state at the start, every memo waits for both steps.
    EXPECT_EQ(MemoRunSteps::of(memoWithID(1), std::nullopt, {},
                               backupStateWith({{backupMemo(1), wholeRecord()}})),
              (MemoRunSteps{1, 1, true, true}));
}

TEST(MemoBackupStatusTest, ARunSentTheMemosItCompletedAndApartTheAudioOfTheOthers)
{
    const VaultSyncState start = backupStateWith({{backupMemo(4), wholeRecord()}});
    const VaultSyncState now = backupStateWith({{backupMemo(1), wholeRecord()},
                                                {backupMemo(2), audioOnlyRecord()},
                                                {backupMemo(3), wholeRecord()},
                                                {backupMemo(4), wholeRecord()},
                                                {backupMemo(5), audioOnlyRecord()}});
    const QList<Memo> memos{memoWithID(1), memoWithID(2), memoWithID(3),
                            memoWithID(4), memoWithID(5), memoWithID(6)};
    // Memo 3 came from the server; memo 4 was saved before; memo 6 has nothing there.
    EXPECT_EQ(SentByRun::of(memos, start, {}, now, {backupMemo(3)}), (SentByRun{1, 2}));
    EXPECT_EQ(SentByRun::of(memos, start, {}, start), SentByRun());
    // A memo the state held as saved that the run sent again (its file had gone from the
    // server) is sent, as is one whose title was edited before a restart and sent since.
    EXPECT_EQ(SentByRun::of({memoWithID(4)}, start, {}, start, {}, {backupMemo(4)}),
              (SentByRun{1, 0}));
    MemoSyncState synced = wholeRecord();
    synced.syncedEditTimes = FieldTimestamps::uniform(test::utc(2026, 3, 2));
    MemoSyncState resynced = wholeRecord(QStringLiteral("e2"));
    resynced.syncedEditTimes = FieldTimestamps::uniform(test::utc(2026, 3, 3));
    Memo edited = memoWithID(7);
    edited.metadata.updatedAt = FieldTimestamps::uniform(test::utc(2026, 3, 3));
    EXPECT_EQ(SentByRun::of({edited}, backupStateWith({{backupMemo(7), synced}}), {},
                            backupStateWith({{backupMemo(7), resynced}})),
              (SentByRun{1, 0}));
}

} // namespace
} // namespace brivalen
