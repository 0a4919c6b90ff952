#include "app/kit/JournalHandwritingPreview.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/DrawingImage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "core/drawing/Drawing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace brivalen {

namespace {

std::optional<Drawing> decodedDrawing(const QByteArray &data)
{
    try {
        return Drawing::fromDataRepresentation(data);
    } catch (const DrawingDecodingError &) {
        return std::nullopt;
    }
}

} // namespace

double JournalHandwritingPreview::scaleFor(const QRectF &rect)
{
    const double longSide = std::max(rect.width(), rect.height());
    if (!(longSide > 1))
        return 2;
    return std::min(largestPictureSide / longSide, 2.0);
}

JournalHandwritingPreview::JournalHandwritingPreview(const QByteArray &data, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Note manuscrite"));
    if (const std::optional<Drawing> drawing = decodedDrawing(data); drawing && !drawing->isEmpty()) {
        if (const std::optional<QRectF> bounds = drawing->bounds()) {
            m_pictureRect = bounds->adjusted(-margin, -margin, margin, margin);
            m_pictureScale = scaleFor(m_pictureRect);
            m_picture = drawingImage(*drawing, m_pictureRect, m_pictureScale);
        }
    }
    if (isReadable()) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setMaximumHeight(largestHeight);
        return;
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    auto *symbol = new QLabel(this);
    showSymbol(symbol, QStringLiteral("exclamationmark.triangle"), 16, JournalColor::warning);
    layout->addWidget(symbol);
    auto *text = new QLabel(tr("Note manuscrite illisible"), this);
    text->setObjectName(QStringLiteral("journal.handwriting.unreadable"));
    layout->addWidget(text, 1);
}

QSize JournalHandwritingPreview::sizeHint() const
{
    if (!isReadable())
        return QWidget::sizeHint();
    const int width = 260;
    return {width, heightForWidth(width)};
}

int JournalHandwritingPreview::heightForWidth(int width) const
{
    if (!isReadable())
        return QWidget::heightForWidth(width);
    const double inner = std::max(1, width - 2 * padding);
    const int height =
        int(std::ceil(inner * m_pictureRect.height() / m_pictureRect.width())) + 2 * padding;
    return std::clamp(height, 2 * padding + 24, largestHeight);
}

void JournalHandwritingPreview::paintEvent(QPaintEvent *)
{
    if (!isReadable())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The card is white in both appearances: the ink keeps the colours it was drawn with.
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(card, Qt::white);
    const QRectF frame = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    QSizeF fitted = m_pictureRect.size();
    fitted.scale(frame.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(frame.center());
    painter.drawImage(target, m_picture);
}

} // namespace brivalen
