#include "core/sync/MemoBackupStatus.h"

namespace brivalen {

namespace {

const MemoSyncState *recordIn(const std::optional<VaultSyncState> &state, const MemoID &memo)
{
    if (!state)
        return nullptr;
    const auto record = state->memos.constFind(memo.rawValue());
    return record != state->memos.cend() ? &record.value() : nullptr;
}

} // namespace

bool isMemoAnomaly(SyncAnomaly::Kind kind)
{
    return kind <= SyncAnomaly::Kind::checksumMismatch;
}

MemoBackupStatus backupStatusOf(const MemoID &memo, const std::optional<VaultSyncState> &state,
                                const QSet<MemoID> &locallyChanged,
                                const std::optional<SyncOutcome> &lastOutcome)
{
    if (lastOutcome)
        for (const SyncAnomaly &anomaly : lastOutcome->anomalies)
            if (isMemoAnomaly(anomaly.kind) && anomaly.memoID == memo)
                return MemoBackupStatus::attention;
    if (locallyChanged.contains(memo))
        return MemoBackupStatus::pending;
    const MemoSyncState *record = recordIn(state, memo);
    return record && record->isOnServer() ? MemoBackupStatus::saved : MemoBackupStatus::pending;
}

MemoRunSteps MemoRunSteps::of(const MemoID &memo, const std::optional<VaultSyncState> &start,
                              const QSet<MemoID> &startChanged,
                              const std::optional<VaultSyncState> &now)
{
    MemoRunSteps steps;
    if (backupStatusOf(memo, start, startChanged, std::nullopt) == MemoBackupStatus::saved)
        return steps;
    const MemoSyncState *before = recordIn(start, memo);
    const MemoSyncState *after = recordIn(now, memo);
    steps.audio = before && before->audioVerified ? 0 : 1;
    steps.record = 1;
    if (!after)
        return steps;
    steps.audioDone = steps.audio > 0 && after->audioVerified;
    // A record whose ETag is the one it had is not one this run sent.
    steps.recordDone = after->isOnServer() && !(before && before->isOnServer() &&
                                                before->metadataETag == after->metadataETag);
    return steps;
}

SentByRun SentByRun::of(const QList<MemoID> &memos, const std::optional<VaultSyncState> &start,
                        const QSet<MemoID> &startChanged, const std::optional<VaultSyncState> &now,
                        const QSet<MemoID> &received)
{
    SentByRun sent;
    for (const MemoID &memo : memos) {
        if (received.contains(memo))
            continue;
        const MemoRunSteps steps = MemoRunSteps::of(memo, start, startChanged, now);
        if (steps.recordDone)
            ++sent.memos;
        else if (steps.audioDone)
            ++sent.audioFiles;
    }
    return sent;
}

} // namespace brivalen
