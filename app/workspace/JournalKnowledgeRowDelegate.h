#pragma once

#include <QStyledItemDelegate>

namespace brivalen {

// Draws the rows of the knowledge lists: an optional symbol, the title, caption lines in the
// secondary colour and small buttons at the trailing edge, on a card in the kanban. A click on a
// button is reported with the button's identifier instead of activating the row.
class JournalKnowledgeRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // QStringList: the caption lines under the title.
    static constexpr int detailRole = Qt::UserRole + 1;
    // QVariantList of button(): the row's buttons, in order.
    static constexpr int buttonsRole = Qt::UserRole + 2;
    // bool: drawn on a rounded card.
    static constexpr int cardRole = Qt::UserRole + 3;
    // bool: the buttons are disabled.
    static constexpr int buttonsDisabledRole = Qt::UserRole + 4;
    // int: the number of caption lines, when a model knows it without making the row.
    static constexpr int lineCountRole = Qt::UserRole + 5;

    struct Button {
        QString id;
        QString symbol;
        QString text;
        QString help;
    };
    // text: shown beside the symbol; help: the tool tip of a button without text.
    static QVariantMap button(const QString &id, const QString &symbol, const QString &text,
                              const QString &help = {});

    explicit JournalKnowledgeRowDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Where a row's buttons are drawn in a row of that rectangle.
    QList<std::pair<Button, QRect>> buttonRects(const QRect &rect, const QModelIndex &index) const;
    // The title's lines in a row of that rectangle, between its symbol and its buttons: one where
    // it fits, else wrapped over up to two (four at the largest text size), the last cut short
    // when the title goes on.
    QStringList titleLines(const QRect &rect, const QModelIndex &index, const QFont &font) const;

Q_SIGNALS:
    // The button, and the rectangle it was drawn in (in the view's viewport).
    void buttonClicked(const QModelIndex &index, const QString &id, const QRect &rect);

private:
    QRect contentRect(const QRect &rect, const QModelIndex &index) const;
};

} // namespace brivalen
