#pragma once

#include "core/journal/JournalLinks.h"
#include "core/knowledge/JournalKnowledgeWorkspace.h"
#include "core/knowledge/JournalSemanticSearch.h"
#include "core/knowledge/JournalSourceSelection.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

class AppEnvironment;
class SentenceEmbedding;

// The state of the "Espace de travail" sheet: section, query, saved view, layout, preview and
// the semantic search beside the text search. Every lasting change leaves through the
// presenter's actions; nothing is written here. Main thread only.
class JournalKnowledgeWorkspaceModel : public QObject {
    Q_OBJECT
public:
    using SectionKind = JournalKnowledgeWorkspace::SectionKind;
    using Layout = JournalKnowledgeWorkspace::Layout;

    // The presenter's actions; each asynchronous one gives a future that fails when nothing
    // was done.
    struct Actions {
        std::function<void(const JournalSummary &)> onOpen;
        std::function<void(const JournalVoiceSummary &)> onOpenMemo;
        std::function<QFuture<void>(const QString &title, const JournalKnowledge &)> onCapture;
        std::function<QFuture<void>(const QString &text, const JournalKnowledge &, bool)>
            onSaveResearch;
        std::function<QFuture<void>(const JournalEntryFile &, const JournalEntryFile &,
                                    const QString &)>
            onLink;
        std::function<QFuture<void>(const JournalEntryFile &, JournalKnowledge::Status)> onStatus;
        // Whether the note is open in the window's editor, where its status cannot change.
        std::function<bool(const JournalEntryFile &)> isOpenInEditor;
    };

    static constexpr int semanticDelayMilliseconds = 160;
    static constexpr qsizetype semanticMatchLimit = 40;

    // calendarsHaveReadPaths tells whether some calendar account reads a calendar; language is
    // the application's language code ("fr" when empty).
    JournalKnowledgeWorkspaceModel(AppEnvironment &environment,
                                   std::shared_ptr<const SentenceEmbedding> embedding,
                                   Actions actions, std::function<bool()> calendarsHaveReadPaths,
                                   QString language, QObject *parent = nullptr);
    ~JournalKnowledgeWorkspaceModel() override;

    SectionKind section() const { return m_state.section; }
    const QString &query() const { return m_state.query; }
    const std::optional<JournalEntryFile> &selectedView() const { return m_state.selectedView; }
    Layout layout() const { return m_state.layout; }
    bool isSemanticEnabled() const { return m_state.semanticEnabled; }
    const QList<JournalSemanticID> &semanticMatches() const { return m_state.semanticMatches; }
    bool isSemanticUnavailable() const { return m_semanticUnavailable; }
    bool isSemanticBuilding() const { return m_semanticBuilding; }
    qint64 semanticGeneration() const { return m_semanticGeneration; }
    bool hasSemanticIndex() const { return m_semanticIndex.has_value(); }
    const std::optional<JournalEntryFile> &preview() const { return m_preview; }
    const std::optional<JournalSourceSelection> &source() const { return m_source; }
    bool isChangingStatus() const { return m_changingStatus; }
    bool hasStatusFailed() const { return m_statusFailed; }
    // Why the last status change failed, when that is known.
    const std::optional<QString> &statusFailureReason() const { return m_statusFailureReason; }
    bool isShowingResearch() const { return m_showResearch; }
    bool isShowingSaveView() const { return m_showSaveView; }

    void setSection(SectionKind section);
    void setQuery(const QString &query);
    void setLayout(Layout layout);
    void setSemanticEnabled(bool enabled);
    void setPreview(const std::optional<JournalEntryFile> &file);
    void clearSelectedView();
    void clearSource();
    void clearStatusFailure();
    void setShowingSaveView(bool shown);
    void setShowingResearch(bool shown);

    // The filters of the current state, over copies of the indexes: usable on any thread.
    JournalKnowledgeWorkspace workspace() const;
    QList<SectionKind> availableSections() const;
    QList<JournalSummary> visibleNotes() const { return workspace().visibleNotes(); }
    QList<JournalVoiceSummary> visibleMemos() const { return workspace().visibleMemos(); }
    Layout effectiveLayout() const { return workspace().effectiveLayout(); }
    // The previewed note when it is among the visible notes.
    std::optional<JournalSummary> previewedNote() const;

    // Selects a saved-view note in place; opens any other note and closes the workspace.
    void open(const JournalSummary &note);
    void openMemo(const JournalVoiceSummary &memo);
    void setStatus(JournalKnowledge::Status status, const JournalSummary &note);
    void openSource(const JournalSourceLink &link, const JournalSourcePassage &passage);
    // A link followed in the preview or chosen by the research sheet: a note or memo of the index
    // opens as its row does, a source in the source preview; a target the index lacks opens
    // nothing.
    void openLinkedContent(const JournalLinkedContent &destination);
    void openSourceLink(const JournalSourceLink &link);
    // What the research sheet chose, acted on once it has closed.
    void setResearchDestination(const std::optional<JournalLinkedContent> &destination);
    void openResearchDestination();
    // The save action of the saved-view editor: a new note holding only the saved view.
    QFuture<void> saveView(const QString &title, const JournalSavedView &rule);
    // The rule a new saved view starts from: the current query, nothing else.
    JournalSavedView newViewRule() const;

    const Actions &actions() const { return m_actions; }

    // The semantic document of a note: its title and an excerpt of its text and first passages.
    static JournalSemanticSearch::Document semanticDocument(const JournalSummary &note);
    static JournalSemanticSearch::Document semanticDocument(const JournalVoiceSummary &memo);

Q_SIGNALS:
    void changed();
    // Only the query changed: the notes listed are to be searched again.
    void queryChanged();
    // Only the previewed note changed: the notes listed are the same.
    void previewChanged();
    void semanticMatchesChanged();
    void semanticStateChanged();
    void dismissRequested();

private:
    struct SemanticBuildID {
        bool enabled = false;
        qint64 revision = 0;
        bool operator==(const SemanticBuildID &) const = default;
    };

    void sectionChanged();
    void restartSemanticBuild();
    void finishSemanticBuild();
    void restartSemanticQuery();
    void startSemanticSearch();
    void finishSemanticSearch();
    void finishStatus();

    AppEnvironment &m_environment;
    std::shared_ptr<const SentenceEmbedding> m_embedding;
    Actions m_actions;
    std::function<bool()> m_calendarsHaveReadPaths;
    QString m_language;

    JournalKnowledgeWorkspace::State m_state;
    bool m_showSaveView = false;
    bool m_showResearch = false;
    std::optional<JournalLinkedContent> m_researchDestination;
    std::optional<JournalSourceSelection> m_source;
    std::optional<JournalEntryFile> m_preview;
    bool m_changingStatus = false;
    bool m_statusFailed = false;
    std::optional<QString> m_statusFailureReason;

    std::optional<JournalSemanticSearch> m_semanticIndex;
    bool m_semanticUnavailable = false;
    bool m_semanticBuilding = false;
    qint64 m_semanticGeneration = 0;
    std::optional<SemanticBuildID> m_buildID;
    std::shared_ptr<std::atomic_bool> m_buildCancelled;
    QFutureWatcher<std::optional<JournalSemanticSearch>> m_buildWatcher;
    std::shared_ptr<std::atomic_bool> m_queryCancelled;
    QString m_searchedQuery;
    QTimer m_queryDelay;
    QFutureWatcher<QList<JournalSemanticID>> m_queryWatcher;
    QFutureWatcher<void> m_statusWatcher;
};

} // namespace brivalen
