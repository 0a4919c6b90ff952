#pragma once

#include "core/journal/JournalDocument.h"

#include <QHash>
#include <QString>
#include <QUuid>

namespace brivalen {

// The identity of one immutable revision file: entry id, digest, file name
// ("<uuid>.<64 hex digits>.entry") and its folder relative to the store ("" at the top,
// "journal/<id>", or "pages/<folder ids>/<id>").
struct JournalEntryFile {
    QUuid id;
    QString digest;
    QString filename;
    QString directory;

    // Parses a revision file name and its folder; throws JournalEntryError::invalidFilename.
    static JournalEntryFile make(const QString &filename, const QString &directory = {});
    static JournalEntryFile fromRelativePath(const QString &path);
    QString relativePath() const;

    // The folder of a document's revisions: "journal/<id>" or "pages/<folders...>/<id>".
    static QString directoryPath(JournalDocument::Kind kind, const QList<QUuid> &folders,
                                 const QUuid &entryID);
    static QString directoryPath(const JournalDocument &document, const QUuid &entryID)
    {
        return directoryPath(document.kind, document.folders, entryID);
    }

    // The canonical lower-case text of a UUID, and the strict reading of one.
    static QString uuidText(const QUuid &id);
    static std::optional<QUuid> parseLowerUuid(const QString &text);

    bool operator==(const JournalEntryFile &) const = default;
};

inline size_t qHash(const JournalEntryFile &file, size_t seed = 0)
{
    return qHashMulti(seed, file.id, file.digest, file.filename, file.directory);
}

} // namespace brivalen
