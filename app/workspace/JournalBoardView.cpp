/*
 * Shows a board of cards and arrows in a dialog and works on its own copy, m_board. Card items
 * report clicks and drags, the editor returns a saved card, and each change to the data ends in
 * changed(), which tells the owner and then redraws. Selection, the start of an arrow and the
 * parent of a branch are kept as identifiers and looked up when needed, since cards can be
 * replaced or removed. The scene is in board units throughout; the canvas transform alone applies
 * zoom and text size.
 */
#include "app/workspace/JournalBoardView.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppLockController.h"
#include "app/workspace/JournalBoardCardEditor.h"
#include "app/workspace/JournalBoardCardView.h"
#include "app/workspace/JournalKnowledgeSheet.h"
#include "core/foundation/SystemLocale.h"

#include <QDialogButtonBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace brivalen {

namespace {

constexpr double boardHalfWidth = JournalBoardView::cardWidth / 2;
constexpr double boardHalfHeight = JournalBoardView::cardHeight / 2;

QPointF cardCentre(const JournalBoard::Card &card)
{
    return {card.x, card.y};
}

} // namespace

// The arrows of the board, under the cards, in board units.
class JournalBoardEdgesItem : public QGraphicsItem {
public:
    explicit JournalBoardEdgesItem(const JournalBoardView &board)
        : m_board(board)
    {
        // The arrows cover the whole scene, so they must not take clicks.
        setAcceptedMouseButtons(Qt::NoButton);
        // The cards are stacked from 0 upwards, which leaves the arrows beneath them all.
        setZValue(-1);
    }

    QRectF boundingRect() const override { return m_bounds; }
    void setBounds(const QRectF &bounds)
    {
        // The scene has to hear of the change while the old bounds still stand, or it may leave
        // stale traces and misplace the item in its index.
        prepareGeometryChange();
        m_bounds = bounds;
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *widget) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        const QColor ink =
            widget ? widget->palette().color(QPalette::PlaceholderText) : QColor(Qt::gray);
        QPen pen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // A cosmetic pen ignores the canvas transform: the line stays 2 pixels wide at any zoom.
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        const JournalBoard &board = m_board.board();
        for (const JournalBoard::Edge &edge : board.edges) {
            const auto from = std::find_if(board.cards.cbegin(), board.cards.cend(),
                                           [&](const auto &card) { return card.id == edge.from; });
            const auto to = std::find_if(board.cards.cbegin(), board.cards.cend(),
                                         [&](const auto &card) { return card.id == edge.to; });
            // An arrow is drawn only when both of its cards are on the board.
            if (from == board.cards.cend() || to == board.cards.cend())
                continue;
            const std::optional<JournalBoardView::Arrow> arrow =
                JournalBoardView::arrow(cardCentre(*from), cardCentre(*to), m_board.drawnScale());
            if (!arrow)
                continue;
            QPainterPath path(arrow->start);
            path.lineTo(arrow->end);
            // The head is one stroke from wing to tip to wing, so that the round join falls on the
            // tip.
            path.moveTo(arrow->leftWing);
            path.lineTo(arrow->end);
            path.lineTo(arrow->rightWing);
            painter->drawPath(path);
        }
    }

private:
    // The edges and cards are read from the board at each painting and not copied here, so a
    // change needs an update() of this item to show.
    const JournalBoardView &m_board;
    QRectF m_bounds;
};

