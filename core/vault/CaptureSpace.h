#pragma once

#include "core/vault/AudioProfile.h"

#include <QtGlobal>

#include <optional>

namespace brivalen {

// Whether a recording may start, and when one must stop, from the free bytes of the vault's
// volume (absent when unknown: then it never blocks nor stops). Pure integer arithmetic.
namespace CaptureSpace {

inline constexpr qint64 minimumMinutes = 15;
inline constexpr qint64 reserveBytes = 31457280; // 30 MiB kept free beyond the finished file

// Whole minutes of capture that fit in the available bytes.
qint64 minutesRemaining(qint64 availableBytes, AudioProfile profile);
// True when at least 15 minutes fit, or when the free space is unknown.
bool canStart(std::optional<qint64> availableBytes, AudioProfile profile);
// The size of the finished file: the capture itself for archive, an eighth of it for voice (AAC
// at 96 kbit/s from 768 kbit/s of PCM).
qint64 estimatedFinalBytes(qint64 capturedBytes, AudioProfile profile);
// True when the finished file and the reserve no longer fit; false when the space is unknown.
bool mustStop(std::optional<qint64> availableBytes, qint64 capturedBytes, AudioProfile profile);

} // namespace CaptureSpace

} // namespace brivalen
