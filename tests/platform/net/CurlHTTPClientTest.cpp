#include "platform/net/CurlHTTPClient.h"
#include "core/net/HTTPTransportError.h"
#include "core/net/SyncError.h"
#include "core/net/WebDAVMultistatus.h"
#include "core/net/WebDAVMultistatusReply.h"
#include "core/net/WebDAVRequests.h"
#include "tests/platform/net/FakeNetworkMedium.h"
#include "tests/platform/net/NetServerFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utime.h>

#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <thread>

using namespace brivalen;
using namespace brivalen::test;

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives a file or a folder an older modification time.
bool dateBack(const QString &path, const QDateTime &when)
{
    const utimbuf times{when.toSecsSinceEpoch(), when.toSecsSinceEpoch()};
    return ::utime(QFile::encodeName(path).constData(), &times) == 0;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kind of transport error the call stops with; nothing if it went through or failed otherwise.
template <typename Call> std::optional<HTTPTransportError::Kind> transportFailure(Call &&call)
{
    try {
        call();
    } catch (const HTTPTransportError &error) {
        return error.kind();
    } catch (...) {
    }
    return std::nullopt;
}

// The sync error case the call stops with; nothing if it went through or failed otherwise.
template <typename Call> std::optional<SyncError::Case> syncFailure(Call &&call)
{
    try {
        call();
    } catch (const SyncError &error) {
        return error.errorCase();
    } catch (...) {
    }
    return std::nullopt;
}

// A plain HTTP server (on loopback, or on the IPv4 address given) that goes away in the middle of
// a request, as a server killed during an upload does: it answers the first requests of its one
// connection, reads the headers and the first bytes of the next one's body, then closes its
// listening socket and resets the connection.
class CuttingServer {
public:
    CuttingServer(int answered, qsizetype bodyBytesBeforeCut, std::function<void()> beforeCut = {},
                  const QHostAddress &host = QHostAddress(QHostAddress::LocalHost))
        : m_host(host)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(host.toIPv4Address());
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            ADD_FAILURE() << "no loopback socket";
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([=, this] { serve(answered, bodyBytesBeforeCut, beforeCut); });
    }
    ~CuttingServer()
    {
        closeListener();
        m_thread.join();
    }
    QString url() const
    {
        return QStringLiteral("http://%1:%2/f").arg(m_host.toString()).arg(m_port);
    }
    int connections() const { return m_connections; }

private:
    void closeListener()
    {
        if (const int listener = m_listener.exchange(-1); listener >= 0) {
            ::shutdown(listener, SHUT_RDWR);
            ::close(listener);
        }
    }

    // Reads up to the end of a request's headers; what came after them is left in `rest`.
    static bool readHeaders(int connection, QByteArray &rest)
    {
        QByteArray received = rest;
        char buffer[65536];
        while (!received.contains("\r\n\r\n")) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            received.append(buffer, got);
        }
        rest = received.mid(received.indexOf("\r\n\r\n") + 4);
        return true;
    }

    void serve(int answered, qsizetype bodyBytesBeforeCut, const std::function<void()> &beforeCut)
    {
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        ++m_connections;
        QByteArray rest;
        bool open = true;
        for (int i = 0; i < answered && open; ++i) {
            static const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
            open = readHeaders(connection, rest) &&
                   ::send(connection, reply, sizeof reply - 1, MSG_NOSIGNAL) > 0;
        }
        if (open && readHeaders(connection, rest)) {
            char buffer[65536];
            qsizetype body = rest.size();
            while (body < bodyBytesBeforeCut) {
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                body += got;
            }
        }
        if (beforeCut)
            beforeCut();
        closeListener();
        // Closed with the rest of the body unread and no lingering: the peer gets a reset.
        const linger abort{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(connection);
    }

    QHostAddress m_host;
    std::atomic<int> m_listener{-1};
    quint16 m_port = 0;
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

HTTPRequest plainRequest(HTTPRequest::Method method, const QString &url,
                         HTTPRequest::Body body = {})
{
    HTTPRequest request;
    request.method = method;
    request.url = QUrl(url);
    request.body = std::move(body);
    return request;
}

class CurlHTTPClientTest : public NetServerFixture {
protected:
    // A client that trusts the test CA as the system would.
    CurlHTTPClient::Policy trustedPolicy()
    {
        CurlHTTPClient::Policy policy;
        policy.caBundle = server().rootCertificate();
        policy.timeout = 10;
        return policy;
    }

    WebDAVRequests requests(const QString &base)
    {
        const NextcloudEndpoints endpoints(QUrl(base), server().user());
        return {endpoints, {endpoints, server().password()}, brivalenUserAgent()};
    }
    WebDAVRequests requests() { return requests(server().baseURL()); }
    QString davRoot() { return "/remote.php/dav/files/" + server().user(); }

    QTemporaryDir m_local;
};

} // namespace

