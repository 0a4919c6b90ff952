#pragma once

#include "core/sync/SyncOutcome.h"
#include "core/sync/SyncState.h"
#include "core/vault/MemoID.h"

#include <QList>
#include <QSet>

#include <optional>

namespace brivalen {

// How safe one memo is on the Nextcloud server.
enum class MemoBackupStatus { pending, saved, attention };

// Whether a finding of a run is about one memo (and so makes that memo need attention).
bool isMemoAnomaly(SyncAnomaly::Kind kind);

// How one memo stands, from the sync state, the memos changed here since they were last handed
// to a run that completed, and the last run's findings: the one rule of every badge, status and
// count of the backup. Saved only when the memo is whole on the server.
MemoBackupStatus backupStatusOf(const MemoID &memo, const std::optional<VaultSyncState> &state,
                                const QSet<MemoID> &locallyChanged,
                                const std::optional<SyncOutcome> &lastOutcome);

// What a run has to do, and has done, of one memo, against what waited as it started (the state
// and the locally changed memos then): nothing when the memo was saved then; otherwise its audio,
// unless it was verified on the server then, and its record. A memo's audio step is done once its
// audio is verified on the server, its record step once a record the run sent is there.
struct MemoRunSteps {
    int audio = 0;
    int record = 0;
    bool audioDone = false;
    bool recordDone = false;

    static MemoRunSteps of(const MemoID &memo, const std::optional<VaultSyncState> &start,
                           const QSet<MemoID> &startChanged,
                           const std::optional<VaultSyncState> &now);
    bool operator==(const MemoRunSteps &) const = default;
};

// What a run has brought to the server: the memos it completed, each now whole on the server,
// and the audio files it sent of memos whose record is not there yet. Memos in `received` came
// from the server and are not counted.
struct SentByRun {
    qsizetype memos = 0;
    qsizetype audioFiles = 0;

    static SentByRun of(const QList<MemoID> &memos, const std::optional<VaultSyncState> &start,
                        const QSet<MemoID> &startChanged, const std::optional<VaultSyncState> &now,
                        const QSet<MemoID> &received = {});
    bool operator==(const SentByRun &) const = default;
};

} // namespace brivalen
