/*
 * Keeps the state of the knowledge window and turns user actions into state changes, signals and
 * calls to the supplied actions. Semantic search runs in two background stages: an index is built
 * from all notes and memos found, then a delayed query searches a copy of it. A new revision or a
 * switch of the semantic option restarts the build, and a finished build restarts the query. Each
 * stage has its own cancellation flag, and a result is applied only while that flag is present and
 * unset. The flags are replaced, not reused, so late results of older work are ignored.
 */
#include "app/workspace/JournalKnowledgeWorkspaceModel.h"

#include "app/services/AppEnvironment.h"
#include "app/workspace/ActionFuture.h"
#include "core/foundation/WorkPool.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/knowledge/SentenceEmbedding.h"
#include "core/notes/JournalTextFolding.h"

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace brivalen {

namespace {

constexpr qsizetype noteExcerptCharacters = 420;
constexpr qsizetype passageExcerptCharacters = 150;
constexpr qsizetype passagesInExcerpt = 2;

// The check holds its own share of the flag, so the worker can go on reading it after the model
// has dropped its pointer or been destroyed.
CancellationCheck checkOf(const std::shared_ptr<std::atomic_bool> &flag)
{
    return [flag] { return flag->load(); };
}

// Only raises the flag and doesn't wait; the work ends when it next looks. A null flag means
// nothing is running.
void cancel(const std::shared_ptr<std::atomic_bool> &flag)
{
    if (flag)
        flag->store(true);
}

} // namespace

JournalKnowledgeWorkspaceModel::JournalKnowledgeWorkspaceModel(
    AppEnvironment &environment, std::shared_ptr<const SentenceEmbedding> embedding,
    Actions actions, std::function<bool()> calendarsHaveReadPaths, QString language,
    QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_embedding(std::move(embedding))
    , m_actions(std::move(actions))
    , m_calendarsHaveReadPaths(std::move(calendarsHaveReadPaths))
    , m_language(language.isEmpty() ? QStringLiteral("fr") : std::move(language))
{
    m_queryDelay.setSingleShot(true);
    // The single-shot timer is restarted on each query change, so a search starts only after
    // typing has paused for this delay.
    m_queryDelay.setInterval(semanticDelayMilliseconds);
    connect(&m_queryDelay, &QTimer::timeout, this,
            &JournalKnowledgeWorkspaceModel::startSemanticSearch);
    connect(&m_buildWatcher, &QFutureWatcherBase::finished, this,
            &JournalKnowledgeWorkspaceModel::finishSemanticBuild);
    connect(&m_queryWatcher, &QFutureWatcherBase::finished, this,
            &JournalKnowledgeWorkspaceModel::finishSemanticSearch);
    connect(&m_statusWatcher, &QFutureWatcherBase::finished, this,
            &JournalKnowledgeWorkspaceModel::finishStatus);
    connect(&m_environment, &AppEnvironment::knowledgeSearchRevisionChanged, this,
            &JournalKnowledgeWorkspaceModel::restartSemanticBuild);
    restartSemanticBuild();
}

JournalKnowledgeWorkspaceModel::~JournalKnowledgeWorkspaceModel()
{
    // The background work owns its documents, index and embedding: it sees its cancellation and
    // ends on its own, and nothing of it is applied.
    cancel(m_buildCancelled);
    cancel(m_queryCancelled);
    // Once disconnected, a watcher can no longer call a finish method on an object being torn
    // down.
    m_buildWatcher.disconnect(this);
    m_queryWatcher.disconnect(this);
}

JournalKnowledgeWorkspace JournalKnowledgeWorkspaceModel::workspace() const
{
    JournalKnowledgeWorkspace::Sources sources;
    sources.searchNotes = m_environment.noteSearch();
    sources.voiceIndex = m_environment.voiceIndex();
    sources.recentlyOpenedNotes = m_environment.recentlyOpenedNotes();
    const std::shared_ptr<const WallClock> clock = m_environment.clock();
    // The lambda holds the shared clock rather than this model, so the returned workspace can
    // outlive the model as far as the time source goes.
    sources.now = [clock] { return clock->now(); };
    return JournalKnowledgeWorkspace(m_state, std::move(sources));
}

QList<JournalKnowledgeWorkspaceModel::SectionKind>
JournalKnowledgeWorkspaceModel::availableSections() const
{
    // A missing callback counts as having no read paths.
    return JournalKnowledgeWorkspace::availableSections(m_calendarsHaveReadPaths &&
                                                        m_calendarsHaveReadPaths());
}

// Looks the previewed file up among the notes now visible. A preview hidden by the current query
// or section gives nullopt, though m_preview itself is kept and the note shows again when it
// returns.
std::optional<JournalSummary> JournalKnowledgeWorkspaceModel::previewedNote() const
{
    if (!m_preview)
        return std::nullopt;
    for (const JournalSummary &note : visibleNotes())
        if (note.file == *m_preview)
            return note;
    return std::nullopt;
}

void JournalKnowledgeWorkspaceModel::setSection(SectionKind section)
{
    if (section == m_state.section)
        return;
    m_state.section = section;
    // The dependent state is reset before changed() goes out, so listeners never see the new
    // section with the old view, layout or preview.
    sectionChanged();
    Q_EMIT changed();
}

void JournalKnowledgeWorkspaceModel::sectionChanged()
{
    m_state.selectedView.reset();
    m_state.layout = Layout::list;
    m_preview.reset();
}

void JournalKnowledgeWorkspaceModel::setQuery(const QString &query)
{
    if (query == m_state.query)
        return;
    m_state.query = query;
    // Typing emits queryChanged() alone; semantic matches follow later through their own signal.
    Q_EMIT queryChanged();
    restartSemanticQuery();
}

void JournalKnowledgeWorkspaceModel::setLayout(Layout layout)
{
    m_state.layout = layout;
    Q_EMIT changed();
}

void JournalKnowledgeWorkspaceModel::setSemanticEnabled(bool enabled)
{
    if (enabled == m_state.semanticEnabled)
        return;
    m_state.semanticEnabled = enabled;
    Q_EMIT changed();
    restartSemanticBuild();
}

void JournalKnowledgeWorkspaceModel::setPreview(const std::optional<JournalEntryFile> &file)
{
    if (file == m_preview)
        return;
    m_preview = file;
    Q_EMIT previewChanged();
}

void JournalKnowledgeWorkspaceModel::clearSelectedView()
{
    m_state.selectedView.reset();
    Q_EMIT changed();
}

void JournalKnowledgeWorkspaceModel::clearSource()
{
    m_source.reset();
    Q_EMIT changed();
}

void JournalKnowledgeWorkspaceModel::clearStatusFailure()
{
    m_statusFailed = false;
    m_statusFailureReason.reset();
    Q_EMIT changed();
}

void JournalKnowledgeWorkspaceModel::setShowingSaveView(bool shown)
{
    m_showSaveView = shown;
    Q_EMIT changed();
}

void JournalKnowledgeWorkspaceModel::setShowingResearch(bool shown)
{
    if (shown == m_showResearch)
        return;
    m_showResearch = shown;
    Q_EMIT changed();
    // A destination chosen in the research sheet is opened only after listeners have been told the
    // sheet is closed.
    if (!shown)
        openResearchDestination();
}

void JournalKnowledgeWorkspaceModel::open(const JournalSummary &note)
{
    // A note that carries a saved view isn't opened in the editor but becomes the selected view,
    // and the window stays open.
    if (note.knowledge && note.knowledge->savedView) {
        m_state.selectedView = note.file;
        m_preview.reset();
        // exchange empties the query and tells whether there was one: "abc" gives true and the
        // semantic query is restarted, an empty query gives false and nothing is restarted.
        const bool hadQuery = !std::exchange(m_state.query, QString()).isEmpty();
        Q_EMIT changed();
        if (hadQuery)
            restartSemanticQuery();
        return;
    }
    if (m_actions.onOpen)
        m_actions.onOpen(note);
    Q_EMIT dismissRequested();
}

void JournalKnowledgeWorkspaceModel::openMemo(const JournalVoiceSummary &memo)
{
    if (m_actions.onOpenMemo)
        m_actions.onOpenMemo(memo);
    Q_EMIT dismissRequested();
}

void JournalKnowledgeWorkspaceModel::setStatus(JournalKnowledge::Status status,
                                               const JournalSummary &note)
{
    m_changingStatus = true;
    Q_EMIT changed();
    const JournalEntryFile file = note.file;
    // The editor writes the note's whole record when it saves: a change made beside it would be
    // lost, so the window refuses it and the alert says why.
    m_statusFailureReason.reset();
    // The reason is recorded before the action runs. finishStatus keeps it if the action fails and
    // clears it if it succeeds.
    if (m_actions.isOpenInEditor && m_actions.isOpenInEditor(file))
        m_statusFailureReason =
            tr("La note est ouverte dans l’éditeur. Fermez-la, puis changez son statut.");
    m_statusWatcher.setFuture(startAction([&] { return m_actions.onStatus(file, status); }));
}

void JournalKnowledgeWorkspaceModel::finishStatus()
{
    if (!actionSucceeded(m_statusWatcher.future()))
        m_statusFailed = true;
    else
        m_statusFailureReason.reset();
    // Cleared on both outcomes, so the busy state can't outlast a failed action.
    m_changingStatus = false;
    Q_EMIT changed();
}

void JournalKnowledgeWorkspaceModel::openSource(const JournalSourceLink &link,
                                                const JournalSourcePassage &passage)
{
    m_source = JournalSourceSelection{link, searchExcerpt(passage.text, m_state.query)};
    Q_EMIT changed();
}

// Only remembers the destination, with no signal; setShowingResearch(false) is what acts on it.
void JournalKnowledgeWorkspaceModel::setResearchDestination(
    const std::optional<JournalLinkedContent> &destination)
{
    m_researchDestination = destination;
}

void JournalKnowledgeWorkspaceModel::openResearchDestination()
{
    // The stored destination is emptied before it is opened, so it is followed once even if
    // opening it leads back here.
    if (const std::optional<JournalLinkedContent> destination =
            std::exchange(m_researchDestination, std::nullopt))
        openLinkedContent(*destination);
}

// Finds the memo or note by its identifier in the current lists. If it no longer exists nothing
// happens, and the window isn't dismissed.
void JournalKnowledgeWorkspaceModel::openLinkedContent(const JournalLinkedContent &destination)
{
    if (destination.kind == JournalLinkedContent::Kind::memo) {
        for (const JournalVoiceSummary &memo : m_environment.voiceIndex().memos())
            if (memo.id() == destination.memo) {
                openMemo(memo);
                return;
            }
        return;
    }
    for (const JournalSummary &note : m_environment.searchNotes(QString()))
        if (note.file.id == destination.note) {
            open(note);
            return;
        }
}

void JournalKnowledgeWorkspaceModel::openSourceLink(const JournalSourceLink &link)
{
    // No passage is known here, so the excerpt is left empty, unlike in openSource.
    m_source = JournalSourceSelection{link, QString()};
    Q_EMIT changed();
}

JournalSavedView JournalKnowledgeWorkspaceModel::newViewRule() const
{
    JournalSavedView rule;
    rule.query = m_state.query;
    return rule;
}

QFuture<void> JournalKnowledgeWorkspaceModel::saveView(const QString &title,
                                                       const JournalSavedView &rule)
{
    JournalKnowledge knowledge;
    knowledge.savedView = rule;
    return startAction([&] { return m_actions.onCapture(title, knowledge); });
}

JournalSemanticSearch::Document
JournalKnowledgeWorkspaceModel::semanticDocument(const JournalSummary &note)
{
    // The text indexed for a note is its beginning plus the start of at most two passages. With
    // long inputs that is 420 + 1 + 150 + 1 + 150 = 722 characters; without passages it is the
    // beginning and one space.
    QString excerpt =
        JournalTextFolding::characterPrefix(note.text, noteExcerptCharacters).toString() +
        QLatin1Char(' ');
    QStringList passages;
    for (qsizetype index = 0; index < std::min(passagesInExcerpt, note.passages.size()); ++index)
        passages.append(
            JournalTextFolding::characterPrefix(note.passages[index].text, passageExcerptCharacters)
                .toString());
    excerpt += passages.join(QLatin1Char(' '));
    return {JournalSemanticID::note(note.file), note.title(), excerpt};
}

JournalSemanticSearch::Document
JournalKnowledgeWorkspaceModel::semanticDocument(const JournalVoiceSummary &memo)
{
    return {JournalSemanticID::memo(memo.id()), memo.title(),
            JournalTextFolding::characterPrefix(memo.fields.note,
                                                JournalSemanticSearch::excerptCharacters)
                .toString()};
}

void JournalKnowledgeWorkspaceModel::restartSemanticBuild()
{
    // The option and the revision together identify a build. A call that changes neither returns
    // early and leaves the running build or the finished index alone.
    const SemanticBuildID id{m_state.semanticEnabled, m_environment.knowledgeSearchRevision()};
    if (m_buildID == id)
        return;
    m_buildID = id;
    cancel(m_buildCancelled);
    m_buildCancelled.reset();
    // The old index and its matches go at once, so nothing from the former revision is shown while
    // the new index is being built.
    m_semanticIndex.reset();
    m_state.semanticMatches.clear();
    m_semanticUnavailable = false;
    ++m_semanticGeneration;
    m_semanticBuilding = m_state.semanticEnabled;
    Q_EMIT semanticStateChanged();
    Q_EMIT semanticMatchesChanged();
    if (m_state.semanticEnabled) {
        // Documents are collected here and copied into the task, so the worker never reads the
        // environment.
        QList<JournalSemanticSearch::Document> documents;
        for (const JournalSummary &note : m_environment.searchNotes(QString()))
            documents.append(semanticDocument(note));
        for (const JournalVoiceSummary &memo : m_environment.voiceIndex().memos())
            documents.append(semanticDocument(memo));
        // A fresh flag for each build: the previous one stays raised for the work that still holds
        // it.
        m_buildCancelled = std::make_shared<std::atomic_bool>(false);
        const CancellationCheck isCancelled = checkOf(m_buildCancelled);
        // The task shares ownership of the embedding and dereferences it, so m_embedding must not
        // be null once semantic search is enabled.
        m_buildWatcher.setFuture(QtConcurrent::run(
            &workPool(), [documents, language = m_language, embedding = m_embedding, isCancelled] {
                return JournalSemanticSearch::make(documents, language, *embedding, isCancelled);
            }));
    }
    // The index is empty at this point, so this call only cancels a running search and stops the
    // timer; the query is started again by finishSemanticBuild.
    restartSemanticQuery();
}

void JournalKnowledgeWorkspaceModel::finishSemanticBuild()
{
    // A null flag means the build was dropped, for example because the option was switched off
    // while it ran. Its result must not bring an index back.
    if (!m_buildCancelled || m_buildCancelled->load() || !m_state.semanticEnabled)
        return;
    m_buildCancelled.reset();
    m_semanticIndex = m_buildWatcher.future().result();
    // A build that yields no index is reported as unavailable, and restartSemanticQuery then
    // starts nothing.
    m_semanticUnavailable = !m_semanticIndex.has_value();
    m_semanticBuilding = false;
    ++m_semanticGeneration;
    Q_EMIT semanticStateChanged();
    // Picks up a query that was typed while the index was still being built.
    restartSemanticQuery();
}

void JournalKnowledgeWorkspaceModel::restartSemanticQuery()
{
    cancel(m_queryCancelled);
    m_queryCancelled.reset();
    m_queryDelay.stop();
    // The signal is sent only when matches were actually removed, which spares listeners a refresh
    // on each keystroke without results.
    if (!m_state.semanticMatches.isEmpty()) {
        m_state.semanticMatches.clear();
        Q_EMIT semanticMatchesChanged();
    }
    if (!m_state.semanticEnabled || !m_semanticIndex || m_state.query.isEmpty())
        return;
    // The text is fixed for the search to come, and finishSemanticSearch compares it with the
    // query of that moment.
    m_searchedQuery = m_state.query;
    m_queryDelay.start();
}

void JournalKnowledgeWorkspaceModel::startSemanticSearch()
{
    if (!m_semanticIndex)
        return;
    // The flag is created when the search starts, not when the delay does. During the delay it is
    // null, so a late result of an earlier search is refused.
    m_queryCancelled = std::make_shared<std::atomic_bool>(false);
    const CancellationCheck isCancelled = checkOf(m_queryCancelled);
    m_queryWatcher.setFuture(
        QtConcurrent::run(&workPool(), [index = *m_semanticIndex, query = m_searchedQuery,
                                        embedding = m_embedding, isCancelled] {
            return index.search(query, semanticMatchLimit, *embedding, isCancelled);
        }));
}

void JournalKnowledgeWorkspaceModel::finishSemanticSearch()
{
    // The query comparison covers the case where the text changed, as in open(), before the search
    // was cancelled.
    if (!m_queryCancelled || m_queryCancelled->load() || !m_state.semanticEnabled ||
        m_state.query != m_searchedQuery)
        return;
    m_queryCancelled.reset();
    m_state.semanticMatches = m_queryWatcher.future().result();
    Q_EMIT semanticMatchesChanged();
}

} // namespace brivalen
