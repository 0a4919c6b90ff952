/*
 * Draws one card as a scene item and turns mouse input into three signals. The press settles which
 * zone is meant, a move from the handle shifts the item for display only, and the release emits at
 * most one signal. The card's own data is not touched by a drag: the board answers the signal and
 * sends the new state back through setCard(). Item coordinates are board units, while drags are
 * measured in screen points, so the two must be converted.
 */
#include "app/workspace/JournalBoardCardView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/SymbolIcon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTextLayout>

#include <cmath>
#include <utility>

namespace brivalen {

namespace {

constexpr double cardWidthUnits = JournalBoardCardView::cardWidth;
constexpr double cardHeightUnits = JournalBoardCardView::cardHeight;
constexpr double cardInset = 8;
constexpr double cardSymbolSize = 14;
// A 14 unit symbol and 10 units of air make a row of 24, the side of the handle's square.
constexpr double cardRowHeight = cardSymbolSize + 10;
constexpr int cardMaximumLines = 3;

void drawCardSymbol(QPainter *painter, const QRectF &target, const QString &name,
                    const QColor &color, qreal ratio)
{
    // The pixmap may hold more pixels than the target has units; taking its whole pixel area as
    // the source leaves the size to the target alone.
    const QPixmap pixmap = symbolPixmap(name, int(cardSymbolSize), color, ratio);
    painter->drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

} // namespace

JournalBoardCardView::JournalBoardCardView(JournalBoard::Card card, bool editable, bool selected,
                                           QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_card(std::move(card))
    , m_editable(editable)
    , m_selected(selected)
{
    // Other buttons are not taken by the card and pass on to what lies beneath.
    setAcceptedMouseButtons(Qt::LeftButton);
    place();
}

void JournalBoardCardView::setCard(const JournalBoard::Card &card, bool selected)
{
    m_card = card;
    m_selected = selected;
    m_drag = {};
    place();
    // place() only moves the item; a new text, colour or selection shows only after a repaint.
    update();
}

// The card stores its centre while the item is placed by its top left corner: a centre at (110,
// 85) gives (26, 31), before the drag's shift is added.
void JournalBoardCardView::place()
{
    setPos(m_card.x - cardWidthUnits / 2 + m_drag.width(),
           m_card.y - cardHeightUnits / 2 + m_drag.height());
}

QString JournalBoardCardView::label(const JournalBoard::Card &card)
{
    return card.text.isEmpty() ? QCoreApplication::translate("JournalBoardCardView", "Post-it")
                               : card.text;
}

QColor JournalBoardCardView::color(JournalBoard::Color color)
{
    switch (color) {
    case JournalBoard::Color::yellow:
        return QColor(255, 204, 0);
    case JournalBoard::Color::pink:
        return QColor(255, 45, 85);
    case JournalBoard::Color::blue:
        return QColor(0, 122, 255);
    case JournalBoard::Color::green:
        return QColor(52, 199, 89);
    case JournalBoard::Color::violet:
        return QColor(175, 82, 222);
    }
    // A value outside the enumeration is drawn in yellow.
    return QColor(255, 204, 0);
}

QRectF JournalBoardCardView::boundingRect() const
{
    // Two units more than the card on each side leave room for smoothed edges. The release of a
    // click on the body is tested against this same area.
    return QRectF(-2, -2, cardWidthUnits + 4, cardHeightUnits + 4);
}

QRectF JournalBoardCardView::handleRect() const
{
    // An empty rectangle contains no point, so on a card that is not editable a press falls
    // through to the body.
    if (!m_editable)
        return {};
    return QRectF(cardInset, cardInset, cardSymbolSize + 10, cardSymbolSize + 10);
}

QRectF JournalBoardCardView::editRect() const
{
    if (!m_editable)
        return {};
    // Starts at 168 - 8 - 14 - 6 = 140 and is 20 wide, so it ends at 160, the same inset as on the
    // left.
    return QRectF(cardWidthUnits - cardInset - cardSymbolSize - 6, cardInset + 2,
                  cardSymbolSize + 6, cardSymbolSize + 6);
}

void JournalBoardCardView::paint(QPainter *painter, const QStyleOptionGraphicsItem *,
                                 QWidget *widget)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor tint = color(m_card.color);
    const double line = m_selected ? 3 : 1;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, cardWidthUnits, cardHeightUnits), 12, 12);
    QColor fill = tint;
    fill.setAlphaF(0.24);
    painter->fillPath(shape, fill);
    // Stroked inside the border.
    QPainterPath inner;
    // A pen paints half its width on either side of the path. With the selected width of 3, the
    // path moves in by 1.5 and its corner radius drops to 10.5, which puts the outer edge of the
    // stroke on the card's border.
    inner.addRoundedRect(QRectF(line / 2, line / 2, cardWidthUnits - line, cardHeightUnits - line),
                         12 - line / 2, 12 - line / 2);
    painter->setPen(QPen(tint, line));
    painter->drawPath(inner);

