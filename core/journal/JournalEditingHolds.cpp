/*
 * Counts the holders of each entry under one mutex, so an entry held twice stays held after one
 * release.
 */
#include "core/journal/JournalEditingHolds.h"

namespace brivalen {

void JournalEditingHolds::hold(const QUuid &id)
{
    QMutexLocker locker(&m_mutex);
    ++m_holders[id];
}

void JournalEditingHolds::release(const QUuid &id)
{
    QMutexLocker locker(&m_mutex);
    const auto found = m_holders.find(id);
    if (found == m_holders.end())
        return;
    // The key goes with its last holder, because isHeld asks only whether the key exists. A
    // release without a hold has already returned above.
    if (--*found <= 0)
        m_holders.erase(found);
}

bool JournalEditingHolds::isHeld(const QUuid &id) const
{
    QMutexLocker locker(&m_mutex);
    return m_holders.contains(id);
}

} // namespace brivalen
