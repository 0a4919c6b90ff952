// The word-prefix search index over 10,000 notes beside ripgrep scanning the same notes in the
// published Markdown mirror of a real vault: build time, one-word and three-word query latency,
// and the ratios.
#include "bench/BenchmarkFigures.h"
#include "bench/NotesCorpus.h"
#include "core/journal/JournalEntryStore.h"
#include "core/notes/JournalTextSearch.h"
#include "core/notes/OpenJournalMirror.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brivalen;

namespace {

// A vault whose journal holds the notes, published by the mirror pass as "Journal/*.md".
struct Corpus {
    QStringList notes;
    QTemporaryDir vault;
    QString mirror;
    int published = 0;

    Corpus()
    {
        notes.reserve(noteCount);
        const JournalEntryStore store(vault.path(), std::make_shared<Sha256ChecksumProvider>());
        for (int i = 0; i < noteCount; ++i) {
            notes.append(noteText(i));
            JournalEntry::Fields fields;
            fields.id = QUuid::createUuid();
            fields.createdAt =
                QDateTime(QDate(2023, 1, 1), QTime(8, 0), Qt::UTC).addSecs(qint64(i) * 3600);
            fields.text = notes.last();
            store.createEntry(fields);
        }
        published = int(OpenJournalMirror(store).refreshOpenJournal().state.notes.size());
        mirror = vault.path() + QStringLiteral("/Journal");
    }
};

Corpus &corpus()
{
    static Corpus instance;
    return instance;
}

const JournalTextSearch &index()
{
    static const JournalTextSearch built = JournalTextSearch::build(
        noteCount, [](qint64 d) { return QStringList{corpus().notes.at(int(d))}; });
    return built;
}

void BM_BuildIndex(benchmark::State &state)
{
    corpus();
    for (auto _ : state) {
        JournalTextSearch built = JournalTextSearch::build(
            noteCount, [](qint64 d) { return QStringList{corpus().notes.at(int(d))}; });
        benchmark::DoNotOptimize(built.terms().size());
    }
}

void BM_QueryOneWord(benchmark::State &state)
{
    index();
    std::size_t found = 0;
    for (auto _ : state)
        found = index().matchingDocuments(u"jardin").size();
    state.counters["documents"] = double(found);
}

void BM_QueryThreeWords(benchmark::State &state)
{
    index();
    std::size_t found = 0;
    for (auto _ : state)
        found = index().matchingDocuments(u"jardin soleil voyage").size();
    state.counters["documents"] = double(found);
}

int ripgrep(const QString &script)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    process.waitForFinished(-1);
    return int(process.readAllStandardOutput().count('\n'));
}

void BM_RipgrepOneWord(benchmark::State &state)
{
    const QString folder = corpus().mirror;
    int found = 0;
    for (auto _ : state)
        found = ripgrep(QStringLiteral("rg -l -i -F jardin '%1'").arg(folder));
    state.counters["documents"] = found;
}

void BM_RipgrepThreeWords(benchmark::State &state)
{
    const QString folder = corpus().mirror;
    int found = 0;
    for (auto _ : state) {
        found = ripgrep(QStringLiteral("rg -l0 -i -F jardin '%1' | xargs -0 rg -l0 -i -F soleil "
                                       "| xargs -0 rg -l -i -F voyage")
                            .arg(folder));
    }
    state.counters["documents"] = found;
}

BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QueryOneWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueryThreeWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RipgrepOneWord)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RipgrepThreeWords)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (QProcess::execute(QStringLiteral("rg"), {QStringLiteral("--version")}) != 0)
        std::printf("ripgrep_missing: 1\n");
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    auto value = [&](const std::string &name) { return figures.milliseconds(name).value_or(-1); };
    const double build = value("BM_BuildIndex");
    const double one = value("BM_QueryOneWord");
    const double three = value("BM_QueryThreeWords");
    const double rgOne = value("BM_RipgrepOneWord");
    const double rgThree = value("BM_RipgrepThreeWords");
    std::printf("notes: %d\n", noteCount);
    std::printf("published_notes: %d\n", corpus().published);
    std::printf("index_build_ms: %.3f\n", build);
    std::printf("query_one_word_ms: %.4f\n", one);
    std::printf("query_three_words_ms: %.4f\n", three);
    std::printf("ripgrep_one_word_ms: %.3f\n", rgOne);
    std::printf("ripgrep_three_words_ms: %.3f\n", rgThree);
    if (one > 0 && three > 0) {
        std::printf("speedup_one_word_vs_ripgrep: %.1f\n", rgOne / one);
        std::printf("speedup_three_words_vs_ripgrep: %.1f\n", rgThree / three);
    }
    benchmark::Shutdown();
    return 0;
}
