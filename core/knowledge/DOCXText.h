#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace brivalen {

// The body text of a Word document: its "word/document.xml" entry, read from the ZIP container
// by a minimal reader that touches only the central directory and that one entry.
class DOCXText {
public:
    // Largest uncompressed document part that is read.
    static constexpr quint32 maximumDocumentBytes = 4000000;

    // The text of the runs of the body, paragraphs ended by a line feed; none when the bytes are
    // no readable DOCX (malformed, truncated, encrypted, oversized, a DTD in the part...).
    static std::optional<QString> documentText(const QByteArray &bytes);

    // Inflates raw deflate data (no zlib or gzip header) into exactly expectedSize bytes; none
    // unless the stream ends there.
    static std::optional<QByteArray> inflateRaw(const QByteArray &compressed, quint32 expectedSize);

    // The text of the runs of a document part; none when the XML is not well formed or holds a
    // document type declaration.
    static std::optional<QString> runText(const QByteArray &xml);
};

} // namespace brivalen
