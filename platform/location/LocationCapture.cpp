/*
 * Answers one-shot location requests, letting callers that arrive during a pending update share
 * its outcome. capture() queues a callback and a time limit; a position, an error or the first
 * limit to expire leads to finish(), which gives all waiting callers the same answer.
 */
#include "platform/location/LocationCapture.h"

#include <QGeoPositionInfoSource>
#include <QPointer>

namespace brivalen {

LocationCapture::LocationCapture(StoredSwitch stored, SourceFactory factory, Scheduler *scheduler,
                                 QObject *parent)
    : QObject(parent)
    , m_stored(std::move(stored))
    , m_scheduler(scheduler ? *scheduler : TimerScheduler::shared())
{
    m_source = factory ? factory(this) : QGeoPositionInfoSource::createDefaultSource(this);
    m_enabled = m_stored.read();
    // Set only here: without a source, every capture gives none for this object's whole life.
    m_authorization = m_source ? Authorization::authorizedAlways : Authorization::denied;
    if (m_source) {
        m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this,
                &LocationCapture::onPosition);
        connect(m_source, &QGeoPositionInfoSource::errorOccurred, this,
                [this] { finish(std::nullopt); });
    }
}

LocationCapture::~LocationCapture()
{
    // Callers still waiting are answered with none rather than left without a reply.
    finish(std::nullopt);
}

void LocationCapture::setEnabled(bool enabled)
{
    // The switch is written and then read back, so what the store returns decides the state and
    // whether a signal is sent.
    m_stored.write(enabled);
    storedSwitchChanged();
}

void LocationCapture::storedSwitchChanged()
{
    const bool enabled = m_stored.read();
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT isEnabledChanged();
}

void LocationCapture::capture(int timeoutMs, Result result)
{
    if (!m_enabled || m_authorization != Authorization::authorizedAlways || !m_source) {
        result(std::nullopt);
        return;
    }
    const bool first = m_waiting.isEmpty();
    m_waiting.append(std::move(result));
    // Only the first waiting caller starts an update. The earliest limit ends it for all: with
    // 10000 ms asked at 0 and 3000 ms at 2000, both get none at 5000 if no position comes.
    if (first)
        m_source->requestUpdate(timeoutMs);
    m_limits.append(m_scheduler.schedule(std::chrono::milliseconds(timeoutMs), this,
                                         [this] { finish(std::nullopt); }));
}

void LocationCapture::onPosition(const QGeoPositionInfo &info)
{
    if (!info.isValid() || !info.coordinate().isValid()) {
        finish(std::nullopt);
        return;
    }
    std::optional<double> accuracy;
    if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)) {
        const double value = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
        // A missing accuracy is accepted, but a negative one discards the whole position.
        if (value < 0) {
            finish(std::nullopt);
            return;
        }
        accuracy = value;
    }
    finish(MemoLocation::fromDegrees(info.coordinate().latitude(), info.coordinate().longitude(),
                                     accuracy));
}

void LocationCapture::finish(std::optional<MemoLocation> location)
{
    for (const Scheduler::Token limit : std::exchange(m_limits, {}))
        m_scheduler.cancel(limit);
    // The list is emptied before the callbacks run, so one that calls capture() again joins a new
    // round.
    const QList<Result> waiting = std::exchange(m_waiting, {});
    for (const Result &result : waiting)
        result(location);
}

} // namespace brivalen
