#pragma once

#include "tests/support/ApacheNextcloudServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace brivalen::test {

// A fresh local Nextcloud stand-in for each test; tests skip when it cannot run here.
class NetServerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString reason = ApacheNextcloudServer::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << "local Nextcloud server unavailable: " << reason.toStdString();
        m_server = std::make_unique<ApacheNextcloudServer>();
        ASSERT_TRUE(m_server->start()) << m_server->error().toStdString();
    }
    ApacheNextcloudServer &server() { return *m_server; }

private:
    std::unique_ptr<ApacheNextcloudServer> m_server;
};

} // namespace brivalen::test
