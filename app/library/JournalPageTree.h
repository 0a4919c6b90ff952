#pragma once

#include "core/journal/JournalEntryFile.h"
#include "core/notes/JournalSummary.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

namespace brivalen {

// The page tree of the library window over its journal summaries: the children of a folder and
// the order of siblings, the folders a page or folder may move to, how a folder's place is
// written, and the nesting rule (no document under more than 12 folders). Pure: every answer is
// computed from the summaries it was built with.
class JournalPageTree {
public:
    using FolderPath = QList<QUuid>;

    static constexpr qsizetype maximumDepth = 12;

    explicit JournalPageTree(QList<JournalSummary> summaries);

    const QList<JournalSummary> &summaries() const { return m_summaries; }

    // The kind of a summary: its document's, else page under "pages/", else journal entry.
    static JournalDocument::Kind kind(const JournalSummary &summary);
    static bool isTreeItem(const JournalSummary &summary);
    // The folder path of a summary (empty without a document) and a folder's own path.
    static FolderPath folderPath(const JournalSummary &summary);
    static FolderPath ownPath(const JournalSummary &summary);
    // The title of a note, page or folder wherever the window shows one.
    static QString summaryTitle(const JournalSummary &summary);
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
    QList<JournalSummary> treeChildren(const FolderPath &path) const;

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
    // The sibling right after the document in its folder; none for the last one.
    std::optional<QUuid> nextSibling(const JournalSummary &summary) const;
    // The own path of the folder with that id; the root when none is given or it is gone.
    FolderPath destinationPath(const std::optional<QUuid> &folder) const;

private:
    QList<JournalSummary> m_summaries;
};

} // namespace brivalen
