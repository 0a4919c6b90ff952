#include "platform/net/CurlHTTPClient.h"

#include "core/net/HTTPTransportError.h"
#include "core/net/NextcloudEndpoints.h"
#include "core/net/SyncError.h"
#include "platform/net/ServerTrust.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTemporaryFile>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace brivalen {

namespace {

void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A connection the server reset or dropped, whatever the step of the exchange (the TLS
// handshake included) at which that happened.
bool droppedByServer(long osError)
{
    return osError == ECONNRESET || osError == ECONNABORTED || osError == EPIPE;
}

// requestUnderWay: a connection to the server carried this request (curl's pre-request step ran).
HTTPTransportError transportError(CURLcode code, const char *message, long osError,
                                  bool requestUnderWay)
{
    using Kind = HTTPTransportError::Kind;
    Kind kind = Kind::other;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        kind = Kind::cannotFindHost;
        break;
    case CURLE_COULDNT_CONNECT:
        kind = Kind::cannotConnectToHost;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        kind = Kind::timedOut;
        break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        kind = Kind::networkConnectionLost;
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        kind = Kind::secureConnectionFailed;
        break;
    case CURLE_READ_ERROR:
    case CURLE_WRITE_ERROR:
        kind = Kind::fileSystem;
        break;
    default:
        break;
    }
    // An upload cut off by the server cannot be rewound for curl's own retry: the connection
    // was lost all the same.
    if (code == CURLE_SEND_FAIL_REWIND || (kind != Kind::fileSystem && droppedByServer(osError)))
        kind = Kind::networkConnectionLost;
    else if (kind != Kind::fileSystem && osError == ECONNREFUSED)
        kind = Kind::cannotConnectToHost;
    // A request whose connection died under way is retried by curl on a fresh connection; a
    // server killed in the middle of the request refuses that one: its connection was lost.
    if (kind == Kind::cannotConnectToHost && requestUnderWay)
        kind = Kind::networkConnectionLost;
    const QString text =
        QString::fromUtf8(message && *message ? message : curl_easy_strerror(code));
    return HTTPTransportError(kind, text);
}

// A transport failure while the system reports no network at all: the computer is offline,
// whatever step of the exchange failed.
HTTPTransportError offlineAware(const NetworkMedium *medium, HTTPTransportError error)
{
    using Kind = HTTPTransportError::Kind;
    switch (error.kind()) {
    case Kind::cannotFindHost:
    case Kind::cannotConnectToHost:
    case Kind::timedOut:
    case Kind::networkConnectionLost:
    case Kind::secureConnectionFailed:
        if (medium && medium->isOffline())
            return HTTPTransportError(Kind::notConnectedToInternet, error.detail());
        return error;
    default:
        return error;
    }
}

// A host on this computer's loopback interface: a literal loopback address, or "localhost" and
// the names below it, which never leave the computer whatever network it is on.
bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
        host.endsWith(QLatin1String(".localhost"), Qt::CaseInsensitive))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void flushFolder(const QString &folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

// The state of one transfer, shared with curl's callbacks.
struct CurlHTTPClient::Transfer {
    SessionInspector *inspector = nullptr;
    QString host;
    HTTPHeaders headers;
    QByteArray body;
    bool bodyTooLarge = false;
    QFile *upload = nullptr;
    QFile *sink = nullptr; // download target; the body is not kept in memory
    bool sinkFailed = false;
    // Takes the body of a 2xx response instead of the body above.
    const BodyReceiver *receiver = nullptr;
    qint64 received = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Idle timeout: the last moment a byte moved in either direction.
    std::chrono::steady_clock::duration idleLimit{};
    std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
    curl_off_t lastReceived = 0;
    curl_off_t lastSent = 0;
    bool idleTimedOut = false;
    int status = 0; // of the response whose headers are being read
    bool requestUnderWay = false;

    // send() keeps the body in memory: a final response whose Content-Length announces more
    // than it may keep is refused at once. Downloads stream to disk and have no such limit.
    bool announcesTooLargeBody() const
    {
        if (sink || status < 200 || status == 204 || status == 304)
            return false;
        const auto length =
            HTTPResponse{status, headers, {}}.headerValue(QStringLiteral("Content-Length"));
        bool ok = false;
        const qint64 announced = length ? length->toLongLong(&ok) : 0;
        return ok && announced > maximumBodyBytes;
    }
    CancellationCheck cancelled;

    static int progress(void *user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent)
    {
        auto *transfer = static_cast<Transfer *>(user);
        if (transfer->cancelled && transfer->cancelled())
            return 1;
        const auto now = std::chrono::steady_clock::now();
        if (received != transfer->lastReceived || sent != transfer->lastSent) {
            transfer->lastReceived = received;
            transfer->lastSent = sent;
            transfer->lastActivity = now;
            return 0;
        }
        if (now - transfer->lastActivity > transfer->idleLimit) {
            transfer->idleTimedOut = true;
            return 1;
        }
        return 0;
    }

    static int beforeRequest(void *user, char *, char *, int, int)
    {
        static_cast<Transfer *>(user)->requestUnderWay = true;
        return CURL_PREREQFUNC_OK;
    }

    static size_t header(char *data, size_t size, size_t count, void *user)
    {
        auto *transfer = static_cast<Transfer *>(user);
        const size_t length = size * count;
        const QByteArray line = QByteArray(data, qsizetype(length)).trimmed();
        if (line.startsWith("HTTP/")) {
            // A new response begins (after an interim 1xx): its headers replace the old ones.
            transfer->headers.clear();
            const QList<QByteArray> parts = line.split(' ');
            transfer->status = parts.size() > 1 ? parts.at(1).toInt() : 0;
        } else if (line.isEmpty()) {
            if (transfer->announcesTooLargeBody()) {
                transfer->bodyTooLarge = true;
                return 0;
            }
        } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
            const QString name = QString::fromLatin1(line.left(colon).trimmed());
            const QString value = QString::fromUtf8(line.mid(colon + 1).trimmed());
            const auto existing = transfer->headers.find(name);
            if (existing != transfer->headers.end())
                existing.value() += QStringLiteral(", ") + value;
            else
                transfer->headers.insert(name, value);
        }
        return length;
    }

    static size_t write(char *data, size_t size, size_t count, void *user)
    {
        auto *transfer = static_cast<Transfer *>(user);
        const size_t length = size * count;
        if (transfer->sink) {
            if (transfer->sink->write(data, qint64(length)) != qint64(length)) {
                transfer->sinkFailed = true;
                return 0;
            }
            return length;
        }
        if (transfer->received + qint64(length) > maximumBodyBytes) {
            transfer->bodyTooLarge = true;
            return 0;
        }
        transfer->received += qint64(length);
        if (transfer->receiver && transfer->status >= 200 && transfer->status < 300) {
            (*transfer->receiver)(QByteArrayView(data, qsizetype(length)));
            return length;
        }
        transfer->body.append(data, qsizetype(length));
        return length;
    }

    static size_t read(char *buffer, size_t size, size_t count, void *user)
    {
        auto *transfer = static_cast<Transfer *>(user);
        const qint64 got = transfer->upload->read(buffer, qint64(size * count));
        return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
    }

    // Every TLS handshake: the whole chain is decided by the inspector, not by curl.
    static int verifyChain(X509_STORE_CTX *context, void *user)
    {
        auto *transfer = static_cast<Transfer *>(user);
        QList<QByteArray> chain;
        X509 *leaf = X509_STORE_CTX_get0_cert(context);
        if (leaf)
            chain.append(ServerTrust::certificateDER(leaf));
        STACK_OF(X509) *presented = X509_STORE_CTX_get0_untrusted(context);
        for (int i = 0; presented && i < sk_X509_num(presented); ++i) {
            X509 *certificate = sk_X509_value(presented, i);
            if (!leaf || X509_cmp(certificate, leaf) != 0)
                chain.append(ServerTrust::certificateDER(certificate));
        }
        if (transfer->inspector->evaluateServerTrust(chain, transfer->host)) {
            X509_STORE_CTX_set_error(context, X509_V_OK);
            return 1;
        }
        X509_STORE_CTX_set_error(context, X509_V_ERR_APPLICATION_VERIFICATION);
        return 0;
    }

    static CURLcode configureTLS(CURL *, void *sslContext, void *user)
    {
        SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX *>(sslContext), &verifyChain, user);
        return CURLE_OK;
    }
};

