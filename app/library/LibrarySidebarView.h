#pragma once

#include "app/library/LibrarySidebarModel.h"

#include <QWidget>

class QMenu;
class QToolButton;
class QTreeView;

namespace brivalen {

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
    // What a click on a row does.
    void activate(const QModelIndex &index);

Q_SIGNALS:
    void workspaceRequested();
    void captureRequested();
    void manageOrganizationRequested();
    void trashRequested();
    void settingsRequested();
    void moveRequested(const JournalSummary &summary);
    void organizationEditRequested(const JournalSummary &summary);
    void trashPageRequested(const JournalSummary &summary);
    void deleteFolderRequested(const JournalSummary &summary);

private:
    void refresh();
    void syncSelection();
    void syncExpansion();

    LibraryWindowModel &m_window;
    LibrarySidebarModel *m_model;
    QTreeView *m_tree;
    QToolButton *m_newItem;
    QToolButton *m_resume;
    bool m_syncing = false;
};

} // namespace brivalen
