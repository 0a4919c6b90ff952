/*
 * Feeds extreme or malformed texts through rendering, presentation and link replacement, and
 * checks that the ranges they yield stay inside the text. A second test works on
 * MarkdownParseGuard itself, which changes a byte buffer in place before parsing and reports by
 * its return value whether tables may be read.
 */
#include "markdown/JournalMarkdown.h"
#include "markdown/MarkdownParseGuard.h"
#include "markdown/MarkdownPresentation.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Inputs known to make Markdown parsers slow or to break naive code. Every one must render and
// give a presentation without crashing; the ctest timeout guards against runaway time.
QList<std::pair<const char *, QString>> hostileTexts()
{
    QString wideTable = QStringLiteral("|") + QStringLiteral("a|").repeated(20000) +
                        QStringLiteral("\n|") + QStringLiteral("-|").repeated(20000) +
                        QStringLiteral("\n");
    // A short table row is filled up to the width of the header, so 2000 rows of one cell under
    // 2000 columns mean four million cells from about 12000 characters.
    QString filledCells = QStringLiteral("|") + QStringLiteral("a|").repeated(2000) +
                          QStringLiteral("\n|") + QStringLiteral("-|").repeated(2000) +
                          QStringLiteral("\n") + QStringLiteral("x\n").repeated(2000);
    // A zero character in mid-text ends the string early for code that works with C strings.
    QString nul = QStringLiteral("a");
    nul += QChar(0);
    nul += QStringLiteral("b **c** ");
    // Half of a surrogate pair has no valid UTF-8 form, so it is lost if the text is converted
    // there and back.
    QString lone = QStringLiteral("x ");
    lone += QChar(0xDC00);
    lone += QStringLiteral(" *y*");
    return {
        {"open brackets", QStringLiteral("[").repeated(50000)},
        {"nested brackets",
         QStringLiteral("[").repeated(20000) + QStringLiteral("]").repeated(20000)},
        {"stars", QStringLiteral("*a ").repeated(30000)},
        {"image openers", QStringLiteral("![[]()").repeated(30000)},
        {"nested quotes", QStringLiteral("> ").repeated(30000) + QStringLiteral("x")},
        {"nested lists", QStringLiteral("- ").repeated(20000) + QStringLiteral("x")},
        {"wide table", wideTable},
        {"filled cells", filledCells},
        {"nul", nul.repeated(1000)},
        {"lone surrogate", lone},
        {"carriage returns", QStringLiteral("a\r*b*\rc\r\r- x\r")},
        {"backticks", QStringLiteral("`").repeated(5000) + QStringLiteral("x")},
    };
}

TEST(MarkdownBadInput, HostileTextsRenderAndPresent)
{
    for (const auto &[name, text] : hostileTexts()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(JournalMarkdown::render(text, false).has_value());
        const MarkdownPresentation presentation(text);
        // Ranges count in the QString, not in the UTF-8 bytes, and one that passes the end would
        // make its user read beyond the text.
        for (const auto &span : presentation.spans) {
            ASSERT_GE(span.range.location, 0);
            ASSERT_LE(span.range.end(), text.size());
        }
        for (const auto &table : presentation.tables) {
            for (const auto &row : table.rows) {
                for (const auto &cell : row)
                    ASSERT_LE(cell.range.end(), text.size());
            }
        }
        // This address matches no link, so the text must come back unchanged, lone surrogate and
        // zero characters included.
        const JournalMarkdown::RenameMap noMatch{{QStringLiteral("\u0001"), QStringLiteral("y")}};
        EXPECT_EQ(JournalMarkdown::replaceLinkURLs(text, noMatch), text);
    }
}

TEST(MarkdownBadInput, GuardKeepsEveryByteOffsetAndOrdinaryTextsIntact)
{
    QByteArray ordinary = "| a | b |\n|---|---|\n| c |\n\n![photo](a.jpg) [lien](b)\n";
    // A copy is needed because prepare works on the buffer itself.
    const QByteArray before = ordinary;
    EXPECT_TRUE(MarkdownParseGuard::prepare(ordinary));
    EXPECT_EQ(ordinary, before);

    QByteArray images = QByteArray("![[]()").repeated(20000);
    const qsizetype size = images.size();
    MarkdownParseGuard::prepare(images);
    // Offsets found by the parser still point into the original text only if the guard replaces
    // bytes and neither adds nor removes them.
    EXPECT_EQ(images.size(), size);
    EXPECT_FALSE(images.contains("!["));

    QByteArray wide = "|" + QByteArray("a|").repeated(20000) + "\n";
    EXPECT_FALSE(MarkdownParseGuard::prepare(wide));
    // Without tables the wide row is shown as text: nothing of it is lost.
    const QString html = *JournalMarkdown::render(QString::fromUtf8(wide), false);
    // One bar at the start and one after each of the 20000 cells.
    EXPECT_EQ(html.count(QLatin1Char('|')), 20001);
}

} // namespace
} // namespace brivalen
