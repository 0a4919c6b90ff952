#pragma once

#include "core/foundation/DescribedError.h"
#include "core/vault/AudioProfile.h"

#include <QString>

#include <optional>

namespace brivalen {

// What a conversion writes: the container and codec, and the stream's shape.
struct TranscodeTarget {
    enum class Encoding {
        aacInMPEG4, // AAC-LC in an ".m4a" file
        pcm24InWAVE // 24-bit little-endian integer PCM in a ".wav" file
    };
    Encoding encoding = Encoding::aacInMPEG4;
    int sampleRate = 48000;
    int channels = 1;
    int bitrateBps = 96000; // AAC only
    friend bool operator==(const TranscodeTarget &, const TranscodeTarget &) = default;

    // A memo's format in a profile; missing options take 48,000 Hz, mono and 96,000 bit/s.
    static TranscodeTarget forProfile(AudioProfile profile, std::optional<int> sampleRate = {},
                                      std::optional<int> channels = {},
                                      std::optional<int> bitrateBps = {});
};

// The transcoder's own failure, with its French description.
class TranscodeError : public DescribedError {
public:
    enum class Case { readerFailed, writerFailed, noAudioTrack };
    TranscodeError(Case kind, QString text = {});
    Case kind() const { return m_kind; }
    const QString &text() const { return m_text; }
    QString description() const override;

    // The fallback texts carried when the library reports no reason.
    static QString outputRefused();
    static QString inputRefused();
    static QString cannotStart();
    static QString appendRefused();
    static QString failedState();

private:
    Case m_kind;
    QString m_text;
};

// Converts one audio file into the audio file of a memo. Blocking: callers run it on a worker
// thread. Returns the duration actually written, in seconds (frames written / output rate).
// Throws TranscodeError; a source without any audio stream leaves the destination untouched,
// any later failure may leave a partial destination.
class AudioTranscoder {
public:
    virtual ~AudioTranscoder() = default;
    virtual double transcode(const QString &source, const QString &destination,
                             const TranscodeTarget &target) const = 0;
};

} // namespace brivalen
