/*
 * Turns a Markdown text into the lists an editor view needs to style it: spans with their kinds,
 * characters to hide, glyphs for list markers, links, images and tables. The constructor parses
 * the text, and a builder walks the syntax tree once, asking nodeRange for the place of a node in
 * the text before adding to the result. nodeRange corrects positions that the parser reports
 * wrongly, and the hiding code relies on those corrected ranges. The quote handling also relies on
 * parents being visited before their children.
 */
#include "markdown/MarkdownPresentation.h"

#include "markdown/CmarkDocument.h"
#include "markdown/MarkdownSourceMap.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

namespace brivalen {
namespace {

using JournalMarkdown::nodeRange;

QString literalOf(cmark_node *node)
{
    const char *literal = cmark_node_get_literal(node);
    return literal ? QString::fromUtf8(literal) : QString();
}

// Collects one document's results into `m_result`. It keeps references to the text, the map and
// the result, which must outlive it, and its caches are keyed by line offsets and node pointers,
// so an instance serves one text and one tree.
class Builder {
public:
    Builder(const QString &text, const MarkdownSourceMap &map, MarkdownPresentation &result)
        : m_text(text)
        , m_map(map)
        , m_result(result)
    {
    }

    // Depth-first pre-order without recursion, so that deeply nested quotes and lists cannot
    // exhaust the stack.
    void walk(cmark_node *root)
    {
        cmark_node *node = root;
        while (node) {
            visit(node);
            if (cmark_node *child = cmark_node_first_child(node)) {
                node = child;
                continue;
            }
            while (node && node != root && !cmark_node_next(node))
                node = cmark_node_parent(node);
            node = (node && node != root) ? cmark_node_next(node) : nullptr;
        }
    }

private:
    void visit(cmark_node *node)
    {
        const auto range = nodeRange(node, m_map, m_text);
        if (!range)
            return;
        // Tables and strikethrough come from extensions, whose node type numbers are assigned at
        // run time; their names can be compared like those of the built-in kinds.
        const QString kind = QString::fromLatin1(cmark_node_get_type_string(node));
        const int level = cmark_node_get_type(node) == CMARK_NODE_HEADING
                              ? cmark_node_get_heading_level(node)
                              : 0;
        m_result.spans.append({kind, *range, level});

        if (kind == QLatin1String("table")) {
            m_result.tables.append(MarkdownTable::parse(m_text, *range));
        } else if (kind == QLatin1String("image")) {
            const char *url = cmark_node_get_url(node);
            // The description is the literal of the first child alone: an image whose description
            // opens with emphasis gets an empty string, as such a node has no literal.
            cmark_node *first = cmark_node_first_child(node);
            m_result.images.append({*range, url ? QString::fromUtf8(url) : QString(),
                                    first ? literalOf(first) : QString()});
        } else if (kind == QLatin1String("strong") || kind == QLatin1String("emph") ||
                   kind == QLatin1String("strikethrough")) {
            concealDelimiters(node, *range);
        } else if (kind == QLatin1String("link")) {
            if (const char *url = cmark_node_get_url(node))
                m_result.links.append({*range, QString::fromUtf8(url)});
            concealDelimiters(node, *range);
        } else if (kind == QLatin1String("heading")) {
            concealHeading(*range);
        } else if (kind == QLatin1String("item") || kind == QLatin1String("tasklist")) {
            addMarker(*range);
        } else if (kind == QLatin1String("block_quote")) {
            concealQuoteMarkers(node, *range);
        } else if (kind == QLatin1String("code")) {
            concealCodeSpan(*range);
        } else if (kind == QLatin1String("code_block")) {
            concealFences(*range);
        }
    }

    QStringView viewOf(TextRange range) const
    {
        return QStringView(m_text).mid(range.location, range.length);
    }

    // Empty and out-of-range pieces are dropped here, so callers can pass a computed gap without
    // testing it first.
    void conceal(qsizetype location, qsizetype length)
    {
        if (length > 0 && location >= 0 && location + length <= m_text.size())
            m_result.concealed.append({location, length});
    }

