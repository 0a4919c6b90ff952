#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace brivalen::test {

// A local Nextcloud stand-in for one test: Apache httpd serving the account's WebDAV folder
// over TLS (certificates from a test CA made at start), with the login flow and the OCS
// capabilities served by a small service behind it. Started by start(), stopped on destruction.
class ApacheNextcloudServer {
public:
    ApacheNextcloudServer() = default;
    ~ApacheNextcloudServer();
    ApacheNextcloudServer(const ApacheNextcloudServer &) = delete;
    ApacheNextcloudServer &operator=(const ApacheNextcloudServer &) = delete;

    // Why the server cannot run on this machine (empty when it can); tests skip with it.
    static QString unavailableReason();
    // Starts everything; false with error() when it failed.
    bool start();
    QString error() const { return m_error; }

    QString user() const { return m_info.value("user").toString(); }
    QString password() const { return m_info.value("password").toString(); }
    // "https://127.0.0.1:<port>" of the main site (server key signed by the intermediate).
    QString baseURL() const { return url("httpsPort"); }
    // The same site with a second server key, and with a self-signed certificate.
    QString secondKeyURL() const { return url("secondKeyPort"); }
    QString selfSignedURL() const { return url("selfSignedPort"); }
    // The Nextcloud emulator: same account and test CA, its own port and files folder.
    QString emulatorURL() const { return url("emulatorPort"); }
    QString emulatorFolder() const { return m_info.value("emulatorFolder").toString(); }
    // The service behind Apache, in plain HTTP (test-only endpoints: /stall, /trickle).
    QString serviceURL() const;
    QString davFolder() const { return m_info.value("davFolder").toString(); }
    QString rootCertificate() const { return m_info.value("rootCertificate").toString(); }
    QString intermediateCertificate() const
    {
        return m_info.value("intermediateCertificate").toString();
    }
    QString serverCertificate() const { return m_info.value("serverCertificate").toString(); }
    QString secondServerCertificate() const
    {
        return m_info.value("secondServerCertificate").toString();
    }
    QString selfSignedCertificate() const
    {
        return m_info.value("selfSignedCertificate").toString();
    }
    QString accessLog() const { return m_info.value("accessLog").toString(); }

    // Runs openssl to give a certificate's SHA-256 fingerprint and its public key's digest as
    // an independent peer computes them (PKCS #1 for RSA, uncompressed point for EC keys).
    static QString opensslCertificateFingerprint(const QString &pemFile);
    static QString opensslPublicKeyFingerprint(const QString &pemFile);
    // The DER bytes of a PEM certificate file.
    static QByteArray certificateDER(const QString &pemFile);

private:
    QString url(const char *portKey) const;

    std::unique_ptr<QTemporaryDir> m_folder;
    QProcess m_process;
    QJsonObject m_info;
    QString m_error;
};

} // namespace brivalen::test
