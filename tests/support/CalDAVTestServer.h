#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace brivalen::test {

// A CalDAV server for one test suite, on loopback over TLS from the test CA: Radicale (with a
// read-only collection "<user>/readonly/") or the scripted server of canned replies. Stopped on
// destruction.
class CalDAVTestServer {
public:
    enum class Kind { radicale, scripted };

    explicit CalDAVTestServer(Kind kind)
        : m_kind(kind)
    {
    }
    ~CalDAVTestServer();
    CalDAVTestServer(const CalDAVTestServer &) = delete;
    CalDAVTestServer &operator=(const CalDAVTestServer &) = delete;

    // Why the server cannot run here (empty when it can); tests skip with it.
    static QString unavailableReason(Kind kind);
    bool start();
    QString error() const { return m_error; }

    QString user() const { return m_info.value("user").toString(); }
    QString password() const { return m_info.value("password").toString(); }
    int port() const { return m_info.value("port").toInt(); }
    // The scripted server's second port (same host, same certificate).
    int otherPort() const { return m_info.value("otherPort").toInt(); }
    QString baseURL() const;
    QString rootCertificate() const { return m_info.value("rootCertificate").toString(); }
    QString storage() const { return m_info.value("storage").toString(); }

    // Radicale: makes "<user>/<name>/" with MKCALENDAR; the HTTP status.
    int makeCalendar(const QString &name, const QStringList &components);
    // Scripted: replaces the canned replies (and forgets the request log).
    void setRoutes(const QJsonArray &routes);
    // Scripted: the requests received since the last call, each {method, path, headers, body}.
    QJsonArray takeLog();

    // One route of the scripted server.
    static QJsonObject route(const QString &method, const QString &path, int status,
                             const QString &body = {}, const QJsonObject &headers = {});

private:
    QJsonObject command(const QJsonObject &request);

    Kind m_kind;
    std::unique_ptr<QTemporaryDir> m_folder;
    QProcess m_process;
    QJsonObject m_info;
    QString m_error;
};

} // namespace brivalen::test
