/*
 * Walks the picked folders depth first, collects the paths of their Markdown notes, then drops
 * repeats, sorts the paths and gives each a new page identifier. The recursive walk writes through
 * references straight into the list and the selection that scan holds, so a walk must not outlive
 * its turn in scan's loop. The cleaned path of a note is the key that ties the file list to the
 * maps.
 */
#include "core/transfer/MarkdownImportSelection.h"

#include "core/journal/JournalText.h"

#include <QFileInfo>

#include <algorithm>

namespace brivalen {

namespace {

struct Walk {
    FileSystem &fileSystem;
    const CancellationCheck &isCancelled;
    QString root;
    QStringList &found;
    MarkdownImportSelection &selection;

    // False once more notes than allowed are found: the walk of this pick stops.
    bool visit(const QString &folder, const QStringList &names)
    {
        if (isCancelled && isCancelled())
            throw CancellationError();
        QList<FolderEntry> entries;
        try {
            entries = fileSystem.list(folder, FileSystem::Hidden::skip);
        } catch (const FileSystemError &) {
            // An unreadable folder counts as empty; true lets the walk go on with its siblings.
            return true;
        }
        for (const FolderEntry &entry : entries) {
            const QString path = folder + QLatin1Char('/') + entry.name;
            if (entry.kind == FileKind::folder) {
                // The names are copied before they are extended, so the next sibling starts again
                // from this folder's own chain.
                if (!visit(path, QStringList(names) << entry.name))
                    return false;
            } else if (entry.kind == FileKind::regularFile &&
                       MarkdownImportSelection::isMarkdownName(entry.name)) {
                found.append(path);
                // A later pick that reaches the same note replaces these values: with /a/b picked
                // and then /a, the note /a/b/n.md goes from the names "b" to "a", "b".
                selection.sourceFolders.insert(path, names);
                selection.sourceRoots.insert(path, root);
            }
            if (found.size() > MarkdownImportSelection::maximumNotes)
                return false;
        }
        return true;
    }
};

bool isFolder(FileSystem &fileSystem, const QString &path)
{
    try {
        auto status = fileSystem.status(path);
        // The status of a link describes the link itself, so its target has to be looked up to
        // learn whether it is a folder.
        if (status && status->kind == FileKind::link)
            status = fileSystem.status(fileSystem.resolvedPath(path));
        return status && status->isFolder();
    } catch (const FileSystemError &) {
        return false;
    }
}

QString lastComponent(const QString &path)
{
    // Without a slash lastIndexOf gives -1, and mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

bool MarkdownImportSelection::isMarkdownName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = name.mid(dot + 1).toLower();
    return extension == QLatin1String("md") || extension == QLatin1String("markdown");
}

MarkdownImportSelection MarkdownImportSelection::scan(const QStringList &roots,
                                                      FileSystem &fileSystem,
                                                      const CancellationCheck &isCancelled)
{
    MarkdownImportSelection selection;
    QStringList found;
    for (const QString &pick : roots) {
        const QString root = cleanedPath(pick);
        if (isFolder(fileSystem, root)) {
            Walk walk{fileSystem, isCancelled, root, found, selection};
            walk.visit(root, {lastComponent(root)});
        } else if (isMarkdownName(lastComponent(root))) {
            found.append(root);
            selection.sourceRoots.insert(root, QFileInfo(root).absolutePath());
        }
    }

    found.removeDuplicates();
    std::stable_sort(found.begin(), found.end(), [](const QString &a, const QString &b) {
        return JournalText::compare(a, b) < 0;
    });
    // Identifiers are given before any note is read, so that a note can link to one that is
    // prepared after it.
    for (const QString &file : found)
        selection.noteIDs.insert(file, QUuid::createUuid());
    if (found.size() > maximumNotes) {
        selection.tooManyNotes = true;
        return selection;
    }
    selection.files = found;
    return selection;
}

} // namespace brivalen
