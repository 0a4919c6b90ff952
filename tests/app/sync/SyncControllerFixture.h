/*
 * Runs a SyncController against engines that do no syncing: they answer from a queue of prepared
 * steps and note each call. A test stores an account if it needs one, pushes steps, starts the
 * controller, lets it settle, then reads the counts and lists back. Every engine shares one
 * EngineScript, whose mutex covers both the queue and the records, because tests and engine calls
 * may be on different threads. Steps have to be pushed before the operation that should use them,
 * since an empty queue answers at once with a default step.
 */
#pragma once

#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/sync/SyncController.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/net/SyncError.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/platform/net/FakeNetworkMedium.h"
#include "tests/support/FakeKeychain.h"
#include "tests/support/TestWait.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <mutex>

namespace brivalen::test {

// A clock the tests set by hand.
class ManualWallClock final : public WallClock {
public:
    QDateTime now() const override
    {
        std::lock_guard lock(m_lock);
        return m_now;
    }
    void set(const QDateTime &date)
    {
        std::lock_guard lock(m_lock);
        m_now = date;
    }
    // Takes no lock of its own, since now() and set() each take the mutex and it is not recursive.
    // From the initial 10:00:00, advance(90) gives 10:01:30.
    void advance(qint64 seconds) { set(now().addSecs(seconds)); }

private:
    mutable std::mutex m_lock;
    QDateTime m_now = QDateTime(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
};

// What one scripted engine operation answers.
struct ScriptedStep {
    // sync() dereferences this without a check, so a step meant for it keeps an outcome or sets an
    // error, which is thrown first.
    std::optional<SyncOutcome> outcome = SyncOutcome{};
    // Thrown by sync() and verifyIntegrity() only; the other two operations do not look at it.
    std::exception_ptr error;
    std::optional<SyncVaultResolutionReceipt> receipt;
    std::optional<SyncIntegrityReport> report;
    // Waits for release() (or its cancellation) before answering.
    bool hold = false;
};

// The engines of one test: every engine the controller builds answers from this script, in
// order, and records what it was asked.
class EngineScript {
public:
    // Wakes nobody, because next() never waits for a step to be pushed.
    void push(ScriptedStep step)
    {
        std::lock_guard lock(m_lock);
        m_steps.append(std::move(step));
    }
    // Counts only for an operation already waiting: next() clears m_released as a hold begins, so
    // an earlier release is lost. Wait for isHolding() first.
    void release()
    {
        std::lock_guard lock(m_lock);
        m_released = true;
        m_changed.notify_all();
    }
    int syncCalls() const
    {
        std::lock_guard lock(m_lock);
        return m_syncCalls;
    }
    int checkCalls() const
    {
        std::lock_guard lock(m_lock);
        return m_checkCalls;
    }
    int deleteCalls() const
    {
        std::lock_guard lock(m_lock);
        return m_deleteCalls;
    }
    QList<std::optional<SyncVaultConflict>> accepted() const
    {
        std::lock_guard lock(m_lock);
        return m_accepted;
    }
    QList<SyncVaultResolution> resolutions() const
    {
        std::lock_guard lock(m_lock);
        return m_resolutions;
    }
    // True while an operation waits for release().
    bool isHolding() const
    {
        std::lock_guard lock(m_lock);
        return m_holding;
    }

    // Takes the oldest step and, if it is held, blocks the calling engine. The wait gives up the
    // mutex, so release() and isHolding() work meanwhile. The cancellation check runs with the
    // mutex taken and must not call back into the script.
    ScriptedStep next(const CancellationCheck &cancelled)
    {
        std::unique_lock lock(m_lock);
        ScriptedStep step = m_steps.isEmpty() ? ScriptedStep{} : m_steps.takeFirst();
        if (step.hold) {
            m_released = false;
            m_holding = true;
            // A cancellation does not signal m_changed, so the wait wakes every 5 ms to ask for
            // it.
            while (!m_released && !(cancelled && cancelled()))
                m_changed.wait_for(lock, std::chrono::milliseconds(5));
            m_holding = false;
            // Asked again after the loop: if release and cancellation both came, cancellation wins
            // and the step is dropped.
            if (cancelled && cancelled())
                throw SyncError::cancelled();
        }
        return step;
    }

