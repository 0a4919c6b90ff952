/*
 * Drives the post-it board sheet through real widgets and simulated input, then checks the board
 * value it hands back. The fixture's open() builds a view whose change callback overwrites kept,
 * so a test acts on the canvas, a button or the view's own methods and reads the outcome from
 * kept. New cards pass through the card editor dialog, which saveEditor() fills in and saves. Menu
 * entries are reached through cardAction(), which brings the menu up to date first. The last two
 * tests need no view: they check the editor's save rule and the arrow geometry as plain functions.
 */
#include "app/workspace/JournalBoardView.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/workspace/JournalBoardCardEditor.h"
#include "app/workspace/JournalBoardCardView.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/workspace/WorkspaceTestSupport.h"

#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace brivalen {
namespace board_view_test {
namespace {

// Each call draws a fresh id, so two cards with the same place and text still count as different
// cards. Keep the returned value when a test has to look the card up later.
JournalBoard::Card card(double x, double y, const QString &text = QStringLiteral("Idée"))
{
    JournalBoard::Card made;
    made.id = QUuid::createUuid();
    made.text = text;
    made.x = x;
    made.y = y;
    return made;
}

// Looks through the whole widget tree by object name and type, so renaming a widget in the view
// breaks its tests here. A miss is recorded as a non-fatal failure and the null pointer is
// returned.
template <typename T> T *find(QWidget &view, const QString &name)
{
    T *found = view.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// An entry of the "Post-it" menu, as it is when the menu opens.
QAction *cardAction(JournalBoardView &view, const QString &name)
{
    // Emitting aboutToShow by hand refreshes the entries without popping the menu up. Without it a
    // test would read the state left by an earlier selection.
    auto *menu = view.findChild<QMenu *>(QStringLiteral("journal.board.cardMenu"));
    Q_EMIT menu->aboutToShow();
    return menu->findChild<QAction *>(name);
}

// The board sheet as the composer presents it: the board it hands back is the one it keeps.
class JournalBoardViewTest : public test::WorkspaceEnvironmentTest {
protected:
    std::unique_ptr<JournalBoardView> open(JournalBoard board, bool editable = true,
                                           AppLockController *lock = nullptr)
    {
        // Set before the view exists, so a test can read kept even when no change has been
        // reported, as after a drag that is too short. The callbacks capture the fixture, which
        // outlives the view held by the test body.
        kept = board;
        auto view = std::make_unique<JournalBoardView>(
            board, editable, [this](const JournalBoard &changed) { kept = changed; },
            [this](const JournalLinkedContent &content) { openedLinks.append(content); },
            m_environment, lock);
        view->show();
        return view;
    }

    // Types a text into the open card editor and saves it.
    static void saveEditor(JournalBoardView &view, const QString &text)
    {
        // The cast also checks that an editor is open: with none, cardEditor() gives null and the
        // assertion ends the helper. It ends the helper alone, the calling test goes on.
        auto *editor = qobject_cast<JournalBoardCardEditor *>(view.cardEditor());
        ASSERT_NE(editor, nullptr);
        auto *save = find<QPushButton>(*editor, QStringLiteral("journal.board.card.save"));
        // Holds for new cards, whose text is still empty; an editor opened on a card with text
        // would fail here.
        EXPECT_FALSE(save->isEnabled());
        QTest::keyClicks(find<QPlainTextEdit>(*editor, QStringLiteral("journal.board.card.text")),
                         text);
        ASSERT_TRUE(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
    }

    // The board as last handed back, or as opened when nothing has changed yet.
    JournalBoard kept;
    QList<JournalLinkedContent> openedLinks;
};

// The empty board's hint covers the whole canvas once the sheet is shown, so its lines fit.
TEST_F(JournalBoardViewTest, TheEmptyBoardsHintIsWhole)
{
    auto view = open({});
    // The geometry is settled once the window is exposed; compared earlier, the sizes could be
    // those from before the layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    auto *hint = find<QLabel>(*view, QStringLiteral("journal.board.placeholder"));
    auto *canvas = find<QGraphicsView>(*view, QStringLiteral("journal.board.canvas"));
    EXPECT_EQ(hint->geometry(), canvas->viewport()->geometry());
    EXPECT_GE(hint->width(), hint->sizeHint().width());
    EXPECT_GE(hint->height(), hint->sizeHint().height());
}

// Follows one board from empty to three cards and three arrows; each step relies on the cards and
// edges left in kept by the step before.
TEST_F(JournalBoardViewTest, AddBranchAndConnectPostIts)
{
    auto view = open({});
    EXPECT_TRUE(find<QLabel>(*view, QStringLiteral("journal.board.placeholder"))->isVisible());
    QTest::mouseClick(find<QPushButton>(*view, QStringLiteral("journal.board.add")),
                      Qt::LeftButton);
    saveEditor(*view, QStringLiteral("Racine"));
    ASSERT_EQ(kept.cards.size(), 1);
    // The first card of an empty board gets a fixed place, from which the branch positions below
    // are derived.
    EXPECT_EQ(kept.cards[0].x, 110);
    EXPECT_EQ(kept.cards[0].y, 85);
    EXPECT_EQ(view->selected(), kept.cards[0].id);
    EXPECT_FALSE(find<QLabel>(*view, QStringLiteral("journal.board.placeholder"))->isVisible());

    // Two branches off the root: beside it, then one row lower.
    for (const QString &text : {QStringLiteral("Branche 1"), QStringLiteral("Branche 2")}) {
        // A newly saved card becomes the selected one, as checked above, so the root is selected
        // again before each branch. Otherwise the second branch would start from the first.
        view->selectCard(kept.cards[0]);
        cardAction(*view, QStringLiteral("journal.board.branch"))->trigger();
        saveEditor(*view, text);
    }
    ASSERT_EQ(kept.cards.size(), 3);
    // A branch goes 220 to the right of its parent: 110 + 220 = 330, at the same height. That
    // place is taken for the second branch, which goes 130 lower: 85 + 130 = 215.
    EXPECT_EQ(QPointF(kept.cards[1].x, kept.cards[1].y), QPointF(330, 85));
    EXPECT_EQ(QPointF(kept.cards[2].x, kept.cards[2].y), QPointF(330, 215));
    ASSERT_EQ(kept.edges.size(), 2);
    EXPECT_EQ(kept.edges[1].from, kept.cards[0].id);
    EXPECT_EQ(kept.edges[1].to, kept.cards[2].id);

    // Connect the second branch to the first by clicking it on the canvas.
    view->selectCard(kept.cards[2]);
    // Connecting starts from the selected card and waits for a click on another one, so the
    // selection has to come first.
    view->toggleConnecting();
    EXPECT_TRUE(find<QLabel>(*view, QStringLiteral("journal.board.connectHint"))->isVisible());
    JournalBoardCardView *target = view->cardView(kept.cards[1].id);
    ASSERT_NE(target, nullptr);
    QGraphicsView *canvas = view->canvas();
    // The point is given in the card's own coordinates and mapped to the scene, then to viewport
    // pixels. Mouse events go to the viewport because that is the widget on which a graphics view
    // receives them.
    const QPoint body = canvas->mapFromScene(target->mapToScene(QPointF(84, 80)));
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, body);
    ASSERT_EQ(kept.edges.size(), 3);
    // The arrow runs from the card that was selected to the card that was clicked.
    EXPECT_EQ(kept.edges[2].from, kept.cards[2].id);
    EXPECT_EQ(kept.edges[2].to, kept.cards[1].id);
    // One click ends the connecting mode and moves the selection to the target.
    EXPECT_FALSE(view->connecting().has_value());
    EXPECT_EQ(view->selected(), kept.cards[1].id);
}

TEST_F(JournalBoardViewTest, ADragByTheHandleMovesTheCardWithinTheCanvas)
{
    const JournalBoard::Card first = card(300, 300);
    // The inner braces are the board's cards, then its edges.
    auto view = open({{first}, {}});
    QGraphicsView *canvas = view->canvas();
    JournalBoardCardView *item = view->cardView(first.id);
    ASSERT_NE(item, nullptr);
    // Computed once for both drags, which is right as long as the first one leaves the card in
    // place.
    const QPoint handle = canvas->mapFromScene(item->mapToScene(item->handleRect().center()));

    // Shorter than 10 points: no move.
    QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, handle);
    // An offset of (4, 3) is 5 points long, half the distance that starts a move.
    QTest::mouseMove(canvas->viewport(), handle + QPoint(4, 3));
    QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, handle + QPoint(4, 3));
    EXPECT_EQ(QPointF(kept.cards[0].x, kept.cards[0].y), QPointF(300, 300));

    QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, handle);
    // The first step is about 22 points long and passes the threshold. The move is still counted
    // from the press, not from where the threshold was passed: 300 + 40 = 340 and 300 + 20 = 320.
    QTest::mouseMove(canvas->viewport(), handle + QPoint(20, 10));
    QTest::mouseMove(canvas->viewport(), handle + QPoint(40, 20));
    QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, handle + QPoint(40, 20));
    // The half point of tolerance absorbs the rounding to whole pixels when the handle is mapped
    // to the viewport.
    EXPECT_NEAR(kept.cards[0].x, 340, 0.5);
    EXPECT_NEAR(kept.cards[0].y, 320, 0.5);

    // Past the limits the card stays at them, at any zoom.
    view->zoomIn();
    // The offset would put the card far below zero on both axes, so it stops at the smallest
    // allowed position. That limit is in board units: zooming in beforehand does not change it.
    view->moveCard(kept.cards[0], QSizeF(-2000, -2000));
    EXPECT_EQ(QPointF(kept.cards[0].x, kept.cards[0].y), QPointF(85, 55));
}

TEST_F(JournalBoardViewTest, ZoomIsClampedAndScalesTheCanvas)
{
    auto view = open({{card(1000, 900)}, {}});
    // The canvas reaches past the farthest card by 300 across and 250 down: 1000 + 300 and 900 +
    // 250.
    EXPECT_EQ(view->canvasSize(), QSizeF(1300, 1150));
    for (int step = 0; step < 10; ++step)
        QTest::mouseClick(find<QToolButton>(*view, QStringLiteral("journal.board.zoomIn")),
                          Qt::LeftButton);
    // Ten clicks are more than the range needs, so the scale rests on its upper limit and the
    // canvas doubles with it.
    EXPECT_DOUBLE_EQ(view->scale(), 2.0);
    EXPECT_EQ(view->canvasSize(), QSizeF(2600, 2300));
    // The number is formatted with the system locale, as the view does it, so the check holds
    // whatever the locale of the machine.
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("journal.board.zoom"))->text(),
              QLocale::system().toString(200) + QStringLiteral(" %"));
    for (int step = 0; step < 10; ++step)
        QTest::mouseClick(find<QToolButton>(*view, QStringLiteral("journal.board.zoomOut")),
                          Qt::LeftButton);
    EXPECT_NEAR(view->scale(), 0.4, 1e-9);
    // With no card to make room for, the canvas keeps its smallest size. The callbacks can be
    // empty because nothing is changed or opened here.
    EXPECT_EQ(JournalBoardView(JournalBoard{}, true, {}, {}, m_environment, nullptr).canvasSize(),
              QSizeF(720, 600));
}

