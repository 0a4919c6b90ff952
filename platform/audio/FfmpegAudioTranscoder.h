#pragma once

#include "core/audio/AudioTranscoder.h"

namespace brivalen {

// Transcoding with FFmpeg: decodes and mixes every audio stream of the source, resamples, and
// encodes AAC-LC into an MPEG-4 audio file or 24-bit PCM into a WAVE file, one frame at a time.
class FfmpegAudioTranscoder final : public AudioTranscoder {
public:
    double transcode(const QString &source, const QString &destination,
                     const TranscodeTarget &target) const override;
};

} // namespace brivalen
