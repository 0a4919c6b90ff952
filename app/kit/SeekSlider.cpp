#include "app/kit/SeekSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace brivalen {

SeekSlider::SeekSlider(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QSlider::sliderMoved, this, &SeekSlider::seekRequested);
}

void SeekSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || maximum() <= minimum()) {
        QSlider::mousePressEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QPoint at = event->position().toPoint();
    if (!handle.contains(at)) {
        const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        // The handle's centre goes under the pointer.
        const int span = groove.width() - handle.width();
        const int offset = at.x() - groove.x() - handle.width() / 2;
        const int value = QStyle::sliderValueFromPosition(minimum(), maximum(), offset,
                                                          std::max(span, 1), option.upsideDown);
        setValue(value);
        Q_EMIT seekRequested(value);
    }
    // With the handle now under the pointer, the press starts a drag of it.
    QSlider::mousePressEvent(event);
}

} // namespace brivalen
