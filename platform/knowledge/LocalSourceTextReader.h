#pragma once

#include "core/knowledge/SourceTextReader.h"

namespace brivalen {

class TextRecognizer;

// Reads PDFs with Poppler and images with Qt's image readers, in the calling process, and
// recognises their text with the given recogniser. The application runs it only inside the
// extraction process (ExtractionProcessReader).
class LocalSourceTextReader : public SourceTextReader {
public:
    explicit LocalSourceTextReader(TextRecognizer &recognizer);

    std::unique_ptr<SourcePDF> openPDF(const QByteArray &bytes) override;
    std::optional<QString> imageText(const QByteArray &bytes) override;

private:
    TextRecognizer &m_recognizer;
};

} // namespace brivalen
