#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace brivalen::test {

// Runs the ffmpeg command line with the given arguments (after "-y -v error"); fails the test
// when it does not succeed.
void runFfmpeg(const QStringList &arguments);

// Makes a test file with ffmpeg: a sine tone of the given length, rate and channel count, in
// the codec and container named by the arguments (e.g. {"-c:a", "pcm_s16le"}).
QString makeTone(const QString &path, double seconds, int sampleRate, int channels,
                 const QStringList &codecArguments = {});

// What ffprobe reads from a file: its first audio stream and its format.
struct AudioProbe {
    bool ok = false;
    QString codec;
    QString profile;
    QString formatName;
    QString sampleFormat;
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    int bitsPerRawSample = 0;
    qint64 bitRate = 0;
    double duration = 0;
    int audioStreams = 0;
    QJsonObject stream;
};
AudioProbe probeAudio(const QString &path);

} // namespace brivalen::test
