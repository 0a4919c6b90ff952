#pragma once

#include "core/foundation/CancellationError.h"
#include "core/foundation/FileSystem.h"
#include "core/foundation/WallClock.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalPhotoConverter.h"
#include "core/transfer/MarkdownImportSelection.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace brivalen {

// Prepares the notes of a Markdown import before anything is written: each note's text with its
// local images turned into JPEG photos of the page, the other local files it links to as
// attachments and its links to other notes of the import as note links, checked against every
// limit of a page and of the whole import.
class MarkdownImporter {
public:
    static constexpr qint64 maximumNoteBytes = 1000000;
    static constexpr qsizetype maximumImages = 10;
    static constexpr qint64 maximumImageFileBytes = 20000000;
    static constexpr int longestImageSide = 4096;
    static constexpr qsizetype maximumFolderDepth = 12;
    static constexpr qsizetype maximumFolderNameBytes = 200;
    static constexpr qint64 maximumImportBytes = 134217728;

    // One note ready to be written as a page.
    struct Prepared {
        QUuid id;
        QString text;
        // JPEG photos in order of first reference: the first is the page's photo.
        QList<QByteArray> images;
        QList<JournalAttachment> attachments;
        // Local references that matched nothing (or lost their anchor).
        int unresolved = 0;

        // The fields of the page it becomes: its identifier, text, photos and attachments.
        JournalEntry::Fields pageFields(const QDateTime &createdAt) const;
        bool operator==(const Prepared &) const = default;
    };

    MarkdownImporter(std::shared_ptr<const JournalPhotoConverter> converter,
                     FileSystemPointer fileSystem = {},
                     std::shared_ptr<const WallClock> clock = {});

    // Every note of the selection in its order; throws the first error met (JournalEntryError,
    // FileSystemError, or CancellationError checked before each note).
    QList<Prepared> prepareNotes(const MarkdownImportSelection &selection,
                                 const QList<QUuid> &destination,
                                 const CancellationCheck &isCancelled = {}) const;
    // One note, read whole as UTF-8 (a note that is not fails with FileSystemError EILSEQ).
    Prepared prepareNote(const QString &note, const QUuid &id, const QString &root,
                         const QHash<QString, QUuid> &noteIDs) const;
    // The file a relative reference of the note names inside its root: percent escapes decoded,
    // query and fragment ignored, names matched in composed form. Nothing for a reference with
    // a scheme or a host, an absolute or empty path, a NUL or bad UTF-8, one that leaves the root
    // or that passes through a symbolic link below it.
    std::optional<QString> localReference(const QString &reference, const QString &note,
                                          const QString &root) const;

private:
    QByteArray photo(const QString &path) const;
    QString located(const QString &root, const QStringList &components) const;

    std::shared_ptr<const JournalPhotoConverter> m_converter;
    FileSystemPointer m_fileSystem;
    std::shared_ptr<const WallClock> m_clock;
};

} // namespace brivalen
