#pragma once

#include "core/net/WebDAVMultistatus.h"
#include "core/sync/SyncOutcome.h"
#include "core/sync/SyncState.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace brivalen {

class SyncEngine;

// Brings the journal's immutable revision files (the store over the vault's "entries" folder)
// and their copies in the remote entries folder in step. A revision is named by its entry and
// the digest of its bytes, so the pass works on names: it lists the remote folder, takes the
// union of both sides' paths and settles each path on its own: in step, purged (deleted on the
// server), downloaded and installed, or uploaded and read back. The state's "journalEntries"
// keeps, by path below the remote entries folder, the ETag of each copy last found in step.
class JournalEntriesPass {
public:
    // Folders listed at most in one pass, and parts of a folder's path below the entries folder.
    static constexpr qsizetype maximumFolders = 20000;
    static constexpr qsizetype maximumFolderParts = 14;

    // What the listing of the remote entries folder found.
    struct RemoteListing {
        // Revision files by their path below the entries folder.
        QMap<QString, WebDAVEntry> revisions;
        // Media payloads by digest.
        QMap<QString, WebDAVEntry> media;
        // Folders of the layout still to list (a stack: the last one first).
        QStringList folders;
    };

    explicit JournalEntriesPass(SyncEngine &engine);

    void syncJournalEntries(VaultSyncState &state, SyncOutcome &outcome);

    // Sorts one entry of the reply to a listing of listedFolder into the listing: a revision, a
    // payload, a folder of the layout to list, or nothing. Paths are compared as Unicode text
    // under canonical equivalence; what is kept is the path the server gave.
    static void classify(const QString &entriesFolder, const QString &listedFolder,
                         const WebDAVEntry &entry, RemoteListing &listing);

private:
    struct Run;

    SyncEngine &m_engine;
};

} // namespace brivalen
