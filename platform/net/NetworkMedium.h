#pragma once

namespace brivalen {

// What the computer reaches the network through: whether it reaches one at all, and whether the
// link is one the cellular policy cares about.
class NetworkMedium {
public:
    virtual ~NetworkMedium() = default;
    // True while the current link is a cellular one (a phone's connection shared as such).
    virtual bool isCellular() const = 0;
    // True only while the system reports that the computer reaches no network at all; false when
    // it does, or when nothing on this computer can tell.
    virtual bool isOffline() const = 0;
};

} // namespace brivalen
