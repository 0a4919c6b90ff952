#include "app/kit/TagChip.h"
#include "app/kit/TagEditor.h"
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
#include "tests/app/sync/SyncControllerFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/ApacheNextcloudServer.h"
#include "tests/support/FakeKeychain.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDirIterator>
#include <QFileInfo>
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

    void TearDown() override
    {
        m_app.reset();
        m_deviceB.reset();
    }

    // A vault with one memo, paired with the server's account.
    Memo prepareVault(const QStringList &tags = {})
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
        metadata.tags = tags;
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

    // A second device on the same account, with a vault and a sync controller of its own, made
    // before the application starts (it resets the shared settings); its clock is this
    // computer's.
    void makeDeviceB()
    {
        m_deviceB = std::make_unique<test::SyncControllerFixture>();
        m_deviceB->clock->set(QDateTime::currentDateTimeUtc());
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
    }

    // Device B joins the backup the application made, over the real engine.
    void joinDeviceB()
    {
        SyncController::Services services = m_deviceB->services();
        services.makeEngine = {};
        services.caBundle = m_server.rootCertificate();
        m_deviceB->start(services);
        SyncController &b = *m_deviceB->controller;
        const NextcloudCredentials credentials{
            NextcloudEndpoints(QUrl(m_server.baseURL()), m_server.user()), m_server.password()};
        EXPECT_FALSE(test::SyncControllerFixture::pair(b, credentials, "/Brivalen"));
        ASSERT_TRUE(m_deviceB->settle());
        if (b.vaultConflict()) {
            b.joinRemoteVault(*b.vaultConflict());
            ASSERT_TRUE(m_deviceB->settle());
        }
        ASSERT_EQ(b.phase().kind, SyncPhase::Kind::idle) << b.phase().message.toStdString();
    }

    // One run of the application's, once the run under way has ended and the server's files
    // take conditional writes.
    std::optional<bool> runFailed()
    {
        SyncController &sync = *m_app->syncController();
        if (!test::waitFor([&] { return !sync.isBusy(); }))
            return std::nullopt;
        test::waitUntilServerFilesAreStrong(m_server);
        return nextRunFailed([&] { sync.syncNow(); });
    }

    void runOnB()
    {
        test::waitUntilServerFilesAreStrong(m_server);
        m_deviceB->controller->sync(SyncJournalEntry::Trigger::manual);
        ASSERT_TRUE(m_deviceB->settle());
        ASSERT_EQ(m_deviceB->controller->phase().kind, SyncPhase::Kind::idle)
            << m_deviceB->controller->phase().message.toStdString();
    }

    static std::optional<MemoMetadata> storedIn(const AppEnvironment &environment, const Memo &memo)
    {
        return environment.store().storedMetadata(
            environment.layout().metadataURL(memo.metadata.id, memo.metadata.createdAt));
    }

    // The memo's record as the server holds it.
    std::optional<MemoMetadata> onServer(const Memo &memo) const
    {
        const QString name = QFileInfo(memo.metadataURL).fileName();
        QDirIterator files(m_server.davFolder() + "/Brivalen/memos", QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (QFileInfo(path).fileName() == name)
                return MemoMetadataCoder::decode(test::readFile(path));
        }
        return std::nullopt;
    }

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
    std::unique_ptr<test::SyncControllerFixture> m_deviceB;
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

// B adds a tag while the memo's screen is open in the application (device A); A's run adopts it
// on A's disk, the screen still showing the tags it loaded. There the user removes one tag and
// adds another: the tag B added survives on A, on the server and on B, with the user's two
// changes.
TEST_F(MemoDetailBackupAppTest, TagsEditedOnAStaleScreenKeepTheTagAnotherDeviceAdded)
{
    ASSERT_NO_FATAL_FAILURE(makeDeviceB());
    const QStringList loaded{QStringLiteral("tagB"), QStringLiteral("tagB2"),
                             QStringLiteral("tagB3"), QStringLiteral("tagB4")};
    const Memo memo = prepareVault(loaded);
    ASSERT_NO_FATAL_FAILURE(startApp());
    SyncController &sync = *m_app->syncController();
    ASSERT_EQ(runFailed(), false) << sync.phase().message.toStdString();
    ASSERT_NO_FATAL_FAILURE(joinDeviceB());
    MemoDetailView *detail = openDetail(memo);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(test::waitFor([&] { return detail->didLoadFields(); }));

    std::optional<MemoMetadata> onB = storedIn(*m_deviceB->environment, memo);
    ASSERT_TRUE(onB);
    ASSERT_EQ(onB->tags, loaded);
    onB->tags.append(QStringLiteral("tagB5"));
    onB->updatedAt.tags =
        FieldTimestamps::nextEditTime(m_deviceB->clock->now(), onB->updatedAt.tags);
    m_deviceB->environment->store().update(*onB);
    m_deviceB->controller->noteLocalChange(onB->id);
    ASSERT_NO_FATAL_FAILURE(runOnB());
    ASSERT_EQ(runFailed(), false) << sync.phase().message.toStdString();
    ASSERT_EQ(storedIn(m_app->environment(), memo)->tags, onB->tags) << "A's run adopted B's tag";
    auto *editor = detail->findChild<TagEditor *>();
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->tags(), loaded) << "the screen shows the tags it loaded";

    // What A's edits write may go at once: the server's files are no longer new.
    test::waitUntilServerFilesAreStrong(m_server);
    TagChip *removed = nullptr;
    for (TagChip *chip : detail->findChildren<TagChip *>())
        if (chip->tag() == QStringLiteral("tagB") && chip->isVisible() && chip->isSelected())
            removed = chip;
    ASSERT_TRUE(removed);
    QTest::mouseClick(removed, Qt::LeftButton);
    auto *field = detail->findChild<QLineEdit *>(QStringLiteral("memo.tags"));
    ASSERT_TRUE(field);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("tagA"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(test::waitFor([&] { return !model().model()->isWritingMemos(); }));

    const QStringList expected{QStringLiteral("tagB2"), QStringLiteral("tagB3"),
                               QStringLiteral("tagB4"), QStringLiteral("tagB5"),
                               QStringLiteral("tagA")};
    const std::optional<MemoMetadata> onA = storedIn(m_app->environment(), memo);
    ASSERT_TRUE(onA);
    EXPECT_EQ(onA->tags, expected);
    EXPECT_GT(onA->updatedAt.tags, onB->updatedAt.tags);

    ASSERT_EQ(runFailed(), false) << sync.phase().message.toStdString();
    const std::optional<MemoMetadata> served = onServer(memo);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->tags, expected);
    ASSERT_NO_FATAL_FAILURE(runOnB());
    onB = storedIn(*m_deviceB->environment, memo);
    ASSERT_TRUE(onB);
    EXPECT_EQ(onB->tags, expected);
    const AppEnvironment &b = *m_deviceB->environment;
    EXPECT_TRUE(
        b.store()
            .conflictCopies(Memo{*onB, QString(), b.layout().metadataURL(onB->id, onB->createdAt)})
            .isEmpty());
    EXPECT_TRUE(sync.journalEntries().constFirst().anomalies.isEmpty());
}

} // namespace
} // namespace brivalen
