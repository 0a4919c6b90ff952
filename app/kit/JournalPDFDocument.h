#pragma once

#include "core/journal/JournalKnowledge.h"
#include "platform/media/PDFDocument.h"

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QScrollArea>

#include <memory>
#include <optional>

namespace brivalen {

// Where a line of a page lies as a fraction of the page's crop box; both rectangles in page space
// (lower-left origin, y upwards). None when the line does not overlap the box, or has no width or
// height.
std::optional<JournalPDFMarkup::Region> pdfRegion(const QRectF &line, const QRectF &cropBox);
// The rectangle in page space that a region covers on a page with that crop box.
QRectF pdfRegionRect(const JournalPDFMarkup::Region &region, const QRectF &cropBox);

// What the user has selected on one page: the page from 1, the text of its lines and their
// regions.
struct JournalPDFReading {
    int page = 0;
    QString text;
    QList<JournalPDFMarkup::Region> regions;
};

// The pages of an opened PDF one below the other, fitted to the width, pictures rendered away from
// the main thread. A drag selects words on the page where it starts, line by line; highlights are
// drawn over the pictures and never into the document.
class JournalPDFDocument : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int maximumLines = 100;
    static constexpr int pageGap = 8;

    // page counts from 1: the first page shown.
    JournalPDFDocument(std::shared_ptr<PDFDocument> document, int page, QWidget *parent = nullptr);

    // Opens the bytes away from the main thread, only once the vetting function (by default the
    // extraction process) has opened them without failure; none for anything else.
    static QFuture<std::shared_ptr<PDFDocument>> load(const QByteArray &bytes);
    // The vetting of every PDF the windows show; replaced once at start-up or by tests.
    static PDFDocument::Vet &vet();

    const PDFDocument &document() const { return *m_document; }
    // The highlights: the regions of each page (from 1).
    void setHighlights(const QHash<int, QList<JournalPDFMarkup::Region>> &highlights);
    const QHash<int, QList<JournalPDFMarkup::Region>> &highlights() const { return m_highlights; }

    // The page at the top of the view, from 1.
    int currentPage() const;
    void goToPage(int page);
    // The selected lines of the selection's page (at most 100), or, without a selection, the
    // current page with no text and no region. None when the page has no area.
    std::optional<JournalPDFReading> read() const;
    bool hasSelection() const { return m_selectionPage >= 0 && m_focus >= 0; }
    void clearSelection();

    // Where a point of a page (from 1, in points from the crop box's top-left corner) is shown, in
    // the coordinates of the pages widget; for tests and callers that place things over a page.
    QPoint pointOnPage(int page, const QPointF &point) const;
    QWidget *pagesWidget() const { return widget(); }
    // The pictures rendered so far, by page from 0 (for tests).
    int renderedPages() const { return int(m_pictures.size()); }

Q_SIGNALS:
    void selectionChanged();
    void pageRendered(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Pages;
    struct Line {
        QRectF box;
        QString text;
    };

    double scale() const;
    void layoutPages();
    QRectF pageRect(int index) const;
    int pageAt(const QPoint &point) const;
    int wordNear(int index, const QPointF &point) const;
    const QList<PDFWord> &wordsOf(int index) const;
    QList<Line> selectedLines() const;
    void requestPicture(int index);
    void paintPages(QPainter &painter, const QRect &area);
    void press(const QPoint &point);
    void drag(const QPoint &point);

    std::shared_ptr<PDFDocument> m_document;
    QList<QSizeF> m_sizes;
    mutable QHash<int, QList<PDFWord>> m_words;
    QHash<int, QImage> m_pictures;
    QHash<int, double> m_pending;
    QHash<int, QList<JournalPDFMarkup::Region>> m_highlights;
    int m_selectionPage = -1;
    int m_anchor = -1;
    int m_focus = -1;
    int m_firstPage = 0;
};

} // namespace brivalen
