/*
 * Owns the library window's state and turns user actions, menu commands, recording requests, lock
 * changes and a vault erasure into changes of it. After construction these changes go through
 * update(), which applies a change, may put the navigation back when the user refuses to leave a
 * memo, runs the follow-up work and emits stateChanged. Actions that need a free window go through
 * performWhenUnobstructed(), which closes what covers it and delays the action if something did.
 * The library model does not exist until startLibrary() has run, so other methods test for it
 * first. Commands and recording requests that arrive while the app is locked stay pending, and
 * lockChanged() takes them up on unlocking.
 */
#include "app/library/LibraryViewModel.h"

#include "app/audio/PlaybackController.h"
#include "app/audio/RecordingController.h"
#include "app/calendar/CalendarController.h"
#include "app/library/LibraryBackgroundRefresh.h"
#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/library/LibraryPageActions.h"
#include "app/library/LibraryPageDrops.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"
#include "core/foundation/Scheduler.h"
#include "core/vault/VaultIdentity.h"

#include <QPointer>

#include <array>
#include <utility>

namespace brivalen {

namespace {

using namespace std::chrono_literals;

// The wait before an action that had to close a covering sheet.
constexpr auto unobstructedDelay = 600ms;

// The comparison is exact, case included: "reminders" gives Destination::reminders, while
// "Reminders" or an empty text matches no row and gives nullopt.
template <typename Enum, size_t N>
std::optional<Enum> fromRaw(const QString &raw,
                            const std::array<std::pair<Enum, const char *>, N> &table)
{
    for (const auto &[value, text] : table) {
        if (raw == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}

// Reads the same table in the other direction, so a value with a row survives being written and
// read back. A value without a row gives a null string and no error, so a new enum case needs its
// row.
template <typename Enum, size_t N>
QString toRaw(Enum value, const std::array<std::pair<Enum, const char *>, N> &table)
{
    for (const auto &[candidate, text] : table) {
        if (candidate == value)
            return QString::fromLatin1(text);
    }
    return {};
}

using Destination = LibraryViewModel::CalendarDestination;
using Sheet = LibraryViewModel::KnowledgeSheet;

// One table serves both directions, which keeps written and accepted texts the same. The row count
// is part of the type: a new row needs it raised, and a count above the rows written would leave
// rows with a null text pointer.
constexpr std::array<std::pair<Destination, const char *>, 2> destinationNames{
    {{Destination::calendar, "calendar"}, {Destination::reminders, "reminders"}}};
constexpr std::array<std::pair<Sheet, const char *>, 4> sheetNames{{{Sheet::workspace, "workspace"},
                                                                    {Sheet::capture, "capture"},
                                                                    {Sheet::picker, "picker"},
                                                                    {Sheet::saveView, "saveView"}}};

// The case whose raw text is raw, among the given cases.
template <typename Enum>
std::optional<Enum> fromRawText(const QString &raw, std::initializer_list<Enum> cases)
{
    // The caller's list decides what can be read back. A case missing from it is rejected here
    // even though rawText() can write it.
    for (const Enum value : cases) {
        if (rawText(value) == raw)
            return value;
    }
    return std::nullopt;
}

} // namespace

QString LibraryViewModel::rawValue(JournalScope scope)
{
    return rawText(scope);
}
std::optional<LibraryViewModel::JournalScope> LibraryViewModel::journalScope(const QString &raw)
{
    return fromRawText(raw, {JournalScope::all, JournalScope::written, JournalScope::voice});
}
QString LibraryViewModel::rawValue(JournalPeriod period)
{
    return rawText(period);
}
std::optional<LibraryViewModel::JournalPeriod> LibraryViewModel::journalPeriod(const QString &raw)
{
    return fromRawText(
        raw, {JournalPeriod::all, JournalPeriod::week, JournalPeriod::month, JournalPeriod::year});
}
QString LibraryViewModel::rawValue(CalendarDestination destination)
{
    return toRaw(destination, destinationNames);
}
std::optional<LibraryViewModel::CalendarDestination>
LibraryViewModel::calendarDestination(const QString &raw)
{
    return fromRaw(raw, destinationNames);
}
QString LibraryViewModel::rawValue(KnowledgeSheet sheet)
{
    return toRaw(sheet, sheetNames);
}
std::optional<LibraryViewModel::KnowledgeSheet> LibraryViewModel::knowledgeSheet(const QString &raw)
{
    return fromRaw(raw, sheetNames);
}

// The initialiser of m_state already reads the environment and the calendar from m_services, so
// m_services has to be declared before m_state: members are initialised in declaration order.
LibraryViewModel::LibraryViewModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_state(m_services.environment->clock(), m_services.calendar)
{
    Q_ASSERT(m_services.environment && m_services.scheduler);
    m_state.promptsEnabled = promptsEnabled();
    // The order matters: the drops are built from the page actions, and the window model from
    // both.
    m_pageActions = new LibraryPageActions(*this, m_services.playback, this);
    m_drops = new LibraryPageDrops(*this, *m_pageActions, this);
    m_knowledgeNavigation = std::make_unique<LibraryKnowledgeNavigation>(*this);
    m_refresh = new LibraryBackgroundRefresh(*this, this);
    m_window = new LibraryWindowModel(*this, m_services.sync, m_services.playback, *m_pageActions,
                                      *m_drops, this);
    m_window->setCalendars(m_services.calendars);
    connect(this, &LibraryViewModel::stateChanged, m_window, &LibraryWindowModel::stateChanged);
    connect(this, &LibraryViewModel::modelChanged, m_window,
            &LibraryWindowModel::libraryModelChanged);

    // A service that was not given is left unconnected. The slots test for their service again,
    // because lockChanged() and startLibrary() also call some of them directly.
    if (m_services.commands)
        connect(m_services.commands, &AppCommands::pendingChanged, this,
                &LibraryViewModel::takeCommand);
    if (m_services.captureRequests)
        connect(m_services.captureRequests, &CaptureRequests::pendingChanged, this,
                &LibraryViewModel::handleCaptureRequest);
    if (m_services.settingsRoute)
        connect(m_services.settingsRoute, &SettingsRoute::showsOnboardingChanged, this,
                &LibraryViewModel::onboardingRequested);
    if (m_services.sync)
        // A run or a resolution changed the vault: it is read again off the main thread, which
        // never waits for the journal's lock that pooled work may hold.
        connect(m_services.sync, &SyncControl::vaultRevisionChanged, this, [this] {
            if (m_model)
                m_model->reloadInBackground();
        });
    if (m_services.appLock)
        connect(m_services.appLock, &AppLockController::isLockedChanged, this,
                &LibraryViewModel::lockChanged);
    connect(m_services.environment, &AppEnvironment::erasedGenerationChanged, this,
            &LibraryViewModel::vaultErased);
    connect(this, &LibraryViewModel::presentationsDismissed, m_drops,
            &LibraryPageDrops::dropDragState);
}

// Defined here, where the types held by unique_ptr are complete, which their deletion requires.
LibraryViewModel::~LibraryViewModel() = default;

void LibraryViewModel::setProviders(Providers providers)
{
    m_providers = std::move(providers);
    // The refresh holds its own summary maker and has to be told of a new one, whereas the vault
    // export is looked up in m_providers when it is asked for.
    m_refresh->setSummaryMaker(m_providers.summaryMaker);
}

// The change is applied first and judged afterwards against the copy in before, so the change
// function needs no knowledge of the memo question. When the user stays, the navigation and the
// knowledge memo are put back, but a field that keepNavigation() does not cover keeps its new
// value. A caller whose next step depends on the answer compares m_memoKept before and after.
void LibraryViewModel::update(const std::function<void(State &)> &change)
{
    const State before = m_state;
    change(m_state);
    const bool detailLeaves = leavesMemo(before, m_state);
    // Memos are compared by id: going from memo A to a newer copy of A leaves nothing, while going
    // from A to B, or to none, does.
    const bool sheetLeaves =
        before.openedKnowledgeMemo &&
        (!m_state.openedKnowledgeMemo ||
         m_state.openedKnowledgeMemo->metadata.id != before.openedKnowledgeMemo->metadata.id);
    // An update that arrives while the question is open passes without a second question, and so
    // does one made while the erased vault is being left.
    if (m_confirmLeavingMemo && !m_askingToLeaveMemo && !m_leavingErasedVault &&
        (detailLeaves || sheetLeaves)) {
        m_askingToLeaveMemo = true;
        const bool leave = m_confirmLeavingMemo(detailLeaves, sheetLeaves);
        // Cleared before the request is queued, since handleCaptureRequest() returns while it is
        // set. The queued call runs from the event loop, once this update has finished, because it
        // starts updates of its own.
        m_askingToLeaveMemo = false;
        // A recording asked for while the question was open is taken now that it is answered.
        if (m_services.captureRequests && m_services.captureRequests->pending())
            QMetaObject::invokeMethod(this, &LibraryViewModel::handleCaptureRequest,
                                      Qt::QueuedConnection);
        if (!leave) {
            m_state.keepNavigation(before);
            m_state.openedKnowledgeMemo = before.openedKnowledgeMemo;
            // A counter needs no reset: a caller that saved 4 and then finds 5 knows that its
            // change was refused, whatever other updates were nested in it.
            ++m_memoKept;
        }
    }
    finishUpdate(before);
}

// True when the detail column showed a memo before and now shows something else or another memo. A
// calendar destination counts as covering the memo, so opening one leaves it, and closing one
// leaves nothing.
bool LibraryViewModel::leavesMemo(const State &before, const State &after) const
{
    const bool exists = m_model != nullptr;
    if (before.calendarDestination || before.detailContent(exists) != DetailContent::memoDetail)
        return false;
    // The order of the tests matters: openedMemo is dereferenced last, once both states are known
    // to show the memo detail.
    return after.calendarDestination || after.detailContent(exists) != DetailContent::memoDetail ||
           after.openedMemo->metadata.id != before.openedMemo->metadata.id;
}

// Runs once the state is settled, whether the change stood or was put back. The follow-up work
// depends on what differs from before: a scope going from all to voice clears the tag, one set to
// all again does not. stateChanged is emitted even when nothing differs.
void LibraryViewModel::finishUpdate(const State &before)
{
    // A change of the kind of items shown clears the memo tag filter.
    if (before.scope != m_state.scope)
        LibraryWindowState::clearSelectedTag(m_model.get());
    // The emission below also covers a library change waiting to be announced, so the queued call
    // will find the flag down and stay silent.
    m_announcePending = false;
    // The calendars show the month of the chosen day: the day agenda and its event days.
    if (before.selectedDay != m_state.selectedDay && m_services.calendars)
        m_services.calendars->setVisibleMonth(m_state.selectedDay);
    Q_EMIT stateChanged();
    rememberOpenedNote(before);
    // The record sheet closed: files queued meanwhile open the import sheet now.
    if (before.recording && !m_state.recording)
        openQueuedImport();
}

// Tried again at each point where a hindrance may have ended: the record sheet closing, the
// welcome closing, the library starting, new files arriving. When it returns early the files stay
// in the queue for the next attempt; clearImportQueue() is what empties it.
void LibraryViewModel::openQueuedImport()
{
    // Nothing opens while presentations are being closed for another sheet.
    if (m_dismissing || m_state.importQueue.isEmpty() || m_state.showImport || m_state.recording ||
        m_state.showOnboarding)
        return;
    performWhenUnobstructed([this] { update([](State &state) { state.showImport = true; }); });
}

// Loading can raise many model signals in a row, so they are bundled: the first sets the flag and
// queues one call, the following ones find the flag set and add nothing. Three signals before the
// event loop runs again thus give one stateChanged. Outside loading, each change is announced at
// once.
void LibraryViewModel::announceLibraryChange()
{
    if (m_model && m_model->isLoading()) {
        if (!std::exchange(m_announcePending, true))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The flag is down when an update or an immediate announcement has emitted
                    // stateChanged in the meantime; a second emission would tell listeners nothing
                    // new.
                    if (std::exchange(m_announcePending, false))
                        Q_EMIT stateChanged();
                },
                Qt::QueuedConnection);
        return;
    }
    m_announcePending = false;
    Q_EMIT stateChanged();
}

void LibraryViewModel::rememberOpenedNote(const State &before)
{
    // While locked nothing is recorded, since lockChanged() has emptied the list of recent notes.
    if (m_state.journalPath.isEmpty() || isLocked())
        return;
    const QUuid last = m_state.journalPath.constLast().id;
    // Only the end of the path counts. Going from A, B to A, B, C records C, and going back to A,
    // B records B again; a path that still ends in the same note records nothing.
    if (!before.journalPath.isEmpty() && before.journalPath.constLast().id == last)
        return;
    environment().recordOpenedNote(last);
}

bool LibraryViewModel::promptsEnabled() const
{
    return AppSettings::shared().boolean(QLatin1String(AppSettings::prompts), true);
}

// The setting is what lasts, the state field is the copy that goes with stateChanged. Both are
// written here so that they agree.
void LibraryViewModel::setPromptsEnabled(bool enabled)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::prompts), enabled);
    update([enabled](State &s) { s.promptsEnabled = enabled; });
}

