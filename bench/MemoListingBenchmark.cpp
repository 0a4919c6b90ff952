// Lists a vault of 10,000 memos with FileSystemMemoStore and, in the same run, reads the same
// metadata files plainly (directory walk + read of each file, no decoding) as the peer.
#include "bench/BenchmarkFigures.h"
#include "core/vault/FileSystemMemoStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

using namespace brivalen;

namespace {

constexpr int memoCount = 10000;

QTemporaryDir *vaultFolder = nullptr;

void buildVault(const QString &root)
{
    const VaultLayout layout(root);
    const QDateTime start(QDate(2023, 1, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < memoCount; ++i) {
        const QDateTime created = start.addSecs(qint64(i) * 3131);
        MemoMetadata metadata;
        metadata.id = MemoID(created);
        metadata.createdAt = created;
        metadata.durationMs = 60000 + i;
        metadata.audio = AudioDescriptor{VaultLayout::audioFileName(metadata.id, created, false),
                                         "aac-lc",
                                         48000,
                                         1,
                                         96000,
                                         720000,
                                         QString(64, QLatin1Char('c'))};
        metadata.title = QStringLiteral("Mémo du jour numéro %1").arg(i);
        metadata.tags = {QStringLiteral("travail"), QStringLiteral("idées")};
        metadata.note = QStringLiteral("Une note courte sur ce mémo, avec quelques mots.");
        metadata.origin = Origin{QStringLiteral("device-benchmark"), QStringLiteral("1.0.0")};
        metadata.updatedAt = FieldTimestamps::uniform(created);
        if (i % 3 == 0)
            metadata.markers = QList<Marker>{{1000}, {25000}};
        const QString path = layout.metadataURL(metadata.id, created);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(MemoMetadataCoder::encode(metadata));
    }
}

// The peer: walk the tree with readdir and read every ".json" file whole.
qint64 plainRead(const QByteArray &folder)
{
    qint64 total = 0;
    DIR *directory = ::opendir(folder.constData());
    if (!directory)
        return 0;
    char buffer[65536];
    while (const dirent *entry = ::readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        if (entry->d_type == DT_DIR) {
            total += plainRead(path);
            continue;
        }
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ssize_t count;
        while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
            total += count;
        ::close(fd);
    }
    ::closedir(directory);
    return total;
}

void BM_FileSystemMemoStoreContents(benchmark::State &state)
{
    const FileSystemMemoStore store{VaultLayout(vaultFolder->path())};
    for (auto _ : state) {
        const VaultContents contents = store.contents();
        if (contents.memos.size() != memoCount)
            state.SkipWithError("wrong memo count");
        benchmark::DoNotOptimize(contents);
    }
}

void BM_PlainReadOfMetadataFiles(benchmark::State &state)
{
    const QByteArray memos = QFile::encodeName(vaultFolder->path() + "/memos");
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(memos));
}

BENCHMARK(BM_FileSystemMemoStoreContents)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainReadOfMetadataFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    vaultFolder = &folder;
    buildVault(folder.path());

    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const double listing = figures.milliseconds("BM_FileSystemMemoStoreContents").value_or(0);
    const double plain = figures.milliseconds("BM_PlainReadOfMetadataFiles").value_or(0);
    if (listing > 0 && plain > 0) {
        std::printf("memos: %d\n", memoCount);
        std::printf("listing_us_per_memo: %.3f\n", listing * 1000.0 / memoCount);
        std::printf("plain_read_us_per_memo: %.3f\n", plain * 1000.0 / memoCount);
        std::printf("listing_to_plain_read_ratio: %.2f\n", listing / plain);
    }
    benchmark::Shutdown();
    return 0;
}
