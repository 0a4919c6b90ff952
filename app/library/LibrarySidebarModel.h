#pragma once

#include "app/library/LibraryPageTree.h"
#include "app/library/LibraryWindowState.h"

#include <QStandardItemModel>

namespace brivalen {

// The sidebar as one tree model: the fixed destinations, the "Pages" root with the page and folder
// tree, the tags, the collections and the recent entries. Rows carry their sidebar item; which row
// is selected is never stored here: the view asks the state for it.
class LibrarySidebarModel : public QStandardItemModel {
    Q_OBJECT

public:
    // What a click on a row does.
    enum class Action {
        none,
        select,    // selectSidebarItem with the row's item
        openPage,  // openPage with the row's file
        workspace, // the knowledge workspace sheet
        capture,   // the quick-capture sheet
        manage,    // the tags and collections sheet
        calendar,  // showCalendarDestination, even when already shown
        reminders,
    };
    Q_ENUM(Action)

    enum Role {
        ActionRole = Qt::UserRole + 1,
        ItemRole,    // index into items()
        SummaryRole, // index into the summaries of the tree, -1 for other rows
        ParentsRole, // index into the parent paths of tree rows
        FolderRole,  // true on folder rows drawn as groups
        HeaderRole,  // true on section headers
    };

    explicit LibrarySidebarModel(QObject *parent = nullptr);

    void rebuild(const LibraryWindowState &state, const QStringList &tags,
                 const QStringList &collections);

    // The row that stands for an item, invalid when none does.
    QModelIndex indexOf(const SidebarItem &item) const;
    std::optional<SidebarItem> itemAt(const QModelIndex &index) const;
    Action actionAt(const QModelIndex &index) const;
    std::optional<JournalSummary> summaryAt(const QModelIndex &index) const;
    QList<QUuid> parentsAt(const QModelIndex &index) const;
    const LibraryPageTree &tree() const { return *m_tree; }

private:
    QStandardItem *addRow(QStandardItem *parent, const QString &title, const QString &symbol,
                          Action action, const std::optional<SidebarItem> &item,
                          const QString &objectName);
    void addTreeNodes(QStandardItem *parent, const QList<QUuid> &parents,
                      const LibraryWindowState &state);

    std::unique_ptr<LibraryPageTree> m_tree;
    QList<SidebarItem> m_items;
    QList<QList<QUuid>> m_parents;
    QHash<SidebarItem, QPersistentModelIndex> m_indexes;
};

} // namespace brivalen