// The text size scales the board as it does every other text: a post-it, its text and its
// place on screen grow with it, at the board's zoom, also when the size changes while the board
// is shown; a drag on screen moves the card by as much on the board.
TEST_F(JournalBoardViewTest, ThePostItsGrowWithTheTextSize)
{
    // The settings object is shared with other tests, so the text size is put back even when an
    // assertion ends this one early. Declared first, the guard runs after the view has been
    // destroyed.
    const auto restore = qScopeGuard([] {
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       QStringLiteral("system"));
    });
    const JournalBoard::Card first = card(300, 300, QStringLiteral("Déménagement"));
    auto view = open({{first}, {}});
    QGraphicsView *canvas = view->canvas();
    // Gives the card's outline in viewport pixels. The card item is looked up on each call, so no
    // pointer is held across a change of text size.
    const auto onScreen = [&] {
        JournalBoardCardView *item = view->cardView(first.id);
        return canvas->mapFromScene(item->mapToScene(QRectF(0, 0, JournalBoardView::cardWidth,
                                                           JournalBoardView::cardHeight)))
            .boundingRect();
    };
    const QRect normal = onScreen();
    // Pixel rounding of the two edges explains the tolerance of 2 here and in the loop.
    EXPECT_NEAR(normal.width(), JournalBoardView::cardWidth, 2);
    const struct {
        const char *size;
        double scale;
    } cases[] = {{"large", 1.15}, {"extraLarge", 1.3}, {"accessible", 2.0}, {"system", 1.0}};
    for (const auto &[size, scale] : cases) {
        SCOPED_TRACE(size);
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), QLatin1String(size));
        // Lets queued events from the settings change reach the view before it is measured.
        QCoreApplication::processEvents();
        const QRect shown = onScreen();
        EXPECT_NEAR(shown.width(), JournalBoardView::cardWidth * scale, 2);
        EXPECT_NEAR(shown.height(), JournalBoardView::cardHeight * scale, 2);
        // The card at 300 asks for 300 + 300 = 600, less than the minimum width of 720, so the
        // minimum is what gets scaled: 1440 at a scale of 2.
        EXPECT_NEAR(view->canvasSize().width(), 720 * scale, 1);
        // The zoom shown is the board's own.
        EXPECT_EQ(find<QLabel>(*view, QStringLiteral("journal.board.zoom"))->text(),
                  QLocale::system().toString(100) + QStringLiteral(" %"));
    }
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                   QStringLiteral("accessible"));
    QCoreApplication::processEvents();
    // At a scale of 2 a screen offset of (40, 20) is (20, 10) on the board, hence 320 and 310.
    view->moveCard(kept.cards[0], QSizeF(40, 20));
    EXPECT_NEAR(kept.cards[0].x, 320, 0.5);
    EXPECT_NEAR(kept.cards[0].y, 310, 0.5);
}

