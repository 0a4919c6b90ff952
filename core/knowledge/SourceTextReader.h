#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace brivalen {

// An opened PDF attachment, as the source passages read it page by page.
class SourcePDF {
public:
    virtual ~SourcePDF() = default;
    virtual int pageCount() const = 0;
    // The plain text of a page in reading order ("" when it has none); none when the page cannot
    // be obtained. index counts from 0.
    virtual std::optional<QString> pageText(int index) = 0;
    // The text recognised in an image of the page's crop box at 1,200 × 1,500 points; "" when no
    // image could be made or nothing was recognised.
    virtual QString recognizedPageText(int index) = 0;
};

// Reads the text of attachments that need a document or image library: PDF pages and images.
// Every failure is an absent result; nothing is thrown.
class SourceTextReader {
public:
    virtual ~SourceTextReader() = default;
    // Null when the bytes do not open as a PDF or the document is locked.
    virtual std::unique_ptr<SourcePDF> openPDF(const QByteArray &bytes) = 0;
    // The text recognised in a thumbnail (at most 1,600 pixels on its longer side, turned upright)
    // of the first image; none when the bytes are no image (or an image refused for its size).
    virtual std::optional<QString> imageText(const QByteArray &bytes) = 0;
    // Whether the last answer given on the calling thread (by this reader, or by a PDF it
    // opened) stands for a failure to read rather than for what the payload holds: a reader that
    // could not run, stopped answering or crashed. Such an answer is worth asking again later.
    virtual bool lastAnswerFailed() const { return false; }
};

} // namespace brivalen
