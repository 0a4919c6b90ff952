#pragma once

#include "core/audio/AudioImporter.h"

namespace brivalen {

// Reads an audio file's properties with FFmpeg (container and first audio stream), never its
// samples; only decodedDurationMs() decodes them. AAC is AAC-LC only for the LC profile: HE-AAC
// and others count as other codecs.
class FfmpegAudioAnalyzer final : public AudioFileAnalyzer {
public:
    AudioAnalysis analyze(const QString &path) const override;
    qint64 decodedDurationMs(const QString &path) const override;
};

} // namespace brivalen
