// SHA-256 of a 256 MiB file: Sha256ChecksumProvider::checksumOfFile against sha256sum on the same
// file in the same run (file in the page cache for both).
#include "bench/BenchmarkFigures.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/resource.h>

using namespace brivalen;

namespace {

// Times hashing of one generated file in-process and through a child process, and prints both
// throughputs and their ratio. main writes the file, takes the reference digest from sha256sum and
// measures memory growth before it runs the benchmarks. The two benchmarks read filePath, and the
// provider's also reads expectedDigest, so both globals must be set before RunSpecifiedBenchmarks.
// BenchmarkFigures then hands the measured times back to main by benchmark name.
constexpr qint64 fileBytes = qint64(256) * 1024 * 1024;
QString filePath;
QString expectedDigest;

void writeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    quint32 state = 12345;
    for (qint64 written = 0; written < fileBytes; written += block.size()) {
        for (char &c : block) {
            // The fixed seed gives the same file on every run. The unsigned product wraps modulo
            // 2^32, and the top byte is taken because the low bits of such a generator repeat
            // after short periods.
            state = state * 1664525u + 1013904223u;
            c = char(state >> 24);
        }
        file.write(block);
    }
}

// The kernel reports a high-water mark, in KiB on Linux, which does not fall when memory is
// released.
long maxResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_Sha256ChecksumProviderFile(benchmark::State &state)
{
    const Sha256ChecksumProvider provider;
    for (auto _ : state) {
        const QString digest = provider.checksumOfFile(filePath);
        if (digest != expectedDigest)
            state.SkipWithError("digest differs from sha256sum");
    }
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

void BM_Sha256sumCommand(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral("sha256sum"), {filePath});
        process.waitForFinished(-1);
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

BENCHMARK(BM_Sha256ChecksumProviderFile)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();
// Wall time is needed here: the hashing runs in a child process, whose work the benchmark thread's
// CPU time would miss.
BENCHMARK(BM_Sha256sumCommand)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("sha256sum")).isEmpty()) {
        std::printf("sha256sum: missing, benchmark skipped\n");
        return 0;
    }
    QTemporaryDir folder;
    filePath = folder.filePath(QStringLiteral("256MiB.bin"));
    writeFile(filePath);
    QProcess reference;
    reference.start(QStringLiteral("sha256sum"), {filePath});
    reference.waitForFinished(-1);
    // The command prints the digest first, as 64 hexadecimal digits for 32 bytes, then the file
    // name, which is cut off.
    expectedDigest = QString::fromLatin1(reference.readAllStandardOutput().left(64));

    // Taken before the benchmarks run, since their own peak would raise the mark and hide the
    // growth from this single call.
    const long residentBefore = maxResidentKiB();
    Sha256ChecksumProvider().checksumOfFile(filePath);
    const long residentGrowth = maxResidentKiB() - residentBefore;

    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    // A missing figure becomes 0, which skips the throughput lines below and avoids a division by
    // zero.
    const double ours = figures.seconds("BM_Sha256ChecksumProviderFile").value_or(0);
    const double peer = figures.seconds("BM_Sha256sumCommand").value_or(0);
    const double mib = double(fileBytes) / (1024.0 * 1024.0);
    if (ours > 0 && peer > 0) {
        std::printf("file_mib: %.0f\n", mib);
        std::printf("checksum_provider_mib_per_s: %.1f\n", mib / ours);
        std::printf("sha256sum_mib_per_s: %.1f\n", mib / peer);
        // Above 1 the provider is faster: 0.20 s against 0.25 s gives 1280 and 1024 MiB/s, a ratio
        // of 1.250.
        std::printf("throughput_ratio_to_sha256sum: %.3f\n", peer / ours);
    }
    std::printf("checksum_peak_memory_growth_kib: %ld\n", residentGrowth);
    benchmark::Shutdown();
    return 0;
}
