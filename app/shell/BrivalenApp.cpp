/*
 * Builds the application's long-lived parts, wires them together and opens its windows. The
 * constructor makes the environment, the audio controllers, the sync control, the calendars and
 * the reminder; the lock, the routes and the presenters are made on first use. start() then loads
 * the vault identity, installs the composer's tools, opens a window and handles the launch
 * arguments, a path that handleRequest() also offers on its own. Windows get pointers and
 * callbacks into these parts, so the destructor deletes them before the members go. Quitting runs
 * in steps: save the open screens, stop the transfers, hide the windows, then begin the shutdown.
 */
#include "app/shell/BrivalenApp.h"

#include "app/compose/JournalCameraAccess.h"
#include "app/compose/JournalComposeMedia.h"
#include "app/compose/JournalComposeView.h"
#include "app/editor/MarkdownWebProfile.h"
#include "app/media/JournalClipBrowser.h"
#include "app/media/JournalMediaSheets.h"
#include "app/media/JournalWebClipper.h"
#include "app/services/SyncControl.h"
#include "app/sync/RecorderWriteHold.h"
#include "app/sync/SyncController.h"

#include "app/audio/AudioSessionController.h"
#include "app/audio/ImportView.h"
#include "app/audio/PlaybackController.h"
#include "app/audio/RecordingController.h"
#include "app/calendar/CalendarConflictView.h"
#include "app/calendar/CalendarController.h"
#include "app/calendar/CalendarObjectEditor.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarSettingsView.h"
#include "app/calendar/CalendarTaskListView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/calendar/JournalDayAgendaView.h"
#include "app/journal/JournalConflictView.h"
#include "app/journal/JournalTrashHalf.h"
#include "app/kit/AlertDefaults.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/FileChooserDates.h"
#include "app/kit/SymbolIcon.h"
#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/LibraryWindowModel.h"
#include "app/library/MemoDetailView.h"
#include "app/lock/AppLockView.h"
#include "app/lock/OwnerPasswordDialog.h"
#include "app/lock/PrivacyCoverView.h"
#include "app/lock/WindowCovers.h"
#include "app/services/AppCommands.h"
#include "app/services/AppLanguageState.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/services/DailyReminder.h"
#include "app/services/LibraryModel.h"
#include "app/services/LocationSetting.h"
#include "app/services/SettingsRoute.h"
#include "app/settings/OnboardingView.h"
#include "app/settings/SettingsView.h"
#include "app/shell/BrivalenCommands.h"
#include "app/shell/MainWindow.h"
#include "app/sync/SyncScreens.h"
#include "app/transfer/EraseEverythingView.h"
#include "app/transfer/MarkdownImportPresenter.h"
#include "app/transfer/PageSharing.h"
#include "app/transfer/SyncControllerErase.h"
#include "app/transfer/VaultExportPresenter.h"
#include "app/workspace/JournalWorkspaceSheets.h"
#include "app/workspace/LibraryWorkspaceSheets.h"
#include "core/audio/RecordingFinalizer.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/FutureContinuation.h"
#include "core/foundation/KeyringQueue.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/Scheduler.h"
#include "core/knowledge/CachedSourceTextReader.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/notes/OpenJournalMirror.h"
#include "core/sync/NextcloudAccountStore.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/audio/FfmpegAudioAnalyzer.h"
#include "platform/audio/FfmpegAudioTranscoder.h"
#include "platform/audio/JournalTranscriber.h"
#include "platform/audio/LogindSleepMonitor.h"
#include "platform/audio/QtAudioRecorder.h"
#include "platform/keychain/SecretServiceKeychain.h"
#include "platform/knowledge/ExtractionProcessReader.h"
#include "platform/knowledge/UnavailableSentenceEmbedding.h"
#include "platform/media/ImageReaderPhotoConverter.h"
#include "platform/net/QtNetworkMedium.h"
#include "platform/shell/ColorSchemeSource.h"
#include "platform/shell/DailyReminderSchedule.h"
#include "platform/shell/DesktopNotifications.h"
#include "platform/shell/DesktopScenePhaseSource.h"
#include "platform/shell/DesktopSharing.h"
#include "platform/shell/SuspendAwareClock.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace brivalen {

namespace {

// What the journal views opened outside a library window reach of the knowledge workspace: the
// read-only board, and notes, memos and sources opened in the front library window.
// The library window that holds the widget, else the frontmost one.
LibraryViewModel *libraryOf(QWidget *from, BrivalenApp &app)
{
    for (QWidget *widget = from; widget; widget = widget->parentWidget())
        if (auto *library = qobject_cast<LibraryView *>(widget))
            return &library->viewModel();
    const QList<MainWindow *> windows = app.mainWindows();
    // The list is in opening order, so the walk from its end finds the window opened last that
    // already has a library view.
    for (auto window = windows.crbegin(); window != windows.crend(); ++window)
        if (LibraryView *library = (*window)->libraryView())
            return &library->viewModel();
    return nullptr;
}

// Bundles callbacks that hold plain pointers to the environment, the lock and the application, so
// they may not be called once the application is gone. Asking for the lock here also creates it if
// this is its first use.
JournalViewServices knowledgeViewServices(BrivalenApp &app)
{
    JournalViewServices services;
    AppEnvironment *environment = &app.environment();
    AppLockController *lock = &app.appLock();
    services.boardSheet = [environment,
                           lock](const JournalKnowledge &knowledge,
                                 std::function<void(const JournalLinkedContent &)> onOpen,
                                 QWidget *parent) {
        return JournalWorkspaceSheets::readOnlyBoard(knowledge, std::move(onOpen), *environment,
                                                     lock, parent);
    };
    // Looked up at each call and not once here, so a link opens in whatever window stands at that
    // moment. With no library window left the three callbacks below do nothing.
    const auto front = [&app] { return libraryOf(nullptr, app); };
    services.openNote = [front](const QUuid &note) {
        if (LibraryViewModel *model = front())
            model->knowledgeNavigation().openLinkedNote(note);
    };
    services.openMemo = [front](const MemoID &memo) {
        if (LibraryViewModel *model = front())
            model->knowledgeNavigation().openLinkedMemo(memo.rawValue());
    };
    services.openSource = [front](const JournalSourceLink &link) {
        if (LibraryViewModel *model = front())
            model->knowledgeNavigation().openSourceSelection({link, QString()});
    };
    // Copies openNote and openMemo as they are now, so both have to be assigned before this line.
    // The block may be null, in which case there is nothing to give a parent.
    services.relations = [makeRelations = JournalWorkspaceSheets::relations(*environment),
                          openNote = services.openNote,
                          openMemo = services.openMemo](const QUuid &entry, QWidget *parent) {
        QWidget *block = makeRelations(entry, openNote, openMemo);
        if (block)
            block->setParent(parent);
        return block;
    };
    return services;
}

// A link opened from the desktop opens what it names, as inside a note, once the window's
// library has been read.
void openApplicationLink(LibraryViewModel &library, const QUrl &link)
{
    const QString text = link.toString(QUrl::FullyEncoded);
    LibraryModel *model = library.model();
    // Without a model there is no loading to wait for, and a model that is not loading has its
    // content: the link is opened at once.
    if (!model || !model->isLoading()) {
        library.knowledgeNavigation().openApplicationLink(text);
        return;
    }
    // The slot needs its own connection to cut it, but that only exists once connect() has
    // returned; the shared pointer lets the lambda see it afterwards. With the library as context,
    // a window that closes before the load ends drops the pending link.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(model, &LibraryModel::loaded, &library,
                                   [connection, target = &library, text] {
                                       // Cut first, so that a later reload does not open the same
                                       // link again.
                                       QObject::disconnect(*connection);
                                       target->knowledgeNavigation().openApplicationLink(text);
                                   });
}

} // namespace

