/*
 * Turns the verdict of ServerTrust::evaluate on a handshake into a yes or no, and keeps what
 * callers may ask for afterwards. A trusted connection leaves its key fingerprint in one map and a
 * refused one leaves a typed reason in another, both keyed by host and guarded by the same mutex.
 * After a failed connection, the caller collects the reason through takeRefusal, which hands it
 * out once.
 */
#include "platform/net/SessionInspector.h"

namespace brivalen {

SessionInspector::SessionInspector(const CertificateTrustSettings &trust,
                                   std::shared_ptr<CellularUsageMeter> meter,
                                   const QString &caBundle)
    : m_trust(trust)
    , m_meter(std::move(meter))
    , m_caBundle(caBundle)
{
}

bool SessionInspector::evaluateServerTrust(const QList<QByteArray> &chainDER, const QString &host)
{
    const ServerTrust::Result result = ServerTrust::evaluate(
        chainDER, host, m_trust, *ServerTrust::SystemAnchors::shared(m_caBundle));
    // Taken only after the evaluation, so reading the CA store on first use does not hold up
    // serverKey or takeRefusal on other threads.
    std::lock_guard guard(m_lock);
    switch (result.decision.kind) {
    case CertificateTrustDecision::Kind::trust:
        // Only a connection that goes on may teach us the server's key: a key seen on a
        // refused connection must never be offered for pinning.
        if (result.evaluation.serverPublicKey)
            m_serverKeys.insert(host, *result.evaluation.serverPublicKey);
        else
            m_serverKeys.remove(host);
        return true;
    // Inserting overwrites an earlier refusal, so takeRefusal answers the latest one for the host.
    case CertificateTrustDecision::Kind::reject:
        m_refusals.insert(host, ServerTrustPinMismatch(host));
        return false;
    case CertificateTrustDecision::Kind::askUser:
        m_refusals.insert(
            host, ServerTrustUntrustedCertificate(host, result.decision.authorityFingerprint,
                                                  result.authoritySummary));
        return false;
    }
    // A kind outside the three cases refuses the connection.
    return false;
}

void SessionInspector::finishedTransfer(qint64 bytes, bool overCellular)
{
    if (!m_meter || !overCellular || bytes < 1)
        return;
    m_meter->record(bytes, QDateTime::currentDateTime());
}

std::optional<QString> SessionInspector::serverKey(const QString &host) const
{
    std::lock_guard guard(m_lock);
    const auto found = m_serverKeys.constFind(host);
    if (found == m_serverKeys.cend())
        return std::nullopt;
    return found.value();
}

std::optional<SessionInspector::Refusal> SessionInspector::takeRefusal(const QString &host)
{
    std::lock_guard guard(m_lock);
    const auto found = m_refusals.find(host);
    if (found == m_refusals.end())
        return std::nullopt;
    Refusal refusal = found.value();
    // The refusal is copied out first, because erasing invalidates the iterator.
    m_refusals.erase(found);
    return refusal;
}

} // namespace brivalen
