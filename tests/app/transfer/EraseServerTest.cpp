/*
 * Erases through the whole application, with a local Nextcloud server behind Apache, a keyring
 * session of the test and a real sheet on a main window. Each Row gives the account, the password,
 * the remote folder and the trouble to set up, and what must be left. run builds that state,
 * confirms the erase, answers the alert if one is due, then compares the files on both sides, the
 * keyring items and the DELETE requests in the server's log. Server and keyring are shared by the
 * rows, so run clears what the previous row left before it starts.
 */
#include "app/transfer/EraseEverythingView.h"

#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/shell/BrivalenApp.h"
#include "app/sync/SyncController.h"
#include "core/caldav/CalendarCredentialStore.h"
#include "core/sync/NextcloudAccountStore.h"
#include "core/vault/DataFolderPlan.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "platform/keychain/SecretServiceKeychain.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/ApacheNextcloudServer.h"
#include "tests/support/KeyringSession.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Begins with a slash because it is appended as is to folders and URLs; the path of the armed
// fault in run repeats it and must agree.
const QString remoteRoot = QStringLiteral("/Brivalen");

// The table below fills these by position, so their order matters: a new member belongs at the
// end. The defaults describe an erase that succeeds on both sides, which is why the first row
// stops after the remote.
struct Row {
    const char *name;
    bool connected = true;
    bool password = true;
    bool wrongPassword = false;
    enum class Remote { thisVault, anotherVault, none } remote = Remote::thisVault;
    bool serverStopped = false;
    bool deviceOnly = false;
    // Expected: the alert's refusal text (empty: no alert), and what is left.
    QString refusal;
    bool deviceErased = true;
    bool remoteLeft = false;
    // What the server does besides: a member it cannot remove (207), a fault armed on the
    // emulator (507), a real WebDAV lock on the folder (423).
    enum class Trouble { none, unremovableMember, quotaFault, lock } trouble = Trouble::none;
};

class EraseServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString reason = test::ApacheNextcloudServer::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << "local Nextcloud server unavailable: " << reason.toStdString();
        if (!m_keyring.start()) {
            // Where the keyring is declared required, its absence fails the test instead of
            // skipping it, so such a run cannot pass by leaving the check out.
            if (test::KeyringSession::isRequired())
                FAIL() << m_keyring.error().toStdString();
            GTEST_SKIP() << "keyring unavailable: " << m_keyring.error().toStdString();
        }
        ASSERT_TRUE(m_server.start()) << m_server.error().toStdString();
        m_keychain = std::make_shared<SecretServiceKeychain>();
    }

    void TearDown() override { m_keychain.reset(); }

    QString remoteFolder() const
    {
        // Depends on m_emulated, which run sets before it first asks for the folder.
        return (m_emulated ? m_server.emulatorFolder() : m_server.davFolder()) + remoteRoot;
    }

    // A request to a server with curl, as another client would send it.
    void curl(const QStringList &arguments) const
    {
        QProcess process;
        process.start("curl",
                      QStringList{"-s", "-o", "/dev/null", "--cacert", m_server.rootCertificate()} +
                          arguments);
        ASSERT_TRUE(process.waitForFinished(20000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    int deletesLogged() const
    {
        // The opening quote ties the match to the start of the logged request line, so the word
        // elsewhere in a line is not counted.
        return int(test::readFile(m_server.accessLog()).count("\"DELETE "));
    }

    // One erase through the whole application: its sync controller on the account and password
    // of the row, its own refusal texts, and its own removal of the keyring items.
    void run(const Row &row)
    {
        SCOPED_TRACE(row.name);
        test::resetShellState();
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
        QTemporaryDir root;
        const QString data = root.filePath("Brivalen");
        const DataFolderPlan plan = DataFolderPlan::of(data);

        m_emulated = row.trouble == Row::Trouble::quotaFault;
        const QString base = m_emulated ? m_server.emulatorURL() : m_server.baseURL();
        // The data folder is new for each row but the keyring is not: a refused row leaves its
        // items there, and they would spoil the counts at the end.
        m_keychain->deleteItems(NextcloudAccountStore::defaultService());
        m_keychain->deleteItems(CalendarCredentialStore::defaultService());
        NextcloudAccount account;
        // A stopped server is a local port where the test runs none. The real one stays up, its
        // log and folder still showing that nothing reached it.
        account.server = QUrl(row.serverStopped ? QStringLiteral("https://127.0.0.1:9") : base);
        account.loginName = m_server.user();
        account.remoteRoot = remoteRoot;
        account.pairedAt = QDateTime::currentDateTimeUtc();
        NextcloudAccountStore accounts(plan.sync + "/account.json", m_keychain);
        if (row.connected) {
            ASSERT_TRUE(QDir().mkpath(plan.sync));
            accounts.save(account);
        }
        // Independent of the account: the row without one still has a password in the keyring,
        // which erasing the device must remove.
        if (row.password)
            accounts.savePassword(
                row.wrongPassword ? QStringLiteral("mauvais") : m_server.password(), account);
        m_keychain->add(CalendarCredentialStore::defaultService(), "agenda", "secret");

        auto fake = test::fakePlatform(data, root.filePath("tmp"));
        fake.platform.keychain = m_keychain;
        fake.platform.caBundle = m_server.rootCertificate();
        BrivalenApp app(std::move(fake.platform));
        ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
        ASSERT_EQ(app.syncController()->account().has_value(), row.connected);
        AppEnvironment &environment = app.environment();
        // The marker tells an erased vault from a kept one; the folder around it would not, as a
        // new vault has one too.
        const QString localMarker = environment.layout().memosRootDirectory() + "/marker";
        test::writeFile(localMarker, "local");

        QDir(remoteFolder()).removeRecursively();
        if (row.remote != Row::Remote::none) {
            // Taken from the running application, so that the remote vault.json carries the id the
            // erase compares; anotherVault changes that id alone.
            VaultSettings settings = *app.vault().settings();
            if (row.remote == Row::Remote::anotherVault)
                settings.vaultId = QStringLiteral("another-vault");
            QDir().mkpath(remoteFolder() + "/.brivalen");
            QDir().mkpath(remoteFolder() + "/memos");
            test::writeFile(remoteFolder() + "/.brivalen/vault.json",
                            VaultSettingsCoder::encode(settings));
            // In the unremovableMember row the memos folder keeps its ordinary permissions.
            // Removing a file takes write access to its folder, so the server's user fails on this
            // one and the answer is 207.
            test::writeFile(remoteFolder() + "/memos/memo.m4a", "remote");
            // Written here rather than through the server: the server's own user must be able to
            // remove them, as it could the files it wrote itself.
            for (const QString &folder :
                 {remoteFolder(), remoteFolder() + "/.brivalen", remoteFolder() + "/memos"})
                if (row.trouble != Row::Trouble::unremovableMember || !folder.endsWith("/memos"))
                    QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
        }
        if (row.trouble == Row::Trouble::quotaFault)
            curl({"-X", "POST", "--data",
                  R"({"method": "DELETE", "path": "/Brivalen", "status": 507})",
                  m_server.emulatorURL() + "/_control/fault"});
        // Taken once the folder exists, by a client whose lock token the application never
        // receives; its DELETE then gets 423.
        if (row.trouble == Row::Trouble::lock)
            curl({"-X", "LOCK", "-u", m_server.user() + ":" + m_server.password(), "-H",
                  "Depth: infinity", "-H", "Content-Type: application/xml", "--data",
                  R"(<?xml version="1.0"?><D:lockinfo xmlns:D="DAV:"><D:lockscope>)"
                  R"(<D:exclusive/></D:lockscope><D:locktype><D:write/></D:locktype>)"
                  R"(</D:lockinfo>)",
                  m_server.baseURL() + "/remote.php/dav/files/" + m_server.user() + remoteRoot});

        const int deletesBefore = m_emulated ? 0 : deletesLogged();
        // A QPointer, because the sheet may be deleted once it closes; the uses that follow the
        // erase test it first.
        QPointer<EraseEverythingView> view(qobject_cast<EraseEverythingView *>(
            app.openEraseEverything(app.mainWindows().constFirst())));
        ASSERT_TRUE(view);
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !view->isCounting(); }));
        QTest::mouseClick(view->findChild<QPushButton *>("erase.start"), Qt::LeftButton);
        QTest::mouseClick(view->findChild<QPushButton *>("erase.confirm"), Qt::LeftButton);

        if (!row.refusal.isEmpty()) {
            QMessageBox *alert = nullptr;
            EXPECT_TRUE(brivalen::test::waitFor([&] {
                // A sheet that has gone ends the wait too: the erase was not refused, and the
                // assertion below fails at once instead of after the timeout.
                alert = view ? view->findChild<QMessageBox *>("erase.refusal") : nullptr;
                return !view || (alert && alert->isVisible());
            }));
            ASSERT_TRUE(alert && alert->isVisible());
            EXPECT_EQ(alert->text().toStdString(),
                      (row.refusal + " Rien n'a encore été supprimé.").toStdString());
            EXPECT_EQ(view->phase().kind, EraseEverythingView::Phase::Kind::ready);
            // Nothing was removed anywhere.
            EXPECT_TRUE(QFileInfo::exists(localMarker));
            EXPECT_EQ(m_keyring.itemCount({"service", CalendarCredentialStore::defaultService()}),
                      1);
            QTest::mouseClick(alert->findChild<QPushButton *>(
                                  row.deviceOnly ? "erase.deviceOnly" : "erase.refusalCancel"),
                              Qt::LeftButton);
        }
        // Being neither in the server phase nor in the device phase covers a success, a failure
        // and a cancelled refusal alike, so the checks below report what happened whichever it
        // was.
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            return !view ||
                   (view->phase().kind != EraseEverythingView::Phase::Kind::erasingServer &&
                    view->phase().kind != EraseEverythingView::Phase::Kind::erasingDevice) ||
                   !view->isVisible();
        }));
        // Apache logs a request after answering it: a DELETE sent by mistake gets a moment to show.
        QTest::qWait(50);
        // An alert the row did not expect would otherwise show up just as files left in place;
        // this adds its text.
        if (auto *alert = view ? view->findChild<QMessageBox *>("erase.refusal") : nullptr;
            alert && row.refusal.isEmpty())
            ADD_FAILURE() << "refused: " << alert->text().toStdString();
        EXPECT_EQ(!QFileInfo::exists(localMarker), row.deviceErased);
        EXPECT_EQ(view && view->isVisible(), !row.deviceErased);
        EXPECT_EQ(QFileInfo::exists(remoteFolder() + "/memos/memo.m4a"), row.remoteLeft);
        // Refused with a password saved, right or wrong, leaves 1; the row with none has 0 from
        // the start; an erased device has 0.
        const int passwordsLeft = row.deviceErased ? 0 : (row.password ? 1 : 0);
        EXPECT_EQ(m_keyring.itemCount({"service", NextcloudAccountStore::defaultService()}),
                  passwordsLeft);
        EXPECT_EQ(m_keyring.itemCount({"service", CalendarCredentialStore::defaultService()}),
                  row.deviceErased ? 0 : 1);
        if (row.deviceErased) {
            // Every folder of the data folder's plan beside the vault is gone; the vault is new.
            for (const QString &folder : {plan.journalDrafts, plan.vaultBackups, plan.sync})
                EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
            EXPECT_FALSE(app.syncController()->account().has_value());
        }
        // True when a DELETE is sent, not when it succeeds: the 207 and 423 rows count as well.
        // Another vault or a missing folder is found out before that, so those rows log none.
        const bool deleted = row.connected && !row.serverStopped && row.password &&
                             !row.wrongPassword && row.remote == Row::Remote::thisVault;
        if (!m_emulated) {
            // Apache logs a request once it has answered it.
            if (deleted)
                EXPECT_TRUE(
                    brivalen::test::waitFor([&] { return deletesLogged() - deletesBefore >= 1; }));
            // An exact count, so a request repeated after a 207 or 423 would fail here.
            EXPECT_EQ(deletesLogged() - deletesBefore, deleted ? 1 : 0);
        }
    }

    test::KeyringSession m_keyring;
    test::ApacheNextcloudServer m_server;
    std::shared_ptr<SecretServiceKeychain> m_keychain;
    bool m_emulated = false;
};

