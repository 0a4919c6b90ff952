// Peak memory of the voice memo backup moving one large audio file through the Nextcloud
// emulator: a chunked upload from one device, then the download by a second device, for a
// 1 GiB file beside a 10 MiB one in the same run. The peak resident size of this process is
// reset before each transfer and read after it.
#include "bench/LocalNextcloudServer.h"
#include "core/sync/SyncEngine.h"
#include "core/vault/FileSystemMemoStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/core/vault/VaultFixtures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace brivalen;

namespace {

// Turns the benchmark argument and the chunk size into bytes. With chunks of 5 MiB, a 10 MiB file
// takes 2 and a 1024 MiB file takes 205, the last one partly filled.
constexpr qint64 mebibyte = 1048576;
// Small enough that the 10 MiB file is chunked too.
constexpr qint64 chunkSize = 5 * mebibyte;

bench::LocalNextcloudServer *server = nullptr;
// Filled by the transfers under names that carry the size label, and printed by main in
// alphabetical order, so download figures come before upload figures.
std::map<std::string, double> peaks;
// Raised before each round, it keeps the scratch folders apart and also goes into the sample
// metadata.
int roundNumber = 0;

// A field of /proc/self/status in kibibytes.
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    // The multiline option lets ^ match at each line of the file, not just at its start. A line
    // "VmRSS:   5120 kB" gives 5120; a field that is not found gives an empty capture, hence 0.
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

// Lowers the peak resident size to the current one.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 makes Linux set VmHWM back to the present VmRSS. If the file cannot be opened the
    // old peak stays and the next reading includes it.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Builds one device: vault, sync state and scratch folder all lie under its own folder, while
// server and account are shared. Two calls with different folders therefore meet only through the
// remote side.
std::unique_ptr<SyncEngine> engineFor(const QString &folder, const QString &device)
{
    const NextcloudEndpoints endpoints(QUrl(server->emulatorURL()), server->user());
    SyncEngine::Configuration configuration{"/Memory", brivalenUserAgent(), device, chunkSize};
    SyncEngine::Collaborators collaborators;
    CurlHTTPClient::Policy policy = server->policy();
    policy.timeout = 600;
    collaborators.client = std::make_shared<CurlHTTPClient>(policy);
    collaborators.stateStore = std::make_shared<FileSyncStateStore>(folder + "/Sync/state.json");
    collaborators.checksum = std::make_shared<Sha256ChecksumProvider>();
    collaborators.clock = std::make_shared<SystemWallClock>();
    return std::make_unique<SyncEngine>(configuration, VaultLayout(folder + "/Vault"),
                                        NextcloudCredentials{endpoints, server->password()},
                                        folder + "/Sync/scratch", collaborators);
}

// Writes a generated audio file block by block, never holding it whole.
void writeGenerated(const QString &path, qint64 bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The block may start uninitialized because the inner loop overwrites all of it, 8 bytes at a
    // time, before the first write.
    QByteArray block(mebibyte, Qt::Uninitialized);
    for (qint64 written = 0, index = 0; written < bytes; written += block.size(), ++index) {
        // The value depends on block index and offset, so the content changes from block to block.
        // Block 0 starts with 0, 8, 16 and block 1 with 131071, 131079, 131087.
        for (qsizetype i = 0; i < block.size(); i += 8)
            *reinterpret_cast<qint64 *>(block.data() + i) = index * 131071 + i;
        // The last write is cut to what is still missing: for 1.5 MiB the second pass writes
        // 524,288 bytes.
        file.write(block.constData(), std::min<qint64>(block.size(), bytes - written));
    }
}

void uploadThenDownload(benchmark::State &state)
{
    const qint64 bytes = state.range(0) * mebibyte;
    const std::string label = std::to_string(state.range(0)) + "MiB";
    for (auto _ : state) {
        state.PauseTiming();
        // Every round works in a fresh remote folder with two fresh devices.
        const QString base = server->scratchPath(QStringLiteral("round-%1").arg(++roundNumber));
        const QString sender = base + "/sender";
        const QString receiver = base + "/receiver";
        const FileSystemMemoStore store{VaultLayout(sender + "/Vault")};
        const QString staged = base + "/staged.m4a";
        QDir().mkpath(base);
        writeGenerated(staged, bytes);
        MemoMetadata metadata = test::sampleMetadata(test::utc(2026, 3, 14, 9), roundNumber);
        // Size and checksum replace the sample values, so that the metadata describes the
        // generated file. The checksum has to be taken while the staged file still exists.
        metadata.audio.bytes = bytes;
        metadata.audio.sha256 = Sha256ChecksumProvider().checksumOfFile(staged);
        store.insert(staged, metadata);
        QFile::remove(staged);
        const QString remote = server->emulatorFolder() + "/Memory";
        // Both sizes use the same remote folder. Emptying it keeps the receiver from finding files
        // of an earlier round, which would upset the expected count of one.
        QDir(remote).removeRecursively();
        state.ResumeTiming();

        resetPeak();
        // Read right after the reset as the base for growth. With 40,960 KiB before and a peak of
        // 61,440 KiB, the peak is 60.0 and the growth 20.0 after division by 1024.
        const qint64 before = statusKiB("VmRSS");
        // The engine is a temporary and is gone before the peak is read. That loses nothing, since
        // VmHWM does not fall when memory is released.
        const SyncEngine::Outcome sent = engineFor(sender, "sender")->sync();
        peaks["upload_peak_rss_" + label + "_mb"] = statusKiB("VmHWM") / 1024.0;
        peaks["upload_rss_growth_" + label + "_mb"] = (statusKiB("VmHWM") - before) / 1024.0;
        if (sent.uploadedAudio.size() != 1 || !sent.hasNoAnomalies())
            state.SkipWithError("the upload failed");

        // Without this second reset the upload's peak would be reported again as the download's.
        resetPeak();
        const qint64 ready = statusKiB("VmRSS");
        // The receiver starts from an empty folder of its own, so its one download must come from
        // what the sender uploaded.
        const SyncEngine::Outcome received = engineFor(receiver, "receiver")->sync();
        peaks["download_peak_rss_" + label + "_mb"] = statusKiB("VmHWM") / 1024.0;
        peaks["download_rss_growth_" + label + "_mb"] = (statusKiB("VmHWM") - ready) / 1024.0;
        if (received.downloaded.size() != 1 || !received.hasNoAnomalies())
            state.SkipWithError("the download failed");

        state.PauseTiming();
        QDir(base).removeRecursively();
        QDir(remote).removeRecursively();
        state.ResumeTiming();
    }
}

} // namespace

// Each size runs once, the small one first. Real time is used because much of the transfer is
// spent waiting for the server, which the CPU time of this thread does not show.
BENCHMARK(uploadThenDownload)
    ->Arg(10)
    ->Arg(1024)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    bench::LocalNextcloudServer local;
    if (!local.start()) {
        std::fprintf(stderr, "the local WebDAV server did not start\n");
        return 1;
    }
    server = &local;
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[name, value] : peaks)
        std::printf("%s: %.1f\n", name.c_str(), value);
    // Tested with count first, because operator[] would insert a zero for a size that was filtered
    // out. The download keys need no test of their own: a round sets them along with the upload
    // keys.
    if (peaks.count("upload_peak_rss_10MiB_mb") && peaks.count("upload_peak_rss_1024MiB_mb")) {
        std::printf("upload_peak_1GiB_vs_10MiB_ratio: %.2f\n",
                    peaks["upload_peak_rss_1024MiB_mb"] / peaks["upload_peak_rss_10MiB_mb"]);
        std::printf("download_peak_1GiB_vs_10MiB_ratio: %.2f\n",
                    peaks["download_peak_rss_1024MiB_mb"] / peaks["download_peak_rss_10MiB_mb"]);
    }
    benchmark::Shutdown();
    return 0;
}
