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
    if (information->reachability() != QNetworkInformation::Reachability::Disconnected)
        EXPECT_FALSE(medium.isOffline());
}
