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
    using JournalEntriesPass = OpenJournalPass::JournalEntriesPass;
    using JournalDeletionsPass = std::function<void(SyncOutcome &)>;

    // Passes over the engine with the given journal entries and deletion passes (tests swap
    // them); absent ones are the product's.
    explicit VaultJournalPasses(SyncEngine &engine, JournalEntriesPass journalEntries = {},
                                JournalDeletionsPass journalDeletions = {});

    // What SyncEngine::Collaborators::makeJournalPasses takes to build these.
    static std::function<std::shared_ptr<JournalSyncPasses>(SyncEngine &)>
    factory(JournalEntriesPass journalEntries = {}, JournalDeletionsPass journalDeletions = {});

    bool syncVaultFiles(const std::optional<SyncVaultConflict> &acceptedConflict,
                        VaultSyncState &state, SyncOutcome &outcome) override;
    void syncJournalDeletions(SyncOutcome &outcome) override;
    void syncOpenJournal(VaultSyncState &state, SyncOutcome &outcome) override;
    void publishOpenJournal() override;

private:
    SyncEngine &m_engine;
    JournalEntriesPass m_journalEntries;
    JournalDeletionsPass m_journalDeletions;
};

} // namespace brivalen
