#pragma once

#include "app/library/JournalDropArea.h"
#include "app/library/LibrarySidebarModel.h"

#include <QWidget>

class QMenu;
class QToolButton;
class QTreeView;

namespace brivalen {

class LibraryViewModel;
class LibraryWindowModel;

// The sidebar column: the new-item button and the resume button, the one tree of destinations,
// pages and folders, tags, collections and recent entries, and the trash and settings buttons.
// Its selection is computed from the window's state and written back through the state's
// selection operation.
class LibrarySidebarView : public QWidget {
    Q_OBJECT

public:
    explicit LibrarySidebarView(LibraryWindowModel &window, QWidget *parent = nullptr);

    QTreeView *tree() const { return m_tree; }
    LibrarySidebarModel &sidebarModel() { return *m_model; }
    // The options menu of a folder row, or the context menu of a page row.
    void fillFolderMenu(QMenu *menu, const QModelIndex &index);
    void fillPageMenu(QMenu *menu, const JournalSummary &summary);
    // The menu of a row, as its context menu and its options button show it: the folder menu for
    // a folder, the page menu for a page; nothing for rows without a document.
    void fillRowMenu(QMenu *menu, const QModelIndex &index);
    // What a click on a row does.
    void activate(const QModelIndex &index);
    // The row whose "…" options button shows now: the tree row under the pointer, else the
    // selected folder; invalid when none.
    QModelIndex optionsRow() const;

    // The rows' page drags and drops go through the window's drag context and drop operations.
    JournalItemViewDrag *drag() const { return m_drag; }
    // The drop place of a row: the "Pages" row moves to the top level, a tree row inserts before
    // or after itself or (a folder) takes the page inside, a tag or collection row labels it.
    std::optional<JournalDropPlace> dropPlace(const QModelIndex &index);
    SidebarDropTargets dropTargets() const;

Q_SIGNALS:
    void workspaceRequested();
    void captureRequested();
    void manageOrganizationRequested();
    void trashRequested();
    void settingsRequested();
    void moveRequested(const JournalSummary &summary);
    void deleteFolderRequested(const JournalSummary &summary);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void updateNewItemAvailability();
    // The buttons at the end of some rows: the two creation buttons of "Pages", the add buttons
    // of the tags and collections headers and the options button of one tree row. They lie over
    // the tree and follow its rows.
    void buildRowButtons();
    void placeRowButtons();
    void showRowOptions();
    QModelIndex topLevelRow(const QString &name) const;
    void syncSelection();
    void syncExpansion();

    // What the model was last built from; a change of anything else only redraws the rows. The
    // summaries are told apart by their shared data: every reload makes a new list.
    struct BuiltFrom {
        QList<JournalSummary> summaries;
        std::optional<QUuid> openedPage;
        bool loading = false;
        QStringList tags;
        QStringList collections;
        bool offersKnowledge = false;
        bool operator==(const BuiltFrom &other) const
        {
            return summaries.constData() == other.summaries.constData() &&
                   summaries.size() == other.summaries.size() && openedPage == other.openedPage &&
                   loading == other.loading && tags == other.tags &&
                   collections == other.collections &&
                   offersKnowledge == other.offersKnowledge;
        }
    };

    LibraryWindowModel &m_window;
    LibrarySidebarModel *m_model;
    QTreeView *m_tree;
    JournalItemViewDrag *m_drag;
    std::optional<BuiltFrom> m_builtFrom;
    QToolButton *m_newItem;
    QToolButton *m_resume;
    QToolButton *m_newPage = nullptr;
    QToolButton *m_newFolder = nullptr;
    QToolButton *m_addTag = nullptr;
    QToolButton *m_addCollection = nullptr;
    QToolButton *m_folderOptions = nullptr;
    QToolButton *m_pageOptions = nullptr;
    QMenu *m_optionsMenu = nullptr;
    // Compared without asking the tree, which may be half destroyed when its viewport goes.
    QObject *m_treeViewport = nullptr;
    QPersistentModelIndex m_optionsRow;
    // Where the pointer is over the tree's rows, none once it left them.
    std::optional<QPoint> m_hoverPoint;
    bool m_syncing = false;
};

} // namespace brivalen
