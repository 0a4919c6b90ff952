#include "app/compose/JournalHandwritingPreview.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "core/drawing/DrawingSVG.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace brivalen {

JournalHandwritingPreview::JournalHandwritingPreview(const QByteArray &data, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Note manuscrite"));
    if (const std::optional<QByteArray> svg = drawingSVG(data)) {
        auto *renderer = new QSvgRenderer(*svg, this);
        if (renderer->isValid() && !renderer->viewBoxF().isEmpty()) {
            renderer->setAspectRatioMode(Qt::KeepAspectRatio);
            m_renderer = renderer;
        } else {
            delete renderer;
        }
    }
    if (m_renderer) {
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
    if (!m_renderer)
        return QWidget::sizeHint();
    const int width = 260;
    return {width, heightForWidth(width)};
}

int JournalHandwritingPreview::heightForWidth(int width) const
{
    if (!m_renderer)
        return QWidget::heightForWidth(width);
    const QSizeF picture = m_renderer->viewBoxF().size();
    const double inner = std::max(1, width - 2 * padding);
    const int height = int(std::ceil(inner * picture.height() / picture.width())) + 2 * padding;
    return std::clamp(height, 2 * padding + 24, largestHeight);
}

void JournalHandwritingPreview::paintEvent(QPaintEvent *)
{
    if (!m_renderer)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card is white in both appearances: the ink keeps the colours it was drawn with.
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(card, Qt::white);
    m_renderer->render(&painter, QRectF(rect()).adjusted(padding, padding, -padding, -padding));
}

} // namespace brivalen