bool LibraryViewModel::isLocked() const
{
    // Without a lock service the library counts as unlocked.
    return m_services.appLock && m_services.appLock->isLocked();
}

// Presentation guard and navigation ---------------------------------------------------------

bool LibraryViewModel::isCovered() const
{
    return m_state.isCovered();
}

// When nothing covers the window the action has run by the time this returns. With the picker
// open, for instance, the picker is closed first and the action follows 600 ms later, so callers
// can't rely on its effect right after the call.
void LibraryViewModel::performWhenUnobstructed(std::function<void()> action)
{
    // Read before the dismissal, after which the window would look uncovered and the delay would
    // be skipped.
    const bool covered = isCovered();
    const quint64 kept = m_memoKept;
    dismissPresentations();
    // The user chose to stay with a memo whose recognised text would be lost: nothing follows.
    if (m_memoKept != kept)
        return;
    if (!covered) {
        action();
        return;
    }
    // A count, not a flag, because several actions can be waiting at the same time.
    ++m_waitingForUnobstructed;
    m_services.scheduler->schedule(unobstructedDelay, this, [this, action = std::move(action)] {
        --m_waitingForUnobstructed;
        action();
    });
}

void LibraryViewModel::dismissPresentations()
{
    // The former value is put back afterwards, so a nested dismissal does not end the outer one.
    // While the flag is set, closing the record sheet here does not make finishUpdate() open the
    // import sheet for queued files, which would cover the window again.
    const bool dismissing = std::exchange(m_dismissing, true);
    update([](State &s) { s.dismissPresentations(); });
    m_dismissing = dismissing;
    m_window->drafts().clearDeletionError();
    Q_EMIT presentationsDismissed();
}

