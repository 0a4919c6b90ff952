#include "app/library/LibraryViewModel.h"

#include "app/audio/PlaybackController.h"
#include "app/audio/RecordingController.h"
#include "app/library/LibraryWindowModel.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryStore.h"
#include "core/knowledge/LibraryRefreshTasks.h"
#include "core/vault/VaultIdentity.h"

#include "core/foundation/NaturalOrder.h"
#include <QFutureWatcher>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace brivalen {

namespace {

using namespace std::chrono_literals;

// The current revisions of one entry: more than one when sync left concurrent versions.
QList<JournalEntryFile> currentRevisionsOf(const JournalEntryStore &store, const QUuid &id)
{
    QList<JournalEntryFile> files;
    for (const JournalEntryFile &candidate : store.contents().files) {
        if (candidate.id == id)
            files.append(candidate);
    }
    return store.currentRevisions(files);
}

// The wait before an action that had to close a covering sheet.
constexpr auto unobstructedDelay = 600ms;
// The wait before the full knowledge index is built.
constexpr auto fullIndexDelay = 400ms;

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

LibraryViewModel::LibraryViewModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_state(m_services.environment->clock(), m_services.calendar)
{
    Q_ASSERT(m_services.environment && m_services.scheduler);
    m_state.promptsEnabled = promptsEnabled();
    m_window = new LibraryWindowModel(*this);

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
        connect(m_services.sync, &SyncControl::vaultRevisionChanged, this, [this] {
            if (m_model)
                m_model->reload();
        });
    if (m_services.appLock)
        connect(m_services.appLock, &AppLockController::isLockedChanged, this,
                &LibraryViewModel::lockChanged);
    connect(m_services.environment, &AppEnvironment::erasedGenerationChanged, this,
            &LibraryViewModel::vaultErased);
    connect(this, &LibraryViewModel::presentationsDismissed, this,
            &LibraryViewModel::dropDragState);
}

LibraryViewModel::~LibraryViewModel() = default;

void LibraryViewModel::setProviders(Providers providers)
{
    m_providers = std::move(providers);
}

void LibraryViewModel::update(const std::function<void(State &)> &change)
{
    const State before = m_state;
    change(m_state);
    finishUpdate(before);
}

void LibraryViewModel::finishUpdate(const State &before)
{
    // A change of the kind of items shown clears the memo tag filter.
    if (before.scope != m_state.scope)
        LibraryWindowState::clearSelectedTag(m_model.get());
    Q_EMIT stateChanged();
    rememberOpenedNote(before);
    // The record sheet closed: files queued meanwhile open the import sheet now.
    if (before.recording && !m_state.recording && !m_state.importQueue.isEmpty() &&
        !m_state.showImport)
        performWhenUnobstructed([this] { update([](State &state) { state.showImport = true; }); });
}

bool LibraryViewModel::promptsEnabled() const
{
    return AppSettings::shared().boolean(QLatin1String(AppSettings::prompts), true);
}

void LibraryViewModel::setPromptsEnabled(bool enabled)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::prompts), enabled);
    update([enabled](State &s) { s.promptsEnabled = enabled; });
}

bool LibraryViewModel::isLocked() const
{
    return m_services.appLock && m_services.appLock->isLocked();
}

// Presentation guard and navigation ---------------------------------------------------------

bool LibraryViewModel::isCovered() const
{
    const State &s = m_state;
    return !s.journalPath.isEmpty() || s.showJournalComposer || s.showDrafts || s.showTrash ||
           s.showOverview || s.showPlaces || s.settings || s.showImport || s.showOnboarding ||
           s.movingPage || s.folderPrompt;
}

void LibraryViewModel::performWhenUnobstructed(std::function<void()> action)
{
    const bool covered = isCovered();
    dismissPresentations();
    if (!covered) {
        action();
        return;
    }
    m_services.scheduler->schedule(unobstructedDelay, this, std::move(action));
}

