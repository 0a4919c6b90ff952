#pragma once

#include "app/services/AppShutdown.h"
#include "app/services/SyncControl.h"
#include "app/sync/SyncEngineFactory.h"
#include "app/sync/SyncEngineHandle.h"
#include "core/foundation/Keychain.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryStore.h"
#include "core/net/CellularPolicy.h"
#include "core/net/NextcloudCapabilities.h"
#include "core/net/NextcloudEndpoints.h"
#include "core/sync/FileSyncJournal.h"
#include "core/sync/MemoBackupStatus.h"
#include "core/sync/NextcloudAccount.h"
#include "core/sync/NextcloudAccountStore.h"
#include "core/sync/SyncJournalEntry.h"
#include "core/sync/SyncState.h"
#include "core/sync/SyncStateStore.h"
#include "platform/net/CurlHTTPClient.h"
#include "platform/net/NetworkMedium.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QUuid>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

class AppEnvironment;
class VaultWriteHold;

// The answer of an asynchronous operation of the sync controller, delivered on the main thread:
// the value, or the error that ended it (show it with SyncController::errorMessage).
template <typename T> struct SyncReply {
    std::optional<T> value;
    std::exception_ptr error;
    bool succeeded() const { return !error; }
};

// The application side of the Nextcloud backup, one for the whole process, on the main thread:
// the paired account and its app password, the sync state and history as the screens see them,
// the HTTP clients, and the one run or integrity check that may be in flight. Engine work runs
// on a worker thread; its result comes back to the main thread. Every observed field notifies
// only when its value changes (the two revision counters and the locally changed set always).
class SyncController final : public SyncControl {
    Q_OBJECT
    Q_PROPERTY(qint64 vaultFilesRevision READ vaultFilesRevision NOTIFY vaultFilesRevisionChanged)
    Q_PROPERTY(bool isCheckingIntegrity READ isCheckingIntegrity NOTIFY isCheckingIntegrityChanged)
    Q_PROPERTY(bool certificateRefused READ certificateRefused NOTIFY certificateRefusedChanged)

public:
    // Now, on the environment's clock: the clock the sync dates are taken on.
    QDateTime clockNow() const;
    using Trigger = SyncJournalEntry::Trigger;
    using Failure = SyncJournalEntry::Failure;
    using Resolving = std::pair<SyncVaultConflict, SyncVaultResolution>;
    using EngineMaker = std::function<std::unique_ptr<SyncEngineHandle>(const SyncEngineRequest &)>;
    using ClientMaker =
        std::function<std::shared_ptr<CurlHTTPClient>(const CurlHTTPClient::Policy &)>;

    // Time between two background passes, and between two integrity checks.
    static constexpr std::chrono::seconds backgroundInterval{900};
    static constexpr qint64 integrityInterval = 2'592'000; // 30 days, in seconds
    static constexpr std::chrono::seconds localChangeDelay{2};
    // The monthly cellular allowance of an account that allows cellular data without a cap.
    static constexpr qint64 defaultCellularCap = 100'000'000;

    // What the controller runs on. Only the environment and the keychain are required.
    struct Services {
        AppEnvironment *environment = nullptr;
        std::shared_ptr<Keychain> keychain;
        // The delays of the local-change debounce and of the background pass; absent: the
        // application's timers.
        Scheduler *scheduler = nullptr;
        // What the link goes through (cellular or not); absent: never cellular.
        std::shared_ptr<NetworkMedium> medium;
        // Keeps the recorder and memo writes still while a resolution replaces the vault; absent:
        // keep-remote and merge are refused.
        std::shared_ptr<VaultWriteHold> writeHold;
        // Builds the engine of one operation; absent: the real engine of the environment.
        EngineMaker makeEngine;
        // Builds an HTTP client; absent: a curl client of that policy.
        ClientMaker makeClient;
        // A CA bundle standing in for the system's anchors (tests); empty: the system's.
        QString caBundle;
        // The keyring service of the app password.
        QString keychainService = NextcloudAccountStore::defaultService();
        // Whether the recorder is idle; absent: always. Keep-remote and merge wait for it.
        std::function<bool()> recorderIdle;
        // The shortest time between two deliveries of a run's progress to the main thread: the
        // states saved meanwhile come as the newest of them.
        std::chrono::milliseconds progressInterval{250};
    };

    explicit SyncController(Services services, QObject *parent = nullptr);
    ~SyncController() override;

