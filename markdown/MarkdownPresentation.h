#pragma once

#include "markdown/MarkdownTable.h"
#include "markdown/TextRange.h"

#include <QList>
#include <QString>

#include <functional>

struct cmark_node;

namespace brivalen {

// The parse result of one Markdown text in UTF-16 source positions: the elements of the document
// tree, links, images, tables, list and task markers, and the syntax ranges the editor hides.
struct MarkdownPresentation {
    struct Span {
        QString kind;
        TextRange range;
        int level = 0;
        bool operator==(const Span &) const = default;
    };
    struct Marker {
        TextRange range;
        QString symbol;
        bool operator==(const Marker &) const = default;
    };
    struct Image {
        TextRange range;
        QString url;
        QString description;
        bool operator==(const Image &) const = default;
    };
    struct Link {
        TextRange range;
        QString url;
        bool operator==(const Link &) const = default;
    };

    QList<Link> links;
    QList<MarkdownTable> tables;
    QList<Image> images;
    QList<Marker> markers;
    QList<Span> spans;
    QList<TextRange> concealed;

    bool operator==(const MarkdownPresentation &) const = default;

    // Never fails: a text the library cannot parse gives six empty lists.
    explicit MarkdownPresentation(const QString &text);
    // The same, handing the parsed document to `alsoRead` before it is freed, so that one parse
    // serves another reading of the same text. Not called when the library cannot parse.
    MarkdownPresentation(const QString &text, const std::function<void(cmark_node *)> &alsoRead);
    MarkdownPresentation() = default;
};

} // namespace brivalen