// This and the navigation methods below leave the rules to the state and pass through update(), so
// that leaving a memo is asked about and listeners are told.
void LibraryViewModel::composeEntry(bool asPage, const std::optional<QList<QUuid>> &folders,
                                    const std::optional<JournalEntryFile> &existing,
                                    const std::optional<QString> &prompt)
{
    update([&](State &s) { s.composeEntry(asPage, folders, existing, prompt); });
}

void LibraryViewModel::openPage(const JournalEntryFile &file)
{
    update([&](State &s) { s.openPage(file); });
}

void LibraryViewModel::openDayPage(const QDateTime &date)
{
    // The model pointer is null until startLibrary() has run.
    update([&](State &s) { s.openDayPage(date, m_model.get()); });
}

void LibraryViewModel::openMemo(const Memo &memo)
{
    update([&](State &s) { s.openMemo(memo); });
}

void LibraryViewModel::selectSection(WorkspaceSection section, const QList<QUuid> &folders)
{
    update([&](State &s) { s.selectSection(section, folders, m_model.get()); });
}

void LibraryViewModel::showCalendarDestination(CalendarDestination destination,
                                               const std::optional<QDateTime> &date)
{
    update([&](State &s) { s.showCalendarDestination(destination, date); });
}

void LibraryViewModel::clearFilters()
{
    update([&](State &s) { s.clearFilters(m_model.get()); });
}

