#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace brivalen {

// A list model whose rows are made only when a view asks for them, so that a list of ten
// thousand notes is replaced in constant time on each keystroke.
class JournalKnowledgeRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Row {
        QString title;
        QIcon icon;
        QStringList details;
        QVariantList buttons;
        bool card = false;
        bool buttonsDisabled = false;
        // A section header: drawn in the headline style, not selectable.
        bool header = false;
        // The identifier tests and assistive technology know the row by.
        QString identifier;
    };
    using RowMaker = std::function<Row(int)>;
    // The number of caption lines of a row, found without making it, so that a view can lay
    // out every row and make only those it draws.
    using LineCounter = std::function<int(int)>;

    explicit JournalKnowledgeRowsModel(QObject *parent = nullptr);

    // headers: the positions of the section headers.
    void reset(int count, RowMaker maker, LineCounter lines = {}, QList<int> headers = {});
    // Every row of this model is drawn on a card.
    void setCardRows(bool cards) { m_cardRows = cards; }
    const Row &row(int index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static constexpr int identifierRole = Qt::UserRole + 20;

private:
    int m_count = 0;
    RowMaker m_maker;
    LineCounter m_lines;
    QList<int> m_headers;
    bool m_cardRows = false;
    mutable std::vector<std::optional<Row>> m_rows;
};

} // namespace brivalen
