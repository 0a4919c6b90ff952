#include "platform/net/QtNetworkMedium.h"

#include <QNetworkInformation>

#include <gtest/gtest.h>

using namespace brivalen;

TEST(QtNetworkMediumTest, ReportsTheMediumOfTheSystemBackend)
{
    QtNetworkMedium medium;
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!medium.hasBackend() || !information)
        GTEST_SKIP() << "no network information backend that reports the medium here";
    EXPECT_EQ(medium.isCellular(),
              information->transportMedium() == QNetworkInformation::TransportMedium::Cellular);
}
