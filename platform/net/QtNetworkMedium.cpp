#include "platform/net/QtNetworkMedium.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace brivalen {

namespace {

// Whether a network interface other than the loopback is up, has a carrier and holds an address
// beyond its link: what NetworkManager cannot see when the interface is configured elsewhere
// (ifupdown, systemd-networkd), where it reports no connection while the computer has one.
bool hasLiveInterface()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsLoopBack) ||
            !flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            const QHostAddress address = entry.ip();
            if (!address.isLoopback() && !address.isLinkLocal())
                return true;
        }
    }
    return false;
}

} // namespace

QtNetworkMedium::QtNetworkMedium(QObject *parent)
    : QObject(parent)
{
    using Feature = QNetworkInformation::Feature;
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(Feature::TransportMedium |
                                                   Feature::Reachability);
    QNetworkInformation *information = QNetworkInformation::instance();
    m_hasBackend = information && information->supports(Feature::TransportMedium);
    m_knowsReachability = information && information->supports(Feature::Reachability);
    if (information) {
        connect(information, &QNetworkInformation::transportMediumChanged, this,
                &QtNetworkMedium::update);
        connect(information, &QNetworkInformation::reachabilityChanged, this,
                &QtNetworkMedium::update);
    }
    update();
}

bool QtNetworkMedium::isOffline() const
{
    // The system's word alone would stop every backup where it manages none of the links in use;
    // it is taken only when no live link contradicts it.
    return m_disconnected.load() && !hasLiveInterface();
}

void QtNetworkMedium::update()
{
    const QNetworkInformation *information = QNetworkInformation::instance();
    m_cellular = information &&
                 information->transportMedium() == QNetworkInformation::TransportMedium::Cellular;
    m_disconnected = m_knowsReachability &&
                     information->reachability() == QNetworkInformation::Reachability::Disconnected;
}

} // namespace brivalen
