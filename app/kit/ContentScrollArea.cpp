#include "app/kit/ContentScrollArea.h"

#include <QScrollBar>

namespace brivalen {

QSize ContentScrollArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    QSize size(frame, frame);
    const int line = fontMetrics().height();
    if (const QWidget *content = widget())
        size += widgetResizable() ? content->sizeHint() : content->size();
    else
        size += QSize(12 * line, 8 * line);
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rheight() += horizontalScrollBar()->sizeHint().height();
    // As QScrollArea bounds it.
    return size.boundedTo(QSize(36 * line, 24 * line));
}

} // namespace brivalen
