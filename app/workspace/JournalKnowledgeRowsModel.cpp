/*
 * Holds a row count and the callbacks that produce rows, and fills two caches, one for rows and
 * one for caption lines, as data() is asked for them. Only reset() resizes the caches, so they
 * match the count between resets. A callback may run at any time until the next reset() or
 * clear(), so whatever it reads must stay valid that long.
 */
#include "app/workspace/JournalKnowledgeRowsModel.h"

#include "app/workspace/JournalKnowledgeRowDelegate.h"

#include <QFont>

namespace brivalen {

JournalKnowledgeRowsModel::JournalKnowledgeRowsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void JournalKnowledgeRowsModel::reset(int count, RowMaker maker, DetailMaker details,
                                      LineCounter lines, QList<int> headers)
{
    beginResetModel();
    m_count = count;
    m_maker = std::move(maker);
    m_detailMaker = std::move(details);
    m_lines = std::move(lines);
    m_headers = std::move(headers);
    // One empty slot per row: no callback runs during the reset, and nothing cached for the old
    // list survives it.
    m_rows.assign(size_t(count), std::nullopt);
    m_details.assign(size_t(count), std::nullopt);
    endResetModel();
}

void JournalKnowledgeRowsModel::clear()
{
    if (m_count > 0) {
        reset(0, {});
        return;
    }
    // Nothing shown changes: the makers, which read their caller's lists, are dropped quietly.
    m_maker = {};
    m_detailMaker = {};
    m_lines = {};
    m_headers.clear();
}

const JournalKnowledgeRowsModel::Row &JournalKnowledgeRowsModel::row(int index) const
{
    // The returned reference points into the cache and is valid only until the next reset() or
    // clear() that empties it.
    std::optional<Row> &slot = m_rows[size_t(index)];
    if (!slot)
        slot = m_maker(index);
    return *slot;
}

const QStringList &JournalKnowledgeRowsModel::details(int index) const
{
    std::optional<QStringList> &slot = m_details[size_t(index)];
    if (!slot)
        slot = m_detailMaker ? m_detailMaker(index) : QStringList();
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
    // Line count, card and caption roles are answered before row() is called, so a layout pass
    // that asks only for these makes no row.
    if (role == JournalKnowledgeRowDelegate::lineCountRole) {
        // The counter serves only until the captions exist; from then on their real number is
        // returned.
        if (m_lines && !m_details[size_t(index.row())])
            return m_lines(index.row());
        return int(details(index.row()).size());
    }
    if (role == JournalKnowledgeRowDelegate::cardRole)
        return m_cardRows;
    if (role == JournalKnowledgeRowDelegate::detailRole)
        return details(index.row());
    const Row &r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return r.title;
    case Qt::DecorationRole:
        return r.icon.isNull() ? QVariant() : QVariant(r.icon);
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
    // The delegate recognises a header by the missing selectable flag and then reserves no button
    // height.
    return m_headers.contains(index.row()) ? Qt::ItemIsEnabled
                                           : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace brivalen