LaunchRequest parseLaunchRequest(const QStringList &arguments)
{
    LaunchRequest request;
    // Argument 0 is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--record")) {
            request.record = true;
        } else if (argument.startsWith(QLatin1String("--record="))) {
            request.record = true;
            // "--record=" is 9 characters long, so the rest is the quality. It stays raw text
            // here; handleRequest() decides whether it names one.
            request.quality = argument.mid(9);
        } else if (argument.startsWith(QLatin1String("brivalen://"), Qt::CaseInsensitive)) {
            // Strict parsing refuses a malformed address instead of repairing it, and a refused
            // one leaves the request as it was.
            const QUrl link(argument, QUrl::StrictMode);
            if (link.isValid() &&
                link.scheme().compare(QLatin1String("brivalen"), Qt::CaseInsensitive) == 0)
                request.link = link;
        } else if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl file(argument, QUrl::StrictMode);
            if (file.isValid() && file.isLocalFile())
                request.files.append(file);
        } else if (!argument.startsWith(QLatin1Char('-')) &&
                   !argument.contains(QLatin1String("://"))) {
            // A bare path is made absolute against the current directory. A name that starts with
            // a dash is taken for an option above, so such a file has to be given as "./-name".
            request.files.append(QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath()));
        }
    }
    return request;
}

// Fills in the desktop implementations. Parts held by shared pointer are handed on to objects that
// keep a share; those held by unique pointer are lent as plain pointers or references, so the
// platform has to outlive their users. The certificate bundle is left at its default.
BrivalenApp::Platform BrivalenApp::Platform::desktop(AppEnvironment::Folders folders)
{
    Platform platform;
    platform.folders = std::move(folders);
    platform.fileSystem = std::make_shared<PosixFileSystem>();
    platform.scenePhase = std::make_unique<DesktopScenePhaseSource>();
    platform.authenticator = std::make_unique<DialogOwnerAuthenticator>();
    platform.lockClock = std::make_unique<BootTimeClock>();
    platform.notifications = std::make_unique<DesktopNotifications>();
    platform.colorScheme = std::make_unique<PortalColorSchemeSource>();
    platform.sharing = std::make_unique<DesktopSharing>();
    platform.keychain = std::make_shared<SecretServiceKeychain>();
    platform.networkMedium = std::make_shared<QtNetworkMedium>();
    return platform;
}

// The order of construction matters: the environment comes first because the recorder, the vault
// identity, the sync and the calendars are built from it, and the sync needs the recorder too.
// Nothing here opens a window or checks that the vault is usable; start() does that.
BrivalenApp::BrivalenApp(Platform platform, QObject *parent)
    : QObject(parent)
    , m_platform(std::move(platform))
{
    initSymbolResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/brivalen.svg")));

    // The stored language, appearance and text size, applied to every window and followed live.
    AppSettings &settings = AppSettings::shared();
    AppLanguageState::shared().installTranslators();
    dateFileChoosersInAppLanguage(this);
    // No alert of the application takes a destructive choice on Return.
    new AlertDefaults(this);
    // The source is set before the refresh, so that the first appearance applied already takes the
    // desktop's colour scheme into account.
    AppDisplay::shared().setColorSchemeSource(m_platform.colorScheme.get());
    AppDisplay::shared().refresh();
    connect(&settings, &AppSettings::changed, this, &BrivalenApp::onSettingChanged);

    // The journal store publishes its Markdown mirror through the notes model's pass.
    OpenJournalMirror::install();

    auto clock = std::make_shared<SystemWallClock>();
    m_environment =
        std::make_unique<AppEnvironment>(m_platform.folders, settings, m_platform.fileSystem,
                                         std::make_shared<Sha256ChecksumProvider>(), clock, this);

    // The audio session controller, the sync controller (built by the sync subsystem), the
    // recording controller and the playback controller, in this order.
    m_audioSession = std::make_shared<AudioSessionController>();
    m_transcoder = std::make_shared<FfmpegAudioTranscoder>();
    // The controller gets a function that makes a recorder, not a recorder, so it decides when an
    // audio device object comes into being.
    m_recording =
        std::make_unique<RecordingController>(m_environment->scanner(), m_audioSession, clock,
                                              [] { return std::make_unique<QtAudioRecorder>(); });
    // A recording pauses when the system goes to sleep, which waits for it while one runs.
    m_sleepMonitor = std::make_unique<LogindSleepMonitor>();
    connect(m_sleepMonitor.get(), &LogindSleepMonitor::aboutToSleep, m_recording.get(),
            &RecordingController::systemWillSleep);
    connect(m_recording.get(), &RecordingController::sleepInhibitionWanted, m_sleepMonitor.get(),
            &LogindSleepMonitor::setInhibiting);
    m_playback = std::make_unique<PlaybackController>(m_audioSession);

    m_vault = std::make_unique<VaultIdentity>(
        VaultSettingsStore(m_environment->layout(), m_platform.fileSystem), clock);
    // The keychain decides which kind of sync control is built. With one, the full controller
    // runs; without one, the offline control stands in, syncController() returns null and
    // everything that depends on it is left out of the windows.
    if (m_platform.keychain) {
        SyncController::Services services;
        services.environment = m_environment.get();
        services.keychain = m_platform.keychain;
        services.medium = m_platform.networkMedium;
        services.caBundle = m_platform.caBundle;
        RecordingController *recording = m_recording.get();
        // Lets the sync ask whether a recording is under way. It captures the recording controller
        // and not this object, so that controller has to live as long as the sync can ask.
        services.recorderIdle = [recording] {
            return recording->state() == RecordingController::State::idle;
        };
        services.writeHold = std::make_shared<RecorderWriteHold>(recording);
        auto sync = std::make_unique<SyncController>(std::move(services));
        // A run that changed the vault's identity file: the identity is read again.
        connect(sync.get(), &SyncController::vaultFilesRevisionChanged, m_vault.get(),
                &VaultIdentity::load);
        m_sync = std::move(sync);
    } else {
        m_sync = std::make_unique<OfflineSyncControl>();
    }

    // The calendars, for the whole run: their app passwords live in the platform's keyring, beside
    // the Nextcloud one.
    m_calendars = std::make_unique<CalendarController>(
        *m_environment,
        m_platform.keychain ? m_platform.keychain : std::make_shared<SecretServiceKeychain>());
    // Then the background sync passes start.
    if (SyncController *sync = syncController())
        sync->scheduleBackgroundSync();

    // The daily reminder lives in the running application: armed again at every launch.
    m_reminders = std::make_unique<DailyReminderSchedule>(*m_platform.notifications, *clock);
    // The schedule was given the clock itself and not a share of it; this member keeps a share for
    // as long as the application lives. handleRequest() also reads the time from it.
    m_reminderClock = clock;
    // The reminder is armed only when the setting is stored as on. The minutes fall back to 1260
    // when none are stored or the stored text is no number.
    if (settings.boolean(QLatin1String(AppSettings::reminder)))
        scheduleDailyReminder(*m_reminders,
                              settings.integer(QLatin1String(AppSettings::reminderMinutes), 1260));

    connect(m_platform.scenePhase.get(), &ScenePhaseSource::phaseChanged, this,
            &BrivalenApp::onScenePhaseChanged);
    // The shutdown reports its end by this signal, which is how the last step of a quit comes back
    // here.
    connect(&m_environment->shutdown(), &AppShutdown::finished, this, &BrivalenApp::quitFinished);
}