void LibraryViewModel::dismissPresentations()
{
    update([](State &s) {
        s.targetedFolder.reset();
        s.targetedInsertion.reset();
        s.targetedOrganization.reset();
        s.managingOrganization = false;
        s.organizing.reset();
        s.noteTagList.clear();
        s.noteCollectionList.clear();
        s.movingPage.reset();
        s.calendarDestination.reset();
        s.choosingOrganizationPage = false;
        s.organizationPageToOpen.reset();
        s.notice.reset();
        s.deletingFolder.reset();
        s.showBulkMove = false;
        s.bulkFiles.clear();
        s.bulkDestination.reset();
        s.showMarkdownImport = false;
        s.renamingFolder.reset();
        s.folderPrompt = false;
        s.folderName.clear();
        s.folderError.reset();
        s.selectedDraft.reset();
        s.draftToDelete.reset();
        s.journalPath.clear();
        s.openedMemo.reset();
        s.showDrafts = false;
        s.showOverview = false;
        s.showPlaces = false;
        s.showJournalComposer = false;
        s.showTrash = false;
        s.knowledgeSheet.reset();
        s.knowledgeDestination.reset();
        s.missingKnowledgeNote = false;
        s.sourceLink.reset();
        s.openedKnowledgeMemo.reset();
        s.pendingKnowledgeMemo.reset();
        s.settings.reset();
        s.showImport = false;
        s.showOnboarding = false;
    });
    m_window->drafts().clearDeletionError();
    Q_EMIT presentationsDismissed();
}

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
    update([&](State &s) { s.openDayPage(date, m_model.get()); });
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
        composeEntry(false);
        update([](State &s) { s.composingRecordAudio = true; });
        break;
    case Action::search:
        update([](State &s) {
            s.journalPath.clear();
            s.showJournalComposer = false;
        });
        selectSection(WorkspaceSection::all, {});
        update([](State &s) { s.searching = true; });
        break;
    case Action::settings:
        openSettings(std::nullopt);
        break;
    case Action::today: {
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
        update([](State &s) { s.choosingImport = true; });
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
    return !m_state.showJournalComposer && m_state.journalPath.isEmpty() && !m_state.isMoving &&
           !m_state.changingOrganization;
}

std::optional<JournalWorkspaceCommand> LibraryViewModel::workspaceCommand()
{
    if (isLocked())
        return std::nullopt;
    QPointer<LibraryViewModel> self(this);
    return JournalWorkspaceCommand{[self](AppCommands::Action action) {
                                       if (self)
                                           self->perform(action);
                                   },
                                   canCreate()};
}

// Start-up and lifecycle --------------------------------------------------------------------