    const QColor text = widget ? widget->palette().color(QPalette::Text)
                               : QApplication::palette().color(QPalette::Text);
    // Twice the device's pixel ratio keeps the symbols sharp when the canvas is zoomed in.
    const qreal ratio = widget ? widget->devicePixelRatioF() * 2 : 2;
    double left = cardInset;
    if (m_editable) {
        drawCardSymbol(painter,
                       QRectF(cardInset + 5, cardInset + 5, cardSymbolSize, cardSymbolSize),
                       QStringLiteral("line.3.horizontal"), text, ratio);
        // Makes room for the handle: the link symbol then starts at 8 + 14 + 10 + 4 = 36 instead
        // of 8.
        left += cardSymbolSize + 10 + 4;
    }
    if (m_card.linkedContent())
        drawCardSymbol(painter, QRectF(left, cardInset + 5, cardSymbolSize, cardSymbolSize),
                       QStringLiteral("link"), text, ratio);
    if (m_editable)
        drawCardSymbol(painter, editRect().adjusted(3, 3, -3, -3), QStringLiteral("pencil"), text,
                       ratio);

    // The journal's font at 13 points on the board, which the text size scales as a whole.
    QFont font = AppDisplay::shared().fontAtScale(AppTextStyle::footnote, std::nullopt, 1);
    font.setPixelSize(13);
    painter->setFont(font);
    painter->setPen(text);
    // The text starts below the symbol row, at 8 + 24 + 6 = 38, and is 168 - 16 = 152 wide.
    const QRectF area(cardInset, cardInset + cardRowHeight + 6, cardWidthUnits - 2 * cardInset,
                      cardHeightUnits - 2 * cardInset - cardRowHeight - 6);
    // At most three lines, the last one elided.
    QTextLayout layout(label(m_card), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    while (lines.size() < cardMaximumLines) {
        QTextLine textLine = layout.createLine();
        // An invalid line means that the text has run out before the third line.
        if (!textLine.isValid())
            break;
        textLine.setLineWidth(area.width());
        lines.append(textLine);
    }
    layout.endLayout();
    const QFontMetricsF metrics(font);
    double y = area.top();
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QTextLine &textLine = lines[index];
        QString piece = label(m_card).mid(textLine.textStart(), textLine.textLength());
        const bool last = index == lines.size() - 1;
        // Text is left over when the last line ends before the text does. If that line starts at
        // 60 with 30 characters and the text has 100, then 90 < 100, and all from 60 on is joined
        // into one line and cut to the width with an ellipsis.
        if (last && textLine.textStart() + textLine.textLength() < label(m_card).size())
            piece = metrics.elidedText(label(m_card).mid(textLine.textStart()).simplified(),
                                       Qt::ElideRight, area.width());
        piece.remove(QLatin1Char('\n'));
        // drawText() expects the baseline, which lies one ascent below the top of the line.
        painter->drawText(QPointF(area.left(), y + metrics.ascent()), piece);
        y += metrics.lineSpacing();
    }
}

void JournalBoardCardView::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressScreen = event->screenPos();
    m_dragging = false;
    if (handleRect().contains(event->pos()))
        m_press = Press::handle;
    else if (editRect().contains(event->pos()))
        m_press = Press::edit;
    else
        m_press = Press::body;
    // Accepting the press makes this item the mouse grabber, so the moves and the release come
    // here even outside the card.
    event->accept();
}

void JournalBoardCardView::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_press != Press::handle)
        return;
    const QPointF delta = event->screenPos() - m_pressScreen;
    // The threshold only holds back the start: a move of (6, 8) has length 10 and begins the drag,
    // and from then on the card follows even when it comes back near the press point.
    if (!m_dragging && std::hypot(delta.x(), delta.y()) < minimumDrag)
        return;
    m_dragging = true;
    // The translation is measured on screen; the card follows in board units.
    const double zoom =
        scene() && !scene()->views().isEmpty() ? scene()->views().first()->transform().m11() : 1.0;
    // Measured from the press and not from the previous event, so rounding does not add up. At a
    // zoom of 2, 30 points on screen shift the card by 15 units.
    m_drag = QSizeF(delta.x() / zoom, delta.y() / zoom);
    place();
}

void JournalBoardCardView::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The press is cleared before a signal goes out, so whatever a slot does finds the item at
    // rest.
    const Press press = std::exchange(m_press, Press::none);
    if (press == Press::handle) {
        // A click on the handle without a drag does nothing, not even select.
        if (!m_dragging)
            return;
        m_dragging = false;
        const QPointF delta = event->screenPos() - m_pressScreen;
        m_drag = {};
        place();
        // Sent unscaled; the board divides by its own drawn scale.
        Q_EMIT moveRequested(QSizeF(delta.x(), delta.y()));
    } else if (press == Press::edit && editRect().contains(event->pos())) {
        // Editing and selecting need the release inside the zone too, so sliding off before
        // letting go cancels the click.
        Q_EMIT editRequested();
    } else if (press == Press::body && boundingRect().contains(event->pos())) {
        Q_EMIT selectRequested();
    }
}

} // namespace brivalen