// Runs while all members are still alive, which the windows need: their views hold pointers to the
// environment and the controllers. The order is the composer's sheets, the windows, the lock's
// covers, then the process-wide parts.
BrivalenApp::~BrivalenApp()
{
    JournalWorkspaceSheets::uninstallComposeSheets(JournalComposeSheets::shared());
    // The list holds guarded pointers. A window that has closed and been destroyed reads as null,
    // and deleting null does nothing.
    for (const auto &window : std::as_const(m_mainWindows))
        delete window.data();
    delete m_help.data();
    delete m_settingsWindow.data();
    // The covers exist only if the lock was ever asked for.
    if (m_covers)
        m_covers->closeCovers();
    // What this application lent to the process-wide parts goes with it: nothing there may call
    // into it, or its platform, once it is gone.
    JournalComposeSheets::shared() = {};
    // The source belongs to the platform, which goes with this object, while the display object is
    // process-wide and stays.
    AppDisplay::shared().setColorSchemeSource(nullptr);
}

// Creates the lock and its covers together, on first use. The covers come first because the lock
// is built on them, and both last until this object goes.
AppLockController &BrivalenApp::appLock()
{
    if (!m_appLock) {
        m_covers = std::make_unique<WindowCovers>();
        m_appLock = std::make_unique<AppLockController>(
            AppSettings::shared(), *m_platform.lockClock, *m_platform.authenticator, *m_covers,
            CaptureRequests::shared());
        // Set once m_appLock holds the lock, since the builder dereferences it. It runs for each
        // cover to be filled: the lock kind gets the unlock screen, any other kind the plain
        // privacy cover.
        m_covers->setContentBuilder([this](AppLockCover kind, QWidget *window) -> QWidget * {
            if (kind == AppLockCover::lock)
                return new AppLockView(*m_appLock, window);
            return new PrivacyCoverView(window);
        });
    }
    return *m_appLock;
}

// Returns a new finalizer at each call, so two recordings do not share one. The transcoder is
// shared between them; the audio analyzer is made anew.
RecordingFinalizer BrivalenApp::recordingFinalizer() const
{
    return RecordingFinalizer(m_environment->layout(), m_environment->store(),
                              m_environment->scanner(), m_environment->metadataFactory(),
                              m_transcoder, std::make_shared<FfmpegAudioAnalyzer>());
}

// One capture object serves the library windows, the settings and the erase sheet, so they all see
// the same location setting. It is created at the first call.
LocationCapture &BrivalenApp::locationCapture()
{
    if (!m_location)
        m_location = makeLocationCapture();
    return *m_location;
}

AppCommands &BrivalenApp::commands()
{
    if (!m_commands)
        m_commands = std::make_unique<AppCommands>();
    return *m_commands;
}

// Whoever asks for a settings page and the settings window itself have to use this same object, or
// the page asked for would never reach the window.
SettingsRoute &BrivalenApp::settingsRoute()
{
    if (!m_settingsRoute)
        m_settingsRoute = std::make_unique<SettingsRoute>();
    return *m_settingsRoute;
}

// The menus are shared by all main windows and built with the first one. Building them also
// creates the commands and the lock.
BrivalenCommands &BrivalenApp::menus()
{
    if (!m_menus) {
        m_menus = std::make_unique<BrivalenCommands>(
            commands(), [this](const QString &identifier) { openWindow(identifier); });
        m_menus->setAppLock(&appLock());
        connect(m_menus.get(), &BrivalenCommands::settingsRequested, this,
                &BrivalenApp::openSettings);
        // Queued, so that the quit starts from the event loop after the menu has finished handling
        // its own action, and not inside it.
        connect(m_menus.get(), &BrivalenCommands::quitRequested, this, &BrivalenApp::requestQuit,
                Qt::QueuedConnection);
    }
    return *m_menus;
}

// The quit that may still be called off. Nothing has been changed while the questions are asked:
// the first window that refuses ends the attempt, and the application goes on as before.
void BrivalenApp::requestQuit()
{
    if (isQuitting())
        return;
    // Quitting takes away a transcript that is in no note: asked first.
    for (MainWindow *window : mainWindows()) {
        // The windows are asked one after the other, so a refusal also spares the user the
        // questions of the windows after it.
        if (!MemoDetailView::confirmLeaving(window))
            return;
    }
    quitForSession();
}

// The quit that asks nothing, used directly or after requestQuit() has had its answers. The steps
// are chained: saving happens at once, while the windows are hidden only when the last transfer
// has ended, which may be in a later turn of the event loop.
void BrivalenApp::quitForSession()
{
    if (isQuitting())
        return;
    // Set before the signal, so that a slot which calls back in finds isQuitting() true and cannot
    // start a second quit.
    m_quitStarted = true;
    Q_EMIT quitStarted();
    // What the open screens hold is written first: stopping a run may take as long as the file
    // it converts or copies, and the session may end the process meanwhile.
    saveOpenScreens();
    // Then an import or an export under way stops where it stands: what it wrote stays whole,
    // and its sheet is left only once it has ended.
    stopTransfers([this] { leaveWindowsAndShutDown(); });
}

void BrivalenApp::leaveWindowsAndShutDown()
{
    // The shutdown may have begun by another way while the transfers were stopping; it is not
    // begun twice.
    AppShutdown &shutdown = m_environment->shutdown();
    if (shutdown.isQuitting())
        return;
    // Every window is left as when it closes, the sheets over them first: what their screens
    // hold is saved. They are hidden, not destroyed, so that what the screens started reaches
    // its end while they stand; they go with the application.
    QList<QWidget *> windows = QApplication::topLevelWidgets();
    // Brings windows with a parent, the sheets, to the front and keeps the order within both
    // groups: main, sheet, settings becomes sheet, main, settings.
    std::stable_partition(windows.begin(), windows.end(),
                          [](QWidget *window) { return window->parentWidget() != nullptr; });
    for (QWidget *window : std::as_const(windows)) {
        // Hiding a sheet may already have hidden or closed others in the list, so visibility is
        // checked when each one's turn comes.
        if (window->isVisible())
            window->hide();
    }
    // Only begins the shutdown; its end comes later through the finished signal.
    shutdown.begin();
}

