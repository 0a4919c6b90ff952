/*
 * Checks the disk space rules of a recording at their exact limits: whether it may start, and when
 * it has to stop so that the finished file still fits.
 */
#include "core/vault/CaptureSpace.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(CaptureSpace, ARecordingStartsOnlyWithFifteenMinutesOfRoom)
{
    struct Row {
        std::optional<qint64> available;
        AudioProfile profile;
        bool canStart;
        qint64 minutes;
    };
    // The limit is 15 × 60 s of uncompressed samples: 900 × 96000 = 86400000 for voice, 900 ×
    // 144000 = 129600000 for archive. Minutes round down, negative space counts as 0, and unknown
    // space does not block.
    const Row rows[] = {
        {86400000, AudioProfile::voice, true, 15},
        {86399999, AudioProfile::voice, false, 14},
        {129600000, AudioProfile::archive, true, 15},
        {129599999, AudioProfile::archive, false, 14},
        {-5, AudioProfile::voice, false, 0},
        {std::nullopt, AudioProfile::archive, true, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.available.value_or(-1));
        EXPECT_EQ(CaptureSpace::canStart(row.available, row.profile), row.canStart);
        if (row.available)
            EXPECT_EQ(CaptureSpace::minutesRemaining(*row.available, row.profile), row.minutes);
    }
}

TEST(CaptureSpace, ARecordingStopsWhenTheFinishedFileAndTheReserveNoLongerFit)
{
    EXPECT_EQ(CaptureSpace::estimatedFinalBytes(8000000, AudioProfile::voice), 1000000);
    EXPECT_EQ(CaptureSpace::estimatedFinalBytes(8000000, AudioProfile::archive), 8000000);
    EXPECT_EQ(CaptureSpace::estimatedFinalBytes(7, AudioProfile::voice), 0);
    // Voice shrinks to an eighth, so 8000000 raw bytes need 1000000. Adding the reserve of
    // 31457280 gives 32457280, which is just enough.
    EXPECT_TRUE(CaptureSpace::mustStop(32457279, 8000000, AudioProfile::voice));
    EXPECT_FALSE(CaptureSpace::mustStop(32457280, 8000000, AudioProfile::voice));
    EXPECT_TRUE(CaptureSpace::mustStop(39457279, 8000000, AudioProfile::archive));
    EXPECT_FALSE(CaptureSpace::mustStop(39457280, 8000000, AudioProfile::archive));
    EXPECT_FALSE(CaptureSpace::mustStop(std::nullopt, 8000000000, AudioProfile::archive));
}

} // namespace
} // namespace brivalen