    // Quitting: the run or check under way and every request to the server stop where they stand
    // (what the run verified stays recorded), no run starts any more, then done is called on the
    // main thread once no work of the controller runs. Registered with the environment's shutdown
    // by the constructor.
    void aboutToShutdown(std::function<void()> done);

    // --- Observed state --------------------------------------------------------------------
    SyncPhase phase() const override { return m_phase; }
    const std::optional<NextcloudAccount> &account() const { return m_account; }
    const std::optional<SyncOutcome> &lastOutcome() const { return m_lastOutcome; }
    const std::optional<SyncVaultConflict> &vaultConflict() const { return m_vaultConflict; }
    const std::optional<QString> &remoteVaultBackup() const { return m_remoteVaultBackup; }
    const std::optional<VaultSyncState> &syncState() const { return m_syncState; }
    qint64 vaultRevision() const override { return m_vaultRevision; }
    qint64 vaultFilesRevision() const { return m_vaultFilesRevision; }
    const QSet<MemoID> &locallyChanged() const { return m_locallyChanged; }
    const QList<SyncJournalEntry> &journalEntries() const { return m_journalEntries; }
    bool isCheckingIntegrity() const { return m_isCheckingIntegrity; }
    const std::optional<SyncIntegrityReport> &lastIntegrityReport() const
    {
        return m_lastIntegrityReport;
    }
    // When the report of the last integrity check came in.
    const std::optional<QDateTime> &lastIntegrityReportAt() const
    {
        return m_lastIntegrityReportAt;
    }
    bool certificateRefused() const { return m_certificateRefused; }
    const std::optional<QString> &trustMessage() const { return m_trustMessage; }
    // The client of pairing, server checks and folder listing (the login session takes it).
    std::shared_ptr<CurlHTTPClient> pairingClient() const { return m_pairingClient; }
    // The client of runs, checks, the erase and key pinning.
    std::shared_ptr<CurlHTTPClient> syncClient() const { return m_client; }
    std::shared_ptr<CellularUsageMeter> meter() const { return m_meter; }
    const std::optional<NextcloudCredentials> &credentials() const { return m_credentials; }
    const CertificateTrustSettings &pendingTrust() const { return m_pendingTrust; }
    // A run or an integrity check is in flight.
    bool isBusy() const { return m_running != nullptr; }
    // The journal revisions the server does not have yet, each with the note it belongs to.
    struct JournalPending {
        QHash<QString, QUuid> files; // relative path -> note
        QSet<QUuid> pages;           // the notes stored among the pages
        bool operator==(const JournalPending &) const = default;
    };
    // What waits for the server, one item per memo, journal entry or page however many
    // revision files it has.
    struct PendingItems {
        qsizetype memos = 0;
        qsizetype entries = 0;
        qsizetype pages = 0;
        qsizetype total() const { return memos + entries + pages; }
        bool operator==(const PendingItems &) const = default;
    };

    // How far the run in flight has gone, in steps: the audio file and then the record of each
    // memo of the list that waited as the run started, and each note that waited then. A memo's
    // audio step is done once its audio is verified on the server, its record step once the
    // record the run sent is there; so the run is all done only once every record is.
    struct RunProgress {
        qsizetype done = 0;
        qsizetype total = 0;
        bool operator==(const RunProgress &) const = default;
    };
    RunProgress runProgress(const QList<Memo> &memos) const;
    // A run is in flight and has counted what waited as it started: until then (and once it is
    // over) its progress is not known.
    bool isRunCounted() const { return isSyncing() && m_runCounted; }
    // What waits now, by kind: memos by their backup status; notes during a counted run by what
    // the run has sent of those that waited as it started, otherwise by the last listing.
    PendingItems pendingItems(const QList<Memo> &memos) const;
    bool isSyncing() const { return m_phase.kind == SyncPhase::Kind::syncing; }

    const NextcloudAccountStore &accounts() const { return m_accounts; }
    const FileSyncJournal &journal() const { return m_journal; }
    SyncStateStore &stateStore() { return m_stateStore; }

    // --- Runs ------------------------------------------------------------------------------
    // Starts a run, or folds the request into the one rerun after the run in flight, or does
    // nothing (no account, no password, reconnection needed). Never fails.
    void sync(Trigger trigger, const std::optional<SyncVaultConflict> &accepting = std::nullopt,
              const std::optional<Resolving> &resolving = std::nullopt);
    void syncNow() override { sync(Trigger::manual); }
    // Remembers a local change and asks for a run 2 s after the last of a burst.
    void noteLocalChange(const std::optional<MemoID> &memo = std::nullopt) override;
    // One background pass: a run, its reruns, then the integrity check when due; reports
    // whether the controller ended idle.
    void runBackgroundSync(bool checkIntegrity, std::function<void(bool)> done = {});
    // Starts the 900 s background passes once; a second call does nothing.
    void scheduleBackgroundSync();
    bool isBackgroundSyncScheduled() const { return m_backgroundScheduled; }
    // Calls back once nothing runs any more (at once when idle), on the main thread.
    void whenIdle(std::function<void()> done);