bool BrivalenApp::isQuitting() const
{
    // The flag covers the time in which transfers are still stopping and the shutdown has not
    // begun. The second test covers a shutdown begun without quitForSession().
    return m_quitStarted || m_environment->shutdown().isQuitting();
}

bool BrivalenApp::hasFinishedQuitting() const
{
    return m_environment->shutdown().isFinished();
}

void BrivalenApp::saveOpenScreens()
{
    // The sheets are among the windows' children.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // findChildren() searches the whole tree below a window and so reaches its sheets too.
        // Without this test, what a sheet holds would be saved twice, once for the sheet and once
        // for its parent.
        if (window->parentWidget())
            continue;
        // Both kinds of screen are written here, within the call: memo edits first, then the
        // composers of the same window.
        for (MemoDetailView *memo : window->findChildren<MemoDetailView *>())
            memo->saveOpenEdits();
        for (JournalComposeView *composer : window->findChildren<JournalComposeView *>())
            composer->model().saveNow();
    }
}

// Asks each running import and export to stop and calls `done` when all have ended. It does not
// wait: with nothing running, `done` is called before this method returns, otherwise from the
// signal of the last run to end.
void BrivalenApp::stopTransfers(std::function<void()> done)
{
    // Counts the runs still stopping; the last to end calls `done`, once.
    struct Stopping {
        int running = 0;
        std::function<void()> done;
        void ended()
        {
            // The function is taken out of the member before it is called, so it cannot run a
            // second time, and what it captured is released afterwards.
            if (--running == 0 && done)
                std::exchange(done, nullptr)();
        }
    };
    auto stopping = std::make_shared<Stopping>();
    // The state is shared by the callbacks of all watched runs and lives until the last of them is
    // gone, well after this method may have returned.
    stopping->done = std::move(done);
    // Each run counts once, whichever of its signals comes first.
    auto watch = [this, stopping](auto *run, auto changed, auto isRunning) {
        // Counted before anything is connected, so an end reported immediately has a count to take
        // away.
        ++stopping->running;
        // The watcher is the context of both connections below; deleting it cuts them together. As
        // a child of this object it also goes with the application if a run never ends.
        auto *watcher = new QObject(this);
        auto counted = std::make_shared<bool>(false);
        auto end = [watcher, stopping, counted] {
            // The state change and the destruction of the same run can both arrive. Only the first
            // one counts, or the total would reach zero while another run still works.
            if (std::exchange(*counted, true))
                return;
            // Deleted later, because this code runs inside a slot that belongs to the watcher.
            watcher->deleteLater();
            stopping->ended();
        };
        // The signal also tells of other changes, such as a new phase, so the run itself is asked
        // whether it has really ended.
        connect(run, changed, watcher, [run, isRunning, end] {
            if (!(run->*isRunning)())
                end();
        });
        // A run destroyed while it works, for example with its window, sends no further change. It
        // counts as ended, or the quit would wait for ever.
        connect(run, &QObject::destroyed, watcher, end);
    };
    // One count held while the runs are asked, so that none ending at once ends the wait early.
    ++stopping->running;
    // Each library window can have its own audio import, found through the import sheet it shows.
    // Exports and Markdown imports below have one presenter for the whole application.
    for (MainWindow *window : mainWindows()) {
        LibraryView *library = window->libraryView();
        auto *sheet =
            library
                ? qobject_cast<ImportView *>(library->presentedSheet(LibraryView::Sheet::import))
                : nullptr;
        ImportModel *import = sheet ? sheet->model() : nullptr;
        if (!import || !import->isImporting())
            continue;
        // Watched before it is told to stop: a run that ends inside stop() would otherwise send
        // its signal with nobody listening.
        watch(import, &ImportModel::isImportingChanged, &ImportModel::isImporting);
        import->stop();
    }
    // The presenter is read through the member and not through vaultExports(), which would create
    // one just to find it idle.
    if (ExportModel *exporting = m_vaultExports ? m_vaultExports->model() : nullptr;
        exporting && exporting->isExporting()) {
        watch(exporting, &ExportModel::phaseChanged, &ExportModel::isExporting);
        exporting->cancel();
    }
    if (MarkdownImportSession *session = m_markdownImports ? m_markdownImports->session() : nullptr;
        session && session->isWorking()) {
        watch(session, &MarkdownImportSession::changed, &MarkdownImportSession::isWorking);
        session->stop();
    }
    // Gives back the count held above. With one import running the count goes 1, 2, then 1 here,
    // and reaches 0 when the import ends; with none it goes from 1 to 0 here and `done` runs now.
    stopping->ended();
}

// Empty when the vault is ready, and also when it is not ready but no warning was recorded;
// start() is what tells the two apart.
QString BrivalenApp::setupError() const
{
    return m_environment->isVaultReady() ? QString()
                                         : m_environment->setupWarning().value_or(QString());
}

// Returns false, with no window opened, when the vault could not be set up; setupError() then
// gives the text to show. The identity and the composer's tools are in place before the first
// window, whose screens use them.
bool BrivalenApp::start(const QStringList &arguments)
{
    if (!m_environment->isVaultReady())
        return false;
    m_vault->load();
    installComposeTools();
    openMainWindow();
    // The window just opened is the last in the list, so the request is served there and no second
    // one is opened.
    handleRequest(arguments);
    return true;
}

void BrivalenApp::handleRequest(const QStringList &arguments)
{
    // A process that quits shows no window again and starts no capture.
    if (isQuitting())
        return;
    const LaunchRequest request = parseLaunchRequest(arguments);
    if (request.record) {
        // A quality that is missing or not known gives way to the one stored in the settings, so
        // "--record=abc" still records.
        const auto quality = recordingQualityFromRaw(request.quality);
        // Only leaves the request with the process-wide object, stamped with the present time. The
        // window found below picks it up, whether it stood already or is opened for this.
        CaptureRequests::shared().request(quality.value_or(storedRecordingQuality()),
                                          m_reminderClock->now());
    }
    // The signal tells listeners outside this class; the link itself is opened further down, once
    // there is a window for it.
    if (request.link)
        Q_EMIT linkRequested(*request.link);
    // A later start brings the application to the front.
    QList<MainWindow *> windows = mainWindows();
    // Uses the window opened last, or opens one when all have been closed while the application
    // kept running.
    MainWindow *window = windows.isEmpty() ? openMainWindow() : windows.constLast();
    // Files opened with the application wait for the audio import of the front window.
    if (LibraryView *library = window->libraryView()) {
        // A window opened just now serves the shortcut's request at once.
        library->viewModel().handleCaptureRequest();
        // Markdown notes are collected for one common import, while each other file goes to the
        // window on its own, including addresses that are not local files.
        for (const QUrl &file : request.files) {
            if (file.isLocalFile() && MarkdownImportSelection::isMarkdownName(file.fileName()))
                m_markdownPicks.append(file.toLocalFile());
            else
                library->viewModel().handleOpenedURL(file);
        }
        // Only asks the window to show the sheet. The picks stay in the member until the sheet's
        // builder, set in openMainWindow(), takes them.
        if (!m_markdownPicks.isEmpty())
            library->viewModel().update(
                [](LibraryViewModel::State &s) { s.showMarkdownImport = true; });
        if (request.link)
            openApplicationLink(library->viewModel(), *request.link);
    }
    // A window that was minimised comes back with showNormal(); raising and activating it alone
    // would not be enough.
    window->showNormal();
    window->raise();
    window->activateWindow();
}

