/*
 * Checks what MarkdownPresentation derives from a Markdown string: element spans, concealed syntax
 * ranges, links, images, list markers and tables. The tests build a presentation from a literal
 * and compare its lists with expected offsets or with the text those offsets cut out. Small
 * helpers turn the ranges back into strings, so that a failure shows text instead of numbers.
 * Ranges are a location and a length in UTF-16 units, the units QString itself counts in.
 */
#include "markdown/MarkdownPresentation.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brivalen {
namespace {

// Keeps the order and the duplicates of the concealed list, so comparing the result also checks
// the order in which ranges are reported.
QStringList concealedTexts(const QString &text)
{
    QStringList texts;
    for (const TextRange &range : MarkdownPresentation(text).concealed)
        texts.append(text.mid(range.location, range.length));
    return texts;
}

QStringList kinds(const MarkdownPresentation &presentation)
{
    QStringList result;
    for (const auto &span : presentation.spans)
        result.append(span.kind);
    return result;
}

TEST(MarkdownPresentation, EmptyTextGivesOnlyTheDocument)
{
    const MarkdownPresentation presentation{QString()};
    // Zero spans are accepted as well as one: an empty text may or may not yield a document span.
    EXPECT_LE(presentation.spans.size(), 1);
    EXPECT_TRUE(presentation.links.isEmpty());
    EXPECT_TRUE(presentation.concealed.isEmpty());
}

TEST(MarkdownPresentation, StrongWordConcealsBothDelimiters)
{
    const QString text = QStringLiteral("**mot**");
    const MarkdownPresentation presentation(text);
    EXPECT_EQ(kinds(presentation), (QStringList{"document", "paragraph", "strong", "text"}));
    // The indexes follow the list checked above: 2 is "strong", 3 is "text". The seven units split
    // into delimiters at 0 and 5, two units each, and the word at 2 with length 3.
    EXPECT_EQ(presentation.spans[2].range, (TextRange{0, 7}));
    EXPECT_EQ(presentation.spans[3].range, (TextRange{2, 3}));
    EXPECT_EQ(presentation.concealed, (QList<TextRange>{{0, 2}, {5, 2}}));
}

TEST(MarkdownPresentation, ConcealedSyntaxByElement)
{
    struct Row {
        const char16_t *text;
        QStringList concealed;
    };
    // In the four-backtick row, the inner run of three is too short to close the fence, so it
    // stays visible as code. An unclosed fence conceals its opening line alone. The bare www
    // address and the indented code have no delimiters to hide, hence the empty lists.
    const Row rows[] = {
        {u"# Titre #", {"# ", " #"}},
        {u"Titre\n=====\n", {"====="}},
        {u"> > cité", {"> ", "> "}},
        {u"``un ` tick``", {"``", "``"}},
        {u"`a`", {"`", "`"}},
        {u"````swift\ncode\n```\n````\n", {"````swift", "````"}},
        {u"```\njamais fermé\n", {"```"}},
        {u"~~barré~~ *it*", {"~~", "~~", "*", "*"}},
        {u"[lien](https://a.fr \"t\")", {"[", "](https://a.fr \"t\")"}},
        {u"<https://a.fr>", {"<", ">"}},
        {u"voir www.exemple.fr", {}},
        {u"    indenté\n", {}},
    };
    for (const Row &row : rows) {
        const QString text = QString::fromUtf16(row.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(concealedTexts(text), row.concealed);
    }
}

// The text with every concealed range taken out: what Visual mode shows.
QString visibleText(const QString &text)
{
    QList<TextRange> concealed = MarkdownPresentation(text).concealed;
    // Working from the end of the text backwards keeps the offsets of the ranges still to come
    // valid, since a removal shifts only what follows it.
    std::sort(concealed.begin(), concealed.end(),
              [](TextRange a, TextRange b) { return a.location > b.location; });
    QString visible = text;
    // Start of the part already handled. With ranges {0, 4} and {2, 4}, the second goes first and
    // removes units 2 to 5; the first is then cut to end at 2 and removes units 0 and 1.
    qsizetype previousStart = text.size();
    for (const TextRange &range : concealed) {
        // Ranges concealed twice or overlapping are taken out once.
        const qsizetype end = std::min(range.end(), previousStart);
        // A range listed twice has its end pulled back to its own start the second time, so
        // nothing more is removed.
        if (end > range.location)
            visible.remove(range.location, end - range.location);
        previousStart = std::min(previousStart, range.location);
    }
    return visible;
}

TEST(MarkdownPresentation, EveryLineOfABlockHidesOnlyItsOwnMarkup)
{
    struct Row {
        const char16_t *text;
        const char16_t *visible;
    };
    // Beyond lazy lines, the rows fix what stays: list dashes, indentation, link definitions and
    // both kinds of line end. A tab after ">" goes with the marker, a bare ">" leaves an empty
    // line, and a heading underline inside a quote disappears while the line break before it
    // remains.
    const Row rows[] = {
        // A paragraph continuing a quote lazily, then the same with the marker written.
        {u"> Tickets from [the venue](https://venue.example/t?a=1)\nMet Camille **there**.",
         u"Tickets from the venue\nMet Camille there."},
        {u"> Tickets from [the venue](https://v.example)\n> Met Camille **there**.",
         u"Tickets from the venue\nMet Camille there."},
        {u"> > deux [liens](https://a.fr)\n> > et *un* `code`\n> paresseux ~~barré~~",
         u"deux liens\net un code\nparesseux barré"},
        {u">>serré *a*\n>>collé *b*", u"serré a\ncollé b"},
        {u"- > dans une liste *a*\n  > suite **b**\n  encore [c](https://c.fr)",
         u"- dans une liste a\n  suite b\n  encore c"},
        {u"- a\n  b *c*\nparesseux *d*\n    retrait *e*",
         u"- a\n  b c\nparesseux d\n    retrait e"},
        {u"[r]: https://r.fr\nvoir *ceci* et [là][r]", u"[r]: https://r.fr\nvoir ceci et là"},
        {u"> x\nvoir <https://b.fr> et ~~s~~", u"x\nvoir https://b.fr et s"},
        {u">\tfoo\n>\tbar *x*", u"foo\nbar x"},
        {u"> a\r\nb *c*\r\n", u"a\r\nb c\r\n"},
        {u"> Titre *a*\n> suite *b*\n> ===", u"Titre a\nsuite b\n"},
        {u"> un\n>\n> deux *d*", u"un\n\ndeux d"},
    };
    for (const Row &row : rows) {
        const QString text = QString::fromUtf16(row.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(visibleText(text), QString::fromUtf16(row.visible));
    }
}

TEST(MarkdownPresentation, HeadingLevelAndLinksAndImages)
{
    const QString text = QStringLiteral("### Trois\n\n[réf][r] [sans][inconnu] ![alt *x*](img.jpg) "
                                        "![](<a b.png>)\n\n[r]: https://exemple.fr\n");
    const MarkdownPresentation presentation(text);
    const auto heading = std::find_if(presentation.spans.cbegin(), presentation.spans.cend(),
                                      [](const auto &s) { return s.kind == "heading"; });
    // Must stop the test here, because the iterator is dereferenced next.
    ASSERT_NE(heading, presentation.spans.cend());
    EXPECT_EQ(heading->level, 3);
    // "[sans][inconnu]" has no definition, so it does not count as a link.
    ASSERT_EQ(presentation.links.size(), 1);
    EXPECT_EQ(presentation.links[0].url, QStringLiteral("https://exemple.fr"));
    // The range covers the reference as written in the paragraph, although the address comes from
    // the definition further down.
    EXPECT_EQ(text.mid(presentation.links[0].range.location, presentation.links[0].range.length),
              QStringLiteral("[réf][r]"));
    ASSERT_EQ(presentation.images.size(), 2);
    EXPECT_EQ(presentation.images[0].url, QStringLiteral("img.jpg"));
    // The description ends where the nested emphasis begins, and keeps the space before it.
    EXPECT_EQ(presentation.images[0].description, QStringLiteral("alt "));
    EXPECT_EQ(presentation.images[1].url, QStringLiteral("a b.png"));
    EXPECT_EQ(presentation.images[1].description, QString());
}

TEST(MarkdownPresentation, ListMarkers)
{
    const QString text = QStringLiteral("- [x] fait\n* [ ] à faire\n+ simple\n\n1. ordonné\n");
    const MarkdownPresentation presentation(text);
    // The first line takes 11 units with its newline and the second 14, which puts the markers at
    // 0, 11 and 25. A task marker spans the bullet, the box and the space after it, six units; a
    // plain bullet spans two. The ordered item gets no marker.
    const QList<MarkdownPresentation::Marker> expected{
        {{0, 6}, QStringLiteral("\u2611")},
        {{11, 6}, QStringLiteral("\u2610")},
        {{25, 2}, QStringLiteral("\u2022")},
    };
    EXPECT_EQ(presentation.markers, expected);
}

TEST(MarkdownPresentation, TableElementAddsAModelAndSpans)
{
    const QString text = QStringLiteral("| a | b |\n|---|---|\n| c | d |\n");
    const MarkdownPresentation presentation(text);
    ASSERT_EQ(presentation.tables.size(), 1);
    // The delimiter line is not a row: the header and one body row make two.
    EXPECT_EQ(presentation.tables[0].rows.size(), 2);
    const QStringList k = kinds(presentation);
    EXPECT_EQ(k.count("table"), 1);
    EXPECT_EQ(k.count("table_header") + k.count("table_row"), 2);
    EXPECT_EQ(k.count("table_cell"), 4);
}

TEST(MarkdownPresentation, DeepNestingIsWalkedWithoutRecursion)
{
    // Each "> " opens one more quote, 20000 levels deep. A walk that called itself once per level
    // would need as many stack frames.
    const QString quotes = QString(QStringLiteral("> ")).repeated(20000) + QStringLiteral("fond");
    const MarkdownPresentation deep(quotes);
    EXPECT_GT(deep.spans.size(), 20000);
    EXPECT_EQ(deep.concealed.size(), 20000);

    // Two more spaces per line nest each item in the one before. The indentation alone adds up to
    // 2 × (0 + … + 2999), about nine million units, so this also exercises a large input.
    QString lists;
    for (int i = 0; i < 3000; ++i)
        lists += QString(i * 2, QLatin1Char(' ')) + QStringLiteral("- élément\n");
    EXPECT_EQ(MarkdownPresentation(lists).markers.size(), 3000);
}

} // namespace
} // namespace brivalen
