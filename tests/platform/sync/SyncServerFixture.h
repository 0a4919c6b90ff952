#pragma once

#include "core/foundation/PosixFileSystem.h"
#include "core/net/SyncError.h"
#include "core/sync/SyncEngine.h"
#include "core/vault/VaultSettings.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/net/CurlHTTPClient.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/ApacheNextcloudServer.h"
#include "tests/support/TestFiles.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <memory>

namespace brivalen::test {

// The journal side of a run, recorded: which passes ran, in which order.
class RecordingJournalPasses final : public JournalSyncPasses {
public:
    QStringList calls;
    bool vaultFilesGoOn = true;

    bool syncVaultFiles(const std::optional<SyncVaultConflict> &, VaultSyncState &,
                        SyncOutcome &) override
    {
        calls.append("syncVaultFiles");
        return vaultFilesGoOn;
    }
    void syncJournalDeletions(SyncOutcome &) override { calls.append("syncJournalDeletions"); }
    void syncOpenJournal(VaultSyncState &, SyncOutcome &) override
    {
        calls.append("syncOpenJournal");
    }
    void publishOpenJournal() override { calls.append("publishOpenJournal"); }
};

// The real client, with a step of the test's own taken just before each request it names: a
// user editing a memo while the run is waiting for the server, say.
class ActingClient final : public HTTPClient {
public:
    using Step = std::function<void(const HTTPRequest &)>;

    ActingClient(std::shared_ptr<HTTPClient> inner, Step step)
        : m_inner(std::move(inner))
        , m_step(std::move(step))
    {
    }
    HTTPResponse send(const HTTPRequest &request, const CancellationCheck &cancelled) override
    {
        m_step(request);
        return m_inner->send(request, cancelled);
    }
    HTTPResponse download(const HTTPRequest &request, const QString &destination,
                          const CancellationCheck &cancelled) override
    {
        m_step(request);
        return m_inner->download(request, destination, cancelled);
    }

private:
    std::shared_ptr<HTTPClient> m_inner;
    Step m_step;
};

// What a test changes in an engine's configuration and collaborators before it is built.
using EngineAdjustment =
    std::function<void(SyncEngine::Configuration &, SyncEngine::Collaborators &)>;

// One device: its own vault, sync folder, state and identity.
class Device {
public:
    explicit Device(QString id)
        : m_id(std::move(id))
        , m_layout(m_folder.filePath("Vault"))
        , m_store(m_layout)
    {
    }

    const VaultLayout &layout() const { return m_layout; }
    const FileSystemMemoStore &store() const { return m_store; }
    QString syncFolder() const { return m_folder.filePath("Sync"); }
    FileSyncStateStore stateStore() const
    {
        return FileSyncStateStore(syncFolder() + "/state.json");
    }

    // A memo with an audio file of the given size and its true checksum.
    Memo addMemo(int number, qint64 bytes = 2000, const QDateTime &created = utc(2026, 3, 14, 9))
    {
        QByteArray audio(bytes, Qt::Uninitialized);
        for (qint64 i = 0; i < bytes; ++i)
            audio[i] = char(QRandomGenerator::global()->bounded(256));
        const QString staged = m_folder.filePath(QStringLiteral("staged-%1").arg(number));
        writeFile(staged, audio);
        MemoMetadata metadata = sampleMetadata(created.addSecs(number), number);
        metadata.audio.bytes = bytes;
        metadata.audio.sha256 = Sha256ChecksumProvider().checksumOfData(audio);
        return m_store.insert(staged, metadata);
    }

    std::unique_ptr<SyncEngine> engine(const QString &server, const ApacheNextcloudServer &peer,
                                       const QString &remoteRoot,
                                       std::shared_ptr<JournalSyncPasses> passes = {},
                                       qint64 threshold = 10485760,
                                       CancellationCheck cancelled = {},
                                       std::shared_ptr<SyncStateStore> otherStateStore = {}) const
    {
        EngineOptions options;
        options.passes = std::move(passes);
        options.threshold = threshold;
        options.cancelled = std::move(cancelled);
        options.stateStore = std::move(otherStateStore);
        return engine(server, peer, remoteRoot, std::move(options));
    }

    // What a test may change of the engine a device builds.
    struct EngineOptions {
        std::shared_ptr<JournalSyncPasses> passes;
        qint64 threshold = 10485760;
        qint64 maxPasses = 4;
        CancellationCheck cancelled;
        std::shared_ptr<SyncStateStore> stateStore;
        // Wraps the real client, to act while a request is on its way.
        std::function<std::shared_ptr<HTTPClient>(std::shared_ptr<HTTPClient>)> wrapClient;
        // Changes the configuration and collaborators last.
        EngineAdjustment adjust;
    };

