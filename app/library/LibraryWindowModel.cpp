#include "app/library/LibraryWindowModel.h"

#include "app/library/LibraryViewModel.h"
#include "app/services/AppEnvironment.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"

#include <QDir>
#include <QFileInfo>

namespace brivalen {

LibraryWindowModel::LibraryWindowModel(LibraryViewModel &window)
    : QObject(&window)
    , m_window(window)
{
    AppEnvironment &environment = window.environment();
    const QString draftsFolder =
        QFileInfo(environment.layout().root()).dir().filePath(QStringLiteral("JournalDrafts"));
    m_drafts = new LibraryDrafts(
        draftsFolder, [&environment] { return environment.draftAccess(); },
        [this] { return isLocked(); }, environment.fileSystem(), this);
    m_sync.text = window.syncStatusText();
    if (SyncControl *sync = window.services().sync) {
        for (auto signal : {&SyncControl::phaseChanged, &SyncControl::backupStatusChanged,
                            &SyncControl::vaultRevisionChanged})
            connect(sync, signal, this, &LibraryWindowModel::refreshSyncStatus);
        refreshSyncStatus();
    }

    connect(&environment, &AppEnvironment::draftRevisionChanged, m_drafts, &LibraryDrafts::reload);
    connect(&environment, &AppEnvironment::erasedGenerationChanged, m_drafts,
            &LibraryDrafts::reload);
    connect(m_drafts, &LibraryDrafts::draftDeleted, this,
            [&environment] { environment.setDraftRevision(environment.draftRevision() + 1); });
    connect(m_drafts, &LibraryDrafts::listingFailed, this, [this](const QString &message) {
        if (LibraryModel *library = model())
            library->setErrorMessage(message);
    });
    for (auto signal : {&LibraryDrafts::referencesChanged, &LibraryDrafts::previewsChanged,
                        &LibraryDrafts::deletingChanged, &LibraryDrafts::deletionErrorChanged})
        connect(m_drafts, signal, this, &LibraryWindowModel::stateChanged);
    connect(&environment, &AppEnvironment::knowledgeSearchRevisionChanged, this,
            &LibraryWindowModel::stateChanged);
    connect(&window, &LibraryViewModel::stateChanged, this, &LibraryWindowModel::stateChanged);
    connect(&window, &LibraryViewModel::modelChanged, this, &LibraryWindowModel::modelChanged);
}

LibraryWindowModel::~LibraryWindowModel() = default;

AppEnvironment &LibraryWindowModel::environment() const
{
    return m_window.environment();
}

const LibraryWindowState &LibraryWindowModel::state() const
{
    return m_window.state();
}

LibraryModel *LibraryWindowModel::model() const
{
    return m_window.model();
}

bool LibraryWindowModel::isLocked() const
{
    return m_window.isLocked();
}

void LibraryWindowModel::modelChanged()
{
    LibraryModel *library = m_window.model();
    if (m_model == library)
        return;
    if (m_model)
        m_model->disconnect(this);
    m_model = library;
    if (library) {
        for (auto signal : {&LibraryModel::memosChanged, &LibraryModel::journalFilesChanged,
                            &LibraryModel::unreadableChanged, &LibraryModel::recoveredCountChanged,
                            &LibraryModel::isLoadingChanged, &LibraryModel::errorMessageChanged,
                            &LibraryModel::searchTextChanged, &LibraryModel::selectedTagChanged})
            connect(library, signal, this, &LibraryWindowModel::stateChanged);
        // Memos waiting for their backup change the status text.
        connect(library, &LibraryModel::memosChanged, this, &LibraryWindowModel::refreshSyncStatus);
        m_drafts->reload();
    }
    Q_EMIT stateChanged();
}

void LibraryWindowModel::change(
    const std::function<void(LibraryWindowState &, LibraryModel *)> &operation)
{
    m_window.update([&](LibraryViewModel::State &state) { operation(state, m_window.model()); });
}

void LibraryWindowModel::setSyncStatus(const TimelineSyncStatus &status)
{
    if (m_sync == status)
        return;
    m_sync = status;
    Q_EMIT stateChanged();
}

void LibraryWindowModel::refreshSyncStatus()
{
    const SyncControl *sync = m_window.services().sync;
    const SyncPhase phase = sync ? sync->phase() : SyncPhase();
    setSyncStatus({m_window.syncStatusText(), phase.kind == SyncPhase::Kind::unpaired,
                   phase.kind == SyncPhase::Kind::needsReconnection});
}

NoteSearch LibraryWindowModel::noteSearch() const
{
    AppEnvironment *environment = &m_window.environment();
    return [environment](const QString &query) { return environment->searchNotes(query); };
}

TimelineListInputs LibraryWindowModel::listInputs() const
{
    TimelineListInputs inputs;
    inputs.sync = m_sync;
    inputs.hasDrafts = !m_drafts->references().isEmpty();
    LibraryModel *library = model();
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
