#pragma once

#include <QByteArray>

namespace brivalen {

// Keeps every parse within a time linear in the text. The Markdown library of this system spends
// quadratic time on a few constructs that no real note holds: rows with thousands of cells, tables
// whose short rows expand into millions of empty cells, and paragraphs piling up thousands of
// unclosed image openers before links. `prepare` finds them in one pass and defuses them without
// changing the byte count, so every source position stays valid.
class MarkdownParseGuard {
public:
    // Work limits, in the units of the estimates below.
    static constexpr qint64 wideRowLimit = 20'000'000;    // sum of squared cell counts
    static constexpr qint64 filledCellLimit = 0x80000;    // cells added to short rows
    static constexpr qint64 imageOpenerLimit = 2'000'000; // link closes x pending "!["
    static constexpr int wideRowThreshold = 128;

    // Adjusts the bytes in place (same length). Returns false when tables must not be parsed.
    static bool prepare(QByteArray &utf8);
};

} // namespace brivalen
