/*
 * Gives the window's column views what they draw and tells them, through stateChanged, when to
 * draw again. State, library model and lock are read from the window's context at each call, and
 * changes go back through its update(). Kept here are the drafts list, the last sync status and
 * the library model currently connected. The window has to call libraryModelChanged() when its
 * model is replaced, since that is where the connections move to the new one.
 */
#include "app/library/LibraryWindowModel.h"

#include "app/library/LibraryWindowContext.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"

namespace brivalen {

LibraryWindowModel::LibraryWindowModel(LibraryWindowContext &window, SyncControl *sync,
                                       PlaybackController *playback,
                                       LibraryPageActions &pageActions, LibraryPageDrops &drops,
                                       QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_syncControl(sync)
    , m_playback(playback)
    , m_pageActions(pageActions)
    , m_drops(drops)
{
    AppEnvironment &environment = window.environment();
    // Access and lock are passed as functions, not values, so the list can ask for them again
    // after a lock or unlock.
    m_drafts = new LibraryDrafts(
        environment.draftsDirectory(), [&environment] { return environment.draftAccess(); },
        [this] { return isLocked(); }, environment.fileSystem(), this);
    // Set directly, without a signal. With no sync control nothing below refreshes it, so this
    // text stands until the language changes.
    m_sync.text = syncStatusText();
    // The status reads in the language in force.
    connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, this,
            &LibraryWindowModel::refreshSyncStatus);
    if (sync) {
        // The braced list must deduce a single type, so a signal added here needs the same
        // signature as the others.
        for (auto signal : {&SyncControl::phaseChanged, &SyncControl::backupStatusChanged,
                            &SyncControl::vaultRevisionChanged})
            connect(sync, signal, this, &LibraryWindowModel::refreshSyncStatus);
        // Fills the two flags as well, which the assignment of the text above leaves at their
        // defaults.
        refreshSyncStatus();
    }

    connect(&environment, &AppEnvironment::draftRevisionChanged, m_drafts, &LibraryDrafts::reload);
    connect(&environment, &AppEnvironment::erasedGenerationChanged, m_drafts,
            &LibraryDrafts::reload);
    // A deletion raises the environment's revision by one instead of reloading here; the reload is
    // tied to that revision's change signal above.
    connect(m_drafts, &LibraryDrafts::draftDeleted, this,
            [&environment] { environment.setDraftRevision(environment.draftRevision() + 1); });
    // Before start-up has created the library model there is nowhere to show the message, and it
    // is dropped.
    connect(m_drafts, &LibraryDrafts::listingFailed, this, [this](const QString &message) {
        if (LibraryModel *library = model())
            library->setErrorMessage(message);
    });
    for (auto signal : {&LibraryDrafts::referencesChanged, &LibraryDrafts::previewsChanged,
                        &LibraryDrafts::deletingChanged, &LibraryDrafts::deletionErrorChanged})
        connect(m_drafts, signal, this, &LibraryWindowModel::stateChanged);
    // The timeline reads the knowledge index only for the notes its search finds: a new index
    // (the journal's first summaries, the full index, the voice index) changes nothing else the
    // window's views show, and each of them would otherwise be made again for it.
    connect(&environment, &AppEnvironment::knowledgeSearchRevisionChanged, this, [this] {
        // A search of spaces only counts as no search: "  " trims to empty and nothing is redrawn.
        if (const LibraryModel *library = model();
            library && !library->searchText().trimmed().isEmpty())
            Q_EMIT stateChanged();
    });
}

LibraryWindowModel::~LibraryWindowModel() = default;

AppEnvironment &LibraryWindowModel::environment() const
{
    return m_window.environment();
}

const LibraryViewState &LibraryWindowModel::state() const
{
    return m_window.state();
}

// May be null; m_model is instead the model whose signals are connected, which lags behind until
// libraryModelChanged() runs.
LibraryModel *LibraryWindowModel::model() const
{
    return m_window.model();
}

bool LibraryWindowModel::isLocked() const
{
    return m_window.isLocked();
}

void LibraryWindowModel::libraryModelChanged()
{
    // Repeated calls with the same model stop here, so memosChanged is never connected twice.
    LibraryModel *library = m_window.model();
    if (m_model == library)
        return;
    if (m_model)
        m_model->disconnect(this);
    m_model = library;
    if (library) {
        // The model's other changes come through the window, which announces each batch of them
        // once.
        // Memos waiting for their backup change the status text.
        connect(library, &LibraryModel::memosChanged, this, &LibraryWindowModel::refreshSyncStatus);
        m_drafts->reload();
    }
    Q_EMIT stateChanged();
}

void LibraryWindowModel::change(
    const std::function<void(LibraryViewState &, LibraryModel *)> &operation)
{
    // The lambda captures by reference and so relies on update() running it before returning. The
    // operation receives a null model until start-up has created one.
    m_window.update([&](LibraryViewState &state) { operation(state, m_window.model()); });
}

QString LibraryWindowModel::syncStatusText(const SyncControl *sync, const LibraryModel *model)
{
    if (!sync)
        return tr("Sur cet appareil");
    const SyncPhase phase = sync->phase();
    switch (phase.kind) {
    case SyncPhase::Kind::unpaired:
        return tr("Sur cet appareil");
    case SyncPhase::Kind::idle: {
        // Without a model the count is made over an empty list. One pending memo gives "En attente
        // de sauvegarde", zero gives "Nextcloud à jour".
        const QList<Memo> memos = model ? model->memos() : QList<Memo>();
        return sync->pendingBackupCount(memos) > 0 ? tr("En attente de sauvegarde")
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

QString LibraryWindowModel::syncStatusText() const
{
    return syncStatusText(m_syncControl, m_window.model());
}

void LibraryWindowModel::setSyncStatus(const TimelineSyncStatus &status)
{
    // Several signals lead here, often with nothing new to say; an equal status causes no redraw.
    if (m_sync == status)
        return;
    m_sync = status;
    Q_EMIT stateChanged();
}

void LibraryWindowModel::refreshSyncStatus()
{
    const SyncPhase phase = m_syncControl ? m_syncControl->phase() : SyncPhase();
    // The flags follow the phase, not the translated text: needsReconnection gives "Reconnexion
    // nécessaire", false, true.
    setSyncStatus({syncStatusText(), phase.kind == SyncPhase::Kind::unpaired,
                   phase.kind == SyncPhase::Kind::needsReconnection});
}

NoteSearch LibraryWindowModel::noteSearch() const
{
    AppEnvironment *environment = &m_window.environment();
    // Captures the environment rather than this object, so the returned search depends only on the
    // environment staying alive.
    return [environment](const QString &query) { return environment->searchNotes(query); };
}

TimelineListInputs LibraryWindowModel::listInputs() const
{
    TimelineListInputs inputs;
    inputs.sync = m_sync;
    inputs.hasDrafts = !m_drafts->references().isEmpty();
    LibraryModel *library = model();
    // Until the model exists, only the sync status and the presence of drafts are filled in;
    // modelExists then separates a missing library from an empty one.
    if (!library)
        return inputs;
    inputs.modelExists = true;
    inputs.modelLoading = library->isLoading();
    inputs.errorMessage = library->errorMessage();
    inputs.unreadableCount = library->unreadable().size();
    inputs.recoveredCount = library->recoveredCount();
    inputs.memoTags = library->tags();
    inputs.selectedMemoTag = library->selectedTag();
    inputs.searchText = library->searchText();
    inputs.memos = TimelineMemos::of(*library);
    return inputs;
}

QStringList LibraryWindowModel::knownTags() const
{
    return m_window.environment().knownTags();
}

QStringList LibraryWindowModel::knownCollections() const
{
    return m_window.environment().knownCollections();
}

} // namespace brivalen