void LibraryViewModel::openSettings(const std::optional<SettingsPage> &page)
{
    // The page is set before the window is opened, so that it is known when the window appears. A
    // nullopt is passed on too and replaces a page asked for earlier.
    if (m_services.settingsRoute)
        m_services.settingsRoute->setPage(page);
    if (m_services.openSettingsWindow)
        m_services.openSettingsWindow();
}

void LibraryViewModel::presentVaultExport()
{
    if (m_providers.presentVaultExport)
        m_providers.presentVaultExport(*this);
}

// Menu commands -----------------------------------------------------------------------------

void LibraryViewModel::perform(AppCommands::Action action)
{
    using Action = AppCommands::Action;
    // The lock is not tested here: takeCommand() tests it before calling, and workspaceCommand()
    // gives out no command while locked. There is no default case, so compilers can warn about an
    // action that has none.
    switch (action) {
    case Action::quickCapture:
        update([](State &s) { s.knowledgeSheet = KnowledgeSheet::capture; });
        break;
    case Action::knowledgeWorkspace:
        update([](State &s) { s.knowledgeSheet = KnowledgeSheet::workspace; });
        break;
    case Action::openNote:
        update([](State &s) { s.knowledgeSheet = KnowledgeSheet::picker; });
        break;
    case Action::write:
        composeEntry(false);
        break;
    case Action::newPage:
        composeEntry(true);
        break;
    case Action::record:
        startVoiceEntry();
        break;
    case Action::search:
        // The open entry and the composer are closed first. Searching is set last, in an update of
        // its own, so that nothing the section change does to the state can undo it.
        update([](State &s) {
            s.journalPath.clear();
            s.showJournalComposer = false;
        });
        selectSection(WorkspaceSection::all, {});
        update([](State &s) {
            s.searching = true;
            // Counting up makes a repeated search command visible as a change even when searching
            // is already true.
            ++s.searchFocusRequest;
        });
        break;
    case Action::settings:
        openSettings(std::nullopt);
        break;
    case Action::today: {
        // The time comes from the environment's clock. Setting the selected day also moves the
        // calendars to its month, through finishUpdate(). The search text is held by the model, so
        // it is reset there, once there is one.
        const QDateTime now = m_services.environment->clock()->now();
        update([&](State &s) { s.selectedDay = now; });
        selectSection(WorkspaceSection::journal, {});
        clearFilters();
        if (m_model)
            m_model->setSearchText(QString());
        break;
    }
    case Action::importNotes:
        update([](State &s) { s.showMarkdownImport = true; });
        break;
    case Action::importAudio:
        chooseAudioFiles();
        break;
    case Action::exportVault:
        presentVaultExport();
        break;
    case Action::help:
        break;
    case Action::statistics:
        setShowOverview(true);
        break;
    case Action::places:
        update([](State &s) { s.showPlaces = true; });
        break;
    case Action::trash:
        update([](State &s) { s.showTrash = true; });
        break;
    case Action::movePages:
        // The choice and destination of an earlier move are dropped in the same update that opens
        // the sheet, so the sheet is not announced with the old ones.
        update([](State &s) {
            s.bulkFiles.clear();
            s.bulkDestination.reset();
            s.showBulkMove = true;
        });
        break;
    }
}

