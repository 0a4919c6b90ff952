#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/services/LibraryModel.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "app/sync/SyncController.h"
#include "app/sync/SyncJournalRow.h"
#include "app/sync/SyncSettingsView.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/app/sync/ServerAccount.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/ApacheNextcloudServer.h"
#include "tests/support/FakeKeychain.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace brivalen {
namespace {

// One way a memo stops being whole on the server while the application runs.
struct Departure {
    const char *name;
    // What the screens say of the memo once it happened, and after the next start.
    MemoBackupStatus status;
};

void PrintTo(const Departure &departure, std::ostream *out)
{
    *out << departure.name;
}

// The application over a vault paired with the real local server, quit and started again while
// the server is stopped: what each backup screen says of a memo comes from what is stored.
class BackupRestartTest : public ::testing::TestWithParam<Departure> {
protected:
    void SetUp() override
    {
        const QString reason = test::ApacheNextcloudServer::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << "local Nextcloud server unavailable: " << reason.toStdString();
        ASSERT_TRUE(m_server.start()) << m_server.error().toStdString();
        test::resetShellState();
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
    }

    std::unique_ptr<BrivalenApp> launch()
    {
        auto fake = test::fakePlatform(m_root.filePath("Brivalen"), m_root.filePath("tmp"));
        fake.platform.keychain = m_keychain;
        fake.platform.caBundle = m_server.rootCertificate();
        auto app = std::make_unique<BrivalenApp>(std::move(fake.platform));
        EXPECT_TRUE(app->start({QStringLiteral("brivalen")}));
        return app;
    }

    static LibraryModel *libraryOf(BrivalenApp &app)
    {
        LibraryViewModel &window = app.mainWindows().constFirst()->libraryView()->viewModel();
        EXPECT_TRUE(test::waitFor([&] { return window.model() && !window.model()->isLoading(); }));
        return window.model();
    }

    // Asks for a run (one may be under way already: it is folded in) and waits until every run
    // is over and the history holds more records than before.
    static void runAndWait(SyncController &sync)
    {
        const qsizetype before = sync.journalEntries().size();
        sync.syncNow();
        ASSERT_TRUE(
            test::waitFor([&] { return !sync.isBusy() && sync.journalEntries().size() > before; }));
    }

    void switchServer(bool start) { test::switchApache(m_server, start); }

    // The server's copy of the memo's file of that suffix.
    QString serverFile(const QString &suffix) const
    {
        QDirIterator files(m_server.davFolder() + "/Brivalen/memos", QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.endsWith(suffix))
                return path;
        }
        return {};
    }

    // Every screen that tells the memo's backup state: the memo's row and detail, the window's
    // header, the sync page and the newest history record.
    void expectEveryScreenSays(BrivalenApp &app, MemoBackupStatus status)
    {
        SyncController &sync = *app.syncController();
        LibraryModel *library = libraryOf(app);
        ASSERT_TRUE(library);
        ASSERT_EQ(library->memos().size(), 1);
        const Memo memo = library->memos().constFirst();
        EXPECT_EQ(sync.backupStatus(memo), status);
        const bool whole = status == MemoBackupStatus::saved;
        EXPECT_EQ(sync.pendingBackupCount(library->memos()), whole ? 0 : 1);
        EXPECT_EQ(LibraryWindowModel::syncStatusText(&sync, library) ==
                      QStringLiteral("Nextcloud à jour"),
                  whole);
        SyncSettingsView page(sync, library->memos());
        EXPECT_EQ(page.pendingText(),
                  whole ? QStringLiteral("Aucun souvenir") : QStringLiteral("1 souvenir"));
        ASSERT_FALSE(sync.journalEntries().isEmpty());
        EXPECT_EQ(sync.journalEntries().constFirst().pending, whole ? 0 : 1);
    }

    QTemporaryDir m_root;
    test::ApacheNextcloudServer m_server;
    std::shared_ptr<test::FakeKeychain> m_keychain = std::make_shared<test::FakeKeychain>();
};

TEST_P(BackupRestartTest, WhatAFailedRunLeftWaitingOrToCheckIsToldTheSameAfterTheNextStart)
{
    const Departure departure = GetParam();
    const bool edit = departure.status == MemoBackupStatus::pending;
    {
        auto first = launch();
        AppEnvironment &environment = first->environment();
        MemoMetadata metadata =
            test::sampleMetadata(QDateTime(QDate(2026, 11, 2), QTime(8, 0), QTimeZone::utc()), 1);
        metadata.title = QStringLiteral("Au marché");
        const QByteArray audio(700, 'a');
        metadata.audio.bytes = audio.size();
        metadata.audio.sha256 = Sha256ChecksumProvider().checksumOfData(audio);
        const QString staged = m_root.filePath("audio.m4a");
        test::writeFile(staged, audio);
        environment.store().insert(staged, metadata);
        test::storeServerAccount(environment, m_server, m_keychain);
    }
    {
        auto app = launch();
        SyncController &sync = *app->syncController();
        ASSERT_TRUE(sync.account());
        runAndWait(sync);
        expectEveryScreenSays(*app, MemoBackupStatus::saved);

        if (edit) {
            // Retitled with the server stopped: the run that follows fails.
            switchServer(false);
            LibraryModel *library = libraryOf(*app);
            MemoFieldEdits edits;
            edits.title = QStringLiteral("Au marché de Noël");
            bool written = false;
            library->saveFields(edits, library->memos().constFirst().metadata,
                                [&](bool done) { written = done; });
            ASSERT_TRUE(test::waitFor([&] { return written; }));
            runAndWait(sync);
            ASSERT_TRUE(sync.journalEntries().constFirst().failure);
        } else {
            // The server's audio file is no longer the one sent: two runs find it, then the
            // server stops.
            const QString remote = serverFile(".m4a");
            ASSERT_FALSE(remote.isEmpty());
            test::writeFile(remote, QByteArray(900, 'b'));
            runAndWait(sync);
            runAndWait(sync);
            ASSERT_FALSE(sync.journalEntries().constFirst().failure);
            switchServer(false);
        }
        expectEveryScreenSays(*app, departure.status);
    }

    // Started again with the server still stopped; its run fails too.
    auto app = launch();
    SyncController &sync = *app->syncController();
    ASSERT_TRUE(test::waitFor([&] { return !sync.isReadingPassword(); }));
    runAndWait(sync);
    ASSERT_TRUE(sync.journalEntries().constFirst().failure);
    expectEveryScreenSays(*app, departure.status);
    EXPECT_EQ(JournalRow::countsText(sync.journalEntries().constFirst()),
              QStringLiteral("1 en attente"));

    if (edit) {
        // Back online, the next run sends the edit and counts it as sent.
        switchServer(true);
        test::waitUntilServerFilesAreStrong(m_server);
        runAndWait(sync);
        ASSERT_FALSE(sync.journalEntries().constFirst().failure);
        expectEveryScreenSays(*app, MemoBackupStatus::saved);
        EXPECT_EQ(sync.journalEntries().constFirst().uploaded, 1);
        QFile record(serverFile(".json"));
        ASSERT_TRUE(record.open(QIODevice::ReadOnly));
        EXPECT_TRUE(record.readAll().contains("Au marché de Noël"));
    }
}

INSTANTIATE_TEST_SUITE_P(Departures, BackupRestartTest,
                         ::testing::Values(Departure{"Edit", MemoBackupStatus::pending},
                                           Departure{"AudioMismatch", MemoBackupStatus::attention}),
                         [](const ::testing::TestParamInfo<Departure> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace brivalen
