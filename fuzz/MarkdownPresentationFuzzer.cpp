// seeds: tests/data/markdown tests/data/notes
// libFuzzer target: the presentation model, pipe tables and editing actions on any input.
#include "markdown/MarkdownAction.h"
#include "markdown/MarkdownPresentation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace brivalen;
    const QString text = fuzzText(data, size);
    const MarkdownPresentation presentation(text);
    // Offsets count UTF-16 units of the text. An empty range at the very end passes: with 10
    // units, {10, 0} ends at 10.
    const auto check = [&](TextRange range) {
        if (range.location < 0 || range.length < 0 || range.end() > text.size())
            abort();
    };
    for (const auto &span : presentation.spans)
        check(span.range);
    for (const auto &range : presentation.concealed)
        check(range);
    for (const auto &table : presentation.tables) {
        for (qsizetype r = 0; r < table.rows.size(); ++r) {
            for (qsizetype c = 0; c < table.rows[r].size(); ++c) {
                check(table.rows[r][c].range);
                // The new cell text holds a pipe, the character that separates columns, so the
                // edit has to cope with its own delimiter.
                if (auto edit = MarkdownTable::editCell(table, r, c, QStringLiteral("x|y")))
                    edit->appliedTo(text);
            }
        }
        MarkdownTable::insertRow(table, text).appliedTo(text);
        MarkdownTable::insertColumn(table, text).appliedTo(text);
        // Row 1 and column 0 are asked for whatever the table's size; only the call itself is
        // exercised, its result is dropped.
        MarkdownTable::removeRow(table, 1, text);
        MarkdownTable::removeColumn(table, 0, text);
    }
    // Every action at a few selections derived from the input.
    const qsizetype length = text.size();
    // For 10 units these are {0, 0}, {3, 3}, {10, 0} and {5, 0}; for an empty text all four are
    // {0, 0}.
    const TextRange selections[] = {{0, 0}, {length / 3, length / 3}, {length, 0}, {length / 2, 0}};
    // Relies on escape being the last kind and on the values running from 0 without a gap; a kind
    // added after it would not be reached.
    for (int kind = 0; kind <= int(MarkdownAction::Kind::escape); ++kind) {
        MarkdownAction action(static_cast<MarkdownAction::Kind>(kind));
        // The level runs from 0 to 8, so it also falls outside the six levels Markdown has.
        if (action.kind() == MarkdownAction::Kind::heading)
            action = MarkdownAction::heading(int(size % 9));
        for (const TextRange &selection : selections) {
            if (auto edit = action.edit(text, selection)) {
                // The replaced range refers to the text before the edit, while the selection below
                // refers to the text after it.
                check(edit->range);
                const QString after = edit->appliedTo(text);
                if (edit->selection.end() > after.size())
                    abort();
            }
        }
    }
    for (const TextRange &selection : selections)
        MarkdownEdit::continuation(text, selection);
    return 0;
}
