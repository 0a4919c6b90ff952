#pragma once

#include "core/net/NextcloudEndpoints.h"
#include "core/net/WebDAVRequests.h"
#include "platform/net/CurlHTTPClient.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace brivalen::bench {

// The local test servers for a benchmark program: Apache mod_dav over TLS and the Nextcloud
// emulator beside it, started by start() and stopped on destruction.
class LocalNextcloudServer {
public:
    ~LocalNextcloudServer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(15000))
            m_process.kill();
    }

    bool start()
    {
        QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ExeGroup |
                                                   QFile::ExeOther);
        const QString script =
            QStringLiteral(BRIVALEN_SOURCE_DIR "/tests/servers/nextcloud_test_server.py");
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {script, m_folder.filePath(QStringLiteral("server"))});
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60000))
                return false;
        }
        m_info = QJsonDocument::fromJson(m_process.readLine()).object();
        return !m_info.isEmpty();
    }

    QString user() const { return m_info.value("user").toString(); }
    QString password() const { return m_info.value("password").toString(); }
    QString rootCertificate() const { return m_info.value("rootCertificate").toString(); }
    QString davFolder() const { return m_info.value("davFolder").toString(); }
    QString emulatorFolder() const { return m_info.value("emulatorFolder").toString(); }
    QString apacheURL() const { return url("httpsPort"); }
    QString emulatorURL() const { return url("emulatorPort"); }
    // Scratch space for the benchmark beside the server's own files.
    QString scratchPath(const QString &name) const { return m_folder.filePath(name); }

    WebDAVRequests requests(const QString &base) const
    {
        const NextcloudEndpoints endpoints(QUrl(base), user());
        return {endpoints, {endpoints, password()}, brivalenUserAgent()};
    }
    CurlHTTPClient::Policy policy() const
    {
        CurlHTTPClient::Policy policy;
        policy.caBundle = rootCertificate();
        return policy;
    }

    // start() for a benchmark that runs rclone beside it; says on stderr what is missing.
    bool startBesideRclone()
    {
        if (!start()) {
            std::fprintf(stderr, "the local WebDAV server did not start\n");
            return false;
        }
        QProcess version;
        version.start(QStringLiteral("rclone"), {QStringLiteral("version")});
        if (!version.waitForFinished(30000) || version.exitCode() != 0) {
            std::fprintf(stderr, "rclone is missing (tools/setup installs it)\n");
            return false;
        }
        return true;
    }

    // An rclone remote on the account's WebDAV files of a site (the Apache one unless told), for
    // the peer runs.
    QString rcloneRemote(const QString &path, const QString &base = {}) const
    {
        if (m_rclonePassword.isEmpty()) {
            QProcess obscure;
            obscure.start(QStringLiteral("rclone"), {QStringLiteral("obscure"), password()});
            obscure.waitForFinished(30000);
            m_rclonePassword = QString::fromUtf8(obscure.readAllStandardOutput()).trimmed();
        }
        return QStringLiteral(
                   ":webdav,url='%1/remote.php/dav/files/%2',vendor=other,user=%2,pass=%3:%4")
            .arg(base.isEmpty() ? apacheURL() : base, user(), m_rclonePassword, path);
    }

    // Runs rclone trusting the test CA, without a configuration file; true when it succeeded.
    bool runRclone(QStringList arguments, int timeoutMs = 600000) const
    {
        arguments << QStringLiteral("--ca-cert") << rootCertificate() << QStringLiteral("--config")
                  << QStringLiteral("/dev/null") << QStringLiteral("-q");
        QProcess rclone;
        rclone.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        rclone.start(QStringLiteral("rclone"), arguments);
        return rclone.waitForFinished(timeoutMs) && rclone.exitStatus() == QProcess::NormalExit &&
               rclone.exitCode() == 0;
    }

private:
    QString url(const char *portKey) const
    {
        return QStringLiteral("https://127.0.0.1:") +
               QString::number(m_info.value(portKey).toInt());
    }

    QTemporaryDir m_folder;
    QProcess m_process;
    QJsonObject m_info;
    mutable QString m_rclonePassword;
};

} // namespace brivalen::bench
