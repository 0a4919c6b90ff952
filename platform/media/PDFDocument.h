#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

namespace brivalen {

// A word of a PDF page as its text layer places it.
struct PDFWord {
    QString text;
    // In points, from the top-left corner of the page's crop box, y growing downwards: the page
    // as it is shown.
    QRectF box;
};

// The one way the application reads PDF pages to show them: page count, each page's crop box
// size, its words with their boxes and its picture. Opening refuses anything that is not a PDF,
// an encrypted PDF, and, when a vetting function is given, any PDF that it does not let through
// (the extraction process opening it first, so a hostile file can only harm that process).
// Every operation may run on any thread; calls on one document are serialised.
class PDFDocument {
public:
    using Vet = std::function<bool(const QByteArray &bytes)>;

    ~PDFDocument();
    PDFDocument(const PDFDocument &) = delete;
    PDFDocument &operator=(const PDFDocument &) = delete;

    // None for bytes that are not an unlocked PDF with at least one page, or that vet refuses.
    static std::shared_ptr<PDFDocument> open(const QByteArray &bytes, const Vet &vet = {});
    // The extraction process shipped beside the application.
    static Vet extractionVet();

    int pageCount() const { return m_pageCount; }
    // The size of the page's crop box in points (empty for an index out of range).
    QSizeF pageSize(int index) const;
    QList<PDFWord> words(int index) const;
    // The crop box at dotsPerPoint pixels per point (1 = 72 dpi), fewer when the picture would
    // exceed maximumPixels; null for an index out of range.
    QImage render(int index, double dotsPerPoint) const;

    static constexpr double maximumPixels = 16e6;

private:
    struct Engine;
    explicit PDFDocument(std::unique_ptr<Engine> engine);

    std::unique_ptr<Engine> m_engine;
    int m_pageCount = 0;
};

} // namespace brivalen
