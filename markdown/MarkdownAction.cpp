/*
 * Turns a formatting action and a selection into a single text edit: a range to replace, the new
 * text and the selection to set afterwards. `MarkdownAction::edit` checks the selection, splits
 * the text around it into a `Context` and picks a helper by kind. Line-based kinds go through
 * `lineAction`, which widens the edit to whole lines and passes each one to `transformLine`; the
 * others replace just the selection, or also the markers around it. The source text is never
 * modified, and resulting selections are positions in the text as it will be once the edit is
 * applied.
 */
#include "markdown/MarkdownAction.h"

#include "markdown/MarkdownTextPositions.h"

#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

namespace brivalen {
namespace {

using Kind = MarkdownAction::Kind;

// Label used by links and images when nothing is selected, so that the brackets are not empty.
const QString ellipsis = QStringLiteral("\u2026");
// Inserted where the user must supply an address. `selectingPlaceholder` searches for this exact
// text, so whatever is handed to it must contain it.
const QString placeholderURL = QStringLiteral("https://");

// Holds the text by reference, so a context must not outlive the string given to `edit`. The three
// parts are cut once and read by the helpers.
struct Context {
    const QString &text;
    TextRange selection;
    QString selected;
    QString before;
    QString after;
};

// Newlines needed before a block so that a blank line separates it from what precedes: two after
// "abc", one after "abc\n", none at the start of the text.
QString lead(const Context &c)
{
    if (c.before.isEmpty() || c.before.endsWith(QLatin1String("\n\n")))
        return {};
    if (c.before.endsWith(QLatin1Char('\n')))
        return QStringLiteral("\n");
    return QStringLiteral("\n\n");
}

// The counterpart after a block. A single newline that already follows is completed with one more;
// in other cases two are added, also at the end of the text.
QString trail(const Context &c)
{
    if (c.after.startsWith(QLatin1Char('\n')) && !c.after.startsWith(QLatin1String("\n\n")))
        return QStringLiteral("\n");
    return QStringLiteral("\n\n");
}

MarkdownEdit toggleWrap(const Context &c, const QString &marker)
{
    // Markers directly outside the selection are removed, otherwise they are added. In "**a**"
    // with "a" selected as {2, 1}, the range {0, 5} is replaced by "a" and {0, 1} becomes the
    // selection. The bounds are tested first because `l - k` would be negative near the start of
    // the text.
    const qsizetype k = marker.size();
    const qsizetype l = c.selection.location;
    const qsizetype n = c.selection.length;
    if (l >= k && c.text.size() >= l + n + k && QStringView(c.text).mid(l - k, k) == marker &&
        QStringView(c.text).mid(l + n, k) == marker)
        return {{l - k, n + 2 * k}, c.selected, {l - k, n}};
    return {c.selection, marker + c.selected + marker, {l + k, n}};
}

// Length of the longest unbroken series of backticks, 2 for "a``b`" and 0 if there are none. Code
// fences are sized from it.
qsizetype longestBacktickRun(const QString &text)
{
    qsizetype longest = 0;
    qsizetype current = 0;
    for (QChar ch : text) {
        current = ch == QLatin1Char('`') ? current + 1 : 0;
        longest = std::max(longest, current);
    }
    return longest;
}

MarkdownEdit inlineCode(const Context &c)
{
    const QString &sel = c.selected;
    const qsizetype run = longestBacktickRun(sel);
    // A backtick at the edge would merge with the fence, so a space must part them. Markdown also
    // strips one space from each side of code that begins and ends with a space, unless it is all
    // spaces; padding such content keeps its own spaces.
    const bool backtickAtEdge = sel.startsWith(QLatin1Char('`')) || sel.endsWith(QLatin1Char('`'));
    const bool spacedContent = sel.size() >= 2 && sel.startsWith(QLatin1Char(' ')) &&
                               sel.endsWith(QLatin1Char(' ')) && !sel.trimmed().isEmpty();
    const QString pad = backtickAtEdge || spacedContent ? QStringLiteral(" ") : QString();
    // Only plain content can be toggled off again; content with backticks or padding is always
    // wrapped anew.
    if (pad.isEmpty() && run == 0)
        return toggleWrap(c, QStringLiteral("`"));
    // A fence one longer than any run inside cannot be closed by the content: "a`b" is wrapped in
    // double backticks.
    const QString fence(run + 1, QLatin1Char('`'));
    return {c.selection,
            fence + pad + sel + pad + fence,
            {c.selection.location + fence.size() + pad.size(), c.selection.length}};
}

MarkdownEdit codeBlock(const Context &c)
{
    // A block fence has at least three backticks, and grows only when the content holds a run of
    // three or more.
    const qsizetype run = longestBacktickRun(c.selected);
    const QString fence = run >= 3 ? QString(run + 1, QLatin1Char('`')) : QStringLiteral("```");
    const QString before = lead(c);
    const QString replacement =
        before + fence + QLatin1Char('\n') + c.selected +
        (c.selected.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n")) + fence +
        trail(c);
    // The extra 1 is the newline after the opening fence, so the selection covers the code itself.
    // With nothing selected the caret lands on the empty line between the fences.
    return {c.selection,
            replacement,
            {c.selection.location + before.size() + fence.size() + 1, c.selection.length}};
}

// Puts a backslash before each ASCII punctuation character, and widens the selection to match:
// "a*b" becomes "a\*b", with length 4.
MarkdownEdit escape(const Context &c)
{
    QString escaped;
    for (QChar ch : c.selected) {
        const char16_t u = ch.unicode();
        if (u >= 0x21 && u <= 0x7E && !ch.isLetterOrNumber())
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return {c.selection, escaped, {c.selection.location, escaped.size()}};
}

MarkdownEdit selectingPlaceholder(const Context &c, const QString &replacement)
{
    // The last occurrence is taken because the selected text, which comes earlier in the
    // replacement, may contain the same characters.
    const qsizetype at = replacement.lastIndexOf(placeholderURL);
    return {c.selection, replacement, {c.selection.location + at, placeholderURL.size()}};
}

// Line actions -------------------------------------------------------------------------------

bool matchesAtStart(const QRegularExpression &pattern, const QString &line)
{
    // Anchoring at offset 0 means that a marker further along the line does not count.
    return pattern
        .match(line, 0, QRegularExpression::NormalMatch,
               QRegularExpression::AnchorAtOffsetMatchOption)
        .hasMatch();
}

QString removeFirstMatch(const QRegularExpression &pattern, const QString &line)
{
    // The search itself is not anchored; the patterns passed in begin with "^", which confines
    // removal to the start of the line.
    const auto match = pattern.match(line);
    if (!match.hasMatch())
        return line;
    return line.left(match.capturedStart()) + line.mid(match.capturedEnd());
}

const QRegularExpression &bulletPattern()
{
    // The lookahead rejects "- [ ] a", so applying the bullet action to task items turns them into
    // bullets instead of stripping them.
    static const QRegularExpression p(QStringLiteral(R"(^[ \t]*[-+*] +(?!\[[ xX]\]))"));
    return p;
}
const QRegularExpression &numberPattern()
{
    static const QRegularExpression p(QStringLiteral(R"(^[ \t]*[0-9]{1,9}[.)] +)"));
    return p;
}
const QRegularExpression &taskPattern()
{
    static const QRegularExpression p(QStringLiteral(R"(^[ \t]*[-+*] +\[[ xX]\] +)"));
    return p;
}

QString transformLine(const MarkdownAction &action, const QString &line, qsizetype index,
                      bool allMarked)
{
    switch (action.kind()) {
    case Kind::heading: {
        // Existing hashes are replaced, not added to: "### a" at level 1 becomes "# a". Hashes
        // without a following space, as in "#tag", are content and stay.
        static const QRegularExpression hashes(QStringLiteral(R"(^ {0,3}#{1,6}(?:[ \t]+|$))"));
        const int level = std::clamp(action.level(), 1, 6);
        return QString(level, QLatin1Char('#')) + QLatin1Char(' ') + removeFirstMatch(hashes, line);
    }
    case Kind::paragraph: {
        // Removes one marker per line, so "> - a" becomes "- a". The alternatives cover headings,
        // list items with or without a task box, and quotes.
        static const QRegularExpression marker(QStringLiteral(
            R"(^(?: {0,3}#{1,6}(?:[ \t]+|$)|[ \t]*(?:[-+*] +(?:\[[ xX]\] +)?|[0-9]{1,9}[.)] +|> +)))"));
        return removeFirstMatch(marker, line);
    }
    case Kind::bullet:
    case Kind::numbered:
    case Kind::task: {
        // Any list marker is removed before the new one is added, so kinds convert into each
        // other: "  - [ ] a" as the first numbered line becomes "  1. a". It is matched after the
        // indentation has been cut off, which is why the pattern allows none.
        static const QRegularExpression existing(
            QStringLiteral(R"(^(?:[-+*] +(?:\[[ xX]\] +)?|[0-9]{1,9}[.)] +))"));
        qsizetype indentEnd = 0;
        while (indentEnd < line.size() &&
               (line[indentEnd] == QLatin1Char(' ') || line[indentEnd] == QLatin1Char('\t')))
            ++indentEnd;
        const QString indentation = line.left(indentEnd);
        const QString content = removeFirstMatch(existing, line.mid(indentEnd));
        // When all lines already carry the marker, the action takes it off again and keeps the
        // indentation.
        if (allMarked)
            return indentation + content;
        QString marker;
        if (action.kind() == Kind::bullet)
            marker = QStringLiteral("- ");
        else if (action.kind() == Kind::task)
            marker = QStringLiteral("- [ ] ");
        else
            marker = QString::number(index + 1) + QStringLiteral(". ");
        return indentation + marker + content;
    }
    case Kind::toggleTask: {
        static const QRegularExpression box(QStringLiteral(R"(^\s*[-+*] +\[[ xX]\])"));
        const auto match = box.match(line);
        if (!match.hasMatch())
            return line;
        // The match ends with the three characters of the box, so dropping them leaves indentation
        // and bullet. An "[x]" or "[X]" becomes "[ ]"; lines without a box pass through unchanged.
        QString head = match.captured();
        const bool open = head.contains(QLatin1String("[ ]"));
        head.chop(3);
        return head + (open ? QStringLiteral("[x]") : QStringLiteral("[ ]")) +
               line.mid(match.capturedEnd());
    }
    case Kind::quote:
        // Cutting two characters relies on `allMarked`, which guarantees that the line starts with
        // "> ". In a mixed block quoted lines gain a second level.
        return allMarked ? line.mid(2) : QStringLiteral("> ") + line;
    case Kind::indent:
        return QStringLiteral("    ") + line;
    case Kind::outdent: {
        // Removes at most one step: up to four spaces or a single tab.
        static const QRegularExpression step(QStringLiteral(R"(^(?: {1,4}|\t))"));
        return removeFirstMatch(step, line);
    }
    default:
        return line;
    }
}

MarkdownEdit lineAction(const MarkdownAction &action, const Context &c)
{
    const TextRange paragraph = paragraphRange(c.text, c.selection);
    QString block = c.text.mid(paragraph.location, paragraph.length);
    // The final newline is set aside before splitting; otherwise "a\nb\n" would yield a third,
    // empty line that would receive a marker too.
    const bool endsWithNewline = block.endsWith(QLatin1Char('\n'));
    if (endsWithNewline)
        block.chop(1);
    QStringList lines = block.split(QLatin1Char('\n'));

    // Stays false for kinds that do not toggle. The split gives at least one line, so an empty
    // block does not count as marked.
    bool allMarked = false;
    const auto every = [&](auto predicate) {
        return std::all_of(lines.cbegin(), lines.cend(), predicate);
    };
    switch (action.kind()) {
    case Kind::bullet:
        allMarked = every([](const QString &l) { return matchesAtStart(bulletPattern(), l); });
        break;
    case Kind::numbered:
        allMarked = every([](const QString &l) { return matchesAtStart(numberPattern(), l); });
        break;
    case Kind::task:
        allMarked = every([](const QString &l) { return matchesAtStart(taskPattern(), l); });
        break;
    case Kind::quote:
        allMarked = every([](const QString &l) { return l.startsWith(QLatin1String("> ")); });
        break;
    default:
        break;
    }

    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i] = transformLine(action, lines[i], i, allMarked);
    QString result = lines.join(QLatin1Char('\n'));
    if (endsWithNewline)
        result += QLatin1Char('\n');

    // A selection grows to the whole rewritten block. A bare caret shifts by the change in length
    // and is held at the block's start: at 3 in "- a" it moves to 1 once the bullet is removed,
    // and at 0 it stays there.
    TextRange selection;
    if (c.selection.length > 0)
        selection = {paragraph.location, result.size()};
    else
        selection = {
            std::max(paragraph.location, c.selection.location + (result.size() - paragraph.length)),
            0};
    return {paragraph, result, selection};
}

} // namespace

std::optional<MarkdownEdit> MarkdownAction::edit(const QString &text, TextRange selection) const
{
    // Checked before any slicing, since the helpers compute positions from the selection without
    // testing it again.
    if (!isValidCharacterRange(text, selection))
        return std::nullopt;
    const Context c{text, selection, text.mid(selection.location, selection.length),
                    text.left(selection.location), text.mid(selection.end())};
    const qsizetype l = selection.location;

    switch (m_kind) {
    case Kind::heading:
    case Kind::paragraph:
    case Kind::bullet:
    case Kind::numbered:
    case Kind::task:
    case Kind::toggleTask:
    case Kind::quote:
    case Kind::indent:
    case Kind::outdent:
        return lineAction(*this, c);
    case Kind::attachedImage: {
        // The alt text ends up selected, ready to be typed over; `l + 2` skips the "![".
        const QString alt = c.selected.isEmpty() ? ellipsis : c.selected;
        return MarkdownEdit{selection,
                            QStringLiteral("![") + alt + QStringLiteral("](") + m_fileName +
                                QLatin1Char(')'),
                            {l + 2, alt.size()}};
    }
    case Kind::bold:
        return toggleWrap(c, QStringLiteral("**"));
    case Kind::italic:
        return toggleWrap(c, QStringLiteral("*"));
    case Kind::strike:
        return toggleWrap(c, QStringLiteral("~~"));
    case Kind::inlineCode:
        return inlineCode(c);
    case Kind::codeBlock:
        return codeBlock(c);
    case Kind::link:
    case Kind::image: {
        const QString label = c.selected.isEmpty() ? ellipsis : c.selected;
        const QString opening = m_kind == Kind::image ? QStringLiteral("![") : QStringLiteral("[");
        return selectingPlaceholder(c, opening + label + QStringLiteral("](") + placeholderURL +
                                           QLatin1Char(')'));
    }
    case Kind::referenceLink: {
        // Eight random hexadecimal digits make a clash with another reference label in the text
        // unlikely. The link and its definition share the label, and the address to fill in sits
        // in the definition.
        const QString label = QStringLiteral("ref-") +
                              QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toLower();
        return selectingPlaceholder(c, lead(c) + QLatin1Char('[') + c.selected +
                                           QStringLiteral("][") + label + QStringLiteral("]\n\n[") +
                                           label + QStringLiteral("]: ") + placeholderURL +
                                           trail(c));
    }
    case Kind::divider: {
        // The blank line matters here: dashes directly below a line of text would turn that text
        // into a heading.
        const QString before = lead(c);
        return MarkdownEdit{
            selection, before + QStringLiteral("---") + trail(c), {l + before.size(), 0}};
    }
    case Kind::table: {
        // The caret goes into the first header cell, two characters past the start of the table.
        const QString before = lead(c);
        return MarkdownEdit{selection,
                            before + QStringLiteral("|  |  |\n| --- | --- |\n|  |  |") + trail(c),
                            {l + before.size() + 2, 0}};
    }
    case Kind::hardBreak:
        // Two spaces before a newline make a hard line break, and the caret moves past all three
        // characters.
        return MarkdownEdit{selection, QStringLiteral("  \n"), {l + 3, 0}};
    case Kind::escape:
        return escape(c);
    }
    return std::nullopt;
}

} // namespace brivalen
