#include "app/editor/MacTaskButton.h"

#include <QPainter>
#include <QStyleOptionButton>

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
    QStyleOptionButton option;
    option.initFrom(this);
    const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    option.rect = QRect((width() - side) / 2, (height() - side) / 2, side, side);
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
}

} // namespace brivalen
