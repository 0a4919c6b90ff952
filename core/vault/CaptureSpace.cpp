/*
 * Turns free bytes into recording time and into start and stop decisions, with divisions that
 * round down.
 */
#include "core/vault/CaptureSpace.h"

#include <algorithm>

namespace brivalen::CaptureSpace {

qint64 minutesRemaining(qint64 availableBytes, AudioProfile profile)
{
    return std::max<qint64>(availableBytes, 0) / profile.bytesPerSecond() / 60;
}

bool canStart(std::optional<qint64> availableBytes, AudioProfile profile)
{
    if (!availableBytes)
        return true;
    // Compares whole seconds: voice needs 900 × 96,000 = 86,400,000 bytes, and one byte less gives
    // 899 and refuses.
    return std::max<qint64>(*availableBytes, 0) / profile.bytesPerSecond() >= minimumMinutes * 60;
}

qint64 estimatedFinalBytes(qint64 capturedBytes, AudioProfile profile)
{
    if (profile == AudioProfile::archive)
        return capturedBytes;
    // captured × 96,000 / 768,000 is captured / 8, truncated toward zero, without overflow.
    return capturedBytes / 8;
}

bool mustStop(std::optional<qint64> availableBytes, qint64 capturedBytes, AudioProfile profile)
{
    if (!availableBytes)
        return false;
    // For 80,000,000 bytes captured in voice, it stops below 10,000,000 + 31,457,280 = 41,457,280
    // free.
    return *availableBytes < estimatedFinalBytes(capturedBytes, profile) + reserveBytes;
}

} // namespace brivalen::CaptureSpace
