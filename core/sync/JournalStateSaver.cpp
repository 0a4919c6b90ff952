/*
 * Changes records in memory and writes the whole state through one save, which restarts the batch
 * count and the interval for every caller.
 */
#include "core/sync/JournalStateSaver.h"

namespace brivalen {

namespace {

constexpr qint64 batchIntervalMs = 1000;
constexpr qsizetype batchFraction = 4;

} // namespace

JournalStateSaver::JournalStateSaver(SyncStateStore &store, std::shared_ptr<const WallClock> clock)
    : m_store(store)
    , m_clock(std::move(clock))
    , m_lastSave(m_clock->now())
{
}

void JournalStateSaver::forget(VaultSyncState &state, const QString &path)
{
    if (state.journalEntries.remove(path) > 0)
        save(state);
}

void JournalStateSaver::remember(VaultSyncState &state, const QString &path, const QString &etag)
{
    state.journalEntries.insert(path, etag);
    ++m_pending;
    // With 100 records, 24 pending ones wait (96 < 100) and the 25th goes on to the time check.
    if (m_pending * batchFraction < state.journalEntries.size())
        return;
    if (m_lastSave.msecsTo(m_clock->now()) < batchIntervalMs)
        return;
    save(state);
}

void JournalStateSaver::finish(const VaultSyncState &state)
{
    if (m_pending > 0)
        save(state);
}

void JournalStateSaver::finishQuietly(const VaultSyncState &state) noexcept
{
    try {
        finish(state);
    } catch (...) {
    }
}

void JournalStateSaver::save(const VaultSyncState &state)
{
    // The count is cleared only after the store returns, so a save that throws leaves the records
    // pending for finish.
    m_store.save(state);
    m_pending = 0;
    m_lastSave = m_clock->now();
}

} // namespace brivalen
