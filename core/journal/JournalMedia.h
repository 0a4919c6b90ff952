#pragma once

#include "core/journal/JournalEntry.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace brivalen {

class VaultJSONReader;

// The media of one entry, stored apart from its revision as a binary property list.
struct JournalMediaPayload {
    // The largest payload file written or read.
    static constexpr qsizetype maximumBytes = JournalEntry::maximumFileBytes;

    std::optional<QByteArray> photo;
    std::optional<QList<QByteArray>> extraPhotos;
    std::optional<QList<JournalAttachment>> attachments;
    std::optional<QByteArray> handwriting;
    std::optional<JournalAudio> audio;

    static JournalMediaPayload of(const JournalEntry &entry);
    static const JournalMediaPayload &empty();

    bool isEmpty() const;
    bool equals(const JournalMediaPayload &other) const;
    // The entry rebuilt with these media by the construction rules (schema version included).
    JournalEntry attach(const JournalEntry &header) const;
    // The padded Base64 length of every blob, summed.
    qint64 estimatedEncodedSize() const;

    // The "bplist00" bytes of the payload.
    QByteArray encoded() const;
    // Reads a payload; refuses anything malformed, oversized or deeply nested with
    // JournalEntryError::invalidEntry (tooLarge above maximumBytes). When the bytes hold exactly
    // the expected media (an absent list and an empty one alike), the expected payload itself is
    // returned, its buffers shared rather than copied out of the bytes again.
    static JournalMediaPayload decode(const QByteArray &bytes,
                                      const JournalMediaPayload *expected = nullptr);

    // True when the payload file at the path holds exactly these media (an absent list and an
    // empty one alike). The file is read in bounded blocks where its objects lie, nothing is
    // decoded or copied out; anything unexpected answers false. No checksum is taken here.
    bool isStoredIn(const QString &path) const;

    bool operator==(const JournalMediaPayload &other) const { return equals(other); }
};

// The digest naming a payload file.
struct JournalMediaReference {
    QString digest;

    static bool isValidDigest(const QString &text);
    // Throws JournalEntryError::invalidEntry.
    void validate() const;
    bool operator==(const JournalMediaReference &) const = default;
};

// The summary of an entry's media kept in its revision file.
struct JournalMediaInventory {
    qint64 photoCount = 0;
    QStringList attachmentNames;
    bool hasHandwriting = false;
    std::optional<double> audioDuration;

    static JournalMediaInventory of(const JournalEntry &entry);
    QJsonObject toJSON() const;
    // Throws JournalEntryError::invalidEntry or invalidFilename.
    void validate() const;
    bool operator==(const JournalMediaInventory &) const = default;
};

// The revision file of an entry whose media are held apart: header, reference and inventory.
struct JournalMediaSnapshot {
    static constexpr int currentSchemaVersion = 5;

    int schemaVersion = currentSchemaVersion;
    JournalEntry header;
    JournalMediaReference media;
    JournalMediaInventory inventory;

    // Throws JournalEntryError.
    void validate() const;
    QByteArray encoded() const;
    // Decodes the four keys (schema version not checked here); throws JSONDecodingError.
    static JournalMediaSnapshot decode(const QByteArray &bytes);
    static JournalMediaSnapshot fromJSON(const VaultJSONReader &reader);
};

} // namespace brivalen
