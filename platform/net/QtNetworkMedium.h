#pragma once

#include "platform/net/NetworkMedium.h"

#include <QObject>

#include <atomic>

namespace brivalen {

// The network medium reported by QNetworkInformation. Create it on the main thread; it may be
// read from any thread. Without a backend that knows the medium, the link is not cellular.
class QtNetworkMedium final : public QObject, public NetworkMedium {
    Q_OBJECT
public:
    explicit QtNetworkMedium(QObject *parent = nullptr);

    bool isCellular() const override { return m_cellular.load(); }
    bool hasBackend() const { return m_hasBackend; }

private:
    void update();

    std::atomic<bool> m_cellular{false};
    bool m_hasBackend = false;
};

} // namespace brivalen
