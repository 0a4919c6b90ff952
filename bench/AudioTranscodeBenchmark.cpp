// Transcoding an hour of 48 kHz mono capture to the two memo formats, beside the ffmpeg command
// doing the same conversion in the same run; and the peak memory of a 10-minute and a 60-minute
// conversion, which must not grow with the length of the recording.

#include "platform/audio/FfmpegAudioTranscoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using brivalen::FfmpegAudioTranscoder;
using brivalen::TranscodeTarget;

QTemporaryDir *folder = nullptr;

QString capture(int minutes)
{
    const QString path = folder->filePath(QStringLiteral("capture-%1.caf").arg(minutes));
    if (QFile::exists(path))
        return path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("anoisesrc=color=pink:amplitude=0.2:sample_rate=48000:"
                                 "duration=%1")
                      .arg(minutes * 60),
                  QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-c:a"),
                  QStringLiteral("pcm_s16le"), path});
    ffmpeg.waitForFinished(-1);
    return path;
}

// Peak resident memory of this process since the last reset, in kB.
long peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double runFfmpeg(const QStringList &arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"),
                             QStringLiteral("-threads"), QStringLiteral("1")} +
                     arguments);
    ffmpeg.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e9;
}

void BM_TranscodeHour(benchmark::State &state)
{
    const bool aac = state.range(0) == 0;
    const QString source = capture(60);
    const QString destination =
        folder->filePath(aac ? QStringLiteral("ours.m4a") : QStringLiteral("ours.wav"));
    const TranscodeTarget target{aac ? TranscodeTarget::Encoding::aacInMPEG4
                                     : TranscodeTarget::Encoding::pcm24InWAVE,
                                 48000, 1, 96000};
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        FfmpegAudioTranscoder().transcode(source, destination, target);
        ours = timer.nsecsElapsed() / 1e9;
        peer = runFfmpeg(
            {QStringLiteral("-i"), source, QStringLiteral("-ar"), QStringLiteral("48000"),
             QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-c:a"),
             aac ? QStringLiteral("aac") : QStringLiteral("pcm_s24le"), QStringLiteral("-b:a"),
             QStringLiteral("96k"),
             folder->filePath(aac ? QStringLiteral("peer.m4a") : QStringLiteral("peer.wav"))});
        state.SetIterationTime(ours);
    }
    const char *name = aac ? "transcode_hour_aac" : "transcode_hour_wav24";
    std::printf("%s_seconds: %.3f\n%s_ffmpeg_seconds: %.3f\n%s_ratio: %.3f\n", name, ours, name,
                peer, name, peer > 0 ? ours / peer : 0.0);
}
BENCHMARK(BM_TranscodeHour)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_TranscodePeakMemory(benchmark::State &state)
{
    const int minutes = int(state.range(0));
    const QString source = capture(minutes);
    long peak = 0;
    for (auto _ : state) {
        resetPeak();
        const long before = peakKilobytes();
        FfmpegAudioTranscoder().transcode(source, folder->filePath(QStringLiteral("memory.m4a")),
                                          {});
        peak = peakKilobytes() - before;
    }
    std::printf("transcode_peak_memory_growth_%dmin_kb: %ld\n", minutes, peak);
}
BENCHMARK(BM_TranscodePeakMemory)->Arg(10)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
