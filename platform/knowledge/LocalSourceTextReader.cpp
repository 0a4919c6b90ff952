/*
 * Reads documents within the calling process: Poppler supplies a PDF page's own text or its
 * rendered image, SourceImage decodes a picture, and the recogniser turns images into text. The
 * recogniser is passed on by reference from the reader to each PDF it opens, so it must outlive
 * both; an opened PDF does not need the reader any more.
 */
#include "platform/knowledge/LocalSourceTextReader.h"

#include "platform/knowledge/SourceImage.h"
#include "platform/knowledge/TextRecognizer.h"

#include <poppler-qt6.h>

#include <algorithm>

namespace brivalen {

namespace {

constexpr double renderWidth = 1200;
constexpr double renderHeight = 1500;

class PopplerSourcePDF : public SourcePDF {
public:
    PopplerSourcePDF(std::unique_ptr<Poppler::Document> document, TextRecognizer &recognizer)
        : m_document(std::move(document))
        , m_recognizer(recognizer)
    {
        m_document->setRenderHint(Poppler::Document::Antialiasing);
        m_document->setRenderHint(Poppler::Document::TextAntialiasing);
    }

    int pageCount() const override { return m_document->numPages(); }

    std::optional<QString> pageText(int index) override
    {
        const std::unique_ptr<Poppler::Page> page = m_document->page(index);
        if (!page)
            return std::nullopt;
        // A null rectangle means the whole page. A page without a text layer gives an empty
        // string, unlike a page that cannot be loaded, which gives none.
        return page->text(QRectF());
    }

    QString recognizedPageText(int index) override
    {
        const std::unique_ptr<Poppler::Page> page = m_document->page(index);
        if (!page)
            return {};
        // The crop box fitted into 1,200 × 1,500, one pixel per point.
        const QSizeF points = page->pageSizeF();
        if (points.width() <= 0 || points.height() <= 0)
            return {};
        // The smaller ratio keeps both sides within bounds. For a page of 612 × 792 points,
        // 1200/612 is about 1.96 and 1500/792 about 1.89, so 1.89 is used: about 136 dpi and 1,159
        // × 1,500 pixels.
        const double scale = std::min(renderWidth / points.width(), renderHeight / points.height());
        const double resolution = 72.0 * scale;
        const QImage image = page->renderToImage(resolution, resolution);
        if (image.isNull())
            return {};
        return m_recognizer.recognizeText(image);
    }

private:
    std::unique_ptr<Poppler::Document> m_document;
    TextRecognizer &m_recognizer;
};

} // namespace

LocalSourceTextReader::LocalSourceTextReader(TextRecognizer &recognizer)
    : m_recognizer(recognizer)
{
}

std::unique_ptr<SourcePDF> LocalSourceTextReader::openPDF(const QByteArray &bytes)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    // Null means Poppler could not load the bytes as a PDF; locked means it needs a password.
    if (!document || document->isLocked())
        return nullptr;
    return std::make_unique<PopplerSourcePDF>(std::move(document), m_recognizer);
}

std::optional<QString> LocalSourceTextReader::imageText(const QByteArray &bytes)
{
    const std::optional<QImage> image = SourceImage::thumbnail(bytes);
    if (!image)
        return std::nullopt;
    return m_recognizer.recognizeText(*image);
}

} // namespace brivalen
