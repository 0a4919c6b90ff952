#include "app/sync/LoginFlowSession.h"
#include "app/sync/SyncController.h"
#include "core/net/ServerTrustErrors.h"
#include "core/net/SyncError.h"
#include "core/vault/VaultLayout.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/keychain/SecretServiceKeychain.h"
#include "tests/app/sync/SyncControllerFixture.h"
#include "tests/support/ApacheNextcloudServer.h"
#include "tests/support/KeyringSession.h"
#include "tests/support/TestFiles.h"

#include <QDesktopServices>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Plays the user who approves the login in the browser: the page's form posts the account's own
// password to the grant address.
class ApprovingBrowser : public QObject {
    Q_OBJECT
public:
    ApprovingBrowser(QString user, QString password, QString caBundle)
        : m_user(std::move(user))
        , m_password(std::move(password))
        , m_caBundle(std::move(caBundle))
    {
    }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url)
    {
        opened.append(url);
        QUrl grant = url;
        grant.setPath(url.path().replace("/login/v2/flow/", "/login/v2/grant/"));
        HTTPRequest request;
        request.method = HTTPRequest::Method::post;
        request.url = grant;
        request.headers.insert("Authorization",
                               "Basic " + (m_user + ":" + m_password).toUtf8().toBase64());
        CurlHTTPClient client(CurlHTTPClient::Policy{nullptr, {}, 60, nullptr, m_caBundle});
        granted = client.send(request).status;
    }

public:
    qint64 granted = 0;

private:
    QString m_user;
    QString m_password;
    QString m_caBundle;
};

class SyncControllerServerTest : public ::testing::Test, public test::SyncControllerFixture {
protected:
    void SetUp() override
    {
        const QString reason = test::ApacheNextcloudServer::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << "local Nextcloud server unavailable: " << reason.toStdString();
        ASSERT_TRUE(server.start()) << server.error().toStdString();
    }

    // A controller over the real engine and curl clients, trusting the test CA.
    SyncController &makeReal()
    {
        SyncController::Services real = services();
        real.makeEngine = {};
        real.caBundle = server.rootCertificate();
        controller = std::make_unique<SyncController>(real);
        return *controller;
    }

    NextcloudCredentials serverCredentials(const QString &url) const
    {
        return {NextcloudEndpoints(QUrl(url), server.user()), server.password()};
    }

    void reportVersion(const char *version)
    {
        HTTPRequest request;
        request.method = HTTPRequest::Method::post;
        request.url = QUrl(server.serviceURL() + "/capabilities/" + version);
        CurlHTTPClient client(CurlHTTPClient::Policy{});
        ASSERT_EQ(client.send(request).status, 200);
    }

    template <typename T, typename Call> SyncReply<T> await(Call call)
    {
        std::optional<SyncReply<T>> reply;
        call([&](SyncReply<T> r) { reply = std::move(r); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 60000));
        return reply.value_or(SyncReply<T>{});
    }

    test::ApacheNextcloudServer server;
};

TEST_F(SyncControllerServerTest, TheServerCheckRefusesVersionsBelowTwentyEight)
{
    SyncController &sync = makeReal();
    const auto check = [&] {
        return await<NextcloudCapabilities>(
            [&](auto done) { sync.checkServer(serverCredentials(server.baseURL()), done); });
    };
    reportVersion("27");
    const auto refused = check();
    ASSERT_FALSE(refused.succeeded());
    EXPECT_EQ(sync.errorMessage(refused.error),
              "Serveur non pris en charge : Nextcloud 27.1.9 ; la version 28 ou ultérieure est "
              "nécessaire.");
    reportVersion("28");
    const auto accepted = check();
    ASSERT_TRUE(accepted.succeeded()) << sync.errorMessage(accepted.error).toStdString();
    EXPECT_EQ(accepted.value->majorVersion, 28);
    reportVersion("none");
    EXPECT_TRUE(check().succeeded());

    const auto wrong = await<NextcloudCapabilities>([&](auto done) {
        sync.checkServer({NextcloudEndpoints(QUrl(server.baseURL()), server.user()), "wrong"},
                         done);
    });
    ASSERT_FALSE(wrong.succeeded());
    EXPECT_EQ(sync.classifyFailure(wrong.error).failureCase,
              SyncJournalEntry::Failure::Case::credentialsRevoked);
}

