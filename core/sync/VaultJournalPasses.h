#pragma once

#include "core/sync/JournalSyncPasses.h"
#include "core/sync/OpenJournalPass.h"

#include <functional>
#include <memory>

namespace brivalen {

class SyncEngine;

// The journal side of every product run, over the engine that runs it: the vault settings file,
// the deletion registry, the journal with its open-journal notes and attachments, and the
// publication of the Markdown mirror.
class VaultJournalPasses final : public JournalSyncPasses {
public:
    using SyncJournalEntries = OpenJournalPass::SyncJournalEntries;
    using SyncJournalDeletions = std::function<void(SyncOutcome &)>;

    // Passes over the engine with the given journal entries and deletion passes (tests swap
    // them); absent ones are the product's.
    explicit VaultJournalPasses(SyncEngine &engine, SyncJournalEntries journalEntries = {},
                                SyncJournalDeletions journalDeletions = {});

    // What SyncEngine::Collaborators::makeJournalPasses takes to build these.
    static std::function<std::shared_ptr<JournalSyncPasses>(SyncEngine &)>
    factory(SyncJournalEntries journalEntries = {}, SyncJournalDeletions journalDeletions = {});

    bool syncVaultFiles(const std::optional<SyncVaultConflict> &acceptedConflict,
                        VaultSyncState &state, SyncOutcome &outcome) override;
    void syncJournalDeletions(SyncOutcome &outcome) override;
    void syncOpenJournal(VaultSyncState &state, SyncOutcome &outcome) override;
    void publishOpenJournal() override;

private:
    SyncEngine &m_engine;
    SyncJournalEntries m_journalEntries;
    SyncJournalDeletions m_journalDeletions;
};

} // namespace brivalen