TEST_F(CurlHTTPClientTest, UploadsFromFileListsAndReadsBack)
{
    CurlHTTPClient client(trustedPolicy());
    const QByteArray content = QByteArray("memo ").repeated(50000);
    const QString local = m_local.filePath("a.m4a");
    writeBytes(local, content);

    ASSERT_EQ(client.send(requests().makeCollection("/Brivalen")).status, 201);
    const HTTPResponse put = client.send(requests().putFile(
        QString::fromUtf8("/Brivalen/mémo 1.m4a"), local, content.size(), {}, {}));
    EXPECT_EQ(put.status, 201);
    EXPECT_EQ(readBytes(server().davFolder() + QString::fromUtf8("/Brivalen/mémo 1.m4a")), content);

    const HTTPResponse listing =
        client.send(requests().propfind("/Brivalen", WebDAVRequests::Depth::one));
    ASSERT_EQ(listing.status, 207);
    const WebDAVMultistatus parsed = WebDAVMultistatusParser::parse(listing.body, davRoot());
    ASSERT_EQ(parsed.entries.size(), 2u);
    EXPECT_EQ(parsed.entries[0].path, "/Brivalen");
    EXPECT_TRUE(parsed.entries[0].isCollection);
    EXPECT_EQ(parsed.entries[1].path, QString::fromUtf8("/Brivalen/mémo 1.m4a"));
    EXPECT_EQ(parsed.entries[1].contentLength, content.size());
    EXPECT_TRUE(parsed.anomalies.empty());

    const HTTPResponse get = client.send(requests().get(QString::fromUtf8("/Brivalen/mémo 1.m4a")));
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(get.body, content);
    ASSERT_TRUE(get.headerValue("etag").has_value());
    EXPECT_EQ(parsed.entries[1].etag, normalizeETag(*get.headerValue("etag")));

    const HTTPResponse json = client.send(requests().putJSON("/Brivalen/s.json", "{}", {}, true));
    EXPECT_EQ(json.status, 201);
    // If-None-Match "*" on an existing file: the conflict path's status, as a response.
    EXPECT_EQ(client.send(requests().putJSON("/Brivalen/s.json", "{}", {}, true)).status, 412);
    EXPECT_EQ(client.send(requests().move("/Brivalen/s.json", "/Brivalen/t.json")).status, 201);
    EXPECT_EQ(client.send(requests().delete_("/Brivalen/t.json")).status, 204);
    EXPECT_EQ(client.send(requests().get("/Brivalen/t.json")).status, 404);
}

