#pragma once

#include "core/sync/SyncOutcome.h"
#include "core/sync/SyncState.h"
#include "core/vault/MemoID.h"
#include "core/vault/MemoMetadata.h"

#include <QList>
#include <QSet>

#include <optional>

namespace brivalen {

// How safe one memo is on the Nextcloud server.
enum class MemoBackupStatus { pending, saved, attention };

// Whether a finding of a run is about one memo (and so makes that memo need attention).
bool isMemoAnomaly(SyncAnomaly::Kind kind);

// Whether the memo's stored title, tags or note bear an edit time later than the one the record
// last synced: an edit the server has not had yet.
bool editedSinceSync(const FieldTimestamps &editTimes, const MemoSyncState &record);

// How one memo stands, from what is stored: its record in the sync state (a finding kept there
// to check, whether it is whole on the server) and the edit times of its stored fields against
// the times the record synced; the memos changed here since they were last handed to a run that
// completed are a cache of the latter. The one rule of every badge, status and count of the
// backup, so it reads the same after a restart. Saved only when the memo is whole on the server.
// editTimes: the memo's stored edit times, when its metadata is at hand.
MemoBackupStatus backupStatusOf(const MemoID &memo, const std::optional<FieldTimestamps> &editTimes,
                                const std::optional<VaultSyncState> &state,
                                const QSet<MemoID> &locallyChanged);
inline MemoBackupStatus backupStatusOf(const Memo &memo, const std::optional<VaultSyncState> &state,
                                       const QSet<MemoID> &locallyChanged)
{
    return backupStatusOf(memo.metadata.id, memo.metadata.updatedAt, state, locallyChanged);
}

// Keeps in the state the memo findings of a run that ended without error: a record is to check
// exactly when one of them names its memo, so the next such run clears what it does not find.
void keepMemoFindings(VaultSyncState &state, const QList<SyncAnomaly> &anomalies);

// What a run has to do, and has done, of one memo, against what waited as it started (the state
// and the locally changed memos then): nothing when the memo was saved then; otherwise its audio,
// unless it was verified on the server then, and its record. A memo's audio step is done once its
// audio is verified on the server, its record step once a record the run sent is there.
struct MemoRunSteps {
    int audio = 0;
    int record = 0;
    bool audioDone = false;
    bool recordDone = false;

    static MemoRunSteps of(const Memo &memo, const std::optional<VaultSyncState> &start,
                           const QSet<MemoID> &startChanged,
                           const std::optional<VaultSyncState> &now);
    bool operator==(const MemoRunSteps &) const = default;
};

// What a run has brought to the server: the memos it completed or sent again, each now whole on
// the server, and the audio files it sent of memos whose record is not there yet. Memos in
// `received` came from the server and are not counted. `resent`: the memos the run's outcome
// says it uploaded (audio or record), also those the state said were there already.
struct SentByRun {
    qsizetype memos = 0;
    qsizetype audioFiles = 0;

    static SentByRun of(const QList<Memo> &memos, const std::optional<VaultSyncState> &start,
                        const QSet<MemoID> &startChanged, const std::optional<VaultSyncState> &now,
                        const QSet<MemoID> &received = {}, const QSet<MemoID> &resent = {});
    bool operator==(const SentByRun &) const = default;
};

} // namespace brivalen
