#pragma once

#include "core/sync/SyncOutcome.h"

#include <QSet>
#include <QString>

namespace brivalen {

class SyncEngine;

// The remote folders one pass knows to exist: listed by it, or made by it. A file written below
// them needs no MKCOL of its own; every other folder above a file is made once per pass, not
// once per file. A folder removed on the server during the pass makes the write below it fail,
// and the next run makes it again.
class RemoteFolders {
public:
    explicit RemoteFolders(SyncEngine &engine);

    // A folder that answered a listing: it and every folder above it exist.
    void markExisting(const QString &folder);
    bool contains(const QString &folder) const { return m_existing.contains(folder); }
    // Makes the folders above a remote file, outermost first, that are not known yet; 2xx and
    // 405 (already there) are accepted, any other status throws with the step's label.
    void makeAncestors(const QString &remotePath, const QString &label, SyncOutcome &outcome);

private:
    SyncEngine &m_engine;
    QSet<QString> m_existing;
};

} // namespace brivalen