// A listing read while it arrives, in many pieces, is the listing read from the whole body; an
// unsuccessful reply keeps its body and gives the receiver nothing.
TEST_F(CurlHTTPClientTest, MultistatusRepliesAreReadWhileTheyArrive)
{
    CurlHTTPClient client(trustedPolicy());
    ASSERT_EQ(client.send(requests().makeCollection("/Liste")).status, 201);
    // Apache gives a weak ETag to a file changed within the last second, so files written just now
    // would list differently from one reading to the next: they are dated an hour back.
    const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (int i = 0; i < 400; ++i) {
        const QString path =
            server().davFolder() + QString::fromUtf8("/Liste/mémo &amp; %1.m4a").arg(i);
        writeBytes(path, "audio");
        ASSERT_TRUE(dateBack(path, anHourAgo));
    }
    ASSERT_TRUE(dateBack(server().davFolder() + "/Liste", anHourAgo));
    const HTTPRequest listing = requests().propfind("/Liste", WebDAVRequests::Depth::one);

    const HTTPResponse whole = client.send(listing);
    ASSERT_EQ(whole.status, 207);
    qsizetype pieces = 0;
    QByteArray received;
    const HTTPResponse streamed = client.sendStreaming(listing, [&](QByteArrayView piece) {
        ++pieces;
        received += piece;
    });
    EXPECT_EQ(streamed.status, 207);
    EXPECT_TRUE(streamed.body.isEmpty());
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(received.size(), whole.body.size());

    const WebDAVMultistatusReply reply = WebDAVMultistatusReply::send(client, listing);
    EXPECT_EQ(reply.response().status, 207);
    const WebDAVMultistatus parsed = reply.multistatus(davRoot());
    EXPECT_EQ(parsed.entries.size(), 401u);
    EXPECT_EQ(parsed, WebDAVMultistatusParser::parse(whole.body, davRoot()));

    HTTPRequest anonymous = listing;
    anonymous.headers.remove("Authorization");
    const HTTPResponse refused =
        client.sendStreaming(anonymous, [&](QByteArrayView) { ADD_FAILURE(); });
    EXPECT_EQ(refused.status, 401);
    EXPECT_FALSE(refused.body.isEmpty());
}

TEST_F(CurlHTTPClientTest, ErrorStatusesAndRedirectsAreResponses)
{
    CurlHTTPClient client(trustedPolicy());
    HTTPRequest anonymous = requests().propfind("/", WebDAVRequests::Depth::zero);
    anonymous.headers.remove("Authorization");
    EXPECT_EQ(client.send(anonymous).status, 401);

    const HTTPResponse redirect =
        client.send({HTTPRequest::Method::get, QUrl(server().baseURL() + "/redirected"), {}, {}});
    EXPECT_EQ(redirect.status, 302);
    EXPECT_TRUE(redirect.headerValue("location")->endsWith("/remote.php/dav/files/alice"));
}

TEST_F(CurlHTTPClientTest, DownloadReplacesOnlyOnSuccess)
{
    CurlHTTPClient client(trustedPolicy());
    const QString local = m_local.filePath("up.bin");
    writeBytes(local, "new content");
    ASSERT_EQ(client.send(requests().putFile("/d.bin", local, 11, {}, {})).status, 201);

    const QString destination = m_local.filePath("d.bin");
    writeBytes(destination, "old content");
    const HTTPResponse missing = client.download(requests().get("/missing.bin"), destination);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(readBytes(destination), "old content");

    const HTTPResponse ok = client.download(requests().get("/d.bin"), destination);
    EXPECT_EQ(ok.status, 200);
    EXPECT_TRUE(ok.body.isEmpty());
    EXPECT_EQ(readBytes(destination), "new content");
    EXPECT_EQ(QDir(m_local.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"d.bin", "up.bin"}));
}

