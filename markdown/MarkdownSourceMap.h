#pragma once

#include <QByteArray>
#include <QString>

#include "markdown/TextRange.h"

#include <optional>
#include <vector>

namespace brivalen {

// The one place where positions of the Markdown library (1-based lines, 1-based UTF-8 byte
// columns) become UTF-16 offsets of the QString the editor shows. Built together with the UTF-8
// bytes that are given to the parser, so that both always agree (an unpaired surrogate becomes
// U+FFFD: three bytes standing for one UTF-16 unit).
class MarkdownSourceMap {
public:
    explicit MarkdownSourceMap(const QString &text);

    const QByteArray &utf8() const { return m_utf8; }
    qsizetype utf16Length() const { return m_utf16Length; }
    qsizetype lineCount() const { return qsizetype(m_lineStarts.size()); }

    // UTF-16 offset of a byte offset (clamped to the byte count); nullopt inside a scalar.
    std::optional<qsizetype> utf16Offset(qsizetype byteOffset) const;
    // Byte offset where a 1-based line starts; nullopt for a line that does not exist.
    std::optional<qsizetype> lineStart(int line) const;
    // Byte length of a 1-based line without its line ending ("\n" or "\r\n"); nullopt for a line
    // that does not exist.
    std::optional<int> lineLength(int line) const;

    // The UTF-16 range of an element the library reports from (startLine, startColumn) to
    // (endLine, endColumn), lines and columns 1-based, the end column inclusive; nullopt when the
    // position cannot be mapped (no position, inside a scalar, beyond the text, end before start).
    std::optional<TextRange> range(int startLine, int startColumn, int endLine,
                                   int endColumn) const;

    // The prefix lengths of the lines of one block of the document parsed from utf8(), kept for
    // the inline elements of that block that are placed one after the other (a map serves one
    // parse).
    struct LinePrefixes {
        const void *block = nullptr;
        int firstLine = 0;
        std::vector<int> lengths; // -1 where the line could not be matched
    };
    LinePrefixes &linePrefixes() const { return m_linePrefixes; }

private:
    QByteArray m_utf8;
    std::vector<int> m_lineStarts;
    std::vector<int> m_utf16AtByte; // -1 inside a multi-byte scalar
    qsizetype m_utf16Length = 0;
    mutable LinePrefixes m_linePrefixes;
};

} // namespace brivalen