CurlHTTPClient::CurlHTTPClient(const Policy &policy)
    : m_policy(policy)
    , m_inspector(policy.trust, policy.meter, policy.caBundle)
{
    initialiseCurl();
}

CurlHTTPClient::~CurlHTTPClient()
{
    for (void *handle : m_idleHandles)
        curl_easy_cleanup(static_cast<CURL *>(handle));
}

void *CurlHTTPClient::acquireHandle()
{
    {
        std::lock_guard guard(m_handlesLock);
        if (!m_idleHandles.empty()) {
            void *handle = m_idleHandles.back();
            m_idleHandles.pop_back();
            return handle;
        }
    }
    return curl_easy_init();
}

void CurlHTTPClient::releaseHandle(void *handle)
{
    // A reset handle keeps its open connections for the next request.
    curl_easy_reset(static_cast<CURL *>(handle));
    std::lock_guard guard(m_handlesLock);
    m_idleHandles.push_back(handle);
}

HTTPResponse CurlHTTPClient::send(const HTTPRequest &request, const CancellationCheck &cancelled)
{
    Transfer transfer;
    transfer.cancelled = cancelled;
    return perform(request, transfer);
}

HTTPResponse CurlHTTPClient::sendStreaming(const HTTPRequest &request, const BodyReceiver &receiver,
                                           const CancellationCheck &cancelled)
{
    Transfer transfer;
    transfer.receiver = &receiver;
    transfer.cancelled = cancelled;
    return perform(request, transfer);
}

