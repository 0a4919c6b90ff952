#pragma once

#include "core/journal/JournalEntry.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalOrganization.h"
#include "hashing/ChecksumProvider.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <utility>

namespace brivalen {

// A Markdown note of the open-journal mirror: the front matter with its known fields and custom
// lines, the body, the generated media block and the text its hash covers. The format is fixed to
// the byte: a note written here must be read by any other implementation.
class OpenJournalDocument {
public:
    static constexpr qsizetype maximumNoteBytes = 1098304;
    static constexpr qsizetype maximumFrontMatterBytes = 65536;

    struct GeneratedMedia {
        QString hash;    // the digest written in the opening marker
        QString payload; // the media lines
        QString body;    // the body before the block
        bool operator==(const GeneratedMedia &) const = default;
    };

    bool hasFrontMatter = false;
    QString body;
    QString customProperties;
    QHash<QString, QString> fields; // raw values of the known keys present
    QString unsignedText;           // what the hash covers
    std::optional<GeneratedMedia> generatedMedia;

    // The first components a note path may start with, in scan order.
    static const QStringList &roots();
    static const QSet<QString> &knownFields();
    // 2 to 14 components, the first "Notes" or "Journal", none empty or hidden, each at most 240
    // UTF-8 bytes without backslash or control character, extension "md" or "txt" in any case.
    static bool isNotePath(const QString &path);

    // The note bytes of an entry published from the revision named base at path. Throws
    // JournalEntryError::tooLarge over maximumNoteBytes.
    static QByteArray render(const JournalEntry &entry, const QString &base, const QString &path,
                             const QString &body, const QStringList &media,
                             const ChecksumProvider &checksum);
    // Throws JournalEntryError (invalidEntry, tooLarge).
    static OpenJournalDocument parse(const QByteArray &bytes);

    // The value of a scalar written by a person: a JSON string, a single-quoted text or plain text
    // up to a " #" comment.
    static QString unquote(const QString &text);
    static QString jsonString(const QString &text);
    static QString jsonList(const QStringList &list);

    std::optional<QString> string(const QString &key) const;
    // Never throws: an unreadable date is nothing.
    std::optional<QDateTime> date(const QString &key) const;
    // These throw JournalEntryError::invalidEntry on a present but unreadable value.
    std::optional<QStringList> list(const QString &key) const;
    std::optional<bool> flag(const QString &key) const;
    std::optional<QDateTime> strictDate(const QString &key) const;

    bool hasValidHash(const ChecksumProvider &checksum) const;
    // The body without an unchanged generated media block.
    QString editableBody(const ChecksumProvider &checksum) const;
    // The knowledge record and organization the front matter sets over an existing entry's.
    std::pair<JournalKnowledge, JournalOrganization> metadata(const JournalEntry *existing) const;

    // Sidecar formats of the media block: the transcript as WebVTT, a board card as a JSON Canvas
    // node (linked through note paths by entry, else memo paths by ULID) and the whole canvas.
    static QString webVTTTimestamp(qint64 milliseconds);
    static QString webVTTCue(qint64 start, qint64 end, const QString &text);
    static QString webVTT(const QList<JournalTranscriptSegment> &transcript, double duration);
    static QJsonObject canvasNode(const JournalBoard::Card &card,
                                  const QHash<QUuid, QString> &notePaths,
                                  const QHash<QString, QString> &memoPaths);
    static QByteArray canvas(const JournalBoard &board, const QHash<QUuid, QString> &notePaths,
                             const QHash<QString, QString> &memoPaths);
    // The metadata record "metadonnees.json": the PDF markup and saved view of a knowledge
    // record, in the vault JSON form; nothing when it has neither.
    static std::optional<QByteArray> extras(const JournalKnowledge &knowledge);

private:
    static std::optional<GeneratedMedia> findMediaBlock(const QString &rest);
};

} // namespace brivalen
