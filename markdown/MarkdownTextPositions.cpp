/*
 * Checks that a range starts and ends between grapheme clusters, and widens a range to the full
 * lines it touches, working purely on the text passed in.
 */
#include "markdown/MarkdownTextPositions.h"

#include <QTextBoundaryFinder>

namespace brivalen {
namespace {

bool isCharacterBoundary(const QString &text, qsizetype position)
{
    if (position == 0 || position == text.size())
        return true;
    // A window around the position is enough to decide: clusters are short.
    constexpr qsizetype radius = 64;
    const qsizetype start = std::max<qsizetype>(0, position - radius);
    const qsizetype end = std::min<qsizetype>(text.size(), position + radius);
    const QString window = text.mid(start, end - start);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    finder.setPosition(position - start);
    return finder.isAtBoundary();
}

} // namespace

bool isValidCharacterRange(const QString &text, TextRange range)
{
    // The bounds come first, as isCharacterBoundary() takes a position within the text for
    // granted.
    if (range.location < 0 || range.length < 0 || range.end() > text.size())
        return false;
    return isCharacterBoundary(text, range.location) && isCharacterBoundary(text, range.end());
}

TextRange paragraphRange(const QString &text, TextRange range)
{
    const qsizetype start =
        range.location > 0 ? text.lastIndexOf(QLatin1Char('\n'), range.location - 1) + 1 : 0;
    // Looking from the last character inside the range keeps a range that ends just after a line
    // feed from pulling in the next line: in "ab\ncd", {0, 3} stays {0, 3}.
    const qsizetype last = range.length > 0 ? range.end() - 1 : range.location;
    const qsizetype newline = last < text.size() ? text.indexOf(QLatin1Char('\n'), last) : -1;
    const qsizetype end = newline < 0 ? text.size() : newline + 1;
    return {start, end - start};
}

} // namespace brivalen
