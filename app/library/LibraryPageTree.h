#pragma once

#include "app/library/LibraryNavigation.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <optional>

namespace brivalen {

// Where a page dragged over a tree row goes: among the row's siblings before a given one (or at
// the end without one), or into a folder.
struct TreeInsertionTarget {
    QList<QUuid> parents;
    std::optional<QUuid> before;
    bool operator==(const TreeInsertionTarget &) const = default;
};

enum class TreeDropZone { before, inside, after };

// The pages and folders of the journal as the sidebar shows them: each node under its parent path,
// children in tree order. Built once from the summaries, then read for each drawing.
class LibraryPageTree {
public:
    // Folders are drawn as groups while their parent path has at most this many identifiers;
    // deeper ones are drawn as leaf rows.
    static constexpr qsizetype maximumGroupParents = 11;

    explicit LibraryPageTree(const QList<JournalSummary> &summaries);

    // The nodes whose parent path equals the given one, in tree order.
    QList<JournalSummary> children(const QList<QUuid> &parent) const;
    // Indexes into the summaries given at construction.
    const QList<qsizetype> &childIndexes(const QList<QUuid> &parent) const;
    const QList<JournalSummary> &summaries() const { return m_summaries; }
    // The parent path a node is shown under: its folders when every leading part of them is an
    // existing folder's path, else the root.
    QList<QUuid> effectiveParentPath(const JournalSummary &summary) const;
    qsizetype nodeCount() const;

    // Tree order: explicit positions first, ascending; then folders before pages; then titles in
    // the order of a file browser; then file names.
    static bool treeOrder(const JournalSummary &a, const QString &titleA, const JournalSummary &b,
                          const QString &titleB);

    // A folder drawn as a group (with children, a disclosure and an inside drop zone).
    static bool isGroup(const JournalSummary &summary, const QList<QUuid> &parents);
    // Whether a sub-folder of the folder at this path would still be drawn as a group.
    static bool canCreateSubfolder(const QList<QUuid> &folderPath);
    // What a click on a leaf row does: a folder too deep for a group is selected as a folder,
    // a page is opened.
    static std::optional<SidebarItem> leafRowSelection(const JournalSummary &summary,
                                                       const QList<QUuid> &parents);

    // The drop zone at height y of a row of height h.
    static TreeDropZone dropZone(double y, double height, bool hasInside);
    // The insertion target of a drop zone of a row among its siblings (none for inside).
    static std::optional<TreeInsertionTarget>
    insertionTarget(TreeDropZone zone, const JournalSummary &summary, const QList<QUuid> &parents,
                    const QList<JournalSummary> &siblings);

private:
    QList<JournalSummary> m_summaries;
    QSet<QList<QUuid>> m_folderPaths;
    QHash<QList<QUuid>, QList<qsizetype>> m_children;
};

} // namespace brivalen
