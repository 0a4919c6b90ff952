// Link rewriting of JournalMarkdown: link destinations and wiki links, edited in place.
#include "markdown/JournalMarkdown.h"

#include "markdown/CmarkDocument.h"
#include "markdown/MarkdownPresentation.h"
#include "markdown/MarkdownSourceMap.h"

#include <QRegularExpression>

#include <cmark-gfm.h>

#include <algorithm>

namespace brivalen::JournalMarkdown {
namespace {

// These are the characters a backslash can escape in Markdown. Before any other character a
// backslash is literal, so `destination` leaves it single there.
bool isAsciiPunctuation(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x21 && u <= 0x7E && !c.isLetterOrNumber();
}

// Order matters as well as the count: "a(b)c" passes, but "a)b(" fails at its first ")", where the
// depth drops below zero. A text without parentheses is balanced.
bool hasBalancedParentheses(const QString &url)
{
    int depth = 0;
    for (QChar c : url) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth < 0)
            return false;
    }
    return depth == 0;
}

// A link destination that the parser reads back as exactly `url`.
QString destination(const QString &url, bool angled)
{
    // Without angle brackets a destination would end at a space or at an unmatched ")". So "a b"
    // is written as "<a b>", while "a(b)" can stay bare.
    bool needsAngles =
        angled || url.isEmpty() || url.startsWith(QLatin1Char('<')) || !hasBalancedParentheses(url);
    for (QChar c : url) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F)
            needsAngles = true;
    }
    // A "|" is escaped in both forms, because a bare one would split a table cell. A backslash is
    // doubled only where it would act as an escape: before punctuation, or at the very end, where
    // it would swallow the closing ">" or ")".
    QString written;
    for (qsizetype i = 0; i < url.size(); ++i) {
        const QChar c = url[i];
        // Not even the bracketed form can hold a line break, so breaks are percent-encoded.
        if (c == QLatin1Char('\n'))
            written += QLatin1String("%0A");
        else if (c == QLatin1Char('\r'))
            written += QLatin1String("%0D");
        else if (c == QLatin1Char('|') ||
                 (needsAngles && (c == QLatin1Char('<') || c == QLatin1Char('>'))))
            written += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\\') && (i + 1 == url.size() || isAsciiPunctuation(url[i + 1])))
            written += QLatin1String("\\\\");
        else
            written += c;
    }
    return needsAngles ? QLatin1Char('<') + written + QLatin1Char('>') : written;
}

// Escapes characters that could be read as markup, so that an address used as link text shows
// literally: "a_b" becomes "a\_b".
QString escapedLinkText(QStringView text)
{
    QString escaped;
    for (QChar c : text) {
        if (QStringView(u"\\[]*_`<>!&|~").contains(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// The range of the destination inside an inline link's "(...)" part starting at `open`.
std::optional<TextRange> destinationRange(const QString &text, qsizetype open, qsizetype end)
{
    // `open` is the position of the "(" and `end` is exclusive; the caller passes the position of
    // the closing ")". For `[a](u(1) "t")` the arguments are 3 and 12 and the result is {4, 4},
    // which is `u(1)` without the title.
    qsizetype i = open + 1;
    // One line break may precede the destination. A second one stops the skipping and gives an
    // empty range at that point.
    bool newlineSeen = false;
    while (i < end) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')) {
            ++i;
        } else if (c == QLatin1Char('\n') && !newlineSeen) {
            newlineSeen = true;
            ++i;
        } else {
            break;
        }
    }
    const qsizetype start = i;
    if (i < end && text[i] == QLatin1Char('<')) {
        // A backslash steps over the character after it, so `\>` does not close the destination.
        // The returned range includes both brackets, which is how `retarget` can tell the
        // bracketed form.
        for (++i; i < end; ++i) {
            if (text[i] == QLatin1Char('\\'))
                ++i;
            else if (text[i] == QLatin1Char('>'))
                return TextRange{start, i + 1 - start};
        }
        return std::nullopt;
    }
    // Nested pairs belong to the destination; it ends at whitespace, a control character or a ")"
    // that has no partner.
    int depth = 0;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c.unicode() <= 0x20) {
            break;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (depth == 0)
                break;
            --depth;
        }
    }
    // A backslash just before `end` moves `i` one past it, so the length is clamped.
    return TextRange{start, std::min(i, end) - start};
}

// One replacement, with its range given in positions of the original text. It stays valid only
// while nothing before it has been changed.
struct LinkEdit {
    TextRange range;
    QString replacement;
};

// The edit that points one link at `url`, leaving its text and title as written.
std::optional<LinkEdit> retarget(const QString &text, TextRange link, qsizetype labelEnd,
                                 const QString &url)
{
    if (text[link.location] != QLatin1Char('[')) {
        // An autolink: its text is its old address, so it becomes an inline link.
        QStringView shown = QStringView(text).mid(link.location, link.length);
        // Angle brackets around an autolink are syntax and not part of the address shown; a bare
        // autolink has none to strip.
        if (shown.startsWith(QLatin1Char('<')) && shown.endsWith(QLatin1Char('>')))
            shown = shown.mid(1, shown.size() - 2);
        return LinkEdit{link, QLatin1Char('[') + escapedLinkText(shown) + QStringLiteral("](") +
                                  destination(url, false) + QLatin1Char(')')};
    }
    // Both remaining forms are cut at the "]" that closes the label. If it is not found at
    // `labelEnd`, the link stays as written. For the reference link `[a][r]`, `labelEnd` is 2 and
    // the range {2, 4} is replaced, giving `[a](url)`.
    if (labelEnd >= link.end() || text[labelEnd] != QLatin1Char(']'))
        return std::nullopt;
    if (labelEnd + 1 < link.end() && text[labelEnd + 1] == QLatin1Char('(')) {
        const auto written = destinationRange(text, labelEnd + 1, link.end() - 1);
        if (!written)
            return std::nullopt;
        // Brackets already present are kept even if the new URL does not need them: `[a](<b>)`
        // pointed at "c" becomes `[a](<c>)`.
        const bool angled = written->length > 0 && text[written->location] == QLatin1Char('<');
        return LinkEdit{*written, destination(url, angled)};
    }
    // A reference link: this link alone gets an inline destination; the definition stays for
    // whatever else uses it.
    return LinkEdit{{labelEnd, link.end() - labelEnd},
                    QStringLiteral("](") + destination(url, false) + QLatin1Char(')')};
}

} // namespace