TEST_F(SyncControllerServerTest, FoldersAreListedWithoutFilesInCodePointOrder)
{
    for (const char *folder : {"zeta", "Alpha", "beta", "Été"})
        QDir().mkpath(server.davFolder() + "/" + folder);
    test::writeFile(server.davFolder() + "/notes.txt", "x");
    SyncController &sync = makeReal();
    const auto folders = await<QStringList>(
        [&](auto done) { sync.listFolders(serverCredentials(server.baseURL()), done); });
    ASSERT_TRUE(folders.succeeded()) << sync.errorMessage(folders.error).toStdString();
    EXPECT_EQ(*folders.value, (QStringList{"/Alpha", "/beta", "/zeta", "/Été"}));
}

TEST_F(SyncControllerServerTest, ASelfSignedServerIsTrustedOnceItsAuthorityIsAccepted)
{
    SyncController &sync = makeReal();
    const auto check = [&] {
        return await<NextcloudCapabilities>(
            [&](auto done) { sync.checkServer(serverCredentials(server.selfSignedURL()), done); });
    };
    const auto refused = check();
    ASSERT_FALSE(refused.succeeded());
    QString fingerprint;
    try {
        std::rethrow_exception(refused.error);
    } catch (const ServerTrustUntrustedCertificate &untrusted) {
        fingerprint = untrusted.authorityFingerprint;
    }
    ASSERT_FALSE(fingerprint.isEmpty());
    EXPECT_EQ(fingerprint, test::ApacheNextcloudServer::opensslCertificateFingerprint(
                               server.selfSignedCertificate()));
    sync.acceptAuthority(fingerprint.toUpper());
    EXPECT_EQ(sync.pendingTrust().acceptedAuthorities, QStringList{fingerprint});
    const auto accepted = check();
    EXPECT_TRUE(accepted.succeeded()) << sync.errorMessage(accepted.error).toStdString();
}

