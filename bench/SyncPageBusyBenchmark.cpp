// The main thread during large runs against the local Apache WebDAV server, through the
// application's sync controller: its longest stretch away from its event loop (the largest gap
// between two beats of a 5 ms timer, less the 5 ms) from the start of the run until it is over
// and the open screens show what it left, with nothing open, with the sync page open and shown,
// and with the library window (its toolbar spinner and timeline) open beside the sync page as
// the settings window holds it. The run's own time (up to its end) and the number of its
// progress steps that reached the main thread are printed beside it.
//
// Three runs are measured: the first backup of 1,000 memos ("page_..."), the same with 300 journal
// pages ("journal_..."), and the merge of two vaults ("merge_..."): another vault of 1,000 memos
// and 300 pages backed up first into the same folder, then this one's conflict resolved by a
// merge, whose run downloads the other vault and sends this one. Beside the runs, the account's
// two changes with the sync page open: the pairing ("pairing_...", "Commencer la synchronisation"
// up to the end of the first backup of 20 memos) and the disconnection ("disconnection_...",
// "Déconnecter cet appareil"); each builds the controller's HTTP clients, whose trust anchors are
// a bundle as large as the system's. The first integrity check after the pairing and first
// backup of 1,000 untitled memos ("integrity_..."), with the same three screens, up to the end of
// what its report and history record bring to them. Name runs on the command line (memos, journal, merge,
// account, integrity) to measure only those.
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/services/AppCommands.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/services/LibraryModel.h"
#include "app/services/SettingsRoute.h"
#include "app/settings/SettingsPageHost.h"
#include "app/sync/SyncController.h"
#include "app/sync/SyncScreens.h"
#include "app/sync/SyncSettingsView.h"
#include "bench/BenchmarkWait.h"
#include "bench/LocalNextcloudServer.h"
#include "bench/MemoCorpus.h"
#include "bench/NotesCorpus.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryStore.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/sync/NextcloudAccountStore.h"
#include "core/sync/VaultWriteHold.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/audio/FfmpegAudioTranscoder.h"
#include "platform/knowledge/ExtractionProcessReader.h"
#include "tests/support/FakeKeychain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace brivalen;

namespace {

constexpr int memoCount = 1000;
constexpr int pairingMemoCount = 20;
constexpr int pageCount = 300;
constexpr int pagesPerFolder = 30;
constexpr qint64 audioBytes = 4096;
constexpr int beatMs = 5;
constexpr int rounds = 3;

enum class Run { memos, journal, merge, account, integrity };
enum class Shown { nothing, page, window };

struct Figures {
    double longestStretchMs = 0;
    double runMs = 0;
    // The run's progress steps that reached the main thread.
    int progressSteps = 0;
    bool succeeded = false;
};

// Nothing else writes to the vault during a merge here.
class IdleWriteHold final : public VaultWriteHold {
public:
    bool pause() override { return true; }
    void resume() override {}
};

// Journal pages as a user writes them: in folders of 30, each a page of French prose.
void addPages(const JournalEntryStore &store, int count, const QDateTime &start, int textSeed)
{
    QUuid folder;
    for (int i = 0; i < count; ++i) {
        if (i % pagesPerFolder == 0) {
            JournalEntry::Fields fields;
            fields.id = QUuid::createUuid();
            fields.createdAt = start.addSecs(i);
            fields.text = QStringLiteral("Dossier %1").arg(textSeed + i / pagesPerFolder);
            fields.document =
                JournalDocument{JournalDocument::Kind::folder, {}, i / pagesPerFolder};
            folder = store.createEntry(fields).id;
        }
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = start.addSecs(qint64(i) * 3600);
        fields.text = noteText(textSeed + i);
        fields.document =
            JournalDocument{JournalDocument::Kind::page, {folder}, i % pagesPerFolder};
        store.createEntry(fields);
    }
}

// One vault of the run, paired with the remote folder of its name, and its sync controller.
struct Vault {
    std::shared_ptr<test::FakeKeychain> keychain = std::make_shared<test::FakeKeychain>();
    std::unique_ptr<AppEnvironment> environment;
    std::unique_ptr<VaultIdentity> identity;
    std::unique_ptr<SyncController> sync;

