/*
 * Lays the pages out in one column scaled to the viewport, paints highlights and the word
 * selection over them, and turns that selection into regions relative to a page. Painting drives
 * rendering: paintPages asks requestPicture for each page it touches, the work pool renders it,
 * and the result returns through the event loop and repaints that page. Presses and drags set an
 * anchor and a focus word on one page, from which selectedLines is worked out on demand. Three
 * coordinate systems meet: widget pixels, page points from the top-left corner, and page space
 * from the lower-left corner. Pages count from 0 inside and from 1 in the public methods and
 * signals.
 */
#include "app/kit/JournalPDFDocument.h"

#include "core/foundation/FutureContinuation.h"
#include "core/foundation/WorkPool.h"

#include <QFuture>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>

namespace brivalen {

std::optional<JournalPDFMarkup::Region> pdfRegion(const QRectF &line, const QRectF &cropBox)
{
    // The negated comparisons also refuse a NaN size, before it is used as a divisor.
    if (!(cropBox.width() > 0) || !(cropBox.height() > 0))
        return std::nullopt;
    const QRectF overlap = line.normalized().intersected(cropBox);
    if (!(overlap.width() > 0) || !(overlap.height() > 0))
        return std::nullopt;
    // The clipped overlap keeps the fractions within 0 to 1. With a crop box at (10, 20) sized 200
    // by 400, a line at (60, 120) sized 100 by 20 becomes x 0.25, y 0.25, width 0.5, height 0.05.
    return JournalPDFMarkup::Region{(overlap.x() - cropBox.x()) / cropBox.width(),
                                    (overlap.y() - cropBox.y()) / cropBox.height(),
                                    overlap.width() / cropBox.width(),
                                    overlap.height() / cropBox.height()};
}

QRectF pdfRegionRect(const JournalPDFMarkup::Region &region, const QRectF &cropBox)
{
    return {cropBox.x() + region.x * cropBox.width(), cropBox.y() + region.y * cropBox.height(),
            region.width * cropBox.width(), region.height * cropBox.height()};
}

namespace {

constexpr int pageMargin = 8;

// A rectangle shown from the top-left corner of the crop box, as page space from its lower-left
// corner (and back: the flip is its own inverse).
QRectF flippedRect(const QRectF &rect, double pageHeight)
{
    // On a page 800 high, a box at y 100 with height 20 moves to 800 - 120 = 680; flipping that
    // gives 800 - 700 = 100 again.
    return {rect.x(), pageHeight - rect.bottom(), rect.width(), rect.height()};
}

// Zero inside the box, otherwise the straight distance to its nearest edge or corner: from a box
// spanning (0, 0) to (10, 10), the point (13, 14) is 3 and 4 away on the axes, so 5.
double distanceToBox(const QRectF &box, const QPointF &point)
{
    const double dx = std::max({box.left() - point.x(), 0.0, point.x() - box.right()});
    const double dy = std::max({box.top() - point.y(), 0.0, point.y() - box.bottom()});
    return std::hypot(dx, dy);
}

} // namespace

// The scrolled widget. It keeps no state of the selection or the pages and passes events to its
// owner in its own coordinates, the ones pageRect uses.
class JournalPDFDocument::Pages : public QWidget {
public:
    explicit Pages(JournalPDFDocument *owner)
        : QWidget(owner)
        , m_owner(owner)
    {
        setObjectName(QStringLiteral("journal.pdf.pages"));
        setCursor(Qt::IBeamCursor);
        // Qt then skips erasing the background, so paintPages must fill the whole exposed area
        // itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        m_owner->paintPages(painter, event->rect());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_owner->press(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() & Qt::LeftButton)
            m_owner->drag(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }

private:
    JournalPDFDocument *m_owner;
};

// The document must not be null, as its page sizes are read here. The first page is kept as an
// index for resizeEvent to scroll to once the viewport has a size.
JournalPDFDocument::JournalPDFDocument(std::shared_ptr<PDFDocument> document, int page,
                                       QWidget *parent)
    : QScrollArea(parent)
    , m_document(std::move(document))
    , m_firstPage(page - 1)
{
    setObjectName(QStringLiteral("journal.pdf.document"));
    setAccessibleName(tr("Document PDF"));
    // layoutPages sizes the pages widget, so the scroll area must not stretch it.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundRole(QPalette::Dark);
    for (int index = 0; index < m_document->pageCount(); ++index)
        m_sizes.append(m_document->pageSize(index));
    setWidget(new Pages(this));
    layoutPages();
}

QFuture<std::shared_ptr<PDFDocument>> JournalPDFDocument::load(const QByteArray &bytes)
{
    // The vetting function is copied when load is called, so the task does not touch the shared
    // one, which a caller may replace.
    return QtConcurrent::run(&workPool(),
                             [bytes, vet = vet()] { return PDFDocument::open(bytes, vet); });
}

PDFDocument::Vet &JournalPDFDocument::vet()
{
    static PDFDocument::Vet shared = PDFDocument::extractionVet();
    return shared;
}

void JournalPDFDocument::resizeEvent(QResizeEvent *event)
{
    const int page = currentPage();
    QScrollArea::resizeEvent(event);
    layoutPages();
    // Before the widget is visible, each resize scrolls to the first page again. The first resize
    // while visible uses it up, and later ones go to the page read above.
    if (m_firstPage >= 0) {
        goToPage(m_firstPage + 1);
        if (isVisible())
            m_firstPage = -1;
    } else {
        goToPage(page);
    }
}

// Pixels per point, one factor for the whole document taken from its widest page. A viewport 616
// wide with pages 500 and 600 wide gives (616 - 16) / 600 = 1.
double JournalPDFDocument::scale() const
{
    double widest = 0;
    for (const QSizeF &size : m_sizes)
        widest = std::max(widest, size.width());
    if (!(widest > 0))
        return 1;
    // The floor keeps the factor positive when the viewport is narrower than the margins; press
    // and drag divide by it.
    return std::max(0.05, double(viewport()->width() - 2 * pageMargin) / widest);
}

void JournalPDFDocument::layoutPages()
{
    const QRectF last = m_sizes.isEmpty() ? QRectF() : pageRect(int(m_sizes.size()) - 1);
    widget()->resize(viewport()->width(), int(std::ceil(last.bottom())) + pageMargin);
    widget()->update();
}

// Worked out from the sizes at each call, so no stored rectangles go stale on a resize. At factor
// 0.5 with pages 800 high, page 0 starts at 8 and page 1 at 8 + 400 + 8 = 416.
QRectF JournalPDFDocument::pageRect(int index) const
{
    const double factor = scale();
    double top = pageMargin;
    for (int other = 0; other < index; ++other)
        top += m_sizes[other].height() * factor + pageGap;
    const QSizeF size = m_sizes.value(index) * factor;
    return {(viewport()->width() - size.width()) / 2, top, size.width(), size.height()};
}

int JournalPDFDocument::pageAt(const QPoint &point) const
{
    for (int index = 0; index < m_sizes.size(); ++index)
        if (pageRect(index).contains(point))
            return index;
    return -1;
}

int JournalPDFDocument::currentPage() const
{
    // The page under a point just below the top edge of the view.
    const int probe = verticalScrollBar()->value() + pageGap;
    // Half of the gap below a page counts to that page. With pages from 8 to 408 and from 416 on,
    // a probe of 412 is still page 1 and 413 is page 2.
    for (int index = 0; index < m_sizes.size(); ++index)
        if (pageRect(index).bottom() + pageGap / 2.0 >= probe)
            return index + 1;
    return int(m_sizes.size());
}

void JournalPDFDocument::goToPage(int page)
{
    if (page < 1 || page > m_sizes.size())
        return;
    // Stops half a gap above the page: for a top of 416 the value is 412, and currentPage then
    // probes 420, inside the page. The scroll bar limits the value to its range, so layoutPages
    // has to run first.
    verticalScrollBar()->setValue(int(pageRect(page - 1).top()) - pageGap / 2);
}

// Fills the cache on first use, an empty list included, which is why m_words is mutable. The
// reference points into the hash and may dangle once another page's words are inserted.
const QList<PDFWord> &JournalPDFDocument::wordsOf(int index) const
{
    auto found = m_words.find(index);
    if (found == m_words.end())
        found = m_words.insert(index, m_document->words(index));
    return *found;
}

// Takes page points from the top-left corner and finds the closest word however far it is, the
// earlier one on a tie; -1 when the page has no words.
int JournalPDFDocument::wordNear(int index, const QPointF &point) const
{
    const QList<PDFWord> &words = wordsOf(index);
    int best = -1;
    double nearest = 0;
    for (int word = 0; word < words.size(); ++word) {
        const double away = distanceToBox(words[word].box, point);
        if (best < 0 || away < nearest) {
            best = word;
            nearest = away;
        }
    }
    return best;
}

void JournalPDFDocument::press(const QPoint &point)
{
    // Read before the reset, so that the signal is sent only when a selection really goes away. A
    // press sets just the anchor; there is no selection until a drag adds the focus.
    const bool had = hasSelection();
    m_selectionPage = -1;
    m_anchor = m_focus = -1;
    const int index = pageAt(point);
    if (index >= 0) {
        const QRectF rect = pageRect(index);
        // From widget pixels to page points: with the page at (8, 416) and scale 0.5, the point
        // (58, 516) becomes (100, 200).
        const int word = wordNear(index, (QPointF(point) - rect.topLeft()) / scale());
        if (word >= 0) {
            m_selectionPage = index;
            m_anchor = word;
        }
    }
    widget()->update();
    if (had)
        Q_EMIT selectionChanged();
}

void JournalPDFDocument::drag(const QPoint &point)
{
    if (m_selectionPage < 0)
        return;
    const QRectF rect = pageRect(m_selectionPage);
    // At least 1, since press sets the selection page only after finding a word on it; the focus
    // below is therefore a valid index.
    const int count = int(wordsOf(m_selectionPage).size());
    int focus;
    if (point.y() > rect.bottom())
        focus = count - 1;
    else if (point.y() < rect.top())
        focus = 0;
    else
        focus = wordNear(m_selectionPage, (QPointF(point) - rect.topLeft()) / scale());
    if (focus == m_focus)
        return;
    m_focus = focus;
    widget()->update();
    Q_EMIT selectionChanged();
}

void JournalPDFDocument::clearSelection()
{
    if (!hasSelection())
        return;
    m_selectionPage = m_anchor = m_focus = -1;
    widget()->update();
    Q_EMIT selectionChanged();
}

// Walks the words between anchor and focus in the order the document gives them, whichever way the
// drag went, and merges neighbours into lines.
QList<JournalPDFDocument::Line> JournalPDFDocument::selectedLines() const
{
    QList<Line> lines;
    if (m_selectionPage < 0 || m_focus < 0)
        return lines;
    const QList<PDFWord> &words = wordsOf(m_selectionPage);
    const int first = std::min(m_anchor, m_focus);
    const int last = std::max(m_anchor, m_focus);
    for (int index = first; index <= last && index < words.size(); ++index) {
        const PDFWord &word = words[index];
        const double middle = word.box.center().y();
        // A word joins the line when its middle lies within the line's height and it does not
        // start left of it. For a line from y 100 to 112, a middle of 106 joins and 120 starts a
        // new line.
        const bool sameLine = !lines.isEmpty() && middle >= lines.last().box.top() &&
                              middle <= lines.last().box.bottom() &&
                              word.box.left() >= lines.last().box.left();
        if (sameLine) {
            lines.last().box = lines.last().box.united(word.box);
            lines.last().text += QLatin1Char(' ') + word.text;
            continue;
        }
        // Tested only when a new line would start, so further words can still join the last
        // allowed one.
        if (lines.size() == maximumLines)
            break;
        lines.append({word.box, word.text});
    }
    return lines;
}

std::optional<JournalPDFReading> JournalPDFDocument::read() const
{
    if (m_sizes.isEmpty())
        return std::nullopt;
    const int index = hasSelection() ? m_selectionPage : currentPage() - 1;
    const QSizeF size = m_sizes.value(index);
    if (!(size.width() > 0) || !(size.height() > 0))
        return std::nullopt;
    const QRectF crop(QPointF(0, 0), size);
    JournalPDFReading reading;
    reading.page = index + 1;
    QStringList texts;
    for (const Line &line : selectedLines()) {
        // Word boxes count from the top-left corner and regions from the lower-left, hence the
        // flip. A line without overlap adds its text but no region, so the two may differ in
        // number.
        if (const auto region = pdfRegion(flippedRect(line.box, size.height()), crop))
            reading.regions.append(*region);
        if (!line.text.isEmpty())
            texts.append(line.text);
    }
    reading.text = texts.join(QLatin1Char('\n'));
    return reading;
}

void JournalPDFDocument::setHighlights(
    const QHash<int, QList<JournalPDFMarkup::Region>> &highlights)
{
    if (highlights == m_highlights)
        return;
    m_highlights = highlights;
    widget()->update();
}

QPoint JournalPDFDocument::pointOnPage(int page, const QPointF &point) const
{
    const QRectF rect = pageRect(page - 1);
    return (rect.topLeft() + point * scale()).toPoint();
}

void JournalPDFDocument::requestPicture(int index)
{
    const double dotsPerPoint = scale() * devicePixelRatioF();
    const auto picture = m_pictures.constFind(index);
    const int expected = int(std::ceil(m_sizes[index].width() * dotsPerPoint));
    // One pixel of tolerance absorbs rounding, which would otherwise request the same picture at
    // every paint.
    if (picture != m_pictures.constEnd() && std::abs(picture->width() - expected) <= 1)
        return;
    // The scale of the latest request is kept per page, so repeated paints do not queue the same
    // rendering twice.
    if (m_pending.value(index, -1) == dotsPerPoint)
        return;
    m_pending.insert(index, dotsPerPoint);
    // The task shares ownership of the document, so it can finish after this widget is gone.
    std::shared_ptr<PDFDocument> document = m_document;
    const QFuture<QImage> rendering =
        QtConcurrent::run(&workPool(), [document, index, dotsPerPoint] {
            return document->render(index, dotsPerPoint);
        });
    // Delivered from the event loop, never inside the paint that asked for it.
    continueLater(rendering, this, [this, index, dotsPerPoint](QFuture<QImage> future) {
        // A later request at another scale has taken over the entry; this result is dropped and
        // the entry left for the newer one.
        if (m_pending.value(index, -1) != dotsPerPoint)
            return;
        m_pending.remove(index);
        QImage image = resultOr(future, QImage());
        // The pending entry is already removed, so after a failure the next paint of the page asks
        // again.
        if (image.isNull())
            return;
        image.setDevicePixelRatio(devicePixelRatioF());
        m_pictures.insert(index, image);
        widget()->update(pageRect(index).toAlignedRect());
        Q_EMIT pageRendered(index + 1);
    });
}

void JournalPDFDocument::paintPages(QPainter &painter, const QRect &area)
{
    painter.fillRect(area, palette().color(QPalette::Dark));
    const double factor = scale();
    int firstShown = -1;
    int lastShown = -1;
    const QList<Line> selection = selectedLines();
    for (int index = 0; index < m_sizes.size(); ++index) {
        const QRectF rect = pageRect(index);
        if (!rect.intersects(area))
            continue;
        if (firstShown < 0)
            firstShown = index;
        lastShown = index;
        painter.fillRect(rect, Qt::white);
        requestPicture(index);
        const auto picture = m_pictures.constFind(index);
        // A picture from an earlier scale is stretched to the page until its replacement arrives;
        // without one the page stays white.
        if (picture != m_pictures.constEnd())
            painter.drawImage(rect, *picture);
        const double height = m_sizes[index].height();
        const QRectF crop(QPointF(0, 0), m_sizes[index]);
        auto shown = [&](const QRectF &box) {
            return QRectF(rect.topLeft() + box.topLeft() * factor, box.size() * factor);
        };
        for (const JournalPDFMarkup::Region &region : m_highlights.value(index + 1))
            painter.fillRect(shown(flippedRect(pdfRegionRect(region, crop), height)),
                             QColor(255, 204, 0, 102));
        if (index == m_selectionPage) {
            QColor selected = palette().color(QPalette::Highlight);
            selected.setAlpha(90);
            for (const Line &line : selection)
                painter.fillRect(shown(line.box), selected);
        }
    }
    // Pictures far from the view are dropped; they are rendered again when shown.
    for (auto picture = m_pictures.begin(); picture != m_pictures.end();) {
        // Counted from the painted area: with pages 5 and 6 in it, pictures 3 to 8 stay. When it
        // touches no page, nothing is dropped.
        if (firstShown >= 0 && (picture.key() < firstShown - 2 || picture.key() > lastShown + 2))
            picture = m_pictures.erase(picture);
        else
            ++picture;
    }
}

} // namespace brivalen
