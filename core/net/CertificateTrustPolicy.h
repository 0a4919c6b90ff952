#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace brivalen {

// Accepted authority fingerprints and pinned public-key fingerprints of a server account.
struct CertificateTrustSettings {
    QStringList acceptedAuthorities;
    QStringList pinnedPublicKeys;

    CertificateTrustSettings() = default;
    // Every entry is normalised, in the given order; duplicates are kept.
    CertificateTrustSettings(const QStringList &acceptedAuthorities,
                             const QStringList &pinnedPublicKeys);

    bool hasPinnedKeys() const { return !pinnedPublicKeys.isEmpty(); }

    QJsonObject toJson() const;
    // Both members required, arrays of strings; throws std::invalid_argument otherwise.
    static CertificateTrustSettings fromJson(const QJsonObject &object);

    bool operator==(const CertificateTrustSettings &) const = default;
};

// What to do with a TLS connection.
struct CertificateTrustDecision {
    enum class Kind { askUser, trust, reject };
    Kind kind = Kind::reject;
    QString authorityFingerprint; // askUser only: the top of the chain

    static CertificateTrustDecision askUser(const QString &fingerprint)
    {
        return {Kind::askUser, fingerprint};
    }
    static CertificateTrustDecision trust() { return {Kind::trust, {}}; }
    static CertificateTrustDecision reject() { return {Kind::reject, {}}; }
    bool operator==(const CertificateTrustDecision &) const = default;
};

namespace CertificateTrustPolicy {

// What the evaluation of a server's certificate chain found.
struct Evaluation {
    bool trustedBySystem = false;
    bool trustedByAcceptedAuthority = false;
    QStringList chain; // certificate fingerprints, leaf first
    std::optional<QString> serverPublicKey;
    bool operator==(const Evaluation &) const = default;
};

// Lower-case, keeping only 0-9 and a-f.
QString normalizedFingerprint(const QString &text);
// Upper-case pairs joined with ":".
QString displayFingerprint(const QString &text);
CertificateTrustDecision decide(const Evaluation &evaluation,
                                const CertificateTrustSettings &settings);

} // namespace CertificateTrustPolicy

} // namespace brivalen