    Vault(bench::LocalNextcloudServer &server, const QString &folder, const QString &remoteFolder,
          int pages, const QDateTime &start, int textSeed, int memos = memoCount,
          bool paired = true, const QString &caBundle = {}, bool titled = true)
    {
        environment = std::make_unique<AppEnvironment>(
            AppEnvironment::Folders{folder + QStringLiteral("/Brivalen"),
                                    folder + QStringLiteral("/tmp")},
            AppSettings::shared(), std::make_shared<PosixFileSystem>(),
            std::make_shared<Sha256ChecksumProvider>(), std::make_shared<SystemWallClock>());
        environment->prepareVault();
        identity = std::make_unique<VaultIdentity>(
            VaultSettingsStore(environment->layout(), environment->fileSystem()),
            environment->clock());
        identity->load();
        bench::addMemos(environment->layout(), folder + QStringLiteral("/staged.m4a"), memos,
                        audioBytes, start, titled);
        addPages(environment->journalStore(), pages, start, textSeed);

        SyncController::Services services{environment.get(), keychain};
        services.caBundle = caBundle.isEmpty() ? server.rootCertificate() : caBundle;
        services.writeHold = std::make_shared<IdleWriteHold>();
        if (!paired) {
            sync = std::make_unique<SyncController>(std::move(services));
            return;
        }
        NextcloudAccount account;
        account.server = QUrl(server.apacheURL());
        account.loginName = server.user();
        account.remoteRoot = QLatin1Char('/') + remoteFolder;
        account.pairedAt = QDateTime::currentDateTimeUtc();
        NextcloudAccountStore accounts(
            environment->syncDirectory() + QStringLiteral("/account.json"), keychain);
        accounts.save(account);
        accounts.savePassword(server.password(), account);
        sync = std::make_unique<SyncController>(std::move(services));
    }

    // Runs until the controller is idle again.
    void runToIdle(const std::function<void()> &start)
    {
        bool ended = false;
        const QMetaObject::Connection idle =
            QObject::connect(sync.get(), &SyncController::becameIdle, [&] { ended = true; });
        start();
        waitUntil([&] { return ended; });
        QObject::disconnect(idle);
    }
};

// What is open during the run: the sync page as the settings window builds it, and the library
// window as the application composes it.
struct Screens {
    AppCommands commands;
    SettingsRoute route;
    std::unique_ptr<LibraryViewModel> model;
    std::unique_ptr<LibraryView> window;
    std::unique_ptr<QWidget> page;
    bool rereading = false;

    Screens(Vault &vault, Shown shown)
    {
        if (shown == Shown::nothing)
            return;
        AppEnvironment *environment = vault.environment.get();
        if (shown == Shown::window) {
            LibraryViewModel::Services services;
            services.environment = environment;
            services.vault = vault.identity.get();
            services.sync = vault.sync.get();
            services.commands = &commands;
            services.settingsRoute = &route;
            services.scheduler = &TimerScheduler::shared();
            services.makeFinalizer = [environment] {
                return RecordingFinalizer(environment->layout(), environment->store(),
                                          environment->scanner(), environment->metadataFactory(),
                                          std::make_shared<FfmpegAudioTranscoder>());
            };
            model = std::make_unique<LibraryViewModel>(std::move(services));
            LibraryViewModel::Providers providers;
            providers.summaryMaker = JournalKnowledgeIndex::storeSummaries(
                environment->journalStore(), std::make_shared<ExtractionProcessReader>(
                                                 ExtractionProcessReader::installedProgram()));
            model->setProviders(std::move(providers));
            window = std::make_unique<LibraryView>(*model, LibraryView::Hosts{});
            window->resize(1150, 780);
            window->show();
            waitUntil([&] {
                return model->model() && !model->model()->isLoading() &&
                       !model->state().journalLoading;
            });
            // A run that changed the vault has the library read it again.
            QObject::connect(vault.sync.get(), &SyncControl::vaultRevisionChanged, model.get(),
                             [this] { rereading = true; });
            QObject::connect(model->model(), &LibraryModel::reloadedInBackground, model.get(),
                             [this] { rereading = false; });
        }
        SettingsServices settings;
        SyncScreens::addTo(settings, *environment, *vault.sync, &route);
        const QList<Memo> memos =
            shown == Shown::window ? route.memos() : environment->store().contents().memos;
        page.reset(settings.makeSyncPage(memos, nullptr));
        page->resize(700, 900);
        page->show();
    }

