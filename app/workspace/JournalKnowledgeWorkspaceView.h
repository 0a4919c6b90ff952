#pragma once

#include "app/workspace/JournalKnowledgeWorkspaceModel.h"
#include "app/workspace/JournalSourcePreview.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QWidget;

namespace brivalen {

class JournalKnowledgeRowDelegate;
class JournalKnowledgeRowsModel;
class JournalMarkdownView;

// The sheet "Espace de travail": the notes and voice memos by section, searched by text and on
// request by meaning, in a list, a table or a kanban by status, with a preview pane; it opens the
// research assistant, the source preview and the saved-view editor. Every lasting change leaves
// through the presenter's actions.
class JournalKnowledgeWorkspaceView : public QDialog {
    Q_OBJECT
public:
    static constexpr int previewWidth = 330;
    static constexpr int kanbanColumnWidth = 210;

    // services: what the research sheet and the source preview it opens reach; they close when
    // the application locks.
    JournalKnowledgeWorkspaceView(AppEnvironment &environment,
                                  std::shared_ptr<const SentenceEmbedding> embedding,
                                  JournalKnowledgeWorkspaceModel::Actions actions,
                                  std::function<bool()> calendarsHaveReadPaths, QString language,
                                  JournalSourcePreview::Services services,
                                  QWidget *parent = nullptr);

    JournalKnowledgeWorkspaceModel &model() { return *m_model; }
    // Builds the server task list that the section "Tâches du serveur" shows; without it the
    // section says where the tasks are.
    void setServerTasks(std::function<QWidget *(QWidget *parent)> serverTasks);
    // The status menu of a note, as the table and the kanban show it.
    QMenu *statusMenu(const JournalSummary &note);
    // The four lists of the kanban, in status order.
    QList<QListView *> kanbanColumns() const { return m_kanban; }

private:
    void buildHeader(QWidget *header);
    void buildNotesArea();
    void buildPreview();
    // The texts set once, in the language in force; the sections and rows written again.
    void retranslate();
    void updateHeader();
    // The notes and memos the workspace lists, found on whichever thread calls.
    struct Listing {
        JournalKnowledgeWorkspace workspace;
        QList<JournalSummary> notes;
        QList<JournalVoiceSummary> memos;
    };
    static Listing listing(JournalKnowledgeWorkspace workspace);

    void updateNotes();
    // The search again after a keystroke or new semantic matches: on the pool, the list
    // replaced when the newest search's results arrive.
    void searchNotes();
    void showNotes(Listing listing);
    void updatePreview();
    void updateSheets();
    void fillList();
    void fillTable();
    void fillKanban();
    QStringList cardDetails(const JournalSummary &note) const;
    QStringList memoDetails(const JournalVoiceSummary &memo) const;
    // The number of caption lines of a card, without making them.
    int noteLineCount(const JournalSummary &note) const;
    int memoLineCount(const JournalVoiceSummary &memo) const;
    // What a row of the list or of a kanban column stands for (a note's index, or -1 - a memo's
    // index), none for a header or a position past the lists held.
    std::optional<int> heldEntry(std::optional<int> entry) const;
    std::optional<int> listEntry(int position) const;
    std::optional<int> kanbanEntry(qsizetype position, int at) const;
    // A row's caption lines, and their number found without making them.
    QStringList entryDetails(std::optional<int> entry) const;
    int entryLineCount(std::optional<int> entry) const;
    QString memoIdentifier(const JournalVoiceSummary &memo) const;
    void rowButton(const QList<JournalSummary> &notes, int row, const QString &id,
                   const QRect &rect, QWidget *viewport);
    void openSourcePassage(const JournalSummary &note);
    void showStatusFailure();

    AppEnvironment &m_environment;
    JournalSourcePreview::Services m_services;
    JournalKnowledgeWorkspaceModel *m_model;
    std::optional<JournalKnowledgeWorkspace> m_workspace;
    QList<JournalSummary> m_notes;
    QList<JournalVoiceSummary> m_memos;
    // Of the last listing asked for: the results of an earlier one are dropped.
    quint64 m_listingGeneration = 0;

    QLabel *m_sectionLabel;
    QComboBox *m_section;
    QLineEdit *m_search;
    QCheckBox *m_semantic;
    QToolButton *m_research;
    QWidget *m_building;
    QLabel *m_buildingLabel;
    QLabel *m_unavailable;
    QPushButton *m_allViews;
    QWidget *m_layoutRow;
    QLabel *m_layoutLabel;
    QButtonGroup *m_layouts;

    QStackedWidget *m_area;
    QWidget *m_empty;
    QLabel *m_emptyTitle;
    QLabel *m_tasksPlaceholder;
    std::function<QWidget *(QWidget *parent)> m_serverTasks;
    QWidget *m_tasksList = nullptr;
    QListView *m_list;
    JournalKnowledgeRowsModel *m_listModel;
    // What each row of the list stands for: a note (index), a memo (-1 - index) or a header.
    QList<std::optional<int>> m_listRows;
    QTableView *m_table;
    QStandardItemModel *m_tableModel;
    QWidget *m_kanbanPage;
    QList<QListView *> m_kanban;
    QList<QLabel *> m_kanbanTitles;
    QList<JournalKnowledgeRowsModel *> m_kanbanModels;
    // Per column: the memos (as -1 - index) then the notes shown there.
    QList<QList<int>> m_kanbanRows;

    QWidget *m_preview;
    QLabel *m_previewTitle;
    // The title of the note whose page is loading: shown with its body once the page is there.
    QString m_loadingPreviewTitle;
    QToolButton *m_previewClose;
    JournalMarkdownView *m_previewText;
    QPushButton *m_previewOpen;
    QPushButton *m_close;
    QPushButton *m_saveViewButton;

    QPointer<QDialog> m_saveView;
    QPointer<QDialog> m_researchSheet;
    QPointer<QDialog> m_sourceSheet;
    QPointer<QDialog> m_statusAlert;
    bool m_buttonHandled = false;
    bool m_updating = false;
};

} // namespace brivalen