HTTPResponse CurlHTTPClient::download(const HTTPRequest &request, const QString &destination,
                                      const CancellationCheck &cancelled)
{
    // The body goes to a temporary file beside the destination, which replaces the old file
    // by a rename only once the transfer succeeded: a failure leaves the old file as it was.
    const QFileInfo target(destination);
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".") + target.fileName() +
                                                           QStringLiteral(".download-XXXXXX")));
    if (!temporary.open())
        throw HTTPTransportError(HTTPTransportError::Kind::fileSystem,
                                 temporary.errorString() + QStringLiteral(": ") + destination);
    Transfer transfer;
    transfer.sink = &temporary;
    transfer.cancelled = cancelled;
    HTTPResponse response = perform(request, transfer);
    response.body.clear();
    if (!response.isSuccess())
        return response;
    if (!temporary.flush() || ::fsync(temporary.handle()) != 0)
        throw HTTPTransportError(HTTPTransportError::Kind::fileSystem,
                                 temporary.errorString() + QStringLiteral(": ") + destination);
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw HTTPTransportError(HTTPTransportError::Kind::fileSystem,
                                 QString::fromLocal8Bit(std::strerror(errno)) +
                                     QStringLiteral(": ") + destination);
    temporary.setAutoRemove(false);
    flushFolder(target.absolutePath());
    return response;
}