void LibraryViewModel::startLibrary()
{
    if (m_model)
        return;
    ++m_startCount;
    if (m_services.vault)
        m_services.vault->load();
    RecordingFinalizer finalizer = m_services.makeFinalizer();
    m_model = std::make_unique<LibraryModel>(*m_services.environment, m_services.vault,
                                             *m_services.sync, std::move(finalizer));
    LibraryModel *model = m_model.get();
    connect(model, &LibraryModel::memosChanged, this, [this] {
        if (m_services.settingsRoute && m_model)
            m_services.settingsRoute->setMemos(m_model->memos());
        refreshVoiceIndex();
        Q_EMIT stateChanged();
    });
    connect(model, &LibraryModel::journalFilesChanged, this, [this] {
        refreshJournal();
        Q_EMIT stateChanged();
    });
    Q_EMIT modelChanged();

    // The lock screen records through the model that exists now.
    if (m_services.appLock && m_services.recorder) {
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

    connect(
        model, &LibraryModel::loaded, this,
        [this] {
            if (m_model)
                m_model->scheduleWorkingFilesPass(true);
            // The calendar controller's reload and refresh follow here once calendars exist.
        },
        Qt::SingleShotConnection);
    model->load();
    refreshVoiceIndex();
    refreshJournal();
}

void LibraryViewModel::handleOpenedURL(const QUrl &url)
{
    if (!url.isLocalFile())
        return;
    enqueueAudioImport({url});
}

void LibraryViewModel::reloadOnActivation(ScenePhase phase)
{
    if (phase != ScenePhase::active || isLocked() || !m_model)
        return;
    if (!m_services.vault || !m_services.vault->configurationReadable())
        return;
    m_model->reload();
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
    m_services.commands->setPending(std::nullopt);
    perform(*action);
}

void LibraryViewModel::onboardingRequested()
{
    SettingsRoute *route = m_services.settingsRoute;
    if (!route || !route->showsOnboarding())
        return;
    route->setShowsOnboarding(false);
    performWhenUnobstructed([this] { update([](State &s) { s.showOnboarding = true; }); });
}

void LibraryViewModel::lockChanged()
{
    if (!isLocked()) {
        handleCaptureRequest();
        takeCommand();
        refreshVoiceIndex();
        refreshJournal();
        return;
    }
    dismissPresentations();
    AppEnvironment &environment = *m_services.environment;
    environment.setKnowledgeIndex(JournalKnowledgeIndex());
    environment.setVoiceIndex(JournalVoiceIndex());
    Q_EMIT thumbnailsPurged();
    environment.setRecentlyOpenedNotes({});
    environment.setKnownTags({});
    environment.setKnownCollections({});
    update([](State &s) { s.journalSummaries.clear(); });
    if (m_services.playback)
        m_services.playback->stop();
    // The keys changed: running refreshes drop their results and nothing new starts.
    refreshVoiceIndex();
    refreshJournal();
}

void LibraryViewModel::vaultErased()
{
    if (m_services.playback)
        m_services.playback->stop();
    if (m_model) {
        m_model->clearAfterErase();
        m_model->reload();
    }
    update([](State &s) { s.importQueue.clear(); });
    Q_EMIT exportDropped();
    performWhenUnobstructed([this] { update([](State &s) { s.showOnboarding = true; }); });
}

// Recording and import entry points ----------------------------------------------------------

void LibraryViewModel::handleCaptureRequest()
{
    CaptureRequests *requests = m_services.captureRequests;
    if (!requests || !requests->pending())
        return;
    if (isLocked())
        return;
    const bool busy =
        m_services.recorder && m_services.recorder->state() != RecordingController::State::idle;
    if (busy || m_state.recording || (m_services.appLock && m_services.appLock->isCapturing())) {
        requests->setPending(std::nullopt);
        return;
    }
    const QDateTime requestedAt =
        requests->requestedAt().value_or(m_services.environment->clock()->now());
    const std::optional<RecordingQuality> quality = requests->pending();
    if (!quality)
        return;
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

void LibraryViewModel::enqueueAudioImport(const QList<QUrl> &urls)
{
    update([&](State &s) { s.importQueue.append(urls); });
    if (m_state.recording || m_state.showImport)
        return;
    performWhenUnobstructed([this] { update([](State &s) { s.showImport = true; }); });
}

void LibraryViewModel::clearImportQueue()
{
    update([](State &s) {
        s.importQueue.clear();
        s.showImport = false;
    });
}

void LibraryViewModel::finishOnboarding()
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
    update([](State &s) { s.showOnboarding = false; });
}

void LibraryViewModel::resumeSelectedDraft()
{
    update([](State &s) { s.resumeSelectedDraft(); });
}

// Notices and undo ---------------------------------------------------------------------------

void LibraryViewModel::showNotice(const QString &message, std::function<void()> undo)
{
    update([&](State &s) { s.notice = Notice{QUuid::createUuid(), message, std::move(undo)}; });
}

void LibraryViewModel::closeNotice()
{
    update([](State &s) { s.notice.reset(); });
}

JournalEntryStore LibraryViewModel::journalStore() const
{
    return m_services.environment->journalStore();
}

bool LibraryViewModel::isConfigurationReadable() const
{
    return m_services.vault && m_services.vault->configurationReadable();
}

template <typename T>
void LibraryViewModel::runJournalWrite(std::function<T()> work,
                                       std::function<void(const WriteOutcome<T> &)> done)
{
    auto *watcher = new QFutureWatcher<WriteOutcome<T>>(this);
    connect(watcher, &QFutureWatcher<WriteOutcome<T>>::finished, this, [this, watcher, done] {
        watcher->deleteLater();
        done(watcher->result());
        Q_EMIT journalWriteFinished();
    });
    watcher->setFuture(QtConcurrent::run([work = std::move(work)]() -> WriteOutcome<T> {
        try {
            return {work(), false};
        } catch (const std::exception &) {
            return {std::nullopt, true};
        }
    }));
}

void LibraryViewModel::noteJournalChange()
{
    if (m_services.sync)
        m_services.sync->noteLocalChange(std::nullopt);
}

void LibraryViewModel::confirmFolderDeletion(const JournalSummary &folder)
{
    update([](State &s) { s.deletingFolder.reset(); });
    if (m_state.isMoving || !isConfigurationReadable())
        return;
    update([](State &s) { s.isMoving = true; });
    const JournalEntryStore store = journalStore();
    const QDateTime now = m_services.environment->clock()->now();
    const JournalEntryFile file = folder.file;
    const QList<QUuid> parents = folder.document ? folder.document->folders : QList<QUuid>{};
    runJournalWrite<bool>(
        [store, file, now] {
            store.deleteFolderKeepingPages(file, now);
            return true;
        },
        [this, parents](const WriteOutcome<bool> &outcome) {
            if (outcome.failed) {
                update([this](State &s) {
                    if (!isLocked())
                        s.folderError = tr("Le dossier n’a pas pu être modifié. Les pages sont "
                                           "conservées.");
                    s.isMoving = false;
                });
                return;
            }
            if (m_model)
                m_model->reload();
            noteJournalChange();
            if (!isLocked()) {
                selectSection(WorkspaceSection::pages, parents);
                showNotice(tr("Dossier supprimé, pages conservées."));
            }
            update([](State &s) { s.isMoving = false; });
        });
}

void LibraryViewModel::saveMove(const JournalEntryFile &file, const QList<QUuid> &destination,
                                const QList<QUuid> &order, bool expandDestination,
                                const QList<QUuid> &previousParents,
                                const QList<QUuid> &previousOrder)
{
    const JournalEntryStore store = journalStore();
    const QDateTime now = m_services.environment->clock()->now();
    runJournalWrite<QList<JournalEntryFile>>(
        [store, file, destination, order, now] {
            return store.undoMove(file, destination, order, now);
        },
        [=, this](const WriteOutcome<QList<JournalEntryFile>> &outcome) {
            const bool dialogShowsIt = m_state.movingPage == file;
            if (outcome.failed) {
                update([&](State &s) {
                    if ((expandDestination || dialogShowsIt) && !isLocked()) {
                        s.movingPage.reset();
                        s.folderError = tr("Le déplacement n'a pas pu être enregistré. La page est "
                                           "conservée ; vérifiez le dossier de destination et "
                                           "réessayez.");
                    }
                    s.isMoving = false;
                });
                return;
            }
            JournalEntryFile moved = file;
            for (const JournalEntryFile &written : *outcome.value) {
                if (written.id == file.id) {
                    moved = written;
                    break;
                }
            }
            if ((expandDestination || dialogShowsIt) && !isLocked()) {
                update([&](State &s) {
                    if (expandDestination) {
                        for (const QUuid &folder : destination)
                            s.expandedFolders.insert(folder);
                    }
                    s.movingPage.reset();
                });
                selectSection(WorkspaceSection::pages, destination);
            }
            if (m_model)
                m_model->reload();
            noteJournalChange();
            if (!isLocked()) {
                const QUuid id = file.id;
                QPointer<LibraryViewModel> self(this);
                showNotice(tr("Déplacé dans le dossier choisi."), [=] {
                    if (self)
                        self->undoPageMove(id, destination, previousParents, previousOrder, moved);
                });
            }
            update([](State &s) { s.isMoving = false; });
        });
}

void LibraryViewModel::undoPageMove(const QUuid &id, const QList<QUuid> &destinationParents,
                                    const QList<QUuid> &previousParents,
                                    const QList<QUuid> &previousOrder,
                                    const JournalEntryFile &movedFile)
{
    if (m_state.isMoving || !isConfigurationReadable())
        return;
    update([](State &s) { s.isMoving = true; });
    const JournalEntryStore store = journalStore();
    const QDateTime now = m_services.environment->clock()->now();
    runJournalWrite<bool>(
        [=] {
            // The check and the write hold the journal's lock together: a sync import in between
            // would otherwise fork the page into two current versions.
            QMutexLocker locker(&JournalEntryStore::lock());
            const QList<JournalEntryFile> current = currentRevisionsOf(store, id);
            if (current.size() != 1 || current.constFirst() != movedFile)
                throw JournalEntryError::invalidEntry();
            const JournalEntry entry = store.load(current.constFirst());
            if (!entry.document || entry.document->folders != destinationParents)
                throw JournalEntryError::invalidEntry();
            store.undoMove(current.constFirst(), previousParents, previousOrder, now);
            return true;
        },
        [this, previousParents](const WriteOutcome<bool> &outcome) {
            if (outcome.failed) {
                update([](State &s) {
                    s.folderError = tr("Annulation impossible : le document ou sa destination a "
                                       "changé.");
                    s.isMoving = false;
                });
                if (m_model)
                    m_model->reload();
                return;
            }
            noteJournalChange();
            closeNotice();
            selectSection(WorkspaceSection::pages, previousParents);
            update([](State &s) { s.isMoving = false; });
            if (m_model)
                m_model->reload();
        });
}

void LibraryViewModel::undoOrganizationAssignment(const JournalEntryFile &file,
                                                  const QStringList &previousTags,
                                                  const QStringList &previousCollections,
                                                  const JournalOrganization &expected)
{
    if (m_state.changingOrganization || !isConfigurationReadable())
        return;
    update([](State &s) { s.changingOrganization = true; });
    const JournalEntryStore store = journalStore();
    const QDateTime now = m_services.environment->clock()->now();
    const QUuid id = file.id;
    runJournalWrite<bool>(
        [=] {
            QMutexLocker locker(&JournalEntryStore::lock());
            const QList<JournalEntryFile> current = currentRevisionsOf(store, id);
            if (current.size() != 1)
                throw JournalEntryError::invalidEntry();
            const JournalEntry entry = store.load(current.constFirst());
            const JournalOrganization organization =
                entry.organization.value_or(JournalOrganization{});
            if (organization.tags != expected.tags ||
                organization.collections != expected.collections)
                throw JournalEntryError::invalidEntry();
            store.updateOrganization(current.constFirst(), previousTags, previousCollections, now);
            return true;
        },
        [this](const WriteOutcome<bool> &outcome) {
            if (outcome.failed) {
                update([](State &s) {
                    s.folderError = tr("Annulation impossible : le document ou sa destination a "
                                       "changé.");
                    s.changingOrganization = false;
                });
            } else {
                noteJournalChange();
                update([](State &s) {
                    s.notice.reset();
                    s.changingOrganization = false;
                });
            }
            if (m_model)
                m_model->reload();
        });
}

// Background refreshes -----------------------------------------------------------------------

LibraryViewModel::OverviewID LibraryViewModel::overviewID() const
{
    return {m_model ? m_model->journalFiles() : QList<JournalEntryFile>{}, isLocked()};
}

LibraryViewModel::VoiceOverviewID LibraryViewModel::voiceOverviewID() const
{
    return {m_model ? m_model->memos() : QList<Memo>{}, isLocked()};
}

void LibraryViewModel::refreshVoiceIndex()
{
    const VoiceOverviewID key = voiceOverviewID();
    if (m_voiceKey && *m_voiceKey == key)
        return;
    m_voiceKey = key;
    m_voiceCancel->store(true);
    m_voiceCancel = std::make_shared<std::atomic_bool>(false);
    const quint64 generation = ++m_voiceGeneration;
    if (!m_model || key.appLocked)
        return;

    AppEnvironment &environment = *m_services.environment;
    QHash<QString, MemoMetadata> current;
    for (const Memo &memo : key.memos)
        current.insert(memo.metadata.id.rawValue(), memo.metadata);
    for (const JournalVoiceSummary &summary : environment.voiceIndex().memos()) {
        const auto found = current.constFind(summary.id().rawValue());
        if (found == current.constEnd() || *found != summary.memo.metadata) {
            environment.setVoiceIndex(JournalVoiceIndex());
            break;
        }
    }

    auto cancelled = m_voiceCancel;
    auto *watcher = new QFutureWatcher<JournalVoiceIndex>(this);
    connect(watcher, &QFutureWatcher<JournalVoiceIndex>::finished, this,
            [this, watcher, generation] {
                watcher->deleteLater();
                if (generation != m_voiceGeneration || isLocked())
                    return;
                m_services.environment->setVoiceIndex(watcher->result());
                Q_EMIT voiceIndexPublished();
            });
    watcher->setFuture(QtConcurrent::run([memos = key.memos, cancelled] {
        return LibraryRefreshTasks::voiceIndexTask(memos,
                                                   [cancelled] { return cancelled->load(); });
    }));
}

void LibraryViewModel::refreshJournal()
{
    const OverviewID key = overviewID();
    if (m_journalKey && *m_journalKey == key)
        return;
    m_journalKey = key;
    m_journalCancel->store(true);
    m_journalCancel = std::make_shared<std::atomic_bool>(false);
    const quint64 generation = ++m_journalGeneration;
    if (!m_model || key.appLocked)
        return;
    // Without the summary builder the journal cannot be listed: the window stays loading.
    if (!m_providers.summaryMaker)
        return;

    AppEnvironment &environment = *m_services.environment;
    update([](State &s) { s.journalLoading = true; });
    const JournalKnowledgeIndex refreshed = environment.knowledgeIndex().refreshed(key.files);
    environment.setKnowledgeIndex(refreshed);

    auto cancelled = m_journalCancel;
    const JournalKnowledgeIndex::SummaryMaker maker = m_providers.summaryMaker;
    const CancellationCheck isCancelled = [cancelled] { return cancelled->load(); };
    auto *watcher = new QFutureWatcher<QList<JournalSummary>>(this);
    connect(watcher, &QFutureWatcher<QList<JournalSummary>>::finished, this,
            [this, watcher, generation, refreshed, files = key.files, maker, isCancelled] {
                watcher->deleteLater();
                if (generation != m_journalGeneration || isLocked())
                    return;
                publishSummaries(watcher->result(), files, refreshed);
                scheduleFullIndex(generation, files, refreshed, maker, isCancelled);
            });
    watcher->setFuture(
        QtConcurrent::run([files = key.files, groups = refreshed.groups(), maker, isCancelled] {
            return LibraryRefreshTasks::knowledgeSummariesTask(files, groups, maker, isCancelled);
        }));
}

void LibraryViewModel::applyJournalReload(const QList<JournalSummary> &summaries,
                                          const QStringList &fileNames)
{
    QList<QDateTime> memoDates;
    if (m_model) {
        for (const Memo &memo : m_model->memos())
            memoDates.append(memo.metadata.createdAt);
    }
    update([&](State &s) { s.applyJournalReload(summaries, fileNames, memoDates); });
    const JournalOrganization known = knownOrganization();
    AppEnvironment &environment = *m_services.environment;
    environment.setKnownTags(known.tags);
    environment.setKnownCollections(known.collections);
    Q_EMIT journalSummariesPublished();
}

void LibraryViewModel::publishSummaries(const QList<JournalSummary> &summaries,
                                        const QList<JournalEntryFile> &files,
                                        const JournalKnowledgeIndex &refreshed)
{
    // The index first: the timeline's search reads it when the summaries are announced.
    m_services.environment->setKnowledgeIndex(
        JournalKnowledgeIndex(refreshed.groups(), summaries, refreshed.notes()));
    QStringList names;
    for (const JournalEntryFile &file : files)
        names.append(file.filename);
    applyJournalReload(summaries, names);
}

void LibraryViewModel::scheduleFullIndex(quint64 generation, const QList<JournalEntryFile> &files,
                                         const JournalKnowledgeIndex &refreshed,
                                         const JournalKnowledgeIndex::SummaryMaker &maker,
                                         const CancellationCheck &isCancelled)
{
    m_services.scheduler->schedule(fullIndexDelay, this, [=, this] {
        if (generation != m_journalGeneration || isLocked())
            return;
        auto *watcher = new QFutureWatcher<JournalKnowledgeIndex>(this);
        connect(watcher, &QFutureWatcher<JournalKnowledgeIndex>::finished, this,
                [this, watcher, generation] {
                    watcher->deleteLater();
                    if (generation != m_journalGeneration || isLocked())
                        return;
                    const JournalKnowledgeIndex built = watcher->result();
                    m_services.environment->setKnowledgeIndex(built);
                    QHash<JournalEntryFile, JournalSummary> notes;
                    for (const JournalSummary &note : built.notes())
                        notes.insert(note.file, note);
                    update([&](State &s) {
                        for (JournalSummary &summary : s.journalSummaries) {
                            const auto found = notes.constFind(summary.file);
                            if (found != notes.constEnd())
                                summary = *found;
                        }
                    });
                    Q_EMIT journalSummariesPublished();
                });
        watcher->setFuture(
            QtConcurrent::run([files, groups = refreshed.groups(), maker, isCancelled] {
                return LibraryRefreshTasks::knowledgeIndexTask(files, groups, maker, isCancelled);
            }));
    });
}

JournalOrganization LibraryViewModel::knownOrganization() const
{
    std::optional<QStringList> memoTags;
    if (m_model) {
        memoTags.emplace();
        for (const Memo &memo : m_model->memos())
            *memoTags += memo.metadata.tags;
    }
    return LibraryRefreshTasks::knownOrganization(m_state.journalSummaries, memoTags);
}

// Toolbar and sync status --------------------------------------------------------------------

QString LibraryViewModel::syncStatusText() const
{
    if (!m_services.sync)
        return tr("Sur cet appareil");
    const SyncPhase phase = m_services.sync->phase();
    switch (phase.kind) {
    case SyncPhase::Kind::unpaired:
        return tr("Sur cet appareil");
    case SyncPhase::Kind::idle: {
        const QList<Memo> memos = m_model ? m_model->memos() : QList<Memo>();
        return m_services.sync->pendingBackupCount(memos) > 0 ? tr("En attente de sauvegarde")
                                                              : tr("Nextcloud à jour");
    }
    case SyncPhase::Kind::syncing:
        return tr("Synchronisation en cours…");
    case SyncPhase::Kind::needsReconnection:
        return tr("Reconnexion nécessaire");
    case SyncPhase::Kind::failed:
        return tr("Enregistré sur cet ordinateur · Envoi à réessayer");
    }
    return {};
}

// Orders -------------------------------------------------------------------------------------

void LibraryViewModel::sortTimelineItems(QList<TimelineItem> &items)
{
    std::stable_sort(items.begin(), items.end(), LibraryWindowState::timelineItemPrecedes);
}

void LibraryViewModel::sortNames(QStringList &names)
{
    NaturalOrder().sort(names);
}

} // namespace brivalen
