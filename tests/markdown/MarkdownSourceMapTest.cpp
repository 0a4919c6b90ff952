/*
 * Checks the translation from the byte-based lines and columns of UTF-8 text to the UTF-16 offsets
 * that QString uses. The first tests query MarkdownSourceMap directly, including positions that
 * fall inside a character. The last one goes through MarkdownPresentation and verifies that span
 * ranges cut the right words out of texts where the two ways of counting differ.
 */
#include "markdown/MarkdownSourceMap.h"
#include "markdown/MarkdownPresentation.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

QString substring(const QString &text, TextRange range)
{
    return text.mid(range.location, range.length);
}

TEST(MarkdownSourceMap, MapsByteColumnsToUtf16Offsets)
{
    // "é" is 2 bytes and 1 unit, "😀" 4 bytes and 2 units, "€" 3 bytes and 1 unit.
    const QString text = QStringLiteral("é😀€\r\nb\tc");
    // The bytes run: "é" 0 to 1, the emoji 2 to 5, "€" 6 to 8, "\r" 9, "\n" 10, "b" 11, tab 12,
    // "c" 13. In UTF-16 the same characters start at 0, 1, 3, 4, 5, 6, 7 and 8.
    const MarkdownSourceMap map(text);
    EXPECT_EQ(map.utf8(), text.toUtf8());
    EXPECT_EQ(map.utf16Length(), text.size());
    EXPECT_EQ(map.lineCount(), 2);
    EXPECT_EQ(map.utf16Offset(0), 0);
    EXPECT_EQ(map.utf16Offset(1), std::nullopt); // inside "é"
    EXPECT_EQ(map.utf16Offset(2), 1);
    EXPECT_EQ(map.utf16Offset(4), std::nullopt); // inside the emoji
    EXPECT_EQ(map.utf16Offset(6), 3);
    EXPECT_EQ(map.utf16Offset(9), 4);
    EXPECT_EQ(map.lineStart(2), 11); // after "\r\n": carriage returns do not start lines
    EXPECT_EQ(map.utf16Offset(11), 6);
    EXPECT_EQ(map.utf16Offset(1000), text.size()); // clamped to the end
    // Lines are numbered from 1, so 3 is past the last line and 0 below is refused too.
    EXPECT_EQ(map.lineStart(3), std::nullopt);
    // Line 2, columns 1 to 3 inclusive: "b\tc".
    EXPECT_EQ(map.range(2, 1, 2, 3), (TextRange{6, 3}));
    EXPECT_EQ(map.range(1, 2, 1, 3), std::nullopt); // starts inside a scalar
    EXPECT_EQ(map.range(0, 1, 1, 1), std::nullopt);
    EXPECT_EQ(map.range(2, 3, 2, 1), std::nullopt); // ends before it starts
}

TEST(MarkdownSourceMap, UnpairedSurrogateCountsAsOneUnit)
{
    QString text = QStringLiteral("a");
    text.append(QChar(0xD800));
    text.append(QStringLiteral("b"));
    const MarkdownSourceMap map(text);
    // The lone surrogate is encoded as the three-byte replacement character, so "b" sits at byte 4
    // but at unit 2. The literal is split because "b" is a hexadecimal digit and would otherwise
    // be read as part of the last escape.
    EXPECT_EQ(map.utf8(), QByteArray("a\xEF\xBF\xBD"
                                     "b"));
    EXPECT_EQ(map.utf16Offset(4), 2);
    EXPECT_EQ(map.utf16Length(), 3);
}

TEST(MarkdownSourceMap, PresentationRangesLandOnTheElementsInUtf16)
{
    struct Row {
        const char16_t *text;
        const char *kind;
        const char16_t *expected;
    };
    // Accents and emoji placed before or inside an element make a byte offset used as a UTF-16 one
    // miss the expected text. The rows with "\r\n" also check that the carriage return stays out
    // of the heading and that later lines still start at the right unit.
    const Row rows[] = {
        {u"Été **très** 😀 *fin*", "strong", u"**très**"},
        {u"Été **très** 😀 *fin*", "emph", u"*fin*"},
        {u"😀😀 [lien](https://a.fr) ok", "link", u"[lien](https://a.fr)"},
        {u"ligne\r\n\r\n> café *x*\r\n", "emph", u"*x*"},
        {u"a\tb **c**", "strong", u"**c**"},
        {u"- [x] tâche 🎉\n", "tasklist", u"- [x] tâche 🎉"},
        {u"# Titre ça\r\n", "heading", u"# Titre ça"},
        {u"x `é😀` y", "code", u"`é😀`"},
    };
    for (const Row &row : rows) {
        const QString text = QString::fromUtf16(row.text);
        SCOPED_TRACE(text.toStdString());
        const MarkdownPresentation presentation(text);
        // Takes the first span of that kind, so a row's text should hold its element once.
        const auto span = std::find_if(presentation.spans.cbegin(), presentation.spans.cend(),
                                       [&](const auto &s) { return s.kind == row.kind; });
        ASSERT_NE(span, presentation.spans.cend());
        EXPECT_EQ(substring(text, span->range), QString::fromUtf16(row.expected));
    }
}

} // namespace
} // namespace brivalen
