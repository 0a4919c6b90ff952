#pragma once

#include "app/audio/RecordingRequest.h"
#include "app/library/JournalDragContext.h"
#include "app/library/JournalOverview.h"
#include "app/library/JournalPageTree.h"
#include "app/library/LibraryCalendar.h"
#include "app/library/LibraryWindowState.h"
#include "app/services/AppCommands.h"
#include "app/services/SettingsRoute.h"
#include "core/audio/RecordingFinalizer.h"
#include "core/journal/JournalDocument.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalLinks.h"
#include "core/journal/JournalOrganization.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/knowledge/JournalSourceSelection.h"
#include "core/notes/JournalDraft.h"
#include "core/notes/JournalSummary.h"
#include "core/vault/AudioProfile.h"
#include "core/vault/MemoMetadata.h"
#include "core/vault/PendingRecording.h"
#include "platform/shell/ScenePhase.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace brivalen {

class AppEnvironment;
class AppLockController;
class CaptureRequests;
class JournalEntryStore;
class LibraryModel;
class LibraryWindowModel;
class LocationCapture;
class PlaybackController;
class RecordingController;
class Scheduler;
class SyncControl;
class VaultIdentity;

// A settings page to open once nothing covers the window.
struct SettingsRequest {
    QUuid id;
    std::optional<SettingsPage> page;

    bool operator==(const SettingsRequest &) const = default;
};

// The state and the actions of one library window, without any widget: the window's sheets,
// columns and notices are each driven by one field here, and every menu command, guarded
// presentation, journal write with its undo, and background refresh runs on this object. The view
// draws it; tests drive it headless. Main thread only.
class LibraryViewModel : public QObject {
    Q_OBJECT
public:
    using WorkspaceSection = brivalen::WorkspaceSection;
    using JournalScope = brivalen::JournalScope;
    using JournalPeriod = brivalen::JournalPeriod;
    using CalendarDestination = brivalen::CalendarDestination;
    using SplitColumn = brivalen::SplitColumn;
    enum class KnowledgeSheet { workspace, capture, picker, saveView };

    static QString rawValue(JournalScope scope);
    static std::optional<JournalScope> journalScope(const QString &raw);
    static QString rawValue(JournalPeriod period);
    static std::optional<JournalPeriod> journalPeriod(const QString &raw);
    static QString rawValue(CalendarDestination destination);
    static std::optional<CalendarDestination> calendarDestination(const QString &raw);
    static QString rawValue(KnowledgeSheet sheet);
    static std::optional<KnowledgeSheet> knowledgeSheet(const QString &raw);

    struct InsertionTarget {
        QList<QUuid> parents;
        std::optional<QUuid> before;
        bool operator==(const InsertionTarget &) const = default;
    };

    struct OrganizationDropTarget {
        JournalOrganization::Group group = JournalOrganization::Group::tag;
        QString name;
        bool operator==(const OrganizationDropTarget &) const = default;
    };

    // The window's one confirmation banner. Two notices are the same notice when their ids are.
    struct Notice {
        QUuid id;
        QString message;
        std::function<void()> undo;
        bool operator==(const Notice &other) const { return id == other.id; }
    };

    // The keys of the two background refreshes: a change of either member restarts the refresh.
    struct OverviewID {
        QList<JournalEntryFile> files;
        bool appLocked = false;
        bool operator==(const OverviewID &) const = default;
    };
    struct VoiceOverviewID {
        QList<Memo> memos;
        bool appLocked = false;
        bool operator==(const VoiceOverviewID &) const = default;
    };

    // Every field of the window: the navigation, timeline, home and detail fields with their
    // operations (LibraryWindowState), then the shell's sheets, moves and drops. Each starts with
    // the value a fresh window shows; only an assignment through update() changes it, and every
    // assignment redraws what depends on it.
    struct State : LibraryWindowState {
        State(std::shared_ptr<const WallClock> clock, LibraryCalendar calendar)
            : LibraryWindowState(std::move(clock), std::move(calendar))
        {
        }

