// The main thread during the first backup of 1,000 memos against the local Apache WebDAV server,
// through the application's sync controller: its longest stretch away from its event loop (the
// largest gap between two beats of a 5 ms timer, less the 5 ms), with the sync page open and
// shown, beside the same run with the page closed. The run's own time and the number of its
// progress steps that reached the main thread are printed beside it.
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/sync/SyncController.h"
#include "app/sync/SyncSettingsView.h"
#include "bench/LocalNextcloudServer.h"
#include "bench/MemoCorpus.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/sync/NextcloudAccountStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/support/FakeKeychain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace brivalen;

namespace {

constexpr int memoCount = 1000;
constexpr qint64 audioBytes = 4096;
constexpr int beatMs = 5;
constexpr int rounds = 3;

struct Figures {
    double longestStretchMs = 0;
    double runMs = 0;
    // The run's progress steps that reached the main thread.
    int progressSteps = 0;
    bool succeeded = false;
};

// One first backup of a fresh vault of 1,000 memos into a folder of its own.
Figures backUp(bench::LocalNextcloudServer &server, const QString &name, bool pageOpen)
{
    const QString folder = server.scratchPath(name);
    AppEnvironment environment(AppEnvironment::Folders{folder + QStringLiteral("/Brivalen"),
                                                       folder + QStringLiteral("/tmp")},
                               AppSettings::shared(), std::make_shared<PosixFileSystem>(),
                               std::make_shared<Sha256ChecksumProvider>(),
                               std::make_shared<SystemWallClock>());
    environment.prepareVault();
    bench::addMemos(environment.layout(), folder + QStringLiteral("/staged.m4a"), memoCount,
                    audioBytes, QDateTime(QDate(2023, 1, 2), QTime(8, 0), QTimeZone::utc()));

    auto keychain = std::make_shared<test::FakeKeychain>();
    NextcloudAccount account;
    account.server = QUrl(server.apacheURL());
    account.loginName = server.user();
    account.remoteRoot = QLatin1Char('/') + name;
    account.pairedAt = QDateTime::currentDateTimeUtc();
    NextcloudAccountStore accounts(environment.syncDirectory() + QStringLiteral("/account.json"),
                                   keychain);
    accounts.save(account);
    accounts.savePassword(server.password(), account);

    SyncController::Services services{&environment, keychain};
    services.caBundle = server.rootCertificate();
    SyncController sync(std::move(services));
    std::unique_ptr<SyncSettingsView> page;
    if (pageOpen) {
        page = std::make_unique<SyncSettingsView>(sync, environment.store().contents().memos);
        page->resize(700, 900);
        page->show();
    }
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    QElapsedTimer sinceBeat;
    qint64 longestGap = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(beatMs);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceBeat.nsecsElapsed());
        sinceBeat.restart();
    });

    bool ended = false;
    QObject::connect(&sync, &SyncController::becameIdle, [&] { ended = true; });
    int progressSteps = 0;
    QObject::connect(&sync, &SyncController::syncStateChanged, [&] {
        if (sync.isSyncing())
            ++progressSteps;
    });
    QElapsedTimer run;
    run.start();
    sinceBeat.start();
    beat.start();
    sync.syncNow();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    beat.stop();

    Figures figures;
    figures.runMs = double(run.nsecsElapsed()) / 1e6;
    figures.progressSteps = progressSteps;
    figures.longestStretchMs = std::max(0.0, double(longestGap) / 1e6 - beatMs);
    figures.succeeded = !sync.journalEntries().isEmpty() &&
                        !sync.journalEntries().constFirst().failure.has_value() &&
                        sync.pendingBackupCount(environment.store().contents().memos) == 0;
    page.reset();
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::LocalNextcloudServer server;
    qputenv("XDG_CONFIG_HOME", server.scratchPath(QStringLiteral("config")).toUtf8());
    QApplication application(argc, argv);
    if (!server.start()) {
        std::fprintf(stderr, "the local WebDAV server did not start\n");
        return 1;
    }
    std::vector<Figures> closed;
    std::vector<Figures> open;
    for (int round = 0; round < rounds; ++round) {
        closed.push_back(backUp(server, QStringLiteral("Closed%1").arg(round), false));
        open.push_back(backUp(server, QStringLiteral("Open%1").arg(round), true));
    }
    const auto report = [](const char *name, const std::vector<Figures> &figures) {
        double longest = 0;
        double worst = 0;
        double run = 0;
        double steps = 0;
        for (const Figures &round : figures) {
            if (!round.succeeded) {
                std::fprintf(stderr, "a backup with the page %s failed\n", name);
                return false;
            }
            longest += round.longestStretchMs;
            worst = std::max(worst, round.longestStretchMs);
            run += round.runMs;
            steps += round.progressSteps;
        }
        const double count = double(figures.size());
        std::printf("page_%s_longest_stretch_ms: %.1f\n", name, longest / count);
        std::printf("page_%s_worst_stretch_ms: %.1f\n", name, worst);
        std::printf("page_%s_run_ms: %.0f\n", name, run / count);
        std::printf("page_%s_progress_steps: %.0f\n", name, steps / count);
        return true;
    };
    std::printf("memos: %d\n", memoCount);
    const bool closedOk = report("closed", closed);
    const bool openOk = report("open", open);
    return closedOk && openOk ? 0 : 1;
}
