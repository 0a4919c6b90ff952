#pragma once

#include "core/net/CellularPolicy.h"
#include "core/net/CertificateTrustPolicy.h"
#include "core/net/ServerTrustErrors.h"
#include "platform/net/ServerTrust.h"

#include <QHash>

#include <memory>
#include <mutex>
#include <optional>
#include <variant>

namespace brivalen {

// Answers the TLS server-trust checks of one HTTP client, remembers per host the refusal it
// made and the server key of trusted connections, and reports cellular bytes to the meter.
class SessionInspector {
public:
    using Refusal = std::variant<ServerTrustPinMismatch, ServerTrustUntrustedCertificate>;

    SessionInspector(const CertificateTrustSettings &trust,
                     std::shared_ptr<CellularUsageMeter> meter, const QString &caBundle = {});

    // The server-trust challenge of one TLS handshake; true lets the connection go on.
    bool evaluateServerTrust(const QList<QByteArray> &chainDER, const QString &host);
    // The bytes of a finished transfer; recorded when it went over a cellular link.
    void finishedTransfer(qint64 bytes, bool overCellular);

    // The key fingerprint of the last trusted connection to the host.
    std::optional<QString> serverKey(const QString &host) const;
    // Removes and answers the refusal recorded for the host, if any.
    std::optional<Refusal> takeRefusal(const QString &host);

    const CertificateTrustSettings &trust() const { return m_trust; }

private:
    CertificateTrustSettings m_trust;
    std::shared_ptr<CellularUsageMeter> m_meter;
    // The anchors are read at the first handshake, never as the client is made.
    QString m_caBundle;
    mutable std::mutex m_lock;
    QHash<QString, Refusal> m_refusals;
    QHash<QString, QString> m_serverKeys;
};

} // namespace brivalen