TEST_F(JournalBoardViewTest, AFullBoardRefusesNewCards)
{
    JournalBoard board;
    // Fills the board to its limit of 120 cards, in 40 rows of three, so that no two share a
    // place.
    for (int index = 0; index < 120; ++index)
        board.cards.append(card(110 + 200 * (index % 3), 85 + 135 * (index / 3)));
    auto view = open(board);
    EXPECT_FALSE(find<QPushButton>(*view, QStringLiteral("journal.board.add"))->isEnabled());
    view->addCard(false);
    EXPECT_EQ(view->cardEditor(), nullptr);
    // The card carries a new id, so saving it would be an addition, which is refused even when the
    // editor is bypassed.
    view->saveCard(card(10, 10));
    EXPECT_EQ(kept.cards.size(), 120);
    // A card is selected first, so the disabled entry is due to the full board and not to a
    // missing selection.
    view->selectCard(board.cards[0]);
    EXPECT_FALSE(cardAction(*view, QStringLiteral("journal.board.branch"))->isEnabled());
}

// A card text holding "&" names its arrow as written, with no keyboard accelerator made of it.
TEST_F(JournalBoardViewTest, ArrowEntriesShowTheCardTextsAsWritten)
{
    JournalBoard board;
    board.cards = {card(110, 85, QStringLiteral("Racine")),
                   card(330, 85, QStringLiteral("Pain & beurre")),
                   card(330, 215, QStringLiteral("R&D && co"))};
    for (int index : {1, 2})
        board.edges.append({board.cards[0].id, board.cards[index].id});
    auto view = open(board);
    view->selectCard(board.cards[0]);
    // Called for its refresh alone: the arrow submenu is read just after, and its entries follow
    // the selected card.
    cardAction(*view, QStringLiteral("journal.board.branch"));
    auto *arrows = view->findChild<QMenu *>(QStringLiteral("journal.board.removeArrow"));
    ASSERT_NE(arrows, nullptr);
    QStringList shown;
    for (QAction *entry : arrows->actions())
        shown.append(entry->text());
    // In an action's text a single "&" marks the accelerator and "&&" shows one "&". Each one in
    // the card text is therefore doubled: "R&D && co" becomes "R&&D &&&& co".
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Pain && beurre"),
                                  QStringLiteral("R&&D &&&& co")}));
    // Removing an arrow still removes the one it names.
    arrows->actions().constFirst()->trigger();
    // The first entry named the arrow to the second card, so the arrow to the third is the one
    // left.
    ASSERT_EQ(kept.edges.size(), 1);
    EXPECT_EQ(kept.edges[0].to, board.cards[2].id);
}

TEST_F(JournalBoardViewTest, ReadOnlyBoardsSelectAndOpenLinksOnly)
{
    JournalBoard::Card linked = card(200, 200);
    linked.note = QUuid::createUuid();
    auto view = open({{linked}, {}}, false);
    // Calls findChild directly, because find() would report the expected absence as a failure.
    EXPECT_EQ(view->findChild<QPushButton *>(QStringLiteral("journal.board.add")), nullptr);
    EXPECT_EQ(view->findChild<QToolButton *>(QStringLiteral("journal.board.card")), nullptr);
    // An empty handle leaves no area by which a drag could start.
    EXPECT_TRUE(view->cardView(linked.id)->handleRect().isEmpty());
    // These calls bypass the missing buttons and show that the view itself refuses changes.
    view->addCard(false);
    view->moveCard(linked, QSizeF(50, 50));
    EXPECT_EQ(kept, (JournalBoard{{linked}, {}}));

    auto *openLinked = find<QPushButton>(*view, QStringLiteral("journal.board.openLinked"));
    // The button appears once the selected card has a link to open.
    EXPECT_FALSE(openLinked->isVisible());
    view->selectCard(linked);
    ASSERT_TRUE(openLinked->isVisible());
    QTest::mouseClick(openLinked, Qt::LeftButton);
    EXPECT_EQ(openedLinks,
              QList<JournalLinkedContent>{JournalLinkedContent::forNote(*linked.note)});
}

