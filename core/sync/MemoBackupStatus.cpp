/*
 * Derives the backup standing of memos from the sync state, and a run's progress from two
 * snapshots of that state. backupStatusOf gives the standing; MemoRunSteps::of asks it whether a
 * memo had anything to do at the start, then compares the records before and after; SentByRun::of
 * adds those steps up over all memos. Apart from keepMemoFindings, which sets the flag that
 * backupStatusOf reads first, nothing here changes the state.
 */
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

// Edit times are stored in whole seconds: a copy held with its milliseconds is the same edit.
bool laterThan(const QDateTime &edited, const QDateTime &synced)
{
    return edited.isValid() && synced.isValid() &&
           edited.toSecsSinceEpoch() > synced.toSecsSinceEpoch();
}

} // namespace

bool isMemoAnomaly(SyncAnomaly::Kind kind)
{
    // Relies on the order of the enumerators: the kinds about one memo must stay at or before
    // checksumMismatch, and a kind added among them counts as one too.
    return kind <= SyncAnomaly::Kind::checksumMismatch;
}

bool editedSinceSync(const FieldTimestamps &editTimes, const MemoSyncState &record)
{
    // Without synced times there is nothing to compare with, so only the other signs in
    // backupStatusOf can make the memo pending.
    if (!record.syncedEditTimes)
        return false;
    const FieldTimestamps &synced = *record.syncedEditTimes;
    return laterThan(editTimes.title, synced.title) || laterThan(editTimes.tags, synced.tags) ||
           laterThan(editTimes.note, synced.note);
}

MemoBackupStatus backupStatusOf(const MemoID &memo, const std::optional<FieldTimestamps> &editTimes,
                                const std::optional<VaultSyncState> &state,
                                const QSet<MemoID> &locallyChanged)
{
    const MemoSyncState *record = recordIn(state, memo);
    // A finding outranks the rest: a memo that is to be checked shows attention even when it also
    // has unsent edits.
    if (record && record->needsCheck)
        return MemoBackupStatus::attention;
    if (locallyChanged.contains(memo) || !record || !record->isOnServer())
        return MemoBackupStatus::pending;
    if (editTimes && editedSinceSync(*editTimes, *record))
        return MemoBackupStatus::pending;
    return MemoBackupStatus::saved;
}

void keepMemoFindings(VaultSyncState &state, const QList<SyncAnomaly> &anomalies)
{
    QSet<QString> named;
    for (const SyncAnomaly &anomaly : anomalies)
        if (isMemoAnomaly(anomaly.kind))
            named.insert(anomaly.memoID.rawValue());
    // Every record is rewritten, not just the named ones, so an empty list of findings clears all
    // flags.
    for (auto it = state.memos.begin(); it != state.memos.end(); ++it)
        it->needsCheck = named.contains(it.key());
}

MemoRunSteps MemoRunSteps::of(const Memo &memo, const std::optional<VaultSyncState> &start,
                              const QSet<MemoID> &startChanged,
                              const std::optional<VaultSyncState> &now)
{
    MemoRunSteps steps;
    const MemoID &id = memo.metadata.id;
    if (backupStatusOf(memo, start, startChanged) == MemoBackupStatus::saved)
        return steps;
    const MemoSyncState *before = recordIn(start, id);
    const MemoSyncState *after = recordIn(now, id);
    // Audio verified before the run is no step at all, so a memo with only a changed title has one
    // step, its record.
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

SentByRun SentByRun::of(const QList<Memo> &memos, const std::optional<VaultSyncState> &start,
                        const QSet<MemoID> &startChanged, const std::optional<VaultSyncState> &now,
                        const QSet<MemoID> &received, const QSet<MemoID> &resent)
{
    SentByRun sent;
    for (const Memo &memo : memos) {
        const MemoID &id = memo.metadata.id;
        if (received.contains(id))
            continue;
        const MemoRunSteps steps = MemoRunSteps::of(memo, start, startChanged, now);
        const MemoSyncState *after = recordIn(now, id);
        const bool whole = after && after->isOnServer();
        // A memo adds to one count at most, and the whole memo takes precedence over its audio. A
        // memo saved at the start has no steps, so it counts only through resent.
        if (steps.recordDone || (resent.contains(id) && whole))
            ++sent.memos;
        else if (steps.audioDone || (resent.contains(id) && after && after->audioVerified))
            ++sent.audioFiles;
    }
    return sent;
}

} // namespace brivalen
