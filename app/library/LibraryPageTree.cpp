/*
 * Arranges a flat list of journal summaries into the folder tree of the sidebar and answers
 * questions about its rows. The constructor collects the paths of the existing folders, files each
 * page and folder under its parent path, then sorts each group of siblings. Later reads are
 * lookups of indexes into the stored summaries, which do not change after construction. The static
 * functions need no tree: they decide order, depth limits and where a drop on a row lands.
 */
#include "app/library/LibraryPageTree.h"

#include "app/shell/AppLanguageState.h"

#include "core/foundation/NaturalOrder.h"

#include <algorithm>

namespace brivalen {

namespace {

bool isTreeKind(JournalDocument::Kind kind)
{
    return kind == JournalDocument::Kind::page || kind == JournalDocument::Kind::folder;
}

// The path that the folder's children carry as their parents: folder B inside A gives [A, B].
QList<QUuid> ownPath(const JournalSummary &folder)
{
    QList<QUuid> path = summaryFolders(folder);
    path.append(folder.file.id);
    return path;
}

const NaturalOrder &collator()
{
    // Each thread builds this on its first call, from the locale of that moment, and reuses it, so
    // a sort does not build one for each comparison.
    static thread_local const NaturalOrder order(appLocale());
    return order;
}

} // namespace

LibraryPageTree::LibraryPageTree(const QList<JournalSummary> &summaries)
    : m_summaries(summaries)
{
    // Needs its own pass: a child can come before its folder in the list, and effectiveParentPath
    // must know all the folders.
    for (const JournalSummary &summary : m_summaries) {
        if (summaryKind(summary) == JournalDocument::Kind::folder)
            m_folderPaths.insert(ownPath(summary));
    }
    // Titles are computed once and share the indexes of m_summaries; entries outside the tree keep
    // an empty slot so that the indexes match.
    QList<QString> titles(m_summaries.size());
    for (qsizetype i = 0; i < m_summaries.size(); ++i) {
        const JournalSummary &summary = m_summaries[i];
        if (!isTreeKind(summaryKind(summary)))
            continue;
        titles[i] = summaryTitle(summary);
        m_children[effectiveParentPath(summary)].append(i);
    }
    for (QList<qsizetype> &children : m_children) {
        std::sort(children.begin(), children.end(), [&](qsizetype a, qsizetype b) {
            return treeOrder(m_summaries[a], titles[a], m_summaries[b], titles[b]);
        });
    }
}

QList<JournalSummary> LibraryPageTree::children(const QList<QUuid> &parent) const
{
    QList<JournalSummary> nodes;
    for (const qsizetype index : childIndexes(parent))
        nodes.append(m_summaries[index]);
    return nodes;
}

const QList<qsizetype> &LibraryPageTree::childIndexes(const QList<QUuid> &parent) const
{
    // Static, so the returned reference stays valid when the parent has no children.
    static const QList<qsizetype> none;
    const auto found = m_children.constFind(parent);
    return found == m_children.cend() ? none : *found;
}

QList<QUuid> LibraryPageTree::effectiveParentPath(const JournalSummary &summary) const
{
    const QList<QUuid> folders = summaryFolders(summary);
    // For [A, B], both [A] and [A, B] must exist. If either is missing, the node moves to the root
    // and stays visible.
    for (qsizetype length = 1; length <= folders.size(); ++length) {
        if (!m_folderPaths.contains(folders.first(length)))
            return {};
    }
    return folders;
}

qsizetype LibraryPageTree::nodeCount() const
{
    qsizetype count = 0;
    for (const QList<qsizetype> &children : m_children)
        count += children.size();
    return count;
}

bool LibraryPageTree::treeOrder(const JournalSummary &a, const QString &titleA,
                                const JournalSummary &b, const QString &titleB)
{
    const std::optional<qint64> positionA = a.document ? a.document->position : std::nullopt;
    const std::optional<qint64> positionB = b.document ? b.document->position : std::nullopt;
    if (positionA.has_value() != positionB.has_value())
        return positionA.has_value();
    // Here both positions are set or both are missing; two missing ones compare as 0 and 0 and
    // fall through to the next rule.
    if (positionA.value_or(0) != positionB.value_or(0))
        return positionA.value_or(0) < positionB.value_or(0);
    const bool folderA = summaryKind(a) == JournalDocument::Kind::folder;
    const bool folderB = summaryKind(b) == JournalDocument::Kind::folder;
    if (folderA != folderB)
        return folderA;
    const int titles = collator().compare(titleA, titleB);
    if (titles != 0)
        return titles < 0;
    return a.file.filename < b.file.filename;
}

bool LibraryPageTree::isGroup(const JournalSummary &summary, const QList<QUuid> &parents)
{
    return summaryKind(summary) == JournalDocument::Kind::folder &&
           parents.size() <= maximumGroupParents;
}

bool LibraryPageTree::canCreateSubfolder(const QList<QUuid> &folderPath)
{
    // The folder's own path is the parent path of a new subfolder. A folder with 10 parents has a
    // path of 11 and passes; one with 11 parents is itself a group but has a path of 12 and fails.
    return folderPath.size() <= maximumGroupParents;
}

std::optional<SidebarItem> LibraryPageTree::leafRowSelection(const JournalSummary &summary,
                                                             const QList<QUuid> &parents)
{
    if (summaryKind(summary) != JournalDocument::Kind::folder)
        return std::nullopt;
    QList<QUuid> path = parents;
    path.append(summary.file.id);
    return SidebarItem::folder(path);
}

// With an inside zone and a height of 40, y below 10 is before, above 30 is after, and 10 to 30 is
// inside. Without one, the row splits at 20.
TreeDropZone LibraryPageTree::dropZone(double y, double height, bool hasInside)
{
    if (!hasInside)
        return y < height / 2 ? TreeDropZone::before : TreeDropZone::after;
    if (y < height / 4)
        return TreeDropZone::before;
    if (y > 3 * height / 4)
        return TreeDropZone::after;
    return TreeDropZone::inside;
}

std::optional<TreeInsertionTarget>
LibraryPageTree::insertionTarget(TreeDropZone zone, const JournalSummary &summary,
                                 const QList<QUuid> &parents, const QList<JournalSummary> &siblings)
{
    switch (zone) {
    case TreeDropZone::inside:
        return std::nullopt;
    case TreeDropZone::before:
        return TreeInsertionTarget{parents, summary.file.id};
    case TreeDropZone::after: {
        // The id alone is not enough to find the row when two files carry the same one.
        const auto self = std::find_if(siblings.cbegin(), siblings.cend(), [&](const auto &s) {
            return s.file.id == summary.file.id && s.file.filename == summary.file.filename &&
                   s.file.directory == summary.file.directory;
        });
        // The last sibling, or a row not found among them, sends the page to the end.
        if (self == siblings.cend() || self + 1 == siblings.cend())
            return TreeInsertionTarget{parents, std::nullopt};
        return TreeInsertionTarget{parents, (self + 1)->file.id};
    }
    }
    return std::nullopt;
}

} // namespace brivalen
