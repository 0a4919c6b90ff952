#pragma once

#include "core/net/XMLParseError.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brivalen {

// An attribute of a start tag: its qualified name and its value as written, references not
// decoded yet (XMLEventScanner::attributeValue() decodes them).
struct XMLAttribute {
    QByteArrayView qualified;
    QByteArrayView written;
    bool hasReference = false;
};

// What a document holds, told while its UTF-8 bytes are scanned: no tree is built, no text
// decoded that the reader does not keep. Views are valid only during the call.
class XMLEventHandler {
public:
    virtual ~XMLEventHandler() = default;
    // A whole start tag. The qualified name; colon is the index of its first ":", or -1.
    virtual void startElement(QByteArrayView qualified, qsizetype colon, int depth,
                              std::span<const XMLAttribute> attributes) = 0;
    // A piece of the character data of the element open at depth: a run of the document, the
    // content of a CDATA section or the character of a reference, as UTF-8.
    virtual void characters(QByteArrayView text, int depth) = 0;
    // The element's end tag, or the end of an empty element.
    virtual void endElement(int depth) = 0;
};

// The scan of the XML subset XMLScanner describes (XMLScanner builds its tree from these events),
// over the document's UTF-8 bytes, whole or as they arrive: an event is told once its construct
// is whole, and the events stop with the first error, after which what the handler gathered is of
// no use.
class XMLEventScanner {
public:
    // Outside input: nesting depth and document size are bounded.
    static constexpr int maximumDepth = 256;
    static constexpr qsizetype maximumDocumentBytes = qsizetype(128) * 1024 * 1024;

    explicit XMLEventScanner(XMLEventHandler &handler);
    ~XMLEventScanner();
    XMLEventScanner(const XMLEventScanner &) = delete;
    XMLEventScanner &operator=(const XMLEventScanner &) = delete;

    // The next bytes of the document. Never throws: an error waits for finish().
    void append(QByteArrayView bytes);
    // Once every byte was appended: throws the XMLParseError XMLScanner::parse() throws for the
    // same bytes. Later calls answer the same.
    void finish();

    // A whole document.
    static void scan(QByteArrayView bytes, XMLEventHandler &handler);
    // A whole document decoded already, as UTF-8: neither its size nor its bytes are checked and
    // a byte order mark is a character like any other.
    static void scanDecoded(QByteArrayView text, XMLEventHandler &handler);
    // The value of an attribute, its references decoded, as UTF-8.
    static QByteArray attributeValue(const XMLAttribute &attribute);

private:
    class Scan;
    enum class Phase { start, prolog, content, epilogue };

    void checkUTF8(QByteArrayView piece);
    qsizetype scanSome(QByteArrayView text, bool complete);

    XMLEventHandler &m_handler;
    Phase m_phase = Phase::start;
    // The qualified names of the open elements, by depth less one.
    std::vector<std::string> m_open;
    std::vector<XMLAttribute> m_attributes;
    int m_depth = 0;
    QByteArray m_pending;
    qsizetype m_retryAt = 0;
    // The first bytes of a character cut at the end of what arrived.
    std::string m_carry;
    qint64 m_bytes = 0;
    bool m_tooLarge = false;
    bool m_invalidUTF8 = false;
    bool m_finished = false;
    std::optional<XMLParseError> m_error;
};

} // namespace brivalen
