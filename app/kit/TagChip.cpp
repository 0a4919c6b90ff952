#include "app/kit/TagChip.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace brivalen {

TagChip::TagChip(const QString &tag, bool isSelected, std::optional<QString> systemImage,
                 QWidget *parent)
    : QAbstractButton(parent)
    , m_tag(tag)
    , m_isSelected(isSelected)
    , m_systemImage(std::move(systemImage))
{
    initSymbolResources();
    setText(nameAsButtonText(tag));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setCheckable(false);
    setAccessibleName(tag);
    if (isSelected)
        setAccessibleDescription(tr("Sélectionné"));
    applyJournalFont(this, AppTextStyle::footnote);
}

int TagChip::symbolSize() const
{
    return qMax(8, qRound(AppDisplay::shared().font(AppTextStyle::caption2).pointSizeF() * 1.0));
}

QSize TagChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    int width = metrics.horizontalAdvance(m_tag) + 2 * horizontalPadding;
    if (m_systemImage)
        width += 4 + symbolSize();
    const int height = metrics.height() + 2 * verticalPadding + 2 * outerPadding;
    return QSize(width, height);
}

void TagChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule =
        QRectF(rect()).adjusted(0.5, outerPadding + 0.5, -0.5, -outerPadding - 0.5);
    const QColor accent = journalColor(JournalColor::accent);
    QColor fill = m_isSelected ? accent : palette().color(QPalette::WindowText);
    fill.setAlphaF(m_isSelected ? 0.18f : 0.12f);
    QPainterPath path;
    path.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.fillPath(path, fill);
    if (hasFocus()) {
        painter.setPen(QPen(accent, 1.5));
        painter.drawPath(path);
    }
    const QColor foreground = m_isSelected ? accent : palette().color(QPalette::WindowText);
    painter.setPen(foreground);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    QRectF textRect = capsule.adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, m_tag);
    if (m_systemImage) {
        const int size = symbolSize();
        const qreal x = textRect.left() + metrics.horizontalAdvance(m_tag) + 4;
        const qreal y = capsule.center().y() - size / 2.0;
        painter.drawPixmap(QPointF(x, y),
                           symbolPixmap(*m_systemImage, size, foreground, devicePixelRatioF()));
    }
}

void TagChip::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

} // namespace brivalen
