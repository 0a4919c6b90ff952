#pragma once

#include "core/foundation/CancellationError.h"
#include "core/foundation/FileSystem.h"
#include "core/foundation/WallClock.h"
#include "core/net/HTTPClient.h"
#include "core/net/NextcloudEndpoints.h"
#include "core/net/WebDAVRequests.h"
#include "core/sync/JournalSyncPasses.h"
#include "core/sync/SyncOutcome.h"
#include "core/sync/SyncPlanner.h"
#include "core/sync/SyncState.h"
#include "core/sync/SyncStateStore.h"
#include "core/sync/VaultResolution.h"
#include "core/vault/FileSystemMemoStore.h"
#include "core/vault/VaultLayout.h"
#include "hashing/ChecksumProvider.h"

#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

class RemoteSurvey;
class VaultWriteHold;

// The backup engine of one operation: a sync run, an integrity check or the erase of the remote
// vault. Built for one operation and dropped afterwards; its fields never change. Every
// operation is blocking code for a worker thread; requests go out one at a time.
class SyncEngine {
public:
    using Outcome = SyncOutcome;
    using Anomaly = SyncAnomaly;
    using VaultConflict = SyncVaultConflict;
    using IntegrityReport = SyncIntegrityReport;
    using VaultResolution = SyncVaultResolution;
    using VaultResolutionReceipt = SyncVaultResolutionReceipt;
    using Checkpoint = std::function<void(const VaultSyncState &)>;
    using DrawingPreview = std::function<std::optional<QByteArray>(const QByteArray &)>;

    struct Configuration {
        QString remoteRoot;
        QString userAgent;
        QString deviceID;
        qint64 chunkingThreshold = WebDAVRequests::defaultChunkingThreshold;
        qint64 maxPasses = 4;
        std::optional<double> trashRetention;
        // The preview of a handwriting drawing the engine's journal stores render notes with;
        // empty: none. The very function the application's journal store uses, or every run
        // would rewrite the open journal.
        DrawingPreview drawingPreview = {};
    };

    // Everything an engine works with, handed over at construction.
    struct Collaborators {
        std::shared_ptr<HTTPClient> client;
        std::shared_ptr<SyncStateStore> stateStore;
        std::shared_ptr<const ChecksumProvider> checksum;
        std::shared_ptr<const WallClock> clock;
        // Absent: the run carries the voice memos alone.
        std::shared_ptr<JournalSyncPasses> journalPasses;
        // Builds the journal passes over the engine itself when journalPasses is absent.
        std::function<std::shared_ptr<JournalSyncPasses>(SyncEngine &)> makeJournalPasses;
        FileSystemPointer fileSystem;
        CancellationCheck cancelled;
    };

    SyncEngine(Configuration configuration, VaultLayout layout, NextcloudCredentials credentials,
               QString scratchDirectory, Collaborators collaborators);
    ~SyncEngine();
    SyncEngine(const SyncEngine &) = delete;
    SyncEngine &operator=(const SyncEngine &) = delete;

    const Configuration &configuration() const { return m_configuration; }
    const VaultLayout &layout() const { return m_layout; }
    const FileSystemMemoStore &store() const { return m_store; }
    const NextcloudCredentials &credentials() const { return m_credentials; }
    const WebDAVRequests &requests() const { return m_requests; }
    const SyncPlanner &planner() const { return m_planner; }
    const QString &scratchDirectory() const { return m_scratchDirectory; }
    QString davRootPath() const;