TEST_F(EraseServerTest, ErasesTheServerFirstAndNothingWhenItRefuses)
{
    const QString revoked = QStringLiteral("Nextcloud refuse l'accès de cet appareil.");
    using Remote = Row::Remote;
    const QList<Row> rows = {
        {"account and password, this vault: 204", true, true, false, Remote::thisVault},
        {"folder already gone: 404", true, true, false, Remote::none},
        {"no account: device only",
         false,
         true,
         false,
         Remote::thisVault,
         false,
         false,
         {},
         true,
         true},
        {"no password", true, false, false, Remote::thisVault, false, false, revoked, false, true},
        {"wrong password: 401", true, true, true, Remote::thisVault, false, false, revoked, false,
         true},
        {"another vault's vault.json", true, true, false, Remote::anotherVault, false, false,
         QStringLiteral("Le dossier du coffre a changé. Relancez la synchronisation pour vérifier "
                        "son état."),
         false, true},
        {"server stopped", true, true, false, Remote::thisVault, true, false,
         QStringLiteral("Le serveur ne répond pas."), false, true},
        {"a member the server cannot remove: 207", true, true, false, Remote::thisVault, false,
         false,
         QStringLiteral("Le serveur a répondu 207. Nouvel essai à la prochaine synchronisation."),
         false, true, Row::Trouble::unremovableMember},
        {"quota: 507", true, true, false, Remote::thisVault, false, false,
         QStringLiteral("L'espace de votre Nextcloud est plein. Les souvenirs restent en sécurité "
                        "sur cet appareil."),
         false, true, Row::Trouble::quotaFault},
        {"locked: 423", true, true, false, Remote::thisVault, false, false,
         QStringLiteral("Le serveur a répondu 423. Nouvel essai à la prochaine synchronisation."),
         false, true, Row::Trouble::lock},
        {"refused, then this device only", true, false, false, Remote::thisVault, false, true,
         revoked, true, true},
    };
    // The rows share one test so that server and keyring start once. An ASSERT that fails in run
    // ends that row, and the next goes on from a cleared state.
    for (const Row &row : rows)
        run(row);
}

} // namespace
} // namespace brivalen
