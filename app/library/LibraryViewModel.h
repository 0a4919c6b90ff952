#pragma once

#include "app/library/LibraryWindowContext.h"
#include "app/services/AppCommands.h"
#include "app/services/SettingsRoute.h"
#include "core/audio/RecordingFinalizer.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/vault/PendingRecording.h"
#include "platform/shell/ScenePhase.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace brivalen {

class AppEnvironment;
class AppLockController;
class CalendarController;
class CaptureRequests;
class LibraryBackgroundRefresh;
class LibraryKnowledgeNavigation;
class LibraryPageActions;
class LibraryPageDrops;
class LibraryWindowModel;
class LocationCapture;
class PlaybackController;
class RecordingController;
class SyncControl;
class VaultIdentity;

// The state of one library window and its commands, without any widget: the window's sheets,
// columns and notices are each driven by one field here; the menu commands, the guarded
// presentations, the start-up, the lock and the recording and import requests run on this
// object. Its parts act on the same state through the window's context: the page actions and
// drops, the knowledge navigation, the background refreshes, and the model the column views
// observe. The view draws it; tests drive it headless. Main thread only.
class LibraryViewModel : public QObject, public LibraryWindowContext {
    Q_OBJECT
public:
    using WorkspaceSection = brivalen::WorkspaceSection;
    using JournalScope = brivalen::JournalScope;
    using JournalPeriod = brivalen::JournalPeriod;
    using CalendarDestination = brivalen::CalendarDestination;
    using SplitColumn = brivalen::SplitColumn;
    using State = LibraryViewState;
    using KnowledgeSheet = LibraryViewState::KnowledgeSheet;
    using InsertionTarget = LibraryViewState::InsertionTarget;
    using OrganizationDropTarget = LibraryViewState::OrganizationDropTarget;
    using Notice = LibraryViewState::Notice;

    static QString rawValue(JournalScope scope);
    static std::optional<JournalScope> journalScope(const QString &raw);
    static QString rawValue(JournalPeriod period);
    static std::optional<JournalPeriod> journalPeriod(const QString &raw);
    static QString rawValue(CalendarDestination destination);
    static std::optional<CalendarDestination> calendarDestination(const QString &raw);
    static QString rawValue(KnowledgeSheet sheet);
    static std::optional<KnowledgeSheet> knowledgeSheet(const QString &raw);

    // What the application hands every window: its shared controllers, the mailboxes, the
    // scheduler of the window's delays, and what opens the settings window.
    struct Services {
        AppEnvironment *environment = nullptr;
        PlaybackController *playback = nullptr; // may be null
        RecordingController *recorder = nullptr;
        VaultIdentity *vault = nullptr;
        SyncControl *sync = nullptr;
        AppLockController *appLock = nullptr;
        AppCommands *commands = nullptr;
        SettingsRoute *settingsRoute = nullptr;
        LocationCapture *location = nullptr; // may be null
        CaptureRequests *captureRequests = nullptr;
        Scheduler *scheduler = nullptr;
        CalendarController *calendars = nullptr; // may be null
        std::function<void()> openSettingsWindow;
        // The finaliser of stopped recordings, given to the library model.
        std::function<RecordingFinalizer()> makeFinalizer;
        // The calendar every day of the window is counted in.
        LibraryCalendar calendar = LibraryCalendar::current();
    };

    // The pieces other parts of the application provide; an absent one hides its item or skips
    // its step.
    struct Providers {
        // Summarises the revision files of one entry (the journal browsing's summary builder).
        JournalKnowledgeIndex::SummaryMaker summaryMaker;
        // Opens the vault export; called with the window's model.
        std::function<void(LibraryViewModel &)> presentVaultExport;
        // Makes the vault state screen the statistics sheet links to.
        std::function<QWidget *(QWidget *parent)> makeVaultOverview;
    };

    explicit LibraryViewModel(Services services, QObject *parent = nullptr);
    ~LibraryViewModel() override;

    // The window's context.
    const State &state() const override { return m_state; }
    void update(const std::function<void(State &)> &change) override;
    // Asked when a change of the state would take the memo screen away from the detail column
    // (detail) or close the memo sheet over the workspace (sheet); false keeps that screen and
    // that sheet, and the window's navigation as it was.
    void setConfirmLeavingMemo(std::function<bool(bool detail, bool sheet)> confirm)
    {
        m_confirmLeavingMemo = std::move(confirm);
    }
    // Whether a memo shown in the window holds a recognised text that leaving it would lose.
    void setMemoTextWaits(std::function<bool()> waits) { m_memoTextWaits = std::move(waits); }
    LibraryModel *model() const override { return m_model.get(); }
    AppEnvironment &environment() const override { return *m_services.environment; }
    Scheduler &scheduler() const override { return *m_services.scheduler; }
    bool isLocked() const override;
    bool isConfigurationReadable() const override;
    void noteJournalChange() override;
    void showNotice(const QString &message, std::function<void()> undo = {}) override;
    void closeNotice() override;

    const Services &services() const { return m_services; }
    const Providers &providers() const { return m_providers; }
    void setProviders(Providers providers);
    // The window's parts.
    LibraryPageActions &pageActions() const { return *m_pageActions; }
    LibraryPageDrops &drops() const { return *m_drops; }
    LibraryKnowledgeNavigation &knowledgeNavigation() const { return *m_knowledgeNavigation; }
    LibraryBackgroundRefresh &backgroundRefresh() const { return *m_refresh; }
    // What the sidebar, the timeline, the agenda header and the home sheets observe: the same
    // state, with the drafts list and the timeline's inputs.
    LibraryWindowModel &windowModel() const { return *m_window; }
    bool promptsEnabled() const;
    void setPromptsEnabled(bool enabled);
    // The number of times the window started its library (once per window).
    int startCount() const { return m_startCount; }

