#pragma once

#include "core/net/WebDAVMultistatus.h"
#include "core/sync/SyncOutcome.h"
#include "core/sync/SyncState.h"

#include <QString>

#include <optional>

namespace brivalen {

class JournalEntryStore;
class JournalStateSaver;
class RemoteFolders;
class SyncEngine;

// Brings one media payload of the journal ("entries/.media/<digest>.media") in step between the
// local store and the remote entries folder. Payloads are named by their digest, so two copies
// that pass the store's check are the same: a transfer only repairs a missing or damaged copy.
class JournalMediaTransfer {
public:
    static constexpr qint64 minimumRemoteBytes = 8;

    JournalMediaTransfer(SyncEngine &engine, const JournalEntryStore &store,
                         JournalStateSaver &saver, RemoteFolders &folders);

    // True when both sides hold a valid copy, already or after a transfer, and the state holds
    // the server's ETag of it; false when no valid copy could be had on both sides. Throws what
    // ends the pass: refused statuses, transport failures, local write failures.
    bool syncJournalMedia(const QString &digest, const std::optional<WebDAVEntry> &remote,
                          VaultSyncState &state, SyncOutcome &outcome);

    // The payload's path below the entries folder, also its key in the state.
    static QString relativePath(const QString &digest);

private:
    bool download(const QString &digest, const QString &remotePath, bool localValid,
                  const QString &scratch, VaultSyncState &state, SyncOutcome &outcome);
    bool upload(const QString &digest, const QString &remotePath,
                const std::optional<WebDAVEntry> &remote, qint64 localSize, const QString &scratch,
                VaultSyncState &state, SyncOutcome &outcome);

    SyncEngine &m_engine;
    const JournalEntryStore &m_store;
    JournalStateSaver &m_saver;
    RemoteFolders &m_folders;
};

} // namespace brivalen
