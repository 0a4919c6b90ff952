#pragma once

#include "markdown/MarkdownEdit.h"
#include "markdown/TextRange.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace brivalen {

// One pipe table of a Markdown text, read from its source lines so that every cell keeps its
// exact source range, and the edits the editor's table control makes on it.
struct MarkdownTable {
    struct Cell {
        TextRange range;
        QString text;
        QString prefix;
        QString suffix;
        bool operator==(const Cell &) const = default;
    };

    TextRange range;
    QList<QList<Cell>> rows;
    QList<int> alignments; // 0 default, 1 centred, 2 right

    bool operator==(const MarkdownTable &) const = default;

    static MarkdownTable parse(const QString &text, TextRange range);

    static std::optional<MarkdownEdit> editCell(const MarkdownTable &table, qsizetype row,
                                                qsizetype column, const QString &newText);
    static MarkdownEdit insertRow(const MarkdownTable &table, const QString &text);
    static MarkdownEdit insertColumn(const MarkdownTable &table, const QString &text);
    static std::optional<MarkdownEdit> removeRow(const MarkdownTable &table, qsizetype row,
                                                 const QString &text);
    static std::optional<MarkdownEdit> removeColumn(const MarkdownTable &table, qsizetype column,
                                                    const QString &text);

    static MarkdownEdit rewrite(const QList<QStringList> &cellTexts, const QList<int> &alignments,
                                const QString &text, TextRange tableRange);
    static QString rowLine(const QStringList &cellTexts);
};

} // namespace brivalen
