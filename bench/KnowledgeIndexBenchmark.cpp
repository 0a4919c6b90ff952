// The knowledge index over 10,000 pages of a real vault: the fast stage (summaries), the full
// stage (passages and word index), a rebuild with nothing changed (no revision read again), and
// ranked one- and three-word searches beside ripgrep scanning the published Markdown mirror of
// the same vault.
#include "bench/BenchmarkFigures.h"
#include "bench/NotesCorpus.h"
#include "core/journal/JournalEntryStore.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/notes/OpenJournalMirror.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>

using namespace brivalen;

namespace {

// Times the building and searching of a knowledge index, with ripgrep over the published notes as
// the yardstick for the searches. The vault and the index are created on first use and then shared
// by the benchmarks, which ask for them before their timed loop so that the setup is not measured.
// The builds go through a counting wrapper that shows whether a rebuild had to read anything.
// `main` runs the benchmarks, then prints their times, the read count and the speedups.
std::atomic_int revisionReads = 0;

// The vault: every page written through the journal store, then published by the mirror pass.
struct Vault {
    // Declared before the store, which takes its path from it. Members are destroyed in reverse
    // order, so the folder is removed after the store is gone.
    QTemporaryDir root;
    JournalEntryStore store{root.path(), std::make_shared<Sha256ChecksumProvider>()};
    QList<JournalEntryFile> listing;
    int published = 0;

    Vault()
    {
        for (int i = 0; i < noteCount; ++i) {
            JournalEntry::Fields fields;
            fields.id = QUuid::createUuid();
            fields.createdAt =
                QDateTime(QDate(2023, 1, 1), QTime(8, 0), Qt::UTC).addSecs(qint64(i) * 3600);
            fields.text = noteText(i);
            fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
            store.createEntry(fields);
        }
        // Listed once, after the last write, so every build works on the same files and the
        // listing itself is not timed.
        listing = store.contents().files;
        published = int(OpenJournalMirror(store).refreshOpenJournal().state.notes.size());
    }

    QString notes() const { return root.filePath(QStringLiteral("Notes")); }

    // The application's summary builder over the store, counting the entries it reads.
    JournalKnowledgeIndex::SummaryMaker maker() const
    {
        const JournalKnowledgeIndex::SummaryMaker summaries =
            JournalKnowledgeIndex::storeSummaries(store, nullptr);
        // Captures the inner builder by value, since the local it comes from ends with this
        // method.
        return [summaries](const QList<JournalEntryFile> &files, bool withPassages,
                           const CancellationCheck &isCancelled) {
            // Adds one per call, however many files the call receives. Zero therefore proves that
            // nothing was read, while a higher number is not a count of revisions. The counter is
            // atomic, so calls from several threads are counted correctly.
            ++revisionReads;
            return summaries(files, withPassages, isCancelled);
        };
    }
};

// Built at the first call and kept until the program exits. `main` also calls it for the page
// count, so the vault is written even if a filter leaves out every benchmark.
Vault &vault()
{
    static Vault instance;
    return instance;
}

// Building this calls `vault()` first, so the vault is complete before the index and is destroyed
// after it.
const JournalKnowledgeIndex &index()
{
    static const JournalKnowledgeIndex built =
        JournalKnowledgeIndex::build(vault().listing, {}, vault().maker());
    return built;
}

// Stays at -1 when the rebuild benchmark did not run, which keeps that case distinct from a
// measured zero.
int unchangedReads = -1;

// The empty argument passes no earlier groups, so nothing can be reused and every iteration does
// the full work of this stage.
void BM_FastStage(benchmark::State &state)
{
    Vault &v = vault();
    for (auto _ : state)
        benchmark::DoNotOptimize(JournalKnowledgeIndex::summaries(v.listing, {}, v.maker()).size());
}

void BM_FullStage(benchmark::State &state)
{
    Vault &v = vault();
    for (auto _ : state)
        benchmark::DoNotOptimize(JournalKnowledgeIndex::build(v.listing, {}, v.maker()).isReady());
}

void BM_UnchangedRebuild(benchmark::State &state)
{
    Vault &v = vault();
    // Taken before the loop, so the first build of the shared index is not part of the time.
    // Passing these groups back is the only difference from the full stage.
    const JournalKnowledgeIndex::Groups groups = index().groups();
    for (auto _ : state) {
        // The other builds raise the same counter, so it restarts here; the value kept is that of
        // the last iteration.
        revisionReads = 0;
        benchmark::DoNotOptimize(JournalKnowledgeIndex::build(v.listing, groups, v.maker()));
        unchangedReads = revisionReads;
    }
}

void BM_SearchOneWord(benchmark::State &state)
{
    // Forces the build now. Otherwise the first search would pay for the whole index.
    index();
    qsizetype found = 0;
    for (auto _ : state)
        found = index().search(QStringLiteral("jardin")).size();
    state.counters["notes"] = double(found);
}

void BM_SearchThreeWords(benchmark::State &state)
{
    index();
    qsizetype found = 0;
    for (auto _ : state)
        found = index().search(QStringLiteral("jardin soleil voyage")).size();
    state.counters["notes"] = double(found);
}

// Runs a shell command and returns its number of output lines, which is the number of matching
// notes because `rg -l` prints one path per line. The time includes starting the shell and its
// programs.
int ripgrep(const QString &script)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    // -1 waits without a limit, in place of the default 30 seconds.
    process.waitForFinished(-1);
    return int(process.readAllStandardOutput().count('\n'));
}

