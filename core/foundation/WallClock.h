#pragma once

#include <QDateTime>

namespace brivalen {

// The current time, injected wherever a store or controller needs it.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual QDateTime now() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
};

} // namespace brivalen
