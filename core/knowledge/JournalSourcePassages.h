#pragma once

#include "core/foundation/CancellationError.h"
#include "core/journal/JournalEntry.h"
#include "core/notes/JournalSourcePassage.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace brivalen {

class SourceTextReader;

// How the source passages of one revision are cut from its board, transcript, attachments and
// photos, within a budget of characters per entry.
namespace JournalSourcePassages {

constexpr qsizetype maximumCharacters = 12000;
constexpr qsizetype entryBudget = 1000000;
constexpr qsizetype attachmentShare = 650000;
constexpr qsizetype laterAttachmentReserve = 16000;
constexpr int maximumPDFPages = 2000;
constexpr int maximumRecognizedPDFPages = 16;

// The passages of one revision, in source order. Never fails: a source that cannot be read
// gives nothing. Without a reader, PDF and image sources give nothing. A cancelled extraction
// stops early with what it has.
QList<JournalSourcePassage> passages(const JournalEntry &entry, SourceTextReader *reader,
                                     const CancellationCheck &isCancelled = {});

// Text attachments: UTF-16 with a byte-order mark, else UTF-8; none when the bytes do not
// decode (never a replacement character).
std::optional<QString> decodedText(const QByteArray &bytes);

} // namespace JournalSourcePassages

} // namespace brivalen
