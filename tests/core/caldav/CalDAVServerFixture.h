#pragma once

#include "core/caldav/CalendarFeed.h"
#include "platform/net/CurlHTTPClient.h"
#include "tests/support/CalDAVTestServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace brivalen::test {

// One CalDAV test server per test suite, and feeds on it.
template <CalDAVTestServer::Kind kind> class CalDAVServerFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString reason = CalDAVTestServer::unavailableReason(kind);
        if (!reason.isEmpty()) {
            s_skipReason = reason;
            return;
        }
        s_server = std::make_unique<CalDAVTestServer>(kind);
        if (!s_server->start()) {
            s_skipReason = s_server->error();
            s_server.reset();
        }
    }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        if (!s_server)
            GTEST_SKIP() << "CalDAV test server unavailable: " << s_skipReason.toStdString();
    }

    static CalDAVTestServer &server() { return *s_server; }

    std::shared_ptr<CurlHTTPClient> client() const
    {
        CurlHTTPClient::Policy policy;
        policy.caBundle = s_server->rootCertificate();
        policy.timeout = 10;
        return std::make_shared<CurlHTTPClient>(policy);
    }

    CalendarFeed feed(const QString &serverURL, CancellationCheck isCancelled = {}) const
    {
        const CalDAVEndpoints endpoints(QUrl(serverURL), s_server->user());
        return CalendarFeed(client(), CalDAVCredentials{endpoints, s_server->password()},
                            QStringLiteral("Brivalen/1.0 (Linux)"), std::move(isCancelled));
    }
    CalendarFeed feed() const { return feed(s_server->baseURL()); }

    static inline std::unique_ptr<CalDAVTestServer> s_server;
    static inline QString s_skipReason;
};

} // namespace brivalen::test