    void concealAll(const QRegularExpression &pattern, TextRange range)
    {
        auto matches = pattern.globalMatch(viewOf(range));
        while (matches.hasNext()) {
            const auto match = matches.next();
            conceal(range.location + match.capturedStart(), match.capturedLength());
        }
    }

    // In "> > a" the outer marker is {0, 2} and the inner one {2, 4}: a marker begins where the
    // one before it ended.
    struct QuoteMarker {
        qsizetype indentation; // where the blanks before the ">" begin
        qsizetype end;         // after the ">" and the one blank it takes
    };

    static bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

    // The quote markers that open the line starting at `lineStart`, outermost first.
    const std::vector<QuoteMarker> &quoteMarkersOfLine(qsizetype lineStart)
    {
        auto found = m_quoteMarkers.find(lineStart);
        if (found != m_quoteMarkers.end())
            return found->second;
        std::vector<QuoteMarker> markers;
        qsizetype at = lineStart;
        while (true) {
            const qsizetype indentation = at;
            while (at < m_text.size() && isBlank(m_text[at]))
                ++at;
            if (at >= m_text.size() || m_text[at] != QLatin1Char('>'))
                break;
            ++at;
            if (at < m_text.size() && isBlank(m_text[at]))
                ++at;
            markers.push_back({indentation, at});
        }
        // References to the elements of an unordered_map survive later insertions, so the returned
        // vector stays valid while the cache grows.
        return m_quoteMarkers.emplace(lineStart, std::move(markers)).first->second;
    }

    // How many quotes hold this one (itself counted), and whether a list item stands between it
    // and the quote around it (its lines are then indented for the item, not for the quote).
    std::pair<int, bool> quoteNesting(cmark_node *quote)
    {
        bool inItem = false;
        for (cmark_node *parent = cmark_node_parent(quote); parent;
             parent = cmark_node_parent(parent)) {
            if (cmark_node_get_type(parent) == CMARK_NODE_ITEM)
                inItem = true;
            if (cmark_node_get_type(parent) == CMARK_NODE_BLOCK_QUOTE) {
                // The outer quote was visited first, so its depth is normally on record and the
                // climb can end here rather than at the root. One that had no range was not
                // recorded and counts as depth 1.
                const auto outer = m_quoteDepths.find(parent);
                const int depth = (outer != m_quoteDepths.end() ? outer->second : 1) + 1;
                m_quoteDepths.emplace(quote, depth);
                return {depth, inItem};
            }
        }
        m_quoteDepths.emplace(quote, 1);
        return {1, inItem};
    }

    // A quote's own marker on each of its lines: on its first line where the quote begins, on
    // the others the marker of its depth among those that open the line. A line continuing a
    // paragraph lazily lacks it and keeps its text.
    void concealQuoteMarkers(cmark_node *quote, TextRange range)
    {
        const auto [depth, inItem] = quoteNesting(quote);
        qsizetype at = range.location;
        while (at < range.end() && isBlank(m_text[at]))
            ++at;
        if (at < range.end() && m_text[at] == QLatin1Char('>')) {
            // One blank after the ">" belongs to the marker; further blanks are the quoted text's
            // own and stay visible.
            const qsizetype end =
                at + 1 < m_text.size() && isBlank(m_text[at + 1]) ? at + 2 : at + 1;
            conceal(range.location, end - range.location);
        }
        for (qsizetype lineStart = m_text.indexOf(QLatin1Char('\n'), range.location) + 1;
             lineStart > 0 && lineStart < range.end();
             lineStart = m_text.indexOf(QLatin1Char('\n'), lineStart) + 1) {
            const std::vector<QuoteMarker> &markers = quoteMarkersOfLine(lineStart);
            if (markers.size() < size_t(depth))
                continue;
            const QuoteMarker &marker = markers[size_t(depth - 1)];
            qsizetype start = marker.indentation;
            // Blanks before the ">" are hidden only for an outermost quote outside a list item,
            // and only up to three of them: "  > a" loses four characters, but the same line
            // within an item keeps its two leading blanks.
            if (depth > 1 || inItem || m_text.indexOf(QLatin1Char('>'), start) - start > 3)
                start = m_text.indexOf(QLatin1Char('>'), start);
            conceal(start, marker.end - start);
        }
    }