// Collects edits while walking the parsed document and applies them only afterwards, since the
// node positions refer to the unmodified text. The text comes back unchanged when the map is
// empty, parsing fails or no link matches.
QString replaceLinkURLs(const QString &text, const RenameMap &renames)
{
    if (renames.isEmpty())
        return text;

    const MarkdownSourceMap map(text);
    QList<LinkEdit> edits;
    const bool parsed = withDocument(map.utf8(), [&](cmark_node *document, cmark_parser *) {
        cmark_iter *iterator = cmark_iter_new(document);
        cmark_event_type event;
        while ((event = cmark_iter_next(iterator)) != CMARK_EVENT_DONE) {
            cmark_node *node = cmark_iter_get_node(iterator);
            // The iterator visits a link both on entry and on exit; taking entries only prevents a
            // second edit of the same link.
            if (event != CMARK_EVENT_ENTER || cmark_node_get_type(node) != CMARK_NODE_LINK)
                continue;
            const char *url = cmark_node_get_url(node);
            if (!url)
                continue;
            // The key is compared with the URL as parsed, with backslash escapes already resolved,
            // not with the characters written in the text.
            const auto renamed = renames.constFind(QString::fromUtf8(url));
            if (renamed == renames.cend())
                continue;
            const auto range = nodeRange(node, map, text);
            if (!range || range->length == 0)
                continue;
            // With an empty label, as in `[](b)`, the "]" directly follows the "[". Otherwise it
            // follows the last child of the link.
            qsizetype labelEnd = range->location + 1;
            if (cmark_node *last = cmark_node_last_child(node)) {
                const auto lastRange = nodeRange(last, map, text);
                if (!lastRange)
                    continue;
                labelEnd = lastRange->end();
            }
            if (const auto edit = retarget(text, *range, labelEnd, renamed.value()))
                edits.append(*edit);
        }
        cmark_iter_free(iterator);
    });
    if (!parsed || edits.isEmpty())
        return text;

    // Working from the end of the text keeps the locations of the edits still to come valid.
    std::sort(edits.begin(), edits.end(), [](const LinkEdit &a, const LinkEdit &b) {
        return a.range.location > b.range.location;
    });
    QString result = text;
    for (const LinkEdit &edit : edits)
        result.replace(edit.range.location, edit.range.length, edit.replacement);
    return result;
}

QString resolveWikiLinks(const QString &text, const WikiLinkResolver &resolver)
{
    if (!text.contains(QLatin1String("[[")))
        return text;
    // The lookbehind skips `![[...]]` and an escaped `\[[...]]`. The name cannot be empty or
    // contain brackets or line breaks.
    static const QRegularExpression wikiLink(QStringLiteral(R"((?<![!\\])\[\[([^\[\]\r\n]+)\]\])"));
    if (!wikiLink.isValid())
        return text;

    static const QStringList protectedKinds{
        QStringLiteral("code"),  QStringLiteral("code_block"), QStringLiteral("link"),
        QStringLiteral("image"), QStringLiteral("html_block"), QStringLiteral("html_inline")};
    // Double brackets inside code, HTML or an existing link or image are not wiki links, so
    // matches that touch these ranges are left alone.
    const MarkdownPresentation presentation(text);
    QList<TextRange> protectedRanges;
    for (const auto &span : presentation.spans) {
        if (protectedKinds.contains(span.kind))
            protectedRanges.append(span.range);
    }

    QList<QRegularExpressionMatch> matches;
    auto iterator = wikiLink.globalMatch(text);
    while (iterator.hasNext())
        matches.append(iterator.next());

    QString result = text;
    // Matches were found in the original text, so replacing the last one first keeps earlier
    // positions correct. The resolver is therefore called in reverse order.
    for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
        const TextRange range{it->capturedStart(), it->capturedLength()};
        const bool isProtected =
            std::any_of(protectedRanges.cbegin(), protectedRanges.cend(),
                        [&](const TextRange &p) { return p.intersects(range); });
        if (isProtected)
            continue;
        const QString inner = it->captured(1);
        const qsizetype bar = inner.indexOf(QLatin1Char('|'));
        QStringList pieces =
            bar < 0 ? QStringList{inner} : QStringList{inner.left(bar), inner.mid(bar + 1)};
        // `[[A|B]]` gives target "A" and label "B"; only the first bar separates. With an empty
        // side, as in `[[|B]]`, the other piece serves as both, and `[[|]]` is skipped.
        pieces.removeAll(QString());
        if (pieces.isEmpty())
            continue;
        const QString target = pieces.first();
        const QString label = pieces.last();
        // An empty resolver or an unresolved target leaves the brackets as written.
        const auto url = resolver ? resolver(target) : std::nullopt;
        if (!url)
            continue;
        result.replace(range.location, range.length,
                       QLatin1Char('[') + label + QStringLiteral("](") + *url + QLatin1Char(')'));
    }
    return result;
}

} // namespace brivalen::JournalMarkdown
