#pragma once

#include "app/library/LibraryNavigation.h"
#include "core/journal/JournalEntryFile.h"
#include "core/notes/JournalSummary.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace brivalen {

// The page tree of the library window over its journal summaries: the children of a folder and
// the order of siblings, the rows the sidebar draws, the folders a page or folder may move to,
// how a folder's place is written, and the nesting rule (no document under more than 12
// folders). Pure: every answer is computed from the summaries it was built with; the children of
// every folder are sorted once, on first use, and then read for each drawing.
class JournalPageTree {
public:
    using FolderPath = QList<QUuid>;

    static constexpr qsizetype maximumDepth = 12;
    // Folders are drawn as groups while their parent path has at most this many identifiers;
    // deeper ones are drawn as leaf rows.
    static constexpr qsizetype maximumGroupParents = maximumDepth - 1;

    explicit JournalPageTree(QList<JournalSummary> summaries);

    const QList<JournalSummary> &summaries() const { return m_summaries; }

    // The kind of a summary: its document's, else page under "pages/", else journal entry.
    static JournalDocument::Kind kind(const JournalSummary &summary);
    static bool isTreeItem(const JournalSummary &summary);
    // The folder path of a summary (empty without a document) and a folder's own path.
    static FolderPath folderPath(const JournalSummary &summary);
    static FolderPath ownPath(const JournalSummary &summary);
    // Whether a stands before b among siblings.
    static bool treeOrder(const JournalSummary &a, const JournalSummary &b);

    // The first summary of that very revision file.
    const JournalSummary *summaryOf(const JournalEntryFile &file) const;
    // The own paths of every folder.
    QSet<FolderPath> folderPaths() const;
    // The path under which the tree shows a summary: its folder path when every ancestor
    // exists, else the root.
    static FolderPath effectiveParents(const JournalSummary &summary,
                                       const QSet<FolderPath> &folderPaths);
    // The nodes (pages and folders) whose effective parent path is the given one, in tree order.
    QList<JournalSummary> treeChildren(const FolderPath &path) const;
    // The same children as indexes into summaries().
    const QList<qsizetype> &childIndexes(const FolderPath &path) const;
    // The number of pages and folders in the tree.
    qsizetype nodeCount() const;
    // The sibling after the row among its siblings (matched by its whole file); none for the
    // last one or a row that is not among them.
    static std::optional<QUuid> successor(const JournalSummary &row,
                                          const QList<JournalSummary> &siblings);

    // A folder drawn as a group (with children, a disclosure and an inside drop region).
    static bool isGroup(const JournalSummary &summary, const FolderPath &parents);
    // Whether a sub-folder of the folder at this path would still be drawn as a group.
    static bool canCreateSubfolder(const FolderPath &folderPath);
    // What a click on a leaf row selects: a folder too deep for a group is selected as a folder;
    // none for a page, which is opened.
    static std::optional<SidebarItem> leafRowSelection(const JournalSummary &summary,
                                                       const FolderPath &parents);

    // The folders offered as destinations, sorted by their place text; without the moved folder
    // and what lies inside it when a folder is moving.
    QList<JournalSummary>
    moveDestinations(const std::optional<JournalEntryFile> &movingFolder) const;
    static bool isMoveDestination(const JournalSummary &folder, const QSet<FolderPath> &folderPaths,
                                  const std::optional<JournalEntryFile> &movingFolder);
    // "Voyages › Italie › Rome".
    QString folderPathTitle(const JournalSummary &folder) const;
    // The titles of the folders of a path joined by " › ".
    QString folderTitles(const FolderPath &path) const;
    // Whether the document (a folder when isFolder) may go under the destination without any
    // document of its subtree ending under more than 12 folders, and without an unreadable one.
    bool canMoveSubtree(const JournalEntryFile &file, const FolderPath &destination,
                        bool isFolder) const;

    // The children of the destination in their new order: the moved document before the
    // sibling given, or last when that sibling is none or gone.
    QList<QUuid> newOrder(const JournalEntryFile &file, const FolderPath &destination,
                          const std::optional<QUuid> &before) const;
    // The sibling right after the document where the tree shows it; none for the last one.
    std::optional<QUuid> nextSibling(const JournalSummary &summary) const;
    // The own path of the folder with that id; the root when none is given or it is gone.
    FolderPath destinationPath(const std::optional<QUuid> &folder) const;

private:
    struct Index {
        QSet<FolderPath> folderPaths;
        QHash<FolderPath, QList<qsizetype>> children;
        qsizetype nodeCount = 0;
    };
    const Index &index() const;

    QList<JournalSummary> m_summaries;
    mutable std::shared_ptr<const Index> m_index;
};

} // namespace brivalen