    // The window shows what the run left: the vault read again and the journal listed.
    bool settled() const
    {
        return !model ||
               (!rereading && !model->model()->isLoading() && !model->state().journalLoading);
    }

    ~Screens()
    {
        // The open-journal pass the library started ends before the window goes.
        if (model && model->model())
            waitUntil([&] { return !model->model()->isWorkingFilesPassRunning(); });
        page.reset();
        window.reset();
        model.reset();
    }
};

// How the main thread fared while `start` ran on the vault's controller, until it was idle and
// the screens showed what the run left.
Figures measure(Vault &vault, const Screens &screens, const std::function<void()> &start,
                const std::function<void(const std::function<void()> &)> &runToEnd = {})
{
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    QElapsedTimer sinceBeat;
    qint64 longestGap = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(beatMs);
    int beats = 0;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceBeat.nsecsElapsed());
        sinceBeat.restart();
        ++beats;
    });
    int progressSteps = 0;
    SyncController &sync = *vault.sync;
    const QMetaObject::Connection steps =
        QObject::connect(&sync, &SyncController::syncStateChanged, [&] {
            if (sync.isSyncing())
                ++progressSteps;
        });
    QElapsedTimer run;
    run.start();
    sinceBeat.start();
    beat.start();
    if (runToEnd)
        runToEnd(start);
    else
        vault.runToIdle(start);
    const qint64 runNs = run.nsecsElapsed();
    waitUntil([&] { return screens.settled(); });
    // The stretch that ended the work is measured by the beat after it.
    const int beatsAtEnd = beats;
    waitUntil([&] { return beats > beatsAtEnd + 1; });
    beat.stop();
    QObject::disconnect(steps);

    Figures figures;
    figures.runMs = double(runNs) / 1e6;
    figures.progressSteps = progressSteps;
    figures.longestStretchMs = std::max(0.0, double(longestGap) / 1e6 - beatMs);
    figures.succeeded = !sync.journalEntries().isEmpty() &&
                        !sync.journalEntries().constFirst().failure.has_value() &&
                        sync.pendingBackupCount(vault.environment->store().contents().memos) == 0;
    return figures;
}

const QDateTime firstMemo(QDate(2023, 1, 2), QTime(8, 0), QTimeZone::utc());
// The other vault of a merge recorded its memos before this one: none in common.
const QDateTime otherFirstMemo(QDate(2019, 1, 2), QTime(8, 0), QTimeZone::utc());

