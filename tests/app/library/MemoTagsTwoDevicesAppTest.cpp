/*
 * Runs one tag-merging scenario end to end: a real application window and a second vault sync
 * through a local Nextcloud server while the memo's screen still shows an older tag list. The
 * fixture first builds A's vault in a short-lived application, then starts the application under
 * test on the same folder and keychain. A has to sync before B joins, because B takes over the
 * vault A uploaded. The test then checks the merged tags in three places: A's store, the server's
 * files and B's store.
 */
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
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Device A is the application, paired with a local server, a memo's screen open in its window;
// device B is a second vault with its own sync controller on the same account.
class MemoTagsTwoDevicesAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A machine without the server skips the test, while a server that is available but does
        // not start fails it.
        const QString reason = test::ApacheNextcloudServer::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << "local Nextcloud server unavailable: " << reason.toStdString();
        ASSERT_TRUE(m_server.start()) << m_server.error().toStdString();
        test::resetShellState();
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
    }

    // The application goes first, while the server, keychain and folder it works with still exist.
    // After a skipped SetUp the pointer is null and the reset does nothing.
    void TearDown() override { m_app.reset(); }

    // A's vault with one memo of yesterday carrying these tags, paired with the server.
    Memo prepareVault(const QStringList &tags)
    {
        // This application lives only until the method returns. What startApp finds again is what
        // stays behind in the data folder and in the shared keychain.
        auto fake = test::fakePlatform(data(), m_root.filePath("tmp"));
        fake.platform.keychain = m_keychain;
        BrivalenApp first(std::move(fake.platform));
        // EXPECT rather than ASSERT, because googletest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(first.start({QStringLiteral("brivalen")}));
        AppEnvironment &environment = first.environment();
        const QByteArray audio(5000, 't');
        const QString staged = m_root.filePath("staged.m4a");
        test::writeFile(staged, audio);
        MemoMetadata metadata =
            test::sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-1).addSecs(-3600), 1);
        metadata.title = QStringLiteral("Jardin partagé");
        metadata.tags = tags;
        // Size and checksum come from the same 5000 bytes that were written to the staged file, so
        // the record agrees with its audio.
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
        // The local server's own root certificate has to be supplied for its TLS connection to be
        // accepted.
        fake.platform.caBundle = m_server.rootCertificate();
        m_app = std::make_unique<BrivalenApp>(std::move(fake.platform));
        ASSERT_TRUE(m_app->start({QStringLiteral("brivalen")}));
        // Shows that the account stored by prepareVault was picked up; runOnA dereferences the
        // controller without a check of its own.
        ASSERT_TRUE(m_app->syncController() && m_app->syncController()->account());
        m_window = m_app->mainWindows().constFirst();
        m_window->activateWindow();
        // The test types into a focused field later, and keyboard focus needs an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        ASSERT_TRUE(
            test::waitFor([&] { return model().model() && !model().model()->isLoading(); }));
    }

    // Device B joins the backup A made, over the real engine; its clock is this computer's.
    void joinDeviceB()
    {
        SyncController::Services services = m_deviceB.services();
        services.makeEngine = {};
        services.caBundle = m_server.rootCertificate();
        // B's tag edit takes its time from this clock and is later compared with a stamp made on
        // A, so both have to be on the same time scale.
        m_deviceB.clock->set(QDateTime::currentDateTimeUtc());
        m_deviceB.start(services);
        SyncController &b = *m_deviceB.controller;
        const NextcloudCredentials credentials{
            NextcloudEndpoints(QUrl(m_server.baseURL()), m_server.user()), m_server.password()};
        EXPECT_FALSE(test::SyncControllerFixture::pair(b, credentials, "/Brivalen"));
        ASSERT_TRUE(m_deviceB.settle());
        // The account already holds A's vault, which B can report as a conflict with its own.
        // Joining starts more work, hence the second settle before the phase is checked.
        if (b.vaultConflict()) {
            b.joinRemoteVault(*b.vaultConflict());
            ASSERT_TRUE(m_deviceB.settle());
        }
        ASSERT_EQ(b.phase().kind, SyncPhase::Kind::idle) << b.phase().message.toStdString();
    }

    // Apache gives a file written within the last second a weak ETag, which no conditional write
    // matches: a run that writes over what another just sent waits until the files are older.
    void waitUntilServerFilesAreStrong() const
    {
        // Stays invalid when the server holds no files, and the wait below then ends at once.
        QDateTime newest;
        QDirIterator files(m_server.davFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QDateTime modified = QFileInfo(files.next()).lastModified();
            if (!newest.isValid() || modified > newest)
                newest = modified;
        }
        EXPECT_TRUE(test::waitFor([&] {
            // The margin is 100 ms over Apache's second: a file modified at 12:00:00.000 lets the
            // wait end just after 12:00:01.100. The newest time is read once, before waiting, so
            // files written during the wait are not considered.
            return !newest.isValid() || newest.msecsTo(QDateTime::currentDateTime()) > 1100;
        }));
    }

    // One run of A's, once any run under way has ended: whether it ended without a failure.
    bool runOnA()
    {
        SyncController &sync = *m_app->syncController();
        if (!test::waitFor([&] { return !sync.isBusy(); }))
            return false;
        waitUntilServerFilesAreStrong();
        // The spy has to exist before the run starts, or a journal entry recorded early would be
        // missed.
        QSignalSpy recorded(&sync, &SyncController::journalEntriesChanged);
        sync.syncNow();
        // Both conditions are needed: the controller may not be busy yet right after syncNow, and
        // an entry may be recorded before the run has fully ended.
        if (!test::waitFor([&] { return recorded.count() > 0 && !sync.isBusy(); }))
            return false;
        // Reads the first journal entry as that of the run just made.
        return !sync.journalEntries().constFirst().failure.has_value();
    }

    void runOnB()
    {
        // A fatal assertion here leaves only this method, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        waitUntilServerFilesAreStrong();
        m_deviceB.controller->sync(SyncJournalEntry::Trigger::manual);
        ASSERT_TRUE(m_deviceB.settle());
        ASSERT_EQ(m_deviceB.controller->phase().kind, SyncPhase::Kind::idle)
            << m_deviceB.controller->phase().message.toStdString();
    }

    static std::optional<MemoMetadata> storedIn(const AppEnvironment &environment, const Memo &memo)
    {
        // The path is rebuilt from the memo's id and creation time in the given environment's
        // layout, since memo.metadataURL points into A's vault and would not find B's record.
        return environment.store().storedMetadata(
            environment.layout().metadataURL(memo.metadata.id, memo.metadata.createdAt));
    }

    // The memo's record as the server holds it.
    std::optional<MemoMetadata> onServer(const Memo &memo) const
    {
        // Only the file name is compared, because the folders above it differ between A's disk and
        // the server. No match gives nullopt.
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

    MemoDetailView *openDetail(const Memo &memo)
    {
        model().openMemo(memo);
        MemoDetailView *detail = nullptr;
        if (!test::waitFor([&] {
                // Looked up again on every poll, as the detail widget may be absent or of another
                // type at first; the cast then gives null and the wait goes on.
                detail = qobject_cast<MemoDetailView *>(view().columns()->detailWidget());
                return detail && detail->isVisible() && detail->didLoadFields();
            }))
            return nullptr;
        return detail;
    }

    QString data() const { return m_root.filePath("Brivalen"); }
    // Usable only after startApp, which sets m_window.
    LibraryView &view() { return *m_window->libraryView(); }
    LibraryViewModel &model() { return view().viewModel(); }

    test::ApacheNextcloudServer m_server;
    test::SyncControllerFixture m_deviceB;
    // Shared by both applications on A, so credentials saved while preparing the vault are there
    // for the second one.
    std::shared_ptr<test::FakeKeychain> m_keychain = std::make_shared<test::FakeKeychain>();
    QTemporaryDir m_root;
    std::unique_ptr<BrivalenApp> m_app;
    // Not owned: it comes from m_app and must not be used once that is reset.
    MainWindow *m_window = nullptr;
};

