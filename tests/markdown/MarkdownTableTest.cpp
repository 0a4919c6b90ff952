/*
 * Checks how a Markdown table is modelled and edited. The table comes from a presentation of the
 * whole text, so its cell ranges point into that text. The editing functions return an edit
 * instead of changing anything, and the tests apply it to the same text the table was read from,
 * since the offsets hold for that text. Edits that make no sense, such as removing the header,
 * return nothing.
 */
#include "markdown/MarkdownTable.h"
#include "markdown/MarkdownPresentation.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

MarkdownTable tableOf(const QString &text)
{
    const MarkdownPresentation presentation(text);
    // A failure here does not stop the helper; value(0) then returns a default table instead of
    // reading past the end of the list.
    EXPECT_EQ(presentation.tables.size(), 1);
    return presentation.tables.value(0);
}

QString at(const QString &text, TextRange range)
{
    return text.mid(range.location, range.length);
}

TEST(MarkdownTable, ParsesCellsAndAlignments)
{
    const QString text = QStringLiteral("| a | b  |\n|:--|--:|\n| c \\| d | e |\n");
    const MarkdownTable table = tableOf(text);
    ASSERT_EQ(table.rows.size(), 2);
    // Alignments are numbers: ":--" gives 0 and "--:" gives 2, while the centred ":-:" further
    // down gives 1.
    EXPECT_EQ(table.alignments, (QList<int>{0, 2}));
    EXPECT_EQ(at(text, table.rows[0][0].range), QStringLiteral("a"));
    EXPECT_EQ(at(text, table.rows[0][1].range), QStringLiteral("b"));
    // The range covers the source with its backslash, whereas the cell's text has the escape
    // undone.
    EXPECT_EQ(at(text, table.rows[1][0].range), QStringLiteral("c \\| d"));
    EXPECT_EQ(table.rows[1][0].text, QStringLiteral("c | d"));
    EXPECT_EQ(MarkdownTable::parse(text, {0, 0}).rows.size(), 0);
    // The range is the whole literal: two lines of five characters, each with its newline, make
    // 12.
    EXPECT_EQ(MarkdownTable::parse(QStringLiteral("| x |\n|:-:|\n"), {0, 12}).alignments,
              (QList<int>{1}));
}

TEST(MarkdownTable, ShortRowsGetVirtualCellsAndLongRowsAreCut)
{
    const QString text =
        QStringLiteral("| a | b | c |\n|---|---|---|\n| x |\nmot\n| 1 | 2 | 3 | 4 |\n");
    const MarkdownTable table = tableOf(text);
    ASSERT_EQ(table.rows.size(), 4);
    // The header sets the width. "| x |" and "mot" are filled up to three cells, and the fourth
    // cell of the last row is dropped.
    for (const auto &row : table.rows)
        EXPECT_EQ(row.size(), 3);
    // A cell absent from the source carries the text to write around its content. After "| x |"
    // the pipe is already there, so a space and a closing " |" are enough. "mot" has no closing
    // pipe, so its cells must bring their own separator, and the third one also writes the empty
    // second cell.
    EXPECT_EQ(table.rows[1][1].prefix, QStringLiteral(" "));
    EXPECT_EQ(table.rows[1][1].suffix, QStringLiteral(" |"));
    EXPECT_EQ(table.rows[2][1].prefix, QStringLiteral(" | "));
    EXPECT_EQ(table.rows[2][2].prefix, QStringLiteral(" |  | "));
    EXPECT_EQ(table.rows[2][2].suffix, QString());

    // The new content is trimmed and its pipe escaped; a raw pipe would split the cell in two.
    const auto fill = MarkdownTable::editCell(table, 1, 1, QStringLiteral(" y|z\n "));
    ASSERT_TRUE(fill);
    EXPECT_EQ(
        fill->appliedTo(text),
        QStringLiteral("| a | b | c |\n|---|---|---|\n| x | y\\|z |\nmot\n| 1 | 2 | 3 | 4 |\n"));
    const auto third = MarkdownTable::editCell(table, 2, 2, QStringLiteral("fin"));
    EXPECT_EQ(
        third->appliedTo(text),
        QStringLiteral("| a | b | c |\n|---|---|---|\n| x |\nmot |  | fin\n| 1 | 2 | 3 | 4 |\n"));
    // Valid rows are 0 to 3 and valid columns 0 to 2; anything outside yields no edit.
    EXPECT_FALSE(MarkdownTable::editCell(table, 9, 0, QString()));
    EXPECT_FALSE(MarkdownTable::editCell(table, 0, 3, QString()));
}

TEST(MarkdownTable, TableInsideAQuoteKeepsItsPrefix)
{
    const QString text = QStringLiteral("> | a | b |\n> |---|---|\n> | c | d |\n");
    const MarkdownTable table = tableOf(text);
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(at(text, table.rows[1][0].range), QStringLiteral("c"));
    // The new row repeats the quote marker and is followed by an empty line.
    EXPECT_EQ(MarkdownTable::insertRow(table, text).appliedTo(text),
              text + QStringLiteral("> |   |   |\n\n"));
    // Removing a column rewrites the delimiter line in a normal form, "|---|" becoming "| --- |",
    // with the quote marker kept on each line.
    EXPECT_EQ(MarkdownTable::removeColumn(table, 0, text)->appliedTo(text),
              QStringLiteral("> | b |\n> | --- |\n> | d |\n"));
}

TEST(MarkdownTable, RowAndColumnEdits)
{
    const QString text = QStringLiteral("| a | b |\n|:-:|--:|\n| c | d |\n| e | f |\n\nfin");
    const MarkdownTable table = tableOf(text);
    const auto removed = MarkdownTable::removeRow(table, 1, text);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->appliedTo(text),
              QStringLiteral("| a | b |\n| :---: | ---: |\n| e | f |\n\nfin"));
    // Row 0 is the header, which cannot go, and row 3 is past the last one.
    EXPECT_FALSE(MarkdownTable::removeRow(table, 0, text));
    EXPECT_FALSE(MarkdownTable::removeRow(table, 3, text));
    // Unlike a removal, adding a column appends to each line and leaves the existing delimiters as
    // they were typed.
    EXPECT_EQ(MarkdownTable::insertColumn(table, text).appliedTo(text),
              QStringLiteral("| a | b |  |\n|:-:|--:| --- |\n| c | d |  |\n| e | f |  |\n\nfin"));

    const QString single = QStringLiteral("| a |\n|---|\n| b |\n");
    // The last remaining column cannot be removed.
    EXPECT_FALSE(MarkdownTable::removeColumn(tableOf(single), 0, single));
}

TEST(MarkdownTable, CrlfTablesKeepTheirLineEnds)
{
    const QString text = QStringLiteral("| a | b |\r\n|---|---|\r\n| c | d |\r\n");
    const MarkdownTable table = tableOf(text);
    ASSERT_EQ(table.rows.size(), 2);
    // The last cell of a line must not take in the carriage return.
    EXPECT_EQ(at(text, table.rows[1][1].range), QStringLiteral("d"));
    const QString widened = MarkdownTable::insertColumn(table, text).appliedTo(text);
    EXPECT_EQ(widened, QStringLiteral("| a | b |  |\r\n|---|---| --- |\r\n| c | d |  |\r\n"));
    EXPECT_TRUE(MarkdownTable::insertRow(table, text)
                    .appliedTo(text)
                    .endsWith(QStringLiteral("| c | d |\r\n|   |   |\r\n\r\n")));
}

} // namespace
} // namespace brivalen
