#pragma once

#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/sync/SyncController.h"
#include "app/sync/SyncEngineHandle.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/Scheduler.h"
#include "core/sync/FileSyncJournal.h"
#include "core/sync/NextcloudAccountStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/FakeKeychain.h"
#include "tests/support/TestWait.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace brivalen::test {

// An engine whose answers the test sets: each operation runs the script's function on the
// worker thread.
struct ViewEngineScript {
    std::function<SyncOutcome(const std::optional<SyncVaultConflict> &)> sync = [](const auto &) {
        return SyncOutcome();
    };
    std::function<SyncIntegrityReport(bool)> verifyIntegrity = [](bool) {
        return SyncIntegrityReport();
    };
    // Tells of the states a run saves as it goes, as the real engine does.
    std::function<void(const VaultSyncState &)> stateSaved;
};

class ViewScriptedEngine final : public SyncEngineHandle {
public:
    explicit ViewScriptedEngine(std::shared_ptr<ViewEngineScript> script)
        : m_script(std::move(script))
    {
    }
    SyncOutcome sync(const std::optional<SyncVaultConflict> &accepted) override
    {
        return m_script->sync(accepted);
    }
    SyncIntegrityReport verifyIntegrity(bool verifyByDownload) override
    {
        return m_script->verifyIntegrity(verifyByDownload);
    }
    void deleteRemoteVault() override {}
    SyncVaultResolutionReceipt resolveVaultConflict(const SyncVaultConflict &, SyncVaultResolution,
                                                    VaultWriteHold *) override
    {
        return {};
    }

private:
    std::shared_ptr<ViewEngineScript> m_script;
};

// A private vault with its sync folder, a keyring in memory and a sync controller over a
// scripted engine. The account, password and history are written before the controller starts.
class SyncViewFixture : public ::testing::Test {
protected:
    SyncViewFixture()
    {
        resetShellState();
        m_faults = std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
        m_fileSystem = m_faults;
        m_environment = std::make_unique<AppEnvironment>(
            AppEnvironment::Folders{m_root.path() + QStringLiteral("/Brivalen"),
                                    m_root.path() + QStringLiteral("/tmp")},
            AppSettings::shared(), m_fileSystem, std::make_shared<Sha256ChecksumProvider>(),
            std::make_shared<SystemWallClock>());
    }

    ~SyncViewFixture() override { m_sync.reset(); }

    static NextcloudAccount sampleAccount()
    {
        NextcloudAccount account;
        account.server = QUrl(QStringLiteral("https://cloud.exemple.fr"));
        account.loginName = QStringLiteral("camille");
        account.remoteRoot = QStringLiteral("/Brivalen");
        account.pairedAt = QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC);
        return account;
    }

    NextcloudAccountStore accountStore() const
    {
        return NextcloudAccountStore(
            m_environment->syncDirectory() + QStringLiteral("/account.json"), m_keychain,
            NextcloudAccountStore::defaultService(), m_fileSystem);
    }

    // Stores a paired account, with its app password unless told otherwise.
    void storeAccount(const NextcloudAccount &account, bool withPassword = true)
    {
        accountStore().save(account);
        if (withPassword)
            accountStore().savePassword(QStringLiteral("app-password"), account);
    }

    FileSyncJournal history() const
    {
        return FileSyncJournal(m_environment->syncDirectory() + QStringLiteral("/journal.json"),
                               m_fileSystem);
    }

    SyncController &startController()
    {
        SyncController::Services services;
        services.environment = m_environment.get();
        services.keychain = m_controllerKeychain ? m_controllerKeychain : m_keychain;
        services.scheduler = &m_scheduler;
        services.caBundle = m_caBundle;
        services.recorderIdle = [this] { return m_recorderIdle; };
        if (!m_realEngine)
            services.makeEngine = [script = m_script](const SyncEngineRequest &request) {
                script->stateSaved = request.stateSaved;
                return std::make_unique<ViewScriptedEngine>(script);
            };
        m_sync = std::make_unique<SyncController>(std::move(services));
        // Started once the password read at start has come from the keyring.
        EXPECT_TRUE(brivalen::test::waitFor([&] { return !m_sync->isReadingPassword(); }));
        return *m_sync;
    }

    // Waits until nothing runs any more.
    void waitIdle()
    {
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_sync->isBusy(); }));
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_root;
    std::shared_ptr<FaultInjectingFileSystem> m_faults;
    FileSystemPointer m_fileSystem;
    std::shared_ptr<FakeKeychain> m_keychain = std::make_shared<FakeKeychain>();
    std::shared_ptr<ViewEngineScript> m_script = std::make_shared<ViewEngineScript>();
    ManualScheduler m_scheduler;
    QString m_caBundle;
    bool m_recorderIdle = true;
    // The keyring the controller uses instead of the one in memory.
    std::shared_ptr<Keychain> m_controllerKeychain;
    // Runs go through the real engine and its HTTP clients instead of the script.
    bool m_realEngine = false;
    std::unique_ptr<AppEnvironment> m_environment;
    std::unique_ptr<SyncController> m_sync;
};

} // namespace brivalen::test
