#pragma once

#include "core/journal/JournalDocument.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalOrganization.h"
#include "core/journal/OpenJournalSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace brivalen {

class VaultJSONReader;

struct JournalPlace {
    QString name;
    std::optional<double> latitude;
    std::optional<double> longitude;

    // Throws JournalEntryError::invalidEntry.
    void validate() const;
    bool operator==(const JournalPlace &other) const;
};

struct JournalAudio {
    static constexpr qsizetype maximumBytes = 16777216;
    static constexpr double maximumDuration = 1200;

    QByteArray data; // an MPEG-4 audio file
    double duration = 0;

    // Throws JournalEntryError::invalidEntry.
    void validate() const;
    bool operator==(const JournalAudio &) const = default;
};

struct JournalAttachment {
    static constexpr qsizetype maximumCount = 10;
    static constexpr qsizetype maximumBytes = 16777216;
    static constexpr qsizetype maximumTotalBytes = 25165824;

    QUuid id;
    QString filename;
    QByteArray data;

    static bool containsControlCharacter(const QString &text);
    // Throws JournalEntryError::invalidFilename or tooLarge.
    void validate() const;
    bool operator==(const JournalAttachment &other) const;
};

// What is written and attached in one journal entry: the same fields in each of its revisions,
// its local draft and each edit of it.
struct JournalEntryContent {
    QString text;
    std::optional<QByteArray> photo;
    std::optional<QList<QByteArray>> extraPhotos;
    std::optional<QList<JournalAttachment>> attachments;
    std::optional<JournalKnowledge> knowledge;
    std::optional<JournalPlace> place;
    std::optional<QByteArray> handwriting;
    std::optional<JournalDocument> document;
    std::optional<JournalOrganization> organization;
    std::optional<JournalAudio> audio;

    // The same content with empty extra-photo and attachment lists and an empty knowledge record
    // made absent, as entries and drafts store it.
    JournalEntryContent withoutEmptyValues() const;

    bool operator==(const JournalEntryContent &) const = default;
};

// One immutable revision of a journal entry, page or folder.
struct JournalEntry : JournalEntryContent {
    static constexpr qsizetype maximumExtraPhotos = 9;
    static constexpr qsizetype maximumPhotoBytes = 8388608;
    static constexpr qsizetype maximumHandwritingBytes = 2097152;
    static constexpr qsizetype maximumFileBytes = 50331648;
    static constexpr qsizetype maximumTextBytes = 1000000;
    static constexpr qsizetype maximumSupersedes = 64;

    int schemaVersion = 1;
    QUuid id;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QStringList> supersedes;
    std::optional<QDateTime> deletedAt;
    std::optional<OpenJournalSource> openSource;

    // The fields of a new value, the content and the chain optional; the construction rules drop
    // empty lists and an empty knowledge record and choose the schema version.
    struct Fields : JournalEntryContent {
        QUuid id;
        QDateTime createdAt;
        std::optional<QDateTime> updatedAt;
        std::optional<QStringList> supersedes;
        std::optional<QDateTime> deletedAt;
    };
    static JournalEntry make(Fields fields);
    // The schema version that the construction rules give for a knowledge record and supersedes.
    static int schemaVersionFor(const std::optional<JournalKnowledge> &knowledge, bool superseding);

    bool isTrashed() const { return deletedAt.has_value(); }
    QString directoryPath() const;

    // Throws JournalEntryError at the first broken rule.
    void validate(bool mediaHeldApart, std::optional<double> audioDuration) const;
    void validate() const;
    static void validateAttachments(const QList<JournalAttachment> &attachments);

    // The JSON bytes of the plain form (validated, at most 48 MiB); throws JournalEntryError or
    // JSONEncodingError.
    QByteArray encoded() const;
    // Reads the plain form; throws JournalEntryError (tooLarge, validation) or JSONDecodingError.
    static JournalEntry decode(const QByteArray &bytes);

    // The entry object (used in both revision forms); no validation.
    QJsonObject toJSON() const;
    static JournalEntry fromJSON(const VaultJSONReader &reader);

    bool operator==(const JournalEntry &other) const;
};

} // namespace brivalen