// Each call makes a further window with a library model and view of its own, all three tied to the
// window's lifetime. The services they are given are shared by all windows and belong to this
// object.
MainWindow *BrivalenApp::openMainWindow()
{
    // The lazily built shared objects exist from the first window on.
    AppLockController &lock = appLock();
    commands();
    settingsRoute();
    auto *window = new MainWindow(menus(), lock);

    LibraryViewModel::Services services;
    services.environment = m_environment.get();
    services.playback = m_playback.get();
    services.recorder = m_recording.get();
    services.vault = m_vault.get();
    services.sync = m_sync.get();
    services.appLock = &lock;
    services.commands = &commands();
    services.settingsRoute = &settingsRoute();
    services.location = &locationCapture();
    services.captureRequests = &CaptureRequests::shared();
    services.scheduler = &TimerScheduler::shared();
    services.calendars = m_calendars.get();
    // Passed as a function, so the library can open the settings without knowing this class.
    services.openSettingsWindow = [this] { openSettings(); };
    services.makeFinalizer = [this] { return recordingFinalizer(); };
    auto *model = new LibraryViewModel(std::move(services), window);
    LibraryViewModel::Providers providers;
    // The summaries are made from the journal store and the shared text reader, so all windows
    // profit from text already extracted.
    providers.summaryMaker =
        JournalKnowledgeIndex::storeSummaries(m_environment->journalStore(), sourceTextReader());
    // The vault export, kept until it ends even when the window closes.
    VaultExportPresenter *exports = &vaultExports();
    // The presenter outlives the window, so the callback holds a guarded pointer and does nothing
    // once the window is gone.
    QPointer<MainWindow> exportWindow(window);
    providers.presentVaultExport = [exports, exportWindow](LibraryViewModel &) {
        if (exportWindow)
            exports->present(exportWindow);
    };
    connect(model, &LibraryViewModel::exportDropped, exports, &VaultExportPresenter::drop);
    // Without a sync controller the provider stays unset, as does the pairing in the onboarding
    // below.
    if (SyncController *controller = syncController())
        providers.makeVaultOverview = SyncScreens::vaultOverview(*m_environment, *controller);
    model->setProviders(std::move(providers));

    LibraryView::Hosts hosts;
    hosts.recorder = m_recording.get();
    hosts.location = &locationCapture();
    hosts.audioSession = m_audioSession;
    hosts.importServices = [this](LibraryModel &library) {
        // An import can still be running when its window closes. The callbacks then find a null
        // library: the list of memos is empty and no reload is asked for.
        QPointer<LibraryModel> target(&library);
        // Copied out as a plain pointer for the callback below, which reports each new memo to the
        // sync even if the window has closed by then.
        SyncControl *sync = m_sync.get();
        return ImportModel::Services{{m_environment->layout(), m_environment->store(),
                                      m_environment->metadataFactory(), m_environment->scanner()},
                                     m_environment->clock(),
                                     std::make_shared<FfmpegAudioAnalyzer>(),
                                     m_transcoder,
                                     [target] { return target ? target->memos() : QList<Memo>{}; },
                                     [target] {
                                         if (target)
                                             target->reloadInBackground();
                                     },
                                     [sync](const MemoID &memo) { sync->noteLocalChange(memo); },
                                     m_environment->importRunsDirectory()};
    };
    hosts.detail = detailFactory();
    hosts.memoDetail = memoDetailServices();
    // Each call to journalViewContext() builds a new context, so the trash and the window's
    // journal views get separate copies over the same shared parts.
    hosts.trashJournal = journalTrashHalf(journalViewContext());
    hosts.journalServices = journalViewContext().services;
    if (SyncController *controller = syncController())
        hosts.onboardingPairing = SyncScreens::onboardingPairing(*controller);
    auto *library = new LibraryView(*model, std::move(hosts), window);
    installLibraryWorkspaceSheets(*library, workspaceServices());
    // The Markdown import goes into the folder chain selected in the window; files opened with
    // the application that are Markdown notes are its first picks.
    library->setSheetBuilder(LibraryView::Sheet::markdownImport,
                             [this](LibraryViewModel &m, QWidget *parent) {
                                 QPointer<LibraryViewModel> target(&m);
                                 // The window shows the pages once they landed, even when the sheet
                                 // closed meanwhile.
                                 MarkdownImportView *sheet = markdownImports().present(
                                     m.state().selectedFolders,
                                     [target] {
                                         if (!target)
                                             return;
                                         target->noteJournalChange();
                                         if (LibraryModel *library = target->model())
                                             library->reloadInBackground();
                                     },
                                     parent);
                                 // The picks are handed over once and the member is left empty, so
                                 // the next sheet does not import them again. While an import is
                                 // at work they stay, waiting for a sheet that is free.
                                 if (!m_markdownPicks.isEmpty() && !sheet->isWorking())
                                     sheet->scan(std::exchange(m_markdownPicks, {}));
                                 return sheet;
                             });
    // The view is set before the window joins the list, so that code walking the list finds the
    // library of this window.
    window->setLibraryView(library);
    m_mainWindows.append(window);
    window->show();
    return window;
}

