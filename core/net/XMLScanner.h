#pragma once

#include "core/net/XMLEventScanner.h"
#include "core/net/XMLNode.h"
#include "core/net/XMLParseError.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace brivalen {

// A small XML scanner for the subset WebDAV and CalDAV servers send: declaration, comments,
// processing instructions, one root element, attributes, character data, CDATA sections and
// references. Document type declarations are refused. Outside input: nesting depth and
// document size are bounded.
namespace XMLScanner {

inline constexpr int maximumDepth = XMLEventScanner::maximumDepth;
inline constexpr qsizetype maximumDocumentBytes = XMLEventScanner::maximumDocumentBytes;

XMLNode parse(QStringView text);
XMLNode parse(const QByteArray &bytes);
// UTF-8 decoding shared by the protocol parsers: throws notUTF8 on invalid input.
QString decodeUTF8(const QByteArray &bytes);

} // namespace XMLScanner

// A document read while its bytes arrive (a reply streamed from a server): each piece is scanned
// as far as whole constructs go, so that the scan keeps pace with the transfer. finish() gives
// what XMLScanner::parse() gives for all the bytes together, the same error included.
class XMLStreamScanner {
public:
    XMLStreamScanner();
    ~XMLStreamScanner();
    XMLStreamScanner(const XMLStreamScanner &) = delete;
    XMLStreamScanner &operator=(const XMLStreamScanner &) = delete;

    // The next bytes of the document. Never throws: an error waits for finish().
    void append(QByteArrayView bytes);
    // The document's root once every byte was appended, kept by the scanner; throws
    // XMLParseError. Later bytes are ignored and later calls answer the same.
    const XMLNode &finish();

private:
    class Reader;
    std::unique_ptr<Reader> m_reader;
};

} // namespace brivalen
