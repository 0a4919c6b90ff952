// The vault export of 2,000 voice memos (audio copied, metadata written, index and read-me) beside
// `cp -r` of the same memo files, in the same run and on the same disk; the ratio of the two
// times, and the export's peak memory growth, which must not follow the audio size. Each memo's
// audio is 256 KiB by default (BRIVALEN_BENCH_MEMO_KIB=1024 gives the 2 GiB vault). The vault and
// the exports lie in the temporary folder (TMPDIR).
#include "bench/BenchmarkFigures.h"
#include "core/transfer/VaultExporter.h"
#include "core/vault/FileSystemMemoStore.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/resource.h>

using namespace brivalen;

namespace {

constexpr int memoCount = 2000;
// Not constant, because main may replace it from the environment before the vault is made. At 256
// KiB, 2,000 memos hold 500 MiB of audio.
qint64 memoBytes = 256 * 1024;
QTemporaryDir *workspace = nullptr;
QList<Memo> memos;

// On Linux ru_maxrss is in KiB and is a high-water mark for the life of the process. It does not
// fall, so just the difference between two readings tells something about one step.
long maxResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString freshFolder(const char *prefix)
{
    // One counter serves all prefixes, so a name is not used twice in a run: memory-1 may be
    // followed by export-2.
    static int counter = 0;
    const QString path =
        workspace->filePath(QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(++counter));
    QDir().mkpath(path);
    return path;
}

void makeVault(const QString &root)
{
    QDir().mkpath(root);
    const VaultLayout layout(root);
    const FileSystemMemoStore store(layout);
    const Sha256ChecksumProvider checksum;
    QByteArray block(int(memoBytes), Qt::Uninitialized);
    // A linear congruential generator with a fixed seed, so each run gets the same bytes. Unsigned
    // arithmetic wraps at 2^32: the first step gives 87,935,527, and its top byte is 5.
    quint32 state = 2024;
    for (char &c : block) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    const QDateTime start(QDate(2023, 1, 1), QTime(8, 0), Qt::UTC);
    for (int index = 0; index < memoCount; ++index) {
        const QString incoming = root + QStringLiteral("/incoming.m4a");
        QFile file(incoming);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        // The first four bytes carry the index, which gives each memo its own content and checksum
        // without refilling the block. Four bytes replace four, so the length stays memoBytes.
        block.replace(0, 4, QByteArrayView(reinterpret_cast<const char *>(&index), 4));
        file.write(block);
        // Closed here so that buffered bytes are on disk before the store takes the file by its
        // path.
        file.close();
        // Memos lie four hours apart, so each has its own creation time. The last, index 1999,
        // falls 7,996 hours after the start, on 30 November 2023 at 12:00.
        const QDateTime createdAt = start.addSecs(qint64(index) * 4 * 3600);
        MemoMetadata metadata;
        metadata.id = MemoID(createdAt);
        metadata.createdAt = createdAt;
        metadata.durationMs = 60000 + index;
        // The checksum is computed over the block after its index was written, so it matches the
        // file just closed.
        metadata.audio = AudioDescriptor{VaultLayout::audioFileName(metadata.id, createdAt, false),
                                         QStringLiteral("aac-lc"),
                                         48000,
                                         1,
                                         96000,
                                         memoBytes,
                                         checksum.checksumOfData(block)};
        // Titles repeat every 300 memos: indexes 0, 300 and so on up to 1800 share one title, so
        // the exporter has to deal with equal titles.
        metadata.title = QStringLiteral("Mémo %1 : réunion").arg(index % 300);
        metadata.tags = {QStringLiteral("travail"), QStringLiteral("été")};
        metadata.origin = Origin{QStringLiteral("bench"), QStringLiteral("1.0")};
        metadata.updatedAt = FieldTimestamps::uniform(createdAt);
        // The memos returned by the store are kept, as they are the list the export is given
        // later.
        memos.append(store.insert(incoming, metadata));
    }
}

void BM_VaultExporter(benchmark::State &state)
{
    const VaultExporter exporter(std::make_shared<Sha256ChecksumProvider>(),
                                 QTimeZone("Europe/Paris"));
    for (auto _ : state) {
        state.PauseTiming();
        // A new parent for each pass keeps an export from meeting the output of an earlier one.
        // Making and removing it stays outside the measured time.
        const QString parent = freshFolder("export");
        state.ResumeTiming();
        const VaultExporter::Report report =
            exporter.exportMemos(memos, parent, QDateTime::currentDateTimeUtc());
        if (report.exported != memoCount)
            state.SkipWithError("memos missing from the export");
        state.PauseTiming();
        QDir(parent).removeRecursively();
        state.ResumeTiming();
    }
    // Counts audio bytes alone; metadata, index and read-me add to the time but not to the
    // throughput.
    state.SetBytesProcessed(state.iterations() * memoBytes * memoCount);
}

void BM_CpRecursive(benchmark::State &state)
{
    const QString source = workspace->filePath(QStringLiteral("Vault/memos"));
    for (auto _ : state) {
        state.PauseTiming();
        const QString parent = freshFolder("cp");
        state.ResumeTiming();
        QProcess process;
        // The target does not exist yet, so cp creates it as the copy itself. Were it an existing
        // folder, cp would place the source inside it.
        process.start(QStringLiteral("cp"),
                      {QStringLiteral("-r"), source, parent + QStringLiteral("/copie")});
        // With -1 there is no time limit; the default of 30 seconds could end the wait before a
        // large copy is done.
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            state.SkipWithError("cp failed");
        state.PauseTiming();
        QDir(parent).removeRecursively();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * memoBytes * memoCount);
}

// Real time is needed for a fair ratio, since cp works in a child process whose CPU time is not
// counted here.
BENCHMARK(BM_VaultExporter)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CpRecursive)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // An unset or non-numeric variable reads as 0 and leaves the default. It must be read before
    // makeVault, which sizes its block from memoBytes.
    if (const int kib = qEnvironmentVariableIntValue("BRIVALEN_BENCH_MEMO_KIB"); kib > 0)
        memoBytes = qint64(kib) * 1024;
    QTemporaryDir folder;
    workspace = &folder;
    makeVault(folder.filePath(QStringLiteral("Vault")));

    // Memory: one export measured alone, before the timed runs.
    const long residentBefore = maxResidentKiB();
    {
        // Making the vault has already raised the high-water mark, so the growth is what the
        // export adds beyond it: from 60,000 to 65,000 KiB gives 5,000, and staying below the mark
        // gives 0.
        const QString parent = freshFolder("memory");
        VaultExporter(std::make_shared<Sha256ChecksumProvider>(), QTimeZone("Europe/Paris"))
            .exportMemos(memos, parent, QDateTime::currentDateTimeUtc());
        QDir(parent).removeRecursively();
    }
    const long residentGrowth = maxResidentKiB() - residentBefore;

    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const double ours = figures.seconds("BM_VaultExporter").value_or(0);
    const double peer = figures.seconds("BM_CpRecursive").value_or(0);
    std::printf("memos: %d\n", memoCount);
    std::printf("audio_mib: %.0f\n", double(memoBytes) * memoCount / (1024.0 * 1024.0));
    // A benchmark that was filtered out leaves 0, and the times and their ratio are then not
    // printed.
    if (ours > 0 && peer > 0) {
        std::printf("vault_export_s: %.3f\n", ours);
        std::printf("cp_r_s: %.3f\n", peer);
        std::printf("time_ratio_to_cp_r: %.3f\n", ours / peer);
    }
    std::printf("export_peak_memory_growth_kib: %ld\n", residentGrowth);
    benchmark::Shutdown();
    return 0;
}
