/*
 * A network medium whose answers a test sets by hand, online unless told otherwise; both flags are
 * atomic, so one thread may change them while another asks.
 */
#pragma once

#include "platform/net/NetworkMedium.h"

#include <atomic>

namespace brivalen::test {

class FakeNetworkMedium final : public NetworkMedium {
public:
    explicit FakeNetworkMedium(bool cellular = false)
        : m_cellular(cellular)
    {
    }
    bool isCellular() const override { return m_cellular; }
    void setCellular(bool cellular) { m_cellular = cellular; }
    bool isOffline() const override { return m_offline; }
    void setOffline(bool offline) { m_offline = offline; }

private:
    std::atomic<bool> m_cellular;
    std::atomic<bool> m_offline{false};
};

} // namespace brivalen::test
