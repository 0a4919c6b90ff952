/*
 * Drives the synchronisation of the vault with its paired account and publishes the resulting
 * state to the screens. Runs and integrity checks share one slot, m_running: the main thread
 * prepares a result object, a pool worker fills it through the engine, and a queued reply applies
 * it in finishRun or finishIntegrityCheck. Password reads, pairings and disconnections go through
 * the keyring queue instead, with counters that drop outdated replies. Setters signal changes, and
 * work that needs the slot free waits in whenIdle. The account must be set before clients are
 * rebuilt, and the credentials before a run starts.
 */
#include "app/sync/SyncController.h"

#include "app/services/AppEnvironment.h"
#include "core/foundation/CancellationError.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/FutureContinuation.h"
#include "core/foundation/KeyringQueue.h"
#include "core/journal/JournalInventory.h"
#include "core/net/ServerTrustErrors.h"
#include "core/net/SyncError.h"
#include "core/notes/JournalSummary.h"
#include "core/vault/VaultSettings.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

#include <atomic>
#include <mutex>

namespace brivalen {

namespace {

SyncPhase phaseOf(SyncPhase::Kind kind, const QString &message = {})
{
    return {kind, message};
}

} // namespace

// The run or integrity check in flight; the worker reads its cancellation flag.
struct SyncController::Task {
    // Raised on the main thread and polled by the engine on its worker, hence atomic. Raising it
    // ends nothing by itself: the task keeps m_running until its reply has been handled.
    std::atomic<bool> cancelled{false};
    // Checks occupy m_running just as runs do, so takeRunStart and takeRunProgress need this to
    // tell them apart.
    bool isCheck = false;
    // The newest state the run saved that the main thread has not taken yet; while one is held,
    // its delivery is on its way and newer states only replace it.
    std::mutex progressMutex;
    // Guarded by progressMutex: written by the worker at each saved state, emptied by
    // takeRunProgress on the main thread.
    std::optional<VaultSyncState> unsentProgress;
};

// Filled in turns, never by two threads at once: startRun sets the request, the worker adds what
// it did and read, and finishRun consumes it once the worker is over. That order is why it needs
// no lock.
struct SyncController::RunResult {
    std::shared_ptr<Task> task;
    std::optional<SyncOutcome> outcome;
    std::exception_ptr error;
    NextcloudAccount account;
    // The local changes known when the run started. A successful run clears only these, so a memo
    // first changed while the run was under way stays pending for the next one.
    QSet<MemoID> snapshot;
    Trigger trigger = Trigger::manual;
    QDateTime startedAt;
    // Kept with the result because finishRun has to look at it even after a failure, to see
    // whether the join had already taken hold.
    std::optional<SyncVaultConflict> accepting;
    // Can be present together with an error: the resolution comes before the ordinary sync, and
    // that second part may fail or be cancelled on its own.
    std::optional<SyncVaultResolutionReceipt> receipt;
    // Journal revisions still waiting after the run, counted by the worker.
    JournalPending journalPending;
    // The vault's memos after the run, listed by the worker; none when they could not be.
    std::optional<QList<Memo>> memos;
    // The state file as the run left it, read by the worker; none when there is none or it
    // cannot be read.
    std::optional<VaultSyncState> state;
};

// The check's counterpart of RunResult, passed between threads in the same way. It has a report in
// place of an outcome and no baseline, since a check does not count progress.
struct SyncController::CheckResult {
    std::shared_ptr<Task> task;
    std::optional<SyncIntegrityReport> report;
    std::exception_ptr error;
    NextcloudAccount account;
    Trigger trigger = Trigger::manual;
    QDateTime startedAt;
    JournalPending journalPending;
    // The vault's memos as the check started; none when they could not be listed.
    std::optional<QList<Memo>> memos;
    // The state file as the check left it, read by the worker; none when there is none or it
    // cannot be read.
    std::optional<VaultSyncState> state;
};

namespace {

// The state file as it is now; none when there is none or it cannot be read.
std::optional<VaultSyncState> stateNow(FileSyncStateStore stateStore)
{
    // An unreadable state is treated like an absent one, so the journal files then all count as
    // waiting instead of the run failing on a mere count.
    try {
        return stateStore.load();
    } catch (...) {
        return std::nullopt;
    }
}

// The journal revisions still waiting once a run or a check is over, as the state file now says.
SyncController::JournalPending pendingAfter(const JournalEntryStore &store,
                                            FileSyncStateStore stateStore)
{
    return SyncController::pendingJournalFiles(store, stateNow(std::move(stateStore)));
}

// The vault's memos once a run is over; none when they cannot be listed.
std::optional<QList<Memo>> memosAfter(const FileSystemMemoStore &store)
{
    try {
        return store.contents().memos;
    } catch (...) {
        return std::nullopt;
    }
}

// What a note of the journal shows: how many current versions it has, whether every one of
// them is in the trash, and its title (a live version's first).
struct NoteHeads {
    // Both defaults matter to noteChanges, which gets them for a note it did not know before: zero
    // versions means "unknown", whatever `trashed` says. `trashed` starts true because it is
    // and-ed with each version, so one live version is enough to make it false.
    int versions = 0;
    bool trashed = true;
    QStringList liveTitles;
    QString trashedTitle;

    // Every title its live versions show (a renamed version shows its new one), else the
    // trashed one's.
    QString title() const
    {
        // Versions in conflict often share a title, so duplicates go first; sorting then makes the
        // text independent of listing order. Live titles B, A, B give "A / B".
        QStringList titles = liveTitles;
        titles.removeDuplicates();
        titles.sort();
        return titles.isEmpty() ? trashedTitle : titles.join(QStringLiteral(" / "));
    }
};

// The notes that may hold concurrent versions or a deletion: those with two revisions or more.
QHash<QUuid, NoteHeads> noteHeads(const JournalEntryStore &store)
{
    QHash<QUuid, NoteHeads> notes;
    try {
        const QList<JournalEntryFile> files = store.contents().files;
        // Counting by note id first avoids opening the notes that have a single revision. Those
        // are left out of the map, and noteChanges reads their absence as zero versions.
        QHash<QUuid, int> revisions;
        for (const JournalEntryFile &file : files)
            ++revisions[file.id];
        QList<JournalEntryFile> chained;
        for (const JournalEntryFile &file : files)
            if (revisions.value(file.id) > 1)
                chained.append(file);
        // Only the current revisions are opened, one per concurrent version: a note edited three
        // times in a row gives one version, a note edited apart on two devices gives two.
        for (const JournalEntryFile &file : store.currentRevisions(chained)) {
            const JournalEntry entry = store.inventory(file, false).entry;
            if (JournalInventory::categoryOf(file, entry) == JournalInventory::Category::folder)
                continue;
            NoteHeads &note = notes[file.id];
            ++note.versions;
            const QString title =
                JournalSummary::summaryTitle(entry.text).value_or(SyncController::tr("Sans titre"));
            if (entry.isTrashed())
                note.trashedTitle = title;
            else
                note.liveTitles.append(title);
            note.trashed = note.trashed && entry.isTrashed();
        }
    } catch (...) {
        // A listing that breaks halfway is dropped whole, so that no note is described from only
        // some of its versions. An empty map for the state after the run yields no anomaly.
        return {};
    }
    return notes;
}

// What the run did to the notes that the user should hear of: a note now in two versions, or
// a note trashed here that came back because another device edited it.
QList<SyncAnomaly> noteChanges(const QHash<QUuid, NoteHeads> &before,
                               const QHash<QUuid, NoteHeads> &after)
{
    QList<SyncAnomaly> changes;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A note missing from `before` gets the default value. One that went from a single
        // revision to two versions therefore has was.versions 0 and is reported, while `restored`
        // stays false since it requires a version seen earlier.
        const NoteHeads was = before.value(it.key());
        const bool restored = was.versions > 0 && was.trashed && !it->trashed;
        // Two versions before and two after is old news and adds nothing; one before and two after
        // is reported once. A restored note is reported even when it has a single version.
        if (restored || (it->versions > 1 && was.versions <= 1))
            changes.append(SyncAnomaly::journalVersions(it->title(), restored));
    }
    // The hash gives no usable order, so the anomalies are sorted by title for display. finishRun
    // may show the first anomaly of an outcome as its message.
    std::sort(changes.begin(), changes.end(), [](const SyncAnomaly &a, const SyncAnomaly &b) {
        return a.title.localeAwareCompare(b.title) < 0;
    });
    return changes;
}

// The notes of the pending revisions that still wait (a revision the state does not list), or
// with `arrived` those whose every revision the state now lists; entries and pages apart.
SyncController::PendingItems countNotes(const SyncController::JournalPending &pending,
                                        const VaultSyncState *state, bool arrived)
{
    // Counts notes, not files. A note with revisions r1 and r2, of which the state lists only r1,
    // is still waiting: it adds 1 when `arrived` is false and 0 when it is true. Once r2 is listed
    // too, the two answers swap.
    QSet<QUuid> notes;
    QSet<QUuid> waiting;
    for (auto it = pending.files.cbegin(); it != pending.files.cend(); ++it) {
        notes.insert(it.value());
        // Without a state every file waits, which is how callers count a whole pending list.
        if (!state || !state->journalEntries.contains(it.key()))
            waiting.insert(it.value());
    }
    SyncController::PendingItems count;
    for (const QUuid &note : std::as_const(notes)) {
        // Skips waiting notes when arrived ones are asked for, and arrived notes when waiting ones
        // are.
        if (waiting.contains(note) == arrived)
            continue;
        ++(pending.pages.contains(note) ? count.pages : count.entries);
    }
    return count;
}

} // namespace

