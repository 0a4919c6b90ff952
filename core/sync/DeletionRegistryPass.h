#pragma once

#include "core/sync/SyncOutcome.h"
#include "core/vault/MemoID.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace brivalen {

class JournalEntryStore;
class RemoteFolders;
class SyncEngine;

// Carries the journal's purge records between the devices through the remote deletion registry
// ("entries/.purged" of the remote vault folder) and carries out their memo part: memos a record
// names are removed from the server, and on this device a live one goes to the trash (a trashed
// one is left to the trash's own retention). A memo is never deleted outright here: the memo
// trash does not travel, so a record from another device may name a memo that is live, perhaps
// edited, on this one. The pass keeps nothing in the sync state; records are bytes it moves, and
// the journal store checks every record it takes in.
class DeletionRegistryPass {
public:
    static constexpr qsizetype maximumFolders = 20000;

    // A listing of the registry: the record names, and the other files found directly in it.
    struct RegistryListing {
        bool exists = false;
        QSet<QString> records;
        QStringList foreign;
    };

    explicit DeletionRegistryPass(SyncEngine &engine);

    void syncJournalDeletions(SyncOutcome &outcome);

    // The record names directly in a registry folder (empty when the folder does not exist);
    // throws JournalEntryError::invalidFilename for any other file there.
    QSet<QString> listRemotePurgeRecords(const QString &registry, SyncOutcome &outcome);
    // The same listing, with the other files named instead of refused.
    RegistryListing listRegistry(const QString &registry, SyncOutcome &outcome);

    // The registry of the engine's remote vault folder.
    QString registryPath() const;
    static bool isRecordName(const QString &name);

private:
    bool carryRecord(const JournalEntryStore &store, RemoteFolders &folders, const QString &name,
                     bool remote, const QByteArray &localBytes, SyncOutcome &outcome);
    void trashPurgedMemos(const QSet<MemoID> &purged, SyncOutcome &outcome);
    void deleteRemoteMemoFiles(const QSet<MemoID> &purged, SyncOutcome &outcome);

    SyncEngine &m_engine;
};

} // namespace brivalen
