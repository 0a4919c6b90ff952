#include "markdown/MarkdownPresentation.h"

#include "markdown/CmarkDocument.h"
#include "markdown/MarkdownSourceMap.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include <cmark-gfm.h>

namespace brivalen {
namespace {

using JournalMarkdown::nodeRange;

QString literalOf(cmark_node *node)
{
    const char *literal = cmark_node_get_literal(node);
    return literal ? QString::fromUtf8(literal) : QString();
}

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
        const QString kind = QString::fromLatin1(cmark_node_get_type_string(node));
        const int level = cmark_node_get_type(node) == CMARK_NODE_HEADING
                              ? cmark_node_get_heading_level(node)
                              : 0;
        m_result.spans.append({kind, *range, level});

        if (kind == QLatin1String("table")) {
            m_result.tables.append(MarkdownTable::parse(m_text, *range));
        } else if (kind == QLatin1String("image")) {
            const char *url = cmark_node_get_url(node);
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
            static const QRegularExpression quoteMarker(QStringLiteral(R"(^ {0,3}>[ \t]?)"),
                                                        QRegularExpression::MultilineOption);
            concealAtLineStarts(quoteMarker, *range, 5);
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

    // Like concealAll for a pattern anchored at line starts and at most `maximumLength` long, but
    // visits only the line starts of the range, so that deeply nested quotes stay linear.
    void concealAtLineStarts(const QRegularExpression &pattern, TextRange range,
                             qsizetype maximumLength)
    {
        if (!m_newlinesFound) {
            for (qsizetype i = m_text.indexOf(QLatin1Char('\n')); i >= 0;
                 i = m_text.indexOf(QLatin1Char('\n'), i + 1))
                m_newlines.push_back(i);
            m_newlinesFound = true;
        }
        auto newline = std::lower_bound(m_newlines.cbegin(), m_newlines.cend(), range.location);
        qsizetype lineStart = range.location;
        while (lineStart < range.end()) {
            const qsizetype lineEnd =
                newline == m_newlines.cend() ? range.end() : std::min(*newline, range.end());
            const qsizetype length = std::min(lineEnd - lineStart, maximumLength);
            const auto match = pattern.match(QStringView(m_text).mid(lineStart, length));
            if (match.hasMatch())
                conceal(lineStart + match.capturedStart(), match.capturedLength());
            if (newline == m_newlines.cend())
                break;
            lineStart = *newline + 1;
            ++newline;
        }
    }

    void concealFirst(const QRegularExpression &pattern, TextRange range)
    {
        const auto match = pattern.match(viewOf(range));
        if (match.hasMatch())
            conceal(range.location + match.capturedStart(), match.capturedLength());
    }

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
        static const QRegularExpression opening(QStringLiteral(R"(^ {0,3}#{1,6}[ \t]+)"),
                                                QRegularExpression::MultilineOption);
        static const QRegularExpression closing(QStringLiteral(R"([ \t]+#+[ \t]*$)"));
        static const QRegularExpression underline(QStringLiteral(R"(^ {0,3}(?:=+|-+)[ \t]*$)"),
                                                  QRegularExpression::MultilineOption);
        concealAll(opening, range);
        concealFirst(closing, range);
        concealAll(underline, range);
    }

    void addMarker(TextRange range)
    {
        static const QRegularExpression task(QStringLiteral(R"(^[-+*][ \t]+\[([ xX])\][ \t]+)"));
        static const QRegularExpression bullet(QStringLiteral(R"(^[-+*][ \t]+)"));
        // Match only over the longest text the marker can take (bullet, blanks, box, blanks), so
        // that items nested on one line stay linear.
        QStringView itemText = viewOf(range);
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
        for (qsizetype i = code.size() - ticks; i < code.size(); ++i) {
            if (code[i] != QLatin1Char('`'))
                return;
        }
        conceal(range.location, ticks);
        conceal(range.end() - ticks, ticks);
    }

    void concealFences(TextRange range)
    {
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
        const qsizetype lastLineStart =
            block.left(block.size() - 1).lastIndexOf(QLatin1Char('\n')) + 1;
        if (lastLineStart <= 0 || lastLineStart < firstLineLength)
            return;
        const QRegularExpression closing(QStringLiteral("^ {0,3}") + fence[0] + QLatin1Char('{') +
                                         QString::number(fence.size()) +
                                         QStringLiteral(R"(,}[ \t]*(?:\r?\n)?$)"));
        const auto close = closing.match(block.mid(lastLineStart));
        if (!close.hasMatch())
            return;
        const QStringView matched = close.capturedView();
        const qsizetype newline = matched.indexOf(QLatin1Char('\n'));
        const qsizetype carriage = matched.indexOf(QLatin1Char('\r'));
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
    std::vector<qsizetype> m_newlines;
    bool m_newlinesFound = false;
};

} // namespace

namespace JournalMarkdown {

// The ranges of an autolink and of its text, which this library version misplaces: "<...>" links
// after the first line of a paragraph start at a wrong column, and bare "www." links one
// character early. Nullopt for other links.
static std::optional<std::pair<TextRange, TextRange>>
autolinkRanges(cmark_node *link, const MarkdownSourceMap &map, const QString &text)
{
    cmark_node *child = cmark_node_first_child(link);
    if (!child || cmark_node_next(child) || cmark_node_get_type(child) != CMARK_NODE_TEXT ||
        !cmark_node_get_literal(child))
        return std::nullopt;
    const auto reported =
        map.range(cmark_node_get_start_line(child), cmark_node_get_start_column(child),
                  cmark_node_get_end_line(child), cmark_node_get_end_column(child));
    if (!reported)
        return std::nullopt;
    const QString shown = QString::fromUtf8(cmark_node_get_literal(child));
    const char *url = cmark_node_get_url(link);
    const QString destination = url ? QString::fromUtf8(url) : QString();
    if (shown.isEmpty() || !destination.endsWith(shown))
        return std::nullopt;
    const qsizetype at = reported->location;
    if (at > 0 && text[at - 1] == QLatin1Char('<') &&
        QStringView(text).mid(at, shown.size()) == shown && at + shown.size() < text.size() &&
        text[at + shown.size()] == QLatin1Char('>'))
        return std::pair{TextRange{at - 1, shown.size() + 2}, TextRange{at, shown.size()}};
    if (at > 0 && text[at - 1] == QLatin1Char('['))
        return std::nullopt; // an ordinary link whose text happens to be its address
    const qsizetype found = text.indexOf(shown, at);
    if (found < 0 || found > at + 1)
        return std::nullopt;
    return std::pair{TextRange{found, shown.size()}, TextRange{found, shown.size()}};
}

std::optional<TextRange> nodeRange(cmark_node *node, const MarkdownSourceMap &map,
                                   const QString &text)
{
    auto range = map.range(cmark_node_get_start_line(node), cmark_node_get_start_column(node),
                           cmark_node_get_end_line(node), cmark_node_get_end_column(node));
    if (!range)
        return std::nullopt;
    const cmark_node_type type = cmark_node_get_type(node);
    if (type == CMARK_NODE_LINK ||
        (type == CMARK_NODE_TEXT && cmark_node_parent(node) &&
         cmark_node_get_type(cmark_node_parent(node)) == CMARK_NODE_LINK)) {
        cmark_node *link = type == CMARK_NODE_LINK ? node : cmark_node_parent(node);
        if (const auto autolink = autolinkRanges(link, map, text))
            return type == CMARK_NODE_LINK ? autolink->first : autolink->second;
    }
    if (type == CMARK_NODE_CODE) {
        // This library version reports a code span without its backtick strings.
        qsizetype ticks = 0;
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
