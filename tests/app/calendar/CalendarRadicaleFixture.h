/*
 * Starts one local CalDAV server for the whole suite and gives each test a fresh controller whose
 * HTTP client accepts that server's certificate. The suite set-up leaves its outcome in static
 * fields, and SetUp reads them to skip, fail or go on. A test then makes calendars, adds an
 * account over their paths and waits for refreshes to end. Reading the server through a separate
 * curl process checks results without relying on the client under test.
 */
#pragma once

#include "platform/net/CurlHTTPClient.h"
#include "tests/app/calendar/CalendarControllerFixture.h"
#include "tests/support/CalDAVTestServer.h"
#include "tests/support/TestWait.h"

#include <QProcess>
#include <QUuid>

namespace brivalen::test {

// The calendar controller against a real CalDAV server: Radicale on loopback over TLS, one per
// suite. Radicale missing skips (which tools/test counts as a failure); Radicale installed but
// not starting fails every test.
class CalendarRadicaleFixture : public CalendarControllerFixture {
protected:
    // At most one of s_skip and s_server is set when this returns. If both are unset, the start
    // failed and SetUp reports s_failure.
    static void SetUpTestSuite()
    {
        s_skip = CalDAVTestServer::unavailableReason(CalDAVTestServer::Kind::radicale);
        s_failure.clear();
        if (!s_skip.isEmpty())
            return;
        s_server = std::make_unique<CalDAVTestServer>(CalDAVTestServer::Kind::radicale);
        if (!s_server->start()) {
            // The message is copied out before the reset destroys the server that supplies it.
            s_failure = s_server->error();
            s_server.reset();
        }
    }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        // The skip comes first because a skipped suite has no server either, and the assertion
        // below would turn it into a failure.
        if (!s_skip.isEmpty())
            GTEST_SKIP() << "Radicale unavailable: " << s_skip.toStdString();
        ASSERT_TRUE(s_server) << "Radicale did not start: " << s_failure.toStdString();
        CalendarControllerFixture::SetUp();
        const QString ca = s_server->rootCertificate();
        // The factory captures the certificate by value, since it can be called after SetUp has
        // returned.
        m_controller = std::make_unique<CalendarController>(*m_environment, m_keychain, [ca] {
            CurlHTTPClient::Policy policy;
            policy.caBundle = ca;
            policy.timeout = 20;
            return std::make_shared<CurlHTTPClient>(policy);
        });
    }

    static CalDAVTestServer &server() { return *s_server; }

    // A new calendar of the user for the components, its path ("/alice/<name>/").
    static QString makeCalendar(const QString &prefix, const QStringList &components)
    {
        // The server outlives each test, so eight characters of a fresh UUID keep calendars with
        // the same prefix apart.
        const QString name =
            prefix + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
        EXPECT_EQ(s_server->makeCalendar(name, components), 201);
        return QLatin1Char('/') + s_server->user() + QLatin1Char('/') + name + QLatin1Char('/');
    }

    // An account reading the calendars and writing events and tasks to the first one.
    CalendarAccount addRadicaleAccount(const QStringList &paths)
    {
        CalendarAccount account;
        account.id = QUuid::createUuid();
        account.label = QStringLiteral("Radicale");
        account.server = s_server->baseURL();
        account.loginName = s_server->user();
        for (const QString &path : paths) {
            // The qualified name is needed: inside its own initialiser, the local variable hides
            // the helper called collection.
            CalDAVCollection collection = CalendarControllerFixture::collection(path);
            collection.components = {QStringLiteral("VEVENT"), QStringLiteral("VTODO")};
            account.discovered.append(collection);
        }
        account.readPaths = paths;
        // The list must hold at least one path, as first() requires a non-empty list.
        account.eventWritePath = paths.first();
        account.taskWritePath = paths.first();
        EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->addAccount(account, s_server->password())));
        return account;
    }

    void settle()
    {
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_controller->refreshTask(); }));
    }

    // What the server holds at a path, read with curl: (status, body).
    std::pair<int, QByteArray> curl(const QString &method, const QString &path,
                                    const QByteArray &body = {})
    {
        QProcess process;
        QStringList arguments = {QStringLiteral("-s"),
                                 QStringLiteral("--cacert"),
                                 s_server->rootCertificate(),
                                 QStringLiteral("-u"),
                                 s_server->user() + QLatin1Char(':') + s_server->password(),
                                 QStringLiteral("-X"),
                                 method,
                                 QStringLiteral("-w"),
                                 QStringLiteral("\n%{http_code}")};
        // The body goes through standard input, and --data-binary keeps its line breaks unchanged.
        if (!body.isEmpty())
            arguments << QStringLiteral("-H")
                      << QStringLiteral("Content-Type: text/calendar; charset=utf-8")
                      << QStringLiteral("--data-binary") << QStringLiteral("@-");
        arguments << s_server->baseURL() + path;
        process.start(QStringLiteral("curl"), arguments);
        process.write(body);
        // Curl reads "@-" until end of input, so the channel must be closed before the wait.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        QByteArray output = process.readAllStandardOutput();
        // The status follows the last newline, whatever the body contains: "A\n\n200" is cut at
        // index 2, giving 200 and the body "A\n".
        const qsizetype cut = output.lastIndexOf('\n');
        return {output.mid(cut + 1).toInt(), output.left(cut)};
    }

    static inline std::unique_ptr<CalDAVTestServer> s_server;
    static inline QString s_skip;
    static inline QString s_failure;
};

} // namespace brivalen::test
