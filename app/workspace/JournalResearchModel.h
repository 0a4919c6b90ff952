#pragma once

#include "core/journal/JournalLinks.h"
#include "core/knowledge/JournalResearchAnalysis.h"
#include "core/knowledge/JournalSourceSelection.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QSet>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

class AppEnvironment;

// The state of the "Assistance locale" sheet: up to 20 chosen notes and memos analysed on this
// computer into an extractive summary, the passages answering a question, or link proposals.
// Saving and linking go through the presenter's actions. Main thread only.
class JournalResearchModel : public QObject {
    Q_OBJECT
public:
    using SourceID = JournalResearchAnalysis::SourceID;
    using Mode = JournalResearchAnalysis::Mode;
    using Output = JournalResearchAnalysis::Output;
    using Link = JournalResearchAnalysis::Link;

    struct Actions {
        std::function<void(const JournalLinkedContent &)> onOpen;
        std::function<QFuture<void>(const QString &text, const JournalKnowledge &, bool)> onSave;
        std::function<QFuture<void>(const JournalEntryFile &, const JournalEntryFile &,
                                    const QString &)>
            onLink;
    };

    struct NoteRow {
        JournalSummary note;
        bool isSelected = false;
    };
    struct MemoRow {
        JournalVoiceSummary memo;
        bool isSelected = false;
    };

    // isLocked: whether the application is locked now; later changes come through setLocked.
    JournalResearchModel(AppEnvironment &environment, Actions actions, bool isLocked,
                         QObject *parent = nullptr);
    ~JournalResearchModel() override;

    const QSet<SourceID> &selected() const { return m_selected; }
    Mode mode() const { return m_mode; }
    const QString &search() const { return m_search; }
    const QString &question() const { return m_question; }
    const std::optional<Output> &output() const { return m_output; }
    bool isRunning() const { return m_running; }
    bool isSaving() const { return m_saving; }
    bool hasFailed() const { return m_failed; }
    const std::optional<JournalSourceSelection> &source() const { return m_source; }
    // "Le lien n’a pas pu être ajouté." or "La note n’a pas pu être enregistrée."; empty when
    // nothing failed.
    QString failureText() const;

    void setMode(Mode mode);
    void setSearch(const QString &search);
    void setQuestion(const QString &question);
    void setLocked(bool locked);
    void clearSource();

    QList<JournalSummary> researchNotes() const;
    QList<NoteRow> noteRows() const;
    QList<MemoRow> memoRows() const;
    // A row not chosen cannot be chosen while 20 are.
    bool canToggle(const SourceID &id) const;
    void toggle(const SourceID &id);
    void reset();
    bool canRun() const;
    void run();
    void openExcerpt(const JournalResearch::Excerpt &excerpt);
    void saveNote();
    void addLink(const Link &link);

Q_SIGNALS:
    void changed();
    void outputChanged();
    void dismissRequested();

private:
    void knowledgeRevised();
    void finishRun();
    void finishSave();
    void finishLink();

    AppEnvironment &m_environment;
    Actions m_actions;
    bool m_locked = false;
    QSet<SourceID> m_selected;
    Mode m_mode = Mode::summary;
    QString m_search;
    QString m_question;
    std::optional<Output> m_output;
    bool m_running = false;
    bool m_saving = false;
    bool m_failed = false;
    std::optional<JournalSourceSelection> m_source;
    std::shared_ptr<std::atomic_bool> m_workerCancelled;
    QFutureWatcher<Output> m_worker;
    QFutureWatcher<void> m_saveWatcher;
    QFutureWatcher<void> m_linkWatcher;
};

} // namespace brivalen
