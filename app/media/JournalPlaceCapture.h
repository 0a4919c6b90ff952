#pragma once

#include <QGeoCoordinate>
#include <QObject>

#include <functional>
#include <optional>

class QGeoPositionInfo;
class QGeoPositionInfoSource;
class QTimer;

namespace brivalen {

// One position asked of the desktop's location service on request, within a time limit. No
// source, or a source that refuses access, counts as refused. Answers that arrive once the request
// has ended are ignored. Main thread only.
class JournalPlaceCapture : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultTimeoutMs = 15000;
    // The source to ask; the default one of Qt Positioning when none is given.
    using SourceFactory = std::function<QGeoPositionInfoSource *(QObject *parent)>;

    explicit JournalPlaceCapture(SourceFactory factory = {}, int timeoutMs = defaultTimeoutMs,
                                 QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    bool failed() const { return m_failed; }
    // The last position received in this capture's life.
    const std::optional<QGeoCoordinate> &coordinate() const { return m_coordinate; }

    void request();
    void stop();

Q_SIGNALS:
    void stateChanged();
    // A position that differs from the last one in either coordinate.
    void coordinateChanged();

private:
    void onPosition(const QGeoPositionInfo &info);
    void fail();
    void setState(bool busy, bool failed);

    QGeoPositionInfoSource *m_source = nullptr;
    QTimer *m_timeout;
    bool m_busy = false;
    bool m_failed = false;
    std::optional<QGeoCoordinate> m_coordinate;
};

} // namespace brivalen
