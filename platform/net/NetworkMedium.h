#pragma once

namespace brivalen {

// What the computer reaches the network through, as far as the cellular policy cares.
class NetworkMedium {
public:
    virtual ~NetworkMedium() = default;
    // True while the current link is a cellular one (a phone's connection shared as such).
    virtual bool isCellular() const = 0;
};

} // namespace brivalen
