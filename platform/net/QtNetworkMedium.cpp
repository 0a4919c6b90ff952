#include "platform/net/QtNetworkMedium.h"

#include <QNetworkInformation>

namespace brivalen {

QtNetworkMedium::QtNetworkMedium(QObject *parent)
    : QObject(parent)
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::TransportMedium);
    QNetworkInformation *information = QNetworkInformation::instance();
    m_hasBackend =
        information && information->supports(QNetworkInformation::Feature::TransportMedium);
    if (information) {
        connect(information, &QNetworkInformation::transportMediumChanged, this,
                &QtNetworkMedium::update);
    }
    update();
}

void QtNetworkMedium::update()
{
    const QNetworkInformation *information = QNetworkInformation::instance();
    m_cellular = information &&
                 information->transportMedium() == QNetworkInformation::TransportMedium::Cellular;
}

} // namespace brivalen