    // Guards every member below. ScriptedEngine locks it directly to record its calls.
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    QList<ScriptedStep> m_steps;
    bool m_released = false;
    bool m_holding = false;
    int m_syncCalls = 0;
    int m_checkCalls = 0;
    int m_deleteCalls = 0;
    // One entry per sync() call, empty when the call accepted no conflict.
    QList<std::optional<SyncVaultConflict>> m_accepted;
    QList<SyncVaultResolution> m_resolutions;
};

// Holds no results itself: counts and steps live in the shared script, so they carry over from one
// engine to the next.
class ScriptedEngine final : public SyncEngineHandle {
public:
    ScriptedEngine(std::shared_ptr<EngineScript> script, CancellationCheck cancelled)
        : m_script(std::move(script))
        , m_cancelled(std::move(cancelled))
    {
    }
    SyncOutcome sync(const std::optional<SyncVaultConflict> &accepted) override
    {
        {
            // The block frees the mutex before next() locks it again. The call is counted before
            // its step is awaited, so a held sync already shows in syncCalls().
            std::lock_guard lock(m_script->m_lock);
            ++m_script->m_syncCalls;
            m_script->m_accepted.append(accepted);
        }
        ScriptedStep step = m_script->next(m_cancelled);
        if (step.error)
            std::rethrow_exception(step.error);
        return *step.outcome;
    }
    SyncIntegrityReport verifyIntegrity(bool) override
    {
        {
            std::lock_guard lock(m_script->m_lock);
            ++m_script->m_checkCalls;
        }
        ScriptedStep step = m_script->next(m_cancelled);
        if (step.error)
            std::rethrow_exception(step.error);
        return step.report.value_or(SyncIntegrityReport{});
    }
    void deleteRemoteVault() override
    {
        // Takes no step: a queued one stays for the next sync or check.
        std::lock_guard lock(m_script->m_lock);
        ++m_script->m_deleteCalls;
    }
    SyncVaultResolutionReceipt resolveVaultConflict(const SyncVaultConflict &,
                                                    SyncVaultResolution resolution,
                                                    VaultWriteHold *) override
    {
        std::optional<SyncVaultResolutionReceipt> receipt;
        {
            std::lock_guard lock(m_script->m_lock);
            m_script->m_resolutions.append(resolution);
            // Reads the first step without removing it. With one step pushed, the resolution
            // returns its receipt and the following sync() takes the same step for its outcome.
            if (!m_script->m_steps.isEmpty())
                receipt = m_script->m_steps.first().receipt;
        }
        return receipt.value_or(SyncVaultResolutionReceipt{});
    }

private:
    std::shared_ptr<EngineScript> m_script;
    CancellationCheck m_cancelled;
};

// A vault in a temporary folder, a fake keyring, a manual clock and scheduler, and a controller
// over a scripted engine.
class SyncControllerFixture {
public:
    SyncControllerFixture()
    {
        resetShellState();
        environment = std::make_unique<AppEnvironment>(
            AppEnvironment::Folders{root.filePath("Brivalen"), root.filePath("tmp")},
            AppSettings::shared(), fileSystem, std::make_shared<Sha256ChecksumProvider>(), clock);
        environment->prepareVault();
    }

    // The raw pointers and the captured this tie the controller to the fixture's lifetime. A test
    // can change the returned services before passing them to start().
    SyncController::Services services()
    {
        SyncController::Services services;
        services.environment = environment.get();
        services.keychain = keychain;
        services.scheduler = &scheduler;
        services.medium = medium;
        // Reads the field at each call, so a test can flip recorderIdle while the controller runs.
        services.recorderIdle = [this] { return recorderIdle; };
        std::shared_ptr<EngineScript> shared = script;
        services.makeEngine = [shared](const SyncEngineRequest &request) {
            return std::make_unique<ScriptedEngine>(shared, request.cancelled);
        };
        return services;
    }

    // Releases a keyring call a test held, so that none stays waiting after it.
    ~SyncControllerFixture()
    {
        // This body runs before any member is destroyed, so the keyring is released while the
        // controller still exists.
        if (keychain)
            keychain->release();
    }

