/*
 * Checks how the medium turns the report of the system's network backend and the list of local
 * interfaces into two answers: cellular or not, offline or not. The first two tests compare it
 * with whatever backend the machine has, so what they assert depends on where they run. The others
 * build the medium from a report and a function that lists interfaces, and so need no real
 * network.
 */
#include "platform/net/QtNetworkMedium.h"

#include <QNetworkInformation>

#include <gtest/gtest.h>

using namespace brivalen;

TEST(QtNetworkMediumTest, ReportsTheMediumOfTheSystemBackend)
{
    QtNetworkMedium medium;
    const QNetworkInformation *information = QNetworkInformation::instance();
    // Without a backend that knows the medium (no NetworkManager), the link is never cellular.
    if (!medium.hasBackend() || !information) {
        EXPECT_FALSE(medium.isCellular());
        return;
    }
    EXPECT_EQ(medium.isCellular(),
              information->transportMedium() == QNetworkInformation::TransportMedium::Cellular);
}

TEST(QtNetworkMediumTest, IsOfflineOnlyWhenTheSystemSaysSo)
{
    QtNetworkMedium medium;
    const QNetworkInformation *information = QNetworkInformation::instance();
    // Without a backend that knows reachability, the computer is never taken for offline.
    if (!medium.knowsReachability() || !information) {
        EXPECT_FALSE(medium.isOffline());
        return;
    }
    // Only this direction can be asserted on a real machine: when the backend says Disconnected, a
    // live interface may still overrule it, and then either answer is right.
    if (information->reachability() != QNetworkInformation::Reachability::Disconnected)
        EXPECT_FALSE(medium.isOffline());
}

// The medium weighs what the backend reports against the computer's own interfaces: the system's
// word that nothing is reachable is taken only when no live link other than the loopback
// contradicts it.
TEST(QtNetworkMediumTest, IsOfflineWhenTheBackendSaysSoAndNoLiveInterfaceDisagrees)
{
    using Flag = QNetworkInterface::InterfaceFlag;
    using Reachability = QNetworkInformation::Reachability;
    using Interface = QtNetworkMedium::Interface;
    // An interface counts as live only with both flags; noCarrier and down below each lack one of
    // them.
    const QNetworkInterface::InterfaceFlags live = Flag::IsUp | Flag::IsRunning;
    const Interface loopback{live | Flag::IsLoopBack,
                             {QHostAddress(QHostAddress::LocalHost),
                              QHostAddress(QHostAddress::LocalHostIPv6)}};
    const Interface ethernet{live, {QHostAddress(QStringLiteral("192.168.1.20"))}};
    const Interface ethernetV6{live, {QHostAddress(QStringLiteral("2001:db8::20"))}};
    const Interface linkOnly{live,
                             {QHostAddress(QStringLiteral("fe80::1")),
                              QHostAddress(QStringLiteral("169.254.3.4"))}};
    // This one and the next carry ordinary addresses, so the missing flag alone keeps them from
    // counting.
    const Interface noCarrier{Flag::IsUp, {QHostAddress(QStringLiteral("192.168.1.20"))}};
    const Interface down{Flag::IsRunning, {QHostAddress(QStringLiteral("10.0.0.2"))}};
    // The first member is the medium, left empty because the rows ask only about reachability.
    const QtNetworkMedium::Report disconnected{std::nullopt, Reachability::Disconnected};
    const struct {
        const char *name;
        std::optional<QtNetworkMedium::Report> report;
        QList<Interface> interfaces;
        bool offline;
    } rows[] = {
        {"disconnected, no interface", disconnected, {}, true},
        {"disconnected, the loopback alone", disconnected, {loopback}, true},
        {"disconnected, addresses of the link alone", disconnected, {loopback, linkOnly}, true},
        {"disconnected, an interface without carrier", disconnected, {noCarrier}, true},
        {"disconnected, an interface down", disconnected, {down}, true},
        {"disconnected, a live ethernet", disconnected, {loopback, ethernet}, false},
        {"disconnected, a live ethernet of IPv6", disconnected, {ethernetV6}, false},
        {"online", QtNetworkMedium::Report{std::nullopt, Reachability::Online}, {}, false},
        {"local network only", QtNetworkMedium::Report{std::nullopt, Reachability::Local}, {},
         false},
        {"a backend that knows no reachability", QtNetworkMedium::Report{}, {}, false},
        {"no backend", std::nullopt, {}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QList<Interface> interfaces = row.interfaces;
        const QtNetworkMedium medium(row.report, [interfaces] { return interfaces; });
        EXPECT_EQ(medium.isOffline(), row.offline);
        // True only when there is a report and it holds a reachability: an empty Report and no
        // report at all both give false.
        EXPECT_EQ(medium.knowsReachability(), row.report && row.report->reachability);
    }
}

// The backend's later reports are taken as they come; the interfaces are read at each question.
TEST(QtNetworkMediumTest, FollowsTheBackendsReportsAndTheInterfacesAsTheyChange)
{
    using Reachability = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;
    QList<QtNetworkMedium::Interface> interfaces;
    // The list is captured by reference, so the changes made to it below reach the medium without
    // a new report.
    QtNetworkMedium medium(QtNetworkMedium::Report{Medium::Ethernet, Reachability::Online},
                           [&interfaces] { return interfaces; });
    EXPECT_FALSE(medium.isOffline());
    EXPECT_FALSE(medium.isCellular());
    EXPECT_TRUE(medium.hasBackend());

    medium.take(QtNetworkMedium::Report{Medium::Unknown, Reachability::Disconnected});
    EXPECT_TRUE(medium.isOffline());
    interfaces.append({QNetworkInterface::IsUp | QNetworkInterface::IsRunning,
                       {QHostAddress(QStringLiteral("10.1.2.3"))}});
    EXPECT_FALSE(medium.isOffline());
    interfaces.clear();
    EXPECT_TRUE(medium.isOffline());

    medium.take(QtNetworkMedium::Report{Medium::Cellular, Reachability::Online});
    EXPECT_FALSE(medium.isOffline());
    EXPECT_TRUE(medium.isCellular());

    // Losing the backend clears what it said before: the cellular report just above must not
    // linger.
    medium.take(std::nullopt);
    EXPECT_FALSE(medium.isOffline());
    EXPECT_FALSE(medium.isCellular());
    EXPECT_FALSE(medium.hasBackend());
}
