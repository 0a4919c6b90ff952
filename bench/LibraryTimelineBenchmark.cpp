// The library window's state for 10,000 journal summaries, 2,000 voice memos and 500 folders:
// the timeline sections without a query and with a one-word query (beside the note search alone,
// which the query runs once), the whole sidebar tree, and the sidebar's rows as the window builds
// them, each as one evaluation on the main thread. No other tool does this; the figures are
// absolute, with the time per summary.
#include "app/library/JournalPageTree.h"
#include "app/library/LibrarySidebarModel.h"
#include "app/library/LibraryWindowState.h"
#include "bench/BenchmarkFigures.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

using namespace brivalen;

namespace {

// Counts journals and pages only. The folders come on top, so the state holds 10,500 summaries,
// and main prints and divides by that number.
constexpr int summaryCount = 10000;
constexpr int memoCount = 2000;
constexpr int folderCount = 500;

// A fixed present keeps anything derived from the current date the same from run to run. It lies
// after the newest entry made below, from October 2023.
struct FrozenClock final : WallClock {
    QDateTime now() const override { return QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC); }
};

// Pads the number to the twelve digits of a UUID's last group, so 42 ends in 000000000042. Equal
// numbers give equal ids, so callers must keep their ranges apart.
QUuid numbered(int number)
{
    return QUuid(
        QStringLiteral("00000000-0000-4000-8000-%1").arg(number, 12, 10, QLatin1Char('0')));
}

JournalSummary makeSummary(int number, JournalDocument::Kind kind, const QList<QUuid> &folders,
                           const QDateTime &createdAt, const QString &text)
{
    JournalSummary summary;
    summary.file.id = numbered(number);
    // Left padding to the 64 characters of a SHA-256 in hex: 42 becomes 62 letters c followed by
    // 42, so digests differ whenever the ids do.
    summary.file.digest = QString::number(number).rightJustified(64, QLatin1Char('c'));
    summary.file.filename = summary.file.id.toString(QUuid::WithoutBraces) + QLatin1Char('.') +
                            summary.file.digest + QStringLiteral(".entry");
    summary.file.directory = kind == JournalDocument::Kind::journal ? QStringLiteral("journal/2024")
                                                                    : QStringLiteral("pages/a");
    summary.createdAt = createdAt;
    summary.text = text;
    summary.document = JournalDocument{kind, folders, std::nullopt};
    // 30 and 7 share no factor, so tags and collections meet in 210 combinations; number 31 gets
    // tag1 and collection3.
    summary.organization =
        JournalOrganization::make({QStringLiteral("tag%1").arg(number % 30)},
                                  {QStringLiteral("collection%1").arg(number % 7)});
    return summary;
}

struct Fixture {
    Fixture()
        : state(std::make_shared<FrozenClock>(),
                {QTimeZone("Europe/Paris"), QLocale(QLocale::French)})
    {
        const QDateTime start(QDate(2019, 1, 1), QTime(8, 0), Qt::UTC);
        // Each folder's path from the root with the folder itself last, ready to be used as the
        // folder list of whatever goes inside it.
        QList<QList<QUuid>> folderPaths;
        for (int i = 0; i < folderCount; ++i) {
            // Folders nest up to four deep.
            const QList<QUuid> parents = i % 4 == 0 ? QList<QUuid>() : folderPaths[i - 1];
            // Ids from 100000 stay clear of the entries' 0 to 9999. Folders 4 to 7 form one chain:
            // 4 at the root, 5 in 4, 6 in 5, 7 in 6.
            state.journalSummaries.append(makeSummary(100000 + i, JournalDocument::Kind::folder,
                                                      parents, start,
                                                      QStringLiteral("Dossier %1").arg(i)));
            folderPaths.append(parents + QList<QUuid>{numbered(100000 + i)});
        }
        for (int i = 0; i < summaryCount; ++i) {
            const bool isPage = i % 3 == 0;
            // Only multiples of 6 go into a folder, 1,667 of the 3,334 pages; the other pages keep
            // an empty path. Entry 504 takes folderPaths[4].
            const QList<QUuid> folders =
                isPage && i % 2 == 0 ? folderPaths[i % folderCount] : QList<QUuid>();
            // Each of these texts holds the word "lac" and no folder's does, so the benchmarked
            // query hits 10,000 summaries.
            state.journalSummaries.append(makeSummary(
                i, isPage ? JournalDocument::Kind::page : JournalDocument::Kind::journal, folders,
                start.addSecs(qint64(i) * 15000),
                QStringLiteral("Titre %1\nUne journée au bord du lac, des amis, du soleil et "
                               "quelques notes sur le travail numéro %2.")
                    .arg(i)
                    .arg(i % 97)));
        }
        for (int i = 0; i < memoCount; ++i) {
            Memo memo;
            memo.metadata.createdAt = start.addSecs(qint64(i) * 70000);
            memo.metadata.id = MemoID(memo.metadata.createdAt);
            memo.metadata.title = QStringLiteral("Mémo %1").arg(i);
            memo.metadata.tags = {QStringLiteral("tag%1").arg(i % 30)};
            memos.filteredMemos.append(memo);
        }
        state.journalLoading = false;
    }