TEST_F(SyncControllerServerTest, PinningRecordsTheKeyOfItsOwnConnection)
{
    SyncController &sync = makeReal();
    sync.pair(serverCredentials(server.baseURL()), "/Brivalen");
    ASSERT_TRUE(settle(60000));
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();
    ASSERT_EQ(sync.journalEntries().size(), 1);
    EXPECT_FALSE(sync.journalEntries().first().failure);

    const auto pin = [&] {
        bool done = false;
        sync.setKeyPinning(true, [&] { done = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
    };
    // A pin on another key: the fresh client of the same policy refuses the server.
    NextcloudAccount account = *sync.account();
    account.trust = CertificateTrustSettings({}, {QString(64, '0')});
    ASSERT_TRUE(sync.saveAccount(account, true));
    pin();
    ASSERT_TRUE(sync.trustMessage());
    EXPECT_TRUE(sync.trustMessage()->startsWith(
        "L'épinglage demande une connexion au serveur. La clé présentée par 127.0.0.1"))
        << sync.trustMessage()->toStdString();

    bool done = false;
    sync.setKeyPinning(false, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(sync.account()->trust);
    EXPECT_FALSE(test::readFile(syncFolder() + "/account.json").contains("\"trust\""));
    pin();
    EXPECT_FALSE(sync.trustMessage());
    ASSERT_TRUE(sync.account()->trust);
    EXPECT_EQ(sync.account()->trust->pinnedPublicKeys,
              QStringList{test::ApacheNextcloudServer::opensslPublicKeyFingerprint(
                  server.serverCertificate())});

    // The pinned client still reaches the server.
    sync.sync(SyncJournalEntry::Trigger::manual);
    ASSERT_TRUE(settle(60000));
    EXPECT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();
}

TEST_F(SyncControllerServerTest, AFirstBackupCountsDownWhatItVerifiesAndMergesNothing)
{
    // Five memos waiting for their first backup.
    QList<Memo> memos;
    for (int i = 0; i < 5; ++i) {
        const QByteArray audio(4000 + i, char('a' + i));
        const QString staged = root.filePath(QStringLiteral("staged-%1.m4a").arg(i));
        test::writeFile(staged, audio);
        MemoMetadata metadata;
        metadata.createdAt = QDateTime(QDate(2026, 3, 14), QTime(9, i), Qt::UTC);
        metadata.id = MemoID(metadata.createdAt);
        metadata.audio = {VaultLayout::audioFileName(metadata.id, metadata.createdAt, false),
                          "aac-lc",
                          48000,
                          1,
                          std::nullopt,
                          audio.size(),
                          Sha256ChecksumProvider().checksumOfData(audio)};
        metadata.updatedAt = FieldTimestamps::uniform(metadata.createdAt);
        memos.append(environment->store().insert(staged, metadata));
    }
    SyncController &sync = makeReal();
    struct Seen {
        qsizetype verified;
        qsizetype pending;
    };
    QList<Seen> during;
    QObject::connect(&sync, &SyncController::syncStateChanged, [&] {
        if (sync.isSyncing())
            during.append({sync.verifiedDuringRun(), sync.pendingDuringRun(memos)});
    });
    EXPECT_EQ(sync.pendingBackupCount(memos), 5);
    sync.pair(serverCredentials(server.baseURL()), "/Brivalen");
    ASSERT_TRUE(settle(60000));
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();

    // The run told of the memos it had verified before it ended, and what it had verified and
    // what still waited always made the five.
    const auto progressed = std::find_if(during.begin(), during.end(), [](const Seen &seen) {
        return seen.verified > 0 && seen.verified < 5;
    });
    QStringList seenText;
    for (const Seen &seen : during)
        seenText.append(QStringLiteral("%1+%2").arg(seen.verified).arg(seen.pending));
    ASSERT_NE(progressed, during.end()) << seenText.join(QStringLiteral(" ")).toStdString();
    for (const Seen &seen : during)
        EXPECT_EQ(seen.verified + seen.pending, 5) << seen.verified << " + " << seen.pending;
    EXPECT_EQ(sync.pendingBackupCount(memos), 0);
    EXPECT_EQ(sync.verifiedDuringRun(), 0);
    // A first backup to an empty folder merges nothing.
    ASSERT_TRUE(sync.lastOutcome());
    EXPECT_TRUE(sync.lastOutcome()->merged.isEmpty()) << sync.lastOutcome()->merged.size();
    EXPECT_EQ(sync.journalEntries().first().uploaded, 5);
    EXPECT_EQ(sync.journalEntries().first().merged, 0);
}

// The files under a folder whose bytes hold the text.
QStringList filesHolding(const QString &folder, const QByteArray &text)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            found.append(file.fileName());
    }
    return found;
}

TEST_F(SyncControllerServerTest, PairingThroughTheBrowserKeepsOnePasswordInTheKeyringOnly)
{
    test::KeyringSession session;
    BRIVALEN_START_KEYRING_SESSION(session);
    keychain.reset();
    SyncController::Services real = services();
    real.makeEngine = {};
    real.caBundle = server.rootCertificate();
    real.keychain = std::make_shared<SecretServiceKeychain>();
    controller = std::make_unique<SyncController>(real);
    SyncController &sync = *controller;

    ApprovingBrowser browser(server.user(), server.password(), server.rootCertificate());
    QDesktopServices::setUrlHandler("https", &browser, "open");
    DesktopLoginBrowser desktop;
    TimerScheduler timers;
    LoginFlowSession login(NextcloudLoginFlow{"Brivalen/test"}, sync.pairingClient(), desktop,
                           timers);
    std::optional<SyncReply<NextcloudLoginFlow::Credentials>> reply;
    login.run(NextcloudServerAddress::parse(server.baseURL()),
              [&](SyncReply<NextcloudLoginFlow::Credentials> r) { reply = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 60000));
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_TRUE(reply->succeeded()) << sync.errorMessage(reply->error).toStdString();
    EXPECT_EQ(browser.granted, 200);
    EXPECT_EQ(browser.opened.size(), 1);
    const NextcloudLoginFlow::Credentials granted = *reply->value;

    // The test server keeps one app password per account: the second pairing types it again.
    for (const char *folder : {"/Brivalen", "/Brivalen2"}) {
        sync.pair(makeNextcloudCredentials(granted), folder);
        ASSERT_TRUE(settle(60000));
        EXPECT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();
    }
    EXPECT_EQ(sync.journalEntries().size(), 2);
    EXPECT_EQ(session.itemCount({"service", NextcloudAccountStore::defaultService()}), 1);
    EXPECT_TRUE(filesHolding(root.path(), granted.appPassword.toUtf8()).isEmpty());

    // A controller started afresh finds the password again.
    controller.reset();
    controller = std::make_unique<SyncController>(real);
    EXPECT_EQ(controller->phase().kind, SyncPhase::Kind::idle);
    controller->disconnect();
    EXPECT_EQ(session.itemCount({"service", NextcloudAccountStore::defaultService()}), 0);
    EXPECT_EQ(controller->phase().kind, SyncPhase::Kind::unpaired);
}

} // namespace
} // namespace brivalen

#include "SyncControllerServerTest.moc"
