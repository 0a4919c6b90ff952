#pragma once

#include "core/net/CellularPolicy.h"
#include "core/net/CertificateTrustPolicy.h"
#include "core/net/HTTPClient.h"
#include "platform/net/NetworkMedium.h"
#include "platform/net/SessionInspector.h"

#include <memory>
#include <mutex>
#include <vector>

namespace brivalen {

// The HTTP client of the application, over libcurl with OpenSSL. Blocking and safe to call
// from several threads at once. Redirects are not followed; the timeout is an idle timeout
// (no byte in either direction for that long), not a limit on the whole transfer; nothing is
// persisted (no cookies, no cache). Server certificates are decided by the client's
// SessionInspector; a refusal is thrown as ServerTrustPinMismatch or
// ServerTrustUntrustedCertificate by the first failing transfer to that host.
class CurlHTTPClient final : public HTTPClient {
public:
    struct Policy {
        // Absent: no metering and no cellular restriction.
        std::shared_ptr<CellularUsageMeter> meter;
        CertificateTrustSettings trust;
        double timeout = 60;
        // Where the link medium comes from; absent: never cellular, never offline. While it
        // reports the computer offline no request is started, and a transport failure is
        // notConnectedToInternet; neither holds for a server on the loopback interface.
        std::shared_ptr<NetworkMedium> medium;
        // A CA bundle that stands in for the system's anchors; empty: the system's own.
        QString caBundle;
    };

    // Bodies of send() and sendStreaming() above this size fail as malformed replies; download()
    // streams to disk.
    static constexpr qint64 maximumBodyBytes = qint64(512) * 1024 * 1024;

    explicit CurlHTTPClient(const Policy &policy);
    ~CurlHTTPClient() override;
    CurlHTTPClient(const CurlHTTPClient &) = delete;
    CurlHTTPClient &operator=(const CurlHTTPClient &) = delete;

    HTTPResponse send(const HTTPRequest &request, const CancellationCheck &cancelled = {}) override;
    HTTPResponse download(const HTTPRequest &request, const QString &destination,
                          const CancellationCheck &cancelled = {}) override;
    // The receiver is called from curl's write callback with each piece as it is received.
    HTTPResponse sendStreaming(const HTTPRequest &request, const BodyReceiver &receiver,
                               const CancellationCheck &cancelled = {}) override;

    SessionInspector &inspector() { return m_inspector; }
    const Policy &policy() const { return m_policy; }

private:
    struct Transfer;
    void *acquireHandle();
    void releaseHandle(void *handle);
    HTTPResponse perform(const HTTPRequest &request, Transfer &transfer);

    Policy m_policy;
    SessionInspector m_inspector;
    std::mutex m_handlesLock;
    std::vector<void *> m_idleHandles;
};

} // namespace brivalen
