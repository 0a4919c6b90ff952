/*
 * Makes and inspects audio files for tests by running ffmpeg and ffprobe as child processes.
 * makeTone builds an argument list and hands it to runFfmpeg, which records a test failure when
 * ffmpeg does not succeed. probeAudio turns ffprobe's JSON report into an AudioProbe and tells of
 * trouble through its ok flag instead. Calls share no state, and each blocks until its program
 * ends or the time limit passes.
 */
#include "tests/support/AudioTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

namespace brivalen::test {

void runFfmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
                  QStringList{QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error")} +
                      arguments);
    ASSERT_TRUE(process.waitForFinished(120000)) << "ffmpeg did not finish";
    // A failed assertion returns from this function only, so the caller carries on with the
    // failure recorded.
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

QString makeTone(const QString &path, double seconds, int sampleRate, int channels,
                 const QStringList &codecArguments)
{
    // For 1.5 seconds at 48000 Hz this gives "sine=frequency=440:sample_rate=48000:duration=1.5".
    const QString source = QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2")
                               .arg(sampleRate)
                               .arg(seconds);
    QStringList arguments{QStringLiteral("-f"),  QStringLiteral("lavfi"),
                          QStringLiteral("-i"),  source,
                          QStringLiteral("-ac"), QString::number(channels)};
    // ffmpeg applies options to the next file named, so the codec arguments must stand after the
    // input and before the output path.
    runFfmpeg(arguments + codecArguments + QStringList{path});
    return path;
}

AudioProbe probeAudio(const QString &path)
{
    AudioProbe probe;
    QProcess process;
    process.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"),
                   QStringLiteral("-show_format"), QStringLiteral("-of"), QStringLiteral("json"),
                   path});
    // When ffprobe cannot start, runs too long or rejects the file, ok stays false and the other
    // fields keep their defaults.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return probe;
    const QJsonObject root = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    for (const QJsonValue &value : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject stream = value.toObject();
        if (stream.value(QStringLiteral("codec_type")).toString() != QStringLiteral("audio"))
            continue;
        // Later audio streams are only counted: with two of them audioStreams ends at 2 and the
        // fields still describe the first.
        if (++probe.audioStreams > 1)
            continue;
        probe.stream = stream;
        probe.codec = stream.value(QStringLiteral("codec_name")).toString();
        probe.profile = stream.value(QStringLiteral("profile")).toString();
        probe.sampleFormat = stream.value(QStringLiteral("sample_fmt")).toString();
        // ffprobe writes this number as a JSON string, on which toInt() alone would give 0;
        // channels is a JSON number and needs no such step.
        probe.sampleRate = stream.value(QStringLiteral("sample_rate")).toString().toInt();
        probe.channels = stream.value(QStringLiteral("channels")).toInt();
        probe.bitsPerSample = stream.value(QStringLiteral("bits_per_sample")).toInt();
        probe.bitsPerRawSample =
            stream.value(QStringLiteral("bits_per_raw_sample")).toString().toInt();
        probe.bitRate = stream.value(QStringLiteral("bit_rate")).toString().toLongLong();
    }
    const QJsonObject format = root.value(QStringLiteral("format")).toObject();
    probe.formatName = format.value(QStringLiteral("format_name")).toString();
    probe.duration = format.value(QStringLiteral("duration")).toString().toDouble();
    // Tells that ffprobe succeeded, not that there is sound: a file without audio has ok true and
    // audioStreams 0.
    probe.ok = true;
    return probe;
}

} // namespace brivalen::test
