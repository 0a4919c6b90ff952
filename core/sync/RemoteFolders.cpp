/*
 * Remembers the remote folders seen or made during a pass, so that makeAncestors sends MKCOL only
 * for those not yet in the set.
 */
#include "core/sync/RemoteFolders.h"

#include "core/sync/SyncEngine.h"
#include "core/sync/SyncPassSteps.h"
#include "core/sync/SyncPlanner.h"

namespace brivalen {

RemoteFolders::RemoteFolders(SyncEngine &engine)
    : m_engine(engine)
{
}

void RemoteFolders::markExisting(const QString &folder)
{
    QString path = folder;
    // Listings may end folders with a slash, while makeAncestors looks them up without one.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty())
        return;
    for (const QString &ancestor : SyncPlanner::ancestorPaths(path))
        m_existing.insert(ancestor);
    m_existing.insert(path);
}

void RemoteFolders::makeAncestors(const QString &remotePath, const QString &label,
                                  SyncOutcome &outcome)
{
    for (const QString &folder : SyncPlanner::ancestorPaths(remotePath)) {
        if (m_existing.contains(folder))
            continue;
        const HTTPResponse response =
            m_engine.send(m_engine.requests().makeCollection(folder), outcome);
        SyncPassSteps::requireStatus(response, {405}, label);
        // Recorded only after an accepted status: a refusal throws first, and the folder is asked
        // for again next time.
        m_existing.insert(folder);
    }
}

} // namespace brivalen
