/*
 * Pins the two recording formats, voice and archive, to the exact strings and numbers that stored
 * data and size estimates rely on. The lookups are then checked in the other direction, from a
 * stored string back to a profile.
 */
#include "core/vault/AudioProfile.h"
#include "core/foundation/VaultJSONReader.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(AudioProfile, CasesCarryTheirFormats)
{
    const AudioProfile voice = AudioProfile::voice;
    const AudioProfile archive = AudioProfile::archive;
    EXPECT_EQ(AudioProfile::allCases(), (QList<AudioProfile>{voice, archive}));
    EXPECT_EQ(voice.rawValue(), "voice");
    EXPECT_EQ(voice.codecLabel(), "aac-lc");
    EXPECT_EQ(voice.fileExtension(), "m4a");
    EXPECT_EQ(voice.bitDepth(), 16);
    // This is the rate of uncompressed samples: 48000 × 2 bytes × 1 channel = 96000, and 48000 × 3
    // = 144000 for archive. The equal bitrateBps below counts bits of compressed audio.
    EXPECT_EQ(voice.bytesPerSecond(), 96000);
    EXPECT_EQ(voice.bitrateBps(), 96000);
    EXPECT_EQ(archive.rawValue(), "archive");
    EXPECT_EQ(archive.codecLabel(), "pcm-s24le");
    EXPECT_EQ(archive.fileExtension(), "wav");
    EXPECT_EQ(archive.bitDepth(), 24);
    EXPECT_EQ(archive.bytesPerSecond(), 144000);
    EXPECT_EQ(archive.bitrateBps(), std::nullopt);
    for (const AudioProfile profile : AudioProfile::allCases()) {
        EXPECT_EQ(profile.sampleRate(), 48000);
        EXPECT_EQ(profile.channels(), 1);
    }
}

TEST(AudioProfile, MapsBackFromRawValueAndCodecLabelExactly)
{
    EXPECT_EQ(AudioProfile::fromRawValue(u"archive"), AudioProfile::archive);
    // Lookups are case-sensitive and give nullopt for an unknown name, whereas decode throws.
    EXPECT_EQ(AudioProfile::fromRawValue(u"Voice"), std::nullopt);
    EXPECT_EQ(AudioProfile::fromCodecLabel(u"aac-lc"), AudioProfile::voice);
    EXPECT_EQ(AudioProfile::fromCodecLabel(u"pcm-s24le"), AudioProfile::archive);
    EXPECT_EQ(AudioProfile::fromCodecLabel(u"AAC-LC"), std::nullopt);
    EXPECT_EQ(AudioProfile::decode("voice", "profile"), AudioProfile::voice);
    EXPECT_THROW(AudioProfile::decode("lossless", "profile"), JSONDecodingError);
}

} // namespace
} // namespace brivalen
