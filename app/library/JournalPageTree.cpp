#include "app/library/JournalPageTree.h"

#include "markdown/JournalMarkdown.h"

#include "core/foundation/NaturalOrder.h"
#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace brivalen {
namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("LibraryView", text);
}

const NaturalOrder &standardCollator()
{
    static thread_local const NaturalOrder order;
    return order;
}

bool isLineBreak(QChar character)
{
    const char16_t code = character.unicode();
    return (code >= 0x0A && code <= 0x0D) || code == 0x85 || code == 0x2028 || code == 0x2029;
}

// The first non-empty line of a Markdown text as plain text; none without one.
std::optional<QString> firstLineTitle(const QString &text)
{
    qsizetype start = 0;
    for (qsizetype index = 0; index <= text.size(); ++index) {
        if (index < text.size() && !isLineBreak(text.at(index)))
            continue;
        if (index > start)
            return JournalMarkdown::plainText(text.mid(start, index - start));
        start = index + 1;
    }
    return std::nullopt;
}

bool startsWith(const QList<QUuid> &path, const QList<QUuid> &prefix)
{
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

} // namespace

JournalPageTree::JournalPageTree(QList<JournalSummary> summaries)
    : m_summaries(std::move(summaries))
{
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

QString JournalPageTree::summaryTitle(const JournalSummary &summary)
{
    if (summary.unreadable)
        return translated("Souvenir illisible");
    if (kind(summary) == JournalDocument::Kind::folder)
        return summary.text;
    if (summary.displayTitle && !summary.displayTitle->isEmpty())
        return *summary.displayTitle;
    if (const std::optional<QString> line = firstLineTitle(summary.text))
        return *line;
    if (summary.attachmentFilename)
        return *summary.attachmentFilename;
    if (summary.boardTitle)
        return *summary.boardTitle;
    if (summary.hasAudio)
        return translated("Entrée audio");
    return translated("Note manuscrite");
}

bool JournalPageTree::treeOrder(const JournalSummary &a, const JournalSummary &b)
{
    const std::optional<qint64> positionA = a.document ? a.document->position : std::nullopt;
    const std::optional<qint64> positionB = b.document ? b.document->position : std::nullopt;
    if (positionA.has_value() != positionB.has_value())
        return positionA.has_value();
    if (positionA && *positionA != *positionB)
        return *positionA < *positionB;
    const bool folderA = kind(a) == JournalDocument::Kind::folder;
    const bool folderB = kind(b) == JournalDocument::Kind::folder;
    if (folderA != folderB)
        return folderA;
    const int titles = standardCollator().compare(summaryTitle(a), summaryTitle(b));
    if (titles != 0)
        return titles < 0;
    return a.file.filename < b.file.filename;
}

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
    QSet<FolderPath> paths;
    for (const JournalSummary &summary : m_summaries) {
        if (kind(summary) == JournalDocument::Kind::folder)
            paths.insert(ownPath(summary));
    }
    return paths;
}

JournalPageTree::FolderPath JournalPageTree::effectiveParents(const JournalSummary &summary,
                                                              const QSet<FolderPath> &folderPaths)
{
    const FolderPath path = folderPath(summary);
    for (qsizetype length = 1; length <= path.size(); ++length) {
        if (!folderPaths.contains(path.first(length)))
            return {};
    }
    return path;
}

QList<JournalSummary> JournalPageTree::treeChildren(const FolderPath &path) const
{
    const QSet<FolderPath> paths = folderPaths();
    QList<JournalSummary> children;
    for (const JournalSummary &summary : m_summaries) {
        if (isTreeItem(summary) && effectiveParents(summary, paths) == path)
            children.append(summary);
    }
    std::stable_sort(children.begin(), children.end(), treeOrder);
    return children;
}

QList<JournalSummary>
JournalPageTree::moveDestinations(const std::optional<JournalEntryFile> &movingFolder) const
{
    QHash<QUuid, int> counts;
    for (const JournalSummary &summary : m_summaries) {
        if (kind(summary) == JournalDocument::Kind::folder && !summary.unreadable)
            ++counts[summary.file.id];
    }
    QList<JournalSummary> folders;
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
    for (const JournalSummary &child : treeChildren(destination)) {
        if (child.file.id != file.id)
            order.append(child.file.id);
    }
    const qsizetype index = before ? order.indexOf(*before) : -1;
    order.insert(index < 0 ? order.size() : index, file.id);
    return order;
}

std::optional<QUuid> JournalPageTree::nextSibling(const JournalSummary &summary) const
{
    const QList<JournalSummary> siblings = treeChildren(folderPath(summary));
    for (qsizetype index = 0; index < siblings.size(); ++index) {
        if (siblings.at(index).file == summary.file)
            return index + 1 < siblings.size() ? std::optional(siblings.at(index + 1).file.id)
                                               : std::nullopt;
    }
    return std::nullopt;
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