// A failed transfer or a failed replacement must leave the old file in place.
TEST_F(CurlHTTPClientTest, FailedDownloadKeepsTheOldFile)
{
    CurlHTTPClient::Policy policy = trustedPolicy();
    policy.timeout = 1;
    CurlHTTPClient client(policy);
    const QString destination = m_local.filePath("keep.bin");
    writeBytes(destination, "precious");
    try {
        client.download(
            {HTTPRequest::Method::get, QUrl(server().serviceURL() + "/stall?seconds=4"), {}, {}},
            destination);
        FAIL() << "the stalled download succeeded";
    } catch (const HTTPTransportError &error) {
        EXPECT_EQ(error.kind(), HTTPTransportError::Kind::timedOut);
    }
    EXPECT_EQ(readBytes(destination), "precious");

    // The destination cannot be replaced (a folder stands there): the error is thrown, nothing
    // is lost and no temporary file remains.
    const QString blocked = m_local.filePath("blocked");
    QDir().mkpath(blocked + "/inside");
    writeBytes(m_local.filePath("up.bin"), "x");
    CurlHTTPClient trusted(trustedPolicy());
    ASSERT_EQ(
        trusted.send(requests().putFile("/x.bin", m_local.filePath("up.bin"), 1, {}, {})).status,
        201);
    try {
        trusted.download(requests().get("/x.bin"), blocked);
        FAIL();
    } catch (const HTTPTransportError &error) {
        EXPECT_EQ(error.kind(), HTTPTransportError::Kind::fileSystem);
    }
    EXPECT_TRUE(QFileInfo(blocked + "/inside").isDir());
    EXPECT_EQ(QDir(m_local.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"keep.bin", "up.bin"}));
    EXPECT_EQ(transportFailure([&] {
                  trusted.download(requests().get("/x.bin"), m_local.filePath("none/x.bin"));
              }),
              HTTPTransportError::Kind::fileSystem);
}

TEST_F(CurlHTTPClientTest, ACancelledTransferStopsWithCancelled)
{
    CurlHTTPClient client(CurlHTTPClient::Policy{});
    std::atomic<bool> cancelled = false;
    const HTTPRequest slow{HTTPRequest::Method::get,
                           QUrl(server().serviceURL() + "/trickle?count=20&interval=0.2"),
                           {},
                           {}};
    // Cancelled once the first byte came in: the transfer stops long before its four seconds.
    try {
        client.send(slow, [&] {
            const bool stop = cancelled.load();
            cancelled = true;
            return stop;
        });
        FAIL() << "the transfer ran to its end";
    } catch (const SyncError &error) {
        EXPECT_EQ(error.errorCase(), SyncError::Case::cancelled);
    }
    EXPECT_EQ(syncFailure([&] {
                  client.download(slow, m_local.filePath("slow.bin"), [] { return true; });
              }),
              SyncError::Case::cancelled);
    EXPECT_FALSE(QFileInfo::exists(m_local.filePath("slow.bin")));
}

TEST_F(CurlHTTPClientTest, TimeoutIsAnIdleTimeout)
{
    CurlHTTPClient::Policy policy;
    policy.timeout = 1;
    CurlHTTPClient client(policy);
    // Slow but never quiet for a second: longer than the timeout in all, yet it succeeds.
    const HTTPResponse trickle =
        client.send({HTTPRequest::Method::get,
                     QUrl(server().serviceURL() + "/trickle?count=6&interval=0.4"),
                     {},
                     {}});
    EXPECT_EQ(trickle.status, 200);
    EXPECT_EQ(trickle.body, "xxxxxx");
    try {
        client.send(
            {HTTPRequest::Method::get, QUrl(server().serviceURL() + "/stall?seconds=4"), {}, {}});
        FAIL();
    } catch (const HTTPTransportError &error) {
        EXPECT_EQ(error.kind(), HTTPTransportError::Kind::timedOut);
    }
}

TEST_F(CurlHTTPClientTest, ReplyAnnouncedBeyondTheLimitIsRefusedAtOnce)
{
    // The server announces its body, sends a little of it and goes quiet: a reply announced
    // beyond the limit is refused on its headers, long before the idle timeout.
    const auto oversized = [&](qint64 length) {
        return HTTPRequest{HTTPRequest::Method::get,
                           QUrl(server().serviceURL() +
                                QStringLiteral("/oversized?seconds=30&length=%1").arg(length)),
                           {},
                           {}};
    };
    CurlHTTPClient::Policy patient;
    patient.timeout = 20;
    CurlHTTPClient client(patient);
    try {
        client.send(oversized(CurlHTTPClient::maximumBodyBytes + 1));
        FAIL();
    } catch (const SyncError &error) {
        EXPECT_EQ(error.errorCase(), SyncError::Case::malformedResponse);
    }
    // Announced exactly at the limit the body is read as it comes: here it stops coming.
    CurlHTTPClient::Policy quick;
    quick.timeout = 1;
    try {
        CurlHTTPClient(quick).send(oversized(CurlHTTPClient::maximumBodyBytes));
        FAIL();
    } catch (const HTTPTransportError &error) {
        EXPECT_EQ(error.kind(), HTTPTransportError::Kind::timedOut);
    }
    // The same client goes on with ordinary replies.
    const HTTPResponse ordinary =
        client.send({HTTPRequest::Method::get,
                     QUrl(server().serviceURL() + "/trickle?count=2&interval=0"),
                     {},
                     {}});
    EXPECT_EQ(ordinary.body, "xx");
}