// The account, state and history stores are built from m_environment, which is itself taken from
// m_services, so the members have to be declared in that order. The three files share the
// environment's sync directory.
SyncController::SyncController(Services services, QObject *parent)
    : SyncControl(parent)
    , m_services(std::move(services))
    , m_environment(*m_services.environment)
    , m_accounts(m_environment.syncDirectory() + QStringLiteral("/account.json"),
                 m_services.keychain, m_services.keychainService, m_environment.fileSystem())
    , m_stateStore(m_environment.syncDirectory() + QStringLiteral("/state.json"),
                   m_environment.fileSystem())
    , m_journal(m_environment.syncDirectory() + QStringLiteral("/journal.json"),
                m_environment.fileSystem())
{
    // A run holds one thread for its whole length; the others let journal recounts proceed beside
    // it.
    m_pool.setMaxThreadCount(4);
    // Has to exist before anything is scheduled, since scheduler() dereferences the own scheduler
    // whenever none was supplied.
    if (!m_services.scheduler)
        m_ownScheduler = std::make_unique<TimerScheduler>();
    const CurlHTTPClient::Policy plain{nullptr, {}, 60, m_services.medium, m_services.caBundle};
    // These two stay in use when no account is stored, because loadAccount then returns before it
    // rebuilds the clients. They carry no meter and no accepted authority.
    m_pairingClient = newClient(plain);
    m_client = newClient(plain);
    loadAccount();
    m_environment.shutdown().add(
        this, [this](std::function<void()> done) { aboutToShutdown(std::move(done)); });
}

// The flag is raised before the wait, so that the engine can stop early instead of holding the
// destructor for the rest of the run. Replies still queued to this object are discarded by Qt with
// it, so finishRun is not called for a run ended here.
SyncController::~SyncController()
{
    if (m_running)
        m_running->cancelled = true;
    if (m_scheduled)
        scheduler().cancel(*m_scheduled);
    m_pool.waitForDone();
}

void SyncController::aboutToShutdown(std::function<void()> done)
{
    // Raised before the cancellation: from here sync and checkIntegrity refuse to start anything,
    // so a run that ends now cannot be followed by another while the pool drains.
    m_quitting->store(true);
    m_rerunRequested = false;
    cancelRunning();
    cancelScheduled();
    m_poolsWaiter.whenDone({&m_pool}, this, std::move(done));
}

CancellationCheck SyncController::quitCancellation() const
{
    // Captures the flag and not the controller, so a worker can poll it without touching any other
    // member.
    return [quitting = m_quitting] { return quitting->load(); };
}

Scheduler &SyncController::scheduler() const
{
    return m_services.scheduler ? *m_services.scheduler : *m_ownScheduler;
}

QDateTime SyncController::clockNow() const
{
    return m_environment.clock()->now();
}

QString SyncController::userAgent() const
{
    return brivalenUserAgent(AppEnvironment::appVersion());
}

std::shared_ptr<CurlHTTPClient>
SyncController::newClient(const CurlHTTPClient::Policy &policy) const
{
    if (m_services.makeClient)
        return m_services.makeClient(policy);
    return std::make_shared<CurlHTTPClient>(policy);
}

// Runs `work` on the pool and hands `done` its value or its exception on the controller's thread.
// Callers can therefore change members and emit signals in `done` without locks, but `work` must
// use only what it captured.
template <typename T>
void SyncController::runOffMain(std::function<T()> work, std::function<void(SyncReply<T>)> done)
{
    // The destructor waits for the pool, so the controller outlives every worker.
    m_pool.start([this, work = std::move(work), done = std::move(done)]() mutable {
        SyncReply<T> reply;
        // Catches everything: an exception that left a pool task would end the process. The caller
        // finds it in reply.error and decides there.
        try {
            reply.value = work();
        } catch (...) {
            reply.error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this,
            [done = std::move(done), reply = std::move(reply)]() mutable {
                if (done)
                    done(std::move(reply));
            },
            Qt::QueuedConnection);
    });
}

// The template body is in this source file, so code elsewhere that calls it with bool needs this
// instantiation to link.
template void SyncController::runOffMain<bool>(std::function<bool()>,
                                               std::function<void(SyncReply<bool>)>);

// --- Observed fields -------------------------------------------------------------------------

