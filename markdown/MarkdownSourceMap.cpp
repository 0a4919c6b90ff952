/*
 * Encodes a QString as UTF-8 and records two tables on the way: the UTF-16 offset at the end of
 * each scalar's bytes, and the byte where each line starts. range() turns a line and column into a
 * byte offset with the help of lineStart(), then into a UTF-16 offset through utf16Offset(). A
 * step that finds no mapping returns nullopt, and range() passes that on. The constructor fills
 * the tables; the methods here only read them.
 */
#include "markdown/MarkdownSourceMap.h"

namespace brivalen {

MarkdownSourceMap::MarkdownSourceMap(const QString &text)
{
    const qsizetype size = text.size();
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());

    // First pass: the byte count, so that both tables are allocated once.
    qsizetype bytes = 0;
    // Must branch exactly as the second loop does, because that one writes through a raw pointer
    // into a buffer of this size, with no bounds check.
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            bytes += 1;
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size &&
                   QChar::isLowSurrogate(units[i + 1])) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3; // also an unpaired surrogate, written as U+FFFD
        }
    }

    m_utf8.resize(bytes);
    // One entry more than there are bytes, so that the end of the text maps too; for "aé" the
    // table ends up as 0, 1, -1, 2.
    m_utf16AtByte.assign(size_t(bytes + 1), -1);
    m_utf16AtByte[0] = 0;
    m_lineStarts.push_back(0);
    char *out = m_utf8.data();
    qsizetype at = 0;
    for (qsizetype i = 0; i < size; ++i) {
        char32_t scalar = units[i];
        int unitCount = 1;
        if (QChar::isHighSurrogate(scalar) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            scalar = QChar::surrogateToUcs4(char16_t(scalar), units[i + 1]);
            unitCount = 2;
        } else if (QChar::isSurrogate(scalar)) {
            scalar = U'\uFFFD';
        }
        if (scalar < 0x80) {
            out[at++] = char(scalar);
            if (scalar == U'\n')
                m_lineStarts.push_back(int(at));
        } else if (scalar < 0x800) {
            out[at++] = char(0xC0 | (scalar >> 6));
            out[at++] = char(0x80 | (scalar & 0x3F));
        } else if (scalar < 0x10000) {
            out[at++] = char(0xE0 | (scalar >> 12));
            out[at++] = char(0x80 | ((scalar >> 6) & 0x3F));
            out[at++] = char(0x80 | (scalar & 0x3F));
        } else {
            out[at++] = char(0xF0 | (scalar >> 18));
            out[at++] = char(0x80 | ((scalar >> 12) & 0x3F));
            out[at++] = char(0x80 | ((scalar >> 6) & 0x3F));
            out[at++] = char(0x80 | (scalar & 0x3F));
        }
        i += unitCount - 1;
        m_utf16Length += unitCount;
        m_utf16AtByte[size_t(at)] = int(m_utf16Length);
    }
}

std::optional<qsizetype> MarkdownSourceMap::utf16Offset(qsizetype byteOffset) const
{
    if (byteOffset < 0)
        return std::nullopt;
    byteOffset = std::min<qsizetype>(byteOffset, m_utf8.size());
    const int value = m_utf16AtByte[size_t(byteOffset)];
    if (value < 0)
        return std::nullopt;
    return value;
}

std::optional<qsizetype> MarkdownSourceMap::lineStart(int line) const
{
    if (line < 1 || size_t(line) > m_lineStarts.size())
        return std::nullopt;
    return m_lineStarts[size_t(line - 1)];
}

std::optional<int> MarkdownSourceMap::lineLength(int line) const
{
    const auto start = lineStart(line);
    if (!start)
        return std::nullopt;
    int end =
        size_t(line) < m_lineStarts.size() ? m_lineStarts[size_t(line)] - 1 : int(m_utf8.size());
    if (end > *start && m_utf8[end - 1] == '\r')
        --end;
    return end - int(*start);
}

std::optional<TextRange> MarkdownSourceMap::range(int startLine, int startColumn, int endLine,
                                                  int endColumn) const
{
    const auto startLineOffset = lineStart(startLine);
    if (!startLineOffset || startColumn < 1)
        return std::nullopt;
    const auto start = utf16Offset(*startLineOffset + startColumn - 1);
    if (!start)
        return std::nullopt;
    const auto endLineOffset = lineStart(endLine);
    if (!endLineOffset || endColumn < 0)
        return std::nullopt;
    // A 1-based inclusive end column equals the 0-based exclusive end, so nothing is subtracted:
    // in "aé", columns 2 to 3 give bytes 1 to 3 and the range {1, 1}. Column 0 is let through and
    // ends the range at the line's start.
    const auto end = utf16Offset(*endLineOffset + endColumn);
    if (!end || *end < *start || *end > m_utf16Length)
        return std::nullopt;
    return TextRange{*start, *end - *start};
}

} // namespace brivalen
