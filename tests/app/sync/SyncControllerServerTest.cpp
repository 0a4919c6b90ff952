#include "app/library/MemoDetailView.h"
#include "app/services/LibraryModel.h"
#include "app/sync/LoginFlowSession.h"
#include "app/sync/SyncController.h"
#include "app/sync/SyncEngineFactory.h"
#include "app/sync/SyncEngineHandle.h"
#include "app/sync/SyncJournalRow.h"
#include "app/sync/SyncSettingsView.h"
#include "core/net/ServerTrustErrors.h"
#include "core/net/SyncError.h"
#include "core/sync/SyncStateStore.h"
#include "core/vault/VaultLayout.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/audio/FfmpegAudioTranscoder.h"
#include "platform/keychain/SecretServiceKeychain.h"
#include "tests/app/sync/ServerAccount.h"
#include "tests/app/sync/SyncControllerFixture.h"
#include "tests/support/ApacheNextcloudServer.h"
#include "tests/support/KeyringSession.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDesktopServices>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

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

    // A controller over the real engine and curl clients, trusting the test CA. Step by step,
    // each state a run saves holds the run's thread until the main thread has taken it, so that
    // the main thread sees every step of a run however fast the run goes.
    SyncController &makeReal(bool stepByStep = false)
    {
        SyncController::Services real = services();
        real.makeEngine = {};
        real.caBundle = server.rootCertificate();
        // Every state the run saves reaches the counts, so that a short run shows its steps.
        real.progressInterval = std::chrono::milliseconds(0);
        const auto taken = std::make_shared<TakenStates>();
        if (stepByStep)
            real.makeEngine = [&environment = *environment, taken](const SyncEngineRequest &asked) {
                SyncEngineRequest request = asked;
                if (asked.stateSaved)
                    request.stateSaved = [taken, saved = asked.stateSaved](
                                             const VaultSyncState &state) {
                        saved(state);
                        std::unique_lock<std::mutex> lock(taken->mutex);
                        taken->changed.wait_for(
                            lock, std::chrono::milliseconds(brivalen::test::waitLimitMs),
                            [&] { return taken->last == state; });
                    };
                return std::make_unique<EngineHandle>(brivalen::makeEngine(environment, request));
            };
        start(real);
        QObject::connect(controller.get(), &SyncController::backupStatusChanged,
                         [taken, &sync = *controller] {
                             const std::lock_guard<std::mutex> lock(taken->mutex);
                             taken->last = sync.syncState();
                             taken->changed.notify_all();
                         });
        return *controller;
    }

    // The newest state the main thread took from a run.
    struct TakenStates {
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<VaultSyncState> last;
    };

    // Memos waiting for their first backup, a minute apart from nine o'clock on the day, each with
    // audio of its own size and bytes.
    QList<Memo> insertMemos(int count, int firstSize, char firstByte, QDate day)
    {
        QList<Memo> memos;
        for (int i = 0; i < count; ++i) {
            const QByteArray audio(firstSize + i, char(firstByte + i));
            const QString staged = root.filePath(QStringLiteral("staged-%1.m4a").arg(i));
            test::writeFile(staged, audio);
            MemoMetadata metadata;
            metadata.createdAt = QDateTime(day, QTime(9, i), Qt::UTC);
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
        return memos;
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

    // Stops Apache (what it serves is cut off) or starts it again on the same ports.
    void switchApache(bool start) { test::switchApache(server, start); }

    // The memo files the server holds, by suffix: ".m4a" audio, ".json" records.
    int serverMemoFiles(const QString &suffix) const
    {
        int count = 0;
        QDirIterator files(server.davFolder() + "/Brivalen/memos", QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            count += files.next().endsWith(suffix) ? 1 : 0;
        return count;
    }

    void waitUntilServerFilesAreStrong() const { test::waitUntilServerFilesAreStrong(server); }

    template <typename T, typename Call> SyncReply<T> await(Call call)
    {
        std::optional<SyncReply<T>> reply;
        call([&](SyncReply<T> r) { reply = std::move(r); });
        EXPECT_TRUE(brivalen::test::waitFor([&] { return reply.has_value(); }));
        return reply.value_or(SyncReply<T>{});
    }

    // Device B joins the backup that device A (this fixture) made, over the real engine.
    void joinFrom(test::SyncControllerFixture &deviceB)
    {
        SyncController::Services realB = deviceB.services();
        realB.makeEngine = {};
        realB.caBundle = server.rootCertificate();
        deviceB.start(realB);
        SyncController &b = *deviceB.controller;
        EXPECT_FALSE(pair(b, serverCredentials(server.baseURL()), "/Brivalen"));
        ASSERT_TRUE(deviceB.settle());
        if (b.vaultConflict()) {
            b.joinRemoteVault(*b.vaultConflict());
            ASSERT_TRUE(deviceB.settle());
        }
        ASSERT_EQ(b.phase().kind, SyncPhase::Kind::idle) << b.phase().message.toStdString();
    }

    // Device A backs up its memos, then device B joins that backup.
    void pairTwoDevices(test::SyncControllerFixture &deviceB)
    {
        SyncController &a = makeReal();
        EXPECT_FALSE(pair(a, serverCredentials(server.baseURL()), "/Brivalen"));
        ASSERT_TRUE(settle());
        ASSERT_EQ(a.phase().kind, SyncPhase::Kind::idle) << a.phase().message.toStdString();
        joinFrom(deviceB);
    }

    // The library of a device, over its controller: it reads the vault when told to, never on
    // its own after a run.
    static std::unique_ptr<LibraryModel> libraryOf(test::SyncControllerFixture &device)
    {
        AppEnvironment &environment = *device.environment;
        auto library = std::make_unique<LibraryModel>(
            environment, nullptr, *device.controller,
            RecordingFinalizer(environment.layout(), environment.store(), environment.scanner(),
                               environment.metadataFactory(),
                               std::make_shared<FfmpegAudioTranscoder>()));
        library->reload();
        EXPECT_TRUE(brivalen::test::waitFor([&] { return !library->isWorkingFilesPassRunning(); }));
        return library;
    }

    static MemoMetadata storedOn(test::SyncControllerFixture &device, const Memo &memo)
    {
        const std::optional<MemoMetadata> stored = device.environment->store().storedMetadata(
            device.environment->layout().metadataURL(memo.metadata.id, memo.metadata.createdAt));
        EXPECT_TRUE(stored);
        return stored.value_or(MemoMetadata{});
    }

    // One run of a device's controller, after the server's files have strong tags again.
    void runOn(test::SyncControllerFixture &device)
    {
        waitUntilServerFilesAreStrong();
        device.controller->sync(SyncJournalEntry::Trigger::manual);
        ASSERT_TRUE(device.settle());
        ASSERT_EQ(device.controller->phase().kind, SyncPhase::Kind::idle)
            << device.controller->phase().message.toStdString();
    }

    test::ApacheNextcloudServer server;
};

// Device B tags a memo; device A's run adopts the tag while A's library still lists the memo
// without it, and A's memo screen is open. A retitles the memo there: the tag stays on A, and
// after the next runs the title and the tag are on the server and on B.
TEST_F(SyncControllerServerTest, ARetitleOnOneDeviceKeepsTheTagAnotherDeviceAdded)
{
    const Memo memo = insertMemos(1, 4000, 'k', QDate(2026, 3, 16)).first();
    test::SyncControllerFixture deviceB;
    ASSERT_NO_FATAL_FAILURE(pairTwoDevices(deviceB));
    std::unique_ptr<LibraryModel> library = libraryOf(*this);
    MemoDetailView screen(memo, *library, {});
    screen.show();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return screen.didLoadFields(); }));

    MemoMetadata tagged = storedOn(deviceB, memo);
    tagged.tags = {QStringLiteral("jardin")};
    tagged.updatedAt.tags = deviceB.clock->now();
    deviceB.environment->store().update(tagged);
    deviceB.controller->noteLocalChange(tagged.id);
    runOn(deviceB);
    clock->advance(60);
    runOn(*this);
    ASSERT_EQ(storedOn(*this, memo).tags, tagged.tags) << "A's run adopted B's tag";
    ASSERT_TRUE(library->memos().first().metadata.tags.isEmpty()) << "the listing is stale";

    auto *title = screen.findChild<QLineEdit *>(QStringLiteral("memo.title"));
    ASSERT_TRUE(title);
    title->setFocus();
    title->end(false);
    QTest::keyClicks(title, QStringLiteral(" local"));
    QTest::keyClick(title, Qt::Key_Return);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !library->isWritingMemos(); }));
    const MemoMetadata onA = storedOn(*this, memo);
    EXPECT_EQ(onA.title, QStringLiteral("local")) << "the memo had no title";
    EXPECT_EQ(onA.tags, tagged.tags);
    EXPECT_EQ(onA.updatedAt.tags, tagged.updatedAt.tags);

    runOn(*this);
    runOn(deviceB);
    const MemoMetadata onB = storedOn(deviceB, memo);
    EXPECT_EQ(onB.title, onA.title);
    EXPECT_EQ(onB.tags, tagged.tags);
    EXPECT_TRUE(controller->journalEntries().first().anomalies.isEmpty());
}