    // What the journal passes of a run work with.
    HTTPClient &client() const { return *m_collaborators.client; }
    SyncStateStore &stateStore() const { return *m_collaborators.stateStore; }
    const QString &vaultRoot() const { return m_layout.root(); }
    const QString &remoteRoot() const { return m_configuration.remoteRoot; }
    const std::shared_ptr<const ChecksumProvider> &checksum() const
    {
        return m_collaborators.checksum;
    }
    const std::shared_ptr<const WallClock> &clock() const { return m_collaborators.clock; }
    const FileSystemPointer &fileSystem() const { return m_fileSystem; }
    const CancellationCheck &cancellation() const { return m_collaborators.cancelled; }
    const DrawingPreview &drawingPreview() const { return m_configuration.drawingPreview; }
    // Throws the cancellation error once the run is cancelled.
    void checkCancelled() const;
    // Sends one request after a cancellation check, counted in the outcome.
    HTTPResponse send(const HTTPRequest &request, Outcome &outcome);
    // The ETag a write response gives ("OC-ETag" first), if it is safe to send back.
    std::optional<QString> newETag(const HTTPResponse &response) const;

    // The whole run.
    Outcome sync(const std::optional<VaultConflict> &acceptedConflict = std::nullopt);
    // Audits the remote copies the state records as backed up.
    IntegrityReport verifyIntegrity(bool downloadFallback);
    // Removes the remote vault folder, after checking it holds this vault.
    void deleteRemoteVault();
    // Applies the user's answer to a vault conflict, before a run. keepRemote and merge replace
    // the local vault and need the hold on its other writers; without one they refuse
    // (SyncError::vaultChanged) and change nothing.
    VaultResolutionReceipt resolveVaultConflict(const VaultConflict &conflict,
                                                VaultResolution resolution,
                                                VaultWriteHold *hold = nullptr);
    // True when the vault's memo, trash, pending, journal and note folders hold no file (missing
    // folders count as empty); a link anywhere counts as content. Throws file-system errors.
    bool localVaultIsEmpty() const;

    // The path under the vault root with a leading "/"; a file outside keeps its whole path.
    QString vaultRelativePath(const QString &file) const;

    // The steps of a run, one by one.
    void execute(const SyncAction &action, VaultSyncState &state, Outcome &outcome,
                 const QList<Memo> &memos, const QMap<QString, WebDAVEntry> &remoteEntries,
                 const Checkpoint &checkpoint);
    void purgeRemoteTrash(VaultSyncState &state, Outcome &outcome);
    static void refreshMemoStates(VaultSyncState &state, const QList<Memo> &live,
                                  const QList<Memo> &trashed, bool clean);
    SyncPlanner::TrashedMemo trashedMemo(const Memo &memo, const VaultSyncState &state) const;
    std::optional<QString> livePathOfTrashedFile(const QString &file) const;
    QStringList unreadablePaths(const QList<QString> &live, const QList<QString> &trash) const;
    static bool keepsRemoteEntry(const WebDAVEntry &entry, const QSet<MemoID> &purged);
    static QMap<QString, WebDAVEntry>
    withoutPurgedMemoFiles(const QMap<QString, WebDAVEntry> &entries, const QSet<MemoID> &purged);

    // Printable ASCII without blanks or quotation marks: safe inside a header.
    static bool isSafeETag(const QString &etag);

    // Transfers.
    bool uploadChunked(const MemoID &id, const QString &localFile, const QString &remotePath,
                       qint64 byteCount, const QString &checksum, VaultSyncState &state,
                       Outcome &outcome, const Checkpoint &checkpoint);
    bool verifyUploadedAudio(const MemoID &id, const QString &remotePath, qint64 byteCount,
                             const QString &checksum, const QString &scratchName, Outcome &outcome);
    // A fresh place in the scratch folder for a checked bare name; an old item there is removed.
    QString scratchURL(const QString &name) const;
    // Removes a scratch file if it is there; a failure leaves it for the next run's clean-up.
    void removeScratchFile(const QString &scratch) const;
    qint64 fileSize(const QString &file) const;
    void recordProgress(const VaultSyncState &state, Outcome &outcome,
                        const Checkpoint &checkpoint) const;

    // Conflict copies.
    void depositConflictCopy(const QByteArray &data, const Memo &memo, const QString &remotePath,
                             Outcome &outcome);
    void resendAfterConflict(const Memo &memo, const QByteArray &conflictData,
                             const QString &remotePath, const QString &etag, VaultSyncState &state,
                             Outcome &outcome);

private:
    struct Run;