    // Presentation guard and navigation.
    // Runs action after closing whatever covers the window; 0.6 s later when something had to
    // close.
    void performWhenUnobstructed(std::function<void()> action);
    // The actions still waiting for what covered the window to close.
    int actionsWaitingForUnobstructed() const { return m_waitingForUnobstructed; }
    // Closes every sheet, prompt, composer and transient drag or selection state.
    void dismissPresentations();
    bool isCovered() const;
    void composeEntry(bool asPage, const std::optional<QList<QUuid>> &folders = std::nullopt,
                      const std::optional<JournalEntryFile> &existing = std::nullopt,
                      const std::optional<QString> &prompt = std::nullopt);
    void openPage(const JournalEntryFile &file);
    void openDayPage(const QDateTime &date);
    void openMemo(const Memo &memo);
    void selectSection(WorkspaceSection section, const QList<QUuid> &folders = {});
    // Shows the calendar or the reminders in place of the content and detail columns, closing an
    // open page, memo or composer; with a date, the calendar moves to that day.
    void showCalendarDestination(CalendarDestination destination,
                                 const std::optional<QDateTime> &date = std::nullopt);
    void clearFilters();
    void openSettings(const std::optional<SettingsPage> &page);
    void presentVaultExport();

    // Menu commands, from the focused window's command or from the mailbox.
    void perform(AppCommands::Action action);
    // Whether the window can carry out a menu command: false while what it opens is not provided.
    bool offers(AppCommands::Action action) const;
    // Whether the creation commands are available.
    bool canCreate() const;
    // What the window publishes for the menus: nothing while the application is locked.
    std::optional<JournalWorkspaceCommand> workspaceCommand();

    // Start-up and lifecycle.
    // Loads the vault identity, creates the library model and brings the library up; does
    // nothing once the window has its model.
    void startLibrary();
    // A file opened with the application: queued for the audio import; other URLs are ignored.
    void handleOpenedURL(const QUrl &url);
    void reloadOnActivation(ScenePhase phase);

    // Recording and import entry points.
    void handleCaptureRequest();
    void finishSheetRecording(const PendingRecording &pending);
    // "Importer des fichiers audio": the file chooser, after the question of a memo whose
    // recognised text the import would lose.
    void chooseAudioFiles();
    // Queues files for the import sheet, which opens once nothing goes before it (the record
    // sheet, the welcome).
    void enqueueAudioImport(const QList<QUrl> &urls);
    void clearImportQueue();
    void finishOnboarding();
    // The welcome sheet closed, finished or not.
    void onboardingClosed();
    void resumeSelectedDraft();

    // The date picker and the more menu.
    void openPickedDay();
    void datePickerDismissed();
    // A new journal entry whose composer opens recording into it: the "Dictaphone" command and
    // the agenda's "Mémo vocal".
    void startVoiceEntry();
    std::optional<JournalSummary> selectedDayEntry() const;

    // Places and statistics.
    QList<Memo> locatedMemos() const;
    QList<JournalSummary> placedEntries() const;
    // The statistics tiles' figures: count, days and words only while the overview is current.
    struct OverviewFigures : LibraryWindowState::OverviewFigures {
        qint64 places = 0;
        bool operator==(const OverviewFigures &) const = default;
    };
    OverviewFigures overviewFigures() const;

    // Sidebar actions: each sets one field, the same from every view that offers it.
    void openDraftsWhenUnobstructed();
    void setShowDrafts(bool show);
    void setShowOverview(bool show);
    void setShowPlaces(bool show);

Q_SIGNALS:
    void stateChanged();
    void modelChanged();
    // dismissPresentations() ran: transient state kept outside the fields is to be dropped too.
    void presentationsDismissed();
    // The application locked: the journal thumbnails are to be forgotten.
    void thumbnailsPurged();
    // Everything was erased: a kept export is to be dropped.
    void exportDropped();

private:
    void finishUpdate(const State &before);
    // Whether the detail column showed a memo in before and shows something else in after.
    bool leavesMemo(const State &before, const State &after) const;
    // Announces a change of the library model: at once, or while it loads (its changes then
    // arrive one after another) once in the next turn of the event loop, or when the load ends.
    void announceLibraryChange();
    // Records the note now last in the detail path as recently opened, when it changed.
    void rememberOpenedNote(const State &before);
    void takeCommand();
    void lockChanged();
    void vaultErased();
    void onboardingRequested();
    // Files that waited for the record sheet or the welcome open the import sheet.
    void openQueuedImport();

    Services m_services;
    Providers m_providers;
    State m_state;
    std::unique_ptr<LibraryModel> m_model;
    int m_startCount = 0;
    int m_waitingForUnobstructed = 0;
    bool m_announcePending = false;
    std::function<bool(bool detail, bool sheet)> m_confirmLeavingMemo;
    std::function<bool()> m_memoTextWaits;
    bool m_dismissing = false;
    bool m_askingToLeaveMemo = false;
    // Set while the window leaves an erased vault: nothing of it is left to keep.
    bool m_leavingErasedVault = false;
    // Counts the times the user chose to stay on a memo whose recognised text waits.
    quint64 m_memoKept = 0;
    LibraryPageActions *m_pageActions;
    LibraryPageDrops *m_drops;
    std::unique_ptr<LibraryKnowledgeNavigation> m_knowledgeNavigation;
    LibraryBackgroundRefresh *m_refresh;
    LibraryWindowModel *m_window;
};

} // namespace brivalen