JournalBoardView::JournalBoardView(JournalBoard board, bool editable, OnChange onChange,
                                   OnOpen onOpen, AppEnvironment &environment,
                                   AppLockController *appLock, QWidget *parent)
    : QDialog(parent)
    , m_board(std::move(board))
    , m_editable(editable)
    , m_onChange(std::move(onChange))
    , m_onOpen(std::move(onOpen))
    , m_environment(environment)
    , m_appLock(appLock)
{
    setObjectName(QStringLiteral("journal.board"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(850, 580);
    resize(900, 640);

    auto *bar = new QWidget;
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 12, 12, 12);
    barLayout->setSpacing(14);
    // A board that is read only gets neither the add button nor the card menu, which is why later
    // code tests both pointers before use.
    if (m_editable) {
        m_add = new QPushButton(bar);
        m_add->setObjectName(QStringLiteral("journal.board.add"));
        m_add->setAutoDefault(false);
        connect(m_add, &QPushButton::clicked, this, [this] { addCard(false); });
        barLayout->addWidget(m_add);
        m_cardMenuButton = new QToolButton(bar);
        m_cardMenuButton->setObjectName(QStringLiteral("journal.board.card"));
        m_cardMenuButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_cardMenuButton->setPopupMode(QToolButton::InstantPopup);
        m_cardMenu = new QMenu(m_cardMenuButton);
        m_cardMenu->setObjectName(QStringLiteral("journal.board.cardMenu"));
        m_cardMenuButton->setMenu(m_cardMenu);
        connect(m_cardMenu, &QMenu::aboutToShow, this, &JournalBoardView::rebuildCardMenu);
        barLayout->addWidget(m_cardMenuButton);
    }
    m_openLinked = new QPushButton(bar);
    m_openLinked->setObjectName(QStringLiteral("journal.board.openLinked"));
    m_openLinked->setAutoDefault(false);
    // The selection is read at the click and not when the button was last shown, so the link
    // opened is the current one.
    connect(m_openLinked, &QPushButton::clicked, this, [this] {
        const std::optional<JournalBoard::Card> card = selectedCard();
        if (const std::optional<JournalLinkedContent> link =
                card ? card->linkedContent() : std::nullopt;
            link && m_onOpen)
            m_onOpen(*link);
    });
    barLayout->addWidget(m_openLinked);
    m_connectHint = secondaryLabel(QString(), bar);
    m_connectHint->setObjectName(QStringLiteral("journal.board.connectHint"));
    barLayout->addWidget(m_connectHint);
    barLayout->addStretch(1);
    QToolButton *zoomOut =
        symbolButton(QString(), QStringLiteral("minus.magnifyingglass"),
                     QStringLiteral("journal.board.zoomOut"), JournalColor::accent);
    zoomOut->setParent(bar);
    m_zoom = new QLabel(bar);
    m_zoom->setObjectName(QStringLiteral("journal.board.zoom"));
    // Room for three digits keeps the zoom buttons from shifting as the figure changes.
    m_zoom->setMinimumWidth(m_zoom->fontMetrics().horizontalAdvance(QStringLiteral("200 %")));
    m_zoom->setAlignment(Qt::AlignCenter);
    QToolButton *zoomIn =
        symbolButton(QString(), QStringLiteral("plus.magnifyingglass"),
                     QStringLiteral("journal.board.zoomIn"), JournalColor::accent);
    zoomIn->setParent(bar);
    barLayout->addWidget(zoomOut);
    barLayout->addWidget(m_zoom);
    barLayout->addWidget(zoomIn);
    connect(zoomOut, &QToolButton::clicked, this, &JournalBoardView::zoomOut);
    connect(zoomIn, &QToolButton::clicked, this, &JournalBoardView::zoomIn);
    auto *barScroll = new ContentScrollArea(this);
    barScroll->setWidget(bar);
    barScroll->setWidgetResizable(true);
    barScroll->setFrameShape(QFrame::NoFrame);
    // The bar's height is fixed to its content elsewhere, so only sideways scrolling is wanted.
    barScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_scene = new QGraphicsScene(this);
    m_edges = new JournalBoardEdgesItem(*this);
    m_scene->addItem(m_edges);
    m_canvas = new QGraphicsView(m_scene, this);
    m_canvas->setObjectName(QStringLiteral("journal.board.canvas"));
    // A scene smaller than the canvas would be centred by default; this keeps the board's origin
    // in the top left corner.
    m_canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_canvas->setRenderHint(QPainter::Antialiasing);
    m_canvas->setDragMode(QGraphicsView::NoDrag);

    // A child of the canvas and not an item of the scene, so zoom and scrolling leave it alone.
    m_placeholder = new QLabel(m_canvas);
    m_placeholder->setObjectName(QStringLiteral("journal.board.placeholder"));
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setTextFormat(Qt::PlainText);
    // Clicks go through the text to the canvas below.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    showAsSecondaryText(m_placeholder);
    // The viewport gets its size after the dialog's own resize on the first showing.
    m_canvas->viewport()->installEventFilter(this);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *finish = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    finish->setObjectName(QStringLiteral("journal.board.finish"));
    finish->setAutoDefault(false);
    connect(finish, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(0);
    layout->addWidget(barScroll);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    layout->addWidget(m_canvas, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 8, 12, 0);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    // The lock is optional; a board opened without one simply never closes by itself for it.
    if (m_appLock)
        connect(m_appLock, &AppLockController::isLockedChanged, this,
                &JournalBoardView::lockChanged);
    // The backdrop under the cards and the tint of the bar's symbols, in the appearance in
    // force; the cards take their colours from the canvas as they are drawn.
    followAppearance(this, [this] {
        m_scene->setBackgroundBrush(journalColor(JournalColor::backdrop));
        const QColor tint = journalColor(JournalColor::accent);
        if (m_add)
            m_add->setIcon(symbolIcon(QStringLiteral("plus"), tint));
        if (m_cardMenuButton)
            m_cardMenuButton->setIcon(symbolIcon(QStringLiteral("ellipsis.circle"), tint));
        m_openLinked->setIcon(symbolIcon(QStringLiteral("arrow.up.right"), tint));
    });
    // The three steps of changed() without its callback, so that opening a board is not reported
    // as a change.
    rebuildCards();
    updateScene();
    updateBar();
    // The text size is a factor of drawnScale(), so the canvas must be scaled anew.
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this,
            &JournalBoardView::updateScene);
    // The bar as tall as its controls at the text size in force, once each has taken it.
    connect(
        &AppDisplay::shared(), &AppDisplay::textSizeChanged, this,
        [barScroll, bar] { barScroll->setFixedHeight(bar->sizeHint().height() + 4); },
        Qt::QueuedConnection);
    // Every text, the cards' own included, in the language in force.
    followLanguage(this, [=, this] {
        setWindowTitle(tr("Tableau blanc"));
        if (m_add)
            m_add->setText(tr("Nouveau post-it"));
        if (m_cardMenuButton)
            m_cardMenuButton->setText(tr("Post-it"));
        m_openLinked->setText(tr("Ouvrir la note liée"));
        m_connectHint->setText(tr("Sélectionnez le post-it à relier."));
        setSymbolButtonTitle(zoomOut, tr("Réduire"));
        setSymbolButtonTitle(zoomIn, tr("Agrandir"));
        m_placeholder->setText(tr("Tableau blanc") + QLatin1Char('\n') +
                               tr("Ajoutez un post-it pour commencer."));
        finish->setText(tr("Terminé"));
        // Translated texts can change the height that the bar needs.
        barScroll->setFixedHeight(bar->sizeHint().height() + 4);
        // An empty card shows a translated word, looked up while painting, so a repaint is enough
        // to renew it.
        for (JournalBoardCardView *card : std::as_const(m_cards))
            card->update();
        updateBar();
    });
}

// Hands out a copy, so a later change to the board does not reach it. There is none when nothing
// is selected or when the identifier is no longer on the board.
std::optional<JournalBoard::Card> JournalBoardView::selectedCard() const
{
    if (!m_selected)
        return std::nullopt;
    for (const JournalBoard::Card &card : m_board.cards)
        if (card.id == *m_selected)
            return card;
    return std::nullopt;
}

// The size in screen points: the furthest centres plus a margin, at least 720 by 600, times the
// drawn scale. Cards reaching x = 500 and y = 400 give 800 by 650 units, so 1200 by 975 at a scale
// of 1.5.
QSizeF JournalBoardView::canvasSize() const
{
    double width = 720;
    double height = 600;
    if (!m_board.cards.isEmpty()) {
        double largestX = m_board.cards.first().x;
        double largestY = m_board.cards.first().y;
        for (const JournalBoard::Card &card : m_board.cards) {
            largestX = std::max(largestX, card.x);
            largestY = std::max(largestY, card.y);
        }
        width = std::max(largestX + 300, 720.0);
        height = std::max(largestY + 250, 600.0);
    }
    return {width * drawnScale(), height * drawnScale()};
}

// The zoom times the text size: a zoom of 1.25 with a font scale of 1.2 draws at 1.5. Conversions
// between screen and board must use this and not m_scale alone.
double JournalBoardView::drawnScale() const
{
    return m_scale * AppDisplay::shared().fontScale();
}

// Searches m_cards, from which rebuildCards() takes each view as it is matched; null means that
// the card has no view there.
JournalBoardCardView *JournalBoardView::cardView(const QUuid &id) const
{
    for (JournalBoardCardView *view : m_cards)
        if (view->card().id == id)
            return view;
    return nullptr;
}

// Fills rows of three from the number of cards: the first goes to (110, 85), and with 4 cards
// present the next takes column 1 of row 1, at (310, 220).
QPointF JournalBoardView::gridPlace(qsizetype cardCount)
{
    return {110.0 + 200.0 * double(cardCount % 3), 85.0 + 135.0 * double(cardCount / 3)};
}

// A branch goes 220 to the right of its parent and 130 lower for each arrow already leaving it: a
// parent at (110, 85) with two branches gives (330, 345). The caps keep the centre within the
// limit of 6000 that moveCard() sets.
QPointF JournalBoardView::branchPlace(const JournalBoard &board, const JournalBoard::Card &parent)
{
    const auto branches = std::count_if(board.edges.cbegin(), board.edges.cend(),
                                        [&](const auto &edge) { return edge.from == parent.id; });
    return {std::min(parent.x + 220.0, 5900.0),
            std::min(parent.y + 130.0 * double(branches), 5930.0)};
}

// Finds where the line between two centres leaves the first card and meets the second, and adds
// the wings of the head. For (110, 85) to (310, 85) at scale 1, the half width gives t = 84, so
// the shaft runs from x = 194 to 226, and the wings sit at x = 214, 6 above and 6 below it.
std::optional<JournalBoardView::Arrow> JournalBoardView::arrow(const QPointF &from,
                                                               const QPointF &to, double scale)
{
    // Worked out on screen, then handed back in board units.
    const QPointF d = (to - from) * scale;
    const double h = std::hypot(d.x(), d.y());
    // With centres 8 points apart or less on screen there is no direction worth drawing, and a
    // distance of zero would make the division below fail.
    if (h <= 8)
        return std::nullopt;
    const QPointF u = d / h;
    // The distance along the line to a vertical side. For a nearly vertical line the quotient
    // would grow without bound, so it is held at 84 / 0.01 = 8400; 5400 is the same for the half
    // height of 54.
    const double tx = std::abs(u.x()) <= 0.01 ? 8400 : boardHalfWidth / std::abs(u.x());
    const double ty = std::abs(u.y()) <= 0.01 ? 5400 : boardHalfHeight / std::abs(u.y());
    // The nearer side is the one the line crosses first. The cap of 45 percent keeps the two ends
    // from passing each other when cards overlap: centres 100 apart give 45 and not 84, which
    // leaves 10 between the ends.
    const double t = std::min(std::min(tx, ty) * scale, 0.45 * h);
    const QPointF start = from * scale + u * t;
    const QPointF end = to * scale - u * t;
    const double head = 12 * scale;
    const QPointF base = end - u * head;
    // (u.y, -u.x) is the direction turned by a right angle, so each wing stands half a head's
    // length to the side of the shaft.
    const QPointF left(base.x() + u.y() * head / 2, base.y() - u.x() * head / 2);
    const QPointF right(base.x() - u.y() * head / 2, base.y() + u.x() * head / 2);
    return Arrow{start / scale, end / scale, left / scale, right / scale};
}

// The common end of each change to the board. The owner gets the new board first, then the items,
// the scene's size and the bar follow, since a change can affect all three.
void JournalBoardView::changed()
{
    if (m_onChange)
        m_onChange(m_board);
    rebuildCards();
    updateScene();
    updateBar();
}

void JournalBoardView::addCard(bool branch)
{
    // The limit is tested here as well as on the buttons, so a call from elsewhere cannot open an
    // editor for a card that has no room.
    if (!m_editable || m_board.cards.size() > JournalBoard::maximumCards - 1)
        return;
    const qsizetype n = m_board.cards.size();
    // A branch asked for without a selected card becomes an ordinary card on the grid.
    const std::optional<JournalBoard::Card> parent = branch ? selectedCard() : std::nullopt;
    const QPointF place = parent ? branchPlace(m_board, *parent) : gridPlace(n);
    JournalBoard::Card card;
    card.id = QUuid::createUuid();
    card.x = place.x();
    card.y = place.y();
    card.color = JournalBoard::Color::yellow;
    // Set or cleared at each new card, so a parent left by a cancelled branch is not used for the
    // next one.
    m_branchParent = parent ? std::optional(parent->id) : std::nullopt;
    // The card is not on the board yet: only saveCard() adds it, so cancelling the editor leaves
    // the board as it was.
    m_editing = card;
    presentEditor();
}

void JournalBoardView::saveCard(const JournalBoard::Card &card)
{
    const auto existing = std::find_if(m_board.cards.begin(), m_board.cards.end(),
                                       [&](const auto &held) { return held.id == card.id; });
    // Replaced in its place in the list, so it keeps its level in the stack, and its arrows still
    // match because they refer to the identifier.
    if (existing != m_board.cards.end()) {
        *existing = card;
    } else if (m_board.cards.size() <= JournalBoard::maximumCards - 1) {
        m_board.cards.append(card);
        // The arrow comes after the card has been added, so both of its ends are on the board by
        // then.
        if (m_branchParent)
            m_board.connect(*m_branchParent, card.id);
    }
    m_selected = card.id;
    m_editing.reset();
    changed();
}

void JournalBoardView::editCard(const JournalBoard::Card &card)
{
    if (!m_editable)
        return;
    // Editing is not branching, so a parent left from an abandoned branch is forgotten.
    m_branchParent.reset();
    m_selected = card.id;
    m_editing = card;
    updateScene();
    updateBar();
    presentEditor();
}

void JournalBoardView::selectCard(const JournalBoard::Card &card)
{
    // While an arrow is being made, a click on another card is its end and finishes the mode. A
    // click on the starting card merely selects it, and the mode goes on.
    if (m_connecting && *m_connecting != card.id) {
        m_board.connect(*m_connecting, card.id);
        m_connecting.reset();
        m_selected = card.id;
        changed();
        return;
    }
    m_selected = card.id;
    // The views are rebuilt for their selected state only; a selection is not part of the board,
    // so the owner is not told.
    rebuildCards();
    updateBar();
}

void JournalBoardView::moveCard(const JournalBoard::Card &card, const QSizeF &translation)
{
    if (!m_editable)
        return;
    // The card passed in is a copy, so the one held by the board is found and changed.
    const auto held = std::find_if(m_board.cards.begin(), m_board.cards.end(),
                                   [&](const auto &stored) { return stored.id == card.id; });
    if (held == m_board.cards.end())
        return;
    // The drag is in screen points: 150 points at a drawn scale of 1.5 are 100 units. The lower
    // limits of 85 and 55 exceed half a card, 84 and 54, by one unit, so a card cannot cross the
    // left or top edge.
    held->x = std::clamp(held->x + translation.width() / drawnScale(), 85.0, 6000.0);
    held->y = std::clamp(held->y + translation.height() / drawnScale(), 55.0, 6000.0);
    m_selected = card.id;
    changed();
}

void JournalBoardView::removeSelectedCard()
{
    if (m_selected) {
        m_board.removeCard(*m_selected);
        m_selected.reset();
        // The arrow in progress may start from the card just removed, so it is given up.
        m_connecting.reset();
        changed();
        return;
    }
    m_connecting.reset();
    updateBar();
}

void JournalBoardView::toggleConnecting()
{
    // The selected card becomes the start of the arrow; with no selection the mode stays off. A
    // second call cancels it.
    m_connecting = m_connecting ? std::nullopt : m_selected;
    updateBar();
}

void JournalBoardView::zoomIn()
{
    // Zoom belongs to the view and not to the board, so it redraws without reporting a change.
    m_scale = std::min(m_scale + scaleStep, maximumScale);
    updateScene();
    updateBar();
}

void JournalBoardView::zoomOut()
{
    m_scale = std::max(m_scale - scaleStep, minimumScale);
    updateScene();
    updateBar();
}

void JournalBoardView::rebuildCards()
{
    // One view per card, in card order, keyed by identity.
    QList<JournalBoardCardView *> views;
    for (const JournalBoard::Card &card : m_board.cards) {
        // Comparing an empty selection with an identifier gives false, so no card is marked when
        // nothing is selected.
        const bool selected = m_selected == card.id;
        JournalBoardCardView *view = cardView(card.id);
        if (view) {
            // Views that are matched leave the old list, so what remains after the loop belongs to
            // cards that are gone.
            m_cards.removeOne(view);
            view->setCard(card, selected);
        } else {
            view = new JournalBoardCardView(card, m_editable, selected);
            m_scene->addItem(view);
            const QUuid id = card.id;
            // The connections keep the identifier and not the card: a card captured here would be
            // out of date after the first edit or move. When the card has left the board, the
            // signal is ignored.
            const auto current = [this, id]() -> std::optional<JournalBoard::Card> {
                for (const JournalBoard::Card &held : m_board.cards)
                    if (held.id == id)
                        return held;
                return std::nullopt;
            };
            connect(view, &JournalBoardCardView::selectRequested, this, [this, current] {
                if (const auto card = current())
                    selectCard(*card);
            });
            connect(view, &JournalBoardCardView::editRequested, this, [this, current] {
                if (const auto card = current())
                    editCard(*card);
            });
            connect(view, &JournalBoardCardView::moveRequested, this,
                    [this, current](const QSizeF &translation) {
                        if (const auto card = current())
                            moveCard(*card, translation);
                    });
        }
        // The first card gets 0, the next 1 and so on, so later cards lie over earlier ones.
        view->setZValue(double(views.size()));
        views.append(view);
    }
    // The deletion waits for the event loop, because a rebuild can run inside a signal sent by a
    // card view.
    for (JournalBoardCardView *gone : std::as_const(m_cards))
        gone->deleteLater();
    // Taken off the scene now, so that they are not drawn or clicked while they await deletion.
    for (JournalBoardCardView *gone : std::as_const(m_cards))
        m_scene->removeItem(gone);
    m_cards = views;
    m_edges->update();
}

// Must follow anything that alters the extent of the cards, the zoom or the text size.
void JournalBoardView::updateScene()
{
    const QSizeF size = canvasSize();
    // canvasSize() includes the scale, and dividing it out again gives the scene's bounds in board
    // units.
    const QRectF bounds(0, 0, size.width() / drawnScale(), size.height() / drawnScale());
    m_scene->setSceneRect(bounds);
    m_edges->setBounds(bounds);
    // Replaces the previous transform instead of multiplying it, so repeated calls do not build
    // up.
    m_canvas->setTransform(QTransform::fromScale(drawnScale(), drawnScale()));
    m_placeholder->setVisible(m_board.cards.isEmpty());
    m_placeholder->setGeometry(m_canvas->viewport()->geometry());
    m_edges->update();
}

void JournalBoardView::updateBar()
{
    const std::optional<JournalBoard::Card> selected = selectedCard();
    const bool full = m_board.cards.size() >= JournalBoard::maximumCards;
    if (m_add)
        m_add->setEnabled(!full);
    if (m_cardMenuButton)
        m_cardMenuButton->setEnabled(m_selected.has_value());
    // Needs the card itself and not just its identifier, since only the card knows whether it has
    // a link.
    m_openLinked->setVisible(selected && selected->linkedContent().has_value());
    m_connectHint->setVisible(m_connecting.has_value());
    // Shows the zoom without the text size: 1.25 reads 125 % whatever the font scale is.
    m_zoom->setText(systemLocale().toString(qRound(m_scale * 100)) + QStringLiteral(" %"));
}

void JournalBoardView::rebuildCardMenu()
{
    // Built as the menu opens, so that no action is deleted while it runs.
    const std::optional<JournalBoard::Card> selected = selectedCard();
    const bool full = m_board.cards.size() >= JournalBoard::maximumCards;
    m_cardMenu->clear();
    QAction *edit = m_cardMenu->addAction(
        symbolIcon(QStringLiteral("pencil"), JournalColor::accent), tr("Modifier"));
    connect(edit, &QAction::triggered, this, [this] {
        if (const auto card = selectedCard())
            editCard(*card);
    });
    QAction *branch =
        m_cardMenu->addAction(symbolIcon(QStringLiteral("arrow.branch"), JournalColor::accent),
                              tr("Ajouter une branche"));
    branch->setObjectName(QStringLiteral("journal.board.branch"));
    // A branch adds both a card and an arrow, so there must be room for each.
    branch->setEnabled(!full && m_board.edges.size() < JournalBoard::maximumEdges);
    connect(branch, &QAction::triggered, this, [this] { addCard(true); });
    QAction *connecting =
        m_cardMenu->addAction(symbolIcon(QStringLiteral("arrow.right"), JournalColor::accent),
                              m_connecting ? tr("Annuler le lien") : tr("Relier à un post-it"));
    connecting->setObjectName(QStringLiteral("journal.board.connect"));
    connect(connecting, &QAction::triggered, this, &JournalBoardView::toggleConnecting);
    if (selected) {
        QList<JournalBoard::Edge> touching;
        for (const JournalBoard::Edge &edge : m_board.edges)
            if (edge.from == selected->id || edge.to == selected->id)
                touching.append(edge);
        if (!touching.isEmpty()) {
            QMenu *arrows = m_cardMenu->addMenu(tr("Retirer une flèche"));
            arrows->setObjectName(QStringLiteral("journal.board.removeArrow"));
            for (const JournalBoard::Edge &edge : touching) {
                // The menu names an arrow by the card at its other end, whichever way it points.
                const QUuid other = edge.from == selected->id ? edge.to : edge.from;
                QString title = tr("Post-it");
                for (const JournalBoard::Card &card : m_board.cards)
                    if (card.id == other && !card.text.isEmpty())
                        title = card.text;
                QAction *remove = arrows->addAction(nameAsButtonText(title));
                // The edge is captured by value, because the list it comes from is gone by the
                // time the action runs.
                connect(remove, &QAction::triggered, this, [this, edge] {
                    // Both ends must match in the same order, so an arrow the other way between
                    // the two cards stays.
                    m_board.edges.removeIf([&](const JournalBoard::Edge &held) {
                        return held.from == edge.from && held.to == edge.to;
                    });
                    changed();
                });
            }
        }
    }
    QAction *remove = m_cardMenu->addAction(
        symbolIcon(QStringLiteral("trash"), JournalColor::danger), tr("Retirer le post-it"));
    remove->setObjectName(QStringLiteral("journal.board.remove"));
    connect(remove, &QAction::triggered, this, &JournalBoardView::confirmRemoval);
}

void JournalBoardView::presentEditor()
{
    // One editor at a time, and only for a card that addCard() or editCard() has prepared.
    if (!m_editing || m_editor)
        return;
    auto *editor = new JournalBoardCardEditor(
        *m_editing, [this](const JournalBoard::Card &card) { saveCard(card); }, m_environment,
        this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // Runs after saving and after cancelling alike. The pointer is cleared here and not at the
    // deletion, which comes later, so a new editor can open straight away.
    connect(editor, &QDialog::finished, this, [this] {
        m_editing.reset();
        m_editor = nullptr;
    });
    m_editor = editor;
    editor->open();
}

void JournalBoardView::confirmRemoval()
{
    auto *confirm = new QMessageBox(QMessageBox::Warning, tr("Retirer ce post-it ?"),
                                    tr("Retirer ce post-it ?"), QMessageBox::NoButton, this);
    confirm->setObjectName(QStringLiteral("journal.board.confirmRemove"));
    QPushButton *remove = confirm->addButton(tr("Retirer"), QMessageBox::DestructiveRole);
    confirm->addButton(tr("Annuler"), QMessageBox::RejectRole);
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    // Acts on the selection at the time of the click; open() returns at once, so nothing here
    // waits for the answer.
    connect(remove, &QPushButton::clicked, this, &JournalBoardView::removeSelectedCard);
    confirm->open();
}

void JournalBoardView::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The placeholder is in no layout, so its size has to follow the canvas by hand.
    m_placeholder->setGeometry(m_canvas->viewport()->geometry());
}

bool JournalBoardView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas->viewport() && event->type() == QEvent::Resize)
        m_placeholder->setGeometry(m_canvas->viewport()->geometry());
    // The event is only observed; passing it on lets the canvas handle its own resize.
    return QDialog::eventFilter(watched, event);
}

void JournalBoardView::lockChanged()
{
    // The signal also comes on unlocking, when there is nothing to close.
    if (!m_appLock || !m_appLock->isLocked())
        return;
    // The editor goes first and its unsaved text is dropped. Changes already made to the board are
    // not lost by rejecting the dialog, since changed() reported each one as it happened.
    if (m_editor)
        m_editor->done(QDialog::Rejected);
    done(QDialog::Rejected);
}

} // namespace brivalen
