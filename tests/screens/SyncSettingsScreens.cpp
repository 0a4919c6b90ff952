/*
 * Builds the pictures of the sync settings, the sync history, the vault overview and the pairing
 * sheet, without a server. Each builder makes a SyncScreenHost, which owns a real SyncController
 * fed by a fake keychain and a ScreenEngine with canned answers. The usual order is to store the
 * account with pair(), create the controller with start(), bring a run or check to the wanted
 * state, and then place the view with show(). Deleting the host ends any waiting run, then removes
 * the view, then the controller.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/shell/BrivalenApp.h"
#include "app/sync/PairingView.h"
#include "app/sync/SyncController.h"
#include "app/sync/SyncEngineHandle.h"
#include "app/sync/SyncJournalView.h"
#include "app/sync/SyncSettingsView.h"
#include "app/sync/VaultOverviewView.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/Scheduler.h"
#include "core/net/SyncError.h"
#include "core/sync/FileSyncJournal.h"
#include "core/sync/NextcloudAccountStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/support/FakeKeychain.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <atomic>
#include <functional>
#include <memory>

namespace brivalen::screens {

namespace {

// What the screen engine answers: every run, and every integrity check, the same way.
struct ScreenAnswers {
    // Receives the engine's request, so an answer can report intermediate state through it while
    // it is still running.
    std::function<SyncOutcome(const SyncEngineRequest &)> run;
    std::function<SyncIntegrityReport()> check;
};

// Replaces the real engine behind the controller: runs and checks return the prepared answers, and
// the operations on the remote vault do nothing.
class ScreenEngine final : public SyncEngineHandle {
public:
    ScreenEngine(ScreenAnswers answers, SyncEngineRequest request)
        : m_answers(std::move(answers))
        , m_request(std::move(request))
    {
    }
    SyncOutcome sync(const std::optional<SyncVaultConflict> &) override
    {
        // An empty function means an uneventful run with a default outcome. An exception thrown by
        // the answer passes through to the controller, which is how the failure screen gets its
        // error.
        return m_answers.run ? m_answers.run(m_request) : SyncOutcome();
    }
    SyncIntegrityReport verifyIntegrity(bool) override
    {
        return m_answers.check ? m_answers.check() : SyncIntegrityReport();
    }
    void deleteRemoteVault() override {}
    SyncVaultResolutionReceipt resolveVaultConflict(const SyncVaultConflict &, SyncVaultResolution,
                                                    VaultWriteHold *) override
    {
        return {};
    }

private:
    // A copy held by each engine; state that must be shared with the screen has to sit behind a
    // pointer, as the flag in progress() does.
    ScreenAnswers m_answers;
    SyncEngineRequest m_request;
};

// A window holding one sync screen and the controller it shows, on a vault of its own unless
// the fixture's is asked for; the screen goes before its controller.
class SyncScreenHost : public QWidget {
public:
    // A shortcut for screens whose run does not need the request; without `run`, both runs and
    // checks give default results.
    SyncScreenHost(ScreenContext &context, const QString &name, bool fixtureVault,
                   std::function<SyncOutcome()> run = {})
        : SyncScreenHost(
              context, name, fixtureVault,
              ScreenAnswers{
                  [run](const SyncEngineRequest &) { return run ? run() : SyncOutcome(); }, {}})
    {
    }

    // `name` becomes part of the scratch folder, so two screens must not share one. With
    // `fixtureVault` the application's own environment is used instead, and nothing is erased.
    SyncScreenHost(ScreenContext &context, const QString &name, bool fixtureVault,
                   ScreenAnswers answers)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        AppEnvironment *environment = &context.app.environment();
        if (!fixtureVault) {
            const QString root = context.temporaryFolder + QStringLiteral("/sync-") + name;
            // The same screen is built again for each text size and appearance. Without this, the
            // account and journal of the previous build would still be there, and "unpaired" or
            // "history" could show leftovers.
            QDir(root).removeRecursively();
            m_environment = std::make_unique<AppEnvironment>(
                AppEnvironment::Folders{root + QStringLiteral("/Brivalen"),
                                        root + QStringLiteral("/tmp")},
                AppSettings::shared(), std::make_shared<PosixFileSystem>(),
                std::make_shared<Sha256ChecksumProvider>(), std::make_shared<SystemWallClock>());
            environment = m_environment.get();
        }
        // The services hold plain pointers to the environment and the scheduler, so both must
        // outlive the controller.
        m_services.environment = environment;
        m_services.keychain = m_keychain;
        m_services.scheduler = &m_scheduler;
        // Captures the answers by value, because the constructor's argument is gone by the time
        // the controller asks for an engine.
        m_services.makeEngine = [answers](const SyncEngineRequest &request) {
            return std::make_unique<ScreenEngine>(answers, request);
        };
    }

    // The order matters: release a blocked run, delete the views, then the controller they refer
    // to. Left to QWidget, the children would be deleted only after this class's members, when the
    // controller no longer exists.
    ~SyncScreenHost() override
    {
        if (m_release)
            m_release();
        // findChildren() returns a list of its own, so deleting children while walking it is fine.
        // The layout is not a widget and stays for QWidget to delete.
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            delete child;
        m_sync.reset();
    }

    AppEnvironment &environment() { return *m_services.environment; }

    // Writes the account and its password where the controller will look for them, so it has to be
    // called before start(). Leaving out `lastSuccess` gives an account that has never completed a
    // sync.
    void pair(std::optional<QDateTime> lastSuccess = {})
    {
        NextcloudAccount account;
        account.server = QUrl(QStringLiteral("https://cloud.exemple.fr"));
        account.loginName = QStringLiteral("camille");
        account.remoteRoot = QStringLiteral("/Brivalen");
        account.pairedAt = QDateTime::currentDateTimeUtc().addDays(-20);
        account.lastSuccessAt = lastSuccess;
        account.trust = CertificateTrustSettings(
            {QStringLiteral("3f9a0c1b2d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8")},
            {});
        // Uses the host's own environment and fake keychain, the same ones handed to the
        // controller; another pair would leave the controller unpaired.
        NextcloudAccountStore store(environment().syncDirectory() + QStringLiteral("/account.json"),
                                    m_keychain, NextcloudAccountStore::defaultService(),
                                    environment().fileSystem());
        store.save(account);
        store.savePassword(QStringLiteral("app-password"), account);
    }

    // Returns only once the stored password has been read, so a view or a run does not meet a
    // half-loaded controller. After ten seconds without that, the whole program stops.
    SyncController &start()
    {
        m_sync = std::make_unique<SyncController>(m_services);
        shownOrFail(QTest::qWaitFor([this] { return !m_sync->isReadingPassword(); }, 10000),
                    "the password read");
        return *m_sync;
    }

    // Needs start() first, since the controller does not exist before it. It waits for the end of
    // the run, so it cannot serve a run that blocks until release, as in progress().
    void runOnce()
    {
        m_sync->sync(SyncJournalEntry::Trigger::manual);
        shownOrFail(QTest::qWaitFor([&] { return !m_sync->isBusy(); }, 20000), "the sync at rest");
        QCoreApplication::processEvents();
    }

    // Hides QWidget::show() for callers that hold a SyncScreenHost; the renderer holds a QWidget
    // pointer and still gets the usual one. Adding to the layout makes the host the screen's
    // parent.
    void show(QWidget *screen) { layout()->addWidget(screen); }
    // Lets a run that waits for the screen to be taken end before the controller goes.
    void setRelease(std::function<void()> release) { m_release = std::move(release); }

private:
    // Members are destroyed in reverse order, so what the controller uses is declared before it.
    std::shared_ptr<test::FakeKeychain> m_keychain = std::make_shared<test::FakeKeychain>();
    ManualScheduler m_scheduler;
    SyncController::Services m_services;
    std::unique_ptr<AppEnvironment> m_environment;
    std::unique_ptr<SyncController> m_sync;
    std::function<void()> m_release;
};

// Memos of the screen's lists, named as a user would name them.
QList<Memo> screenMemos(int count)
{
    static const QStringList titles = {
        QStringLiteral("Lettre à Jeanne"), QStringLiteral("Marché du samedi"),
        QStringLiteral("Idée de jardin"),  QStringLiteral("Chanson de Léa"),
        QStringLiteral("Répétition"),      QStringLiteral("Notes de lecture"),
        QStringLiteral("Balade en forêt"),
    };
    QList<Memo> memos;
    const QDateTime start(QDate(2025, 5, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        Memo memo;
        // One hour apart, because the id is made from the creation time and must differ between
        // memos. The times are fixed, so two calls give the same ids.
        memo.metadata.createdAt = start.addSecs(i * 3600);
        memo.metadata.id = MemoID(memo.metadata.createdAt);
        // Titles repeat after seven: memo 7 is "Lettre à Jeanne" again, with an id of its own.
        memo.metadata.title = titles.at(i % titles.size());
        memos.append(memo);
    }
    return memos;
}

QWidget *unpaired(ScreenContext &context)
{
    auto *host = new SyncScreenHost(context, QStringLiteral("unpaired"), false);
    host->show(new SyncSettingsView(host->start(), {}));
    return host;
}

QWidget *paired(ScreenContext &context)
{
    auto *host = new SyncScreenHost(context, QStringLiteral("paired"), false);
    // A last success three hours ago, relative to now.
    host->pair(QDateTime::currentDateTimeUtc().addSecs(-3 * 3600));
    auto *view = new SyncSettingsView(host->start(), {});
    host->show(view);
    // Both groups open: the integrity text and the accepted authority with the pinning switch.
    for (const char *group : {"sync.integrity", "sync.security"}) {
        // Found by object name; a group whose name no longer matches stays closed without an
        // error.
        if (auto *toggle = view->findChild<QToolButton *>(QString::fromLatin1(group)))
            toggle->setChecked(true);
    }
    return host;
}

QWidget *failed(ScreenContext &context)
{
    // The return type must be written out: a body that only throws would be deduced as void, which
    // does not convert to a function returning SyncOutcome.
    auto *host = new SyncScreenHost(context, QStringLiteral("failed"), false,
                                    []() -> SyncOutcome { throw SyncError::quotaExceeded(); });
    host->pair(QDateTime::currentDateTimeUtc().addDays(-2));
    SyncController &sync = host->start();
    // The run is over before the view is built, so the view opens on the failure instead of
    // changing under the picture.
    host->runOnce();
    host->show(new SyncSettingsView(sync, {}));
    return host;
}

QWidget *conflict(ScreenContext &context)
{
    // The run ends normally but carries a conflict between a local and a remote vault, and says it
    // stopped at the vault settings.
    auto *host = new SyncScreenHost(context, QStringLiteral("conflict"), false, [] {
        SyncOutcome outcome;
        outcome.vaultConflict = SyncVaultConflict{
            QStringLiteral("local"), QStringLiteral("remote"), false,
            QUrl(QStringLiteral("https://cloud.exemple.fr/remote.php/dav/files/camille/Brivalen"))};
        outcome.stoppedAtVaultSettings = true;
        return outcome;
    });
    host->pair();
    SyncController &sync = host->start();
    host->runOnce();
    // The backup folder is created before the view, so that it already exists when the view is
    // constructed.
    QDir().mkpath(host->environment().layout().backupsDirectory() +
                  QStringLiteral("/20250301T080000Z"));
    host->show(new SyncSettingsView(sync, {}));
    return host;
}

QWidget *checked(ScreenContext &context)
{
    // The server does not compute checksums: the check could verify nothing.
    const QList<Memo> memos = screenMemos(7);
    ScreenAnswers answers;
    // Every memo is listed as unverifiable and none as intact. The memos are captured by value,
    // since the check runs later.
    answers.check = [memos] {
        SyncIntegrityReport report;
        for (const Memo &memo : memos)
            report.unverifiable.append(memo.metadata.id);
        return report;
    };
    auto *host = new SyncScreenHost(context, QStringLiteral("checked"), false, answers);
    host->pair(QDateTime::currentDateTimeUtc().addSecs(-2 * 3600));
    SyncController &sync = host->start();
    bool done = false;
    sync.checkIntegrity(false, SyncJournalEntry::Trigger::integrityCheck, [&] { done = true; });
    // `done` is a local captured by reference, so the function must not return before the callback
    // has run. If it never does, the program stops here instead of going on.
    shownOrFail(QTest::qWaitFor([&] { return done; }, 20000), "the run ended");
    auto *view = new SyncSettingsView(sync, memos);
    host->show(view);
    if (auto *toggle = view->findChild<QToolButton *>(QStringLiteral("sync.integrity")))
        toggle->setChecked(true);
    return host;
}

QWidget *progress(ScreenContext &context)
{
    // A first backup of fifty memos, twelve of them already whole on the server and six more with
    // their audio there; the run waits until the screen is taken.
    const QList<Memo> memos = screenMemos(50);
    // Shared between the run and the host's release, and atomic because the run reads it while
    // another thread sets it.
    auto released = std::make_shared<std::atomic<bool>>(false);
    ScreenAnswers answers;
    answers.run = [memos, released](const SyncEngineRequest &request) {
        VaultSyncState state;
        for (int i = 0; i < 18; ++i) {
            MemoSyncState record;
            record.audioVerified = true;
            // Memos 0 to 11 get an ETag and clean metadata; 12 to 17 have only their audio
            // verified. The other 32 have no record at all.
            if (i < 12) {
                record.metadataETag = QStringLiteral("\"e%1\"").arg(i);
                record.metadataDirty = false;
            }
            state.memos.insert(memos.at(i).metadata.id.rawValue(), record);
        }
        // Reports the state before blocking, since that is what gives the controller progress to
        // show; the callback may be empty.
        if (request.stateSaved)
            request.stateSaved(state);
        // Holds the run open for the picture. It depends on the controller running the engine off
        // the GUI thread; on that thread it would freeze the wait below.
        while (!*released)
            QThread::msleep(10);
        return SyncOutcome();
    };
    auto *host = new SyncScreenHost(context, QStringLiteral("progress"), false, answers);
    // Set before the run starts, so the destructor can always end the loop above.
    host->setRelease([released] { *released = true; });
    host->pair(QDateTime::currentDateTimeUtc().addDays(-1));
    SyncController &sync = host->start();
    sync.sync(SyncJournalEntry::Trigger::manual);
    // Progress above zero proves that the reported state has arrived; merely being busy would not
    // be enough, and the view could open on an empty count.
    shownOrFail(QTest::qWaitFor([&] { return sync.runProgress(memos).done > 0; }, 20000),
                "the run under way");
    host->show(new SyncSettingsView(sync, memos));
    return host;
}

QWidget *overviewChecked(ScreenContext &context)
{
    ScreenAnswers answers;
    answers.check = [] {
        SyncIntegrityReport report;
        report.intact = {MemoID(QDateTime(QDate(2025, 5, 1), QTime(9, 0), Qt::UTC))};
        // The ids come from the same fixed start time as those of the other screens, so nothing
        // has to be captured.
        for (const Memo &memo : screenMemos(3))
            report.unverifiable.append(memo.metadata.id);
        report.journalUnverifiable = 4;
        return report;
    };
    auto *host = new SyncScreenHost(context, QStringLiteral("overview-checked"), false, answers);
    host->pair(QDateTime::currentDateTimeUtc().addSecs(-3600));
    SyncController &sync = host->start();
    bool done = false;
    sync.checkIntegrity(false, SyncJournalEntry::Trigger::integrityCheck, [&] { done = true; });
    shownOrFail(QTest::qWaitFor([&] { return done; }, 20000), "the run ended");
    auto *view = new VaultOverviewView(host->environment(), sync);
    host->show(view);
    // The figures may already be there. They are checked first because a signal sent before the
    // wait would not come again, and waitFor() would sit out its full twenty seconds.
    if (!view->figures())
        waitFor(view, &VaultOverviewView::figuresChanged);
    return host;
}

QWidget *history(ScreenContext &context)
{
    auto *host = new SyncScreenHost(context, QStringLiteral("history"), false);
    // Written straight to the journal file in the host's sync directory, before start() creates
    // the controller, so the history is there from the beginning.
    const FileSyncJournal journal(host->environment().syncDirectory() +
                                      QStringLiteral("/journal.json"),
                                  host->environment().fileSystem());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SyncJournalEntry checked;
    checked.id = QUuid::createUuid();
    // The entries are recorded oldest first, three, two and one day ago and then ten minutes ago,
    // all relative to now.
    checked.startedAt = now.addDays(-3);
    checked.finishedAt = checked.startedAt.addSecs(40);
    checked.trigger = SyncJournalEntry::Trigger::integrityCheck;
    checked.integrity = SyncJournalEntry::Integrity{118, {QStringLiteral("A")}, {}, 2};
    journal.record(checked);
    SyncJournalEntry unverified;
    unverified.id = QUuid::createUuid();
    unverified.startedAt = now.addDays(-2);
    unverified.finishedAt = unverified.startedAt.addSecs(12);
    unverified.trigger = SyncJournalEntry::Trigger::integrityCheck;
    unverified.integrity = SyncJournalEntry::Integrity{0, {}, {}, 7};
    journal.record(unverified);
    SyncJournalEntry failedRun;
    failedRun.id = QUuid::createUuid();
    failedRun.startedAt = now.addDays(-1);
    failedRun.finishedAt = failedRun.startedAt.addSecs(3);
    failedRun.trigger = SyncJournalEntry::Trigger::background;
    failedRun.failure = SyncJournalEntry::Failure::serverStatus(503);
    // Cut after the audio files of five memos, before any record.
    failedRun.uploadedAudioFiles = 5;
    failedRun.pending = 12;
    journal.record(failedRun);
    SyncJournalEntry run;
    run.id = QUuid::createUuid();
    run.startedAt = now.addSecs(-600);
    run.finishedAt = run.startedAt.addSecs(5);
    run.trigger = SyncJournalEntry::Trigger::localChange;
    run.uploaded = 3;
    run.downloaded = 1;
    // Two anomalies of the same kind and one of another, so the entry covers a repeated kind as
    // well as a single one.
    run.anomalies = {{QStringLiteral("remoteLoss"), std::nullopt, std::nullopt},
                     {QStringLiteral("remoteLoss"), std::nullopt, std::nullopt},
                     {QStringLiteral("actionFailed"), std::nullopt, 412}};
    journal.record(run);
    // The account's last success is set to the start of the latest run, so both tell the same
    // story.
    host->pair(now.addSecs(-600));
    host->show(new SyncJournalView(host->start()));
    return host;
}

QWidget *overview(ScreenContext &context)
{
    // Uses the fixture's vault, so the overview has real contents to count; no account is stored
    // here.
    auto *host = new SyncScreenHost(context, QStringLiteral("overview"), true);
    auto *view = new VaultOverviewView(host->environment(), host->start());
    host->show(view);
    if (!view->figures())
        waitFor(view, &VaultOverviewView::figuresChanged);
    return host;
}

QWidget *pairing(ScreenContext &context)
{
    auto *host = new SyncScreenHost(context, QStringLiteral("pairing"), false);
    // The login ends on a certificate of a private authority, which the sheet asks about.
    auto *view = new PairingView(
        host->start(), std::nullopt,
        [](const QUrl &url, std::shared_ptr<CurlHTTPClient>, PairingView::LoginDone done) {
            done(std::nullopt,
                 std::make_exception_ptr(ServerTrustUntrustedCertificate(
                     url.host(),
                     QStringLiteral(
                         "9b2f6c0e1d3a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4"),
                     QStringLiteral("CN=Autorité de la maison, O=Famille Martin"))));
            return std::function<void()>();
        },
        host);
    // Turns the sheet into an ordinary child widget, so it is drawn inside the host rather than as
    // a window of its own. Changing the flags hides a widget, hence the show() that follows.
    view->setWindowFlags(Qt::Widget);
    view->show();
    host->show(view);
    auto *address = view->findChild<QLineEdit *>(QStringLiteral("pairing.address"));
    address->setText(QStringLiteral("cloud.maison.fr"));
    // setText() emits textChanged but not textEdited, which Qt keeps for typing, so the signal is
    // sent by hand for whatever listens to it.
    Q_EMIT address->textEdited(address->text());
    // Comes last, once the address is filled in and the view is in place, because the fake login
    // answers immediately.
    view->startBrowserLogin();
    return host;
}

} // namespace

// Names are used for files and for the command-line filter, so "sync-settings" selects the six
// states of that view. They are separate from the host names that make the scratch folders.
QList<Screen> syncScreens()
{
    const QSize page(660, 760);
    return {
        {QStringLiteral("sync-settings-unpaired"), page, unpaired},
        {QStringLiteral("sync-settings-paired"), page, paired},
        {QStringLiteral("sync-settings-failure"), page, failed},
        {QStringLiteral("sync-settings-conflict"), page, conflict},
        {QStringLiteral("sync-settings-checked"), page, checked},
        {QStringLiteral("sync-settings-progress"), page, progress},
        {QStringLiteral("sync-history"), QSize(560, 520), history},
        {QStringLiteral("vault-overview"), QSize(560, 640), overview},
        {QStringLiteral("vault-overview-checked"), QSize(560, 640), overviewChecked},
        {QStringLiteral("pairing"), QSize(660, 760), pairing},
    };
}

} // namespace brivalen::screens