    // The failure a history record carries for an error, and the phase a failed run leaves.
    Failure classifyFailure(const std::exception_ptr &error) const;
    SyncPhase phaseAfter(const std::exception_ptr &error) const;
    // Journal entries and pages with a revision the sync state does not list as on the server;
    // 0 without account. Kept from the last listing, which a worker makes again whenever the
    // account, the sync state or the vault changes (a large journal takes a while to list).
    qsizetype pendingJournalEntryCount() const;
    // The revisions of the store that the state does not list; none when it cannot be listed.
    static JournalPending pendingJournalFiles(const JournalEntryStore &store,
                                              const std::optional<VaultSyncState> &state);
    // The notes among those revisions.
    static qsizetype countPendingJournalEntries(const JournalEntryStore &store,
                                                const std::optional<VaultSyncState> &state);

    // --- Texts ------------------------------------------------------------------------------
    QString errorMessage(const std::exception_ptr &error) const;
    QString errorMessage(const std::exception &error) const;
    QString networkMessage(const std::exception &transportError) const;
    static QString anomalyMessage(const SyncAnomaly &anomaly);
    // "Un autre coffre occupe ce dossier"
    static QString vaultConflictMessage();

    // --- Vault conflict, backups, erase -----------------------------------------------------
    void joinRemoteVault(const SyncVaultConflict &conflict);
    void resolveVaultConflict(const SyncVaultConflict &conflict, SyncVaultResolution resolution);
    // Why a resolution cannot start now (a recording running), or none.
    std::optional<QString> resolutionRefusal(SyncVaultResolution resolution) const;
    // Throws SyncError::vaultChanged when refused; done gets the errors of pair().
    void pairWithOtherFolder(const QString &typedFolder,
                             std::function<void(std::exception_ptr)> done = {});
    std::optional<QString> otherFolderPath(const QString &typedFolder) const;
    // The entries of "VaultBackups", greatest name first; empty when there is none.
    QStringList localVaultBackups() const;
    // Deletes the remote vault folder after checking it holds this vault: cancels and awaits
    // what is in flight, refuses runs meanwhile. Fails with SyncError::vaultChanged while a
    // conflict is pending, credentialsRevoked when the password is gone, or the engine's errors.
    void eraseRemoteVault(std::function<void(SyncReply<bool>)> done);
    bool isErasing() const { return m_erasing; }

    // --- Account ----------------------------------------------------------------------------
    // Reads the account file, then the app password on the keyring queue: the account is shown
    // idle at once, and its credentials (or the phase that says they are missing or unreadable)
    // follow from the event loop.
    void loadAccount();
    // The app password of the account is being read from the keyring.
    bool isReadingPassword() const { return m_readingPassword; }
    // Writes the account; false (and a failed phase) when it cannot be written.
    bool saveAccount(const NextcloudAccount &account, bool rebuildingClients);
    // Stores the app password (on the keyring queue), then the account, and starts the first
    // run; done is called on the main thread with the error that stopped it (KeychainError,
    // FileSystemError or the state store's error: nothing was changed but the keyring then), or
    // none. A later pairing or a disconnection made before the keyring answered supersedes it: done
    // is not called then.
    void pair(const NextcloudCredentials &credentials, const QString &remoteRoot,
              std::function<void(std::exception_ptr)> done = {});
    // A pairing waits for the keyring to store its password.
    bool isPairing() const { return m_pairing; }
    // Forgets the account, its app password and the sync state; the history stays. The keyring's
    // items and the account file go on the keyring queue, and no run starts meanwhile; then done
    // gets, on the main thread, the failure's text (also the failed phase; the account then stays)
    // or none.
    void disconnect(std::function<void(std::optional<QString>)> done = {});
    bool isDisconnecting() const { return m_disconnecting; }
    // Empties the history; the failure's text when the file could not be deleted (the list then
    // stays as it was).
    std::optional<QString> clearJournal();

