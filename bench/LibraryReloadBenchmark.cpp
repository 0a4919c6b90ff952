// LibraryModel.reload over a vault of 10,000 memos and 10,000 journal revisions, beside a plain
// walk and read of the same memo metadata files and a walk of the revision names in the same
// run; `rg --files` over the vault is timed for context.
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"
#include "bench/BenchmarkFigures.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/audio/FfmpegAudioTranscoder.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

using namespace brivalen;

namespace {

// Times a full reload of the library model against a bare directory walk over the same vault.
// `main` writes the memo metadata and the revisions straight to disk in a temporary folder,
// creates the model on top and lets its first background pass end before any timing starts. The
// benchmarks reach the environment and the model through file-level pointers, which stay valid
// because both objects live in `main` until the figures are printed. The two counts above the
// builders also serve as the check that each reload found everything.
constexpr int memoCount = 10000;
constexpr int revisionCount = 10000;

// Returns the same instant on every call, later than all the dates given to the memos and
// revisions below.
struct FrozenClock final : WallClock {
    QDateTime now() const override { return QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC); }
};

AppEnvironment *environment = nullptr;
LibraryModel *model = nullptr;

// Writes metadata files only: the audio each one describes is not created, and its checksum is
// just 64 repeated letters. Code that opens or verifies the audio cannot run on this vault.
void buildMemos(const VaultLayout &layout)
{
    const QDateTime start(QDate(2023, 1, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < memoCount; ++i) {
        // Steps of 3,131 seconds spread the 10,000 memos over about 362 days, all within 2023.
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
        metadata.title = QStringLiteral("Mémo numéro %1").arg(i);
        // Every memo shares one tag and takes one of 40 others, so each numbered tag is on 250
        // memos.
        metadata.tags = {QStringLiteral("travail"), QStringLiteral("tag%1").arg(i % 40)};
        metadata.note = QStringLiteral("Une note courte sur ce mémo.");
        metadata.origin = Origin{QStringLiteral("bench"), QStringLiteral("1.0.0")};
        metadata.updatedAt = FieldTimestamps::uniform(created);
        const QString path = layout.metadataURL(metadata.id, created);
        // Opening a file for writing does not create its parent folders.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Stops the program rather than going on with a smaller vault, whose times would mean
        // nothing.
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(MemoMetadataCoder::encode(metadata));
    }
}

// Writes the revision files directly instead of going through the journal store, so the layout
// here has to match what the reader of the vault expects: entries/<directory of the
// entry>/<id>.<checksum>.entry.
void buildRevisions(const QString &root, const ChecksumProvider &checksum)
{
    const QDateTime created(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC);
    for (int index = 0; index < revisionCount; ++index) {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        // One revision per minute: 10,000 of them cover just under seven days, from 1 to 8 January
        // 2024.
        fields.createdAt = created.addSecs(index * 60);
        fields.text = QStringLiteral("Entrée %1 du journal.").arg(index);
        fields.document = JournalDocument{JournalDocument::Kind::journal, {}, std::nullopt};
        const JournalEntry entry = JournalEntry::make(fields);
        const QByteArray bytes = entry.encoded();
        const QString folder = root + QStringLiteral("/entries/") + entry.directoryPath();
        QDir().mkpath(folder);
        // The checksum in the name is taken over the very bytes written below, so the entry is
        // encoded once and reused for both.
        QFile file(folder + QLatin1Char('/') + JournalEntryFile::uuidText(entry.id) +
                   QLatin1Char('.') + checksum.checksumOfData(bytes) + QStringLiteral(".entry"));
        // The write is attempted only if the file opened, and a short write ends the program too.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
}

// The peer: read every memo metadata file whole and list every revision name.
qint64 plainWalk(const QByteArray &folder, bool read)
{
    // Counts one per file, plus the bytes read when `read` is set: two files of 300 and 500 bytes
    // give 802 with it and 2 without. The sum only gives the benchmark a result to consume.
    qint64 total = 0;
    DIR *directory = ::opendir(folder.constData());
    if (!directory)
        return 0;
    // Each level of nesting has its own 64 KiB buffer on the stack.
    char buffer[65536];
    while (const dirent *entry = ::readdir(directory)) {
        // Skips "." and "..", without which the recursion would not end, and hidden names along
        // with them.
        if (entry->d_name[0] == '.')
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        if (entry->d_type == DT_DIR) {
            total += plainWalk(path, read);
            continue;
        }
        ++total;
        if (!read)
            continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ssize_t count;
        // The `::` is needed because the parameter `read` hides the system call of that name. The
        // loop ends at the end of the file or on an error.
        while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
            total += count;
        ::close(fd);
    }
    ::closedir(directory);
    return total;
}

void BM_LibraryModelReload(benchmark::State &state)
{
    for (auto _ : state) {
        model->reload();
        // Checked after each reload, so a reload that missed files cannot pass for a fast one.
        if (model->memos().size() != memoCount || model->journalFiles().size() != revisionCount)
            state.SkipWithError("wrong counts");
    }
}

void BM_PlainWalkAndRead(benchmark::State &state)
{
    // The paths are prepared before the loop. Only the memo files are read; for the entries the
    // names are enough.
    const QString root = environment->layout().root();
    const QByteArray memos = QFile::encodeName(root + QStringLiteral("/memos"));
    const QByteArray entries = QFile::encodeName(root + QStringLiteral("/entries"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainWalk(memos, true));
        benchmark::DoNotOptimize(plainWalk(entries, false));
    }
}

void BM_RipgrepFiles(benchmark::State &state)
{
    const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
    if (rg.isEmpty()) {
        // Returns before the loop, so a machine without ripgrep still gets the other two figures.
        state.SkipWithError("rg is not installed");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.start(rg, {QStringLiteral("--files"), environment->layout().root()});
        process.waitForFinished(-1);
        benchmark::DoNotOptimize(process.readAllStandardOutput().size());
    }
}

// Runs for at least two seconds instead of a fixed number of iterations, which evens out the
// variation between single reloads.
BENCHMARK(BM_LibraryModelReload)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainWalkAndRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RipgrepFiles)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    // Has to come before the settings are first requested, so that a configuration path taken from
    // this variable points into the temporary folder and not to the user's own.
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toUtf8());
    auto checksum = std::make_shared<Sha256ChecksumProvider>();
    AppEnvironment vault(AppEnvironment::Folders{folder.path() + QStringLiteral("/Brivalen"),
                                                 folder.path() + QStringLiteral("/tmp")},
                         AppSettings::shared(), std::make_shared<PosixFileSystem>(), checksum,
                         std::make_shared<FrozenClock>());
    environment = &vault;
    // The vault is filled before the model exists, so its first reload already sees every file.
    buildMemos(vault.layout());
    buildRevisions(vault.layout().root(), *checksum);

    OfflineSyncControl sync;
    LibraryModel library(vault, nullptr, sync,
                         RecordingFinalizer(vault.layout(), vault.store(), vault.scanner(),
                                            vault.metadataFactory(),
                                            std::make_shared<FfmpegAudioTranscoder>()));
    model = &library;
    // The first reload starts the open-journal pass; once it has ended, the frozen clock keeps
    // every later reload from starting another, so only the reload itself is measured.
    QEventLoop loop;
    // Connected before the reload, so the end of the pass cannot be missed.
    QObject::connect(&library, &LibraryModel::workingFilesPassFinished, &loop, &QEventLoop::quit);
    library.reload();
    // Waits only while the pass is running. If it had already ended, its signal would be gone and
    // the loop would wait for one that does not come.
    if (library.isWorkingFilesPassRunning())
        loop.exec();

    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const double reload = figures.milliseconds("BM_LibraryModelReload").value_or(0);
    const double plain = figures.milliseconds("BM_PlainWalkAndRead").value_or(0);
    const double rg = figures.milliseconds("BM_RipgrepFiles").value_or(0);
    std::printf("memos: %d\n", memoCount);
    std::printf("journal_revisions: %d\n", revisionCount);
    std::printf("reload_ms: %.2f\n", reload);
    std::printf("plain_walk_and_read_ms: %.2f\n", plain);
    // The ratio needs a baseline: with a filter that leaves out the walk, `plain` is 0 and the
    // line is omitted. A reload of 300 ms against a walk of 200 ms prints 1.50.
    if (plain > 0)
        std::printf("reload_to_plain_ratio: %.2f\n", reload / plain);
    if (rg > 0)
        std::printf("rg_files_ms: %.2f\n", rg);
    benchmark::Shutdown();
    return 0;
}
