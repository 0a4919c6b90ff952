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

    // The UTF-16 range of an element the library reports from (startLine, startColumn) to
    // (endLine, endColumn), lines and columns 1-based, the end column inclusive; nullopt when the
    // position cannot be mapped (no position, inside a scalar, beyond the text, end before start).
    std::optional<TextRange> range(int startLine, int startColumn, int endLine,
                                   int endColumn) const;

private:
    QByteArray m_utf8;
    std::vector<int> m_lineStarts;
    std::vector<int> m_utf16AtByte; // -1 inside a multi-byte scalar
    qsizetype m_utf16Length = 0;
};

} // namespace brivalen
