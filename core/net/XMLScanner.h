#pragma once

#include "core/net/XMLNode.h"
#include "core/net/XMLParseError.h"

#include <QByteArray>

namespace brivalen {

// A small XML scanner for the subset WebDAV and CalDAV servers send: declaration, comments,
// processing instructions, one root element, attributes, character data, CDATA sections and
// references. Document type declarations are refused. Outside input: nesting depth and
// document size are bounded.
namespace XMLScanner {

inline constexpr int maximumDepth = 256;
inline constexpr qsizetype maximumDocumentBytes = qsizetype(128) * 1024 * 1024;

XMLNode parse(QStringView text);
XMLNode parse(const QByteArray &bytes);
// UTF-8 decoding shared by the protocol parsers: throws notUTF8 on invalid input.
QString decodeUTF8(const QByteArray &bytes);

} // namespace XMLScanner

} // namespace brivalen
