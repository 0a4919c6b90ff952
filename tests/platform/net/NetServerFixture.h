#pragma once

#include "tests/support/ApacheNextcloudServer.h"

#include <gtest/gtest.h>

namespace brivalen::test {

// One local Nextcloud stand-in per test suite; tests skip when it cannot run here.
class NetServerFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!ApacheNextcloudServer::unavailableReason().isEmpty())
            return;
        s_server = new ApacheNextcloudServer;
        if (!s_server->start())
            s_startError = s_server->error();
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override
    {
        const QString reason = ApacheNextcloudServer::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << "local Nextcloud server unavailable: " << reason.toStdString();
        ASSERT_TRUE(s_startError.isEmpty()) << s_startError.toStdString();
    }
    ApacheNextcloudServer &server() { return *s_server; }

    static inline ApacheNextcloudServer *s_server = nullptr;
    static inline QString s_startError;
};

} // namespace brivalen::test
