// The open-journal publication pass over 10,000 pages with nothing changed since the last pass:
// time per page, and what the pass touched (revisions loaded with their media, notes written),
// beside ripgrep listing the mirror's files (rg --files) and reading them all (rg -c), in the
// same run, and beside the least such a pass must do: the status of every note, revision file and
// entry folder. The vault lies in the temporary folder (TMPDIR).
#include "bench/BenchmarkFigures.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/StatusesOnPool.h"
#include "core/journal/JournalEntryStore.h"
#include "core/notes/OpenJournalMirror.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <atomic>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

using namespace brivalen;

namespace {

constexpr int pageCount = 10000;

// Counts what the pass asks of the disk.
class CountingFileSystem final : public FileSystem {
public:
    std::atomic<int> noteReads{0};
    std::atomic<int> mediaReads{0};
    std::atomic<int> writes{0};

    std::optional<FileStatus> status(const QString &path) override { return m_inner->status(path); }
    QByteArray readFile(const QString &path, qint64 maximumBytes) override
    {
        if (path.contains(QLatin1String("/Notes/")))
            ++noteReads;
        if (path.contains(QLatin1String("/.media/")))
            ++mediaReads;
        return m_inner->readFile(path, maximumBytes);
    }
    void createFile(const QString &path, const QByteArray &bytes, uint mode) override
    {
        ++writes;
        m_inner->createFile(path, bytes, mode);
    }
    void syncFolder(const QString &path) override { m_inner->syncFolder(path); }
    void createFolder(const QString &path, uint mode) override
    {
        m_inner->createFolder(path, mode);
    }
    void setPermissions(const QString &path, uint mode) override
    {
        m_inner->setPermissions(path, mode);
    }
    void moveNoReplace(const QString &from, const QString &to) override
    {
        m_inner->moveNoReplace(from, to);
    }
    void moveReplacing(const QString &from, const QString &to) override
    {
        m_inner->moveReplacing(from, to);
    }
    void removeFile(const QString &path) override { m_inner->removeFile(path); }
    void removeEmptyFolder(const QString &path) override { m_inner->removeEmptyFolder(path); }
    QList<FolderEntry> list(const QString &folder, Hidden hidden) override
    {
        return m_inner->list(folder, hidden);
    }
    std::optional<qint64> availableSpace(const QString &path) override
    {
        return m_inner->availableSpace(path);
    }
    QString resolvedPath(const QString &path) override { return m_inner->resolvedPath(path); }
    void copyFile(const QString &from, const QString &to, uint mode, Flush flush) override
    {
        m_inner->copyFile(from, to, mode, flush);
    }

private:
    FileSystemPointer m_inner = PosixFileSystem::shared();
};

struct Vault {
    QTemporaryDir root;
    std::shared_ptr<CountingFileSystem> fs = std::make_shared<CountingFileSystem>();
    JournalEntryStore store{root.path(), std::make_shared<Sha256ChecksumProvider>(), fs};
    double firstPassMs = 0;

    Vault()
    {
        for (int i = 0; i < pageCount; ++i) {
            JournalEntry::Fields fields;
            fields.id = QUuid::createUuid();
            fields.createdAt = QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC).addSecs(i * 60);
            fields.text = QStringLiteral("# Page %1\n\nUn paragraphe de la page %1, avec quelques "
                                         "mots de plus pour une longueur réaliste.\n")
                              .arg(i);
            fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
            store.createEntry(fields);
        }
        QElapsedTimer timer;
        timer.start();
        OpenJournalMirror(store).refreshOpenJournal();
        firstPassMs = double(timer.nsecsElapsed()) / 1e6;
        // Notes written within two seconds of a pass are read again by the next one; the pass
        // after that has them settled and records their file facts.
        QThread::msleep(2100);
        timer.restart();
        OpenJournalMirror(store).refreshOpenJournal();
        settlingPassMs = double(timer.nsecsElapsed()) / 1e6;
    }

    QString notes() const { return root.filePath(QStringLiteral("Notes")); }
    double settlingPassMs = 0;
};

Vault &vault()
{
    static Vault instance;
    return instance;
}

int lastNoteReads = 0;
int lastMediaReads = 0;
int lastWrites = 0;

void BM_UnchangedPass(benchmark::State &state)
{
    Vault &v = vault();
    for (auto _ : state) {
        v.fs->noteReads = 0;
        v.fs->mediaReads = 0;
        v.fs->writes = 0;
        const auto result = OpenJournalMirror(v.store).refreshOpenJournal();
        benchmark::DoNotOptimize(result.state.notes.size());
        lastNoteReads = v.fs->noteReads;
        lastMediaReads = v.fs->mediaReads;
        lastWrites = v.fs->writes;
    }
    state.counters["pages"] = pageCount;
}

BENCHMARK(BM_UnchangedPass)->Unit(benchmark::kMillisecond)->Iterations(3);

