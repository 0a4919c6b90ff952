#include "app/calendar/CalendarOccurrenceListView.h"

#include <QKeyEvent>

namespace brivalen {

CalendarOccurrenceListView::CalendarOccurrenceListView(CalendarOccurrenceRowDelegate::Style style,
                                                       QWidget *parent)
    : QListView(parent)
    , m_rows(new CalendarOccurrenceListModel(this))
    , m_delegate(new CalendarOccurrenceRowDelegate(style, this))
{
    setModel(m_rows);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT occurrenceOpened(m_rows->occurrence(index.row()));
    });
    connect(m_rows, &QAbstractItemModel::modelReset, this, [this] { updateGeometry(); });
}

void CalendarOccurrenceListView::setRows(QList<CalendarOccurrenceListModel::Row> rows)
{
    m_rows->setRows(std::move(rows));
}

int CalendarOccurrenceListView::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    int height = margins.top() + margins.bottom();
    for (int row = 0; row < m_rows->rowCount(); ++row)
        height += m_delegate->rowHeight(m_rows->index(row), inner);
    return height;
}

QSize CalendarOccurrenceListView::sizeHint() const
{
    const int width = std::max(this->width(), 200);
    return {width, heightForWidth(width)};
}

QSize CalendarOccurrenceListView::minimumSizeHint() const
{
    return {100, heightForWidth(std::max(width(), 100))};
}

void CalendarOccurrenceListView::keyPressEvent(QKeyEvent *event)
{
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Space;
    if (opens && currentIndex().isValid()) {
        Q_EMIT occurrenceOpened(m_rows->occurrence(currentIndex().row()));
        return;
    }
    QListView::keyPressEvent(event);
}

void CalendarOccurrenceListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Titles wrap again in the new width, and the rows' height follows; the size hint, which is
    // the width the list has, is read again by the layouts around it.
    if (event->oldSize().width() != width() || heightForWidth(width()) != height())
        updateGeometry();
}

} // namespace brivalen
