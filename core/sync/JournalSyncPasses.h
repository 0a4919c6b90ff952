#pragma once

#include "core/sync/SyncOutcome.h"
#include "core/sync/SyncState.h"

#include <optional>

namespace brivalen {

// The passes of a sync run that carry the vault settings, the journal's deletion registry, the
// journal and its open-journal notes. The memo run calls them in its order; each may throw,
// which ends the run.
class JournalSyncPasses {
public:
    virtual ~JournalSyncPasses() = default;

    // Settles the vault settings file; false stops the run at the vault settings (another
    // vault that is not the accepted one, or unreadable local settings).
    virtual bool syncVaultFiles(const std::optional<SyncVaultConflict> &acceptedConflict,
                                VaultSyncState &state, SyncOutcome &outcome) = 0;
    // Carries purge records both ways and removes purged memos on both sides.
    virtual void syncJournalDeletions(SyncOutcome &outcome) = 0;
    // Publishes the journal as notes, syncs journal revisions with their media and the notes.
    virtual void syncOpenJournal(VaultSyncState &state, SyncOutcome &outcome) = 0;
    // Publishes the open journal (the Markdown mirror) from the journal store.
    virtual void publishOpenJournal() = 0;
};

} // namespace brivalen
