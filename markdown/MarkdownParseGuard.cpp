/*
 * Estimates how much work a Markdown text would cost a parser and rewrites the worst image
 * openers. The text is cut into lines, and one pass over them sums up wide rows and cells missing
 * from short rows, while runs of non-blank lines are measured for image openers left pending
 * before links. Runs over the limit are rewritten in place; the table sums only decide the
 * returned flag.
 */
#include "markdown/MarkdownParseGuard.h"

#include <vector>

namespace brivalen {
namespace {

struct Line {
    qsizetype start;
    qsizetype end; // without the line feed
};

bool isBlank(const char *data, Line line)
{
    for (qsizetype i = line.start; i < line.end; ++i) {
        if (data[i] != ' ' && data[i] != '\t' && data[i] != '\r')
            return false;
    }
    return true;
}

// Unescaped pipes and the number of cells they separate.
struct RowShape {
    qint64 pipes = 0;
    qint64 cells = 0;
    bool delimiterLike = false;
};

RowShape rowShape(const char *data, Line line)
{
    RowShape shape;
    qsizetype first = -1;
    qsizetype last = -1;
    qsizetype firstPipe = -1;
    qsizetype lastPipe = -1;
    bool onlyDelimiterChars = true;
    bool hasDash = false;
    for (qsizetype i = line.start; i < line.end; ++i) {
        const char c = data[i];
        if (c != ' ' && c != '\t' && c != '\r') {
            if (first < 0)
                first = i;
            last = i;
        }
        if (c == '\\') {
            ++i;
            onlyDelimiterChars = false;
            continue;
        }
        if (c == '|') {
            ++shape.pipes;
            if (firstPipe < 0)
                firstPipe = i;
            lastPipe = i;
        } else if (c == '-') {
            hasDash = true;
        } else if (c != ':' && c != ' ' && c != '\t' && c != '\r' && c != '>') {
            onlyDelimiterChars = false;
        }
    }
    if (first < 0)
        return shape;
    // Pipes at the very ends border the row and separate nothing: "| a | b |" has 3 + 1 - 1 - 1 =
    // 2 cells, as has "a | b" with 1 + 1. A lone pipe counts as leading only.
    shape.cells = shape.pipes + 1 - (firstPipe == first ? 1 : 0) -
                  (lastPipe == last && shape.pipes > (firstPipe == first ? 1 : 0) ? 1 : 0);
    shape.cells = std::max<qint64>(shape.cells, 1);
    shape.delimiterLike = onlyDelimiterChars && hasDash && shape.pipes > 0;
    return shape;
}

// Estimated steps the library takes for pending image openers in one paragraph.
qint64 imageOpenerWork(const char *data, qsizetype start, qsizetype end)
{
    // Brackets are matched as a stack: "![ ![ [a](" closes one link with two images pending and
    // adds 2.
    std::vector<bool> openers; // true for "!["
    qint64 images = 0;
    qint64 work = 0;
    for (qsizetype i = start; i < end; ++i) {
        const char c = data[i];
        if (c == '\\') {
            ++i;
        } else if (c == '!' && i + 1 < end && data[i + 1] == '[') {
            openers.push_back(true);
            ++images;
            ++i;
        } else if (c == '[') {
            openers.push_back(false);
        } else if (c == ']' && !openers.empty()) {
            const bool image = openers.back();
            openers.pop_back();
            if (image)
                --images;
            else if (i + 1 < end && data[i + 1] == '(')
                work += images;
        }
    }
    return work;
}

// Overwriting the "!" with a backslash escapes the bracket after it, so the opener is gone and the
// length is unchanged. Existing escapes are stepped over in pairs.
void defuseImageOpeners(char *data, qsizetype start, qsizetype end)
{
    for (qsizetype i = start; i + 1 < end; ++i) {
        if (data[i] == '\\')
            ++i;
        else if (data[i] == '!' && data[i + 1] == '[')
            data[i] = '\\';
    }
}

} // namespace

bool MarkdownParseGuard::prepare(QByteArray &utf8)
{
    const qsizetype size = utf8.size();
    // Cheap exit for the common case: no pipes and no image openers at all.
    if (!utf8.contains('|') && !utf8.contains("!["))
        return true;

    std::vector<Line> lines;
    for (qsizetype start = 0; start <= size;) {
        qsizetype end = utf8.indexOf('\n', start);
        if (end < 0)
            end = size;
        lines.push_back({start, end});
        start = end + 1;
    }

    const char *data = utf8.constData();
    qint64 wideRows = 0;
    qint64 filledCells = 0;
    qint64 tableWidth = 0;
    std::vector<std::pair<qsizetype, qsizetype>> heavyParagraphs;
    qsizetype paragraphStart = -1;
    const auto closeParagraph = [&](qsizetype end) {
        if (paragraphStart >= 0 && imageOpenerWork(data, paragraphStart, end) > imageOpenerLimit)
            heavyParagraphs.emplace_back(paragraphStart, end);
        paragraphStart = -1;
    };

    for (const Line &line : lines) {
        if (isBlank(data, line)) {
            tableWidth = 0;
            closeParagraph(line.start);
            continue;
        }
        if (paragraphStart < 0)
            paragraphStart = line.start;
        const RowShape shape = rowShape(data, line);
        // A row of 200 pipes adds 40000, so 500 such rows just reach the limit; rows of up to 128
        // pipes add nothing.
        if (shape.pipes > wideRowThreshold)
            wideRows += shape.pipes * shape.pipes;
        // A delimiter row sets the width: after one of 1000 cells, a row with 1 cell adds 999,
        // until a blank line resets the width.
        if (shape.delimiterLike)
            tableWidth = shape.cells;
        else if (tableWidth > shape.cells)
            filledCells += tableWidth - shape.cells;
    }
    closeParagraph(size);

    // data() may detach the array and move its bytes, so the older read pointer is not used from
    // here on; the paragraphs are kept as offsets and stay valid.
    char *writable = utf8.data();
    for (const auto &[start, end] : heavyParagraphs)
        defuseImageOpeners(writable, start, end);
    return wideRows <= wideRowLimit && filledCells <= filledCellLimit;
}

} // namespace brivalen
