#pragma once

#include "core/foundation/Scheduler.h"
#include "core/vault/MemoMetadata.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QGeoPositionInfoSource;
class QGeoPositionInfo;

namespace brivalen {

// Where is the computer now, roughly? The record-location switch and a one-shot capture with a
// time limit, shared by every caller waiting at that moment. Backed by Qt Positioning (GeoClue);
// with no position source on the system, location is unavailable and every capture gives none.
class LocationCapture : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(Authorization authorization READ authorization NOTIFY authorizationChanged)

public:
    enum class Authorization { notDetermined, denied, authorizedAlways };
    Q_ENUM(Authorization)
    static constexpr const char *settingKey = "eu.orvask.brivalen.recordLocation";

    using SourceFactory = std::function<QGeoPositionInfoSource *(QObject *parent)>;
    // Where the record-location switch is kept; `storedSwitchChanged` tells of changes made
    // elsewhere (erasing everything removes it).
    struct StoredSwitch {
        std::function<bool()> read;
        std::function<void(bool)> write;
    };
    // The default factory asks Qt Positioning for the system's default source; the time limits
    // run on the scheduler (by default the application's timers).
    explicit LocationCapture(StoredSwitch stored, SourceFactory factory = {},
                             Scheduler *scheduler = nullptr, QObject *parent = nullptr);
    ~LocationCapture() override;

    bool isEnabled() const { return m_enabled; }
    Authorization authorization() const { return m_authorization; }
    // Stores the switch; nothing more is asked on Linux.
    void setEnabled(bool enabled);
    // Follows the stored switch after a change made elsewhere.
    void storedSwitchChanged();

    using Result = std::function<void(std::optional<MemoLocation>)>;
    // Answers once, on the main thread: the place, or none (switched off, no source, an error,
    // or no answer within the time limit). The limit of a capture that was answered no longer
    // ends a later one.
    void capture(int timeoutMs, Result result);

Q_SIGNALS:
    void isEnabledChanged();
    void authorizationChanged();

private:
    void finish(std::optional<MemoLocation> location);
    void onPosition(const QGeoPositionInfo &info);

    StoredSwitch m_stored;
    Scheduler &m_scheduler;
    QGeoPositionInfoSource *m_source = nullptr;
    bool m_enabled = false;
    Authorization m_authorization = Authorization::denied;
    QList<Result> m_waiting;
    QList<Scheduler::Token> m_limits;
};

} // namespace brivalen