// B adds a tag while A's memo screen is open; A's run adopts it on A's disk, the screen still
// showing the tags it loaded. On that screen the user removes one tag and adds another: the tag B
// added survives on A, on the server and on B, with the user's two changes.
TEST_F(MemoTagsTwoDevicesAppTest, TagsEditedOnAStaleScreenKeepTheTagAnotherDeviceAdded)
{
    const QStringList loaded{QStringLiteral("tagB"), QStringLiteral("tagB2"),
                             QStringLiteral("tagB3"), QStringLiteral("tagB4")};
    const Memo memo = prepareVault(loaded);
    ASSERT_NO_FATAL_FAILURE(startApp());
    // Puts the memo on the server, so that B has a vault to join and the same tags to start from.
    ASSERT_TRUE(runOnA()) << m_app->syncController()->phase().message.toStdString();
    ASSERT_NO_FATAL_FAILURE(joinDeviceB());
    MemoDetailView *detail = openDetail(memo);
    ASSERT_TRUE(detail);

    std::optional<MemoMetadata> onB = storedIn(*m_deviceB.environment, memo);
    ASSERT_TRUE(onB);
    ASSERT_EQ(onB->tags, loaded);
    onB->tags.append(QStringLiteral("tagB5"));
    onB->updatedAt.tags =
        FieldTimestamps::nextEditTime(m_deviceB.clock->now(), onB->updatedAt.tags);
    m_deviceB.environment->store().update(*onB);
    m_deviceB.controller->noteLocalChange(onB->id);
    // B has to send its tag before A's run, or A would have nothing to adopt.
    ASSERT_NO_FATAL_FAILURE(runOnB());
    ASSERT_TRUE(runOnA()) << m_app->syncController()->phase().message.toStdString();
    ASSERT_EQ(storedIn(m_app->environment(), memo)->tags, onB->tags) << "A's run adopted B's tag";
    auto *editor = detail->findChild<TagEditor *>();
    ASSERT_TRUE(editor);
    // The premise of the test: if the editor had already taken in tagB5, the edits below would no
    // longer start from a stale list.
    ASSERT_EQ(editor->tags(), loaded) << "the screen shows the tags it loaded";

    // What A's edits write may go at once: the server's files are no longer new.
    waitUntilServerFilesAreStrong();
    TagChip *removed = nullptr;
    // The search covers all chips below the screen, so hidden or unselected ones with the same tag
    // are passed over; the click is meant for the one that removes it.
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
    // The edits are written asynchronously; reading the store earlier could still give the old
    // tags.
    ASSERT_TRUE(test::waitFor([&] { return !model().model()->isWritingMemos(); }));

    // The edits apply to the stored list, not the shown one: tagB to tagB5 without tagB, then tagA
    // at the end. Saving the screen's own list would give tagB2, tagB3, tagB4, tagA and lose
    // tagB5.
    const QStringList expected{QStringLiteral("tagB2"), QStringLiteral("tagB3"),
                               QStringLiteral("tagB4"), QStringLiteral("tagB5"),
                               QStringLiteral("tagA")};
    const std::optional<MemoMetadata> onA = storedIn(m_app->environment(), memo);
    ASSERT_TRUE(onA);
    EXPECT_EQ(onA->tags, expected);
    EXPECT_GT(onA->updatedAt.tags, onB->updatedAt.tags);

    // A sends its edits first, then the server's copy is read, and only then does B fetch them.
    ASSERT_TRUE(runOnA()) << m_app->syncController()->phase().message.toStdString();
    const std::optional<MemoMetadata> served = onServer(memo);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->tags, expected);
    ASSERT_NO_FATAL_FAILURE(runOnB());
    onB = storedIn(*m_deviceB.environment, memo);
    ASSERT_TRUE(onB);
    EXPECT_EQ(onB->tags, expected);
    const AppEnvironment &b = *m_deviceB.environment;
    // B must have taken A's newer tags as a plain update, without setting aside a second version
    // of the memo.
    EXPECT_TRUE(
        b.store()
            .conflictCopies(Memo{*onB, QString(), b.layout().metadataURL(onB->id, onB->createdAt)})
            .isEmpty());
    EXPECT_TRUE(m_app->syncController()->journalEntries().constFirst().anomalies.isEmpty());
}

} // namespace
} // namespace brivalen
