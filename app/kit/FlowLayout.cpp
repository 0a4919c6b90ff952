#include "app/kit/FlowLayout.h"

#include <QWidget>

namespace brivalen {

FlowLayout::FlowLayout(int spacing, QWidget *parent)
    : QLayout(parent)
    , m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

QSize FlowLayout::measure(const QList<QSize> &sizes, std::optional<int> width, int spacing)
{
    const qint64 maximum = width ? qint64(*width) : std::numeric_limits<qint64>::max();
    qint64 x = 0, y = 0, rowHeight = 0, contentWidth = 0;
    for (const QSize &size : sizes) {
        if (x > 0 && x + size.width() > maximum) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        x += size.width() + spacing;
        rowHeight = std::max<qint64>(rowHeight, size.height());
        contentWidth = std::max(contentWidth, x - spacing);
    }
    return QSize(width ? *width : int(contentWidth), int(y + rowHeight));
}

QList<QPoint> FlowLayout::place(const QList<QSize> &sizes, const QRect &bounds, int spacing)
{
    QList<QPoint> points;
    points.reserve(sizes.size());
    const qint64 right = qint64(bounds.x()) + bounds.width();
    qint64 x = bounds.x(), y = bounds.y(), rowHeight = 0;
    for (const QSize &size : sizes) {
        if (x > bounds.x() && x + size.width() > right) {
            y += rowHeight + spacing;
            x = bounds.x();
            rowHeight = 0;
        }
        points.append(QPoint(int(x), int(y)));
        x += size.width() + spacing;
        rowHeight = std::max<qint64>(rowHeight, size.height());
    }
    return points;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QList<QSize> FlowLayout::visibleSizes() const
{
    QList<QSize> sizes;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            sizes.append(item->sizeHint());
    }
    return sizes;
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return measure(visibleSizes(), width - margins.left() - margins.right(), m_spacing).height() +
           margins.top() + margins.bottom();
}

QSize FlowLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return measure(visibleSizes(), std::nullopt, m_spacing) +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::minimumSize() const
{
    QSize minimum;
    for (const QSize &size : visibleSizes())
        minimum = minimum.expandedTo(size);
    const QMargins margins = contentsMargins();
    return minimum + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect bounds = rect.marginsRemoved(contentsMargins());
    QList<QLayoutItem *> visible;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            visible.append(item);
    }
    const QList<QPoint> points = place(visibleSizes(), bounds, m_spacing);
    for (qsizetype i = 0; i < visible.size(); ++i)
        visible.at(i)->setGeometry(QRect(points.at(i), visible.at(i)->sizeHint()));
}

} // namespace brivalen