bool LibraryViewModel::canCreate() const
{
    // An open entry does not stand in the way: it is saved as when it is closed, and the new one
    // takes its place.
    return !m_state.isMoving && !m_state.changingOrganization;
}

// The callbacks hold a QPointer because the command may outlive this object; then performing does
// nothing and offers answers false. canCreate() is evaluated once, now, while the offers are asked
// at each call, so the command has to be fetched again when the state changes.
std::optional<JournalWorkspaceCommand> LibraryViewModel::workspaceCommand()
{
    if (isLocked())
        return std::nullopt;
    QPointer<LibraryViewModel> self(this);
    return JournalWorkspaceCommand{
        [self](AppCommands::Action action) {
            if (self)
                self->perform(action);
        },
        canCreate(), [self](AppCommands::Action action) { return self && self->offers(action); }};
}

bool LibraryViewModel::offers(AppCommands::Action action) const
{
    using Action = AppCommands::Action;
    switch (action) {
    case Action::quickCapture:
    case Action::knowledgeWorkspace:
    case Action::openNote:
        return m_state.offersKnowledge;
    case Action::importNotes:
        return m_state.offersMarkdownImport;
    case Action::exportVault:
        return static_cast<bool>(m_providers.presentVaultExport);
    // An action not listed above is offered in every state; one that depends on a provider or a
    // state field needs its own case.
    default:
        return true;
    }
}

// Start-up and lifecycle --------------------------------------------------------------------

