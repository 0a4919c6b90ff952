#pragma once

#include "platform/net/NetworkMedium.h"

#include <QObject>

#include <atomic>

namespace brivalen {

// The network medium and reachability reported by QNetworkInformation (NetworkManager's backend
// on Debian). Create it on the main thread; it may be read from any thread. Without a backend
// that knows the medium, the link is not cellular; without one that knows reachability, the
// computer is never taken for offline.
class QtNetworkMedium final : public QObject, public NetworkMedium {
    Q_OBJECT
public:
    explicit QtNetworkMedium(QObject *parent = nullptr);

    bool isCellular() const override { return m_cellular.load(); }
    bool isOffline() const override;
    bool hasBackend() const { return m_hasBackend; }
    bool knowsReachability() const { return m_knowsReachability; }

private:
    void update();

    std::atomic<bool> m_cellular{false};
    std::atomic<bool> m_disconnected{false};
    bool m_hasBackend = false;
    bool m_knowsReachability = false;
};

} // namespace brivalen
