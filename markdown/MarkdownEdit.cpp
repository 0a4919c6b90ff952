/*
 * Works out what Return does inside a list item or a quote, and applies such edits to a string.
 * The current line up to the caret is matched for a list or quote marker: with text after the
 * marker a new item is started, while a marker with nothing after it is taken away. The lines
 * above are first checked for an open code fence, where markers are plain text.
 */
#include "markdown/MarkdownEdit.h"

#include "markdown/MarkdownTextPositions.h"

#include <QRegularExpression>

namespace brivalen {
namespace {

// True when the lines before the caret leave a fenced code block open.
bool insideFencedCode(const QStringList &previousLines)
{
    QChar fenceChar;
    qsizetype fenceLength = 0;
    for (const QString &line : previousLines) {
        qsizetype i = 0;
        while (i < line.size() && line[i] == QLatin1Char(' '))
            ++i;
        if (i >= line.size() || (line[i] != QLatin1Char('`') && line[i] != QLatin1Char('~')))
            continue;
        const QChar ch = line[i];
        qsizetype run = 0;
        while (i + run < line.size() && line[i + run] == ch)
            ++run;
        // A fence takes at least three characters, and a closing one must repeat the opening
        // character, be no shorter and carry nothing but blanks: "````" is not closed by "```".
        if (run < 3)
            continue;
        if (fenceLength == 0) {
            fenceChar = ch;
            fenceLength = run;
        } else if (ch == fenceChar && run >= fenceLength && line.mid(i + run).trimmed().isEmpty()) {
            fenceLength = 0;
        }
    }
    return fenceLength > 0;
}

} // namespace

std::optional<MarkdownEdit> MarkdownEdit::continuation(const QString &text, TextRange selection)
{
    if (selection.length != 0 || !isValidCharacterRange(text, selection))
        return std::nullopt;
    const qsizetype caret = selection.location;
    // The test for 0 matters because lastIndexOf counts a start of -1 from the end of the text.
    const qsizetype lineStart = caret > 0 ? text.lastIndexOf(QLatin1Char('\n'), caret - 1) + 1 : 0;
    const QString line = text.mid(lineStart, caret - lineStart);
    const QStringList previous =
        lineStart > 0 ? text.left(lineStart - 1).split(QLatin1Char('\n')) : QStringList();
    if (insideFencedCode(previous))
        return std::nullopt;

    static const QRegularExpression marker(QStringLiteral(
        R"(^([ \t]*)(?:(?:([-+*]) +(\[[ xX]\] +)?)|(?:([0-9]{1,9})([.)]) +)|(> +)))"));
    const auto match = marker.match(line);
    if (!match.hasMatch())
        return std::nullopt;

    const QString content = line.mid(match.capturedEnd()).trimmed();
    if (content.isEmpty()) {
        // An empty item ends the list: remove its marker (and any blanks after it). An empty
        // quote line ends the quote: its line stays, blank, so that what is written next is not
        // read as the quote's text going on.
        if (match.hasCaptured(6)) {
            const QString blankLine(QLatin1Char('\n'));
            return MarkdownEdit{
                {lineStart, caret - lineStart}, blankLine, {lineStart + blankLine.size(), 0}};
        }
        return MarkdownEdit{{lineStart, caret - lineStart}, QString(), {lineStart, 0}};
    }

    QString newMarker;
    if (match.hasCaptured(4)) {
        // Nine digits at most cannot overflow, and the remainder keeps the next number within nine
        // digits: 9 gives 10, 999999999 wraps to 1.
        const qint64 number = match.captured(4).toLongLong() % 999'999'999 + 1;
        newMarker = QString::number(number) + match.captured(5) + QLatin1Char(' ');
    } else if (match.hasCaptured(2)) {
        newMarker = match.captured(2) +
                    (match.hasCaptured(3) ? QStringLiteral(" [ ] ") : QStringLiteral(" "));
    } else {
        newMarker = QStringLiteral("> ");
    }
    // The indentation is carried over, and whatever followed the caret becomes the text of the new
    // item.
    const QString inserted = QLatin1Char('\n') + match.captured(1) + newMarker;
    return MarkdownEdit{{caret, 0}, inserted, {caret + inserted.size(), 0}};
}

QString MarkdownEdit::appliedTo(const QString &text) const
{
    QString result = text;
    result.replace(range.location, range.length, replacement);
    return result;
}

} // namespace brivalen
