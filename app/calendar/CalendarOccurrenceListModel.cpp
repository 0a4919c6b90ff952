#include "app/calendar/CalendarOccurrenceListModel.h"

#include "app/calendar/CalendarEventChipItem.h"

namespace brivalen {

CalendarOccurrenceListModel::CalendarOccurrenceListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void CalendarOccurrenceListModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int CalendarOccurrenceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CalendarOccurrenceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.title;
    case Qt::AccessibleDescriptionRole:
        return row.sourceName.isEmpty() ? row.timeText
                                        : row.timeText + QStringLiteral(", ") + row.sourceName;
    case Qt::ToolTipRole:
        return CalendarEventChipItem::plainToolTip(row.title);
    case timeTextRole:
        return row.timeText;
    case sourceNameRole:
        return row.sourceName;
    case colorRole:
        return row.color;
    case noteRole:
        return row.note ? QVariant(*row.note) : QVariant();
    default:
        return {};
    }
}

} // namespace brivalen
