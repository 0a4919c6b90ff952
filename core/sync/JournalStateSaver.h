#pragma once

#include "core/foundation/WallClock.h"
#include "core/sync/SyncState.h"
#include "core/sync/SyncStateStore.h"

#include <QDateTime>

#include <memory>

namespace brivalen {

// Saves the journal records of a run's state ("journalEntries": a path below the remote entries
// folder and the ETag last found in step) as the journal passes change them. A removed record is
// saved at once, so the file never names a path whose transfer then did not complete. New
// records are batched: at most once a second, once they make up a quarter of the records, and
// at the end of the pass; the state file is then written a number of times that grows with the
// logarithm of the journal, not with its size, and a crash loses only checks to redo.
class JournalStateSaver {
public:
    JournalStateSaver(SyncStateStore &store, std::shared_ptr<const WallClock> clock);

    // Removes the record of a path; saves when there was one.
    void forget(VaultSyncState &state, const QString &path);
    // Sets the record of a path after its transfer completed; saves when a batch is due.
    void remember(VaultSyncState &state, const QString &path, const QString &etag);
    // Saves the records not saved yet.
    void finish(const VaultSyncState &state);
    // The same on the way out of a failed pass: a failure to save is dropped, the pass's own
    // error is the one that counts.
    void finishQuietly(const VaultSyncState &state) noexcept;

    qsizetype pendingRecords() const { return m_pending; }

private:
    void save(const VaultSyncState &state);

    SyncStateStore &m_store;
    std::shared_ptr<const WallClock> m_clock;
    QDateTime m_lastSave;
    qsizetype m_pending = 0;
};

} // namespace brivalen
