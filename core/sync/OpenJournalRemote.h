#pragma once

#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/net/HTTPResponse.h"
#include "core/net/WebDAVMultistatus.h"
#include "core/sync/SyncOutcome.h"
#include "core/sync/SyncState.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace brivalen {

class OpenJournalMirror;
class SyncEngine;

// The remote side of the open journal: the notes under "Notes" and "Journal" and their attachment
// files under "Médias" and "Canevas", at the same relative paths in the remote vault folder as in
// the vault. Lists them, creates their folders, deletes them conditionally, and brings the
// published attachments to the server, each proven there by reading it back.
class OpenJournalRemote {
public:
    // Remote files by relative path ("Médias/a/b.jpg"), the path composed (NFC): a name the server
    // sends back decomposed still meets its local counterpart.
    using Listing = QMap<QString, WebDAVEntry>;

    static constexpr qsizetype maximumFolders = 20000;
    static constexpr qsizetype maximumDepth = 13;
    static constexpr qsizetype maximumNameBytes = 240;

    explicit OpenJournalRemote(SyncEngine &engine);

    // The key of a relative path in listings and records.
    static QString pathKey(const QString &path);
    // Every file below the given top folders, walked depth-first. Names that are hidden, too long
    // or hold a separator, a control or a format character are left out; so are folders 14 levels
    // down. Throws JournalEntryError::tooLarge beyond 20,000 folders.
    Listing listOpenJournalFiles(const QStringList &folders, SyncOutcome &outcome);
    // Creates the remote folders above a relative file path that this step has not created yet.
    void ensureOpenJournalFolders(const QString &path, QSet<QString> &created,
                                  SyncOutcome &outcome);
    // A DELETE conditioned on the ETag: true when the file is gone, false when it changed since.
    bool deleteOpenJournalFile(const QString &path, const QString &etag, SyncOutcome &outcome);
    // Sends every published attachment the server lacks and verifies each remote copy against its
    // digest; true when all are on the server as published. A remote copy that does not match is
    // moved aside under a conflict name and sent again.
    bool syncOpenJournalAssets(const QMap<QString, QString> &assets,
                               const OpenJournalMirror &mirror, VaultSyncState &state,
                               SyncOutcome &outcome);
    // A trashed revision of the entry, current in the journal, that already reached the server.
    static bool isUploadedTrashedRevision(const JournalEntryFile &file, const QUuid &entry,
                                          const QHash<JournalEntryFile, JournalEntry> &headers,
                                          const VaultSyncState &state);

    // The remote path of a relative path.
    QString remotePath(const QString &path) const;
    // The ETag of a reply ("OC-ETag", else "ETag"), or of the listing when the reply has none;
    // only tags that are safe to send back.
    std::optional<QString> replyETag(const HTTPResponse &response, const WebDAVEntry *listed) const;

private:
    struct AssetStep;

    bool verifyAsset(const QString &path, const QString &remote, const QString &digest,
                     const WebDAVEntry *listed, bool repairable, AssetStep &step,
                     VaultSyncState &state, SyncOutcome &outcome);
    // The size of a published file whose bytes still match its digest; nothing otherwise.
    std::optional<qint64> localAssetSize(const QString &location, const QString &digest) const;
    // Sends the local file with "If-None-Match: *"; a 412 (a file already there) is left to the
    // verification.
    void uploadAsset(const QString &path, const QString &location, qint64 size,
                     const QString &digest, AssetStep &step, SyncOutcome &outcome);
    // Moves a remote copy that differs from its name out of the way; false when the server
    // refused because it changed meanwhile.
    bool moveAsideAsset(const QString &remote, const QString &etag, SyncOutcome &outcome);
    QString conflictName(const QString &name) const;

    SyncEngine &m_engine;
};

} // namespace brivalen