void BM_RipgrepOneWord(benchmark::State &state)
{
    const QString folder = vault().notes();
    int found = 0;
    for (auto _ : state)
        found = ripgrep(QStringLiteral("rg -l -i -F jardin '%1'").arg(folder));
    state.counters["notes"] = found;
}

void BM_RipgrepThreeWords(benchmark::State &state)
{
    const QString folder = vault().notes();
    int found = 0;
    // Each `rg` searches only the files that matched the word before, so the result holds the
    // notes with all three words. Paths are separated by NUL between the stages, so spaces in them
    // do no harm; the last stage omits the 0 because the caller counts newlines.
    for (auto _ : state)
        found = ripgrep(QStringLiteral("rg -l0 -i -F jardin '%1' | xargs -0 rg -l0 -i -F soleil "
                                       "| xargs -0 rg -l -i -F voyage")
                            .arg(folder));
    state.counters["notes"] = found;
}

BENCHMARK(BM_FastStage)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FullStage)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UnchangedRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
// The searches have no fixed iteration count: the library repeats them until the time is long
// enough to measure, whereas the slow builds above are limited to two or three.
BENCHMARK(BM_SearchOneWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchThreeWords)->Unit(benchmark::kMicrosecond);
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
    // A missing figure becomes -1, which cannot be mistaken for a very fast run.
    auto value = [&](const std::string &name) { return figures.milliseconds(name).value_or(-1); };
    const double one = value("BM_SearchOneWord");
    const double three = value("BM_SearchThreeWords");
    const double rgOne = value("BM_RipgrepOneWord");
    const double rgThree = value("BM_RipgrepThreeWords");
    std::printf("pages: %d\n", noteCount);
    std::printf("published_pages: %d\n", vault().published);
    std::printf("fast_stage_ms: %.1f\n", value("BM_FastStage"));
    std::printf("full_stage_ms: %.1f\n", value("BM_FullStage"));
    std::printf("unchanged_rebuild_ms: %.1f\n", value("BM_UnchangedRebuild"));
    std::printf("unchanged_rebuild_revision_reads: %d\n", unchangedReads);
    std::printf("search_one_word_ms: %.4f\n", one);
    std::printf("search_three_words_ms: %.4f\n", three);
    std::printf("ripgrep_one_word_ms: %.3f\n", rgOne);
    std::printf("ripgrep_three_words_ms: %.3f\n", rgThree);
    // Skips the speedups when a search has no figure or a zero time, which would be the divisor.
    // For example, 20 ms for ripgrep against 0.05 ms prints 400.0.
    if (one > 0 && three > 0) {
        std::printf("speedup_one_word_vs_ripgrep: %.1f\n", rgOne / one);
        std::printf("speedup_three_words_vs_ripgrep: %.1f\n", rgThree / three);
    }
    printFigure("knowledge_search_one_word", one, "rg", rgOne);
    printFigure("knowledge_search_three_words", three, "rg", rgThree);
    benchmark::Shutdown();
    return 0;
}