    void concealFirst(const QRegularExpression &pattern, TextRange range)
    {
        const auto match = pattern.match(viewOf(range));
        if (match.hasMatch())
            conceal(range.location + match.capturedStart(), match.capturedLength());
    }

    // What lies between the element's edges and its first and last child is its syntax: "**bold**"
    // loses 0 to 2 and 6 to 8, and "[a](b)" loses "[" and "](b)". An element without children
    // keeps its characters.
    void concealDelimiters(cmark_node *node, TextRange range)
    {
        cmark_node *firstChild = cmark_node_first_child(node);
        cmark_node *lastChild = cmark_node_last_child(node);
        if (!firstChild || !lastChild)
            return;
        const auto first = nodeRange(firstChild, m_map, m_text);
        const auto last = nodeRange(lastChild, m_map, m_text);
        if (!first || !last || first->location < range.location)
            return;
        conceal(range.location, first->location - range.location);
        conceal(last->end(), range.end() - last->end());
    }

    void concealHeading(TextRange range)
    {
        // For "## Title ##" the opening pattern hides "## " and the closing one " ##". The closing
        // pattern is not multiline, so it looks at the end of the whole heading rather than of a
        // line within it.
        static const QRegularExpression opening(QStringLiteral(R"(^ {0,3}#{1,6}[ \t]+)"),
                                                QRegularExpression::MultilineOption);
        static const QRegularExpression closing(QStringLiteral(R"([ \t]+#+[ \t]*$)"));
        // The underline after the quote markers that open its line.
        static const QRegularExpression underline(
            QStringLiteral(R"(^(?:[ \t]*>[ \t]?)*( {0,3}(?:=+|-+)[ \t]*)$)"),
            QRegularExpression::MultilineOption);
        concealAll(opening, range);
        concealFirst(closing, range);
        auto underlines = underline.globalMatch(viewOf(range));
        while (underlines.hasNext()) {
            const auto match = underlines.next();
            // Group 1 leaves out the quote markers, which concealQuoteMarkers hides on its own.
            conceal(range.location + match.capturedStart(1), match.capturedLength(1));
        }
    }

    void addMarker(TextRange range)
    {
        static const QRegularExpression task(QStringLiteral(R"(^[-+*][ \t]+\[([ xX])\][ \t]+)"));
        static const QRegularExpression bullet(QStringLiteral(R"(^[-+*][ \t]+)"));
        // Match only over the longest text the marker can take (bullet, blanks, box, blanks), so
        // that items nested on one line stay linear.
        QStringView itemText = viewOf(range);
        // For "- [ ] buy" the extent grows from 1 to 2 over the blank, to 5 over the box and to 6
        // over the next blank; one more character is kept, giving "- [ ] b".
        qsizetype extent = 1;
        const auto skipBlanks = [&] {
            while (extent < itemText.size() &&
                   (itemText[extent] == QLatin1Char(' ') || itemText[extent] == QLatin1Char('\t')))
                ++extent;
        };
        skipBlanks();
        extent += 3;
        skipBlanks();
        itemText = itemText.left(extent + 1);
        // Tried first because the bullet pattern also matches a task item, and would replace only
        // its "- ". Numbered items match neither pattern and get no marker.
        const auto taskMatch = task.match(itemText);
        if (taskMatch.hasMatch()) {
            const bool open = taskMatch.capturedView(1) == QLatin1String(" ");
            m_result.markers.append({{range.location, taskMatch.capturedLength()},
                                     open ? QStringLiteral("\u2610") : QStringLiteral("\u2611")});
            return;
        }
        const auto bulletMatch = bullet.match(itemText);
        if (bulletMatch.hasMatch())
            m_result.markers.append(
                {{range.location, bulletMatch.capturedLength()}, QStringLiteral("\u2022")});
    }

    void concealCodeSpan(TextRange range)
    {
        const QStringView code = viewOf(range);
        qsizetype ticks = 0;
        while (ticks < code.size() && code[ticks] == QLatin1Char('`'))
            ++ticks;
        if (ticks < 1 || code.size() < 2 * ticks)
            return;
        // Nothing is hidden unless the end has backticks to match the start; "``a``" loses 0 to 2
        // and 3 to 5.
        for (qsizetype i = code.size() - ticks; i < code.size(); ++i) {
            if (code[i] != QLatin1Char('`'))
                return;
        }
        conceal(range.location, ticks);
        conceal(range.end() - ticks, ticks);
    }

