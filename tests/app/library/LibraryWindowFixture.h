/*
 * Puts a library window's view model together piece by piece, on a vault identity, the
 * process-wide settings and capture requests, and fakes for the lock's clock, authentication and
 * covers. A test calls useLock() first if it wants a lock, then window(), which builds the view
 * model once and returns the same one afterwards. startLoaded() takes that window to a loaded
 * library, while make() and currentFiles() go straight to the journal store beneath it. TearDown()
 * ends the window before emptying the shared capture requests.
 */
#pragma once

#include "app/library/LibraryPageActions.h"
#include "app/library/LibraryViewModel.h"
#include "app/services/AppCommands.h"
#include "app/services/AppLockController.h"
#include "app/services/CaptureRequests.h"
#include "app/services/SettingsRoute.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryStore.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace brivalen::test {

// A library window over the fixture's vault with the application's mailboxes, an optional app
// lock and a manual scheduler; the window is made when a test first asks for it.
class LibraryWindowFixture : public LibraryFixture {
protected:
    using State = LibraryViewModel::State;

    LibraryWindowFixture()
    {
        // Capture requests and settings belong to the process, so whatever an earlier test left
        // there would reach this one; both are put in a known state before a window can read them.
        CaptureRequests::shared().setPending(std::nullopt);
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
        m_vault = makeVault();
    }

    void TearDown() override
    {
        // A pass still running would have its model destroyed under it by the reset below. The
        // signal arrives through the event loop, which the spy runs while it waits.
        if (m_window && m_window->model() && m_window->model()->isWorkingFilesPassRunning()) {
            QSignalSpy finished(m_window->model(), &LibraryModel::workingFilesPassFinished);
            EXPECT_TRUE(finished.wait(brivalen::test::waitLimitMs))
                << "the working-files pass never finished";
        }
        m_window.reset();
        CaptureRequests::shared().setPending(std::nullopt);
        CaptureRequests::shared().setRequestedAt(std::nullopt);
    }

    // A lock that is on: the application starts locked.
    void useLock()
    {
        // Call this before window(): the services take the lock's pointer when the window is
        // built, so a lock made later would not reach it. The settings come before the controller
        // that is given them.
        AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
        AppSettings::shared().setValue(QLatin1String(AppSettings::lockDelay), 0);
        m_lock =
            std::make_unique<AppLockController>(AppSettings::shared(), m_lockClock, m_authenticator,
                                                m_covers, CaptureRequests::shared());
    }
    void unlock()
    {
        // The request stays open in the fake until answer() settles it, so the order of these two
        // calls matters.
        m_lock->unlock();
        m_authenticator.answer(OwnerAuthenticationResult::Outcome::success);
        ASSERT_FALSE(m_lock->isLocked());
    }
    void lock()
    {
        // Relies on the zero delay set by useLock(): going to the background locks at once, with
        // no clock to advance.
        m_lock->scenePhaseChanged(ScenePhase::background);
        ASSERT_TRUE(m_lock->isLocked());
    }

    LibraryViewModel &window()
    {
        if (!m_window) {
            LibraryViewModel::Services services = windowServices(m_vault.get(), m_scheduler);
            services.appLock = m_lock.get();
            services.commands = &m_commands;
            services.settingsRoute = &m_route;
            services.captureRequests = &CaptureRequests::shared();
            services.openSettingsWindow = [this] { ++m_settingsOpened; };
            services.makeFinalizer = [this] { return finalizer(); };
            m_window = std::make_unique<LibraryViewModel>(std::move(services));
            m_window->setProviders({storeSummaries(m_environment->journalStore()), {}});
        }
        return *m_window;
    }

    // Starts the window's library and waits until it is loaded.
    void startLoaded()
    {
        window().startLibrary();
        LibraryModel *model = window().model();
        ASSERT_TRUE(model);
        // The spy counts only what is emitted after its creation, so waiting on a library that is
        // already loaded would run into the time limit.
        if (model->isLoading()) {
            QSignalSpy loaded(model, &LibraryModel::loaded);
            ASSERT_TRUE(loaded.wait(brivalen::test::waitLimitMs));
        }
    }

    // Waits for the end of the window's journal write under way.
    void waitForWrite()
    {
        // Call this right after starting the write, before the event loop runs again; a signal
        // emitted earlier would be missed.
        QSignalSpy finished(&window().pageActions(), &LibraryPageActions::journalWriteFinished);
        ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    }

    JournalEntryFile make(JournalDocument::Kind kind, const QList<QUuid> &folders,
                          const QString &text, QUuid *id = nullptr)
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = m_clock->now();
        fields.text = text;
        fields.document = JournalDocument{kind, folders, std::nullopt};
        if (id)
            *id = fields.id;
        return m_environment->journalStore().createEntry(fields);
    }

    QList<JournalEntryFile> currentFiles(const QUuid &id)
    {
        return currentRevisions(m_environment->journalStore(), id);
    }

    ManualScheduler m_scheduler;
    AppCommands m_commands;
    SettingsRoute m_route;
    std::unique_ptr<VaultIdentity> m_vault;
    FakeSuspendAwareClock m_lockClock;
    FakeAuthenticator m_authenticator;
    FakeCovers m_covers;
    // Members are destroyed in reverse order, so the window declared below goes before the lock,
    // mailboxes and scheduler it points to.
    std::unique_ptr<AppLockController> m_lock;
    std::unique_ptr<LibraryViewModel> m_window;
    int m_settingsOpened = 0;
};

} // namespace brivalen::test
