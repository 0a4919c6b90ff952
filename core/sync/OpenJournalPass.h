#pragma once

#include "core/notes/JournalRevisionRecords.h"
#include "core/notes/OpenJournalState.h"
#include "core/sync/OpenJournalRemote.h"
#include "core/sync/SyncOutcome.h"
#include "core/sync/SyncState.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace brivalen {

class OpenJournalMirror;
class SyncEngine;

// The open-journal pass of a run: keeps the Markdown notes of the journal ("Notes", "Journal")
// and their attachments equal in the remote vault folder. It reads every remote note and takes
// edits made on the server into the journal, trashes the entries whose recorded note vanished,
// publishes the journal again, sends the attachments and then each note the server lacks or
// holds in an older version, deletes what no longer belongs there and saves the sync state.
class OpenJournalPass {
public:
    // The journal entries pass of the same run: revisions and their media both ways.
    using SyncJournalEntries = std::function<void(VaultSyncState &, SyncOutcome &)>;

    OpenJournalPass(SyncEngine &engine, SyncJournalEntries syncJournalEntries);

    // Any error ends the run; the recorded notes then stay as the previous run left them.
    void syncOpenJournal(VaultSyncState &state, SyncOutcome &outcome);

private:
    struct Pass;

    void downloadRemoteNotes(Pass &pass, const VaultSyncState &state, SyncOutcome &outcome);
    void importDownloadedNotes(Pass &pass, const VaultSyncState &state, SyncOutcome &outcome);
    void trashVanishedNotes(Pass &pass, const VaultSyncState &state);
    void sendPublishedNotes(Pass &pass, const VaultSyncState &state, SyncOutcome &outcome);
    void uploadOpenJournalNote(Pass &pass, const QString &path,
                               const OpenJournalPublication &publication, const QByteArray &bytes,
                               SyncOutcome &outcome);
    void finishOpenJournalNotes(Pass &pass, VaultSyncState &state, SyncOutcome &outcome);

    SyncEngine &m_engine;
    OpenJournalRemote m_remote;
    SyncJournalEntries m_syncJournalEntries;
};

} // namespace brivalen
