#include "app/editor/MacTaskButton.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"

#include <QPainter>
#include <QPolygonF>

namespace brivalen {

MacTaskButton::MacTaskButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    connect(this, &QAbstractButton::clicked, this, &MacTaskButton::toggle);
}

void MacTaskButton::setCheckbox(bool checkbox)
{
    m_checkbox = checkbox;
    setCheckable(checkbox);
    update();
}

void MacTaskButton::toggle()
{
    clickAction();
}

void MacTaskButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_checkbox) {
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        QFont font = painter.font();
        font.setPixelSize(18);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, text());
        return;
    }
    // Our own box: the style's check box is drawn in window shades that all but vanish on a
    // dark canvas.
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = 16;
    const QRectF box((width() - side) / 2 + 0.75, (height() - side) / 2 + 0.75, side - 1.5,
                     side - 1.5);
    const QColor accent = journalColor(JournalColor::accent);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? accent.darker(115) : accent);
        painter.drawRoundedRect(box, 4, 4);
        QPen mark(journalColor(JournalColor::onAccent), 2, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin);
        painter.setPen(mark);
        painter.setBrush(Qt::NoBrush);
        const QPointF origin = box.topLeft();
        const qreal unit = box.width() / 14;
        painter.drawPolyline(QPolygonF{origin + QPointF(3.5 * unit, 7.2 * unit),
                                       origin + QPointF(6 * unit, 9.8 * unit),
                                       origin + QPointF(10.5 * unit, 4.2 * unit)});
        return;
    }
    QColor stroke = palette().color(QPalette::Active, QPalette::Text);
    stroke.setAlphaF(isEnabled() ? 0.65 : 0.4);
    painter.setPen(QPen(isDown() ? accent : stroke, 1.5));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(box, 4, 4);
}

} // namespace brivalen