// A retitles a memo, backs it up and retitles it again within the same second; a second later B
// retitles it and backs it up; then A runs. Each of A's edits counted: no title is lost, the one
// not kept is a conflict copy, and A's run says so.
TEST_F(SyncControllerServerTest, AnEditInTheSecondOfTheLastSyncIsNotMergedAway)
{
    const Memo memo = insertMemos(1, 4100, 'm', QDate(2026, 3, 17)).first();
    test::SyncControllerFixture deviceB;
    ASSERT_NO_FATAL_FAILURE(pairTwoDevices(deviceB));
    std::unique_ptr<LibraryModel> library = libraryOf(*this);
    const auto retitle = [&](const QString &text) {
        MemoFieldEdits edits;
        edits.title = text;
        library->saveFields(edits, library->memos().first().metadata);
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !library->isWritingMemos(); }));
    };

    // A's clock stands still through both edits and the run between them.
    retitle(QStringLiteral("Premier"));
    runOn(*this);
    runOn(deviceB);
    retitle(QStringLiteral("Second"));

    deviceB.clock->set(clock->now().addSecs(1));
    MemoMetadata onB = storedOn(deviceB, memo);
    ASSERT_EQ(onB.title, QStringLiteral("Premier"));
    onB.title = QStringLiteral("Troisième");
    onB.updatedAt.title = deviceB.clock->now();
    deviceB.environment->store().update(onB);
    deviceB.controller->noteLocalChange(onB.id);
    runOn(deviceB);
    runOn(*this);

    QStringList titles{storedOn(*this, memo).title};
    Memo onA = memo;
    onA.metadata = storedOn(*this, memo);
    for (const QString &copy : environment->store().conflictCopies(onA))
        titles.append(environment->store().readConflictCopy(copy).title);
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Second"), QStringLiteral("Troisième")}));
    const QList<SyncJournalEntry::Anomaly> anomalies =
        controller->journalEntries().first().anomalies;
    EXPECT_TRUE(std::any_of(anomalies.cbegin(), anomalies.cend(), [&](const auto &anomaly) {
        return anomaly.kind == QStringLiteral("conflictPreserved") &&
               anomaly.memoID == memo.metadata.id.rawValue();
    })) << anomalies.size();
}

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

