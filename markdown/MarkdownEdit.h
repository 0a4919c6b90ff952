#pragma once

#include "markdown/TextRange.h"

#include <QString>

#include <optional>

namespace brivalen {

// One text edit computed by the Markdown engine: replace `range` by `replacement`, then select
// `selection` (a range of the new text). The editor applies it as one undoable change.
struct MarkdownEdit {
    TextRange range;
    QString replacement;
    TextRange selection;

    bool operator==(const MarkdownEdit &) const = default;

    // The edit that the Return key makes at `selection` inside a list item or a quote: nullopt
    // when Return should insert a plain newline.
    static std::optional<MarkdownEdit> continuation(const QString &text, TextRange selection);

    // The text after applying the edit (for callers without a text view, and for tests).
    QString appliedTo(const QString &text) const;
};

} // namespace brivalen
