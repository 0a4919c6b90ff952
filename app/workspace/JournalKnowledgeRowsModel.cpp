#include "app/workspace/JournalKnowledgeRowsModel.h"

#include "app/workspace/JournalKnowledgeRowDelegate.h"

#include <QFont>

namespace brivalen {

JournalKnowledgeRowsModel::JournalKnowledgeRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void JournalKnowledgeRowsModel::reset(int count, RowMaker maker, LineCounter lines,
                                      QList<int> headers)
{
    beginResetModel();
    m_count = count;
    m_maker = std::move(maker);
    m_lines = std::move(lines);
    m_headers = std::move(headers);
    m_rows.assign(size_t(count), std::nullopt);
    endResetModel();
}

const JournalKnowledgeRowsModel::Row &JournalKnowledgeRowsModel::row(int index) const
{
    std::optional<Row> &slot = m_rows[size_t(index)];
    if (!slot)
        slot = m_maker(index);
    return *slot;
}

int JournalKnowledgeRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant JournalKnowledgeRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_count)
        return {};
    if (role == JournalKnowledgeRowDelegate::lineCountRole) {
        if (m_lines && !m_rows[size_t(index.row())])
            return m_lines(index.row());
        return int(row(index.row()).details.size());
    }
    if (role == JournalKnowledgeRowDelegate::cardRole)
        return m_cardRows;
    const Row &r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return r.title;
    case Qt::DecorationRole:
        return r.icon.isNull() ? QVariant() : QVariant(r.icon);
    case JournalKnowledgeRowDelegate::detailRole:
        return r.details;
    case JournalKnowledgeRowDelegate::buttonsRole:
        return r.buttons;
    case JournalKnowledgeRowDelegate::buttonsDisabledRole:
        return r.buttonsDisabled;
    case identifierRole:
        return r.identifier;
    default:
        return {};
    }
}

Qt::ItemFlags JournalKnowledgeRowsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_count)
        return Qt::NoItemFlags;
    return m_headers.contains(index.row()) ? Qt::ItemIsEnabled
                                           : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace brivalen