Figures measureRun(bench::LocalNextcloudServer &server, Run kind, const QString &name, Shown shown)
{
    const int pages = kind == Run::memos || kind == Run::integrity ? 0 : pageCount;
    if (kind == Run::integrity) {
        // Memos as the recorder leaves them, without titles, paired with the screens open as a
        // user pairs from the sync page, and backed up: then the first check. The local server
        // gives no checksums, so every audio file is unverifiable.
        Vault vault(server, server.scratchPath(name), name, pages, firstMemo, 0, memoCount, false,
                    {}, false);
        Screens screens(vault, shown);
        const NextcloudCredentials credentials{
            NextcloudEndpoints(QUrl(server.apacheURL()), server.user()), server.password()};
        vault.runToIdle([&] { vault.sync->pair(credentials, QLatin1Char('/') + name); });
        waitUntil([&] { return screens.settled(); });
        Figures figures = measure(vault, screens, [&] {
            vault.sync->checkIntegrity(false, SyncJournalEntry::Trigger::integrityCheck);
        });
        const std::optional<SyncIntegrityReport> &report = vault.sync->lastIntegrityReport();
        figures.succeeded = figures.succeeded && report && report->isHealthy();
        return figures;
    }
    if (kind != Run::merge) {
        Vault vault(server, server.scratchPath(name), name, pages, firstMemo, 0);
        Screens screens(vault, shown);
        return measure(vault, screens, [&] { vault.sync->syncNow(); });
    }

    // The other vault goes first into the folder.
    {
        Vault other(server, server.scratchPath(name + QStringLiteral("-other")), name, pages,
                    otherFirstMemo, 50000);
        other.runToIdle([&] { other.sync->syncNow(); });
    }
    Vault vault(server, server.scratchPath(name), name, pages, firstMemo, 0);
    vault.runToIdle([&] { vault.sync->syncNow(); });
    const std::optional<SyncVaultConflict> conflict = vault.sync->vaultConflict();
    if (!conflict) {
        std::fprintf(stderr, "no vault conflict before the merge\n");
        return {};
    }
    Screens screens(vault, shown);
    Figures figures = measure(vault, screens, [&] {
        vault.sync->resolveVaultConflict(*conflict, SyncVaultResolution::merge);
    });
    figures.succeeded =
        figures.succeeded && vault.environment->store().contents().memos.size() == 2 * memoCount;
    return figures;
}

// The system's trust anchors with the test authority among them: what a client reads is as large
// as what it reads on a user's computer, and the local server is still trusted.
QString systemSizedBundle(const bench::LocalNextcloudServer &server)
{
    const QString path = server.scratchPath(QStringLiteral("anchors.pem"));
    QFile bundle(path);
    if (!bundle.exists() && bundle.open(QIODevice::WriteOnly)) {
        QFile system(QStringLiteral("/etc/ssl/certs/ca-certificates.crt"));
        if (system.open(QIODevice::ReadOnly))
            bundle.write(system.readAll() + '\n');
        QFile root(server.rootCertificate());
        if (root.open(QIODevice::ReadOnly))
            bundle.write(root.readAll());
    }
    return path;
}

// The pairing, then the disconnection, of a vault of a few memos with the sync page open.
std::pair<Figures, Figures> measureAccount(bench::LocalNextcloudServer &server, const QString &name)
{
    Vault vault(server, server.scratchPath(name), name, 0, firstMemo, 0, pairingMemoCount, false,
                systemSizedBundle(server));
    Screens screens(vault, Shown::page);
    SyncController &sync = *vault.sync;
    const NextcloudCredentials credentials{
        NextcloudEndpoints(QUrl(server.apacheURL()), server.user()), server.password()};
    std::pair<Figures, Figures> figures;
    figures.first = measure(vault, screens, [&] {
        try {
            sync.pair(credentials, QLatin1Char('/') + name);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "the pairing failed: %s\n", error.what());
        }
    });
    figures.first.succeeded = figures.first.succeeded && sync.account().has_value();
    figures.second = measure(
        vault, screens, [&] { sync.disconnect(); },
        [&](const std::function<void()> &start) {
            bool ended = false;
            start();
            sync.whenIdle([&] { ended = true; });
            waitUntil([&] { return ended; });
        });
    figures.second.succeeded = !sync.account().has_value();
    return figures;
}

const char *runName(Run kind)
{
    switch (kind) {
    case Run::memos:
        return "memos";
    case Run::journal:
        return "journal";
    case Run::merge:
        return "merge";
    case Run::account:
        return "account";
    case Run::integrity:
        return "integrity";
    }
    return "";
}

