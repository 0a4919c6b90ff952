#pragma once

#include "app/workspace/JournalBoardCardView.h"
#include "core/journal/JournalKnowledge.h"

#include <QDialog>
#include <QPointer>
#include <QSizeF>

#include <functional>
#include <optional>

class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace brivalen {

class AppEnvironment;
class AppLockController;
class JournalBoardEdgesItem;

// The post-it board "Tableau blanc" of one note: post-its on a zoomable canvas, arrows between
// them, branches, and links to notes or voice memos. The presenter owns the board: every change
// is handed back at once; read-only, it only selects, zooms and opens links. Closes itself when
// the application locks.
class JournalBoardView : public QDialog {
    Q_OBJECT
public:
    static constexpr double cardWidth = JournalBoardCardView::cardWidth;
    static constexpr double cardHeight = JournalBoardCardView::cardHeight;
    static constexpr double minimumScale = 0.4;
    static constexpr double maximumScale = 2.0;
    static constexpr double scaleStep = 0.2;

    using OnChange = std::function<void(const JournalBoard &)>;
    using OnOpen = std::function<void(const JournalLinkedContent &)>;

    JournalBoardView(JournalBoard board, bool editable, OnChange onChange, OnOpen onOpen,
                     AppEnvironment &environment, AppLockController *appLock,
                     QWidget *parent = nullptr);

    // What "Ouvrir la note liée" calls with the selected card's link.
    void setOpenAction(OnOpen onOpen) { m_onOpen = std::move(onOpen); }

    const JournalBoard &board() const { return m_board; }
    bool isEditable() const { return m_editable; }
    double scale() const { return m_scale; }
    // The zoom times the text size's scale: the post-its and their texts grow with the text size
    // as every other text does, their places on the board kept.
    double drawnScale() const;
    const std::optional<QUuid> &selected() const { return m_selected; }
    const std::optional<QUuid> &connecting() const { return m_connecting; }
    const std::optional<JournalBoard::Card> &editing() const { return m_editing; }
    std::optional<JournalBoard::Card> selectedCard() const;
    // The canvas in screen points at the current zoom.
    QSizeF canvasSize() const;
    QGraphicsView *canvas() const { return m_canvas; }
    JournalBoardCardView *cardView(const QUuid &id) const;
    // The dialog editing a card, while one is open.
    QDialog *cardEditor() const { return m_editor; }

    void addCard(bool branch);
    void saveCard(const JournalBoard::Card &card);
    void editCard(const JournalBoard::Card &card);
    void selectCard(const JournalBoard::Card &card);
    // The end of a drag, with its translation in screen points.
    void moveCard(const JournalBoard::Card &card, const QSizeF &translation);
    void removeSelectedCard();
    void toggleConnecting();
    void zoomIn();
    void zoomOut();

    // The place of a new card: on the grid, or off its parent as a branch.
    static QPointF gridPlace(qsizetype cardCount);
    static QPointF branchPlace(const JournalBoard &board, const JournalBoard::Card &parent);
    // The arrow between two card centres, in board units, at a zoom: the line's two ends and the
    // two ends of its head's wings; none when it is not longer than 8 points on screen.
    struct Arrow {
        QPointF start;
        QPointF end;
        QPointF leftWing;
        QPointF rightWing;
    };
    static std::optional<Arrow> arrow(const QPointF &from, const QPointF &to, double scale);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void changed();
    void rebuildCards();
    void updateBar();
    void rebuildCardMenu();
    void updateScene();
    void presentEditor();
    void confirmRemoval();
    void lockChanged();

    JournalBoard m_board;
    bool m_editable;
    OnChange m_onChange;
    OnOpen m_onOpen;
    AppEnvironment &m_environment;
    AppLockController *m_appLock;
    double m_scale = 1.0;
    std::optional<QUuid> m_selected;
    std::optional<QUuid> m_connecting;
    std::optional<JournalBoard::Card> m_editing;
    std::optional<QUuid> m_branchParent;

    QPushButton *m_add = nullptr;
    QToolButton *m_cardMenuButton = nullptr;
    QMenu *m_cardMenu = nullptr;
    QPushButton *m_openLinked;
    QLabel *m_connectHint;
    QLabel *m_zoom;
    QGraphicsView *m_canvas;
    QGraphicsScene *m_scene;
    JournalBoardEdgesItem *m_edges;
    QLabel *m_placeholder;
    QList<JournalBoardCardView *> m_cards;
    QPointer<QDialog> m_editor;
};

} // namespace brivalen
