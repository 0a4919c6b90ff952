// Builds the voice-memo index of 10,000 memos and answers word queries from it; beside it, in the
// same run, rg searches the same memos' metadata files for the same word.
#include "bench/BenchmarkFigures.h"
#include "core/notes/JournalVoiceIndex.h"
#include "core/vault/VaultLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brivalen;

namespace {

constexpr int memoCount = 10000;
// Filled once by buildMemos and then just read, so index and rg work from the same memos.
QList<Memo> memos;
QTemporaryDir *folder = nullptr;
const QStringList words{"voyage", "réunion", "famille", "idée",      "jardin",  "musique",
                        "projet", "lecture", "recette", "promenade", "travail", "anniversaire"};

void buildMemos()
{
    const QDateTime start(QDate(2023, 1, 1), QTime(8, 0), Qt::UTC);
    const VaultLayout layout(folder->path());
    for (int i = 0; i < memoCount; ++i) {
        // Steps of 3,131 seconds give each memo its own time and spread 10,000 memos from 1
        // January to 29 December 2023.
        const QDateTime created = start.addSecs(qint64(i) * 3131);
        Memo memo;
        MemoMetadata &metadata = memo.metadata;
        metadata.id = MemoID(created);
        metadata.createdAt = created;
        metadata.audio.file = VaultLayout::audioFileName(metadata.id, created, false);
        // Title, tag and note step through the words at different rates, so they combine
        // differently. Memo 100 gets 100 % 12 = 4, jardin, in the title, 14 % 12 = 2, famille, as
        // a tag, and promenade twice in the note.
        metadata.title = QStringLiteral("Mémo %1 : %2").arg(i).arg(words.at(i % words.size()));
        metadata.tags = {words.at((i / 7) % words.size()), QStringLiteral("tag%1").arg(i % 50)};
        metadata.note =
            QStringLiteral("Une note sur le %1 et le %2, numéro %3.")
                .arg(words.at((i / 3) % words.size()), words.at((i / 11) % words.size()))
                .arg(i);
        memo.metadataURL = layout.metadataURL(metadata.id, created);
        // The folder comes from the layout's path and may already exist from an earlier memo, in
        // which case mkpath simply succeeds.
        QDir().mkpath(QFileInfo(memo.metadataURL).path());
        QFile file(memo.metadataURL);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        // The file holds the same metadata that goes into the list, so rg reads on disk what the
        // index is given in memory.
        file.write(MemoMetadataCoder::encode(metadata));
        memos.append(memo);
    }
}

void BM_VoiceIndexBuild(benchmark::State &state)
{
    for (auto _ : state) {
        const JournalVoiceIndex index = JournalVoiceIndex::build(memos);
        benchmark::DoNotOptimize(index.memos().size());
    }
}

void BM_VoiceIndexQuery(benchmark::State &state)
{
    // Built before the loop, so a query's time does not include the build.
    const JournalVoiceIndex index = JournalVoiceIndex::build(memos);
    qint64 hits = 0;
    // The hits are summed and used after the loop, which keeps the searches from being optimized
    // away.
    for (auto _ : state)
        hits += index.search(QStringLiteral("famil")).size();
    benchmark::DoNotOptimize(hits);
}

void BM_RipgrepQuery(benchmark::State &state)
{
    const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
    // Without rg this benchmark ends with an error, its figure stays at 0 in main, and the other
    // two still count.
    if (rg.isEmpty()) {
        state.SkipWithError("rg is not installed");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        // Lists matching files, ignoring case. The time includes starting a process and reading
        // its output on each pass.
        process.start(rg, {QStringLiteral("-l"), QStringLiteral("-i"), QStringLiteral("famil"),
                           folder->path()});
        process.waitForFinished(-1);
        benchmark::DoNotOptimize(process.readAllStandardOutput().size());
    }
}

BENCHMARK(BM_VoiceIndexBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_VoiceIndexQuery)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RipgrepQuery)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir temporary;
    folder = &temporary;
    buildMemos();

    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const double build = figures.milliseconds("BM_VoiceIndexBuild").value_or(0);
    const double query = figures.milliseconds("BM_VoiceIndexQuery").value_or(0);
    const double rg = figures.milliseconds("BM_RipgrepQuery").value_or(0);
    std::printf("memos: %d\n", memoCount);
    std::printf("index_build_ms: %.2f\n", build);
    // The figure is in milliseconds, so 0.05 prints as 50 microseconds. With 20 ms for rg the
    // ratio below would be 400.
    std::printf("index_query_us: %.2f\n", query * 1000.0);
    if (query > 0 && rg > 0) {
        std::printf("rg_query_ms: %.2f\n", rg);
        std::printf("rg_to_index_query_ratio: %.1f\n", rg / query);
    }
    printFigure("voice_memo_search", query, "rg", rg);
    benchmark::Shutdown();
    return 0;
}
