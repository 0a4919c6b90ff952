#pragma once

#include "app/calendar/CalendarControllerBinding.h"
#include "app/compose/JournalComposeModel.h"
#include "app/journal/JournalBrowsing.h"
#include "app/library/MemoDetailView.h"
#include "app/services/AppEnvironment.h"
#include "app/shell/MainWindow.h"
#include "platform/shell/ColorSchemeSource.h"
#include "platform/shell/DesktopSharing.h"
#include "platform/shell/NotificationPresenter.h"
#include "platform/shell/OwnerAuthenticator.h"
#include "platform/shell/ScenePhase.h"
#include "platform/shell/SuspendAwareClock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QDialog;

#include <memory>

namespace brivalen {

struct LibraryWorkspaceServices;

class AppCommands;
class AudioSessionController;
class AudioTranscoder;
class RecordingFinalizer;
class LocationCapture;
class LogindSleepMonitor;
class PlaybackController;
class RecordingController;
class AppLockController;
class BrivalenCommands;
class CalendarController;
class ColorSchemeSource;
class DailyReminderSchedule;
class HelpWindow;
class Keychain;
struct LibraryDetailFactory;
class CalendarWorkspaceState;
class LibraryWindowModel;
class MainWindow;
class MarkdownImportPresenter;
class NotificationPresenter;
class OwnerAuthenticator;
class ScenePhaseSource;
class SettingsRoute;
class SettingsWindow;
class SharingService;
class SourceTextReader;
class SuspendAwareClock;
class SyncControl;
class SyncController;
class NetworkMedium;
class VaultExportPresenter;
class VaultIdentity;
class WindowCovers;

// What a launch asks for: the recording shortcut, an application link and files to open.
struct LaunchRequest {
    bool record = false;
    QString quality; // "voice" or "archive" when given
    std::optional<QUrl> link;
    QList<QUrl> files;
};
// "--record", "--record=archive", "brivalen://…" and files (paths or "file:" URLs) among the
// arguments (the program's name first); options it does not know are ignored.
LaunchRequest parseLaunchRequest(const QStringList &arguments);

// The application object and composition root: builds the shared environment and every
// long-lived controller once, in a fixed order, keeps them for the whole run, and opens the main,
// settings and help windows.
class BrivalenApp : public QObject {
    Q_OBJECT
public:
    // The desktop services the application runs on; tests give their own.
    struct Platform {
        AppEnvironment::Folders folders;
        FileSystemPointer fileSystem;
        std::unique_ptr<ScenePhaseSource> scenePhase;
        std::unique_ptr<OwnerAuthenticator> authenticator;
        std::unique_ptr<SuspendAwareClock> lockClock;
        std::unique_ptr<NotificationPresenter> notifications;
        std::unique_ptr<ColorSchemeSource> colorScheme; // may be null
        std::unique_ptr<SharingService> sharing;
        // The keyring of the Nextcloud app password and the link medium of sync; without a
        // keyring the application runs without Nextcloud backup.
        std::shared_ptr<Keychain> keychain;
        std::shared_ptr<NetworkMedium> networkMedium;
        // A CA bundle standing in for the system's anchors of the Nextcloud connection (tests);
        // empty: the system's.
        QString caBundle;

        // The real Linux services, on the given folders.
        static Platform desktop(AppEnvironment::Folders folders);
    };

    explicit BrivalenApp(Platform platform, QObject *parent = nullptr);
    ~BrivalenApp() override;

    // Loads the vault's identity, opens the first main window (whose library finalises the
    // captures an earlier run left behind) and serves the launch's request; false when the vault
    // cannot be opened or prepared (setupError() says why), in which case nothing is opened.
    bool start(const QStringList &arguments);
    QString setupError() const;

    // A later start's request, forwarded by the single-instance socket.
    void handleRequest(const QStringList &arguments);

    // Quitting, by the menu's command or the last window's close: asks first about a transcript
    // that is in no note, then quits as quitForSession does.
    void requestQuit();
    // Quitting without a question (a logout, a shutdown, SIGTERM, SIGINT, SIGHUP): what the open
    // screens hold is saved at once (the memo screens' edits, the composers' entries), the
    // imports and the export stop where they stand, every window is then left as when it is
    // closed, every owner of running work is asked to stop (see AppShutdown), and quitFinished
    // follows once all are done. A later start's request is not served from then on.
    // Later calls do nothing.
    void quitForSession();
    bool isQuitting() const;
    bool hasFinishedQuitting() const;
    // The desktop session's request to save: what the open screens hold is written as when they
    // are left, and they stay open.
    void saveOpenScreens();