TEST_F(JournalBoardViewTest, LockingClosesTheBoardAndItsEditor)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
    // With no delay, going to the background locks at once, without the fake clock having to
    // advance.
    AppSettings::shared().setValue(QLatin1String(AppSettings::lockDelay), 0);
    // The lock controller is given these fakes, so they are declared before it and destroyed after
    // it; the view, which is given the controller, is declared last.
    test::FakeSuspendAwareClock clock;
    test::FakeAuthenticator authenticator;
    test::FakeCovers covers;
    AppLockController lock(AppSettings::shared(), clock, authenticator, covers,
                           CaptureRequests::shared());
    // Unlocking waits for the owner's authentication, which the fake answers on the next line. The
    // view has to be opened unlocked for the lock to have something to close.
    lock.unlock();
    authenticator.answer(OwnerAuthenticationResult::Outcome::success);
    ASSERT_FALSE(lock.isLocked());
    auto view = open({}, true, &lock);
    view->addCard(false);
    // A guarded pointer, because closing may delete the dialog; it then turns null instead of
    // dangling. The check below accepts both a deleted and a hidden editor.
    QPointer<QDialog> editor = view->cardEditor();
    ASSERT_TRUE(editor);
    QSignalSpy finished(view.get(), &QDialog::finished);
    lock.scenePhaseChanged(ScenePhase::background);
    ASSERT_TRUE(lock.isLocked());
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(!editor || !editor->isVisible());
    EXPECT_TRUE(kept.cards.isEmpty());
}

// A link stands in for missing text but does not lift the length limit. The limit is counted in
// UTF-8 bytes: "é" takes two, so 2048 of them make 4096 bytes and fit, while 2049 make 4098 and do
// not.
TEST(JournalBoardCardEditorTest, SavingNeedsVisibleTextOrALinkWithinTheLimit)
{
    struct Case {
        const char *name;
        QString text;
        bool linked;
        bool savable;
    };
    const QList<Case> cases = {
        {"empty", QString(), false, false},
        {"blank", QStringLiteral(" \n "), false, false},
        {"one letter", QStringLiteral("a"), false, true},
        {"blank with a link", QString(), true, true},
        {"4096 bytes", QString(2048, QChar(u'é')), false, true},
        {"4098 bytes", QString(2049, QChar(u'é')), false, false},
        {"too long even with a link", QString(2049, QChar(u'é')), true, false},
    };
    for (const Case &test : cases) {
        JournalBoard::Card made = card(0, 0, test.text);
        if (test.linked)
            made.memo = MemoID::validated(QStringLiteral("01HV0000000000000000000001")).value();
        EXPECT_EQ(JournalBoardCardEditor::canSave(made), test.savable) << test.name;
    }
}

TEST(JournalBoardViewGeometryTest, ArrowsStopAtTheCardBordersAndShortOnesAreNotDrawn)
{
    // The centres are 300 apart on a level line. Each end stops 84 from its centre, half a card's
    // width: 100 + 84 = 184 and 400 - 84 = 316. The wings lie 12 back from the tip and 6 to either
    // side.
    const auto arrow = JournalBoardView::arrow(QPointF(100, 100), QPointF(400, 100), 1.0);
    ASSERT_TRUE(arrow.has_value());
    EXPECT_EQ(arrow->start, QPointF(184, 100));
    EXPECT_EQ(arrow->end, QPointF(316, 100));
    EXPECT_EQ(arrow->leftWing, QPointF(304, 94));
    EXPECT_EQ(arrow->rightWing, QPointF(304, 106));
    // Overlapping cards keep the middle tenth of the line.
    const auto close = JournalBoardView::arrow(QPointF(0, 0), QPointF(20, 0), 1.0);
    ASSERT_TRUE(close.has_value());
    // Twenty apart, the cards cover the whole line. A tenth of it, 2 long, is kept around the
    // middle at 10, from 9 to 11.
    EXPECT_NEAR(close->start.x(), 9, 1e-9);
    EXPECT_NEAR(close->end.x(), 11, 1e-9);
    // Centres 8 apart leave a tenth of 0.8, too short to draw at scale 1. The same pair is drawn
    // at scale 2, so the cut-off depends on the scale.
    EXPECT_FALSE(JournalBoardView::arrow(QPointF(0, 0), QPointF(8, 0), 1.0).has_value());
    EXPECT_TRUE(JournalBoardView::arrow(QPointF(0, 0), QPointF(8, 0), 2.0).has_value());
}

} // namespace
} // namespace board_view_test
} // namespace brivalen
