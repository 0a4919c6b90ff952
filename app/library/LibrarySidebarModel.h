#pragma once

#include "app/library/JournalPageTree.h"
#include "app/library/LibraryWindowState.h"

#include <QAbstractItemModel>

#include <vector>

namespace brivalen {

// Where a page drag over the sidebar is aimed now: a folder (the empty path is the "Pages" row),
// an insertion point among the children of a folder, or a tag or collection row.
struct SidebarDropTargets {
    struct Insertion {
        QList<QUuid> parents;
        std::optional<QUuid> before; // none: at the end of the folder
        bool operator==(const Insertion &) const = default;
    };
    std::optional<QList<QUuid>> folder;
    std::optional<Insertion> insertion;
    std::optional<SidebarItem> organization;
};

// How a row shows the drag over it: a tinted background (a folder or a tag or collection that
// takes the drop), a line at its top edge or at its bottom edge (an insertion point).
struct SidebarDropHighlight {
    bool background = false;
    bool lineBefore = false;
    bool lineAfter = false;
    bool operator==(const SidebarDropHighlight &) const = default;
};

// The sidebar as one tree model: the fixed destinations, the "Pages" root with the page and folder
// tree, the tags, the collections and the recent entries. Rows carry their sidebar item; which row
// is selected is never stored here: the view asks the state for it. A row keeps indexes into the
// window's summaries; its texts, dates and icons are made when a view asks for them.
class LibrarySidebarModel : public QAbstractItemModel {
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
        HintRole,    // true on the explanations of empty sections, drawn wrapped
        DateRole,    // the date line of a recent entry
        RecentRole,  // index into the summaries of a recent entry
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
    // Whether the row is a page or folder of the tree (not the "Pages" row, not a recent entry).
    bool isTreeNode(const QModelIndex &index) const;
    // The row's identity across rebuilds, for a drag that hovers it; empty for rows that take no
    // drop.
    QString dropKey(const QModelIndex &index) const;
    // The highlight of a row for the window's current drop targets. The line after a row is the
    // line before the next one; only the last row of a folder draws it at its own bottom edge.
    SidebarDropHighlight dropHighlight(const QModelIndex &index,
                                       const SidebarDropTargets &targets) const;
    const JournalPageTree &tree() const { return *m_tree; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row {
        QString title; // fixed rows; tree and recent rows take their summary's title
        QString symbol;
        QString objectName;
        Action action = Action::none;
        int item = -1;    // into m_items
        int summary = -1; // into the tree's summaries: a page or folder of the tree
        int parents = -1; // into m_parents
        int recent = -1;  // into the tree's summaries: a recent entry
        int parent = -1;  // the parent row, -1 at the top
        int position = 0; // among the parent's children
        bool folder = false;
        bool header = false;
        bool hint = false;
        bool current = false; // the page open in the window
        QList<int> children;
    };

    int addRow(int parent, const QString &title, const QString &symbol, Action action,
               const std::optional<SidebarItem> &item, const QString &objectName);
    void addTreeNodes(int parent, const QList<QUuid> &parents, const LibraryWindowState &state);
    int rowNumber(const QModelIndex &index) const;
    QString title(const Row &row) const;

    std::unique_ptr<JournalPageTree> m_tree;
    std::vector<Row> m_rows;
    QList<int> m_topRows;
    QList<SidebarItem> m_items;
    QList<int> m_rowsOfItems; // the row of each item
    QList<QList<QUuid>> m_parents;
    LibraryCalendar m_calendar;
    QLocale m_locale;
};

} // namespace brivalen