    MainWindow *openMainWindow();
    // "eu.orvask.brivalen.library" opens another main window, "eu.orvask.brivalen.help" the help.
    void openWindow(const QString &identifier);
    SettingsWindow *openSettings();
    // The sheet that erases everything, over the window.
    QDialog *openEraseEverything(QWidget *window);
    // The views of the library window's detail column.
    LibraryDetailFactory detailFactory();
    CalendarControllerBinding::Editors calendarEditors();
    CalendarWorkspaceState &calendarWorkspace(LibraryWindowModel &window);
    // What a memo's detail view needs of the application.
    MemoDetailView::Services memoDetailServices();
    // What the knowledge sheets of a library window need of the application.
    LibraryWorkspaceServices workspaceServices();
    // The services of the journal's entry views: the composer as the editor of "Modifier".
    JournalViewServices journalViewServices();
    // Places a new window over the centre of the main window.
    void centreOnMainWindow(QWidget *window) const;
    // What every composer of the application runs on.
    JournalComposeModel::Services composeServices();
    // What the journal views run on, with the page share.
    JournalViewContext journalViewContext();
    // Lends the composer its photo, file, dictaphone and camera tools and its attachments sidebar.
    void installComposeTools();

    AppEnvironment &environment() { return *m_environment; }
    // The audio controllers shared by every window.
    RecordingController &recording() { return *m_recording; }
    PlaybackController &playback() { return *m_playback; }
    std::shared_ptr<AudioSessionController> audioSession() const { return m_audioSession; }
    LocationCapture &locationCapture();
    // The finaliser of recordings over the shared environment (the library model's), and the
    // transcoder it and the importer use.
    RecordingFinalizer recordingFinalizer() const;
    std::shared_ptr<const AudioTranscoder> audioTranscoder() const { return m_transcoder; }
    VaultIdentity &vault() { return *m_vault; }
    AppLockController &appLock();
    // What sync offers the library until a Nextcloud account is paired.
    SyncControl &sync() { return *m_sync; }
    // The Nextcloud sync controller; null when the platform has no keyring.
    SyncController *syncController() const;
    CalendarController &calendars() { return *m_calendars; }
    AppCommands &commands();
    SettingsRoute &settingsRoute();
    BrivalenCommands &menus();
    DailyReminderSchedule &reminders() { return *m_reminders; }
    SharingService &sharing() { return *m_platform.sharing; }
    WindowCovers &covers() { return *m_covers; }
    ScenePhaseSource &scenePhase() { return *m_platform.scenePhase; }
    QList<MainWindow *> mainWindows() const;
    HelpWindow *helpWindow() const { return m_help; }
    SettingsWindow *settingsWindow() const { return m_settingsWindow; }
    // The vault export and the Markdown import: kept by the application, not by a window, so
    // that a run goes on when its sheet or its window closes.
    VaultExportPresenter &vaultExports();
    MarkdownImportPresenter &markdownImports();
    // Stops the audio imports, the Markdown import and the vault export under way where they
    // stand (a file being imported goes in whole and is listed, a page being written is
    // written), then calls `done` on the main thread once none runs
    // any more; at once when none does. Quitting starts with it.
    void stopTransfers(std::function<void()> done);

Q_SIGNALS:
    // An application link ("brivalen://note/…", "brivalen://memo/…") to open in the library window.
    void linkRequested(const QUrl &link);
    // Everything the windows and the running work had to do before the end is done: the event
    // loop may end.
    void quitFinished();
    // quitForSession began: the open screens are being saved and the runs stopped.
    void quitStarted();

private:
    // Reads PDFs and images in the extraction process, keeping what it read in the data folder.
    std::shared_ptr<SourceTextReader> sourceTextReader();
    void onScenePhaseChanged();
    // The quit once the transfers have stopped: the windows are left, then the owners asked.
    void leaveWindowsAndShutDown();
    void onSettingChanged(const QString &key);

    Platform m_platform;
    // Built on first use.
    std::unique_ptr<WindowCovers> m_covers;
    std::unique_ptr<AppLockController> m_appLock;
    std::unique_ptr<AppCommands> m_commands;
    std::unique_ptr<SettingsRoute> m_settingsRoute;
    std::unique_ptr<BrivalenCommands> m_menus;
    // Built in the constructor, in this order.
    std::unique_ptr<AppEnvironment> m_environment;
    // Set by quitForSession, before the runs have stopped and the owners are asked.
    bool m_quitStarted = false;
    std::shared_ptr<AudioSessionController> m_audioSession;
    std::shared_ptr<const AudioTranscoder> m_transcoder;
    std::unique_ptr<RecordingController> m_recording;
    std::unique_ptr<LogindSleepMonitor> m_sleepMonitor;
    std::unique_ptr<PlaybackController> m_playback;
    std::unique_ptr<LocationCapture> m_location;
    std::unique_ptr<VaultIdentity> m_vault;
    std::unique_ptr<SyncControl> m_sync;
    std::unique_ptr<CalendarController> m_calendars;
    std::shared_ptr<Scheduler> m_scheduler;
    std::unique_ptr<DailyReminderSchedule> m_reminders;
    std::shared_ptr<const WallClock> m_reminderClock;
    // Built on first use; they go before the environment they run on.
    std::unique_ptr<VaultExportPresenter> m_vaultExports;
    std::unique_ptr<MarkdownImportPresenter> m_markdownImports;
    std::shared_ptr<SourceTextReader> m_sourceTextReader;

    // Markdown notes opened with the application, for the next Markdown import sheet.
    QStringList m_markdownPicks;
    QList<QPointer<MainWindow>> m_mainWindows;
    QPointer<HelpWindow> m_help;
    QPointer<SettingsWindow> m_settingsWindow;
};

} // namespace brivalen
