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
