#pragma once

#include "markdown/TextRange.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct cmark_node;
struct cmark_parser;

namespace brivalen {
class MarkdownSourceMap;
}

namespace brivalen::JournalMarkdown {

// The parser options of every parse: validate UTF-8 and double-tilde strikethrough.
inline constexpr int parserOptions = 0x4200;

// Registers the library's core extensions once per process (thread-safe).
void registerExtensions();

// Parses UTF-8 text with the five extensions, calls the visitor with the document and the parser,
// then frees both. False, without calling the visitor, when the library yields no parser or no
// document.
bool withDocument(const QByteArray &utf8,
                  const std::function<void(cmark_node *document, cmark_parser *parser)> &visitor);

// The UTF-16 source range of an element of a document parsed from `map.utf8()`, `text` being
// the text the map was built from.
std::optional<TextRange> nodeRange(cmark_node *node, const MarkdownSourceMap &map,
                                   const QString &text);

} // namespace brivalen::JournalMarkdown