void LibraryViewModel::startLibrary()
{
    // The library starts once: a second call would replace the model that connections, the lock's
    // recording context and the views refer to.
    if (m_model)
        return;
    ++m_startCount;
    // The vault is loaded before the model is built on it.
    if (m_services.vault)
        m_services.vault->load();
    RecordingFinalizer finalizer = m_services.makeFinalizer();
    m_model = std::make_unique<LibraryModel>(*m_services.environment, m_services.vault,
                                             *m_services.sync, std::move(finalizer));
    LibraryModel *model = m_model.get();
    // The captured refresh is a child object, deleted by the QObject destructor after the members,
    // so it outlives the model that calls this factory.
    model->setJournalFollowerFactory([refresh = m_refresh] { return refresh->journalFollower(); });
    // The connections are made before load(), so that no signal of the first load is missed.
    connect(model, &LibraryModel::memosChanged, this, [this] {
        if (m_services.settingsRoute && m_model)
            m_services.settingsRoute->setMemos(m_model->memos());
        m_refresh->refreshVoiceIndex();
        // A memo's tags are listed beside the pages' ones without waiting for the journal.
        m_refresh->publishKnownOrganization();
        announceLibraryChange();
    });
    connect(model, &LibraryModel::journalFilesChanged, this, [this] {
        m_refresh->refreshJournal();
        announceLibraryChange();
    });
    // These changes need no index or journal refresh, only an announcement.
    for (auto signal : {&LibraryModel::unreadableChanged, &LibraryModel::recoveredCountChanged,
                        &LibraryModel::isLoadingChanged, &LibraryModel::errorMessageChanged,
                        &LibraryModel::searchTextChanged, &LibraryModel::selectedTagChanged})
        connect(model, signal, this, &LibraryViewModel::announceLibraryChange);
    // Emitted before load(), so that listeners can attach to the model and follow its loading from
    // the start.
    Q_EMIT modelChanged();

    // The lock screen records through the model that exists now.
    if (m_services.appLock && m_services.recorder) {
        // The lock keeps this context and may outlive the model, so it refers to it through a
        // QPointer and drops a recording's hand-over once the model is gone.
        QPointer<LibraryModel> target(model);
        m_services.appLock->setRecordingContext(AppLockController::RecordingContext{
            m_services.recorder, m_services.vault, m_services.location,
            [target](const PendingRecording &pending, AudioProfile, bool) {
                if (target)
                    target->finalizeRecording(pending);
            }});
    }

    // A recording asked for at launch (waiting, or already in its sheet) goes before the welcome.
    const bool recordingAsked =
        m_state.recording || (m_services.captureRequests && m_services.captureRequests->pending());
    if (!recordingAsked) {
        if (!AppSettings::shared().boolean(QLatin1String(AppSettings::onboardingDone)))
            update([](State &s) { s.showOnboarding = true; });
    } else {
        handleCaptureRequest();
    }

    // Follows the first load only: a lasting connection would connect the calendars once more at
    // each later emission. It is made before load() is called, in case loading ends during that
    // call.
    connect(
        model, &LibraryModel::loaded, this,
        [this] {
            if (m_model)
                m_model->scheduleWorkingFilesPass(true);
            // The calendars start on the selected day, read what the vault holds, then ask
            // the servers.
            if (CalendarController *calendars = m_services.calendars) {
                calendars->setVisibleMonth(m_state.selectedDay);
                // The server refresh is chained to the end of the local reload, with the calendars
                // as context so that it doesn't run on a deleted object.
                calendars->reload().then(calendars, [calendars] { calendars->refresh(); });
                // Server changes written into journal entries are read again.
                connect(calendars, &CalendarController::journalRevisionChanged, this, [this] {
                    if (m_model)
                        m_model->reloadInBackground();
                });
            }
        },
        Qt::SingleShotConnection);
    model->load();
    // Started without waiting for the load; the model's change signals start both again when the
    // contents arrive.
    m_refresh->refreshVoiceIndex();
    m_refresh->refreshJournal();
    // Files opened with the application: after the welcome when it shows.
    openQueuedImport();
}

void LibraryViewModel::handleOpenedURL(const QUrl &url)
{
    if (!url.isLocalFile())
        return;
    enqueueAudioImport({url});
}

void LibraryViewModel::reloadOnActivation(ScenePhase phase)
{
    // Coming to the front reads the vault again, as its files may have changed in the meantime.
    // The lock and an unreadable configuration both prevent it.
    if (phase != ScenePhase::active || isLocked() || !m_model)
        return;
    if (!m_services.vault || !m_services.vault->configurationReadable())
        return;
    m_model->reloadInBackground();
    m_model->scheduleWorkingFilesPass(true);
}

void LibraryViewModel::takeCommand()
{
    if (!m_services.commands)
        return;
    const std::optional<AppCommands::Action> action = m_services.commands->pending();
    if (!action)
        return;
    // A command waits behind the lock like a recording request: nothing runs under the cover.
    if (isLocked())
        return;
    // The action was copied above. Clearing the slot before performing it keeps a nested call from
    // taking the same command twice.
    m_services.commands->setPending(std::nullopt);
    perform(*action);
}

void LibraryViewModel::onboardingRequested()
{
    SettingsRoute *route = m_services.settingsRoute;
    if (!route || !route->showsOnboarding())
        return;
    // Lowered at once so that the next request is a change again. The signal this may raise ends
    // at the test above.
    route->setShowsOnboarding(false);
    performWhenUnobstructed([this] { update([](State &s) { s.showOnboarding = true; }); });
}