    // --- Clients and engines -----------------------------------------------------------------
    void rebuildClients();
    static CellularPolicy cellularPolicy(const NextcloudAccount &account);
    std::unique_ptr<SyncEngineHandle>
    makeEngine(const NextcloudAccount &account, const NextcloudCredentials &credentials,
               CancellationCheck cancelled = {},
               std::function<void(const VaultSyncState &)> stateSaved = {});

    // --- Server check, folders, trust ----------------------------------------------------------
    void checkServer(const NextcloudCredentials &credentials,
                     std::function<void(SyncReply<NextcloudCapabilities>)> done);
    // The folders at the root of the user's files, in code-point order.
    void listFolders(const NextcloudCredentials &credentials,
                     std::function<void(SyncReply<QStringList>)> done);
    void acceptAuthority(const QString &fingerprint);
    // Pins the server's current key (through a fresh client), or removes the pins; the outcome is
    // the account and trustMessage.
    void setKeyPinning(bool enabled, std::function<void()> done = {});

    // --- Integrity ------------------------------------------------------------------------------
    // What the last integrity check found, as the screens tell it.
    struct IntegrityFinding {
        QDateTime checkedAt;
        qint64 intact = 0;
        // Damaged or missing, memos and journal entries alike.
        qint64 damaged = 0;
        qint64 unverifiable = 0;
        // The memos among the unverifiable ones; known only while the report is held.
        QList<MemoID> unverifiableMemos;
    };
    // The report this process holds, else the history's summary of the newest successful check
    // since the pairing; none when there is neither.
    std::optional<IntegrityFinding> lastIntegrityFinding() const;
    // The finding in a few words: a check that verified nothing never reads as intact.
    static QString integrityFindingText(const IntegrityFinding &finding);
    bool isIntegrityCheckDue() const;
    void checkIntegrity(bool verifyByDownload, Trigger trigger, std::function<void()> done = {});

    // --- Backup status ------------------------------------------------------------------------
    // Each memo's by backupStatusOf, over the memo, the sync state and the local changes held
    // here.
    std::optional<MemoBackupStatus> backupStatus(const Memo &memo) const override;
    std::optional<MemoBackupStatus>
    journalBackupStatus(const JournalEntryFile &file) const override;
    qsizetype pendingBackupCount(const QList<Memo> &memos) const override;
    // From the sync state the controller holds, as the last run saved it.
    std::optional<FieldTimestamps> syncedEditTimes(const MemoID &memo) const override
    {
        return m_syncState ? m_syncState->memoState(memo).syncedEditTimes : std::nullopt;
    }

Q_SIGNALS:
    void accountChanged();
    void lastOutcomeChanged();
    void vaultConflictChanged();
    void remoteVaultBackupChanged();
    void syncStateChanged();
    void vaultFilesRevisionChanged();
    void locallyChangedChanged();
    void journalEntriesChanged();
    void isCheckingIntegrityChanged();
    void lastIntegrityReportChanged();
    void certificateRefusedChanged();
    void trustMessageChanged();
    void pairingClientChanged();
    // A run, check or erase ended and nothing is in flight any more.
    void becameIdle();

private:
    struct Task;
    struct RunResult;
    struct CheckResult;

    void forgetAccount();
    void finishPairing(const NextcloudCredentials &credentials, NextcloudAccount account);
    void readPassword(const NextcloudAccount &account);
    void takePassword(const NextcloudAccount &account, const QFuture<std::optional<QString>> &read);
    // Drops the password read under way, if any (what it finds comes too late); the read's
    // number.
    quint64 forgetPasswordRead();
    void startRun(Trigger trigger, const std::optional<SyncVaultConflict> &accepting,
                  const std::optional<Resolving> &resolving);
    void finishRun(const RunResult &result);
    void takeRunStart(const std::shared_ptr<Task> &task, const JournalPending &waiting);
    // Takes the newest state the run saved, at most once per progress interval.
    void scheduleRunProgress(const std::shared_ptr<Task> &task);
    void takeRunProgress(const std::shared_ptr<Task> &task);
    void finishIntegrityCheck(const CheckResult &result);
    void startIntegrityCheck(bool verifyByDownload, Trigger trigger, std::function<void()> done);
    void endTask();
    void cancelRunning();
    void scheduleNextBackgroundPass();
    void refreshPendingJournal();
    void setPendingJournal(const JournalPending &pending);
    void cancelScheduled();
    void recordHistory(const SyncJournalEntry &entry);
    // Memos not saved, among those listed, or among those the state and the local changes know
    // when they could not be listed; with the journal's waiting notes.
    qint64 pendingCount(const std::optional<QList<Memo>> &memos) const;
    bool sameAccount(const NextcloudAccount &a, const std::optional<NextcloudAccount> &b) const;
    QString userAgent() const;
    template <typename T>
    void runOffMain(std::function<T()> work, std::function<void(SyncReply<T>)> done);
    std::shared_ptr<CurlHTTPClient> newClient(const CurlHTTPClient::Policy &policy) const;
    // What the requests made outside a run ask: true once quitting began.
    CancellationCheck quitCancellation() const;
    Scheduler &scheduler() const;

