/*
 * Turns the system's network reports into atomic flags that other threads read without a lock. The
 * constructor takes a first report and, where a backend exists, connects its change signals so
 * that each change sends a fresh, complete report through take(), the one place that writes the
 * flags. An offline report is weighed against the live interfaces at the moment of the question,
 * so isOffline() can change its answer without a new report.
 */
#include "platform/net/QtNetworkMedium.h"

namespace brivalen {

namespace {

// What the system's backend reports now; absent without one.
std::optional<QtNetworkMedium::Report> systemReport()
{
    using Feature = QNetworkInformation::Feature;
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!information)
        return std::nullopt;
    QtNetworkMedium::Report report;
    // Each feature is asked for separately, since a backend may know only one of them. A field
    // left absent makes take() clear the matching knowledge flag.
    if (information->supports(Feature::TransportMedium))
        report.medium = information->transportMedium();
    if (information->supports(Feature::Reachability))
        report.reachability = information->reachability();
    return report;
}

} // namespace

QtNetworkMedium::QtNetworkMedium(QObject *parent)
    : QObject(parent)
    , m_interfaces(&QtNetworkMedium::systemInterfaces)
{
    using Feature = QNetworkInformation::Feature;
    // A backend loaded earlier in the process is kept, even if it lacks one of these features.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(Feature::TransportMedium |
                                                   Feature::Reachability);
    if (QNetworkInformation *information = QNetworkInformation::instance()) {
        // The signals' arguments are ignored because take() overwrites all four flags and so needs
        // the whole report. With `this` as context the connections end with the object.
        const auto update = [this] { take(systemReport()); };
        connect(information, &QNetworkInformation::transportMediumChanged, this, update);
        connect(information, &QNetworkInformation::reachabilityChanged, this, update);
    }
    // The signals tell only of later changes, so the starting state has to be read here.
    take(systemReport());
}

QtNetworkMedium::QtNetworkMedium(const std::optional<Report> &report, InterfaceList interfaces,
                                 QObject *parent)
    : QObject(parent)
    , m_interfaces(std::move(interfaces))
{
    take(report);
}

void QtNetworkMedium::take(const std::optional<Report> &report)
{
    // Set only when the medium is known: a backend that reports reachability alone leaves this
    // false. The flags computed here also guard the dereferences below.
    m_hasBackend = report && report->medium.has_value();
    m_knowsReachability = report && report->reachability.has_value();
    m_cellular = m_hasBackend.load() &&
                 *report->medium == QNetworkInformation::TransportMedium::Cellular;
    // Only Disconnected counts; Unknown, Local and Site do not make the computer offline.
    m_disconnected = m_knowsReachability.load() &&
                     *report->reachability == QNetworkInformation::Reachability::Disconnected;
}

// The interfaces are listed on the calling thread, and only while the system reports a
// disconnection.
bool QtNetworkMedium::isOffline() const
{
    // The system's word alone would stop every backup where it manages none of the links in use;
    // it is taken only when no live link contradicts it.
    return m_disconnected.load() && !hasLiveInterface(m_interfaces());
}

QList<QtNetworkMedium::Interface> QtNetworkMedium::systemInterfaces()
{
    QList<Interface> interfaces;
    for (const QNetworkInterface &system : QNetworkInterface::allInterfaces()) {
        Interface interface{system.flags(), {}};
        for (const QNetworkAddressEntry &entry : system.addressEntries())
            interface.addresses.append(entry.ip());
        interfaces.append(interface);
    }
    return interfaces;
}

// What NetworkManager cannot see when the interface is configured elsewhere (ifupdown,
// systemd-networkd), where it reports no connection while the computer has one.
bool QtNetworkMedium::hasLiveInterface(const QList<Interface> &interfaces)
{
    for (const Interface &interface : interfaces) {
        if (interface.flags.testFlag(QNetworkInterface::IsLoopBack) ||
            !interface.flags.testFlag(QNetworkInterface::IsUp) ||
            !interface.flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        for (const QHostAddress &address : interface.addresses) {
            // An interface that is up but holds nothing except a self-assigned link-local address
            // does not count as live.
            if (!address.isLoopback() && !address.isLinkLocal())
                return true;
        }
    }
    return false;
}

} // namespace brivalen
