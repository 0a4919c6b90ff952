#pragma once

#include "core/net/CertificateTrustPolicy.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace brivalen {

// Evaluation of a server's certificate chain against the system's anchors, the accepted
// authorities and the pinned keys. Fingerprints: SHA-256 of a certificate's DER bytes; for a
// server key, SHA-256 of the key's external representation (PKCS #1 for RSA, the uncompressed
// point for elliptic-curve keys), never of its SubjectPublicKeyInfo.
namespace ServerTrust {

struct Result {
    CertificateTrustDecision decision;
    CertificateTrustPolicy::Evaluation evaluation;
    QString authoritySummary;
};

// The trust anchors of the system (the distribution's CA store), or those of a CA bundle file
// that stands in for it. Reading them parses every certificate of the store: a client takes the
// process's one copy through shared(), read by the first evaluation that needs it.
class SystemAnchors {
public:
    explicit SystemAnchors(const QString &caBundle = {});
    // The anchors of the system, or of the bundle, read on the first call for it (on the calling
    // thread, which a TLS handshake never runs on the main one) and kept for the process.
    static std::shared_ptr<const SystemAnchors> shared(const QString &caBundle = {});
    ~SystemAnchors();
    SystemAnchors(const SystemAnchors &) = delete;
    SystemAnchors &operator=(const SystemAnchors &) = delete;

    void *store() const; // an OpenSSL X509_STORE

private:
    void *m_store;
};

// chainDER: the certificates the server presented, leaf first.
Result evaluate(const QList<QByteArray> &chainDER, const QString &host,
                const CertificateTrustSettings &settings, const SystemAnchors &anchors);

// The DER bytes of an OpenSSL X509 certificate; empty when it cannot be encoded.
QByteArray certificateDER(const void *certificate);
QString certificateFingerprint(const QByteArray &der);
std::optional<QString> publicKeyFingerprint(const QByteArray &certificateDER);
// The one-line summary of a certificate: its common name, else its organisation.
std::optional<QString> subjectSummary(const QByteArray &certificateDER);

} // namespace ServerTrust

} // namespace brivalen
