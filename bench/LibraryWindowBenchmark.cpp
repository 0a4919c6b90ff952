// Opening the library window on a vault of 10,000 memos and 10,000 pages in folders, up to its
// first paint after the library has loaded and the first summaries are published; `rg --files`
// over the same vault in the same run is the peer, and the ratio of the two is printed. The first
// open of the run and the warm ones (the same vault opened again) are reported apart.
//
// With BRIVALEN_BENCH_VAULT set to a folder, the vault is written there (as the data folder of the
// application: run it with XDG_DATA_HOME pointing at that folder) and nothing is measured.
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/services/AppCommands.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/services/LibraryModel.h"
#include "app/services/SettingsRoute.h"
#include "app/services/SyncControl.h"
#include "bench/BenchmarkFigures.h"
#include "bench/BenchmarkWait.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryStore.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/audio/FfmpegAudioTranscoder.h"
#include "platform/knowledge/ExtractionProcessReader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <numeric>
#include <vector>

using namespace brivalen;

namespace {

// With the two constants below, the vault holds 10,000 memos and 10,100 journal entries, since
// each of the 100 folders is an entry too.
constexpr int memoCount = 10000;
constexpr int folderCount = 100;
constexpr int pagesPerFolder = 100;

// This pointer and the next refer to locals of main, which sets them before the benchmarks run and
// outlives their use.
AppEnvironment *environment = nullptr;
VaultIdentity *vault = nullptr;
// Each open's time, in the order of the run.
std::vector<double> openMilliseconds;

// Writes one metadata file per memo. The audio descriptor names a recording, but no audio is
// written.
void buildMemos(const VaultLayout &layout)
{
    const QDateTime start(QDate(2023, 1, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < memoCount; ++i) {
        // Steps of 3,131 seconds give each memo its own creation time, from which its id and its
        // path are made, and keep all of them within 2023.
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
        // One tag shared by all the memos and one of forty, each of those on 250 memos.
        metadata.tags = {QStringLiteral("travail"), QStringLiteral("tag%1").arg(i % 40)};
        metadata.origin = Origin{QStringLiteral("bench"), QStringLiteral("1.0.0")};
        metadata.updatedAt = FieldTimestamps::uniform(created);
        const QString path = layout.metadataURL(metadata.id, created);
        // Opening a file for writing does not create its folder, so the folder is made first;
        // mkpath also succeeds when it already exists.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Stops the program, as a vault with fewer memos would give figures for another workload.
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(MemoMetadataCoder::encode(metadata));
    }
}

// Stores an entry under its id and the checksum of its encoded bytes. The bytes that are hashed
// must be the very ones written, so the entry is encoded once and the result used for both.
void writeRevision(const QString &root, const ChecksumProvider &checksum,
                   const JournalEntry::Fields &fields)
{
    const JournalEntry entry = JournalEntry::make(fields);
    const QByteArray bytes = entry.encoded();
    const QString folder = root + QStringLiteral("/entries/") + entry.directoryPath();
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + JournalEntryFile::uuidText(entry.id) + QLatin1Char('.') +
               checksum.checksumOfData(bytes) + QStringLiteral(".entry"));
    // A short write counts as a failure too, because the content would no longer match the
    // checksum in the name.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// 100 folders of 100 pages each.
void buildPages(const QString &root, const ChecksumProvider &checksum)
{
    const QDateTime created(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC);
    int index = 0;
    for (int f = 0; f < folderCount; ++f) {
        JournalEntry::Fields folder;
        // Ids are random, so a second run into the same kept vault adds new entries beside the
        // earlier ones instead of replacing them.
        folder.id = QUuid::createUuid();
        folder.createdAt = created.addSecs(f);
        folder.text = QStringLiteral("Dossier %1").arg(f);
        folder.document = JournalDocument{JournalDocument::Kind::folder, {}, f};
        writeRevision(root, checksum, folder);
        // p restarts in each folder while index runs on to 9,999 and spaces the pages a minute
        // apart. Page 5 of folder 2 has index 205 and is created at 12:25.
        for (int p = 0; p < pagesPerFolder; ++p, ++index) {
            JournalEntry::Fields page;
            page.id = QUuid::createUuid();
            page.createdAt = created.addSecs(index * 60);
            page.text = QStringLiteral("# Page %1\n\nUne page du dossier %2.").arg(index).arg(f);
            // The folders sit at the root, so a page's path is just the one folder id.
            page.document = JournalDocument{JournalDocument::Kind::page, {folder.id}, p};
            writeRevision(root, checksum, page);
        }
    }
}

void BM_OpenLibraryWindow(benchmark::State &state)
{
    // These three are handed to the model by address, so they are declared outside the loop and
    // outlive each model and view.
    OfflineSyncControl sync;
    AppCommands commands;
    SettingsRoute route;
    for (auto _ : state) {
        // Google Benchmark reports one figure for the whole run; this second timer records each
        // open apart, so that main can separate the first from the warm ones.
        QElapsedTimer timer;
        timer.start();
        LibraryViewModel::Services services;
        services.environment = environment;
        services.vault = vault;
        services.sync = &sync;
        services.commands = &commands;
        services.settingsRoute = &route;
        services.scheduler = &TimerScheduler::shared();
        // Only a recipe: the finalizer and its transcoder are made when the model calls it, not as
        // part of building the services.
        services.makeFinalizer = [] {
            return RecordingFinalizer(environment->layout(), environment->store(),
                                      environment->scanner(), environment->metadataFactory(),
                                      std::make_shared<FfmpegAudioTranscoder>());
        };
        auto model = std::make_unique<LibraryViewModel>(std::move(services));
        LibraryViewModel::Providers providers;
        // As the application wires it.
        providers.summaryMaker = JournalKnowledgeIndex::storeSummaries(
            environment->journalStore(),
            std::make_shared<ExtractionProcessReader>(ExtractionProcessReader::installedProgram()));
        model->setProviders(std::move(providers));
        // The view is built on a reference to the model, so the model has to exist first and go
        // last.
        auto view = std::make_unique<LibraryView>(*model, LibraryView::Hosts{});
        view->resize(1150, 780);
        view->show();
        // The first paint with the memos loaded and the first summaries published.
        waitUntil([&] {
            // The order of the tests matters: the library model can still be null at first, and
            // must be checked before it is asked whether it is loading.
            return model->model() && !model->model()->isLoading() && !model->state().journalLoading;
        });
        // repaint() paints before it returns, unlike update(), so the time taken on the next line
        // includes the paint.
        view->repaint();
        openMilliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Guards against timing a partly loaded library: 10,000 memos and 100 × 101 = 10,100
        // journal files are expected.
        if (model->model()->memos().size() != memoCount ||
            model->model()->journalFiles().size() != folderCount * (pagesPerFolder + 1))
            state.SkipWithError("wrong counts");

        // From here to ResumeTiming the work is teardown, which must not count as opening time.
        state.PauseTiming();
        // The open-journal pass the start-up forced runs on; it ends before the window goes.
        LibraryModel *library = model->model();
        waitUntil([&] { return !library->isWorkingFilesPassRunning(); });
        // View before model, the reverse of their construction, as the view refers to the model.
        view.reset();
        model.reset();
        // Delivers events still queued after the teardown here, so that they do not run within the
        // next timed open.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_RipgrepFiles(benchmark::State &state)
{
    const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
    if (rg.isEmpty()) {
        // Returning without entering the loop is what an error raised before it requires.
        state.SkipWithError("rg is not installed");
        return;
    }
    // Each pass includes starting the process and collecting its whole output, with no time limit
    // on the wait.
    for (auto _ : state) {
        QProcess process;
        process.start(rg, {QStringLiteral("--files"), environment->layout().root()});
        process.waitForFinished(-1);
        benchmark::DoNotOptimize(process.readAllStandardOutput().size());
    }
}

// A fixed count makes the function run once with five opens, so the recorded list holds one first
// open and four warm ones. A time target could call it several times while looking for a count.
BENCHMARK(BM_OpenLibraryWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RipgrepFiles)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("BRIVALEN_BENCH_VAULT");
    // A kept vault goes to the given folder, made absolute; otherwise all is written in the
    // temporary one, which is deleted when main ends.
    const QString folder = kept.isEmpty() ? temporary.path() : QDir(kept).absolutePath();
    // Set before the application and its settings exist, so that configuration stored by the XDG
    // rules lands in the benchmark's folder and not in the user's own.
    qputenv("XDG_CONFIG_HOME", (folder + QStringLiteral("/config")).toUtf8());
    QApplication application(argc, argv);
    AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
    auto checksum = std::make_shared<Sha256ChecksumProvider>();
    auto fileSystem = std::make_shared<PosixFileSystem>();
    auto clock = std::make_shared<SystemWallClock>();
    // The vault folder bears the application's name because that is where the application looks
    // under XDG_DATA_HOME.
    AppEnvironment shared(AppEnvironment::Folders{folder + QStringLiteral("/Brivalen"),
                                                  folder + QStringLiteral("/tmp")},
                          AppSettings::shared(), fileSystem, checksum, clock);
    environment = &shared;
    VaultIdentity identity(VaultSettingsStore(shared.layout(), fileSystem), clock);
    vault = &identity;
    // Written before the benchmarks start, so none of this cost is in the figures.
    buildMemos(shared.layout());
    buildPages(shared.layout().root(), *checksum);
    if (!kept.isEmpty()) {
        std::printf("vault: %s\n", qPrintable(shared.layout().root()));
        return 0;
    }

    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const double open = figures.milliseconds("BM_OpenLibraryWindow").value_or(0);
    const double rg = figures.milliseconds("BM_RipgrepFiles").value_or(0);
    std::printf("memos: %d\n", memoCount);
    std::printf("pages: %d\n", folderCount * pagesPerFolder);
    std::printf("folders: %d\n", folderCount);
    std::printf("open_library_window_ms: %.2f\n", open);
    if (!openMilliseconds.empty()) {
        const double first = openMilliseconds.front();
        std::printf("first_open_ms: %.2f\n", first);
        if (openMilliseconds.size() > 1) {
            // Mean of all opens but the first: 900, 300, 310, 290 and 300 ms give a first open of
            // 900 and a warm one of 300.
            const double warm =
                std::accumulate(openMilliseconds.begin() + 1, openMilliseconds.end(), 0.0) /
                double(openMilliseconds.size() - 1);
            std::printf("warm_open_ms: %.2f\n", warm);
            if (rg > 0)
                std::printf("warm_open_to_rg_ratio: %.2f\n", warm / rg);
        }
    }
    std::printf("rg_files_ms: %.2f\n", rg);
    // Uses the benchmark's own figure, in which the first open counts as well, unlike the warm
    // ratio above. Without a figure for rg the value is 0 and no ratio is printed.
    if (rg > 0)
        std::printf("open_to_rg_ratio: %.2f\n", open / rg);
    return 0;
}
