#pragma once

#include <QString>

#include <exception>

namespace brivalen {

// A pinned public key did not match the server's key.
struct ServerTrustPinMismatch : std::exception {
    QString host;

    explicit ServerTrustPinMismatch(const QString &host = {})
        : host(host)
    {
    }
    const char *what() const noexcept override { return "ServerTrust.PinMismatch"; }
    bool operator==(const ServerTrustPinMismatch &other) const { return host == other.host; }
};

// The chain is not trusted; the user may accept the authority with this fingerprint.
struct ServerTrustUntrustedCertificate : std::exception {
    QString host;
    QString authorityFingerprint;
    QString authoritySummary;

    ServerTrustUntrustedCertificate(const QString &host = {}, const QString &fingerprint = {},
                                    const QString &summary = {})
        : host(host)
        , authorityFingerprint(fingerprint)
        , authoritySummary(summary)
    {
    }
    const char *what() const noexcept override { return "ServerTrust.UntrustedCertificate"; }
    // "Le certificat de <host> n'est pas reconnu. ...", in the application's language.
    QString description() const;
    bool operator==(const ServerTrustUntrustedCertificate &other) const
    {
        return host == other.host && authorityFingerprint == other.authorityFingerprint &&
               authoritySummary == other.authoritySummary;
    }
};

} // namespace brivalen
