#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

namespace brivalen {

// Places its items left to right at their ideal sizes and wraps them into rows; the spacing
// separates neighbours in a row and the rows themselves. The first item of a row never wraps,
// so an item wider than the row sits alone and overflows to the right.
class FlowLayout : public QLayout {
    Q_OBJECT
public:
    explicit FlowLayout(int spacing, QWidget *parent = nullptr);
    ~FlowLayout() override;

    // The size that items of these ideal sizes need: the proposed width when one is given, else
    // the width of the widest row; the height of all rows.
    static QSize measure(const QList<QSize> &sizes, std::optional<int> width, int spacing);
    // The top-left corner of each item inside the bounds.
    static QList<QPoint> place(const QList<QSize> &sizes, const QRect &bounds, int spacing);

    int flowSpacing() const { return m_spacing; }

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QList<QSize> visibleSizes() const;
    QList<QLayoutItem *> m_items;
    int m_spacing;
};

} // namespace brivalen
