#include "app/library/LibraryWindowModel.h"

#include "app/library/LibraryModel.h"
#include "app/shell/AppEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace brivalen {

LibraryWindowModel::LibraryWindowModel(AppEnvironment &environment, LibraryCalendar calendar,
                                       QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_state(environment.clock(), std::move(calendar))
{
    const QString draftsFolder =
        QFileInfo(environment.layout().root()).dir().filePath(QStringLiteral("JournalDrafts"));
    m_drafts = new LibraryDrafts(
        draftsFolder, [this] { return m_environment.draftAccess(); }, [this] { return isLocked(); },
        environment.fileSystem(), this);
    m_sync.text = QCoreApplication::translate("LibraryView", "Sur cet appareil");

    connect(&environment, &AppEnvironment::draftRevisionChanged, m_drafts, &LibraryDrafts::reload);
    connect(&environment, &AppEnvironment::erasedGenerationChanged, m_drafts,
            &LibraryDrafts::reload);
    connect(m_drafts, &LibraryDrafts::draftDeleted, this,
            [this] { m_environment.setDraftRevision(m_environment.draftRevision() + 1); });
    connect(m_drafts, &LibraryDrafts::listingFailed, this, [this](const QString &message) {
        if (m_model)
            m_model->setErrorMessage(message);
    });
    for (auto signal : {&LibraryDrafts::referencesChanged, &LibraryDrafts::previewsChanged,
                        &LibraryDrafts::deletingChanged, &LibraryDrafts::deletionErrorChanged})
        connect(m_drafts, signal, this, &LibraryWindowModel::stateChanged);
    connect(&environment, &AppEnvironment::knowledgeSearchRevisionChanged, this,
            &LibraryWindowModel::stateChanged);
}

LibraryWindowModel::~LibraryWindowModel() = default;

void LibraryWindowModel::setModel(LibraryModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    if (model) {
        for (auto signal : {&LibraryModel::memosChanged, &LibraryModel::journalFilesChanged,
                            &LibraryModel::unreadableChanged, &LibraryModel::recoveredCountChanged,
                            &LibraryModel::isLoadingChanged, &LibraryModel::errorMessageChanged,
                            &LibraryModel::searchTextChanged, &LibraryModel::selectedTagChanged})
            connect(model, signal, this, &LibraryWindowModel::stateChanged);
        m_drafts->reload();
    }
    Q_EMIT stateChanged();
}

void LibraryWindowModel::change(
    const std::function<void(LibraryWindowState &, LibraryModel *)> &operation)
{
    operation(m_state, m_model);
    // A change of the kind of items shown clears the memo tag filter.
    if (m_state.scope != m_lastScope) {
        m_lastScope = m_state.scope;
        LibraryWindowState::clearSelectedTag(m_model);
    }
    Q_EMIT stateChanged();
}

void LibraryWindowModel::setSyncStatus(const TimelineSyncStatus &status)
{
    if (m_sync == status)
        return;
    m_sync = status;
    Q_EMIT stateChanged();
}

NoteSearch LibraryWindowModel::noteSearch() const
{
    AppEnvironment *environment = &m_environment;
    return [environment](const QString &query) { return environment->searchNotes(query); };
}

TimelineListInputs LibraryWindowModel::listInputs() const
{
    TimelineListInputs inputs;
    inputs.sync = m_sync;
    inputs.hasDrafts = !m_drafts->references().isEmpty();
    if (!m_model)
        return inputs;
    inputs.modelExists = true;
    inputs.modelLoading = m_model->isLoading();
    inputs.errorMessage = m_model->errorMessage();
    inputs.unreadableCount = m_model->unreadable().size();
    inputs.recoveredCount = m_model->recoveredCount();
    inputs.memoTags = m_model->tags();
    inputs.selectedMemoTag = m_model->selectedTag();
    inputs.searchText = m_model->searchText();
    inputs.memos = TimelineMemos::of(*m_model);
    return inputs;
}

QStringList LibraryWindowModel::knownTags() const
{
    return m_environment.knownTags();
}

QStringList LibraryWindowModel::knownCollections() const
{
    return m_environment.knownCollections();
}

void LibraryWindowModel::applyJournalReload(const QList<JournalSummary> &summaries,
                                            const QStringList &fileNames)
{
    QList<QDateTime> memoDates;
    if (m_model) {
        for (const Memo &memo : m_model->memos())
            memoDates.append(memo.metadata.createdAt);
    }
    change([&](LibraryWindowState &state, LibraryModel *) {
        state.applyJournalReload(summaries, fileNames, memoDates);
    });
}

} // namespace brivalen
