#pragma once

#include "core/vault/AudioProfile.h"
#include "core/vault/MemoMetadata.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace brivalen {

// The decisions of an audio-file import: what the name says, how the file is converted, which
// date the memo gets and whether the vault already holds the same recording. Pure.
namespace AudioImport {

struct NameHints {
    QString title;
    std::optional<QDateTime> createdAt;
    bool operator==(const NameHints &) const = default;

    // Reads the names the vault export gives ("2024-05-03 14h05 – Title.m4a"), else the stem.
    static NameHints fromFileName(const QString &fileName, const QTimeZone &timeZone);
};

enum class SourceCodec { aacLC, linearPCM, appleLossless, flac, other };

struct SourceFormat {
    SourceCodec codec = SourceCodec::other;
    int sampleRate = 48000;
    int channels = 1;
    bool isMPEG4 = false;
    bool operator==(const SourceFormat &) const = default;
};

// Keep the file as it is, or transcode it to a profile, rate and channel count.
struct Conversion {
    bool keep = false;
    AudioProfile targetProfile = AudioProfile::voice;
    int sampleRate = 48000;
    int channels = 1;

    static Conversion keepFile() { return {true, AudioProfile::voice, 0, 0}; }
    static Conversion transcode(AudioProfile profile, int sampleRate, int channels)
    {
        return {false, profile, sampleRate, channels};
    }
    AudioProfile profile() const
    {
        return keep ? AudioProfile(AudioProfile::voice) : targetProfile;
    }
    std::optional<int> bitrateBps() const
    {
        if (keep || targetProfile == AudioProfile::archive)
            return std::nullopt;
        return 96000 * channels;
    }
    bool operator==(const Conversion &other) const
    {
        if (keep || other.keep)
            return keep == other.keep;
        return AudioProfile::Case(targetProfile) == AudioProfile::Case(other.targetProfile) &&
               sampleRate == other.sampleRate && channels == other.channels;
    }
};

struct Dating {
    QDateTime date;
    bool isReliable = false;
    bool operator==(const Dating &) const = default;
};

// The name without its extension (an extension is 1 to 5 ASCII letters or digits).
QString stem(const QString &fileName);
Conversion conversion(const SourceFormat &format);
// None when absent, after now, or before 1970; else rounded down to the whole second.
std::optional<QDateTime> plausibleDate(const std::optional<QDateTime> &date, const QDateTime &now);
Dating dating(const std::optional<QDateTime> &embedded, const std::optional<QDateTime> &nameHint,
              const std::optional<QDateTime> &fileDate, const QDateTime &now);
// Among the memos recorded within 2 s of the date whose duration differs by at most 1,000 ms,
// the nearest in duration, then in date; the first of equals.
std::optional<Memo> duplicate(const QDateTime &date, qint64 durationMs, const QList<Memo> &memos);

// The text without spaces (of every width) and tabs at its ends; line breaks stay.
QString trimSpaces(const QString &text);
// Reads an export base name "%04d-%02d-%02d %02dh%02d[ – title]" in a time zone.
std::optional<std::pair<QDateTime, QString>> parseExportName(const QString &baseName,
                                                             const QTimeZone &timeZone);

} // namespace AudioImport

} // namespace brivalen
