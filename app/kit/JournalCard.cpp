#include "app/kit/JournalCard.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace brivalen {

namespace {
void repaintOnAppearanceChange(QWidget *widget)
{
    QObject::connect(&AppDisplay::shared(), &AppDisplay::appearanceChanged, widget,
                     [widget] { widget->update(); });
}
} // namespace

JournalCard::JournalCard(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("journalCard"));
    repaintOnAppearanceChange(this);
}

void JournalCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
    painter.fillPath(shape, journalColor(JournalColor::cardFill));
    // A stroke border: the line lies inside the edge.
    const qreal inset = borderWidth / 2;
    QColor stroke = journalColor(JournalColor::cardStroke);
    stroke.setAlphaF(borderOpacity);
    painter.setPen(QPen(stroke, borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), cornerRadius - inset,
                            cornerRadius - inset);
}

JournalBackdrop::JournalBackdrop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("journalBackdrop"));
    repaintOnAppearanceChange(this);
}

void JournalBackdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), journalColor(JournalColor::backdrop));
    const QPointF corner =
        layoutDirection() == Qt::RightToLeft ? QPointF(0, height()) : QPointF(width(), height());
    QRadialGradient glow(corner, glowRadius);
    QColor accent = journalColor(JournalColor::accent);
    accent.setAlphaF(glowOpacity);
    QColor clear = accent;
    clear.setAlphaF(0);
    glow.setColorAt(0, accent);
    glow.setColorAt(1, clear);
    painter.fillRect(rect(), glow);
}

JournalMediaToolbar::JournalMediaToolbar(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("journalMediaToolbar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    repaintOnAppearanceChange(this);
}

void JournalMediaToolbar::addWidget(QWidget *widget)
{
    static_cast<QHBoxLayout *>(layout())->addWidget(widget, 0, Qt::AlignVCenter);
}

void JournalMediaToolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A regular material: the panel colour, slightly translucent.
    QColor material = journalColor(JournalColor::panel);
    material.setAlphaF(0.85);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 14, 14);
    painter.fillPath(shape, material);
}

} // namespace brivalen