        std::optional<RecordingRequest> recording;
        bool showTrash = false;
        std::optional<KnowledgeSheet> knowledgeSheet;
        std::optional<JournalEntryFile> knowledgeDestination;
        std::optional<MemoID> pendingKnowledgeMemo;
        std::optional<Memo> openedKnowledgeMemo;
        bool missingKnowledgeNote = false;
        std::optional<JournalSourceLink> sourceLink;
        bool movingFolder = false;
        QList<QUuid> moveParents;
        std::optional<QUuid> moveBefore;
        bool showBulkMove = false;
        QSet<JournalEntryFile> bulkFiles;
        std::optional<QUuid> bulkDestination;
        std::optional<InsertionTarget> targetedInsertion;
        std::optional<OrganizationDropTarget> targetedOrganization;
        std::optional<OrganizationDropTarget> assigningOrganization;
        bool managingOrganization = false;
        bool choosingOrganizationPage = false;
        std::optional<JournalEntryFile> organizationPageToOpen;
        std::optional<JournalEntryFile> organizing;
        QStringList noteTagList;
        QStringList noteCollectionList;
        QString noteTagDraft;
        QString noteCollectionDraft;
        std::optional<QString> folderError;
        std::optional<JournalSummary> deletingFolder;
        std::optional<Notice> notice;
        bool showDatePicker = false;
        bool openPickedJournalDay = false;
        bool showMarkdownImport = false;
        std::optional<SettingsRequest> settings;
        bool showOnboarding = false;
        QList<QUrl> importQueue;
        bool choosingImport = false;
        bool showImport = false;
    };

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
    };

    explicit LibraryViewModel(Services services, QObject *parent = nullptr);
    ~LibraryViewModel() override;

    const State &state() const { return m_state; }
    // Applies one change to the fields, then redraws and runs the change handlers that watch
    // them.
    void update(const std::function<void(State &)> &change);

    const Services &services() const { return m_services; }
    AppEnvironment &environment() const { return *m_services.environment; }
    const Providers &providers() const { return m_providers; }
    void setProviders(Providers providers);
    // The library model, created by the start-up task; null until then.
    LibraryModel *model() const { return m_model.get(); }
    // What the sidebar, the timeline, the agenda header and the home sheets observe: the same
    // state, with the drafts list and the timeline's inputs.
    LibraryWindowModel &windowModel() const { return *m_window; }
    bool promptsEnabled() const;
    void setPromptsEnabled(bool enabled);
    bool isLocked() const;
    // The number of times the window started its library (once per window).
    int startCount() const { return m_startCount; }

    // Presentation guard and navigation.
    // Runs action after closing whatever covers the window; 0.6 s later when something had to
    // close.
    void performWhenUnobstructed(std::function<void()> action);
    // Closes every sheet, prompt, composer and transient drag or selection state.
    void dismissPresentations();
    bool isCovered() const;
    void composeEntry(bool asPage, const std::optional<QList<QUuid>> &folders = std::nullopt,
                      const std::optional<JournalEntryFile> &existing = std::nullopt,
                      const std::optional<QString> &prompt = std::nullopt);
    void openPage(const JournalEntryFile &file);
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
    void enqueueAudioImport(const QList<QUrl> &urls);
    void clearImportQueue();
    void finishOnboarding();
    void resumeSelectedDraft();

    // Notices and undo.
    void showNotice(const QString &message, std::function<void()> undo = {});
    void closeNotice();
    // The journal store of the window's vault, as every journal write opens it.
    JournalEntryStore journalStore() const;
    void confirmFolderDeletion(const JournalSummary &folder);
    // Completes a move of one page or folder prepared by the move dialog or a drop: writes it,
    // navigates, reloads and offers its undo. The caller has set isMoving.
    void saveMove(const JournalEntryFile &file, const QList<QUuid> &destination,
                  const QList<QUuid> &order, bool expandDestination,
                  const QList<QUuid> &previousParents, const QList<QUuid> &previousOrder);
    void undoPageMove(const QUuid &id, const QList<QUuid> &destinationParents,
                      const QList<QUuid> &previousParents, const QList<QUuid> &previousOrder,
                      const JournalEntryFile &movedFile);
    void undoOrganizationAssignment(const JournalEntryFile &file, const QStringList &previousTags,
                                    const QStringList &previousCollections,
                                    const JournalOrganization &expected);

    // Stores the summaries of a journal reload with what follows from them (rhythm,
    // anniversaries, overview, the question of the day, the tags and collections in use), then
    // announces them to the timeline and the sidebar. fileNames are the journal's revision files.
    void applyJournalReload(const QList<JournalSummary> &summaries, const QStringList &fileNames);

    // Background refreshes, keyed by the model's lists and the lock.
    OverviewID overviewID() const;
    VoiceOverviewID voiceOverviewID() const;
    // Every tag and collection in use, in name order.
    JournalOrganization knownOrganization() const;

    // Toolbar and sync status.
    QString syncStatusText() const;

    // Orders.
    using TimelineItem = brivalen::TimelineItem;
    static void sortTimelineItems(QList<TimelineItem> &items);
    static void sortNames(QStringList &names);

    // Page actions: tags and collections of one page, moves by dialog, in bulk and by drag and
    // drop, the trash, folders, tag and collection management, the knowledge writes, the date
    // picker, the more menu and memo rows (LibraryPageActions.cpp).
    JournalPageTree pageTree() const;
    JournalDragContext &dragContext() { return m_dragContext; }
    const JournalDragContext &dragContext() const { return m_dragContext; }

    void beginOrganizing(const JournalSummary &summary);
    void chooseOrganizationPage(const JournalEntryFile &file);
    void openChosenOrganizationPage();

    void beginMove(const JournalSummary &summary);
    void chooseMoveDestination(const QList<QUuid> &parents);
    void chooseMovePlace(const std::optional<QUuid> &before);
    void cancelMove();
    void confirmMove();
    // Prepares the move of one page or folder before the sibling given (none: last) and writes
    // it; expandDestination for a drop in the page tree.
    void saveMove(const JournalEntryFile &file, const QList<QUuid> &destination,
                  const std::optional<QUuid> &before, bool expandDestination);

    void beginBulkMove();
    void setBulkFileChosen(const JournalEntryFile &file, bool chosen);
    void chooseBulkDestination(const std::optional<QUuid> &folder);
    void cancelBulkMove();
    bool canMoveSelectedPages() const;
    void moveSelectedPages();

    // No write runs, no composer is open, the application is unlocked and the vault's settings
    // are readable.
    bool isWindowFree() const;
    // The drag token of a page row, or none when the row offers no drag now.
    std::optional<QString> registerDrag(const JournalSummary &summary);
    void clearDragContext();
    bool canChangeOrganization(const JournalEntryFile &file, JournalOrganization::Group group,
                               const QString &name) const;
    bool canMovePage(const JournalEntryFile &file, const QList<QUuid> &destination,
                     bool allowSameFolder) const;
    JournalNoteDropDelegate organizationDropDelegate(JournalOrganization::Group group,
                                                     const QString &name);
    bool performOrganizationDrop(const QStringList &texts, JournalOrganization::Group group,
                                 const QString &name);
    bool canAcceptFolderDrop(const QList<QUuid> &path) const;
    void setFolderDropTarget(bool isTargeted, const QList<QUuid> &path);
    JournalNoteDropDelegate folderDropDelegate(const QList<QUuid> &path);
    JournalNoteDropDelegate insertionDropDelegate(const QList<QUuid> &parents,
                                                  const std::optional<QUuid> &before);
    JournalTreeRowDrop treeRowDrop(const JournalSummary &row, const QList<QUuid> &parents,
                                   const QList<JournalSummary> &siblings);
    bool performMoveDrop(const QStringList &texts, const QList<QUuid> &destination,
                         const std::optional<QUuid> &before, bool allowSameFolder);
    std::optional<JournalSummary> selectedDayEntry() const;

    void moveToTrash(const JournalSummary &summary);

    void beginNewFolder(const QList<QUuid> &parents);
    void beginRenameFolder(const JournalSummary &folder);
    void confirmFolderName();
    void createFolder();
    void renameFolder(const JournalEntryFile &file);

    // Renames (or removes, without a new name) a tag or collection everywhere; done gets the
    // failure, none on success.
    void changeOrganization(JournalOrganization::Group group, const QString &name,
                            const std::optional<QString> &newName,
                            std::function<void(std::exception_ptr)> done);
    void saveOrganization(const JournalEntryFile &file);
    void cancelOrganizationEditor();

    // The writes of the knowledge sheets; done gets the failure, none on success.
    void createKnowledgeNote(const QString &text, const JournalKnowledge &knowledge,
                             const QList<JournalAttachment> &attachments,
                             std::function<void(std::exception_ptr)> done);
    void linkNotes(const JournalEntryFile &file, const JournalEntryFile &target,
                   const QString &label, std::function<void(std::exception_ptr)> done);
    void setNoteStatus(const JournalEntryFile &file,
                       const std::optional<JournalKnowledge::Status> &status,
                       std::function<void(std::exception_ptr)> done);

    void openPickedDay();
    void datePickerDismissed();
    void startVoiceEntry();
    QList<Memo> locatedMemos() const;
    QList<JournalSummary> placedEntries() const;
    // The statistics tiles' figures: count, days and words only while the overview is current.
    struct OverviewFigures : LibraryWindowState::OverviewFigures {
        qint64 places = 0;
        bool operator==(const OverviewFigures &) const = default;
    };
    OverviewFigures overviewFigures() const;
    void openDayPage(const QDateTime &date);
    void openMemo(const Memo &memo);
    void trashMemo(const Memo &memo);

    // Knowledge navigation: what links inside notes, memos and the knowledge sheets open, and
    // what a closing knowledge or memo sheet opens (LibraryKnowledgeNavigation.cpp).
    void openLinkedNote(const QUuid &id);
    void openLinkedMemo(const QString &memoID);
    void openSourceSelection(const JournalSourceSelection &selection);
    void showNote(const JournalEntryFile &file);
    void knowledgeSheetDismissed();
    void memoSheetDismissed();
    // A note link followed inside the memo sheet: closes the sheet, which then opens the note.
    void openNoteFromMemoSheet(const QUuid &id);
    // The rule the save-view editor starts from: the timeline's search, tag, collection and
    // period.
    JournalSavedView currentSavedViewRule() const;

    // Sidebar actions: each sets one field, the same from every view that offers it.
    void presentKnowledgeSheet(KnowledgeSheet sheet);
    void setChoosingOrganizationPage(bool choosing);
    void openDraftsWhenUnobstructed();
    void setShowDrafts(bool show);
    void setShowOverview(bool show);
    void setShowPlaces(bool show);