TEST_F(CurlHTTPClientTest, UnknownAuthorityIsReportedOnceThenAccepted)
{
    CurlHTTPClient client(CurlHTTPClient::Policy{});
    const QString intermediate =
        ApacheNextcloudServer::opensslCertificateFingerprint(server().intermediateCertificate());
    try {
        client.send(requests().get("/"));
        FAIL();
    } catch (const ServerTrustUntrustedCertificate &refusal) {
        EXPECT_EQ(refusal, ServerTrustUntrustedCertificate("127.0.0.1", intermediate,
                                                           "Brivalen Test Intermediate CA"));
    }
    EXPECT_EQ(client.inspector().serverKey("127.0.0.1"), std::nullopt);
    // The refusal was reported: another failure to the host is translated as itself.
    try {
        client.send(requests("https://127.0.0.1:1").get("/"));
        FAIL();
    } catch (const HTTPTransportError &error) {
        EXPECT_EQ(error.kind(), HTTPTransportError::Kind::cannotConnectToHost);
    }
    try {
        client.send(requests().get("/"));
        FAIL();
    } catch (const ServerTrustUntrustedCertificate &) {
        // The new handshake was refused again and recorded again.
    }
    EXPECT_EQ(client.inspector().takeRefusal("127.0.0.1"), std::nullopt);

    // The user accepts the intermediate authority: a new client with it goes through.
    CurlHTTPClient::Policy accepted;
    accepted.trust = CertificateTrustSettings({intermediate}, {});
    CurlHTTPClient acceptedClient(accepted);
    EXPECT_EQ(acceptedClient.send(requests().propfind("/", WebDAVRequests::Depth::zero)).status,
              207);
    EXPECT_EQ(acceptedClient.inspector().serverKey("127.0.0.1"),
              ApacheNextcloudServer::opensslPublicKeyFingerprint(server().serverCertificate()));

    CurlHTTPClient::Policy selfSigned;
    selfSigned.trust = CertificateTrustSettings(
        {ApacheNextcloudServer::opensslCertificateFingerprint(server().selfSignedCertificate())},
        {});
    CurlHTTPClient selfSignedClient(selfSigned);
    EXPECT_EQ(
        selfSignedClient
            .send(requests(server().selfSignedURL()).propfind("/", WebDAVRequests::Depth::zero))
            .status,
        207);
}

TEST_F(CurlHTTPClientTest, PinnedKeyChangeIsRefusedAndNeverRecorded)
{
    const QString firstKey =
        ApacheNextcloudServer::opensslPublicKeyFingerprint(server().serverCertificate());
    CurlHTTPClient::Policy policy = trustedPolicy();
    policy.trust = CertificateTrustSettings({}, {firstKey});
    CurlHTTPClient client(policy);
    EXPECT_EQ(client.send(requests().propfind("/", WebDAVRequests::Depth::zero)).status, 207);
    EXPECT_EQ(client.inspector().serverKey("127.0.0.1"), firstKey);

    // The same host now presents another key: refused, and the new key is not recorded, so
    // no pinning action can pick it up.
    try {
        client.send(requests(server().secondKeyURL()).get("/"));
        FAIL();
    } catch (const ServerTrustPinMismatch &mismatch) {
        EXPECT_EQ(mismatch.host, "127.0.0.1");
    }
    EXPECT_EQ(client.inspector().serverKey("127.0.0.1"), firstKey);

    // Pinning the second key instead: the system-trusted chain with that key goes through.
    policy.trust = CertificateTrustSettings({}, {ApacheNextcloudServer::opensslPublicKeyFingerprint(
                                                    server().secondServerCertificate())});
    CurlHTTPClient second(policy);
    EXPECT_EQ(
        second.send(requests(server().secondKeyURL()).propfind("/", WebDAVRequests::Depth::zero))
            .status,
        207);
}

