#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace brivalen {

// The two audio qualities of a voice memo. `voice`: 16-bit capture, AAC ".m4a" at 96 kbit/s;
// `archive`: 24-bit capture, 24-bit PCM ".wav". Both 48 kHz mono. Compares and switches like an
// enumeration (AudioProfile::voice); JSON holds its raw value "voice" or "archive".
class AudioProfile {
public:
    enum Case { voice, archive };

    constexpr AudioProfile(Case value = voice)
        : m_case(value)
    {
    }
    constexpr operator Case() const { return m_case; }

    static QList<AudioProfile> allCases() { return {voice, archive}; }
    static std::optional<AudioProfile> fromRawValue(QStringView text);
    // The profile whose codec label is exactly the text (case-sensitive).
    static std::optional<AudioProfile> fromCodecLabel(QStringView text);
    // Reads the JSON raw value; any other text throws JSONDecodingError (dataCorrupted) at the
    // given coding path.
    static AudioProfile decode(const QString &rawValue, const QString &codingPath);

    QString rawValue() const;
    QString codecLabel() const;    // "aac-lc" or "pcm-s24le"
    QString fileExtension() const; // "m4a" or "wav", without the dot
    int sampleRate() const { return 48000; }
    int channels() const { return 1; }
    int bitDepth() const { return m_case == voice ? 16 : 24; }
    qint64 bytesPerSecond() const { return m_case == voice ? 96000 : 144000; }
    std::optional<int> bitrateBps() const
    {
        return m_case == voice ? std::optional<int>(96000) : std::nullopt;
    }

private:
    Case m_case;
};

inline size_t qHash(AudioProfile profile, size_t seed = 0)
{
    return ::qHash(int(AudioProfile::Case(profile)), seed);
}

} // namespace brivalen