void runRipgrep(benchmark::State &state, const QStringList &arguments)
{
    Vault &v = vault();
    for (auto _ : state) {
        QProcess rg;
        rg.setStandardOutputFile(QProcess::nullDevice());
        rg.start(QStringLiteral("rg"), arguments + QStringList{v.notes()});
        if (!rg.waitForFinished(60000) || rg.exitStatus() != QProcess::NormalExit)
            state.SkipWithError("rg did not run");
    }
}

void BM_RipgrepFiles(benchmark::State &state)
{
    runRipgrep(state, {QStringLiteral("--files")});
}

void BM_RipgrepScan(benchmark::State &state)
{
    runRipgrep(state, {QStringLiteral("-c"), QStringLiteral("brivalen-id")});
}

// The least an unchanged pass must ask of the disk: the status of every note (an edit outside),
// of every revision file and of every entry's folder (a new revision of the entry), by the same
// absolute paths, with nothing else done.
std::vector<QByteArray> floorPaths()
{
    Vault &v = vault();
    std::vector<QByteArray> paths;
    for (const QString &folder : {v.notes(), v.root.filePath(QStringLiteral("entries"))}) {
        QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths.push_back(QFile::encodeName(it.next()));
    }
    return paths;
}

void statusOf(const QByteArray &path)
{
    struct statx result {};
    benchmark::DoNotOptimize(::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW,
                                     STATX_BASIC_STATS | STATX_BTIME, &result));
}

void BM_StatusFloor(benchmark::State &state)
{
    const std::vector<QByteArray> paths = floorPaths();
    for (auto _ : state) {
        for (const QByteArray &path : paths)
            statusOf(path);
    }
    state.counters["paths"] = double(paths.size());
}

// The same status calls spread over the thread pool in chunks, as the pass takes them.
void BM_ParallelStatusFloor(benchmark::State &state)
{
    const std::vector<QByteArray> paths = floorPaths();
    for (auto _ : state)
        forEachInChunks(qsizetype(paths.size()), statusesPerTask,
                        [&](qsizetype i) { statusOf(paths[size_t(i)]); });
    state.counters["paths"] = double(paths.size());
}

BENCHMARK(BM_StatusFloor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ParallelStatusFloor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RipgrepFiles)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RipgrepScan)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const double passMs = figures.milliseconds("BM_UnchangedPass").value_or(-1);
    std::printf("pages: %d\n", pageCount);
    std::printf("first_pass_ms: %.1f\n", vault().firstPassMs);
    std::printf("first_pass_us_per_page: %.2f\n", vault().firstPassMs * 1000.0 / pageCount);
    std::printf("settling_pass_ms: %.1f\n", vault().settlingPassMs);
    std::printf("unchanged_pass_ms: %.1f\n", passMs);
    std::printf("unchanged_pass_us_per_page: %.2f\n", passMs * 1000.0 / pageCount);
    const double filesMs = figures.milliseconds("BM_RipgrepFiles").value_or(-1);
    const double scanMs = figures.milliseconds("BM_RipgrepScan").value_or(-1);
    std::printf("rg_files_ms: %.1f\n", filesMs);
    std::printf("rg_scan_ms: %.1f\n", scanMs);
    if (filesMs > 0)
        std::printf("unchanged_pass_vs_rg_files: %.2f\n", passMs / filesMs);
    printFigure("unchanged_mirror_pass", passMs, "rg --files", filesMs);
    const double floorMs = figures.milliseconds("BM_StatusFloor").value_or(-1);
    const double parallelFloorMs = figures.milliseconds("BM_ParallelStatusFloor").value_or(-1);
    std::printf("status_floor_ms: %.1f\n", floorMs);
    std::printf("parallel_status_floor_ms: %.1f\n", parallelFloorMs);
    if (filesMs > 0 && floorMs > 0) {
        std::printf("status_floor_vs_rg_files: %.2f\n", floorMs / filesMs);
        std::printf("unchanged_pass_vs_status_floor: %.2f\n", passMs / floorMs);
    }
    if (filesMs > 0 && parallelFloorMs > 0) {
        std::printf("parallel_status_floor_vs_rg_files: %.2f\n", parallelFloorMs / filesMs);
        std::printf("unchanged_pass_vs_parallel_status_floor: %.2f\n", passMs / parallelFloorMs);
    }
    if (scanMs > 0)
        std::printf("unchanged_pass_vs_rg_scan: %.2f\n", passMs / scanMs);
    // An unchanged pass stops early: no revision is loaded with its media and nothing is
    // written; a note is read only when its size, times or inode changed since the last pass.
    std::printf("unchanged_pass_media_loads: %d\n", lastMediaReads);
    std::printf("unchanged_pass_writes: %d\n", lastWrites);
    std::printf("unchanged_pass_note_reads_per_page: %.2f\n", double(lastNoteReads) / pageCount);
    benchmark::Shutdown();
    return 0;
}