TEST_F(CurlHTTPClientTest, CellularGateAndMeter)
{
    const QDateTime now = QDateTime::currentDateTime();
    auto medium = std::make_shared<FakeNetworkMedium>(true);
    CurlHTTPClient::Policy policy = trustedPolicy();
    policy.medium = medium;

    policy.meter =
        std::make_shared<CellularUsageMeter>(CellularPolicy::wifiOnly(), m_local.filePath("w"));
    try {
        CurlHTTPClient(policy).send(requests().get("/"));
        FAIL();
    } catch (const HTTPTransportError &error) {
        EXPECT_EQ(error.kind(), HTTPTransportError::Kind::cellularNotAllowed);
    }

    policy.meter =
        std::make_shared<CellularUsageMeter>(CellularPolicy::capped(1), m_local.filePath("c"));
    CurlHTTPClient capped(policy);
    EXPECT_EQ(capped.send(requests().propfind("/", WebDAVRequests::Depth::zero)).status, 207);
    const qint64 counted = policy.meter->allowance().usedThisMonth(now);
    EXPECT_GT(counted, 100);
    EXPECT_TRUE(policy.meter->allowance().isCapReached(now));
    EXPECT_EQ(transportFailure([&] { capped.send(requests().get("/")); }),
              HTTPTransportError::Kind::cellularNotAllowed);
    // The refused request was never sent: nothing more was counted.
    EXPECT_EQ(policy.meter->allowance().usedThisMonth(now), counted);

    // Over Wi-Fi nothing is gated or counted.
    medium->setCellular(false);
    EXPECT_EQ(capped.send(requests().propfind("/", WebDAVRequests::Depth::zero)).status, 207);
    EXPECT_EQ(policy.meter->allowance().usedThisMonth(now), counted);

    // Without a meter cellular is never restricted.
    medium->setCellular(true);
    policy.meter.reset();
    EXPECT_EQ(
        CurlHTTPClient(policy).send(requests().propfind("/", WebDAVRequests::Depth::zero)).status,
        207);
}

TEST_F(CurlHTTPClientTest, ConcurrentTransfers)
{
    CurlHTTPClient client(trustedPolicy());
    std::vector<std::future<qint64>> results;
    for (int i = 0; i < 8; ++i) {
        results.push_back(std::async(std::launch::async, [&, i] {
            const QString path = QString("/c%1.json").arg(i);
            client.send(requests().putJSON(path, QByteArray::number(i), {}, false));
            return qint64(client.send(requests().get(path)).body.toInt());
        }));
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(results[size_t(i)].get(), i);
}

TEST_F(CurlHTTPClientTest, UnreachableServerIsATransportError)
{
    CurlHTTPClient::Policy policy;
    policy.timeout = 5;
    CurlHTTPClient client(policy);
    try {
        client.send(requests("https://127.0.0.1:1").get("/"));
        FAIL();
    } catch (const HTTPTransportError &error) {
        EXPECT_EQ(error.kind(), HTTPTransportError::Kind::cannotConnectToHost);
    }
    EXPECT_EQ(transportFailure([&] {
                  client.send(requests().putFile("/x", m_local.filePath("absent"), 1, {}, {}));
              }),
              HTTPTransportError::Kind::fileSystem);
}

// A server killed in the middle of an upload: whether the request went out on a fresh connection
// or on one a former request had used (which curl retries on a fresh one, refused), the
// connection was lost; that is not a server that never answered.
TEST(CurlHTTPClientCutTest, AServerGoneInTheMiddleOfAnUploadLostTheConnection)
{
    QTemporaryDir folder;
    const QString upload = folder.filePath("upload.bin");
    writeBytes(upload, QByteArray(8 * 1024 * 1024, 'u'));
    CurlHTTPClient::Policy policy;
    policy.timeout = 10;
    CurlHTTPClient client(policy);
    for (const int answeredFirst : {0, 1}) {
        SCOPED_TRACE(answeredFirst ? "on a used connection" : "on a fresh connection");
        CuttingServer server(answeredFirst, 64 * 1024);
        if (answeredFirst)
            ASSERT_EQ(client.send(plainRequest(HTTPRequest::Method::get, server.url())).status,
                      200);
        EXPECT_EQ(transportFailure([&] {
                      client.send(plainRequest(HTTPRequest::Method::put, server.url(),
                                               HTTPRequest::Body::fromFile(upload)));
                  }),
                  HTTPTransportError::Kind::networkConnectionLost);
    }
}

// An address of this computer on a link other than the loopback, where it has one.
std::optional<QHostAddress> linkAddress()
{
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() &&
            !address.isLinkLocal())
            return address;
    return std::nullopt;
}

