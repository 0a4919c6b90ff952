#include "core/sync/MemoBackupStatus.h"

#include "tests/core/vault/VaultFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

MemoID backupMemo(int number)
{
    return test::memoID(test::utc(2026, 3, 1), number);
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
    MemoSyncState dirty = wholeRecord();
    dirty.metadataDirty = true;
    MemoSyncState noETag = wholeRecord();
    noETag.metadataETag.reset();
    MemoSyncState unverified = wholeRecord();
    unverified.audioVerified = false;
    SyncOutcome outcome;
    outcome.anomalies = {SyncAnomaly::checksumMismatch(backupMemo(2), QStringLiteral("/a.m4a")),
                         SyncAnomaly::passLimitReached(4),
                         SyncAnomaly::actionFailed(QStringLiteral("relecture"), 500)};
    const VaultSyncState state = backupStateWith({{backupMemo(1), wholeRecord()},
                                                  {backupMemo(2), wholeRecord()},
                                                  {backupMemo(3), dirty},
                                                  {backupMemo(4), noETag},
                                                  {backupMemo(5), unverified},
                                                  {backupMemo(7), wholeRecord()}});
    const QSet<MemoID> changed{backupMemo(2), backupMemo(7)};

    struct Case {
        int memo;
        std::optional<VaultSyncState> state;
        std::optional<SyncOutcome> outcome;
        MemoBackupStatus expected;
    };
    const Case cases[] = {
        {1, state, outcome, MemoBackupStatus::saved},
        // A finding about the memo wins over everything else, even a local change.
        {2, state, outcome, MemoBackupStatus::attention},
        {2, state, std::nullopt, MemoBackupStatus::pending},
        {3, state, outcome, MemoBackupStatus::pending},
        {4, state, outcome, MemoBackupStatus::pending},
        {5, state, outcome, MemoBackupStatus::pending},
        // Not in the state, or no state at all.
        {6, state, outcome, MemoBackupStatus::pending},
        {1, std::nullopt, outcome, MemoBackupStatus::pending},
        // Changed here since it was handed to a completed run.
        {7, state, outcome, MemoBackupStatus::pending},
    };
    for (const Case &c : cases)
        EXPECT_EQ(backupStatusOf(backupMemo(c.memo), c.state, changed, c.outcome), c.expected)
            << "memo " << c.memo << (c.state ? "" : " without state");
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
        const MemoRunSteps steps = MemoRunSteps::of(backupMemo(1), start, changed, now);
        EXPECT_EQ(steps, c.expected)
            << c.what << ": " << steps.audio << steps.record << steps.audioDone << steps.recordDone;
    }
    // Without any state at the start, every memo waits for both steps.
    EXPECT_EQ(MemoRunSteps::of(backupMemo(1), std::nullopt, {},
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
    const QList<MemoID> memos{backupMemo(1), backupMemo(2), backupMemo(3),
                              backupMemo(4), backupMemo(5), backupMemo(6)};
    // Memo 3 came from the server; memo 4 was saved before; memo 6 has nothing there.
    EXPECT_EQ(SentByRun::of(memos, start, {}, now, {backupMemo(3)}), (SentByRun{1, 2}));
    EXPECT_EQ(SentByRun::of(memos, start, {}, start), SentByRun());
}

} // namespace
} // namespace brivalen