    void concealFences(TextRange range)
    {
        // The pattern takes in the info string but not the line break, so an opening line such as
        // "```cpp" is hidden whole and leaves an empty line. A code block without a fence on its
        // first line stays as written.
        static const QRegularExpression opening(QStringLiteral(R"(^ {0,3}(`{3,}|~{3,})[^\r\n]*)"));
        const QStringView block = viewOf(range);
        const qsizetype firstBreak = block.indexOf(QLatin1Char('\n'));
        const qsizetype firstLineLength = firstBreak < 0 ? block.size() : firstBreak + 1;
        const auto open = opening.match(block.left(firstLineLength));
        if (!open.hasMatch())
            return;
        conceal(range.location + open.capturedStart(), open.capturedLength());
        const QString fence = open.captured(1);

        if (block.isEmpty())
            return;
        // The last character is left out of the search because it may be the line feed that ends
        // the block. With "```", "code" and "```" on three lines, the line feed at 8 puts the last
        // line at 9.
        const qsizetype lastLineStart =
            block.left(block.size() - 1).lastIndexOf(QLatin1Char('\n')) + 1;
        if (lastLineStart <= 0 || lastLineStart < firstLineLength)
            return;
        // The closing fence must use the opening character at least as many times: four backticks
        // are not closed by three. A last line that does not fit stays visible.
        const QRegularExpression closing(QStringLiteral("^ {0,3}") + fence[0] + QLatin1Char('{') +
                                         QString::number(fence.size()) +
                                         QStringLiteral(R"(,}[ \t]*(?:\r?\n)?$)"));
        const auto close = closing.match(block.mid(lastLineStart));
        if (!close.hasMatch())
            return;
        const QStringView matched = close.capturedView();
        const qsizetype newline = matched.indexOf(QLatin1Char('\n'));
        const qsizetype carriage = matched.indexOf(QLatin1Char('\r'));
        // The closing pattern may take in the line break; the length is cut before it, so that
        // only the fence is hidden and the line stays.
        qsizetype length = matched.size();
        if (carriage >= 0)
            length = std::min(length, carriage);
        if (newline >= 0)
            length = std::min(length, newline);
        conceal(range.location + lastLineStart + close.capturedStart(), length);
    }