void LibraryViewModel::lockChanged()
{
    // On unlocking, what waited behind the lock comes first, the recording request before the
    // command; then both refreshes start again.
    if (!isLocked()) {
        handleCaptureRequest();
        takeCommand();
        m_refresh->refreshVoiceIndex();
        m_refresh->refreshJournal();
        return;
    }
    // On locking, the sheets are closed, then the indexes, recent notes, known organisation and
    // summaries held outside the model are emptied. A new cache of journal contents has to be
    // emptied here as well.
    dismissPresentations();
    AppEnvironment &environment = *m_services.environment;
    environment.setKnowledgeIndex(JournalKnowledgeIndex());
    environment.setVoiceIndex(JournalVoiceIndex());
    Q_EMIT thumbnailsPurged();
    environment.setRecentlyOpenedNotes({});
    environment.setKnownOrganization({}, {});
    update([](State &s) { s.journalSummaries.clear(); });
    if (m_services.playback)
        m_services.playback->stop();
    // The keys changed: running refreshes drop their results and nothing new starts.
    m_refresh->refreshVoiceIndex();
    m_refresh->refreshJournal();
}

void LibraryViewModel::vaultErased()
{
    if (m_services.playback)
        m_services.playback->stop();
    if (m_model) {
        m_model->clearAfterErase();
        m_model->reloadInBackground();
    }
    Q_EMIT exportDropped();
    // Closes what covers the window (the onboarding comes once a closed sheet has gone), then,
    // before anything can be written, forgets what names the old vault, so that a new page lands
    // in no folder of it. A memo's recognised text went with the vault: leaving it asks nothing.
    const bool leaving = std::exchange(m_leavingErasedVault, true);
    performWhenUnobstructed([this] { update([](State &s) { s.showOnboarding = true; }); });
    // When a sheet covered the window this runs before the delayed onboarding, so that update
    // finds no memo left to ask about. The prompt setting is read beforehand and written after
    // forgetVault(), so it holds whatever that call does to the field.
    update([enabled = promptsEnabled()](State &s) {
        s.forgetVault();
        s.promptsEnabled = enabled;
    });
    m_leavingErasedVault = leaving;
}

// Recording and import entry points ----------------------------------------------------------

void LibraryViewModel::handleCaptureRequest()
{
    // May be called at any time, since it returns when nothing is pending. The lock and the memo
    // question leave the request pending for a later call, while a recording already under way
    // discards it.
    CaptureRequests *requests = m_services.captureRequests;
    if (!requests || !requests->pending())
        return;
    if (isLocked())
        return;
    // Nothing opens over the question about a memo's recognised text: the request waits for its
    // answer.
    if (m_askingToLeaveMemo)
        return;
    const bool busy =
        m_services.recorder && m_services.recorder->state() != RecordingController::State::idle;
    // Discarded, not kept: a request left pending could start a second recording at some later
    // call, long after it was asked for.
    if (busy || m_state.recording || (m_services.appLock && m_services.appLock->isCapturing())) {
        requests->setPending(std::nullopt);
        return;
    }
    // The time of asking counts, not that of opening: a request made at 10:00 behind the lock and
    // taken at 10:05 is dated 10:00. The current time stands in when none was noted.
    const QDateTime requestedAt =
        requests->requestedAt().value_or(m_services.environment->clock()->now());
    const std::optional<RecordingQuality> quality = requests->pending();
    if (!quality)
        return;
    // Cleared before the window is freed, because closing the sheets can lead back here and would
    // find the same request again.
    requests->setPending(std::nullopt);
    const RecordingRequest request = RecordingRequest::make(
        *quality == RecordingQuality::archive ? AudioProfile::archive : AudioProfile::voice,
        requestedAt);
    performWhenUnobstructed([this, request] { update([&](State &s) { s.recording = request; }); });
}

void LibraryViewModel::finishSheetRecording(const PendingRecording &pending)
{
    if (m_model)
        m_model->finalizeRecording(pending);
}

void LibraryViewModel::chooseAudioFiles()
{
    // The import closes what covers the window once the files are picked, the memo shown too:
    // when its recognised text would be lost, the question comes now, before the chooser, and
    // the memo is left at once when the user lets the text go.
    if (m_memoTextWaits && m_memoTextWaits()) {
        // Clearing both memos is what makes update() ask. A count that has moved means that the
        // user stayed, and the chooser is not shown.
        const quint64 kept = m_memoKept;
        update([](State &s) {
            s.openedMemo.reset();
            s.openedKnowledgeMemo.reset();
        });
        if (m_memoKept != kept)
            return;
    }
    update([](State &s) { s.choosingImport = true; });
}

void LibraryViewModel::enqueueAudioImport(const QList<QUrl> &urls)
{
    // New files join those already waiting: two opened before the library starts and one after it
    // make a queue of three.
    update([&](State &s) { s.importQueue.append(urls); });
    // Files opened with the application wait for the library, which the import goes into.
    if (m_model)
        openQueuedImport();
}

