/*
 * Turns Markdown into HTML, plain text or rewritten source with cmark-gfm. The render functions
 * parse through withDocument, which prepares the input, attaches the extensions and frees the
 * tree, so a visitor must finish with it before returning. Simple lines skip the parse: plainLine
 * serves plainText, and plainDocument joins such lines into a whole text. The readableText
 * functions flatten tables before rendering and draw task boxes after it. Edits of the source are
 * gathered as ranges against one unchanged text, then applied together by replaceRanges. Questions
 * about images are answered from the rendered page, not from the Markdown.
 */
#include "markdown/JournalMarkdown.h"

#include "markdown/CmarkDocument.h"
#include "markdown/MarkdownParseGuard.h"
#include "markdown/MarkdownPresentation.h"
#include "markdown/MarkdownSourceMap.h"

#include <QFile>
#include <QRegularExpression>

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <algorithm>
#include <mutex>
#include <string_view>

// Q_INIT_RESOURCE must be called outside any namespace.
static void initMarkdownResources()
{
    // Resources linked from a static library may not register themselves; licenseText calls this
    // before it opens its file.
    Q_INIT_RESOURCE(BrivalenMarkdown);
}

namespace brivalen::JournalMarkdown {
namespace {

// withDocument compares against "table" by name to leave that extension out, so the spelling
// matters in both places.
const char *const extensionNames[] = {"table", "strikethrough", "autolink", "tagfilter",
                                      "tasklist"};

// Takes ownership of a buffer the library allocated and frees it; callers test for null first.
QString fromCmark(char *buffer)
{
    QString result = QString::fromUtf8(buffer);
    free(buffer);
    return result;
}

QString trimNewlines(const QString &text)
{
    // The Unicode newline set: LF, VT, FF, CR, NEL, LS, PS.
    const auto isNewline = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
    };
    // Spaces are kept: "\n a \n" gives " a ". A text made only of newlines gives an empty string,
    // as start stops at end.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isNewline(text[start]))
        ++start;
    while (end > start && isNewline(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// The HTML of a text as the editor shows it: every line break typed in the text starts a new
// line on screen, so it does in the page too (a soft break is rendered as a line break).
QString htmlOrFallback(const QString &text)
{
    std::optional<QString> result;
    withDocument(text.toUtf8(), [&](cmark_node *document, cmark_parser *parser) {
        // Without a document or an output, result stays empty and the escaped source is shown
        // instead, so the caller always gets a page.
        char *output = cmark_render_html(document, parserOptions | CMARK_OPT_HARDBREAKS,
                                         cmark_parser_get_syntax_extensions(parser));
        if (output)
            result = fromCmark(output);
    });
    return result.value_or(escapedPreformatted(text));
}

// The quotes on both sides make a search match the whole attribute value: a.jpg is not found in
// src="ba.jpg".
QString imageAttribute(const QString &fileName)
{
    return QStringLiteral("src=\"") + fileName + QLatin1Char('"');
}

// Replaces ranges of `text` (any order, not overlapping) by new texts, from the end backwards.
QString replaceRanges(QString text, QList<std::pair<TextRange, QString>> edits)
{
    // Working from the end keeps the earlier offsets valid. In "abcdef", removing {3, 1} first
    // gives "abcef", and {0, 1} still points at the "a".
    std::stable_sort(edits.begin(), edits.end(), [](const auto &a, const auto &b) {
        return a.first.location > b.first.location;
    });
    for (const auto &[range, replacement] : edits)
        text.replace(range.location, range.length, replacement);
    return text;
}

// Task boxes drawn as symbols in a plain rendering.
QString withTaskSymbols(QString readable)
{
    if (!readable.contains(QLatin1Char('[')))
        return readable;
    static const QRegularExpression done(
        QStringLiteral(R"((?m)^([ \t]*)(?:[-*+] )?\[[xX]\][ \t]+)"));
    static const QRegularExpression open(QStringLiteral(R"((?m)^([ \t]*)(?:[-*+] )?\[ \][ \t]+)"));
    readable.replace(done, QStringLiteral("\\1\u2611 "));
    readable.replace(open, QStringLiteral("\\1\u2610 "));
    return readable;
}

// Whether a text is one line that the library renders as plain text unchanged: it begins with a
// letter and holds only letters, digits, single inner spaces and punctuation that opens no block
// and marks nothing inline. Most titles are such lines, and they need no parse.
bool rendersAsItself(QStringView text)
{
    // A first letter rules out lists, quotes, indented code and underlines made of "="; a trailing
    // space is refused because the library would strip it.
    if (text.isEmpty() || !text.front().isLetter() || text.back() == QLatin1Char(' '))
        return false;
    static constexpr char16_t allowed[] = u".,;:?'\"()/%+=@’«»–—";
    QChar previous;
    for (const QChar character : text) {
        if (character.isLetterOrNumber()) {
            // Letters and digits of any script, but no combining marks or surrogates.
        } else if (character == QLatin1Char(' ')) {
            if (previous == QLatin1Char(' '))
                return false;
        } else if (std::u16string_view(allowed).find(character.unicode()) ==
                   std::u16string_view::npos) {
            // Anything else sends the text to the parser: a line break, "*", "_", "&", a backtick,
            // a bracket or a tab.
            return false;
        }
        previous = character;
    }
    return true;
}

// The plain text of such a line, or of a one-line heading of one, without a parse.
std::optional<QString> plainLine(const QString &text)
{
    // Counting may go up to 7 so that seven marks, which make no heading, can be told from six and
    // refused below.
    qsizetype marks = 0;
    while (marks < text.size() && marks <= 6 && text.at(marks) == QLatin1Char('#'))
        ++marks;
    if (marks > 6 || (marks > 0 && (marks == text.size() || text.at(marks) != QLatin1Char(' '))))
        return std::nullopt;
    // Skips the marks and one space: "## Title" gives "Title". A second space stays in front and
    // is then refused, as is a heading with no words.
    const QStringView words = QStringView(text).mid(marks > 0 ? marks + 1 : 0);
    if (!rendersAsItself(words))
        return std::nullopt;
    return words.toString();
}

// Whether a plain line may be turned into a link by the library's autolinks ("www.", an address
// with a scheme, an e-mail).
bool mayAutolink(QStringView line)
{
    // These characters pass rendersAsItself, so plainDocument asks this as well, because its
    // result must stand for a text without links. plainText does not ask, as it returns only the
    // words.
    return line.contains(QLatin1Char(':')) || line.contains(QLatin1Char('@')) ||
           line.contains(QLatin1String("www."), Qt::CaseInsensitive);
}

} // namespace

// Gives nothing as soon as one line needs the parser. An empty text gives an empty string, not
// nothing.
std::optional<QString> plainDocument(const QString &text)
{
    // Lines are cut at LF only, so a text with CR is left to the parser.
    if (text.contains(QLatin1Char('\r')))
        return std::nullopt;
    // Blocks as the library renders them: a heading alone, the lines of a paragraph one under
    // the other, a blank line between blocks.
    QString readable;
    readable.reserve(text.size());
    bool inParagraph = false;
    bool anyBlock = false;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QString line = text.mid(start, end - start);
        start = end + 1;
        if (line.isEmpty()) {
            inParagraph = false;
            continue;
        }
        const std::optional<QString> plain = plainLine(line);
        if (!plain || mayAutolink(*plain))
            return std::nullopt;
        const bool heading = line.front() == QLatin1Char('#');
        // "# A\nb\nc\n\nd" gives "A\n\nb\nc\n\nd": one break between lines of a paragraph, two
        // around a heading or after a blank line, however many blank lines there are.
        if (anyBlock)
            readable += inParagraph && !heading ? QStringLiteral("\n") : QStringLiteral("\n\n");
        readable += *plain;
        anyBlock = true;
        inParagraph = !heading;
    }
    return readable;
}

void registerExtensions()
{
    static std::once_flag once;
    std::call_once(once, [] { cmark_gfm_core_extensions_ensure_registered(); });
}

// The document and the parser are valid only during the visitor's call; a visitor copies out what
// it needs.
bool withDocument(const QByteArray &utf8,
                  const std::function<void(cmark_node *document, cmark_parser *parser)> &visitor)
{
    // Must come before the lookups below, which find only registered extensions.
    registerExtensions();
    // prepare works on a copy, so the caller's bytes stay as they are. It also decides whether
    // this text may be parsed with tables.
    QByteArray guarded = utf8;
    const bool tablesAllowed = MarkdownParseGuard::prepare(guarded);

    cmark_parser *parser = cmark_parser_new(parserOptions);
    if (!parser)
        return false;
    for (const char *name : extensionNames) {
        if (!tablesAllowed && qstrcmp(name, "table") == 0)
            continue;
        if (cmark_syntax_extension *extension = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser, extension);
    }
    cmark_parser_feed(parser, guarded.constData(), size_t(guarded.size()));
    cmark_node *document = cmark_parser_finish(parser);
    if (!document) {
        cmark_parser_free(parser);
        return false;
    }
    // The parser outlives the rendering because the HTML renderer takes the list of attached
    // extensions from it.
    visitor(document, parser);
    cmark_node_free(document);
    cmark_parser_free(parser);
    return true;
}

// Gives nothing only when no document could be parsed. If the renderer alone fails, the result is
// the source itself, escaped for HTML.
std::optional<QString> render(const QString &text, bool plain)
{
    std::optional<QString> result;
    const bool parsed =
        withDocument(text.toUtf8(), [&](cmark_node *document, cmark_parser *parser) {
            // The width 0 turns line wrapping off, so the output has no line breaks that depend on
            // length.
            char *output = plain ? cmark_render_plaintext(document, parserOptions, 0)
                                 : cmark_render_html(document, parserOptions,
                                                     cmark_parser_get_syntax_extensions(parser));
            if (output)
                result = fromCmark(output);
            else
                result = plain ? text : escapedPreformatted(text);
        });
    if (!parsed)
        return std::nullopt;
    return result;
}

QString escapedPreformatted(const QString &text)
{
    QString escaped = text;
    // The ampersand goes first; otherwise the "&lt;" made from "<" would turn into "&amp;lt;".
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return QStringLiteral("<pre>") + escaped + QStringLiteral("</pre>");
}

QString plainText(const QString &text)
{
    // Most titles end here without a parse: "# Title" gives "Title".
    if (std::optional<QString> plain = plainLine(text))
        return *std::move(plain);
    return trimNewlines(render(text, true).value_or(text));
}

QString readableText(const QString &text)
{
    return readableText(text, MarkdownPresentation(text));
}

// Fills the presentation and renders the text from the same parse, for a caller that needs both.
// The previous content of the argument is replaced.
QString readableTextWith(const QString &text, MarkdownPresentation &presentation)
{
    std::optional<QString> plain;
    presentation = MarkdownPresentation(text, [&](cmark_node *document) {
        char *output = cmark_render_plaintext(document, parserOptions, 0);
        plain = output ? fromCmark(output) : text;
    });
    // A table is flattened before it is read, which takes a parse of its own.
    if (!plain || !presentation.tables.isEmpty())
        return readableText(text, presentation);
    return withTaskSymbols(trimNewlines(*plain));
}

QString readableText(const QString &text, const MarkdownPresentation &presentation)
{
    QList<std::pair<TextRange, QString>> flattened;
    for (const MarkdownTable &table : presentation.tables) {
        QStringList lines;
        for (const auto &row : table.rows) {
            QStringList cells;
            for (const auto &cell : row)
                cells.append(cell.text);
            // The rows {a, b} and {1, 2} become the lines "a · b" and "1 · 2", so no pipes or
            // delimiter row reach the reader.
            lines.append(cells.join(QStringLiteral(" \u00B7 ")));
        }
        flattened.append({table.range, lines.join(QLatin1Char('\n')) + QLatin1Char('\n')});
    }
    const QString flat = replaceRanges(text, flattened);

    // Symbols are put in after the rendering, when the boxes are at the start of their lines in
    // plain text.
    return withTaskSymbols(trimNewlines(render(flat, true).value_or(flat)));
}

QString html(const QString &text, const std::optional<QByteArray> &photo,
             const std::optional<QString> &photoFileName, const ImageMap &images)
{
    return html(text, photo, photoFileName, images, [](const QString &, const QByteArray &bytes) {
        return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
    });
}

QString html(const QString &text, const std::optional<QByteArray> &photo,
             const std::optional<QString> &photoFileName, const ImageMap &images,
             const ImageSource &source)
{
    QString result = htmlOrFallback(text);
    ImageMap all = images;
    // Inserted after the other images, so the photo wins over one of the same name.
    if (photo && photoFileName)
        all.insert(*photoFileName, *photo);

    static const QRegularExpression inlinableName(QStringLiteral(R"(^[A-Za-z0-9_-]+\.jpg$)"));
    // An image of exactly 8 MiB is still embedded; one byte more and its reference stays as
    // written.
    constexpr qsizetype maximumInlinedBytes = 8 * 1024 * 1024;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const QByteArray &bytes = it.value();
        if (bytes.isEmpty() || bytes.size() > maximumInlinedBytes ||
            !inlinableName.match(it.key()).hasMatch())
            continue;
        // Checked before source is called, so that encoding is spent only on images the page
        // shows.
        if (!result.contains(imageAttribute(it.key())) &&
            !result.contains(imageAttribute(QStringLiteral("./") + it.key())))
            continue;
        const QString dataUri =
            QStringLiteral("src=\"") + source(it.key(), bytes) + QLatin1Char('"');
        // Both spellings of a name, a.jpg and ./a.jpg, lead to the same image.
        result.replace(imageAttribute(it.key()), dataUri);
        result.replace(imageAttribute(QStringLiteral("./") + it.key()), dataUri);
    }
    return result;
}

// Looks for the same two spellings as html, in the same rendering, so a name that only appears in
// prose or code does not count.
bool referencesImage(const QString &text, const QString &imageFileName)
{
    const QString rendered = htmlOrFallback(text);
    return rendered.contains(imageAttribute(imageFileName)) ||
           rendered.contains(imageAttribute(QStringLiteral("./") + imageFileName));
}

bool containsRemoteImages(const QString &text)
{
    // In the rendered page the "<" of a tag quoted in code is escaped, so it does not match.
    static const QRegularExpression remote(QStringLiteral(R"(<img\b[^>]*\bsrc="https://)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return remote.match(htmlOrFallback(text)).hasMatch();
}

QString rewriteImageReferences(const QString &text, const RenameMap &renames,
                               const QSet<QString> &removals)
{
    const MarkdownPresentation presentation(text);
    QList<std::pair<TextRange, QString>> edits;
    for (const auto &image : presentation.images) {
        // Removal comes first: an image that is in both collections is deleted, not renamed.
        if (!removals.isEmpty() && removals.contains(image.url)) {
            edits.append({image.range, QString()});
        } else if (!renames.isEmpty() && renames.contains(image.url) && !image.url.isEmpty()) {
            QString source = text.mid(image.range.location, image.range.length);
            // A reference image such as ![x][p] does not carry its address here; it is left alone
            // and its definition is changed in the second pass.
            if (source.contains(image.url)) {
                source.replace(image.url, renames.value(image.url));
                edits.append({image.range, source});
            }
        }
    }
    QString result = replaceRanges(text, edits);

    QList<std::pair<TextRange, QString>> definitions;
    for (auto it = renames.cbegin(); it != renames.cend(); ++it) {
        // Group 2 is the bare address: in "[p]: <b.jpg> title" only b.jpg is replaced. The
        // lookahead needs a closing bracket, a blank or the line's end, so b.jpg2 is not taken for
        // b.jpg. The name is escaped so its dot matches only a dot.
        const QRegularExpression definition(
            QStringLiteral(R"((?m)^( {0,3}\[[^\]\r\n]+\]:[ \t]*<?)()") +
            QRegularExpression::escape(it.key()) + QStringLiteral(R"()(?=>?(?:[ \t\r\n]|$)))"));
        // An empty name would capture nothing, and the new name would be inserted instead of
        // replacing an address.
        if (!definition.isValid() || it.key().isEmpty())
            continue;
        auto matches = definition.globalMatch(result);
        while (matches.hasNext()) {
            const auto match = matches.next();
            // Matches of all renames are collected on the same text before any is applied, so with
            // a to b and b to c, an address a ends as b, not c.
            definitions.append(
                {TextRange{match.capturedStart(2), match.capturedLength(2)}, it.value()});
        }
    }
    return replaceRanges(result, definitions);
}

std::optional<QString> licenseText()
{
    static std::once_flag once;
    // The resource must be registered before the first open, and once is enough for the process.
    std::call_once(once, [] { initMarkdownResources(); });
    QFile file(QStringLiteral(":/brivalen/markdown/cmark-COPYING.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace brivalen::JournalMarkdown
