/*
 * Reads a pipe table into cells that remember their source positions, and turns table actions into
 * text edits. parse() walks the lines: the first sets the column count, the second gives the
 * alignments, and later ones are padded or cut to that width. Cell edits, new rows and new columns
 * keep the remaining source as written, while removals go through rewrite(), which rebuilds the
 * whole table from the cell texts. The text passed to an edit must be the one the table was parsed
 * from, since the ranges are offsets into it.
 */
#include "markdown/MarkdownTable.h"

#include <QRegularExpression>

namespace brivalen {
namespace {

bool isBlankCellCharacter(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

const QRegularExpression &quotePrefix()
{
    // Up to three spaces, then one or more ">" each with an optional blank, then further blanks:
    // "> > | a |" loses its first four characters. A line without ">" does not match at all, so
    // its indentation stays.
    static const QRegularExpression pattern(QStringLiteral(R"(^ {0,3}(?:>[ \t]?)+[ \t]*)"));
    return pattern;
}

QString unescapePipes(QStringView text)
{
    QString result = text.toString();
    result.replace(QLatin1String("\\|"), QLatin1String("|"));
    return result;
}

QString escapePipes(QString text)
{
    return text.replace(QLatin1Char('|'), QLatin1String("\\|"));
}

QList<int> parseAlignments(QStringView line)
{
    const auto prefix = quotePrefix().match(line);
    QStringView rest = prefix.hasMatch() ? line.mid(prefix.capturedLength()) : line;
    QList<QStringView> pieces = rest.split(QLatin1Char('|'));
    for (auto &piece : pieces)
        piece = piece.trimmed();
    // Outer pipes leave an empty first and last piece, which would otherwise count as columns: "|
    // :---: | ---: |" gives just 1 and 2.
    if (!pieces.isEmpty() && pieces.first().isEmpty())
        pieces.removeFirst();
    if (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    QList<int> alignments;
    for (const auto &piece : pieces) {
        const bool left = piece.startsWith(QLatin1Char(':'));
        const bool right = piece.endsWith(QLatin1Char(':'));
        // A colon on the left alone gives 0, the same as no colon.
        alignments.append(right && !left ? 2 : (right && left ? 1 : 0));
    }
    return alignments;
}

// One source line split into cells, along with what parse() needs to append missing cells behind
// the last non-blank character.
struct ParsedRow {
    QList<MarkdownTable::Cell> cells;
    qsizetype lastNonBlankEnd = 0;
    bool trailingPipe = false;
};

ParsedRow parseRow(const QString &text, qsizetype lineStart, qsizetype contentEnd)
{
    const auto prefix =
        quotePrefix().match(QStringView(text).mid(lineStart, contentEnd - lineStart));
    const qsizetype contentStart = lineStart + (prefix.hasMatch() ? prefix.capturedLength() : 0);

    QList<qsizetype> separators;
    for (qsizetype i = contentStart; i < contentEnd; ++i) {
        // A backslash takes the next character with it, so an escaped pipe stays inside its cell.
        if (text[i] == QLatin1Char('\\'))
            ++i;
        else if (text[i] == QLatin1Char('|'))
            separators.append(i);
    }
    qsizetype firstNonBlank = contentStart;
    while (firstNonBlank < contentEnd && isBlankCellCharacter(text[firstNonBlank]))
        ++firstNonBlank;
    qsizetype trimmedEnd = contentEnd;
    while (trimmedEnd > firstNonBlank && isBlankCellCharacter(text[trimmedEnd - 1]))
        --trimmedEnd;

    ParsedRow row;
    row.lastNonBlankEnd = trimmedEnd;
    const bool leadingPipe = !separators.isEmpty() && separators.first() == firstNonBlank;
    row.trailingPipe = !separators.isEmpty() && separators.last() == trimmedEnd - 1;

    // The invented boundary before the content lets each segment start one past its left boundary.
    // For "| a | b |" the boundaries are -1, 0, 4, 8, 9; the first and last segments lie outside
    // the outer pipes and are skipped, leaving cells at {2, 1} and {6, 1}.
    QList<qsizetype> boundaries{contentStart - 1};
    boundaries.append(separators);
    boundaries.append(contentEnd);
    const qsizetype segments = boundaries.size() - 1;
    for (qsizetype s = 0; s < segments; ++s) {
        if (s == 0 && leadingPipe)
            continue;
        if (s == segments - 1 && row.trailingPipe)
            continue;
        qsizetype start = boundaries[s] + 1;
        qsizetype end = boundaries[s + 1];
        while (start < end && isBlankCellCharacter(text[start]))
            ++start;
        while (end > start && isBlankCellCharacter(text[end - 1]))
            --end;
        MarkdownTable::Cell cell;
        // A blank cell gets an empty range right before its closing pipe or at the line end, so
        // text inserted there lands inside the cell.
        cell.range = start == end ? TextRange{boundaries[s + 1], 0} : TextRange{start, end - start};
        if (start == end && start < boundaries[s + 1])
            cell.range = TextRange{boundaries[s + 1], 0};
        cell.text = unescapePipes(QStringView(text).mid(cell.range.location, cell.range.length));
        row.cells.append(cell);
    }
    return row;
}

QString newlineSequence(const QString &text, TextRange range)
{
    return QStringView(text).mid(range.location, range.length).contains(QLatin1String("\r\n"))
               ? QStringLiteral("\r\n")
               : QStringLiteral("\n");
}

// Builds what must precede each further line of the table so that it stays in the same quote or
// list item: "> " is kept, while the list marker "- " turns into two spaces.
QString continuationPrefix(const QString &text, TextRange range)
{
    // Searching back from -1 would start at the text's last character, hence the separate case for
    // location 0.
    const qsizetype lineStart =
        range.location > 0 ? text.lastIndexOf(QLatin1Char('\n'), range.location - 1) + 1 : 0;
    QString prefix = text.mid(lineStart, range.location - lineStart);
    for (QChar &c : prefix) {
        if (c != QLatin1Char('>') && c != QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return prefix;
}

MarkdownEdit replaceWhole(TextRange range, const QString &replacement)
{
    return {range, replacement, {range.location + replacement.size(), 0}};
}

QList<QStringList> cellTexts(const MarkdownTable &table)
{
    QList<QStringList> texts;
    for (const auto &row : table.rows) {
        QStringList cells;
        for (const auto &cell : row)
            cells.append(cell.text);
        texts.append(cells);
    }
    return texts;
}

} // namespace

MarkdownTable MarkdownTable::parse(const QString &text, TextRange range)
{
    MarkdownTable table;
    table.range = range;
    // An empty range, or one outside the text, gives a table without rows.
    if (range.length <= 0 || range.location < 0 || range.end() > text.size())
        return table;

    qsizetype width = 0;
    qsizetype lineStart = range.location;
    for (int lineIndex = 0;; ++lineIndex) {
        const qsizetype newline = text.indexOf(QLatin1Char('\n'), lineStart);
        const qsizetype extentEnd = std::min(newline < 0 ? text.size() : newline + 1, range.end());
        qsizetype contentEnd = extentEnd;
        while (contentEnd > lineStart && (text[contentEnd - 1] == QLatin1Char('\n') ||
                                          text[contentEnd - 1] == QLatin1Char('\r')))
            --contentEnd;

        if (lineIndex == 1) {
            table.alignments =
                parseAlignments(QStringView(text).mid(lineStart, contentEnd - lineStart));
        } else {
            ParsedRow row = parseRow(text, lineStart, contentEnd);
            if (lineIndex == 0) {
                width = row.cells.size();
            } else if (row.cells.size() < width) {
                const qsizetype present = row.cells.size();
                // The cells missing from a short row share one empty range behind its last
                // non-blank character, and the prefix supplies the pipes for the cells skipped.
                // With three columns, filling the third cell of "| a |" with x inserts "  | x |"
                // and gives "| a |  | x |".
                for (qsizetype k = present; k < width; ++k) {
                    Cell cell;
                    cell.range = {row.lastNonBlankEnd, 0};
                    cell.prefix = (row.trailingPipe ? QStringLiteral(" ") : QStringLiteral(" | ")) +
                                  QStringLiteral(" | ").repeated(k - present);
                    cell.suffix = row.trailingPipe ? QStringLiteral(" |") : QString();
                    row.cells.append(cell);
                }
            } else if (row.cells.size() > width) {
                row.cells.resize(width);
            }
            table.rows.append(row.cells);
        }

        // Stopping at the range's end also when it finishes with a line feed keeps an empty last
        // line from becoming a row.
        if (extentEnd <= lineStart || extentEnd >= range.end())
            break;
        lineStart = extentEnd;
    }
    return table;
}

std::optional<MarkdownEdit> MarkdownTable::editCell(const MarkdownTable &table, qsizetype row,
                                                    qsizetype column, const QString &newText)
{
    if (row < 0 || row >= table.rows.size() || column < 0 || column >= table.rows[row].size())
        return std::nullopt;
    const Cell &cell = table.rows[row][column];
    // A cell must stay on one line with its pipes escaped, or the edit would split the row.
    // Trimming first removes outer line breaks instead of turning them into spaces.
    QString cleaned = newText.trimmed();
    cleaned.replace(QLatin1Char('|'), QLatin1String("\\|"));
    cleaned.replace(QLatin1Char('\r'), QLatin1Char(' '));
    cleaned.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return replaceWhole(cell.range, cell.prefix + cleaned + cell.suffix);
}

MarkdownEdit MarkdownTable::insertRow(const MarkdownTable &table, const QString &text)
{
    const qsizetype point = table.range.end();
    const QString newline = newlineSequence(text, table.range);
    QString inserted;
    // A table at the very end of the text may lack a final line feed, and the new row needs a line
    // of its own.
    if (point > 0 && text[point - 1] != QLatin1Char('\n'))
        inserted += newline;
    const qsizetype columns = table.rows.isEmpty() ? 1 : table.rows.first().size();
    QStringList blanks(std::max<qsizetype>(columns, 1), QStringLiteral(" "));
    inserted += continuationPrefix(text, table.range) + QStringLiteral("| ") +
                blanks.join(QStringLiteral(" | ")) + QStringLiteral(" |") + newline;
    return {{point, 0}, inserted, {point + inserted.size(), 0}};
}

MarkdownEdit MarkdownTable::insertColumn(const MarkdownTable &table, const QString &text)
{
    QStringList lines = text.mid(table.range.location, table.range.length).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        QString carriage;
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
            carriage = QStringLiteral("\r");
        }
        // A range that ends with a line feed leaves an empty last piece, which must stay empty.
        if (line.isEmpty())
            continue;
        // "| a |" becomes "| a |  |", and "a" without a closing pipe becomes "a |  |". Index 1 is
        // the delimiter line, which needs dashes in the new column.
        line +=
            line.trimmed().endsWith(QLatin1Char('|')) ? QStringLiteral(" ") : QStringLiteral(" | ");
        line += i == 1 ? QStringLiteral("--- |") : QStringLiteral(" |");
        lines[i] = line + carriage;
    }
    return replaceWhole(table.range, lines.join(QLatin1Char('\n')));
}

std::optional<MarkdownEdit> MarkdownTable::removeRow(const MarkdownTable &table, qsizetype row,
                                                     const QString &text)
{
    // Row 0 is the header, which a pipe table cannot do without; row 1 is the first line after the
    // delimiter line.
    if (row < 1 || row >= table.rows.size())
        return std::nullopt;
    QList<QStringList> texts = cellTexts(table);
    texts.removeAt(row);
    return rewrite(texts, table.alignments, text, table.range);
}

std::optional<MarkdownEdit> MarkdownTable::removeColumn(const MarkdownTable &table,
                                                        qsizetype column, const QString &text)
{
    if (table.rows.isEmpty() || table.rows.first().size() < 2 || column < 0 ||
        column >= table.rows.first().size())
        return std::nullopt;
    QList<QStringList> texts = cellTexts(table);
    for (auto &row : texts) {
        if (column < row.size())
            row.removeAt(column);
    }
    QList<int> alignments = table.alignments;
    // The delimiter line may have had fewer entries than the header.
    if (column < alignments.size())
        alignments.removeAt(column);
    return rewrite(texts, alignments, text, table.range);
}

MarkdownEdit MarkdownTable::rewrite(const QList<QStringList> &cellTexts,
                                    const QList<int> &alignments, const QString &text,
                                    TextRange tableRange)
{
    const QString newline = newlineSequence(text, tableRange);
    const QString prefix = continuationPrefix(text, tableRange);

    QStringList lines;
    for (const auto &row : cellTexts)
        lines.append(rowLine(row));
    QStringList delimiters;
    const qsizetype columns = cellTexts.isEmpty() ? 0 : cellTexts.first().size();
    for (qsizetype c = 0; c < columns; ++c) {
        const int alignment = c < alignments.size() ? alignments[c] : 0;
        delimiters.append(alignment == 2   ? QStringLiteral("---:")
                          : alignment == 1 ? QStringLiteral(":---:")
                                           : QStringLiteral("---"));
    }
    // The delimiter line belongs right after the header, where parse() looks for it.
    lines.insert(lines.isEmpty() ? 0 : 1, rowLine(delimiters));

    // The first line gets no prefix because the range starts behind the one already in the text.
    QString replacement = lines.join(newline + prefix);
    // The final line feed is kept only if the old table had one, so the text after the table stays
    // on the line where it was.
    if (QStringView(text).mid(tableRange.location, tableRange.length).endsWith(QLatin1Char('\n')))
        replacement += newline;
    return replaceWhole(tableRange, replacement);
}

QString MarkdownTable::rowLine(const QStringList &cellTexts)
{
    if (cellTexts.isEmpty())
        return QStringLiteral("|  |");
    QStringList escaped;
    for (const auto &cell : cellTexts)
        escaped.append(escapePipes(cell));
    return QStringLiteral("| ") + escaped.join(QStringLiteral(" | ")) + QStringLiteral(" |");
}

} // namespace brivalen