    LibraryWindowState state;
    TimelineMemos memos;
};

// Benchmark functions receive only their State, so the data reaches them through this pointer.
// main sets it before the run, and it is null until then.
Fixture *fixture = nullptr;

// A search that finds, as the knowledge index would, the notes whose text holds the word.
QList<JournalSummary> search(const QString &query)
{
    // Scans the summaries one by one, folders included, and keeps their order. An empty query
    // would match them all.
    QList<JournalSummary> hits;
    for (const JournalSummary &summary : fixture->state.journalSummaries) {
        if (summary.text.contains(query, Qt::CaseInsensitive))
            hits.append(summary);
    }
    return hits;
}

void BM_TimelineSections(benchmark::State &bench)
{
    TimelineMemos memos = fixture->memos;
    for (auto _ : bench)
        benchmark::DoNotOptimize(fixture->state.timelineSections(memos, {}));
}

void BM_TimelineSectionsQuery(benchmark::State &bench)
{
    // A copy of its own, so that the search text set next does not leak into the other benchmarks.
    TimelineMemos memos = fixture->memos;
    memos.searchText = QStringLiteral("lac");
    for (auto _ : bench)
        benchmark::DoNotOptimize(fixture->state.timelineSections(memos, search));
}

// The note search that the query runs, alone.
void BM_NoteSearch(benchmark::State &bench)
{
    for (auto _ : bench)
        benchmark::DoNotOptimize(search(QStringLiteral("lac")));
}

// The whole tree as the sidebar draws it: every level, expanded.
qsizetype walk(const JournalPageTree &tree, const QList<QUuid> &parents)
{
    qsizetype rows = 0;
    for (const qsizetype index : tree.childIndexes(parents)) {
        ++rows;
        const JournalSummary &node = tree.summaries()[index];
        // A child's folder list is its parent's list plus the parent's id, so going down a level
        // means appending the node's id to the path.
        if (JournalPageTree::isGroup(node, parents))
            rows += walk(tree, parents + QList<QUuid>{node.file.id});
    }
    return rows;
}

void BM_SidebarTree(benchmark::State &bench)
{
    for (auto _ : bench) {
        // Constructed inside the loop: the figure covers building the tree as well as walking it.
        const JournalPageTree tree(fixture->state.journalSummaries);
        benchmark::DoNotOptimize(walk(tree, {}));
    }
}

// The sidebar's rows as a journal reload makes them: destinations, tree, tags, collections and
// recent entries.
void BM_SidebarModel(benchmark::State &bench)
{
    // Kept across iterations, so each rebuild after the first replaces rows that are already
    // there, as a reload does.
    LibrarySidebarModel model;
    const QStringList tags{QStringLiteral("famille"), QStringLiteral("voyages")};
    for (auto _ : bench)
        model.rebuild(fixture->state, tags, {});
}

BENCHMARK(BM_TimelineSections)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TimelineSectionsQuery)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_NoteSearch)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SidebarTree)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SidebarModel)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so the variable has to be
    // set before it. A value given by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Fixture made;
    fixture = &made;
    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);

    const qsizetype summaries = made.state.journalSummaries.size();
    std::printf("summaries: %lld\n", static_cast<long long>(summaries));
    std::printf("memos: %d\n", memoCount);
    std::printf("folders: %d\n", folderCount);
    // Figures are looked up by the start of the name. MinTime adds a suffix after a slash, and the
    // slash in the first prefix keeps it from also matching BM_TimelineSectionsQuery.
    for (const auto &[label, prefix] :
         {std::pair{"timeline_sections", "BM_TimelineSections/"},
          std::pair{"timeline_sections_query", "BM_TimelineSectionsQuery"},
          std::pair{"note_search", "BM_NoteSearch"}, std::pair{"sidebar_tree", "BM_SidebarTree"},
          std::pair{"sidebar_model", "BM_SidebarModel"}}) {
        if (const auto ms = figures.milliseconds(prefix)) {
            std::printf("%s_ms: %.2f\n", label, *ms);
            // Milliseconds to microseconds, shared over the 10,500 summaries: 21 ms gives 2.000.
            std::printf("%s_us_per_summary: %.3f\n", label, *ms * 1000.0 / double(summaries));
        }
    }
    return 0;
}
