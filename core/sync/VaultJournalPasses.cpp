#include "core/sync/VaultJournalPasses.h"

#include "core/journal/JournalEntryStore.h"
#include "core/notes/OpenJournalMirror.h"
#include "core/sync/SyncEngine.h"
#include "core/sync/VaultFilesPass.h"

namespace brivalen {

VaultJournalPasses::VaultJournalPasses(SyncEngine &engine, JournalEntriesPass journalEntries,
                                       JournalDeletionsPass journalDeletions)
    : m_engine(engine)
    , m_journalEntries(std::move(journalEntries))
    , m_journalDeletions(std::move(journalDeletions))
{
    if (!m_journalEntries)
        m_journalEntries = [](VaultSyncState &, SyncOutcome &) {};
    if (!m_journalDeletions)
        m_journalDeletions = [](SyncOutcome &) {};
}

std::function<std::shared_ptr<JournalSyncPasses>(SyncEngine &)>
VaultJournalPasses::factory(JournalEntriesPass journalEntries,
                            JournalDeletionsPass journalDeletions)
{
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
    OpenJournalPass(m_engine, m_journalEntries).syncOpenJournal(state, outcome);
}

void VaultJournalPasses::publishOpenJournal()
{
    const JournalEntryStore store(m_engine.layout(), m_engine.checksum(), m_engine.fileSystem(),
                                  m_engine.drawingPreview());
    OpenJournalMirror(store, m_engine.clock(), m_engine.cancellation()).refreshOpenJournal();
}

} // namespace brivalen