// While the system reports no network no request is started, and a transfer that fails once it
// reports none failed for being offline; a server on the loopback interface is reached all the
// same, its failures its own.
TEST(CurlHTTPClientCutTest, OfflineAsTheSystemReportsIt)
{
    auto medium = std::make_shared<FakeNetworkMedium>();
    CurlHTTPClient::Policy policy;
    policy.timeout = 10;
    policy.medium = medium;
    CurlHTTPClient client(policy);

    {
        SCOPED_TRACE("on the loopback interface");
        CuttingServer server(1, 10, [&] { medium->setOffline(true); });
        medium->setOffline(true);
        EXPECT_EQ(client.send(plainRequest(HTTPRequest::Method::get, server.url())).status, 200);
        EXPECT_EQ(server.connections(), 1);
        EXPECT_EQ(transportFailure([&] {
                      client.send(plainRequest(HTTPRequest::Method::put, server.url(),
                                               HTTPRequest::Body::fromData(QByteArray(4096, 'b'))));
                  }),
                  HTTPTransportError::Kind::networkConnectionLost);
        for (const char *name :
             {"http://localhost:9/f", "http://[::1]:9/f", "http://127.0.0.2:9/f"})
            EXPECT_NE(transportFailure(
                          [&] { client.send(plainRequest(HTTPRequest::Method::get, name)); }),
                      HTTPTransportError::Kind::notConnectedToInternet)
                << name;
    }

    // A server elsewhere (an address kept for documentation, which nothing answers): no request.
    medium->setOffline(true);
    EXPECT_EQ(transportFailure([&] {
                  client.send(plainRequest(HTTPRequest::Method::get, "http://203.0.113.1:9/f"));
              }),
              HTTPTransportError::Kind::notConnectedToInternet);

    const std::optional<QHostAddress> link = linkAddress();
    if (!link)
        GTEST_SKIP() << "this computer has no address beyond the loopback interface";
    SCOPED_TRACE("on " + link->toString().toStdString());
    medium->setOffline(false);
    CuttingServer server(
        1, 10, [&] { medium->setOffline(true); }, *link);
    const HTTPRequest get = plainRequest(HTTPRequest::Method::get, server.url());
    medium->setOffline(true);
    EXPECT_EQ(transportFailure([&] { client.send(get); }),
              HTTPTransportError::Kind::notConnectedToInternet);
    EXPECT_EQ(server.connections(), 0);

    medium->setOffline(false);
    EXPECT_EQ(client.send(get).status, 200);
    // The network goes as the server is being sent a body.
    EXPECT_EQ(transportFailure([&] {
                  client.send(plainRequest(HTTPRequest::Method::put, server.url(),
                                           HTTPRequest::Body::fromData(QByteArray(4096, 'b'))));
              }),
              HTTPTransportError::Kind::notConnectedToInternet);
    EXPECT_EQ(server.connections(), 1);
}
