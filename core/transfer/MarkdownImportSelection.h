#pragma once

#include "core/foundation/CancellationError.h"
#include "core/foundation/FileSystem.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace brivalen {

// The notes of a Markdown import, found in the files and folders the user picked: each with the
// chain of folder names it came from (the picked folder, then the folders below it down to the
// note's own), the folder that bounds its local references, and the identifier its page will
// get. Only metadata is read; links are never followed and hidden files are skipped.
struct MarkdownImportSelection {
    static constexpr qsizetype maximumNotes = 1000;

    // The notes, unique, in the order of their paths (code points of their composed forms).
    QStringList files;
    // For a note found in a picked folder: that folder's name, then the folders below it.
    QHash<QString, QStringList> sourceFolders;
    // For every note: the picked folder it was found in, else the folder holding it.
    QHash<QString, QString> sourceRoots;
    // For every note, by its cleaned path: the identifier of its future page.
    QHash<QString, QUuid> noteIDs;
    // More than maximumNotes notes were found: files is then empty.
    bool tooManyNotes = false;

    bool operator==(const MarkdownImportSelection &) const = default;

    // ".md" or ".markdown", in any letter case.
    static bool isMarkdownName(const QString &name);
    // Walks the picks in order. A picked link to a folder is walked as that folder; inside the
    // walk, links, hidden entries and unreadable folders are passed over without a message.
    static MarkdownImportSelection scan(const QStringList &roots, FileSystem &fileSystem,
                                        const CancellationCheck &isCancelled = {});
};

} // namespace brivalen