// The figures' names: the memos' run keeps the names it always had.
QByteArray figureName(Run kind, const char *shown, const char *figure)
{
    const QByteArray prefix =
        kind == Run::memos ? QByteArray() : QByteArray(runName(kind)) + QByteArray("_");
    return prefix + shown + "_" + figure;
}

bool report(const QByteArray &prefix, const std::vector<Figures> &figures, bool withRun = true);

bool report(Run kind, const char *shown, const std::vector<Figures> &figures)
{
    return report(figureName(kind, shown, ""), figures);
}

bool report(const QByteArray &prefix, const std::vector<Figures> &figures, bool withRun)
{
    double longest = 0;
    double worst = 0;
    double run = 0;
    double steps = 0;
    for (const Figures &round : figures) {
        if (!round.succeeded) {
            std::fprintf(stderr, "a %s measure failed\n", prefix.constData());
            return false;
        }
        longest += round.longestStretchMs;
        worst = std::max(worst, round.longestStretchMs);
        run += round.runMs;
        steps += round.progressSteps;
    }
    const double count = double(figures.size());
    std::printf("%slongest_stretch_ms: %.1f\n", prefix.constData(), longest / count);
    std::printf("%sworst_stretch_ms: %.1f\n", prefix.constData(), worst);
    if (withRun) {
        std::printf("%srun_ms: %.0f\n", prefix.constData(), run / count);
        std::printf("%sprogress_steps: %.0f\n", prefix.constData(), steps / count);
    }
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::LocalNextcloudServer server;
    qputenv("XDG_CONFIG_HOME", server.scratchPath(QStringLiteral("config")).toUtf8());
    QApplication application(argc, argv);
    AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
    if (!server.start()) {
        std::fprintf(stderr, "the local WebDAV server did not start\n");
        return 1;
    }
    std::vector<Run> runs;
    for (int i = 1; i < argc; ++i)
        for (Run kind : {Run::memos, Run::journal, Run::merge, Run::account, Run::integrity})
            if (qstrcmp(argv[i], runName(kind)) == 0)
                runs.push_back(kind);
    if (runs.empty())
        runs = {Run::memos, Run::journal, Run::merge, Run::account, Run::integrity};

    std::printf("memos: %d\n", memoCount);
    std::printf("pages: %d\n", pageCount);
    bool succeeded = true;
    int folder = 0;
    for (Run kind : runs) {
        if (kind == Run::account) {
            std::vector<Figures> pairing;
            std::vector<Figures> disconnection;
            for (int round = 0; round < rounds; ++round) {
                const auto [paired, disconnected] = measureAccount(
                    server, QStringLiteral("Account-%1-%2").arg(round).arg(++folder));
                pairing.push_back(paired);
                disconnection.push_back(disconnected);
            }
            succeeded = report("pairing_", pairing) && succeeded;
            succeeded = report("disconnection_", disconnection, false) && succeeded;
            continue;
        }
        std::vector<Figures> closed;
        std::vector<Figures> open;
        std::vector<Figures> window;
        for (int round = 0; round < rounds; ++round) {
            const auto name = [&](const char *shown) {
                return QStringLiteral("%1-%2-%3")
                    .arg(QLatin1String(shown))
                    .arg(round)
                    .arg(++folder);
            };
            closed.push_back(measureRun(server, kind, name("Closed"), Shown::nothing));
            open.push_back(measureRun(server, kind, name("Open"), Shown::page));
            window.push_back(measureRun(server, kind, name("Window"), Shown::window));
        }
        succeeded = report(kind, "page_closed", closed) && succeeded;
        succeeded = report(kind, "page_open", open) && succeeded;
        succeeded = report(kind, "window_open", window) && succeeded;
    }
    return succeeded ? 0 : 1;
}
