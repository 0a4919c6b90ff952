#pragma once

#include "core/foundation/CancellationError.h"
#include "core/journal/JournalEntry.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace brivalen {

class SourceTextReader;

// A labelled piece of text taken from what an entry carries besides its own text: board cards,
// transcript segments, attachments and photos. Kept in memory only.
struct JournalSourcePassage {
    static constexpr qsizetype maximumCharacters = 12000;
    static constexpr qsizetype entryBudget = 1000000;
    static constexpr qsizetype attachmentShare = 650000;
    static constexpr qsizetype laterAttachmentReserve = 16000;
    static constexpr int maximumPDFPages = 2000;
    static constexpr int maximumRecognizedPDFPages = 16;

    QUuid id;
    std::optional<QUuid> attachment;
    QString label;
    QString text; // trimmed, never empty, at most 12,000 user-perceived characters
    std::optional<int> page;
    std::optional<double> seconds;

    bool operator==(const JournalSourcePassage &) const = default;

    // The passages of one revision, in source order. Never fails: a source that cannot be read
    // gives nothing. Without a reader, PDF and image sources give nothing. A cancelled extraction
    // stops early with what it has.
    static QList<JournalSourcePassage> passages(const JournalEntry &entry, SourceTextReader *reader,
                                                const CancellationCheck &isCancelled = {});

    // Text attachments: UTF-16 with a byte-order mark, else UTF-8; none when the bytes do not
    // decode (never a replacement character).
    static std::optional<QString> decodedText(const QByteArray &bytes);
};

} // namespace brivalen