void SyncController::setPhase(const SyncPhase &phase)
{
    // The setters below follow the same pattern: an equal value emits nothing, so callers may set
    // a field again without causing a redraw.
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

void SyncController::setAccount(const std::optional<NextcloudAccount> &account)
{
    if (m_account == account)
        return;
    m_account = account;
    Q_EMIT accountChanged();
    Q_EMIT backupStatusChanged();
    // The journal count depends on having an account, and drops to zero without one.
    refreshPendingJournal();
}

void SyncController::setLastOutcome(const std::optional<SyncOutcome> &outcome)
{
    if (m_lastOutcome == outcome)
        return;
    m_lastOutcome = outcome;
    Q_EMIT lastOutcomeChanged();
    Q_EMIT backupStatusChanged();
}

void SyncController::setVaultConflict(const std::optional<SyncVaultConflict> &conflict)
{
    if (m_vaultConflict == conflict)
        return;
    m_vaultConflict = conflict;
    Q_EMIT vaultConflictChanged();
}

void SyncController::setRemoteVaultBackup(const std::optional<QString> &path)
{
    if (m_remoteVaultBackup == path)
        return;
    m_remoteVaultBackup = path;
    Q_EMIT remoteVaultBackupChanged();
}

void SyncController::setSyncState(const std::optional<VaultSyncState> &state)
{
    if (m_syncState == state)
        return;
    m_syncState = state;
    Q_EMIT syncStateChanged();
    Q_EMIT backupStatusChanged();
    // Pending means "not listed in the state", so a new state makes the previous journal count
    // outdated.
    refreshPendingJournal();
}

void SyncController::raiseVaultRevision()
{
    // Unlike the setters, this signals at every call: the number carries no content, it only tells
    // the screens to read the vault again. Journal files may have changed too, hence the recount.
    ++m_vaultRevision;
    Q_EMIT vaultRevisionChanged();
    refreshPendingJournal();
}

void SyncController::raiseVaultFilesRevision()
{
    ++m_vaultFilesRevision;
    Q_EMIT vaultFilesRevisionChanged();
}

void SyncController::setJournalEntries(const QList<SyncJournalEntry> &entries)
{
    if (m_journalEntries == entries)
        return;
    m_journalEntries = entries;
    Q_EMIT journalEntriesChanged();
}

void SyncController::setCheckingIntegrity(bool checking)
{
    if (m_isCheckingIntegrity == checking)
        return;
    m_isCheckingIntegrity = checking;
    Q_EMIT isCheckingIntegrityChanged();
}

void SyncController::setLastIntegrityReport(const std::optional<SyncIntegrityReport> &report)
{
    // The time is part of the comparison, so a second check with an identical report still signals
    // its newer date. Clearing an already empty report stays silent.
    const std::optional<QDateTime> at = report ? std::optional(clockNow()) : std::nullopt;
    if (m_lastIntegrityReport == report && m_lastIntegrityReportAt == at)
        return;
    m_lastIntegrityReport = report;
    m_lastIntegrityReportAt = at;
    Q_EMIT lastIntegrityReportChanged();
}

void SyncController::setCertificateRefused(bool refused)
{
    if (m_certificateRefused == refused)
        return;
    m_certificateRefused = refused;
    Q_EMIT certificateRefusedChanged();
}

void SyncController::setTrustMessage(const std::optional<QString> &message)
{
    if (m_trustMessage == message)
        return;
    m_trustMessage = message;
    Q_EMIT trustMessageChanged();
}

// --- Runs ------------------------------------------------------------------------------------

void SyncController::sync(Trigger trigger, const std::optional<SyncVaultConflict> &accepting,
                          const std::optional<Resolving> &resolving)
{
    // A run asked while the password is still being read starts once it is there.
    if (m_account && !m_credentials && m_readingPassword) {
        // Only the newest trigger is kept, and takePassword starts one run with it. Several
        // requests made while the keyring is locked thus become a single run.
        m_syncAfterReading = trigger;
        return;
    }
    if (!m_account || !m_credentials || m_phase.kind == SyncPhase::Kind::needsReconnection)
        return;
    // The remote vault is being erased: no run may recreate it. Quitting or disconnecting starts
    // none either.
    if (m_erasing || m_disconnecting || m_quitting->load())
        return;
    // Requests made during a task collapse into one rerun that remembers the trigger alone, not
    // `accepting` or `resolving`. This is why joinRemoteVault and resolveVaultConflict refuse to
    // act while something is running: their decision would be lost here.
    if (m_running) {
        m_rerunRequested = true;
        m_rerunTrigger = trigger;
        return;
    }
    startRun(trigger, accepting, resolving);
}

// Expects an account, credentials and a free m_running, which sync has checked. It dereferences
// the first two and overwrites the third, so it must not be called around those checks.
void SyncController::startRun(Trigger trigger, const std::optional<SyncVaultConflict> &accepting,
                              const std::optional<Resolving> &resolving)
{
    setPhase(phaseOf(SyncPhase::Kind::syncing));
    m_rerunRequested = false;
    auto task = std::make_shared<Task>();
    m_running = task;
    // The state and local changes at the start are the baseline of the run. runProgress compares
    // the current state with them, and finishRun uses them to work out which memos were really
    // sent.
    m_runStartState = m_syncState;
    m_runStartChanged = m_locallyChanged;
    // A provisional value: takeRunStart replaces it with the worker's own listing and only then
    // marks the run as counted.
    m_runJournalPending = m_journalPending;
    m_runCounted = false;
    // The states the engine saves as it goes come back here, so that the pending counts fall as
    // each item is verified on the server.
    const QPointer<SyncController> self(this);
    // The engine saves a state at every step; the main thread takes the newest a few times a
    // second, never one delivery per step.
    std::shared_ptr<SyncEngineHandle> engine = makeEngine(
        *m_account, *m_credentials, [task] { return task->cancelled.load(); },
        [self, task](const VaultSyncState &state) {
            bool deliveryOnItsWay = false;
            {
                // The callback runs on the worker. If states 1, 2 and 3 are saved before the main
                // thread looks, the first posts a delivery, the other two only replace the
                // content, and the main thread takes state 3 alone. The lock keeps the test and
                // the replacement together.
                const std::lock_guard<std::mutex> lock(task->progressMutex);
                deliveryOnItsWay = task->unsentProgress.has_value();
                task->unsentProgress = state;
            }
            if (deliveryOnItsWay)
                return;
            QMetaObject::invokeMethod(
                self,
                [self, task] {
                    if (self)
                        self->scheduleRunProgress(task);
                },
                Qt::QueuedConnection);
        });

    auto result = std::make_shared<RunResult>();
    result->task = task;
    result->account = *m_account;
    result->snapshot = m_locallyChanged;
    result->trigger = trigger;
    result->startedAt = clockNow();
    result->accepting = accepting;
    std::shared_ptr<VaultWriteHold> hold = m_services.writeHold;
    // Copies made on the main thread, so that the worker does not read the controller's members
    // while they may change.
    const JournalEntryStore store = m_environment.journalStore();
    const FileSyncStateStore stateStore = m_stateStore;
    const FileSystemMemoStore memoStore = m_environment.store();

    runOffMain<bool>(
        [engine, result, resolving, hold, task, store, stateStore, memoStore, self] {
            // What waits as the run starts is the measure of its progress; it reaches the main
            // thread before any state the run saves.
            const JournalPending waiting = pendingAfter(store, stateStore);
            // Has to be read before the engine starts, as the run may add or replace revisions and
            // the comparison afterwards would have nothing to compare with.
            const QHash<QUuid, NoteHeads> notesBefore = noteHeads(store);
            QMetaObject::invokeMethod(
                self,
                [self, task, waiting] {
                    if (self)
                        self->takeRunStart(task, waiting);
                },
                Qt::QueuedConnection);
            // What the run left, read here whether it succeeded or not: the main thread only
            // applies it.
            const auto readWhatIsLeft = [&] {
                // The state comes first because the next line counts the journal files it does not
                // list. Reading both here also keeps the file access off the main thread.
                result->state = stateNow(stateStore);
                result->journalPending = SyncController::pendingJournalFiles(store, result->state);
                result->memos = memosAfter(memoStore);
            };
            try {
                // A resolution is followed by an ordinary sync in the same task, so the chosen
                // vault is synchronised without a second request.
                if (resolving) {
                    result->receipt = engine->resolveVaultConflict(resolving->first,
                                                                   resolving->second, hold.get());
                    // A cancellation raised during the resolution stops here instead of entering
                    // the sync. The receipt is already stored in the result, so finishRun still
                    // applies what the resolution did.
                    if (task->cancelled)
                        throw CancellationError();
                }
                result->outcome = engine->sync(result->accepting);
                // The notes are read a second time only if the run brought journal entries;
                // otherwise no other device's edit can have created a version or restored a note.
                if (result->outcome->downloadedJournalEntries > 0)
                    result->outcome->anomalies += noteChanges(notesBefore, noteHeads(store));
            } catch (...) {
                // What a failed run saved still counts, so it is read before the exception goes on
                // to runOffMain.
                readWhatIsLeft();
                throw;
            }
            readWhatIsLeft();
            return true;
        },
        [this, result](SyncReply<bool> reply) {
            // An exception can come after the outcome was stored, for instance while notes are
            // compared. Dropping the outcome keeps the rule finishRun relies on: either an error
            // or an outcome, never both.
            if (reply.error) {
                result->outcome.reset();
                result->error = reply.error;
            }
            finishRun(*result);
        });
}

namespace {

// The memos the state has a record of.
QList<MemoID> memosIn(const std::optional<VaultSyncState> &state)
{
    // Keys that are not valid memo ids are left out, as nothing could be looked up with them.
    QList<MemoID> memos;
    if (state)
        for (auto it = state->memos.cbegin(); it != state->memos.cend(); ++it)
            if (const std::optional<MemoID> id = MemoID::validated(it.key()))
                memos.append(*id);
    return memos;
}

} // namespace

void SyncController::takeRunStart(const std::shared_ptr<Task> &task, const JournalPending &waiting)
{
    // This arrives through the event queue, so the run it belongs to may have ended or another may
    // have taken its place. A late listing must not become the measure of a different run.
    if (m_running != task || task->isCheck || !isSyncing())
        return;
    // The idle count takes the same listing: at the start it is the same thing.
    m_runJournalPending = waiting;
    m_runCounted = true;
    // Also raises the generation counter, which drops any recount still under way with an older
    // state.
    setPendingJournal(waiting);
    Q_EMIT backupStatusChanged();
}

void SyncController::scheduleRunProgress(const std::shared_ptr<Task> &task)
{
    // Spaces out the deliveries. With an interval of 300 ms and a state taken 100 ms ago, the next
    // is taken in 200 ms; when the last is older than the interval, or there was none, the delay
    // is 0.
    const qint64 interval = m_services.progressInterval.count();
    const qint64 sinceLast = m_progressTaken.isValid() ? m_progressTaken.elapsed() : interval;
    QTimer::singleShot(std::max<qint64>(0, interval - sinceLast), this,
                       [this, task] { takeRunProgress(task); });
}

void SyncController::takeRunProgress(const std::shared_ptr<Task> &task)
{
    std::optional<VaultSyncState> taken;
    {
        const std::lock_guard<std::mutex> lock(task->progressMutex);
        // Emptying the slot is what lets the worker post its next delivery; were it left filled,
        // later states would replace it without anyone being told.
        taken = std::exchange(task->unsentProgress, std::nullopt);
    }
    // A state saved by a run that is over (or by a check) is older than what is held now.
    if (!taken || m_running != task || task->isCheck || !isSyncing())
        return;
    // Restarted only for a state that is really applied, so dropped ones do not delay the next.
    m_progressTaken.start();
    const VaultSyncState &state = *taken;
    setSyncState(state);
    // The count is part of what the screens show of the run, even when the state is unchanged.
    Q_EMIT backupStatusChanged();
}

SyncController::RunProgress SyncController::runProgress(const QList<Memo> &memos) const
{
    RunProgress progress;
    // Before the worker's first listing is in, an empty progress is returned rather than a total
    // that would jump.
    if (!isRunCounted())
        return progress;
    for (const Memo &memo : memos) {
        const MemoRunSteps steps =
            MemoRunSteps::of(memo, m_runStartState, m_runStartChanged, m_syncState);
        // The audio and the record are separate steps: a memo that needs both adds 2 to the total,
        // and 1 to the done count while only its audio has arrived.
        progress.total += steps.audio + steps.record;
        progress.done += int(steps.audioDone) + int(steps.recordDone);
    }
    if (m_account) {
        // The total is taken without a state, so it covers every note that waited at the start and
        // stays fixed as they arrive. The done part compares the same list with the current state.
        progress.total += countNotes(m_runJournalPending, nullptr, false).total();
        progress.done +=
            countNotes(m_runJournalPending, m_syncState ? &*m_syncState : nullptr, true).total();
    }
    return progress;
}

SyncController::PendingItems SyncController::pendingItems(const QList<Memo> &memos) const
{
    // During a counted run the list is the one from its start, and the notes already listed by the
    // state are taken off. Outside a run m_journalPending is already filtered that way, so no
    // state is passed.
    const bool running = isRunCounted();
    PendingItems items;
    if (m_account)
        items = countNotes(running ? m_runJournalPending : m_journalPending,
                           running && m_syncState ? &*m_syncState : nullptr, false);
    // pendingBackupCount includes the journal; taking it off again leaves the memos alone, so that
    // the three counts do not overlap.
    items.memos = pendingBackupCount(memos) - pendingJournalEntryCount();
    return items;
}

void SyncController::endTask()
{
    m_running.reset();
}

bool SyncController::sameAccount(const NextcloudAccount &a,
                                 const std::optional<NextcloudAccount> &b) const
{
    // Only what designates the remote vault is compared. Dates, cellular settings and trust can
    // change while a run is under way without making its result foreign.
    return b && a.server == b->server && a.loginName == b->loginName &&
           a.remoteRoot == b->remoteRoot;
}

void SyncController::finishRun(const RunResult &result)
{
    // The newest state the run saved, still on its way, is the run's last step.
    if (m_running == result.task)
        takeRunProgress(result.task);
    if (m_running == result.task)
        endTask();
    // What waited as the run started: what the run sent is counted against it.
    const std::optional<VaultSyncState> runStart = std::exchange(m_runStartState, std::nullopt);
    // The baseline is moved into locals and the members emptied at once, because the sync calls
    // below may start a new run that fills them again.
    const QSet<MemoID> runStartChanged = std::exchange(m_runStartChanged, {});
    const JournalPending runWaiting = std::exchange(m_runJournalPending, {});
    m_runCounted = false;

    // Stopped by a disconnection still on its way: nothing of the run is kept, and the
    // disconnection forgets the rest (or says why it could not).
    if (m_disconnecting) {
        // Only a passing phase: the end of disconnect sets unpaired or the failure.
        setPhase(phaseOf(SyncPhase::Kind::idle));
        if (!m_running)
            whenIdle({});
        return;
    }
    // A run of a previous pairing may have saved its state after finishPairing cleared the file.
    // Clearing again keeps the new vault from being compared with the old one's records; the rerun
    // asked at pairing then starts from nothing.
    if (!sameAccount(result.account, m_account)) {
        try {
            m_stateStore.clear();
        } catch (...) {
        }
        setSyncState(std::nullopt);
        setPhase(phaseOf(m_account ? SyncPhase::Kind::idle : SyncPhase::Kind::unpaired));
        if (m_rerunRequested)
            sync(m_rerunTrigger);
        if (!m_running)
            whenIdle({});
        return;
    }

    // Applied before the counts further down, because pendingCount and the sent memos both read
    // m_syncState.
    setSyncState(result.state);

    // Handled before the error test, since a resolution that went through stays valid when the
    // sync after it fails. The check results and success dates described the vault as it was
    // before, so they are forgotten.
    if (result.receipt) {
        setVaultConflict(std::nullopt);
        if (result.receipt->remoteBackup)
            setRemoteVaultBackup(result.receipt->remoteBackup);
        if (result.receipt->localBackup) {
            raiseVaultFilesRevision();
            raiseVaultRevision();
        }
        setLastIntegrityReport(std::nullopt);
        // Also cuts off the stored history: lastIntegrityFinding stops at entries that finished
        // before this moment.
        m_integrityForgottenAt = clockNow();
        NextcloudAccount account = *m_account;
        account.lastSuccessAt.reset();
        account.lastIntegrityCheckAt.reset();
        // The clients stay as they are, as neither trust nor cellular settings have changed.
        saveAccount(account, false);
    }

    if (result.error) {
        // The join may have been written to the local settings before the run failed. If the local
        // vault id now equals the remote one, the conflict is settled and must not be offered
        // again; if it differs, or cannot be read, the conflict stays.
        if (result.accepting) {
            std::optional<VaultSettings> local;
            try {
                local =
                    VaultSettingsStore(m_environment.layout(), m_environment.fileSystem()).load();
            } catch (...) {
            }
            if (local && local->vaultId == result.accepting->remoteID) {
                setVaultConflict(std::nullopt);
                raiseVaultFilesRevision();
            }
        }
        bool refused = false;
        // Rethrowing is how the type held in an exception_ptr is found. Both kinds concern the
        // server's certificate; any other error clears the flag.
        try {
            std::rethrow_exception(result.error);
        } catch (const ServerTrustUntrustedCertificate &) {
            refused = true;
        } catch (const ServerTrustPinMismatch &) {
            refused = true;
        } catch (...) {
        }
        setCertificateRefused(refused);
        setPhase(phaseAfter(result.error));
    } else {
        const SyncOutcome &outcome = *result.outcome;
        setLastOutcome(outcome);
        setVaultConflict(outcome.vaultConflict);
        setCertificateRefused(false);
        // The run ended at the vault's settings, so it is not a success: local changes stay
        // pending and no success date is written. The message goes from the most precise to the
        // most general: conflict, first anomaly, then a vault that changed.
        if (outcome.stoppedAtVaultSettings) {
            if (outcome.vaultConflict)
                setPhase(phaseOf(SyncPhase::Kind::failed, vaultConflictMessage()));
            else if (!outcome.anomalies.isEmpty())
                setPhase(
                    phaseOf(SyncPhase::Kind::failed, anomalyMessage(outcome.anomalies.first())));
            else
                setPhase(phaseOf(SyncPhase::Kind::failed,
                                 errorMessage(std::make_exception_ptr(SyncError::vaultChanged()))));
        } else {
            // Removes the ids of the snapshot one by one rather than clearing the set, which would
            // lose memos changed for the first time during the run.
            for (const MemoID &id : result.snapshot)
                m_locallyChanged.remove(id);
            Q_EMIT locallyChangedChanged();
            Q_EMIT backupStatusChanged();
            const bool memoAnomaly =
                std::any_of(outcome.anomalies.begin(), outcome.anomalies.end(),
                            [](const SyncAnomaly &anomaly) { return isMemoAnomaly(anomaly.kind); });
            // Raised only when something on this device may have changed. A run that merely
            // uploaded leaves the screens as they are.
            if (outcome.journalPurgesChanged || outcome.downloadedJournalEntries > 0 ||
                !outcome.downloaded.isEmpty() || !outcome.adopted.isEmpty() ||
                !outcome.merged.isEmpty() || memoAnomaly)
                raiseVaultRevision();
            if (outcome.vaultFilesChanged)
                raiseVaultFilesRevision();
            NextcloudAccount account = *m_account;
            account.lastSuccessAt = clockNow();
            saveAccount(account, false);
            setPhase(phaseOf(SyncPhase::Kind::idle));
        }
    }

    std::optional<Failure> failure;
    if (result.error)
        failure = classifyFailure(result.error);
    // Has to precede the history entry, whose pending count includes the journal through
    // m_journalPending.
    setPendingJournal(result.journalPending);
    // What waits is counted as the sync page counts it, and what was sent as the memos' statuses
    // now say it: a memo once it is whole on the server, an audio file sent without its record
    // apart. A run cut off tells what it sent as far as the state it saved shows.
    SyncJournalEntry entry(QUuid::createUuid(), result.startedAt, clockNow(), result.trigger,
                           result.outcome, failure, pendingCount(result.memos), std::nullopt);
    QList<Memo> memos;
    if (result.memos) {
        memos = *result.memos;
    } else {
        // Without a listing, the memos known to the state stand in for it. They carry an id and
        // nothing else, which lets the sent ones still be recognised by record.
        for (const MemoID &id : memosIn(m_syncState)) {
            Memo known;
            known.metadata.id = id;
            memos.append(known);
        }
    }
    QSet<MemoID> received;
    QSet<MemoID> resent;
    // A run that failed has no outcome, so both sets stay empty and what it sent is deduced from
    // the two states alone.
    if (result.outcome) {
        const SyncOutcome &outcome = *result.outcome;
        received = QSet<MemoID>(outcome.downloaded.cbegin(), outcome.downloaded.cend());
        resent = QSet<MemoID>(outcome.uploadedAudio.cbegin(), outcome.uploadedAudio.cend()) +
                 QSet<MemoID>(outcome.uploadedMetadata.cbegin(), outcome.uploadedMetadata.cend());
    }
    const SentByRun sent =
        SentByRun::of(memos, runStart, runStartChanged, m_syncState, received, resent);
    entry.uploaded = sent.memos;
    entry.uploadedAudioFiles = sent.audioFiles;
    // The outcome gives the number when there is one. After a failure it is deduced: of three
    // notes waiting at the start, two fully listed by the state now add 2.
    if (result.outcome)
        entry.uploaded += result.outcome->uploadedJournalEntries;
    else if (m_syncState)
        entry.uploaded += countNotes(runWaiting, &*m_syncState, true).total();
    recordHistory(entry);

    // A run that ended in a failure is not repeated at once, which would loop on a server that
    // stays unreachable. The next trigger starts afresh.
    if (m_rerunRequested && m_phase.kind == SyncPhase::Kind::idle)
        sync(m_rerunTrigger);
    // If the rerun has just started, the waiters stay queued until that one is over.
    if (!m_running)
        whenIdle({});
}

void SyncController::recordHistory(const SyncJournalEntry &entry)
{
    // A history that cannot be written does not disturb the sync. The list is then loaded from the
    // store, so the screens show what was really kept.
    try {
        m_journal.record(entry);
    } catch (...) {
    }
    setJournalEntries(m_journal.load());
}

// Uses the real listing when there is one. Otherwise the known memos are those changed here and
// those in the state, joined in a set: A changed and A, B in the state are looked at as two memos,
// not three.
qint64 SyncController::pendingCount(const std::optional<QList<Memo>> &memos) const
{
    if (memos)
        return pendingBackupCount(*memos);
    QSet<MemoID> known = m_locallyChanged;
    for (const MemoID &id : memosIn(m_syncState))
        known.insert(id);
    qint64 count = 0;
    for (const MemoID &id : std::as_const(known))
        if (backupStatusOf(id, std::nullopt, m_syncState, m_locallyChanged) !=
            MemoBackupStatus::saved)
            ++count;
    return count + pendingJournalEntryCount();
}

// Runs `done` as soon as no task holds m_running, which may be immediately, inside this call. An
// empty `done` is how the end of a task wakes those already waiting.
void SyncController::whenIdle(std::function<void()> done)
{
    if (m_running) {
        if (done)
            m_idleWaiters.append(std::move(done));
        return;
    }
    // Nothing in flight: every waiter is answered, then the idle signal goes out.
    const QList<std::function<void()>> waiters = std::exchange(m_idleWaiters, {});
    if (done)
        done();
    // A waiter may start a task itself. If the first of three starts a check, the other two go
    // back into the list and are answered when that check ends. The list was moved out beforehand,
    // so adding to it does not disturb this loop.
    for (const auto &waiter : waiters) {
        if (m_running) {
            m_idleWaiters.append(waiter);
            continue;
        }
        waiter();
    }
    // Tested again because the last waiter may have started something.
    if (!m_running)
        Q_EMIT becameIdle();
}

// Only asks the worker to stop. Callers that need the run to be over go through whenIdle
// afterwards.
void SyncController::cancelRunning()
{
    if (m_running)
        m_running->cancelled = true;
}

void SyncController::cancelScheduled()
{
    if (m_scheduled) {
        scheduler().cancel(*m_scheduled);
        m_scheduled.reset();
    }
}

// Records the memo as changed, then restarts the delay. A burst of edits thus leads to one run
// after the last of them. Without a memo id only the journal is recounted before the sync is
// scheduled.
void SyncController::noteLocalChange(const std::optional<MemoID> &memo)
{
    if (!m_account)
        return;
    if (memo) {
        m_locallyChanged.insert(*memo);
        Q_EMIT locallyChangedChanged();
        Q_EMIT backupStatusChanged();
    }
    refreshPendingJournal();
    cancelScheduled();
    m_scheduled = scheduler().schedule(localChangeDelay, this, [this] {
        // Forgotten before the run starts, so that a later cancelScheduled does not act on an
        // entry that has already fired.
        m_scheduled.reset();
        sync(Trigger::localChange);
    });
}

// Answers true when the pass ended well or had nothing to do, false when it left another phase
// than idle. sync may start nothing at all; whenIdle then answers without waiting.
void SyncController::runBackgroundSync(bool checkIntegrity, std::function<void(bool)> done)
{
    auto answer = [done](bool idle) {
        if (done)
            done(idle);
    };
    if (!m_account || m_phase.kind == SyncPhase::Kind::needsReconnection)
        return answer(true);
    sync(Trigger::background);
    QPointer<SyncController> self(this);
    whenIdle([self, checkIntegrity, answer] {
        if (!self)
            return answer(false);
        if (self->m_phase.kind != SyncPhase::Kind::idle)
            return answer(false);
        // The check comes after the sync, because a successful run is what makes one possible:
        // isIntegrityCheckDue requires a success date, which that run may just have written.
        if (checkIntegrity && self->isIntegrityCheckDue()) {
            self->checkIntegrity(false, Trigger::background, [self, answer] {
                // The check may start a repair run, and this is called after that one too, so the
                // phase read here is the final one.
                answer(self && self->m_phase.kind == SyncPhase::Kind::idle);
            });
            return;
        }
        answer(true);
    });
}

void SyncController::scheduleBackgroundSync()
{
    // Each pass schedules the next, so a second call would start a second endless chain.
    if (m_backgroundScheduled)
        return;
    m_backgroundScheduled = true;
    scheduleNextBackgroundPass();
}

void SyncController::scheduleNextBackgroundPass()
{
    scheduler().schedule(backgroundInterval, this, [this] {
        runBackgroundSync(true, {});
        // Scheduled without waiting for the pass to end, so a failed or long pass does not break
        // the chain.
        scheduleNextBackgroundPass();
    });
}

// Maps the path of each unlisted journal file to its note, and sets apart the notes that are page
// folders. It touches no member, so workers can call it with their own copies.
SyncController::JournalPending
SyncController::pendingJournalFiles(const JournalEntryStore &store,
                                    const std::optional<VaultSyncState> &state)
{
    JournalPending pending;
    try {
        const JournalEntryStore::Contents contents = store.contents();
        for (const JournalEntryFile &file : contents.files) {
            const QString path = file.relativePath();
            if (state && state->journalEntries.contains(path))
                continue;
            pending.files.insert(path, file.id);
            if (JournalInventory::isPageFolder(file))
                pending.pages.insert(file.id);
        }
    } catch (...) {
        // A partial listing would give a wrong count, so a failure gives none.
        return {};
    }
    return pending;
}

qsizetype SyncController::countPendingJournalEntries(const JournalEntryStore &store,
                                                     const std::optional<VaultSyncState> &state)
{
    // Three unsent revisions of one note count as one.
    return countNotes(pendingJournalFiles(store, state), nullptr, false).total();
}

qsizetype SyncController::pendingJournalEntryCount() const
{
    return m_account ? countNotes(m_journalPending, nullptr, false).total() : 0;
}

void SyncController::setPendingJournal(const JournalPending &pending)
{
    // A count made now supersedes any refresh still on its way.
    ++m_journalPendingGeneration;
    if (m_journalPending == pending)
        return;
    m_journalPending = pending;
    Q_EMIT backupStatusChanged();
}

// Recounts on a worker, as the listing reads the disk. Requests may overlap: with generations 5
// and 6 under way, the reply of 5 is ignored even if it comes last, because it was counted with an
// older state.
void SyncController::refreshPendingJournal()
{
    const quint64 generation = ++m_journalPendingGeneration;
    if (!m_account) {
        // No account means nothing to back up, and this raises the generation once more, so a
        // recount begun for the former account is dropped.
        setPendingJournal({});
        return;
    }
    const JournalEntryStore store = m_environment.journalStore();
    const std::optional<VaultSyncState> state = m_syncState;
    auto count = std::make_shared<JournalPending>();
    runOffMain<bool>(
        [store, state, count] {
            *count = pendingJournalFiles(store, state);
            return true;
        },
        [this, generation, count](SyncReply<bool>) {
            if (generation == m_journalPendingGeneration)
                setPendingJournal(*count);
        });
}

// --- Backup status ---------------------------------------------------------------------------

std::optional<MemoBackupStatus> SyncController::backupStatus(const Memo &memo) const
{
    // No status differs from pending: without a pairing there is nothing a memo could be waiting
    // for.
    if (!m_account)
        return std::nullopt;
    return backupStatusOf(memo, m_syncState, m_locallyChanged);
}

std::optional<MemoBackupStatus>
SyncController::journalBackupStatus(const JournalEntryFile &file) const
{
    if (!m_account)
        return std::nullopt;
    // The journal is compared by path alone, because each revision is a file of its own and is
    // listed once it is on the server.
    if (m_syncState && m_syncState->journalEntries.contains(file.relativePath()))
        return MemoBackupStatus::saved;
    return MemoBackupStatus::pending;
}

qsizetype SyncController::pendingBackupCount(const QList<Memo> &memos) const
{
    qsizetype count = 0;
    // Without an account backupStatus returns none, which is not equal to saved, so every memo is
    // counted. Screens should test for an account before showing this number.
    for (const Memo &memo : memos)
        if (backupStatus(memo) != MemoBackupStatus::saved)
            ++count;
    return count + pendingJournalEntryCount();
}

// --- Vault conflict, backups, erase ------------------------------------------------------------

void SyncController::joinRemoteVault(const SyncVaultConflict &conflict)
{
    // The conflict passed in is the one the user saw. If another has replaced it since, the
    // consent does not apply and nothing happens.
    if (m_running || !conflict.canJoin || m_vaultConflict != conflict)
        return;
    sync(Trigger::manual, conflict);
}

std::optional<QString> SyncController::resolutionRefusal(SyncVaultResolution resolution) const
{
    // Keeping the local vault does not replace this device's files, so a recording in progress is
    // no obstacle to it.
    if (resolution == SyncVaultResolution::keepLocal)
        return std::nullopt;
    if (m_services.recorderIdle && !m_services.recorderIdle())
        return tr("Un enregistrement est en cours : terminez-le avant de remplacer le coffre de "
                  "cet appareil.");
    return std::nullopt;
}

void SyncController::resolveVaultConflict(const SyncVaultConflict &conflict,
                                          SyncVaultResolution resolution)
{
    // The refusal is evaluated again here because a recording may have begun since the screen
    // asked.
    if (m_running || m_vaultConflict != conflict || resolutionRefusal(resolution))
        return;
    sync(Trigger::manual, std::nullopt, Resolving{conflict, resolution});
}

// Returns the folder only if it can hold a separate vault. With a root of A/B, the folder itself,
// its parent A and its child A/B/C give none, while X is returned. The added slash lets the
// comparison work in both directions.
std::optional<QString> SyncController::otherFolderPath(const QString &typedFolder) const
{
    if (!m_account)
        return std::nullopt;
    const std::optional<QString> normalized = RemoteFolder::normalized(typedFolder);
    if (!normalized)
        return std::nullopt;
    const QString &root = m_account->remoteRoot;
    const QString &candidate = *normalized;
    if (candidate == root || (root + QLatin1Char('/')).startsWith(candidate) ||
        (candidate + QLatin1Char('/')).startsWith(root))
        return std::nullopt;
    return candidate;
}

void SyncController::pairWithOtherFolder(const QString &typedFolder,
                                         std::function<void(std::exception_ptr)> done)
{
    // otherFolderPath gives none without an account, so this covers that case as well. The refusal
    // is thrown to the caller directly; `done` receives only the result of the pairing itself.
    const std::optional<QString> folder = otherFolderPath(typedFolder);
    if (m_running || !m_vaultConflict || !m_credentials || !folder)
        throw SyncError::vaultChanged();
    pair(*m_credentials, *folder, std::move(done));
}

QStringList SyncController::localVaultBackups() const
{
    const QString folder = m_environment.layout().backupsDirectory();
    QStringList names;
    try {
        for (const FolderEntry &entry :
             m_environment.fileSystem()->list(folder, FileSystem::Hidden::skip))
            names.append(entry.name);
    } catch (...) {
        return {};
    }
    // In descending order of name, independently of the order in which the file system lists them.
    // A folder that cannot be listed gives an empty list.
    std::sort(names.begin(), names.end(), std::greater<QString>());
    QStringList paths;
    for (const QString &name : names)
        paths.append(folder + QLatin1Char('/') + name);
    return paths;
}

// Deletes the remote vault once nothing else is using it. An unresolved conflict refuses it, as
// the remote vault may then be another one than this device's; without an account there is nothing
// to erase and the answer is true.
void SyncController::eraseRemoteVault(std::function<void(SyncReply<bool>)> done)
{
    auto answer = [done](SyncReply<bool> reply) {
        if (done)
            done(std::move(reply));
    };
    if (m_vaultConflict)
        return answer({std::nullopt, std::make_exception_ptr(SyncError::vaultChanged())});
    if (!m_account)
        return answer({true, {}});
    if (!m_credentials)
        return answer({std::nullopt, std::make_exception_ptr(SyncError::credentialsRevoked())});
    if (m_erasing)
        return answer({std::nullopt, std::make_exception_ptr(SyncError::vaultChanged())});

    // Raised before the cancellation, so that a rerun asked for earlier is refused when the
    // cancelled run ends.
    m_erasing = true;
    cancelRunning();
    cancelScheduled();
    // Copied now because the wait below can outlast the current account: what gets erased is the
    // vault the user asked about.
    const NextcloudAccount account = *m_account;
    const NextcloudCredentials credentials = *m_credentials;
    QPointer<SyncController> self(this);
    // The cancelled run must be over before the folder goes, or it could recreate it.
    whenIdle([self, account, credentials, answer] {
        if (!self)
            return;
        std::shared_ptr<SyncEngineHandle> engine = self->makeEngine(account, credentials);
        self->runOffMain<bool>(
            [engine] {
                engine->deleteRemoteVault();
                return true;
            },
            [self, answer](SyncReply<bool> reply) {
                // Lowered after a failure too, otherwise no sync could start again. This precedes
                // the answer, so the caller may ask for one right away.
                if (self)
                    self->m_erasing = false;
                answer(std::move(reply));
            });
    });
}

// --- Account --------------------------------------------------------------------------------

void SyncController::loadAccount()
{
    // The state is set even without a paired account, and an unreadable file counts as none.
    try {
        setSyncState(m_stateStore.load());
    } catch (...) {
        setSyncState(std::nullopt);
    }
    setJournalEntries(m_journal.load());
    const std::optional<NextcloudAccount> account = m_accounts.load();
    if (!account)
        return;
    // The order matters: rebuildClients takes trust and cellular limits from m_account, and both
    // must be in place before the password arrives and releases a waiting sync.
    setAccount(account);
    rebuildClients();
    readPassword(*account);
}

void SyncController::readPassword(const NextcloudAccount &account)
{
    // The paired account is shown while the keyring answers, which takes as long as its unlock
    // prompt stays open; nothing runs before the password is there.
    setPhase(phaseOf(SyncPhase::Kind::idle));
    const quint64 reading = forgetPasswordRead();
    m_readingPassword = true;
    // The store is copied into the task, which runs on the keyring queue and must not read the
    // controller's members.
    continueLater(
        onKeyringQueue([accounts = m_accounts, account] { return accounts.readPassword(account); }),
        this, [this, reading, account](QFuture<std::optional<QString>> future) {
            // A newer read, a pairing or a disconnection has raised the counter since; this
            // password may no longer be the right one.
            if (reading != m_passwordReads)
                return;
            takePassword(account, future);
        });
}

// Every caller invalidates the read under way and the sync waiting for it. The number returned
// identifies a read that begins now: with 7 returned, a reply that carries 6 is dropped.
quint64 SyncController::forgetPasswordRead()
{
    m_readingPassword = false;
    m_syncAfterReading.reset();
    return ++m_passwordReads;
}

void SyncController::takePassword(const NextcloudAccount &account,
                                  const QFuture<std::optional<QString>> &read)
{
    // Taken out first, because the next line erases the waiting sync.
    const std::optional<Trigger> waiting = m_syncAfterReading;
    forgetPasswordRead();
    std::optional<QString> password;
    try {
        // result() rethrows what the read threw. An error means the keyring could not answer and
        // gives a failed phase; an empty answer means no password is stored and asks for a
        // reconnection.
        password = read.result();
    } catch (const std::exception &error) {
        setPhase(phaseOf(SyncPhase::Kind::failed,
                         tr("L'appairage n'a pas pu être relu : ") + errorMessage(error)));
        return;
    }
    if (!password) {
        setPhase(phaseOf(SyncPhase::Kind::needsReconnection));
        return;
    }
    // sync returns at once without credentials, so they are set before the waiting run is started.
    m_credentials =
        NextcloudCredentials{NextcloudEndpoints(account.server, account.loginName), *password};
    setPhase(phaseOf(SyncPhase::Kind::idle));
    if (waiting)
        sync(*waiting);
}

// Writes the file before changing the account in memory. If the write fails, the old account stays
// in force and the phase tells why.
bool SyncController::saveAccount(const NextcloudAccount &account, bool rebuildingClients)
{
    try {
        m_accounts.save(account);
    } catch (const std::exception &error) {
        setPhase(phaseOf(SyncPhase::Kind::failed,
                         tr("Réglage non enregistré : ") + errorDescription(error)));
        return false;
    }
    setAccount(account);
    if (rebuildingClients)
        rebuildClients();
    return true;
}

// Prepares the new account, then stores the password, then lets finishPairing do the rest. Until
// the password is stored the current account stays in use, so a locked keyring or a refusal
// changes nothing.
void SyncController::pair(const NextcloudCredentials &credentials, const QString &remoteRoot,
                          std::function<void(std::exception_ptr)> done)
{
    NextcloudAccount account;
    // The cellular choices belong to the user and not to the server, so they survive any new
    // pairing.
    if (m_account) {
        account.allowsCellular = m_account->allowsCellular;
        account.cellularCapBytes = m_account->cellularCapBytes;
    }
    account.pairedAt = clockNow();
    account.server = credentials.endpoints.server;
    account.loginName = credentials.endpoints.loginName;
    account.remoteRoot = remoteRoot;

    CertificateTrustSettings trust;
    // Trust is carried over only for the same server, as a certificate accepted for one says
    // nothing about another. Authorities accepted during this pairing are then added: A stored and
    // A, B accepted give A, B.
    if (m_account && m_account->server == account.server && m_account->trust)
        trust = *m_account->trust;
    for (const QString &authority : m_pendingTrust.acceptedAuthorities)
        if (!trust.acceptedAuthorities.contains(authority))
            trust.acceptedAuthorities.append(authority);
    // Left unset when nothing was accepted, so that the account does not carry an empty trust.
    if (!trust.acceptedAuthorities.isEmpty() || !trust.pinnedPublicKeys.isEmpty())
        account.trust = trust;

    // A password still being read from the keyring is the one this pairing replaces.
    forgetPasswordRead();
    const quint64 pairing = ++m_pairings;
    m_pairing = true;
    // The password goes to the keyring first, on its queue (it may ask to be unlocked); nothing
    // else changes before it is there.
    continueLater(onKeyringQueue([accounts = m_accounts, password = credentials.appPassword,
                                  account] { accounts.savePassword(password, account); }),
                  this, [this, pairing, credentials, account, done](QFuture<void> saved) {
                      // Overtaken by a newer pairing or by a disconnection, which has taken charge
                      // of the state; this one ends without calling `done`.
                      if (pairing != m_pairings)
                          return;
                      m_pairing = false;
                      std::exception_ptr error;
                      try {
                          // Rethrows a failure of the keyring, so finishPairing is reached only
                          // with the password stored. Its own errors go to `done` by the same way.
                          saved.waitForFinished();
                          finishPairing(credentials, account);
                      } catch (...) {
                          error = std::current_exception();
                      }
                      if (done)
                          done(error);
                  });
}

void SyncController::finishPairing(const NextcloudCredentials &credentials,
                                   NextcloudAccount account)
{
    // Reconnecting to the same vault keeps its state and dates, so the next run only sends what is
    // missing. Any other server, login or folder starts from an empty state, since the old records
    // describe files that are not there.
    if (m_account && m_account->server == account.server &&
        m_account->loginName == account.loginName && m_account->remoteRoot == account.remoteRoot) {
        account.lastSuccessAt = m_account->lastSuccessAt;
        account.lastIntegrityCheckAt = m_account->lastIntegrityCheckAt;
    } else {
        // The old run keeps m_running until its reply arrives; finishRun then sees that its
        // account differs and drops its result.
        cancelRunning();
        m_stateStore.clear();
        setSyncState(std::nullopt);
        setLastOutcome(std::nullopt);
        setLastIntegrityReport(std::nullopt);
    }
    // May throw, so it comes before the account and credentials change in memory.
    m_accounts.save(account);

    setAccount(account);
    m_credentials = credentials;
    setVaultConflict(std::nullopt);
    // Cleared before the clients are rebuilt, because the accepted authorities are now part of the
    // account's own trust.
    m_pendingTrust = {};
    setCertificateRefused(false);
    rebuildClients();
    setPhase(phaseOf(SyncPhase::Kind::idle));
    // If the old run is still stopping, this becomes a rerun that finishRun starts.
    sync(Trigger::pairing);
}

// Forgets the pairing on this device. The flag goes up before anything is cancelled, so that sync
// refuses new runs and finishRun keeps nothing of the one being stopped. It comes down when the
// keyring has answered, whatever the answer.
void SyncController::disconnect(std::function<void(std::optional<QString>)> done)
{
    m_disconnecting = true;
    cancelRunning();
    cancelScheduled();
    // A password read or a pairing still on its way to the keyring is dropped; the pairing's
    // password, queued before, goes with the others.
    forgetPasswordRead();
    ++m_pairings;
    m_pairing = false;
    // The passwords and the account file go on the keyring queue: the keyring may ask to be
    // unlocked.
    continueLater(onKeyringQueue([accounts = m_accounts] { accounts.remove(); }), this,
                  [this, done](QFuture<void> removed) {
                      m_disconnecting = false;
                      std::optional<QString> failure;
                      try {
                          removed.waitForFinished();
                          // Reached only when the password and the account file are gone. If their
                          // removal throws, the account stays in place with a failed phase, and
                          // the user can try again.
                          m_stateStore.clear();
                          forgetAccount();
                      } catch (const std::exception &error) {
                          failure =
                              tr("La déconnexion n'a pas abouti : ") + errorDescription(error);
                          setPhase(phaseOf(SyncPhase::Kind::failed, *failure));
                      }
                      if (done)
                          done(failure);
                  });
}

void SyncController::forgetAccount()
{
    // The account goes first: the setters after it recount the journal, and without an account
    // that count is simply zero.
    setAccount(std::nullopt);
    m_credentials.reset();
    setSyncState(std::nullopt);
    setLastOutcome(std::nullopt);
    setVaultConflict(std::nullopt);
    setLastIntegrityReport(std::nullopt);
    m_locallyChanged.clear();
    Q_EMIT locallyChangedChanged();
    Q_EMIT backupStatusChanged();
    m_pendingTrust = {};
    setCertificateRefused(false);
    setTrustMessage(std::nullopt);
    // Called after the account and the pending trust are cleared, so the new clients keep neither
    // the old server's authorities nor its cellular meter.
    rebuildClients();
    setPhase(phaseOf(SyncPhase::Kind::unpaired));
}

std::optional<QString> SyncController::clearJournal()
{
    try {
        m_journal.clear();
    } catch (const std::exception &error) {
        return tr("L'historique n'a pas pu être effacé : ") + errorDescription(error);
    }
    // The list is emptied only after the stored history was cleared; on a failure the screens keep
    // showing what is still there.
    setJournalEntries({});
    return std::nullopt;
}

// --- Clients and engines ----------------------------------------------------------------------

CellularPolicy SyncController::cellularPolicy(const NextcloudAccount &account)
{
    // The refusal wins over any cap that is still stored. With cellular allowed, no cap means the
    // default one, the largest qint64 stands for no limit, and 50000000 gives a cap of exactly
    // that many bytes.
    if (!account.allowsCellular)
        return CellularPolicy::wifiOnly();
    if (!account.cellularCapBytes)
        return CellularPolicy::capped(defaultCellularCap);
    if (*account.cellularCapBytes == std::numeric_limits<qint64>::max())
        return CellularPolicy::unlimited();
    return CellularPolicy::capped(*account.cellularCapBytes);
}

void SyncController::rebuildClients()
{
    // The pairing client trusts the account's authorities and those just accepted, since it has to
    // reach a server before the pairing is saved. It gets neither the pinned keys nor a meter.
    QStringList accepted;
    if (m_account && m_account->trust)
        accepted = m_account->trust->acceptedAuthorities;
    for (const QString &authority : m_pendingTrust.acceptedAuthorities)
        if (!accepted.contains(authority))
            accepted.append(authority);

    CertificateTrustSettings pairingTrust;
    pairingTrust.acceptedAuthorities = accepted;
    m_pairingClient =
        newClient({nullptr, pairingTrust, 60, m_services.medium, m_services.caBundle});
    Q_EMIT pairingClientChanged();

    if (!m_account) {
        m_meter.reset();
        m_client = newClient({nullptr, {}, 60, m_services.medium, m_services.caBundle});
        return;
    }
    m_meter = std::make_shared<CellularUsageMeter>(
        cellularPolicy(*m_account), m_environment.syncDirectory(), m_environment.fileSystem());
    // The client for syncs differs: it uses only the trust saved with the account, pinned keys
    // included, and its traffic goes through the meter.
    m_client = newClient({m_meter, m_account->trust.value_or(CertificateTrustSettings{}), 60,
                          m_services.medium, m_services.caBundle});
}

// Takes its network policy from m_client, so rebuildClients must have run since the last change of
// account. The credentials and folder come from the arguments, which lets an erasure use the
// copies it made earlier.
std::unique_ptr<SyncEngineHandle>
SyncController::makeEngine(const NextcloudAccount &account, const NextcloudCredentials &credentials,
                           CancellationCheck cancelled,
                           std::function<void(const VaultSyncState &)> stateSaved)
{
    SyncEngineRequest request{credentials, account.remoteRoot,   m_client->policy(),
                              {},          std::move(cancelled), std::move(stateSaved)};
    if (m_services.makeEngine)
        return m_services.makeEngine(request);
    return std::make_unique<EngineHandle>(brivalen::makeEngine(m_environment, request));
}

// --- Integrity ----------------------------------------------------------------------------------

bool SyncController::isIntegrityCheckDue() const
{
    // Before a first successful run there is nothing to verify. After one, a check that never took
    // place is due at once; otherwise the interval, in seconds, must have passed since the last.
    if (!m_account || !m_account->lastSuccessAt)
        return false;
    if (!m_account->lastIntegrityCheckAt)
        return true;
    return m_account->lastIntegrityCheckAt->secsTo(clockNow()) >= integrityInterval;
}

std::optional<SyncController::IntegrityFinding> SyncController::lastIntegrityFinding() const
{
    if (!m_account)
        return std::nullopt;
    // The report in memory is preferred because it lists the memos that could not be verified.
    // Damaged and missing are added up for memos and journal alike: 1 damaged memo, 2 missing and
    // 1 damaged entry give 4.
    if (m_lastIntegrityReport && m_lastIntegrityReportAt) {
        const SyncIntegrityReport &report = *m_lastIntegrityReport;
        return IntegrityFinding{
            *m_lastIntegrityReportAt,
            report.intact.size() + report.journalIntact,
            report.damaged.size() + report.missing.size() + report.journalDamaged.size() +
                report.journalMissing.size(),
            report.unverifiable.size() + report.journalUnverifiable,
            report.unverifiable,
        };
    }
    // After a restart the history still tells what the newest check of this pairing found.
    for (const SyncJournalEntry &entry : m_journalEntries) {
        // Relies on a history ordered from the newest: the first entry too old means all the
        // following ones are as well. Older entries concern another pairing or a vault since
        // replaced.
        if (entry.finishedAt < m_account->pairedAt ||
            (m_integrityForgottenAt && entry.finishedAt < *m_integrityForgottenAt))
            break;
        // Sync runs have no integrity summary, and a failed check found nothing that could be
        // relied on.
        if (!entry.integrity || entry.failure)
            continue;
        const SyncJournalEntry::Integrity &summary = *entry.integrity;
        return IntegrityFinding{entry.finishedAt,
                                summary.intact,
                                summary.damaged.size() + summary.missing.size(),
                                summary.unverifiable,
                                {}};
    }
    return std::nullopt;
}

QString SyncController::integrityFindingText(const IntegrityFinding &finding)
{
    // The most serious finding leads. With 2 damaged and 1 unverifiable, the text names the 2 sent
    // again, then the 1, and leaves out the intact ones. Nothing damaged, 0 intact and 3
    // unverifiable is worded as "nothing could be verified", so that it is not taken for a good
    // result.
    if (finding.damaged > 0) {
        const QString resent =
            tr("%n souvenirs renvoyés depuis cet appareil", nullptr, int(finding.damaged));
        if (finding.unverifiable == 0)
            return resent;
        return tr("%1, %2").arg(resent, tr("%n invérifiables", nullptr, int(finding.unverifiable)));
    }
    if (finding.unverifiable > 0) {
        if (finding.intact == 0)
            return tr("rien n'a pu être vérifié (%n invérifiables)", nullptr,
                      int(finding.unverifiable));
        return tr("%1, %2").arg(tr("%n intacts", nullptr, int(finding.intact)),
                                tr("%n invérifiables", nullptr, int(finding.unverifiable)));
    }
    if (finding.intact == 0)
        return tr("rien à vérifier");
    return tr("tout est intact");
}

// Waits for the current task, then starts the check. `done` is called on each refusal as well, so
// a caller waiting for it does not stay blocked.
void SyncController::checkIntegrity(bool verifyByDownload, Trigger trigger,
                                    std::function<void()> done)
{
    auto answer = [done] {
        if (done)
            done();
    };
    if (!m_account || m_phase.kind == SyncPhase::Kind::needsReconnection || m_isCheckingIntegrity ||
        m_quitting->load())
        return answer();
    QPointer<SyncController> self(this);
    whenIdle([self, verifyByDownload, trigger, answer] {
        if (!self)
            return answer();
        // Tested again because the wait may have been long: meanwhile the account may have gone, a
        // conflict appeared, or another waiter started its own check.
        if (!self->m_account || !self->m_credentials || self->m_vaultConflict ||
            self->m_phase.kind == SyncPhase::Kind::needsReconnection ||
            self->m_isCheckingIntegrity || self->m_erasing || self->m_disconnecting)
            return answer();
        self->startIntegrityCheck(verifyByDownload, trigger, answer);
    });
}

// Takes the m_running slot, so that no sync changes the remote files while they are being
// compared. checkIntegrity has already tested the account and credentials dereferenced here.
void SyncController::startIntegrityCheck(bool verifyByDownload, Trigger trigger,
                                         std::function<void()> done)
{
    setCheckingIntegrity(true);
    auto task = std::make_shared<Task>();
    task->isCheck = true;
    m_running = task;
    std::shared_ptr<SyncEngineHandle> engine =
        makeEngine(*m_account, *m_credentials, [task] { return task->cancelled.load(); });
    auto result = std::make_shared<CheckResult>();
    result->task = task;
    result->account = *m_account;
    result->trigger = trigger;
    result->startedAt = clockNow();
    const JournalEntryStore store = m_environment.journalStore();
    const FileSyncStateStore stateStore = m_stateStore;
    const FileSystemMemoStore memoStore = m_environment.store();
    runOffMain<bool>(
        [engine, result, verifyByDownload, store, stateStore, memoStore] {
            // Listed before the verification, so the history tells what was waiting when the check
            // began.
            result->journalPending = pendingAfter(store, stateStore);
            result->memos = memosAfter(memoStore);
            try {
                result->report = engine->verifyIntegrity(verifyByDownload);
            } catch (...) {
                // The state is read on both paths, because a check that fails midway may already
                // have changed it.
                result->state = stateNow(stateStore);
                throw;
            }
            result->state = stateNow(stateStore);
            return true;
        },
        [this, result, done](SyncReply<bool> reply) {
            if (reply.error) {
                result->report.reset();
                result->error = reply.error;
            }
            // May start a repair run, which is why whenIdle is called only after it: called first,
            // it would answer `done` too early.
            finishIntegrityCheck(*result);
            // A repair run the check started is waited for too.
            whenIdle(done);
        });
}

void SyncController::finishIntegrityCheck(const CheckResult &result)
{
    // Frees the slot before anything else, otherwise the sync at the end would only be noted as a
    // rerun.
    if (m_running == result.task)
        endTask();
    setCheckingIntegrity(false);
    // A result for another account, or one that arrives during a disconnection, is dropped:
    // neither the state nor the history should receive it.
    if (m_disconnecting || !sameAccount(result.account, m_account))
        return;
    setSyncState(result.state);
    std::optional<Failure> failure;
    if (result.error)
        failure = classifyFailure(result.error);
    // As after a run, the state and the journal count are set before pendingCount reads them for
    // the history.
    setPendingJournal(result.journalPending);
    recordHistory(SyncJournalEntry(QUuid::createUuid(), result.startedAt, clockNow(),
                                   result.trigger, std::nullopt, failure,
                                   pendingCount(result.memos), result.report));
    if (result.error) {
        setPhase(phaseAfter(result.error));
        return;
    }
    const SyncIntegrityReport &report = *result.report;
    setLastIntegrityReport(report);
    // A check that could verify nothing it looked at proves nothing: it is not stamped, so it is
    // due again at the next pass.
    const bool verifiedSomething =
        !report.intact.isEmpty() || report.journalIntact > 0 || !report.isHealthy() ||
        (report.unverifiable.isEmpty() && report.journalUnverifiable == 0);
    // An empty vault, with nothing intact and nothing unverifiable, is stamped. With 0 intact and
    // 3 unverifiable it is not. Any damage found counts as a real verification.
    if (verifiedSomething) {
        NextcloudAccount account = *m_account;
        account.lastIntegrityCheckAt = clockNow();
        saveAccount(account, false);
    }
    // The sync that follows repairs what the check found, under the same trigger so that the
    // history shows where it came from.
    if (!report.isHealthy())
        sync(result.trigger);
}

} // namespace brivalen
