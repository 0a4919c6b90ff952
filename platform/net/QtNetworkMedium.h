#pragma once

#include "platform/net/NetworkMedium.h"

#include <QHostAddress>
#include <QList>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QObject>

#include <atomic>
#include <functional>
#include <optional>

namespace brivalen {

// The network medium and reachability reported by QNetworkInformation (NetworkManager's backend
// on Debian). Create it on the main thread; it may be read from any thread. Without a backend
// that knows the medium, the link is not cellular; without one that knows reachability, the
// computer is never taken for offline.
class QtNetworkMedium final : public QObject, public NetworkMedium {
    Q_OBJECT
public:
    // What a backend reports; a feature it does not support is absent.
    struct Report {
        std::optional<QNetworkInformation::TransportMedium> medium;
        std::optional<QNetworkInformation::Reachability> reachability;
    };
    // One network interface of the computer, as the medium weighs it.
    struct Interface {
        QNetworkInterface::InterfaceFlags flags;
        QList<QHostAddress> addresses;
    };
    using InterfaceList = std::function<QList<Interface>()>;

    // The system's backend (loaded here when none is) and the system's interfaces.
    explicit QtNetworkMedium(QObject *parent = nullptr);
    // What a backend reports (absent: there is none) and the interfaces listed by `interfaces`;
    // `take` then stands for the backend's later reports.
    QtNetworkMedium(const std::optional<Report> &report, InterfaceList interfaces,
                    QObject *parent = nullptr);

    bool isCellular() const override { return m_cellular.load(); }
    bool isOffline() const override;
    bool hasBackend() const { return m_hasBackend.load(); }
    bool knowsReachability() const { return m_knowsReachability.load(); }

    // Takes what the backend reports now (absent: there is none).
    void take(const std::optional<Report> &report);

    // The system's interfaces.
    static QList<Interface> systemInterfaces();
    // Whether one of them other than the loopback is up, has a carrier and holds an address
    // beyond its link.
    static bool hasLiveInterface(const QList<Interface> &interfaces);

private:
    InterfaceList m_interfaces;
    std::atomic<bool> m_cellular{false};
    std::atomic<bool> m_disconnected{false};
    std::atomic<bool> m_hasBackend{false};
    std::atomic<bool> m_knowsReachability{false};
};

} // namespace brivalen
