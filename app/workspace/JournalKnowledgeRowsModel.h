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
// thousand notes is replaced in constant time on each keystroke. A row's caption lines, the
// costly part (excerpts of the note's text), are made only when the row is painted: laying the
// rows out needs only their number.
class JournalKnowledgeRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Row {
        QString title;
        QIcon icon;
        QVariantList buttons;
        bool card = false;
        bool buttonsDisabled = false;
        // A section header: drawn in the headline style, not selectable.
        bool header = false;
        // The identifier tests and assistive technology know the row by.
        QString identifier;
    };
    using RowMaker = std::function<Row(int)>;
    // The caption lines under a row's title.
    using DetailMaker = std::function<QStringList(int)>;
    // The number of caption lines of a row, found without making them, so that a view can lay
    // out every row and make the lines only of those it draws.
    using LineCounter = std::function<int(int)>;

    explicit JournalKnowledgeRowsModel(QObject *parent = nullptr);

    // One reset of the whole list. headers: the positions of the section headers.
    void reset(int count, RowMaker maker, DetailMaker details = {}, LineCounter lines = {},
               QList<int> headers = {});
    // No row, with a reset only when there were rows.
    void clear();
    // Every row of this model is drawn on a card.
    void setCardRows(bool cards) { m_cardRows = cards; }
    const Row &row(int index) const;
    const QStringList &details(int index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static constexpr int identifierRole = Qt::UserRole + 20;

private:
    int m_count = 0;
    RowMaker m_maker;
    DetailMaker m_detailMaker;
    LineCounter m_lines;
    QList<int> m_headers;
    bool m_cardRows = false;
    mutable std::vector<std::optional<Row>> m_rows;
    mutable std::vector<std::optional<QStringList>> m_details;
};

} // namespace brivalen
