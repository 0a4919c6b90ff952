/*
 * Drives a Python server script over its standard input and output, one line of JSON per message.
 * start() launches the script and keeps its first line as m_info, from which the port, account and
 * certificate are read, so it must succeed before anything else is used. After that each command()
 * writes one request and blocks for one reply line; makeCalendar, setRoutes and takeLog are built
 * on it.
 */
#include "tests/support/CalDAVTestServer.h"

#include <QFile>
#include <QJsonDocument>

namespace brivalen::test {

namespace {

const QString caldavPython = QStringLiteral("/usr/bin/python3");

QString caldavScript()
{
    // The build must define BRIVALEN_TEST_SERVERS as a string literal, since it is joined to the
    // file name at compile time.
    return QStringLiteral(BRIVALEN_TEST_SERVERS "/caldav_test_servers.py");
}

} // namespace

CalDAVTestServer::~CalDAVTestServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The script sees the end of its input and has 15 seconds to finish by itself before it is
    // killed. It must be gone before the members are destroyed, because m_folder then removes the
    // files it works on.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(15000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString CalDAVTestServer::unavailableReason(Kind kind)
{
    if (!QFile::exists(caldavPython))
        return caldavPython + QStringLiteral(" is not installed");
    if (kind == Kind::radicale &&
        !QFile::exists(QStringLiteral("/usr/lib/python3/dist-packages/radicale/__init__.py")))
        return QStringLiteral("Radicale is not installed");
    return {};
}

bool CalDAVTestServer::start()
{
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // Standard output carries only the JSON lines; error output stays apart for the message below.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(caldavPython, {caldavScript(),
                                   m_kind == Kind::radicale ? QStringLiteral("radicale")
                                                            : QStringLiteral("scripted"),
                                   m_folder->filePath(QStringLiteral("server"))});
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    // A partial line is not enough, so this loops until a whole one is there. The limit holds for
    // each wait, and a script that ends early also stops the loop.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(120000)) {
            m_error = QStringLiteral("the CalDAV test server did not start: ") +
                      QString::fromUtf8(m_process.readAllStandardError());
            return false;
        }
    }
    m_info = QJsonDocument::fromJson(m_process.readLine()).object();
    // Text that is not a JSON object also ends up here, as an empty object.
    if (m_info.isEmpty()) {
        m_error = QStringLiteral("unreadable CalDAV test server description");
        return false;
    }
    return true;
}

QString CalDAVTestServer::baseURL() const
{
    return QStringLiteral("https://127.0.0.1:") + QString::number(port());
}

QJsonObject CalDAVTestServer::command(const QJsonObject &request)
{
    // Compact JSON holds no line breaks, so the newline marks the end of the request.
    m_process.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    m_process.waitForBytesWritten(10000);
    // Without a reply the result is an empty object, which makeCalendar turns into status 0 and
    // takeLog into an empty array.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(60000))
            return {};
    }
    return QJsonDocument::fromJson(m_process.readLine()).object();
}

int CalDAVTestServer::makeCalendar(const QString &name, const QStringList &components)
{
    return command({{QStringLiteral("mkcalendar"), name},
                    {QStringLiteral("components"), QJsonArray::fromStringList(components)}})
        .value(QStringLiteral("status"))
        .toInt();
}

void CalDAVTestServer::setRoutes(const QJsonArray &routes)
{
    command({{QStringLiteral("routes"), routes}});
}

QJsonArray CalDAVTestServer::takeLog()
{
    return command({{QStringLiteral("log"), true}}).value(QStringLiteral("log")).toArray();
}

// The result is one element of the array that setRoutes() takes.
QJsonObject CalDAVTestServer::route(const QString &method, const QString &path, int status,
                                    const QString &body, const QJsonObject &headers)
{
    return {{QStringLiteral("method"), method},
            {QStringLiteral("path"), path},
            {QStringLiteral("status"), status},
            {QStringLiteral("body"), body},
            {QStringLiteral("headers"), headers}};
}

} // namespace brivalen::test