Q_SIGNALS:
    void stateChanged();
    void modelChanged();
    // A journal write of the window ended (after its notice or error was set).
    void journalWriteFinished();
    // New summaries were published (after the first stage of a journal refresh, and again
    // after the full index).
    void journalSummariesPublished();
    void voiceIndexPublished();
    // dismissPresentations() ran: transient state kept outside the fields is to be dropped too.
    void presentationsDismissed();
    // The application locked: the journal thumbnails are to be forgotten.
    void thumbnailsPurged();
    // Everything was erased: a kept export is to be dropped.
    void exportDropped();

private:
    template <typename T> struct WriteOutcome {
        std::optional<T> value;
        bool failed = false;
    };

    void finishUpdate(const State &before);
    // Records the note now last in the detail path as recently opened, when it changed.
    void rememberOpenedNote(const State &before);
    void takeCommand();
    void lockChanged();
    void vaultErased();
    void onboardingRequested();
    bool isConfigurationReadable() const;
    void noteJournalChange();
    // Runs a store call off the main thread, then done on the main thread with its value or its
    // failure.
    template <typename T>
    void runJournalWrite(std::function<T()> work,
                         std::function<void(const WriteOutcome<T> &)> done);
    void refreshVoiceIndex();
    void refreshJournal();
    void publishSummaries(const QList<JournalSummary> &summaries,
                          const QList<JournalEntryFile> &files,
                          const JournalKnowledgeIndex &refreshed);
    void scheduleFullIndex(quint64 generation, const QList<JournalEntryFile> &files,
                           const JournalKnowledgeIndex &refreshed,
                           const JournalKnowledgeIndex::SummaryMaker &maker,
                           const CancellationCheck &isCancelled);

    Services m_services;
    Providers m_providers;
    State m_state;
    std::unique_ptr<LibraryModel> m_model;
    LibraryWindowModel *m_window;
    int m_startCount = 0;

    std::optional<VoiceOverviewID> m_voiceKey;
    std::optional<OverviewID> m_journalKey;
    quint64 m_voiceGeneration = 0;
    quint64 m_journalGeneration = 0;
    std::shared_ptr<std::atomic_bool> m_voiceCancel = std::make_shared<std::atomic_bool>(false);
    std::shared_ptr<std::atomic_bool> m_journalCancel = std::make_shared<std::atomic_bool>(false);

    // Page actions (LibraryPageActions.cpp).
    // Runs a store call off the main thread; done runs on the main thread with its failure, or
    // none on success.
    void runPageWrite(std::function<void()> work, std::function<void(std::exception_ptr)> done);
    void finishKnowledgeWrite(std::function<void()> work,
                              std::function<void(std::exception_ptr)> done);
    void cancelDragExpansion();
    void dropDragState();
    bool isOpenInDetail(const JournalEntryFile &file) const;
    std::optional<JournalEntryFile> droppedFile(const QStringList &texts) const;

    JournalDragContext m_dragContext;
    // Bumped to cancel the pending expansion of a folder held under a drag.
    quint64 m_dragExpansionGeneration = 0;
};

} // namespace brivalen
