#pragma once

#include "core/journal/JournalKnowledge.h"

#include <QGraphicsObject>

#include <optional>

namespace brivalen {

// One post-it on the board's canvas, in board units (168 by 108 around its centre): its text,
// its colour, a link symbol, and when the board is editable a drag handle and an edit button.
// It reports clicks and drags; the board changes itself.
class JournalBoardCardView : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double cardWidth = 168;
    static constexpr double cardHeight = 108;
    // Drags shorter than this, in screen points, are not moves.
    static constexpr double minimumDrag = 10;

    JournalBoardCardView(JournalBoard::Card card, bool editable, bool selected,
                         QGraphicsItem *parent = nullptr);

    const JournalBoard::Card &card() const { return m_card; }
    bool isSelectedCard() const { return m_selected; }
    void setCard(const JournalBoard::Card &card, bool selected);
    // What the card shows: its text as it is, or "Post-it" when empty.
    static QString label(const JournalBoard::Card &card);
    static QColor color(JournalBoard::Color color);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // The handle and the edit button, in item coordinates; empty when not editable.
    QRectF handleRect() const;
    QRectF editRect() const;

Q_SIGNALS:
    void selectRequested();
    void editRequested();
    // The drag's translation in screen points.
    void moveRequested(const QSizeF &translation);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void place();

    JournalBoard::Card m_card;
    bool m_editable;
    bool m_selected;
    enum class Press { none, body, handle, edit };
    Press m_press = Press::none;
    QPointF m_pressScreen;
    QSizeF m_drag;
    bool m_dragging = false;
};

} // namespace brivalen