    // A controller started, once the password it reads at start has come from the keyring.
    SyncController &make() { return start(services()); }
    SyncController &start(SyncController::Services services)
    {
        // The new controller is built before the old one is destroyed; references from an earlier
        // start are then invalid.
        controller = std::make_unique<SyncController>(std::move(services));
        waitForPassword(*controller);
        return *controller;
    }
    // Pairs, once the keyring has the password: the error that stopped it, or none.
    static std::exception_ptr pair(SyncController &sync, const NextcloudCredentials &credentials,
                                   const QString &remoteRoot)
    {
        bool done = false;
        std::exception_ptr failure;
        sync.pair(credentials, remoteRoot, [&](std::exception_ptr error) {
            failure = error;
            done = true;
        });
        // A timeout becomes an error of its own, as a null pointer would read as a successful
        // pairing.
        if (!brivalen::test::waitFor([&] { return done; }))
            return std::make_exception_ptr(std::runtime_error("the pairing never ended"));
        return failure;
    }
    // Disconnects, once the keyring and the files are done: the failure's text, or none.
    static std::optional<QString> disconnectNow(SyncController &sync)
    {
        bool done = false;
        std::optional<QString> failure;
        sync.disconnect([&](std::optional<QString> text) {
            failure = text;
            done = true;
        });
        if (!brivalen::test::waitFor([&] { return done; }))
            return QStringLiteral("the disconnection never ended");
        return failure;
    }
    static void waitForPassword(SyncController &sync)
    {
        // A failed ASSERT leaves only this function: start() still returns its controller, with
        // the failure recorded.
        ASSERT_TRUE(brivalen::test::waitFor([&sync] { return !sync.isReadingPassword(); }))
            << "the password was never read from the keyring";
    }

    // The defaults name the same server, login and password as storedAccount() and storeAccount();
    // change them together.
    static NextcloudCredentials credentials(const QString &server = "https://cloud.example.org",
                                            const QString &login = "alice")
    {
        return {NextcloudEndpoints(QUrl(server), login), "app-password-1"};
    }

    NextcloudAccount storedAccount(const QString &remoteRoot = "/Brivalen") const
    {
        NextcloudAccount account;
        account.server = QUrl("https://cloud.example.org");
        account.loginName = "alice";
        account.remoteRoot = remoteRoot;
        account.pairedAt = clock->now();
        return account;
    }

    // Writes an account (and its password unless told otherwise) before the controller starts.
    void storeAccount(const NextcloudAccount &account, bool withPassword = true)
    {
        NextcloudAccountStore store(syncFolder() + "/account.json", keychain);
        store.save(account);
        if (withPassword)
            store.savePassword("app-password-1", account);
    }

    // A controller started on a stored account and its password: idle, nothing run yet.
    SyncController &paired()
    {
        // The account has to be stored first, because the controller reads its password as it
        // starts.
        storeAccount(storedAccount());
        SyncController &sync = make();
        return sync;
    }

    QString syncFolder() const { return environment->syncDirectory(); }

    // Lets every queued completion arrive, until nothing runs any more.
    bool settle()
    {
        // False means the wait ran out with the controller still busy. Needs a controller already
        // started.
        const bool idle = brivalen::test::waitFor([this] { return !controller->isBusy(); });
        QCoreApplication::processEvents();
        return idle;
    }

    QList<SyncJournalEntry::Trigger> triggers() const
    {
        QList<SyncJournalEntry::Trigger> result;
        // Prepending reverses the journal: entries C, B, A come back as A, B, C.
        for (const SyncJournalEntry &entry : controller->journalEntries())
            result.prepend(entry.trigger);
        return result;
    }

    // Declared first and so destroyed last, after everything that may use the folder.
    QTemporaryDir root;
    // The real file system, every call recorded.
    std::shared_ptr<FaultInjectingFileSystem> fileSystem =
        std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
    std::shared_ptr<ManualWallClock> clock = std::make_shared<ManualWallClock>();
    std::unique_ptr<AppEnvironment> environment;
    std::shared_ptr<FakeKeychain> keychain = std::make_shared<FakeKeychain>();
    std::shared_ptr<FakeNetworkMedium> medium = std::make_shared<FakeNetworkMedium>();
    ManualScheduler scheduler;
    std::shared_ptr<EngineScript> script = std::make_shared<EngineScript>();
    bool recorderIdle = true;
    // Declared last and so destroyed first, while the environment and scheduler it points to still
    // exist.
    std::unique_ptr<SyncController> controller;
};

} // namespace brivalen::test
