/*
 * Connects the journal steps of a sync run to the passes that carry them out. Each step builds its
 * pass or store for the single call, so what lasts between steps is the engine, the state and
 * outcome handed in, and the two stored functions. Those functions can be replaced at
 * construction, directly or through factory().
 */
#include "core/sync/VaultJournalPasses.h"

#include "core/journal/JournalEntryStore.h"
#include "core/notes/OpenJournalMirror.h"
#include "core/sync/DeletionRegistryPass.h"
#include "core/sync/JournalEntriesPass.h"
#include "core/sync/SyncEngine.h"
#include "core/sync/VaultFilesPass.h"

namespace brivalen {

VaultJournalPasses::VaultJournalPasses(SyncEngine &engine, SyncJournalEntries journalEntries,
                                       SyncJournalDeletions journalDeletions)
    : m_engine(engine)
    , m_journalEntries(std::move(journalEntries))
    , m_journalDeletions(std::move(journalDeletions))
{
    // An empty std::function tests false, so from here on both members can be called without a
    // check. The default functions hold a reference to the engine, which must outlive this object.
    if (!m_journalEntries)
        m_journalEntries = [&engine](VaultSyncState &state, SyncOutcome &outcome) {
            JournalEntriesPass(engine).syncJournalEntries(state, outcome);
        };
    if (!m_journalDeletions)
        m_journalDeletions = [&engine](SyncOutcome &outcome) {
            DeletionRegistryPass(engine).syncJournalDeletions(outcome);
        };
}

std::function<std::shared_ptr<JournalSyncPasses>(SyncEngine &)>
VaultJournalPasses::factory(SyncJournalEntries journalEntries,
                            SyncJournalDeletions journalDeletions)
{
    // Keeps copies of both functions, so one factory can serve several engines.
    return [journalEntries, journalDeletions](SyncEngine &engine) {
        return std::make_shared<VaultJournalPasses>(engine, journalEntries, journalDeletions);
    };
}

bool VaultJournalPasses::syncVaultFiles(const std::optional<SyncVaultConflict> &acceptedConflict,
                                        VaultSyncState &state, SyncOutcome &outcome)
{
    return VaultFilesPass(m_engine).syncVaultFiles(acceptedConflict, state, outcome);
}

void VaultJournalPasses::syncJournalDeletions(SyncOutcome &outcome)
{
    m_journalDeletions(outcome);
}

void VaultJournalPasses::syncOpenJournal(VaultSyncState &state, SyncOutcome &outcome)
{
    // The entries function is handed over rather than called here; the open-journal pass decides
    // when it runs.
    OpenJournalPass(m_engine, m_journalEntries).syncOpenJournal(state, outcome);
}

void VaultJournalPasses::publishOpenJournal()
{
    const JournalEntryStore store(m_engine.layout(), m_engine.checksum(), m_engine.fileSystem(),
                                  m_engine.drawingPreview());
    OpenJournalMirror(store, m_engine.clock(), m_engine.cancellation()).refreshOpenJournal();
}

} // namespace brivalen
