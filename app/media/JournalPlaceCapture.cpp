#include "app/media/JournalPlaceCapture.h"

#include <QGeoPositionInfoSource>
#include <QTimer>

#include <cmath>

namespace brivalen {

JournalPlaceCapture::JournalPlaceCapture(SourceFactory factory, int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_timeout(new QTimer(this))
{
    m_source = factory ? factory(this) : QGeoPositionInfoSource::createDefaultSource(this);
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(timeoutMs);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        if (m_busy)
            setState(false, true);
    });
    if (m_source) {
        m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this,
                &JournalPlaceCapture::onPosition);
        // An access error is the service's refusal; any other error fails the request alike.
        connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this] {
            if (m_busy)
                fail();
        });
    }
}

void JournalPlaceCapture::setState(bool busy, bool failed)
{
    if (busy == m_busy && failed == m_failed)
        return;
    m_busy = busy;
    m_failed = failed;
    Q_EMIT stateChanged();
}

void JournalPlaceCapture::request()
{
    if (m_busy)
        return;
    setState(true, false);
    m_timeout->start();
    if (!m_source) {
        fail();
        return;
    }
    m_source->requestUpdate(m_timeout->interval());
}

void JournalPlaceCapture::stop()
{
    m_timeout->stop();
    if (m_source)
        m_source->stopUpdates();
    setState(false, m_failed);
}

void JournalPlaceCapture::fail()
{
    m_timeout->stop();
    setState(false, true);
}

void JournalPlaceCapture::onPosition(const QGeoPositionInfo &info)
{
    if (!m_busy)
        return;
    m_timeout->stop();
    // A position without a horizontal accuracy of zero or more is not a valid one.
    const double accuracy = info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)
                                ? info.attribute(QGeoPositionInfo::HorizontalAccuracy)
                                : std::nan("");
    if (!info.isValid() || !info.coordinate().isValid() || !(accuracy >= 0)) {
        setState(false, true);
        return;
    }
    const QGeoCoordinate coordinate(info.coordinate().latitude(), info.coordinate().longitude());
    const bool changed = !m_coordinate || m_coordinate->latitude() != coordinate.latitude() ||
                         m_coordinate->longitude() != coordinate.longitude();
    m_coordinate = coordinate;
    setState(false, false);
    if (changed)
        Q_EMIT coordinateChanged();
}

} // namespace brivalen
