#include "app/kit/JournalNewEntryButton.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"

#include <QPainter>
#include <QPainterPath>

namespace brivalen {

JournalNewEntryButton::JournalNewEntryButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    applyJournalFont(this, AppTextStyle::body, QFont::DemiBold);
    connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, this, [this] { update(); });
}

double JournalNewEntryButton::opacity(bool enabled, bool pressed)
{
    if (!enabled)
        return 0.5;
    return pressed ? 0.82 : 1.0;
}

QSize JournalNewEntryButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int iconWidth = icon().isNull() ? 0 : iconSize().width() + 8;
    return {metrics.horizontalAdvance(text()) + iconWidth + 24, qMax(30, metrics.height() + 12)};
}

QSize JournalNewEntryButton::minimumSizeHint() const
{
    return {24, sizeHint().height()};
}

void JournalNewEntryButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity(isEnabled(), isDown()));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(shape, journalColor(JournalColor::accent));
    QRect content = rect().adjusted(12, 0, -12, 0);
    const QColor onAccent = journalColor(JournalColor::onAccent);
    if (!icon().isNull()) {
        const QSize size = iconSize();
        const QRect iconRect(content.left(), content.center().y() - size.height() / 2 + 1,
                             size.width(), size.height());
        icon().paint(&painter, iconRect);
        content.setLeft(iconRect.right() + 8);
    }
    painter.setPen(onAccent);
    painter.setFont(font());
    painter.drawText(content, Qt::AlignLeading | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, content.width()));
}

} // namespace brivalen