    std::unique_ptr<SyncEngine> engine(const QString &server, const ApacheNextcloudServer &peer,
                                       const QString &remoteRoot, EngineOptions options) const
    {
        CurlHTTPClient::Policy policy;
        policy.caBundle = peer.rootCertificate();
        policy.timeout = 20;
        const NextcloudEndpoints endpoints(QUrl(server), peer.user());
        SyncEngine::Configuration configuration{remoteRoot,        brivalenUserAgent(), m_id,
                                                options.threshold, options.maxPasses,   2592000.0};
        SyncEngine::Collaborators collaborators;
        collaborators.client = std::make_shared<CurlHTTPClient>(policy);
        if (options.wrapClient)
            collaborators.client = options.wrapClient(std::move(collaborators.client));
        collaborators.stateStore =
            options.stateStore ? std::move(options.stateStore)
                               : std::make_shared<FileSyncStateStore>(syncFolder() + "/state.json");
        collaborators.checksum = std::make_shared<Sha256ChecksumProvider>();
        collaborators.clock = std::make_shared<SystemWallClock>();
        collaborators.journalPasses = std::move(options.passes);
        collaborators.cancelled = std::move(options.cancelled);
        if (options.adjust)
            options.adjust(configuration, collaborators);
        return std::make_unique<SyncEngine>(configuration, m_layout,
                                            NextcloudCredentials{endpoints, peer.password()},
                                            syncFolder() + "/scratch", collaborators);
    }

    // Changes the device's stored sync state.
    void editState(const std::function<void(VaultSyncState &)> &change) const
    {
        VaultSyncState state = *stateStore().load();
        change(state);
        stateStore().save(state);
    }

private:
    QTemporaryDir m_folder;
    QString m_id;
    VaultLayout m_layout;
    FileSystemMemoStore m_store;
};

// Every file below a folder, by relative path, with its bytes.
inline QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path.mid(folder.size()), readFile(path));
    }
    return files;
}

// Apache's ETags stay weak for a second after a change, and a weak tag never satisfies If-Match:
// between two devices' runs the files below a folder changed last are made older than that, as
// time would. Files already old keep their times, and so their ETags.
inline void ageFiles(const QString &folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray path = QFile::encodeName(it.next());
        struct stat status {};
        struct timespec times[2];
        clock_gettime(CLOCK_REALTIME, &times[0]);
        if (::stat(path.constData(), &status) != 0 || status.st_mtim.tv_sec < times[0].tv_sec - 3)
            continue;
        times[0].tv_sec -= 5;
        times[1] = times[0];
        utimensat(AT_FDCWD, path.constData(), times, 0);
    }
}

// One local server for a whole suite; each test works in its own remote folder.
class SyncServerFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!ApacheNextcloudServer::unavailableReason().isEmpty())
            return;
        s_server = new ApacheNextcloudServer();
        if (!s_server->start()) {
            s_error = s_server->error();
            delete s_server;
            s_server = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override
    {
        const QString reason = ApacheNextcloudServer::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << "local Nextcloud server unavailable: " << reason.toStdString();
        ASSERT_NE(s_server, nullptr) << s_error.toStdString();
        static int counter = 0;
        m_root = QStringLiteral("/Brivalen-%1").arg(++counter);
        control("reset", {});
    }

    ApacheNextcloudServer &server() { return *s_server; }
    const QString &remoteRoot() const { return m_root; }
    QString emulatedFolder() const { return s_server->emulatorFolder() + m_root; }
    QString apacheFolder() const { return s_server->davFolder() + m_root; }

    // Posts to the emulator's test-only control area.
    QByteArray control(const QString &route, const QJsonObject &body)
    {
        CurlHTTPClient::Policy policy;
        policy.caBundle = s_server->rootCertificate();
        HTTPRequest request;
        request.method = route == "log" ? HTTPRequest::Method::get : HTTPRequest::Method::post;
        request.url = QUrl(s_server->emulatorURL() + "/_control/" + route);
        request.body = HTTPRequest::Body::fromData(QJsonDocument(body).toJson());
        return CurlHTTPClient(policy).send(request).body;
    }
    // Writes a file on a server through WebDAV, creating its folders.
    void putRemote(const QString &base, const QString &path, const QByteArray &bytes)
    {
        CurlHTTPClient::Policy policy;
        policy.caBundle = s_server->rootCertificate();
        CurlHTTPClient client(policy);
        const NextcloudEndpoints endpoints(QUrl(base), s_server->user());
        const WebDAVRequests requests{
            endpoints, {endpoints, s_server->password()}, brivalenUserAgent()};
        const QStringList folders = WebDAVRequests::collectionPaths(path);
        for (qsizetype i = 0; i + 1 < folders.size(); ++i)
            client.send(requests.makeCollection(folders[i]));
        ASSERT_TRUE(client.send(requests.putJSON(path, bytes, std::nullopt, false)).isSuccess());
    }
    // Deletes a file on a server through WebDAV.
    void deleteRemote(const QString &base, const QString &path)
    {
        CurlHTTPClient::Policy policy;
        policy.caBundle = s_server->rootCertificate();
        const NextcloudEndpoints endpoints(QUrl(base), s_server->user());
        const WebDAVRequests requests{
            endpoints, {endpoints, s_server->password()}, brivalenUserAgent()};
        ASSERT_TRUE(CurlHTTPClient(policy).send(requests.delete_(path)).isSuccess());
    }
    void fault(const QJsonObject &fault) { control("fault", fault); }
    QJsonArray log() { return QJsonDocument::fromJson(control("log", {})).array(); }
    // The emulator's logged requests of one method, in order.
    QList<QJsonObject> requestsOf(const QString &method)
    {
        QList<QJsonObject> found;
        for (const QJsonValue &value : log()) {
            if (value["method"].toString() == method)
                found.append(value.toObject());
        }
        return found;
    }

private:
    static inline ApacheNextcloudServer *s_server = nullptr;
    static inline QString s_error;
    QString m_root;
};

} // namespace brivalen::test