    const QString &m_text;
    const MarkdownSourceMap &m_map;
    MarkdownPresentation &m_result;
    std::unordered_map<qsizetype, std::vector<QuoteMarker>> m_quoteMarkers;
    std::unordered_map<cmark_node *, int> m_quoteDepths;
};

} // namespace

namespace JournalMarkdown {

// The class bits are part of the type number, extension types included, so strikethrough counts as
// inline like the built-in elements.
static bool isInline(cmark_node *node)
{
    return (cmark_node_get_type(node) & CMARK_NODE_TYPE_MASK) == CMARK_NODE_TYPE_INLINE;
}

// The paragraph or heading whose text holds an inline element; null for a block.
static cmark_node *inlineContainer(cmark_node *node)
{
    if (!isInline(node))
        return nullptr;
    // Inline elements nest, as text in emphasis in a link does, so the climb goes on to the first
    // block. A table cell is neither a paragraph nor a heading, so its elements keep the reported
    // positions.
    cmark_node *block = cmark_node_parent(node);
    while (block && isInline(block))
        block = cmark_node_parent(block);
    if (!block || (cmark_node_get_type(block) != CMARK_NODE_PARAGRAPH &&
                   cmark_node_get_type(block) != CMARK_NODE_HEADING))
        return nullptr;
    return block;
}

// This library version places the inline elements of a paragraph's or a heading's later lines at
// their column in the block's content plus the block's first column, whatever the prefix of
// their own line (quote markers, list indentation, none on a lazy continuation line); and when
// reference definitions open a paragraph, it counts their lines from the paragraph's first line.
// Each line of the block's content ends its source line, so the line's true prefix is what of
// the source line comes before it.
static std::pair<int, int> placedPosition(cmark_node *container, int line, int column,
                                          const MarkdownSourceMap &map)
{
    const int startLine = cmark_node_get_start_line(container);
    MarkdownSourceMap::LinePrefixes &prefixes = map.linePrefixes();
    // The prefixes of the last container are kept in the map, so the elements of one paragraph,
    // which the builder visits one after the other, share a single computation.
    if (prefixes.block != container) {
        std::vector<int> contentLengths;
        const char *content = cmark_node_get_string_content(container);
        const QByteArrayView bytes(content ? content : "");
        qsizetype at = 0;
        while (at < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', at);
            const qsizetype next = end < 0 ? bytes.size() : end + 1;
            if (end < 0)
                end = bytes.size();
            if (end > at && bytes[end - 1] == '\r')
                --end;
            contentLengths.push_back(int(end - at));
            at = next;
        }
        const int firstLine =
            cmark_node_get_type(container) == CMARK_NODE_PARAGRAPH
                ? cmark_node_get_end_line(container) - int(contentLengths.size()) + 1
                : startLine;
        prefixes = {container, firstLine, {}};
        for (size_t i = 0; i < contentLengths.size(); ++i) {
            // The source line minus its content is the prefix: "> > text" is 8 long with 4 of
            // content, so 4. A -1 marks a line that has no length or is shorter than its content,
            // and positions on it are returned as reported.
            const auto sourceLength = map.lineLength(firstLine + int(i));
            prefixes.lengths.push_back(sourceLength && *sourceLength >= contentLengths[i]
                                           ? *sourceLength - contentLengths[i]
                                           : -1);
        }
    }
    const int index = line - startLine;
    if (index < 0 || size_t(index) >= prefixes.lengths.size() || prefixes.lengths[index] < 0)
        return {line, column};
    const int sourceLine = prefixes.firstLine + index;
    if (sourceLine == startLine)
        return {line, column}; // the block's own first line is placed right
    // In "> a" followed by a lazy line "b", the block begins at column 3 and "b" is reported at
    // column 3; 3 - 2 + 0 puts it at column 1.
    const int blockOffset = cmark_node_get_start_column(container) - 1;
    return {sourceLine, column - blockOffset + prefixes.lengths[index]};
}

// The source range of a node as the library places it, its inline elements put on the columns
// where they are written.
static std::optional<TextRange> placedRange(cmark_node *node, const MarkdownSourceMap &map)
{
    int startLine = cmark_node_get_start_line(node);
    int startColumn = cmark_node_get_start_column(node);
    int endLine = cmark_node_get_end_line(node);
    int endColumn = cmark_node_get_end_column(node);
    if (cmark_node *container = inlineContainer(node)) {
        // The two ends are placed separately, since an element can open on one line and close on
        // another with a different prefix.
        std::tie(startLine, startColumn) = placedPosition(container, startLine, startColumn, map);
        std::tie(endLine, endColumn) = placedPosition(container, endLine, endColumn, map);
    }
    return map.range(startLine, startColumn, endLine, endColumn);
}

// The ranges of an autolink and of its text, which this library version misplaces: "<...>" links
// after the first line of a paragraph start at a wrong column, and bare "www." links one
// character early. Nullopt for other links.
static std::optional<std::pair<TextRange, TextRange>>
autolinkRanges(cmark_node *link, const MarkdownSourceMap &map, const QString &text)
{
    // An autolink has a single text child, and that text is the end of the destination, which may
    // carry a scheme in front of it. Links that fail these tests are left to the ordinary
    // placement.
    cmark_node *child = cmark_node_first_child(link);
    if (!child || cmark_node_next(child) || cmark_node_get_type(child) != CMARK_NODE_TEXT ||
        !cmark_node_get_literal(child))
        return std::nullopt;
    const auto reported = placedRange(child, map);
    if (!reported)
        return std::nullopt;
    const QString shown = QString::fromUtf8(cmark_node_get_literal(child));
    const char *url = cmark_node_get_url(link);
    const QString destination = url ? QString::fromUtf8(url) : QString();
    if (shown.isEmpty() || !destination.endsWith(shown))
        return std::nullopt;
    const qsizetype at = reported->location;
    // With angle brackets the link takes in both of them and the text lies between: text at 5 with
    // length 10 gives a link at 4 with length 12.
    if (at > 0 && text[at - 1] == QLatin1Char('<') &&
        QStringView(text).mid(at, shown.size()) == shown && at + shown.size() < text.size() &&
        text[at + shown.size()] == QLatin1Char('>'))
        return std::pair{TextRange{at - 1, shown.size() + 2}, TextRange{at, shown.size()}};
    if (at > 0 && text[at - 1] == QLatin1Char('['))
        return std::nullopt; // an ordinary link whose text happens to be its address
    // The text must be found at the reported place or one character later; a match farther on is
    // refused. Link and text then share one range, so concealDelimiters finds nothing to hide in a
    // bare link.
    const qsizetype found = text.indexOf(shown, at);
    if (found < 0 || found > at + 1)
        return std::nullopt;
    return std::pair{TextRange{found, shown.size()}, TextRange{found, shown.size()}};
}

std::optional<TextRange> nodeRange(cmark_node *node, const MarkdownSourceMap &map,
                                   const QString &text)
{
    auto range = placedRange(node, map);
    if (!range)
        return std::nullopt;
    const cmark_node_type type = cmark_node_get_type(node);
    if (type == CMARK_NODE_LINK ||
        (type == CMARK_NODE_TEXT && cmark_node_parent(node) &&
         cmark_node_get_type(cmark_node_parent(node)) == CMARK_NODE_LINK)) {
        // The link and its text are both answered from autolinkRanges, whichever is asked for, so
        // the gap between the two is exactly the angle brackets or nothing.
        cmark_node *link = type == CMARK_NODE_LINK ? node : cmark_node_parent(node);
        if (const auto autolink = autolinkRanges(link, map, text))
            return type == CMARK_NODE_LINK ? autolink->first : autolink->second;
    }
    if (type == CMARK_NODE_CODE) {
        // This library version reports a code span without its backtick strings.
        qsizetype ticks = 0;
        // The range is widened only when as many backticks follow as precede: "``a``" is reported
        // as {2, 1} and becomes {0, 5}. concealCodeSpan needs the backticks inside the range.
        while (range->location - ticks > 0 && text[range->location - ticks - 1] == QLatin1Char('`'))
            ++ticks;
        qsizetype after = 0;
        while (range->end() + after < text.size() && after < ticks &&
               text[range->end() + after] == QLatin1Char('`'))
            ++after;
        if (ticks > 0 && after == ticks)
            range = TextRange{range->location - ticks, range->length + 2 * ticks};
    } else if (type == CMARK_NODE_HEADING &&
               cmark_node_get_start_line(node) == cmark_node_get_end_line(node)) {
        // ... and an ATX heading without its closing hashes: it runs to the end of its line.
        qsizetype lineEnd = range->end();
        // Stretching the range to the line end is what brings the closing hashes within reach of
        // concealHeading; the line break stays outside, the "\r" of a "\r\n" ending too.
        while (lineEnd < text.size() && text[lineEnd] != QLatin1Char('\n') &&
               text[lineEnd] != QLatin1Char('\r'))
            ++lineEnd;
        range->length = lineEnd - range->location;
    }
    return range;
}

} // namespace JournalMarkdown

MarkdownPresentation::MarkdownPresentation(const QString &text)
    : MarkdownPresentation(text, {})
{
}

MarkdownPresentation::MarkdownPresentation(const QString &text,
                                           const std::function<void(cmark_node *)> &alsoRead)
{
    const MarkdownSourceMap map(text);
    // Filled on the side and moved in only after a successful parse, so a failed one leaves none
    // of the collected results here.
    MarkdownPresentation result;
    const bool parsed =
        JournalMarkdown::withDocument(map.utf8(), [&](cmark_node *document, cmark_parser *) {
            Builder(text, map, result).walk(document);
            if (alsoRead)
                alsoRead(document);
        });
    if (parsed)
        *this = std::move(result);
}

} // namespace brivalen
