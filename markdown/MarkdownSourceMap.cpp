#include "markdown/MarkdownSourceMap.h"

namespace brivalen {

MarkdownSourceMap::MarkdownSourceMap(const QString &text)
{
    m_utf8.reserve(text.size() + text.size() / 4);
    m_utf16AtByte.reserve(size_t(text.size() + text.size() / 4 + 1));
    m_utf16AtByte.push_back(0);
    m_lineStarts.push_back(0);

    const auto appendScalar = [this](char32_t scalar, int units) {
        char bytes[4];
        int count = 0;
        if (scalar < 0x80) {
            bytes[count++] = char(scalar);
        } else if (scalar < 0x800) {
            bytes[count++] = char(0xC0 | (scalar >> 6));
            bytes[count++] = char(0x80 | (scalar & 0x3F));
        } else if (scalar < 0x10000) {
            bytes[count++] = char(0xE0 | (scalar >> 12));
            bytes[count++] = char(0x80 | ((scalar >> 6) & 0x3F));
            bytes[count++] = char(0x80 | (scalar & 0x3F));
        } else {
            bytes[count++] = char(0xF0 | (scalar >> 18));
            bytes[count++] = char(0x80 | ((scalar >> 12) & 0x3F));
            bytes[count++] = char(0x80 | ((scalar >> 6) & 0x3F));
            bytes[count++] = char(0x80 | (scalar & 0x3F));
        }
        m_utf8.append(bytes, count);
        for (int i = 1; i < count; ++i)
            m_utf16AtByte.push_back(-1);
        m_utf16Length += units;
        m_utf16AtByte.push_back(int(m_utf16Length));
        if (scalar == U'\n')
            m_lineStarts.push_back(int(m_utf8.size()));
    };

    const qsizetype size = text.size();
    const QChar *units = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size &&
            QChar::isLowSurrogate(units[i + 1].unicode())) {
            appendScalar(QChar::surrogateToUcs4(unit, units[i + 1].unicode()), 2);
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            appendScalar(U'\uFFFD', 1);
        } else {
            appendScalar(unit, 1);
        }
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
    const auto end = utf16Offset(*endLineOffset + endColumn);
    if (!end || *end < *start || *end > m_utf16Length)
        return std::nullopt;
    return TextRange{*start, *end - *start};
}

} // namespace brivalen