HTTPResponse CurlHTTPClient::perform(const HTTPRequest &request, Transfer &transfer)
{
    transfer.inspector = &m_inspector;
    transfer.host = request.url.host(QUrl::FullyDecoded);
    // A server on the loopback interface is reachable whatever the system says of the network:
    // its requests are never held or failed for being offline.
    const NetworkMedium *offlineMedium =
        isLoopbackHost(transfer.host) ? nullptr : m_policy.medium.get();

    // Offline, as the system reports it: no request is started.
    if (offlineMedium && offlineMedium->isOffline())
        throw HTTPTransportError(HTTPTransportError::Kind::notConnectedToInternet,
                                 QStringLiteral("the system reports no network"));
    // The cellular gate: with only a cellular link up, the policy decides now.
    if (m_policy.meter && m_policy.medium && m_policy.medium->isCellular() &&
        !m_policy.meter->allowance().allowsCellular(QDateTime::currentDateTime()))
        throw HTTPTransportError(HTTPTransportError::Kind::cellularNotAllowed,
                                 QStringLiteral("cellular access not allowed by the policy"));

    QFile upload;
    if (request.body.kind == HTTPRequest::Body::Kind::file) {
        upload.setFileName(request.body.filePath);
        if (!upload.open(QIODevice::ReadOnly))
            throw HTTPTransportError(HTTPTransportError::Kind::fileSystem,
                                     upload.errorString() + QStringLiteral(": ") +
                                         request.body.filePath);
        transfer.upload = &upload;
    }

    CURL *curl = static_cast<CURL *>(acquireHandle());
    if (!curl)
        throw HTTPTransportError(HTTPTransportError::Kind::other, QStringLiteral("curl_easy_init"));
    struct HandleReturn {
        CurlHTTPClient *client;
        CURL *curl;
        curl_slist *headers = nullptr;
        ~HandleReturn()
        {
            curl_slist_free_all(headers);
            client->releaseHandle(curl);
        }
    } handleReturn{this, curl};

    const QByteArray url = request.url.toEncoded();
    const QByteArray method = HTTPRequest::rawValue(request.method).toLatin1();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    // Idle timeout: connecting, and any stretch without a byte moving, may last this long;
    // a long transfer that keeps moving is never cut.
    transfer.idleLimit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(m_policy.timeout));
    transfer.lastActivity = std::chrono::steady_clock::now();
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_policy.timeout * 1000));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &Transfer::beforeRequest);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);

    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    if (!m_policy.caBundle.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(m_policy.caBundle).constData());
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &Transfer::configureTLS);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &transfer);

    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);

    // Headers exactly as the builder wrote them; curl adds none of its own where we decide.
    bool hasUserAgent = false;
    bool hasContentType = false;
    bool hasExpect = false;
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
        const QString lowered = it.key().toLower();
        hasUserAgent = hasUserAgent || lowered == QLatin1String("user-agent");
        hasContentType = hasContentType || lowered == QLatin1String("content-type");
        hasExpect = hasExpect || lowered == QLatin1String("expect");
        const QByteArray line = it.value().isEmpty()
                                    ? it.key().toUtf8() + ';'
                                    : it.key().toUtf8() + ": " + it.value().toUtf8();
        handleReturn.headers = curl_slist_append(handleReturn.headers, line.constData());
    }
    if (!hasExpect)
        handleReturn.headers = curl_slist_append(handleReturn.headers, "Expect:");
    if (!hasUserAgent)
        curl_easy_setopt(curl, CURLOPT_USERAGENT, brivalenUserAgent().toUtf8().constData());

    switch (request.body.kind) {
    case HTTPRequest::Body::Kind::data:
        if (!hasContentType)
            handleReturn.headers = curl_slist_append(handleReturn.headers, "Content-Type:");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.data.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data.constData());
        break;
    case HTTPRequest::Body::Kind::file:
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Transfer::read);
        curl_easy_setopt(curl, CURLOPT_READDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.size()));
        break;
    case HTTPRequest::Body::Kind::none:
        if (request.method == HTTPRequest::Method::post ||
            request.method == HTTPRequest::Method::put) {
            // An empty body, announced with a length of zero.
            if (!hasContentType)
                handleReturn.headers = curl_slist_append(handleReturn.headers, "Content-Type:");
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(0));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
        }
        break;
    }
    if (request.method != HTTPRequest::Method::get ||
        request.body.kind != HTTPRequest::Body::Kind::none)
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handleReturn.headers);

    const CURLcode code = curl_easy_perform(curl);

    // Metering: every finished transfer, failed ones included.
    curl_off_t sent = 0;
    curl_off_t received = 0;
    long requestHeaders = 0;
    long responseHeaders = 0;
    curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &sent);
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(curl, CURLINFO_REQUEST_SIZE, &requestHeaders);
    curl_easy_getinfo(curl, CURLINFO_HEADER_SIZE, &responseHeaders);
    m_inspector.finishedTransfer(qint64(sent) + qint64(received) + requestHeaders + responseHeaders,
                                 m_policy.medium && m_policy.medium->isCellular());

    if (code != CURLE_OK) {
        if (transfer.idleTimedOut)
            throw offlineAware(offlineMedium,
                               HTTPTransportError(HTTPTransportError::Kind::timedOut,
                                                  QStringLiteral("no data for the idle timeout")));
        if (code == CURLE_ABORTED_BY_CALLBACK)
            throw SyncError::cancelled();
        if (transfer.bodyTooLarge)
            throw SyncError::malformedResponse(QStringLiteral("réponse trop volumineuse"));
        if (transfer.sinkFailed)
            throw HTTPTransportError(HTTPTransportError::Kind::fileSystem,
                                     transfer.sink->errorString());
        // A trust refusal for this host is reported once, by the first failing transfer.
        if (const auto refusal = m_inspector.takeRefusal(transfer.host)) {
            if (const auto *mismatch = std::get_if<ServerTrustPinMismatch>(&*refusal))
                throw *mismatch;
            throw std::get<ServerTrustUntrustedCertificate>(*refusal);
        }
        long osError = 0;
        curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osError);
        throw offlineAware(offlineMedium, transportError(code, transfer.errorBuffer, osError,
                                                         transfer.requestUnderWay));
    }

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status <= 0)
        throw SyncError::malformedResponse(QStringLiteral("réponse non HTTP"));
    return HTTPResponse{status, transfer.headers, transfer.body};
}

} // namespace brivalen
