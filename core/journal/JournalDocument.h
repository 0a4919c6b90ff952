#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace brivalen {

// The role of an entry in the tree of pages and folders: its kind, the folders that contain it
// from the outermost down, and its place among its siblings.
struct JournalDocument {
    enum class Kind { journal, page, folder };

    static constexpr qsizetype maximumFolders = 12;

    Kind kind = Kind::journal;
    QList<QUuid> folders;
    std::optional<qint64> position;

    static QString rawText(Kind kind);
    static std::optional<Kind> kindFromRawText(const QString &text);

    // Throws JournalEntryError::invalidEntry: more than 12 folders, a folder twice, the entry
    // itself among its folders, or a journal document inside a folder.
    void validate(const QUuid &entryID) const;

    bool operator==(const JournalDocument &) const = default;
};

} // namespace brivalen