    void setPhase(const SyncPhase &phase);
    void setAccount(const std::optional<NextcloudAccount> &account);
    void setLastOutcome(const std::optional<SyncOutcome> &outcome);
    void setVaultConflict(const std::optional<SyncVaultConflict> &conflict);
    void setRemoteVaultBackup(const std::optional<QString> &path);
    void setSyncState(const std::optional<VaultSyncState> &state);
    void raiseVaultRevision();
    void raiseVaultFilesRevision();
    void setJournalEntries(const QList<SyncJournalEntry> &entries);
    void setCheckingIntegrity(bool checking);
    void setLastIntegrityReport(const std::optional<SyncIntegrityReport> &report);
    void setCertificateRefused(bool refused);
    void setTrustMessage(const std::optional<QString> &message);

    Services m_services;
    AppEnvironment &m_environment;
    NextcloudAccountStore m_accounts;
    FileSyncStateStore m_stateStore;
    FileSyncJournal m_journal;

    SyncPhase m_phase;
    std::optional<NextcloudAccount> m_account;
    std::optional<SyncOutcome> m_lastOutcome;
    std::optional<SyncVaultConflict> m_vaultConflict;
    std::optional<QString> m_remoteVaultBackup;
    std::optional<VaultSyncState> m_syncState;
    qint64 m_vaultRevision = 0;
    qint64 m_vaultFilesRevision = 0;
    QSet<MemoID> m_locallyChanged;
    QList<SyncJournalEntry> m_journalEntries;
    bool m_isCheckingIntegrity = false;
    std::optional<SyncIntegrityReport> m_lastIntegrityReport;
    std::optional<QDateTime> m_lastIntegrityReportAt;
    // Checks the history records before this moment speak of a vault a resolution replaced.
    std::optional<QDateTime> m_integrityForgottenAt;
    bool m_certificateRefused = false;
    std::optional<QString> m_trustMessage;
    std::shared_ptr<CurlHTTPClient> m_pairingClient;
    std::shared_ptr<CurlHTTPClient> m_client;
    std::shared_ptr<CellularUsageMeter> m_meter;
    std::optional<NextcloudCredentials> m_credentials;
    std::shared_ptr<Task> m_running;
    bool m_rerunRequested = false;
    Trigger m_rerunTrigger = Trigger::manual;
    std::optional<Scheduler::Token> m_scheduled;
    bool m_backgroundScheduled = false;
    bool m_erasing = false;
    CertificateTrustSettings m_pendingTrust;
    std::unique_ptr<Scheduler> m_ownScheduler;
    QList<std::function<void()>> m_idleWaiters;
    QThreadPool m_pool;
    // Tells the quit when the pool is empty; declared after it, it goes first.
    PoolsWaiter m_poolsWaiter;
    // Set when quitting begins: the requests made outside a run (the server's check, its folders,
    // its key) stop, and no run starts.
    std::shared_ptr<std::atomic<bool>> m_quitting = std::make_shared<std::atomic<bool>>(false);
    JournalPending m_journalPending;
    // The password read from the keyring at start: a newer read, a pairing or a disconnection
    // makes it stale. A run asked meanwhile waits for it.
    bool m_readingPassword = false;
    quint64 m_passwordReads = 0;
    std::optional<Trigger> m_syncAfterReading;
    // The pairing whose password is on its way to the keyring: a newer one or a disconnection
    // makes it stale.
    bool m_pairing = false;
    quint64 m_pairings = 0;
    bool m_disconnecting = false;
    // The state and the locally changed memos when the run in flight started, and the revisions
    // that waited then.
    std::optional<VaultSyncState> m_runStartState;
    QSet<MemoID> m_runStartChanged;
    JournalPending m_runJournalPending;
    bool m_runCounted = false;
    // Since the screens last took a run's progress.
    QElapsedTimer m_progressTaken;
    quint64 m_journalPendingGeneration = 0;
};

} // namespace brivalen