    HTTPResponse send(const HTTPRequest &request, qint64 &requestCount);
    HTTPRequest putJSON(const QString &path, const QByteArray &body,
                        const WritePrecondition &precondition) const;
    std::optional<Memo> findMemo(const QList<Memo> &memos, const MemoID &id) const;
    QString localFile(const QString &vaultRelative) const;

    void createCollection(const SyncAction &action, Outcome &outcome);
    void uploadAudio(const SyncAction &action, const Memo &memo, VaultSyncState &state,
                     Outcome &outcome, const Checkpoint &checkpoint);
    void uploadMetadata(const SyncAction &action, const Memo &memo, VaultSyncState &state,
                        Outcome &outcome, const Checkpoint &checkpoint);
    void downloadMetadata(const SyncAction &action, VaultSyncState &state, Outcome &outcome,
                          const QList<Memo> &memos, const QMap<QString, WebDAVEntry> &remoteEntries,
                          const Checkpoint &checkpoint);
    void downloadAudio(const SyncAction &action, const Memo &memo, VaultSyncState &state,
                       Outcome &outcome, const Checkpoint &checkpoint);
    void mergeMetadata(const SyncAction &action, const Memo &memo, VaultSyncState &state,
                       Outcome &outcome);
    void moveToRemoteTrash(const SyncAction &action, Outcome &outcome);
    void deleteRemote(const SyncAction &action, VaultSyncState &state, Outcome &outcome);

    std::optional<QMap<QString, qint64>> listSessionChunks(const QString &transfer,
                                                           Outcome &outcome);
    void discardUploadSession(const QString &transfer, Outcome &outcome);
    void writeChunkFile(const QString &source, qint64 offset, qint64 length,
                        const QString &destination) const;

    enum class Verdict { intact, damaged, missing, unverifiable };
    Verdict probeMemoAudio(const Memo &memo, const QString &remotePath, IntegrityReport &report);
    void verifyJournalIntegrity(VaultSyncState &state, IntegrityReport &report,
                                bool downloadFallback);
    Verdict verifyRemoteJournalFile(const QString &relativePath, const QString &expectedDigest,
                                    bool downloadFallback, IntegrityReport &report,
                                    const std::function<void(const QString &)> &validate);

    Configuration m_configuration;
    VaultLayout m_layout;
    FileSystemPointer m_fileSystem;
    FileSystemMemoStore m_store;
    NextcloudCredentials m_credentials;
    QString m_scratchDirectory;
    Collaborators m_collaborators;
    WebDAVRequests m_requests;
    SyncPlanner m_planner;
    // Set by the last executed action when the server refused its write precondition (412).
    bool m_preconditionFailed = false;
    // Set by the last executed action when a change the server holds was not taken in (a read
    // that failed, a write refused, a local record that changed meanwhile): the pass that ran it
    // does not move the sync token past it, so the next survey reports it again.
    bool m_remoteChangeMissed = false;
    // The names of the files in the remote trash's day folders, listed once per run when a
    // memo's copy is found gone from the server.
    std::optional<QSet<QString>> m_remoteTrashNames;

    // Removes what interrupted runs left behind, by the names the engine gives them: the state
    // store's temporary files, scratch files and their partial downloads, the temporary files
    // of metadata writes in the memo folders and, with the journal passes, those of the open
    // journal's writes.
    void removeLeftovers();
    // Whether a file of this name lies in a day folder of the remote trash.
    bool isInRemoteTrash(const QString &name, Outcome &outcome);
    // Asks the server for the SHA-256 of a file: whether it equals the checksum, or absent when
    // the server does not tell.
    std::optional<bool> remoteChecksumMatches(const QString &remotePath, const QString &checksum,
                                              Outcome &outcome);
    // The SHA-256 a 2xx reply gives in "OC-Checksum", in lower case.
    static std::optional<QString> remoteSha256(const HTTPResponse &response);
};

} // namespace brivalen
