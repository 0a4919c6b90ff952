/*
 * Opens PDF bytes with Poppler and serves page sizes, words and pictures by page index. open()
 * checks the signature, then the vet, and only then lets Poppler parse the bytes in this process.
 * Each page operation checks its index against the stored count, then holds the engine's lock
 * while it uses the page.
 */
#include "platform/media/PDFDocument.h"

#include "platform/knowledge/ExtractionProcessReader.h"

#include <poppler/qt6/poppler-qt6.h>

#include <cmath>
#include <mutex>

namespace brivalen {

struct PDFDocument::Engine {
    std::unique_ptr<Poppler::Document> document;
    mutable std::mutex lock;
};

// The count is read once, so index checks need no lock. It goes through m_engine because the
// parameter has already been moved from.
PDFDocument::PDFDocument(std::unique_ptr<Engine> engine)
    : m_engine(std::move(engine))
    , m_pageCount(m_engine->document->numPages())
{
}

PDFDocument::~PDFDocument() = default;

std::shared_ptr<PDFDocument> PDFDocument::open(const QByteArray &bytes, const Vet &vet)
{
    // The signature may follow other leading bytes, as long as it lies wholly within the first
    // 1024.
    if (!bytes.startsWith("%PDF-") && !bytes.left(1024).contains("%PDF-"))
        return nullptr;
    if (vet && !vet(bytes))
        return nullptr;
    auto engine = std::make_unique<Engine>();
    engine->document = Poppler::Document::loadFromData(bytes);
    if (!engine->document || engine->document->isLocked() || engine->document->numPages() < 1)
        return nullptr;
    engine->document->setRenderHint(Poppler::Document::Antialiasing);
    engine->document->setRenderHint(Poppler::Document::TextAntialiasing);
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<PDFDocument>(new PDFDocument(std::move(engine)));
}

PDFDocument::Vet PDFDocument::extractionVet()
{
    return [](const QByteArray &bytes) {
        return ExtractionProcessReader(ExtractionProcessReader::installedProgram()).pdfOpens(bytes);
    };
}

QSizeF PDFDocument::pageSize(int index) const
{
    if (index < 0 || index >= m_pageCount)
        return {};
    std::lock_guard guard(m_engine->lock);
    const auto page = m_engine->document->page(index);
    return page ? page->pageSizeF() : QSizeF();
}

QList<PDFWord> PDFDocument::words(int index) const
{
    QList<PDFWord> words;
    if (index < 0 || index >= m_pageCount)
        return words;
    std::lock_guard guard(m_engine->lock);
    const auto page = m_engine->document->page(index);
    if (!page)
        return words;
    for (const auto &box : page->textList())
        words.append({box->text(), box->boundingBox()});
    return words;
}

QImage PDFDocument::render(int index, double dotsPerPoint) const
{
    // Written as a negated comparison so that NaN is refused too.
    if (index < 0 || index >= m_pageCount || !(dotsPerPoint > 0))
        return {};
    std::lock_guard guard(m_engine->lock);
    const auto page = m_engine->document->page(index);
    if (!page)
        return {};
    // A page of absurd proportions is drawn smaller rather than filling the memory.
    const QSizeF size = page->pageSizeF();
    const double area = size.width() * size.height() * dotsPerPoint * dotsPerPoint;
    if (!(size.width() > 0) || !(size.height() > 0))
        return {};
    // The area grows with the square of the scale, hence the root: 1000x1000 points at 8 make 64
    // million pixels, so the scale is halved to 4, giving 16 million.
    if (area > maximumPixels)
        dotsPerPoint *= std::sqrt(maximumPixels / area);
    // A point is 1/72 inch, so 2 dots per point means 144 dpi.
    const double dpi = 72.0 * dotsPerPoint;
    return page->renderToImage(dpi, dpi);
}

} // namespace brivalen
