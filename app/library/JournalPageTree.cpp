/*
 * Answers where pages and folders stand, which folders can take a moved one and how a folder's
 * place reads, all from one fixed list of summaries. The first question about children or folder
 * paths builds an index: tree items are grouped under their effective parent path and each group
 * is sorted. Later questions read that index, while searches by file or id and the move checks
 * walk the list itself. An empty path stands for the root throughout.
 */
#include "app/library/JournalPageTree.h"

#include "app/services/AppLanguageState.h"
#include "core/foundation/NaturalOrder.h"

#include <QHash>

#include <algorithm>

namespace brivalen {
namespace {

const NaturalOrder &standardCollator()
{
    static thread_local const NaturalOrder order(appLocale());
    return order;
}

// Equal paths count too: the direct children of a folder have a path equal to that folder's own.
// The size test comes first because std::equal reads as many elements of path as prefix has.
bool startsWith(const QList<QUuid> &path, const QList<QUuid> &prefix)
{
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

// Tree order with the titles already made.
bool precedesInTree(const JournalSummary &a, const QString &titleA, const JournalSummary &b,
                    const QString &titleB)
{
    const std::optional<qint64> positionA = a.document ? a.document->position : std::nullopt;
    const std::optional<qint64> positionB = b.document ? b.document->position : std::nullopt;
    // A placed document comes before one without a position. When neither has one, both read as 0
    // below and the next criteria decide: positions 3, 7 and none give the order 3, 7, none.
    if (positionA.has_value() != positionB.has_value())
        return positionA.has_value();
    if (positionA.value_or(0) != positionB.value_or(0))
        return positionA.value_or(0) < positionB.value_or(0);
    const bool folderA = a.kind() == JournalDocument::Kind::folder;
    const bool folderB = b.kind() == JournalDocument::Kind::folder;
    if (folderA != folderB)
        return folderA;
    const int titles = standardCollator().compare(titleA, titleB);
    if (titles != 0)
        return titles < 0;
    return a.file.filename < b.file.filename;
}

} // namespace

JournalPageTree::JournalPageTree(QList<JournalSummary> summaries)
    : m_summaries(std::move(summaries))
{
}

const JournalPageTree::Index &JournalPageTree::index() const
{
    if (m_index)
        return *m_index;
    auto built = std::make_shared<Index>();
    // A full pass of its own: a folder may be listed after its children, and effectiveParents()
    // would send those to the root if its path were not in the set yet.
    for (const JournalSummary &summary : m_summaries) {
        if (kind(summary) == JournalDocument::Kind::folder)
            built->folderPaths.insert(ownPath(summary));
    }
    // Same length as the list, so one index serves both; journal entries leave their slot empty.
    // Titles are made here once instead of at each comparison of the sort.
    QList<QString> titles(m_summaries.size());
    for (qsizetype i = 0; i < m_summaries.size(); ++i) {
        const JournalSummary &summary = m_summaries.at(i);
        if (!isTreeItem(summary))
            continue;
        titles[i] = summaryTitle(summary);
        built->children[effectiveParents(summary, built->folderPaths)].append(i);
        ++built->nodeCount;
    }
    for (QList<qsizetype> &children : built->children) {
        std::stable_sort(children.begin(), children.end(), [&](qsizetype a, qsizetype b) {
            return precedesInTree(m_summaries.at(a), titles.at(a), m_summaries.at(b), titles.at(b));
        });
    }
    m_index = std::move(built);
    return *m_index;
}

JournalDocument::Kind JournalPageTree::kind(const JournalSummary &summary)
{
    return summary.kind();
}

bool JournalPageTree::isTreeItem(const JournalSummary &summary)
{
    return kind(summary) != JournalDocument::Kind::journal;
}

JournalPageTree::FolderPath JournalPageTree::folderPath(const JournalSummary &summary)
{
    return summary.document ? summary.document->folders : FolderPath();
}

JournalPageTree::FolderPath JournalPageTree::ownPath(const JournalSummary &summary)
{
    FolderPath path = folderPath(summary);
    path.append(summary.file.id);
    return path;
}

bool JournalPageTree::treeOrder(const JournalSummary &a, const JournalSummary &b)
{
    return precedesInTree(a, summaryTitle(a), b, summaryTitle(b));
}

// The pointer leads into this tree's own list and must not be kept longer than the tree; null
// means no match.
const JournalSummary *JournalPageTree::summaryOf(const JournalEntryFile &file) const
{
    for (const JournalSummary &summary : m_summaries) {
        if (summary.file == file)
            return &summary;
    }
    return nullptr;
}

QSet<JournalPageTree::FolderPath> JournalPageTree::folderPaths() const
{
    return index().folderPaths;
}

JournalPageTree::FolderPath JournalPageTree::effectiveParents(const JournalSummary &summary,
                                                              const QSet<FolderPath> &folderPaths)
{
    const FolderPath path = folderPath(summary);
    // Each ancestor must exist at its exact place: for the path A, B the set must hold both A and
    // A, B. One gap sends the summary to the root, not to its nearest remaining ancestor.
    for (qsizetype length = 1; length <= path.size(); ++length) {
        if (!folderPaths.contains(path.first(length)))
            return {};
    }
    return path;
}

QList<JournalSummary> JournalPageTree::treeChildren(const FolderPath &path) const
{
    QList<JournalSummary> children;
    const QList<qsizetype> &indexes = childIndexes(path);
    children.reserve(indexes.size());
    for (const qsizetype i : indexes)
        children.append(m_summaries.at(i));
    return children;
}

const QList<qsizetype> &JournalPageTree::childIndexes(const FolderPath &path) const
{
    // A lasting empty list, so that a path without children can also return a reference.
    static const QList<qsizetype> none;
    const Index &built = index();
    const auto found = built.children.constFind(path);
    return found == built.children.cend() ? none : *found;
}

qsizetype JournalPageTree::nodeCount() const
{
    return index().nodeCount;
}

std::optional<QUuid> JournalPageTree::successor(const JournalSummary &row,
                                                const QList<JournalSummary> &siblings)
{
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        if (siblings.at(i).file == row.file)
            return i + 1 < siblings.size() ? std::optional(siblings.at(i + 1).file.id)
                                           : std::nullopt;
    }
    return std::nullopt;
}

bool JournalPageTree::isGroup(const JournalSummary &summary, const FolderPath &parents)
{
    return kind(summary) == JournalDocument::Kind::folder && parents.size() <= maximumGroupParents;
}

// The path given is the folder's own, which is the parent path of the new sub-folder: 11
// identifiers pass, 12 do not.
bool JournalPageTree::canCreateSubfolder(const FolderPath &folderPath)
{
    return folderPath.size() <= maximumGroupParents;
}

std::optional<SidebarItem> JournalPageTree::leafRowSelection(const JournalSummary &summary,
                                                             const FolderPath &parents)
{
    if (kind(summary) != JournalDocument::Kind::folder)
        return std::nullopt;
    // Built from the parents the caller gives for the row, which can differ from the summary's own
    // folder list when a missing ancestor has put it at the root.
    FolderPath path = parents;
    path.append(summary.file.id);
    return SidebarItem::folder(path);
}
QList<JournalSummary>
JournalPageTree::moveDestinations(const std::optional<JournalEntryFile> &movingFolder) const
{
    // Counted first, so that an id carried by two readable folders rules out both of them.
    QHash<QUuid, int> counts;
    for (const JournalSummary &summary : m_summaries) {
        if (kind(summary) == JournalDocument::Kind::folder && !summary.unreadable)
            ++counts[summary.file.id];
    }
    QList<JournalSummary> folders;
    // Only the folders kept here count as ancestors, so a folder below an unreadable or duplicated
    // one is refused by isMoveDestination().
    QSet<FolderPath> paths;
    for (const JournalSummary &summary : m_summaries) {
        if (kind(summary) == JournalDocument::Kind::folder && !summary.unreadable &&
            counts.value(summary.file.id) == 1) {
            folders.append(summary);
            paths.insert(ownPath(summary));
        }
    }
    QList<JournalSummary> destinations;
    for (const JournalSummary &folder : folders) {
        if (isMoveDestination(folder, paths, movingFolder))
            destinations.append(folder);
    }
    QHash<QString, QString> titles;
    for (const JournalSummary &folder : destinations)
        titles.insert(folder.file.filename, folderPathTitle(folder));
    std::stable_sort(destinations.begin(), destinations.end(),
                     [&](const JournalSummary &a, const JournalSummary &b) {
                         return standardCollator().compare(titles.value(a.file.filename),
                                                           titles.value(b.file.filename)) < 0;
                     });
    return destinations;
}

bool JournalPageTree::isMoveDestination(const JournalSummary &folder,
                                        const QSet<FolderPath> &folderPaths,
                                        const std::optional<JournalEntryFile> &movingFolder)
{
    // The own path ends with the folder's id, so the one test on the moving id refuses both that
    // folder and everything inside it. The size limit lets 11 identifiers through and stops 12.
    const FolderPath own = ownPath(folder);
    if (own.size() > maximumDepth - 1)
        return false;
    if (movingFolder && own.contains(movingFolder->id))
        return false;
    const FolderPath path = folderPath(folder);
    for (qsizetype length = 1; length <= path.size(); ++length) {
        if (!folderPaths.contains(path.first(length)))
            return false;
    }
    return true;
}

QString JournalPageTree::folderTitles(const FolderPath &path) const
{
    QStringList titles;
    for (const QUuid &id : path) {
        // The first folder with the id gives its title; an id without a folder is skipped, so A,
        // B, C with B missing reads "A › C".
        for (const JournalSummary &summary : m_summaries) {
            if (summary.file.id == id && kind(summary) == JournalDocument::Kind::folder) {
                titles.append(summary.text);
                break;
            }
        }
    }
    return titles.join(QStringLiteral(" \u203a "));
}

QString JournalPageTree::folderPathTitle(const JournalSummary &folder) const
{
    const QString above = folderTitles(folderPath(folder));
    return above.isEmpty() ? folder.text : above + QStringLiteral(" \u203a ") + folder.text;
}

bool JournalPageTree::canMoveSubtree(const JournalEntryFile &file, const FolderPath &destination,
                                     bool isFolder) const
{
    // Only a folder brings other documents with it; for a page nothing is checked, not even the
    // depth of the destination.
    if (!isFolder)
        return true;
    const JournalSummary *summary = summaryOf(file);
    FolderPath own = summary ? folderPath(*summary) : FolderPath();
    own.append(file.id);
    for (const JournalSummary &member : m_summaries) {
        const bool itself = member.file == file;
        const FolderPath path = folderPath(member);
        if (!itself && !startsWith(path, own))
            continue;
        if (member.unreadable)
            return false;
        // Number of folders above the member after the move. With the own path A, F, a document
        // under A, F, G and a destination of 10 folders, it is 10 + 1 + 3 - 2 = 12, still allowed;
        // a destination of 11 gives 13 and refuses the move.
        const qsizetype depth =
            itself ? destination.size() : destination.size() + 1 + path.size() - own.size();
        if (depth > maximumDepth)
            return false;
    }
    return true;
}

QList<QUuid> JournalPageTree::newOrder(const JournalEntryFile &file, const FolderPath &destination,
                                       const std::optional<QUuid> &before) const
{
    QList<QUuid> order;
    // The moved document is left out before the position is looked up, so a move within one folder
    // works too: for a, b, c with a moved before c, the list is b, c, the index 1, and the result
    // b, a, c.
    for (const JournalSummary &child : treeChildren(destination)) {
        if (child.file.id != file.id)
            order.append(child.file.id);
    }
    // A sibling that is gone gives -1, as does the moved document named as its own sibling; both
    // put it last.
    const qsizetype index = before ? order.indexOf(*before) : -1;
    order.insert(index < 0 ? order.size() : index, file.id);
    return order;
}

std::optional<QUuid> JournalPageTree::nextSibling(const JournalSummary &summary) const
{
    return successor(summary, treeChildren(effectiveParents(summary, index().folderPaths)));
}

JournalPageTree::FolderPath
JournalPageTree::destinationPath(const std::optional<QUuid> &folder) const
{
    if (!folder)
        return {};
    for (const JournalSummary &summary : m_summaries) {
        if (summary.file.id == *folder)
            return ownPath(summary);
    }
    return {};
}

} // namespace brivalen