// A computer the system reports offline is told so, and its run sends nothing; online, a server
// that no longer answers is told apart from it.
TEST_F(SyncControllerServerTest, AnOfflineComputerIsToldSoApartFromAServerThatDoesNotAnswer)
{
    insertMemos(2, 3000, 'o', QDate(2026, 3, 16));
    SyncController &sync = makeReal();
    EXPECT_FALSE(pair(sync, serverCredentials(server.baseURL()), "/Brivalen"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();
    using Told = std::pair<std::string, std::string>; // the sync page's text, the history's
    const auto told = [&] {
        const SyncJournalEntry last = sync.journalEntries().first();
        return Told{sync.phase().message.toStdString(),
                    last.failure ? JournalRow::failureText(*last.failure).toStdString() : ""};
    };
    const auto requestsServed = [&] { return test::readFile(server.accessLog()).count('\n'); };

    // A server on this computer's loopback interface answers whatever the network is.
    medium->setOffline(true);
    qsizetype served = requestsServed();
    sync.sync(SyncJournalEntry::Trigger::manual);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();
    EXPECT_EQ(told(), Told("", ""));
    // Apache logs a request once it has answered it.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return requestsServed() > served; }));

    medium->setOffline(false);
    switchApache(false);
    sync.sync(SyncJournalEntry::Trigger::manual);
    ASSERT_TRUE(settle());
    EXPECT_EQ(told(), Told("Le serveur ne répond pas. La synchronisation reprendra plus tard.",
                           "Le serveur ne répond pas."));
    EXPECT_EQ(sync.journalEntries().size(), 3);

    // A server elsewhere (an address kept for documentation) while the computer is offline: no
    // request goes out, and the computer is said to be offline.
    switchApache(true);
    medium->setOffline(true);
    served = requestsServed();
    EXPECT_FALSE(pair(sync, serverCredentials(QStringLiteral("https://203.0.113.1")), "/Brivalen"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(told(), Told("Pas de connexion. La synchronisation reprendra plus tard.",
                           "Pas de connexion."));
    EXPECT_EQ(requestsServed(), served);
    EXPECT_EQ(sync.journalEntries().size(), 4);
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
    EXPECT_FALSE(pair(sync, serverCredentials(server.baseURL()), "/Brivalen"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();
    ASSERT_EQ(sync.journalEntries().size(), 1);
    EXPECT_FALSE(sync.journalEntries().first().failure);

    const auto pin = [&] {
        bool done = false;
        sync.setKeyPinning(true, [&] { done = true; });
        EXPECT_TRUE(brivalen::test::waitFor([&] { return done; }));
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
    ASSERT_TRUE(settle());
    EXPECT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();
}

TEST_F(SyncControllerServerTest, AFirstBackupCountsDownWhatItVerifiesAndMergesNothing)
{
    // Five memos waiting for their first backup.
    const QList<Memo> memos = insertMemos(5, 4000, 'a', QDate(2026, 3, 14));
    SyncController &sync = makeReal(true);
    struct Seen {
        SyncController::RunProgress progress;
        qsizetype waiting;
    };
    QList<Seen> during;
    QObject::connect(&sync, &SyncController::syncStateChanged, [&] {
        if (sync.isRunCounted())
            during.append({sync.runProgress(memos), sync.pendingItems(memos).memos});
    });
    EXPECT_EQ(sync.pendingBackupCount(memos), 5);
    EXPECT_FALSE(pair(sync, serverCredentials(server.baseURL()), "/Brivalen"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();

    // Ten steps all along, an audio file and a record for each memo. With every audio file on
    // the server the run is half done and the five still wait; the memos stop waiting as their
    // records arrive, and the run is all done only once every record is there.
    QStringList seenText;
    for (const Seen &seen : during)
        seenText.append(QStringLiteral("%1/%2:%3")
                            .arg(seen.progress.done)
                            .arg(seen.progress.total)
                            .arg(seen.waiting));
    const std::string all = seenText.join(QLatin1Char(' ')).toStdString();
    const auto halfway = std::find_if(during.begin(), during.end(), [](const Seen &seen) {
        return seen.progress.done == 5 && seen.waiting == 5;
    });
    EXPECT_NE(halfway, during.end()) << all;
    for (const Seen &seen : during) {
        EXPECT_EQ(seen.progress.total, 10) << all;
        EXPECT_EQ(seen.waiting, 5 - std::max<qsizetype>(0, seen.progress.done - 5)) << all;
    }
    EXPECT_EQ(sync.pendingBackupCount(memos), 0);
    EXPECT_EQ(sync.runProgress(memos), SyncController::RunProgress());
    // A first backup to an empty folder merges nothing.
    ASSERT_TRUE(sync.lastOutcome());
    EXPECT_TRUE(sync.lastOutcome()->merged.isEmpty()) << sync.lastOutcome()->merged.size();
    EXPECT_EQ(sync.journalEntries().first().uploaded, 5);
    EXPECT_EQ(sync.journalEntries().first().uploadedAudioFiles, 0);
    EXPECT_EQ(sync.journalEntries().first().merged, 0);
}

TEST_F(SyncControllerServerTest, AnEditAFailedRunCouldNotSendStaysWaitingUntilARunSendsIt)
{
    const QList<Memo> memos = insertMemos(1, 5000, 'q', QDate(2026, 3, 16));
    SyncController &sync = makeReal();
    SyncSettingsView screen(sync, memos);
    EXPECT_FALSE(pair(sync, serverCredentials(server.baseURL()), "/Brivalen"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();
    ASSERT_EQ(sync.backupStatus(memos.first()), MemoBackupStatus::saved);

    // The server stops; the memo is renamed here, and the run that follows fails.
    switchApache(false);
    MemoMetadata renamed = memos.first().metadata;
    renamed.title = QStringLiteral("Titre changé hors ligne");
    renamed.updatedAt.title = renamed.createdAt.addDays(1);
    const Memo edited = environment->store().update(renamed);
    sync.noteLocalChange(edited.metadata.id);
    EXPECT_EQ(sync.backupStatus(edited), MemoBackupStatus::pending);
    sync.sync(SyncJournalEntry::Trigger::localChange);
    ASSERT_TRUE(settle());
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::failed);

    // The edit is not on the server, and nothing says it is.
    EXPECT_TRUE(sync.locallyChanged().contains(edited.metadata.id));
    EXPECT_EQ(sync.backupStatus(edited), MemoBackupStatus::pending);
    EXPECT_EQ(screen.pendingText(), QStringLiteral("1 souvenir"));
    EXPECT_EQ(sync.journalEntries().first().pending, 1);
    EXPECT_EQ(JournalRow::countsText(sync.journalEntries().first()),
              QStringLiteral("1 en attente"));

    // The next run sends it, and says so.
    switchApache(true);
    waitUntilServerFilesAreStrong();
    sync.sync(SyncJournalEntry::Trigger::manual);
    ASSERT_TRUE(settle());
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();
    EXPECT_EQ(sync.backupStatus(edited), MemoBackupStatus::saved);
    EXPECT_EQ(sync.journalEntries().first().uploaded, 1);
    EXPECT_EQ(sync.journalEntries().first().pending, 0);
    EXPECT_EQ(screen.pendingText(), QStringLiteral("Aucun souvenir"));
}

TEST_F(SyncControllerServerTest, AFirstBackupCountsEachEntryAndPageOnceWithItsTotalKnownAllAlong)
{
    // Three memos, a journal entry written four times and a page.
    const QList<Memo> memos = insertMemos(3, 3000, 'k', QDate(2026, 3, 15));
    const JournalEntryStore journal = environment->journalStore();
    JournalEntry::Fields entry;
    entry.id = QUuid::createUuid();
    entry.createdAt = QDateTime(QDate(2026, 3, 15), QTime(10, 0), Qt::UTC);
    entry.text = QStringLiteral("Premier jet");
    JournalEntryFile file = journal.createEntry(entry);
    for (int i = 1; i < 4; ++i)
        file = journal.updateEntry(file, {QStringLiteral("Jet %1").arg(i)},
                                   entry.createdAt.addSecs(60 * i));
    JournalEntry::Fields page = entry;
    page.id = QUuid::createUuid();
    page.text = QStringLiteral("# Travaux cuisine");
    page.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    journal.createEntry(page);

    SyncController &sync = makeReal();
    SyncSettingsView screen(sync, memos);
    QStringList texts;
    QStringList totals;
    bool progressed = false;
    const auto seen = [&] {
        if (!sync.isRunCounted())
            return;
        const SyncController::RunProgress progress = sync.runProgress(memos);
        totals.append(QStringLiteral("%1/%2").arg(progress.done).arg(progress.total));
        progressed = progressed || (progress.done > 0 && progress.done < 8);
        if (texts.isEmpty() || texts.last() != screen.pendingText())
            texts.append(screen.pendingText());
    };
    QObject::connect(&sync, &SyncController::syncStateChanged, seen);
    QObject::connect(&sync, &SyncControl::backupStatusChanged, seen);
    EXPECT_FALSE(pair(sync, serverCredentials(server.baseURL()), "/Brivalen"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();

    // Eight steps all along: the audio file and the record of each memo, one for the entry
    // however many revisions, one for the page.
    const QString all = totals.join(QLatin1Char(' '));
    EXPECT_TRUE(progressed) << all.toStdString();
    for (const QString &total : totals)
        EXPECT_EQ(total.section(QLatin1Char('/'), 1).toInt(), 8) << all.toStdString();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), QStringLiteral("3 souvenirs, 1 entrée du journal et 1 page"))
        << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(screen.pendingText(), QStringLiteral("Aucun souvenir"));
    EXPECT_EQ(sync.pendingItems(memos), SyncController::PendingItems());
    EXPECT_EQ(sync.journalEntries().first().pending, 0);
}

TEST_F(SyncControllerServerTest, ARunCutAfterTheAudioFilesLeavesTheirMemosWaitingOnEveryScreen)
{
    const QList<Memo> memos = insertMemos(12, 6000, 'a', QDate(2026, 3, 15));
    SyncController &sync = makeReal();
    SyncSettingsView screen(sync, memos);
    // The server goes away as the run records the fifth audio file verified there: the run goes
    // on, and the server no longer answers. Every audio file is sent before any record. The
    // clock moves on at each file operation, so that the run records its progress after each.
    constexpr int cutAfter = 5;
    std::atomic<bool> stopped = false;
    fileSystem->setObserver([&](const FaultInjectingFileSystem::Call &call) {
        clock->advance(2);
        if (stopped || call.operation != FileOperation::moveReplacing ||
            !call.target.endsWith(QStringLiteral("/state.json")))
            return;
        int verified = 0;
        try {
            const std::optional<VaultSyncState> state =
                FileSyncStateStore(call.path, std::make_shared<PosixFileSystem>()).load();
            if (!state)
                return;
            for (const MemoSyncState &record : state->memos)
                verified += record.audioVerified ? 1 : 0;
        } catch (...) {
            return;
        }
        if (verified >= cutAfter) {
            stopped = true;
            switchApache(false);
        }
    });
    EXPECT_FALSE(pair(sync, serverCredentials(server.baseURL()), "/Brivalen"));
    ASSERT_TRUE(settle());
    fileSystem->setObserver({});
    ASSERT_TRUE(stopped);
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::failed);
    EXPECT_EQ(serverMemoFiles(QStringLiteral(".m4a")), cutAfter);
    EXPECT_EQ(serverMemoFiles(QStringLiteral(".json")), 0);

    // No record reached the server: every memo waits, on the page and in its status.
    for (const Memo &memo : memos)
        EXPECT_EQ(sync.backupStatus(memo), MemoBackupStatus::pending);
    EXPECT_EQ(sync.pendingItems(memos).memos, 12);
    EXPECT_EQ(screen.pendingText(), QStringLiteral("12 souvenirs"));

    // The history: the audio files in their own unit, no memo sent, all twelve waiting, and why.
    const SyncJournalEntry cut = sync.journalEntries().first();
    EXPECT_EQ(cut.uploaded, 0);
    EXPECT_EQ(cut.uploadedAudioFiles, cutAfter);
    EXPECT_EQ(cut.pending, 12);
    EXPECT_EQ(JournalRow::countsText(cut),
              QStringLiteral("5 fichiers audio envoyés \u00B7 12 en attente"));
    ASSERT_TRUE(cut.failure.has_value());
    const QString why = JournalRow::failureText(*cut.failure);
    EXPECT_NE(why, QStringLiteral("Pas de connexion."));
    EXPECT_TRUE(sync.phase().message.startsWith(why))
        << why.toStdString() << " | " << sync.phase().message.toStdString();

    // The next run sends what the cut left, completes the twelve and says so.
    switchApache(true);
    sync.sync(SyncJournalEntry::Trigger::manual);
    ASSERT_TRUE(settle());
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();
    EXPECT_EQ(serverMemoFiles(QStringLiteral(".m4a")), 12);
    EXPECT_EQ(serverMemoFiles(QStringLiteral(".json")), 12);
    const SyncJournalEntry next = sync.journalEntries().first();
    EXPECT_EQ(next.uploaded, 12);
    EXPECT_EQ(next.uploadedAudioFiles, 0);
    EXPECT_EQ(next.pending, 0);
    EXPECT_EQ(JournalRow::countsText(next), QStringLiteral("12 envoyés"));
    for (const Memo &memo : memos)
        EXPECT_EQ(sync.backupStatus(memo), MemoBackupStatus::saved);
    EXPECT_EQ(screen.pendingText(), QStringLiteral("Aucun souvenir"));
}

TEST_F(SyncControllerServerTest, ARunCutMidwayKeepsEveryAudioFileItVerifiedForTheNextRun)
{
    const QList<Memo> memos = insertMemos(8, 7000, 'c', QDate(2026, 3, 17));
    SyncController &sync = makeReal();
    // The server goes away once the run has read back the third audio file it sent. The clock
    // stands still, so that during the run its progress is saved only once, after the first.
    constexpr int cutAfter = 3;
    std::atomic<int> readBack = 0;
    fileSystem->setObserver([&](const FaultInjectingFileSystem::Call &call) {
        if (call.operation != FileOperation::removeFile ||
            !QFileInfo(call.path).fileName().startsWith(QStringLiteral("relecture-")))
            return;
        if (++readBack == cutAfter)
            switchApache(false);
    });
    EXPECT_FALSE(pair(sync, serverCredentials(server.baseURL()), "/Brivalen"));
    ASSERT_TRUE(settle());
    fileSystem->setObserver({});
    ASSERT_EQ(readBack, cutAfter);
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::failed);
    ASSERT_EQ(serverMemoFiles(QStringLiteral(".m4a")), cutAfter);

    // What the run verified is what it kept: the history counts every audio file the server holds.
    const SyncJournalEntry cut = sync.journalEntries().first();
    EXPECT_EQ(cut.uploadedAudioFiles, cutAfter);
    EXPECT_EQ(cut.uploaded, 0);
    EXPECT_EQ(cut.pending, 8);
    ASSERT_TRUE(sync.syncState());
    int verified = 0;
    for (const MemoSyncState &record : sync.syncState()->memos)
        verified += record.audioVerified ? 1 : 0;
    EXPECT_EQ(verified, cutAfter);

    // The next run sends only what is missing: no audio file goes twice.
    switchApache(true);
    sync.sync(SyncJournalEntry::Trigger::manual);
    ASSERT_TRUE(settle());
    ASSERT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();
    QStringList requests;
    const auto audioPuts = [&](const Memo &memo) {
        const QString path = QLatin1Char('/') + memo.metadata.audio.file + QLatin1Char(' ');
        return std::count_if(requests.cbegin(), requests.cend(), [&](const QString &line) {
            return line.contains(QStringLiteral("\"PUT ")) && line.contains(path);
        });
    };
    // Apache logs a request once it has answered it: every audio file sent is in the log.
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        requests = QString::fromUtf8(test::readFile(server.accessLog())).split(QLatin1Char('\n'));
        return std::all_of(memos.cbegin(), memos.cend(),
                           [&](const Memo &memo) { return audioPuts(memo) > 0; });
    }));
    for (const Memo &memo : memos)
        EXPECT_EQ(audioPuts(memo), 1) << memo.metadata.audio.file.toStdString();
    EXPECT_EQ(serverMemoFiles(QStringLiteral(".m4a")), 8);
    EXPECT_EQ(serverMemoFiles(QStringLiteral(".json")), 8);
    EXPECT_EQ(sync.journalEntries().first().uploaded, 8);
}

// The current revision of a note in a store.
JournalEntryFile currentOf(const JournalEntryStore &store, const QUuid &id)
{
    for (const JournalEntryFile &file : store.currentRevisions(store.contents().files))
        if (file.id == id)
            return file;
    ADD_FAILURE() << "no current revision of " << id.toString().toStdString();
    return {};
}

TEST_F(SyncControllerServerTest, NoteChangesMadeOnTwoDevicesAtOnceAreToldByName)
{
    // Device A backs up two pages.
    auto page = [](const QString &text) {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = QDateTime(QDate(2026, 4, 2), QTime(18, 0), Qt::UTC);
        fields.text = text;
        fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        return fields;
    };
    const JournalEntryStore journalA = environment->journalStore();
    const JournalEntryFile kitchen =
        journalA.createEntry(page(QStringLiteral("# Travaux cuisine")));
    const JournalEntryFile shopping = journalA.createEntry(page(QStringLiteral("# Courses")));
    SyncController &a = makeReal();
    EXPECT_FALSE(pair(a, serverCredentials(server.baseURL()), "/Brivalen"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(a.phase().kind, SyncPhase::Kind::idle) << a.phase().message.toStdString();

    // Device B joins that backup.
    test::SyncControllerFixture deviceB;
    ASSERT_NO_FATAL_FAILURE(joinFrom(deviceB));
    SyncController &b = *deviceB.controller;
    const JournalEntryStore journalB = deviceB.environment->journalStore();
    ASSERT_EQ(journalB.currentRevisions(journalB.contents().files).size(), 2);

    // Offline, A renames the kitchen page and trashes the shopping list; B edits both.
    const QDateTime offline = QDateTime(QDate(2026, 4, 3), QTime(9, 0), Qt::UTC);
    journalA.updateEntry(kitchen, {QStringLiteral("# Travaux cuisine et salon")}, offline);
    journalA.trashEntry(shopping, offline);
    journalB.updateEntry(currentOf(journalB, kitchen.id),
                         {QStringLiteral("# Travaux cuisine\n\nDevis reçu.")}, offline);
    journalB.updateEntry(currentOf(journalB, shopping.id),
                         {QStringLiteral("# Courses\n\nPain, lait.")}, offline);
    b.sync(SyncJournalEntry::Trigger::manual);
    ASSERT_TRUE(deviceB.settle());
    a.sync(SyncJournalEntry::Trigger::manual);
    ASSERT_TRUE(settle());
    ASSERT_EQ(a.phase().kind, SyncPhase::Kind::idle) << a.phase().message.toStdString();

    // A's run says which page now has two versions and which trashed page came back.
    const QStringList expected{
        QStringLiteral("« Courses », mise à la corbeille ici, a été modifiée sur un autre "
                       "appareil : elle est de retour, rien n'a été perdu."),
        QStringLiteral("« Travaux cuisine / Travaux cuisine et salon » a changé sur deux "
                       "appareils à la fois : ses deux versions sont gardées. Comparez-les "
                       "depuis la page.")};
    SyncSettingsView screen(a, {});
    EXPECT_EQ(screen.runNotes(), expected) << screen.runNotes().join('\n').toStdString();
    const SyncJournalEntry &history = a.journalEntries().first();
    EXPECT_EQ(JournalRow::statusText(history), QStringLiteral("Réussie, avec des anomalies"));
    EXPECT_EQ(JournalRow::anomalyLines(history),
              (QStringList{QStringLiteral("Rétablie, car modifiée ailleurs : « Courses »"),
                           QStringLiteral("Deux versions gardées : « Travaux cuisine / Travaux "
                                          "cuisine et salon »")}));
    // The history keeps the names for later.
    EXPECT_EQ(a.journal().load().first().anomalies, history.anomalies);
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
    start(real);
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
    ASSERT_TRUE(brivalen::test::waitFor([&] { return reply.has_value(); }));
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_TRUE(reply->succeeded()) << sync.errorMessage(reply->error).toStdString();
    EXPECT_EQ(browser.granted, 200);
    EXPECT_EQ(browser.opened.size(), 1);
    const NextcloudLoginFlow::Credentials granted = *reply->value;

    // The test server keeps one app password per account: the second pairing types it again.
    for (const char *folder : {"/Brivalen", "/Brivalen2"}) {
        EXPECT_FALSE(pair(sync, makeNextcloudCredentials(granted), folder));
        ASSERT_TRUE(settle());
        EXPECT_EQ(sync.phase().kind, SyncPhase::Kind::idle) << sync.phase().message.toStdString();
    }
    EXPECT_EQ(sync.journalEntries().size(), 2);
    EXPECT_EQ(session.itemCount({"service", NextcloudAccountStore::defaultService()}), 1);
    EXPECT_TRUE(filesHolding(root.path(), granted.appPassword.toUtf8()).isEmpty());

    // A controller started afresh finds the password again.
    controller.reset();
    start(real);
    EXPECT_EQ(controller->phase().kind, SyncPhase::Kind::idle);
    EXPECT_EQ(disconnectNow(*controller), std::nullopt);
    EXPECT_EQ(session.itemCount({"service", NextcloudAccountStore::defaultService()}), 0);
    EXPECT_EQ(controller->phase().kind, SyncPhase::Kind::unpaired);
}

} // namespace
} // namespace brivalen

#include "SyncControllerServerTest.moc"