void LibraryViewModel::clearImportQueue()
{
    // The queue and the sheet go in one change; with an empty queue openQueuedImport() has no
    // reason to show the sheet again.
    update([](State &s) {
        s.importQueue.clear();
        s.showImport = false;
    });
}

void LibraryViewModel::finishOnboarding()
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
    onboardingClosed();
}

// Closes the welcome without marking it done, so startLibrary() shows it again at the next launch;
// finishOnboarding() stores the mark first. Files held back by the welcome are imported now.
void LibraryViewModel::onboardingClosed()
{
    update([](State &s) { s.showOnboarding = false; });
    openQueuedImport();
}

void LibraryViewModel::resumeSelectedDraft()
{
    update([](State &s) { s.resumeSelectedDraft(); });
}

// Notices and undo ---------------------------------------------------------------------------

void LibraryViewModel::showNotice(const QString &message, std::function<void()> undo)
{
    // There is one notice at a time: a new one replaces the former together with its undo. The
    // fresh id tells two notices with the same message apart.
    update([&](State &s) { s.notice = Notice{QUuid::createUuid(), message, std::move(undo)}; });
}

void LibraryViewModel::closeNotice()
{
    update([](State &s) { s.notice.reset(); });
}

bool LibraryViewModel::isConfigurationReadable() const
{
    return m_services.vault && m_services.vault->configurationReadable();
}

void LibraryViewModel::noteJournalChange()
{
    if (m_services.sync)
        m_services.sync->noteLocalChange(std::nullopt);
}

// Date picker and more menu ----------------------------------------------------------------

void LibraryViewModel::openPickedDay()
{
    // Only notes the choice and closes the picker. The page is opened by datePickerDismissed(),
    // once the picker has gone, so the two do not overlap.
    update([](State &s) {
        s.openPickedJournalDay = true;
        s.showDatePicker = false;
    });
}

void LibraryViewModel::datePickerDismissed()
{
    // A picker closed without a choice leaves the flag down, and no page opens. The flag is
    // lowered before the page opens, so a second dismissal does not open it again.
    if (!m_state.openPickedJournalDay)
        return;
    update([](State &s) { s.openPickedJournalDay = false; });
    openDayPage(m_state.selectedDay);
}

void LibraryViewModel::startVoiceEntry()
{
    // One change, so that the composer is made with the recording asked of it.
    update([](State &s) {
        s.composeEntry(false, std::nullopt, std::nullopt, std::nullopt);
        s.composingRecordAudio = true;
    });
}

std::optional<JournalSummary> LibraryViewModel::selectedDayEntry() const
{
    return m_state.selectedDayEntry();
}

// Places and statistics ----------------------------------------------------------------------

QList<Memo> LibraryViewModel::locatedMemos() const
{
    return m_model ? m_state.locatedMemos(m_model->memos()) : QList<Memo>{};
}

QList<JournalSummary> LibraryViewModel::placedEntries() const
{
    return m_state.placedEntries();
}

LibraryViewModel::OverviewFigures LibraryViewModel::overviewFigures() const
{
    OverviewFigures figures;
    // Counts memos and entries together: 3 located memos and 2 placed entries give 5. Without a
    // model the memos count as none and the other figures keep their defaults.
    figures.places = locatedMemos().size() + placedEntries().size();
    if (!m_model)
        return figures;
    QStringList names;
    for (const JournalEntryFile &file : m_model->journalFiles())
        names.append(file.filename);
    // The cast assigns the base part of the figures only, which leaves the places counted above
    // untouched.
    static_cast<LibraryWindowState::OverviewFigures &>(figures) =
        m_state.overviewFigures(names, m_model->memos().size());
    return figures;
}

// Sidebar actions ----------------------------------------------------------------------------

void LibraryViewModel::openDraftsWhenUnobstructed()
{
    // For callers that may have another sheet open; setShowDrafts() alone closes nothing first.
    performWhenUnobstructed([this] { setShowDrafts(true); });
}

void LibraryViewModel::setShowDrafts(bool show)
{
    update([&](State &s) { s.showDrafts = show; });
}

void LibraryViewModel::setShowOverview(bool show)
{
    update([&](State &s) { s.showOverview = show; });
}

void LibraryViewModel::setShowPlaces(bool show)
{
    update([&](State &s) { s.showPlaces = show; });
}

} // namespace brivalen