void BrivalenApp::centreOnMainWindow(QWidget *window) const
{
    // Over the active main window, or the last one opened.
    QWidget *anchor = nullptr;
    for (const auto &candidate : m_mainWindows) {
        if (candidate && (!anchor || candidate->isActiveWindow()))
            anchor = candidate;
    }
    // With no main window to go by, the position is left to the desktop.
    if (!anchor)
        return;
    // The window has not been shown yet, so it first takes the size its content asks for. A size
    // of 700 by 560 with a minimum of 800 by 520 counts as 800 by 560, and the corner is then
    // placed 400 left of and 280 above the anchor's centre.
    window->adjustSize();
    const QSize size = window->size().expandedTo(window->minimumSize());
    window->move(anchor->frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

// The menus pass the identifier of the window they want. The library opens a new window each time,
// the help exists once and is brought forward, and an identifier that is not known does nothing.
void BrivalenApp::openWindow(const QString &identifier)
{
    if (identifier == QLatin1String("eu.orvask.brivalen.library")) {
        openMainWindow();
    } else if (identifier == QLatin1String("eu.orvask.brivalen.help")) {
        // The guarded pointer is null again after the help was closed, since closing deletes it.
        // Only a new help window is centred, so one that stands keeps the place the user gave it.
        if (!m_help) {
            m_help = new HelpWindow;
            centreOnMainWindow(m_help);
        }
        m_help->setAttribute(Qt::WA_DeleteOnClose);
        m_help->show();
        m_help->raise();
        m_help->activateWindow();
    }
}

// Fills the process-wide table of tools that every composer uses. Its callbacks capture this
// object, which is why the destructor empties the table, and it has to run before the first
// composer is opened.
void BrivalenApp::installComposeTools()
{
    JournalComposeMediaServices media;
    media.playback = m_playback.get();
    media.appLock = &appLock();
    media.audioSession = m_audioSession;
    media.camera = std::make_shared<DesktopCameraAccess>();
    // Makes a transcriber for each run and reads the language at that moment, so a change of
    // language holds from the next transcription on. The flag lets the caller cancel a run from
    // outside.
    media.transcribe = [](const QByteArray &audio, const std::atomic_bool *cancelled) {
        return JournalTranscriber().transcribeAudio(audio, appLocale().name(), cancelled);
    };
    media.openURL = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    // The composer passes the widget the link was followed from, so the note opens in the window
    // that holds it and not simply in the latest one.
    media.openKnowledgeNote = [this](QWidget *from, const QUuid &note) {
        if (LibraryViewModel *library = libraryOf(from, *this))
            library->knowledgeNavigation().openLinkedNote(note);
    };
    media.openKnowledgeMemo = [this](QWidget *from, const MemoID &memo) {
        if (LibraryViewModel *library = libraryOf(from, *this))
            library->knowledgeNavigation().openLinkedMemo(memo.rawValue());
    };
    // A stored PDF's "Annotations PDF" opens its first page in the front window's source
    // preview, where passages are highlighted and annotated.
    media.openSource = [this](const JournalSourceLink &link) {
        if (LibraryViewModel *library = libraryOf(nullptr, *this))
            library->knowledgeNavigation().openSourceSelection({link, QString()});
    };
    // Comes before the next line, which moves the same services away.
    installMediaSheets(JournalComposeSheets::shared(), media);
    installComposeMedia(JournalComposeSheets::shared(), std::move(media));
    JournalComposeSheets::shared().pageExport = PageSharing::pageExport(m_platform.sharing.get());
    // Undone as the first step of the destructor, while the environment and the lock it was given
    // still exist.
    JournalWorkspaceSheets::installComposeSheets(JournalComposeSheets::shared(), *m_environment,
                                                 &appLock());

    // Concurrent versions of the page a composer holds are compared, and one kept, in the
    // journal's conflict view; keeping asks the composer, which refuses while it has changes.
    JournalComposeSheets::shared().versions = [this](JournalComposeModel &model, QWidget *parent) {
        // A conflict takes at least two versions; with fewer there is nothing to compare and no
        // sheet appears.
        if (model.versions().size() < 2)
            return;
        composeServices();
        // The sheet and the composer close independently of each other, so a choice made after the
        // composer has gone is ignored.
        QPointer<JournalComposeModel> composer(&model);
        auto *sheet = new JournalConflictView(
            journalViewContext(), model.versions(),
            [composer](const JournalEntryFile &file) {
                if (!composer)
                    return;
                // The versions are read again when the choice is made, since they may have changed
                // while the sheet was open. A file that is no longer among them keeps nothing.
                for (const JournalVersion &version : composer->versions())
                    if (version.file == file) {
                        composer->keepVersion(version);
                        return;
                    }
            },
            parent);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    };
}

// Puts together what a journal view needs: the shared parts, the callbacks into the library
// windows, the composer as editor and the means of sharing. It is returned by value, so a caller
// may change its copy.
JournalViewContext BrivalenApp::journalViewContext()
{
    JournalViewContext context{*m_environment, *m_sync, m_vault.get(), m_playback.get(),
                               knowledgeViewServices(*this)};
    // Only the editor is taken over; assigning the whole set would wipe out the links, the
    // relations and the board set just above.
    context.services.editor = journalViewServices().editor;
    PageSharing::lendSharing(context.services, m_environment->sharingRoot(),
                             m_platform.sharing.get());
    return context;
}

// All composers share one scheduler, made with the first of them. The other parts are lent as
// plain pointers and have to outlive the composer.
JournalComposeModel::Services BrivalenApp::composeServices()
{
    if (!m_scheduler)
        m_scheduler = std::make_shared<TimerScheduler>();
    return {m_environment.get(), m_vault.get(), m_sync.get(), m_platform.scenePhase.get(),
            m_scheduler};
}

// Gives a memo's page its playback, its lock, its transcription and the list of notes that cite
// it. The citing notes are looked up at each call, so a link added since then is found.
MemoDetailView::Services BrivalenApp::memoDetailServices()
{
    MemoDetailView::Services services;
    services.playback = m_playback.get();
    services.appLock = &appLock();
    services.transcribe = [](const QString &file, const QString &locale,
                             const std::atomic_bool *cancelled) {
        return JournalTranscriber().transcribe(file, locale, cancelled);
    };
    // "Notes qui citent": the notes of the knowledge index whose text links to the memo.
    services.citingNotes = [environment = m_environment.get()](const MemoID &memo) {
        QList<MemoDetailView::CitingNote> citing;
        // Goes through the notes the environment returns and keeps those whose link targets
        // contain the memo, in the order they came.
        for (const JournalSummary &note : environment->searchNotes(QString()))
            if (note.memoTargets.contains(memo))
                citing.append(
                    {note.file.id, note.displayTitle, note.attachmentFilename, note.boardTitle});
        return citing;
    };
    return services;
}

// Built on first use and then shared by the knowledge summaries and the source sheets, so that
// both read and fill the same cache. The extractor's version is passed to the cache along with the
// folder.
std::shared_ptr<SourceTextReader> BrivalenApp::sourceTextReader()
{
    // PDFs and images are read in the extraction process shipped beside the application; what
    // it read is kept with the application's data, so that no payload is read twice.
    if (!m_sourceTextReader)
        m_sourceTextReader = std::make_shared<CachedSourceTextReader>(
            std::make_shared<ExtractionProcessReader>(ExtractionProcessReader::installedProgram()),
            m_platform.fileSystem, m_environment->extractedTextDirectory(),
            ExtractionProcessReader::extractorVersion());
    return m_sourceTextReader;
}

LibraryWorkspaceServices BrivalenApp::workspaceServices()
{
    LibraryWorkspaceServices services;
    // No sentence model is installed on Linux: the search by meaning says so.
    services.embedding = std::make_shared<UnavailableSentenceEmbedding>();
    // "Tâches du serveur" is offered while some account reads a calendar; it shows the task list
    // on a state of its own, not the library window's.
    services.calendarsHaveReadPaths = [this] {
        if (!m_calendars)
            return false;
        // One account with a calendar to read is enough, so the loop ends at the first. It is
        // evaluated at each call and follows accounts that are added or removed.
        for (const CalendarAccount &account : m_calendars->accounts())
            if (!account.readPaths.isEmpty())
                return true;
        return false;
    };
    services.serverTasks = [this](QWidget *parent) -> QWidget * {
        if (!m_calendars)
            return nullptr;
        auto *list = new CalendarTaskListView(nullptr, parent);
        // The list knows nothing of the accounts by itself; the binding connects it to the
        // calendars and to the dialogs that edit an item or settle a conflict.
        CalendarControllerBinding::bind(*list, *m_calendars, calendarEditors());
        return list;
    };
    // Keeps the part before the underscore: "fr_FR" gives "fr", and a name without one stays
    // whole.
    services.language = [] { return appLocale().name().section(QLatin1Char('_'), 0, 0); };
    services.sources.appLock = &appLock();
    services.sources.playback = m_playback.get();
    services.sources.reader = sourceTextReader();
    // Quick capture's "Capturer la page Web" opens the composer's web clipper.
    services.capture.clipper = [lock =
                                    &appLock()](const QUrl &url, bool allowsImage,
                                                std::function<void(const JournalWebClip &)> onClip,
                                                QWidget *parent) -> QDialog * {
        return new JournalWebClipper(url, allowsImage, lock, std::move(onClip),
                                     JournalClipBrowser::defaultTimeoutMs, parent);
    };
    return services;
}

// Fills in the editor alone; journalViewContext() adds it to the other services. The dialog is
// returned without being opened, so the caller decides when it appears.
JournalViewServices BrivalenApp::journalViewServices()
{
    JournalViewServices services;
    services.editor = [this](const JournalEntryFile &file, JournalEditCallbacks edit,
                             QWidget *parent) -> QDialog * {
        auto *sheet = new QDialog(parent);
        sheet->setObjectName(QStringLiteral("journalEditorSheet"));
        // The composer's preview is a web view.
        MarkdownWebProfile::prepareWindow(sheet);
        // Blocks the window the sheet belongs to, while other library windows stay usable.
        sheet->setWindowModality(Qt::WindowModal);
        sheet->setWindowTitle(QCoreApplication::translate("BrivalenApp", "Modifier"));
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        JournalComposeModel::Callbacks callbacks;
        // Taken over from the caller's callbacks. The closing is not among them: the composer
        // reports it to the sheet, which then ends as an accepted dialog.
        callbacks.onAutosaved = std::move(edit.onAutosaved);
        callbacks.onSaved = std::move(edit.onSaved);
        // The composer closes after its last save, possibly while the sheet itself goes: the
        // sheet is closed from the event loop, never from inside its own destruction.
        callbacks.onClosed = [sheet] {
            // The sheet is also the receiver of the queued call, so if it is destroyed before the
            // event loop comes round, the call is dropped with it.
            QMetaObject::invokeMethod(sheet, &QDialog::accept, Qt::QueuedConnection);
        };
        auto *composer =
            new JournalComposeView(composeServices(), JournalComposeModel::Request::editing(file),
                                   std::move(callbacks), sheet);
        layout->addWidget(composer);
        return sheet;
    };
    return services;
}

// Supplies the dialogs that the calendar views open. They reach the calendars through this object
// when they are called, so the set can be copied freely but not used after the application is
// gone.
CalendarControllerBinding::Editors BrivalenApp::calendarEditors()
{
    CalendarControllerBinding::Editors editors;
    editors.editor = [this](CalendarObject::Kind kind, std::optional<CalendarOccurrence> editing,
                            const QDateTime &proposedDay,
                            std::optional<CalendarSelection> proposedSelection,
                            QWidget *parent) -> QDialog * {
        return new CalendarObjectEditor(*m_calendars, kind, std::move(editing), proposedDay,
                                        std::move(proposedSelection), parent);
    };
    editors.conflicts = [this](QWidget *parent) -> QDialog * {
        return new CalendarConflictView(*m_calendars, parent);
    };
    return editors;
}

// One calendar workspace per library window, kept in step with the window's calendar date,
// selected day and new-item requests.
CalendarWorkspaceState &BrivalenApp::calendarWorkspace(LibraryWindowModel &window)
{
    // The name is how a later call finds the workspace again among the window's children. Being a
    // child, it also goes with the window.
    const QString name = QStringLiteral("calendar.workspace");
    if (auto *existing = window.findChild<CalendarWorkspaceState *>(name))
        return *existing;
    auto *workspace = new CalendarWorkspaceState(&window);
    workspace->setObjectName(name);
    // `seen` starts at the window's present request number, so a request made before the workspace
    // existed is not repeated. With 3 at the start, a state that still says 3 does nothing and one
    // that says 4 asks for one new item.
    auto follow = [workspace, &window, seen = window.state().calendarCreationRequest]() mutable {
        const LibraryWindowState &state = window.state();
        if (state.calendarDate)
            workspace->setDate(*state.calendarDate);
        if (state.calendarSelectedDay)
            workspace->setSelectedDay(*state.calendarSelectedDay);
        if (state.calendarCreationRequest != seen) {
            seen = state.calendarCreationRequest;
            workspace->requestCreation();
        }
    };
    // Run once by hand, because the signal only tells of later changes and the window may already
    // have a date and a day.
    follow();
    QObject::connect(&window, &LibraryWindowModel::stateChanged, workspace, follow);
    QObject::connect(
        workspace, &CalendarWorkspaceState::dateChanged, &window, [workspace, &window] {
            // The two sides update each other, and this test ends the circle. When the workspace
            // moves to a new date, the window takes it and calls `follow` again; the dates are
            // then equal and nothing more is sent back.
            if (window.state().calendarDate != workspace->date())
                window.change([date = workspace->date()](LibraryViewState &state, LibraryModel *) {
                    state.calendarDate = date;
                });
        });
    QObject::connect(workspace, &CalendarWorkspaceState::selectedDayChanged, &window,
                     [workspace, &window] {
                         // The same stop as for the date, here for the selected day.
                         if (window.state().calendarSelectedDay != workspace->selectedDay())
                             window.change([day = workspace->selectedDay()](LibraryViewState &state,
                                                                            LibraryModel *) {
                                 state.calendarSelectedDay = day;
                             });
                     });
    return *workspace;
}

// Makes the views that fill the detail side of a library window. They are created without a
// parent, so the caller has to place them in its layout. The calendar views of one window share
// its workspace and so show the same date.
LibraryDetailFactory BrivalenApp::detailFactory()
{
    LibraryDetailFactory factory;
    factory.composer = [this](JournalComposeModel::Request request,
                              JournalComposeModel::Callbacks callbacks) -> QWidget * {
        return new JournalComposeView(composeServices(), std::move(request), std::move(callbacks));
    };
    factory.calendarDestination = [this](CalendarDestination destination,
                                         LibraryWindowModel &window) -> QWidget * {
        CalendarWorkspaceState &workspace = calendarWorkspace(window);
        // The reminders are a plain list; every other destination gets the overview, which can
        // also lead to the settings.
        if (destination == CalendarDestination::reminders) {
            auto *list = new CalendarTaskListView(&workspace);
            CalendarControllerBinding::bind(*list, *m_calendars, calendarEditors());
            return list;
        }
        auto *overview = new CalendarOverviewView(workspace);
        CalendarControllerBinding::bind(*overview, *m_calendars, calendarEditors());
        QObject::connect(overview, &CalendarOverviewView::settingsRequested, this, [this] {
            // The page is set before the window is opened, so a new settings window starts on the
            // calendars. One that is already open reacts to the change of the route.
            settingsRoute().setPage(SettingsPage::calendars);
            openSettings();
        });
        return overview;
    };
    factory.dayAgenda = [this](LibraryWindowModel &window) -> QWidget * {
        auto *agenda = new JournalDayAgendaView(window.state().selectedDay);
        CalendarControllerBinding::bind(*agenda, *m_calendars, calendarEditors());
        // The agenda is the context, so the connection ends with it. The window's state changes
        // for many reasons, hence the comparison before the day is set again.
        QObject::connect(&window, &LibraryWindowModel::stateChanged, agenda, [agenda, &window] {
            if (agenda->day() != window.state().selectedDay)
                agenda->setDay(window.state().selectedDay);
        });
        return agenda;
    };
    return factory;
}

// There is one settings window at most. It deletes itself on closing, which clears the guarded
// pointer, and the next call builds a new one; while it stands, a call only brings it to the
// front.
SettingsWindow *BrivalenApp::openSettings()
{
    if (!m_settingsWindow) {
        m_settingsWindow = new SettingsWindow;
        m_settingsWindow->setAttribute(Qt::WA_DeleteOnClose);
        // The values are matched to the fields by position, so their order has to follow the
        // declaration of the struct.
        SettingsServices services{&appLock(),
                                  &locationCapture(),
                                  m_audioSession,
                                  m_reminders.get(),
                                  m_platform.notifications.get(),
                                  [this](QWidget *parent) -> QWidget * {
                                      return new CalendarSettingsView(*m_calendars, parent);
                                  },
                                  [this](QWidget *window) { openEraseEverything(window); }};
        // Has to happen before the services are moved into the view on the next statement.
        if (SyncController *controller = syncController())
            SyncScreens::addTo(services, *m_environment, *controller, &settingsRoute());
        hostSettingsView(m_settingsWindow, settingsRoute(), std::move(services));
        centreOnMainWindow(m_settingsWindow);
    }
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
    return m_settingsWindow;
}

// Opens the sheet over the given window and returns at once; the erase itself is run by the sheet
// through the services collected here.
QDialog *BrivalenApp::openEraseEverything(QWidget *window)
{
    EraseEverythingView::Services services;
    services.environment = m_environment.get();
    services.vault = m_vault.get();
    // Without a sync controller (no keyring) no Nextcloud account is connected and the erase is
    // the device's alone.
    std::shared_ptr<SyncControllerErase> sync;
    if (SyncController *controller = syncController())
        sync = std::make_shared<SyncControllerErase>(*controller);
    // Null when there is no sync controller. The sheet only gets the plain pointer, while
    // ownership stays with the shared one, held further down.
    services.sync = sync.get();
    services.appLock = &appLock();
    services.location = &locationCapture();
    services.playback = m_playback.get();
    services.recorder = m_recording.get();
    // The calendars are reset first (accounts, caches, queue and their keyring items); the
    // Nextcloud password leaves the keyring in every case, an account connected or not.
    services.resetCredentials =
        [this, keychain = m_platform.keychain](std::function<void(std::exception_ptr)> done) {
            // Both go on the keyring queue, the calendars' items first; a refusal of either is
            // said.
            QFuture<void> calendars;
            if (m_calendars)
                calendars = m_calendars->reset();
            // Put on the queue after the calendars' reset has been started, which the wait below
            // relies on. The keychain is captured as a share, so it stays alive until the deletion
            // has run.
            const QFuture<void> nextcloud = onKeyringQueue([keychain] {
                if (keychain)
                    keychain->deleteItems(NextcloudAccountStore::defaultService());
            });
            continueLater(nextcloud, this, [calendars, done](QFuture<void> removed) mutable {
                try {
                    // Waiting on a finished future throws again what its task threw. A failure
                    // here is reported straight away; the calendars' own result is then not looked
                    // at.
                    removed.waitForFinished();
                    // Queued before it on the same queue, the calendars' deletion has ended too.
                    calendars.waitForFinished();
                } catch (...) {
                    return done(std::current_exception());
                }
                // Outside the try block, so that an exception from `done` itself is not caught and
                // answered with a second call.
                done(nullptr);
            });
        };
    auto *sheet = new EraseEverythingView(std::move(services), window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // The sheet's view of the sync controller lives as long as the sheet.
    connect(sheet, &QObject::destroyed, [sync] {});
    sheet->open();
    return sheet;
}

// One presenter for the whole application, so an export goes on when the window that started it
// closes, and stopTransfers() has a single place to look.
VaultExportPresenter &BrivalenApp::vaultExports()
{
    if (!m_vaultExports)
        m_vaultExports = std::make_unique<VaultExportPresenter>(*m_environment, m_vault.get(),
                                                                m_platform.sharing.get());
    return *m_vaultExports;
}

// Shared by all windows like the export. A sheet opened in a second window therefore meets the
// import already at work and not a new one.
MarkdownImportPresenter &BrivalenApp::markdownImports()
{
    if (!m_markdownImports)
        m_markdownImports = std::make_unique<MarkdownImportPresenter>(
            MarkdownImportSession::Services{m_environment.get(), m_vault.get(), m_sync.get(),
                                            std::make_shared<ImageReaderPhotoConverter>()});
    return *m_markdownImports;
}

// Leaves out the windows that have been destroyed, whose entries remain in the list as null. The
// order of opening is kept, so the last element is the newest window.
QList<MainWindow *> BrivalenApp::mainWindows() const
{
    QList<MainWindow *> windows;
    for (const auto &window : m_mainWindows) {
        if (window)
            windows.append(window);
    }
    return windows;
}

// Null when the offline control stands in, which is how the rest of this class learns that no sync
// is available.
SyncController *BrivalenApp::syncController() const
{
    return qobject_cast<SyncController *>(m_sync.get());
}

void BrivalenApp::onScenePhaseChanged()
{
    // The windows hidden by quitting put the application in the background: nothing locks,
    // reads again or syncs on the way out.
    if (isQuitting())
        return;
    const ScenePhase phase = m_platform.scenePhase->phase();
    // The lock hears of the change first, before any window reads the vault again or a sync
    // starts.
    appLock().scenePhaseChanged(phase);
    // Coming back to the application reads the vault again.
    for (MainWindow *window : mainWindows()) {
        // Called for every phase and not just the active one; the model receives the phase and
        // decides for itself.
        if (LibraryView *library = window->libraryView())
            library->viewModel().reloadOnActivation(phase);
    }
    // A sync is started only on coming to the front, and only where there is a controller.
    if (phase == ScenePhase::active)
        if (SyncController *sync = syncController())
            sync->sync(SyncJournalEntry::Trigger::appActive);
}

void BrivalenApp::onSettingChanged(const QString &key)
{
    // The language is the only key handled here. The new value is read from the settings, since
    // the signal carries just the key.
    if (key == QLatin1String(AppSettings::language))
        AppLanguageState::shared().setLanguage(
            AppSettings::shared().string(QLatin1String(AppSettings::language)));
}

} // namespace brivalen
