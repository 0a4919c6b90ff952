#include "app/library/LibraryColumns.h"
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/MemoDetailView.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/services/LibraryModel.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "app/sync/SyncController.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/app/sync/ServerAccount.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/ApacheNextcloudServer.h"
#include "tests/support/FakeKeychain.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The application paired with a local server, a memo's detail open in its window while the
// backup runs, fails and runs again.
class MemoDetailBackupAppTest : public ::testing::Test {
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

    void TearDown() override { m_app.reset(); }

    // A vault with one memo, paired with the server's account.
    Memo prepareVault()
    {
        auto fake = test::fakePlatform(data(), m_root.filePath("tmp"));
        fake.platform.keychain = m_keychain;
        BrivalenApp first(std::move(fake.platform));
        EXPECT_TRUE(first.start({QStringLiteral("brivalen")}));
        AppEnvironment &environment = first.environment();
        const QByteArray audio(5000, 'm');
        const QString staged = m_root.filePath("staged.m4a");
        test::writeFile(staged, audio);
        MemoMetadata metadata =
            test::sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-1).addSecs(-3600), 1);
        metadata.title = QStringLiteral("Marché du samedi");
        metadata.audio.bytes = audio.size();
        metadata.audio.sha256 = Sha256ChecksumProvider().checksumOfData(audio);
        const Memo memo = environment.store().insert(staged, metadata);
        test::storeServerAccount(environment, m_server, m_keychain);
        return memo;
    }

    void startApp()
    {
        auto fake = test::fakePlatform(data(), m_root.filePath("tmp"));
        fake.platform.keychain = m_keychain;
        fake.platform.caBundle = m_server.rootCertificate();
        m_app = std::make_unique<BrivalenApp>(std::move(fake.platform));
        ASSERT_TRUE(m_app->start({QStringLiteral("brivalen")}));
        ASSERT_TRUE(m_app->syncController() && m_app->syncController()->account());
        m_window = m_app->mainWindows().constFirst();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        ASSERT_TRUE(
            test::waitFor([&] { return model().model() && !model().model()->isLoading(); }));
    }

    void switchApache(bool start) { test::switchApache(m_server, start); }

    // Waits for the end of the next run recorded in the history, the one a call starts or one
    // already on its way; answers whether it failed.
    std::optional<bool> nextRunFailed(const std::function<void()> &start = {})
    {
        SyncController &sync = *m_app->syncController();
        QSignalSpy recorded(&sync, &SyncController::journalEntriesChanged);
        if (start)
            start();
        if (!test::waitFor([&] { return recorded.count() > 0 && !sync.isBusy(); }))
            return std::nullopt;
        return sync.journalEntries().constFirst().failure.has_value();
    }

    MemoDetailView *openDetail(const Memo &memo)
    {
        model().openMemo(memo);
        MemoDetailView *detail = nullptr;
        if (!test::waitFor([&] {
                detail = qobject_cast<MemoDetailView *>(view().columns()->detailWidget());
                return detail && detail->isVisible();
            }))
            return nullptr;
        return detail;
    }

    QString data() const { return m_root.filePath("Brivalen"); }
    LibraryView &view() { return *m_window->libraryView(); }
    LibraryViewModel &model() { return view().viewModel(); }

    test::ApacheNextcloudServer m_server;
    std::shared_ptr<test::FakeKeychain> m_keychain = std::make_shared<test::FakeKeychain>();
    QTemporaryDir m_root;
    std::unique_ptr<BrivalenApp> m_app;
    MainWindow *m_window = nullptr;
};

TEST_F(MemoDetailBackupAppTest, TheBackupRowFollowsEveryRunWhileTheDetailIsOpen)
{
    const Memo memo = prepareVault();
    // The server is away as the application starts: the memo waits.
    switchApache(false);
    ASSERT_NO_FATAL_FAILURE(startApp());
    SyncController &sync = *m_app->syncController();
    ASSERT_TRUE(test::waitFor([&] { return !sync.isBusy(); }));
    MemoDetailView *detail = openDetail(memo);
    ASSERT_TRUE(detail);
    auto *backup = detail->findChild<QLabel *>(QStringLiteral("memo.backup"));
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->text().toStdString(), "En attente d'envoi");

    // The server is back: the run that sends the memo shows in the open detail.
    switchApache(true);
    ASSERT_EQ(nextRunFailed([&] { sync.syncNow(); }), false) << sync.phase().message.toStdString();
    EXPECT_EQ(sync.backupStatus(memo), MemoBackupStatus::saved);
    EXPECT_EQ(backup->text().toStdString(), "Sauvegardé et vérifié");

    // The server stops; the title is changed in the open detail: it waits, and still waits once
    // the run that follows the edit failed.
    switchApache(false);
    auto *title = detail->findChild<QLineEdit *>(QStringLiteral("memo.title"));
    ASSERT_TRUE(title);
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Dimanche au port"));
    const std::optional<bool> failed = nextRunFailed([&] { QTest::keyClick(title, Qt::Key_Tab); });
    EXPECT_EQ(sync.backupStatus(memo), MemoBackupStatus::pending);
    EXPECT_EQ(backup->text().toStdString(), "En attente d'envoi");
    ASSERT_EQ(failed, true);
    EXPECT_EQ(backup->text().toStdString(), "En attente d'envoi");

    // Sent at last: the detail says so without being opened again.
    switchApache(true);
    ASSERT_EQ(nextRunFailed([&] { sync.syncNow(); }), false) << sync.phase().message.toStdString();
    EXPECT_EQ(sync.backupStatus(memo), MemoBackupStatus::saved);
    EXPECT_EQ(backup->text().toStdString(), "Sauvegardé et vérifié");
    EXPECT_EQ(detail, view().columns()->detailWidget());
}

} // namespace
} // namespace brivalen
