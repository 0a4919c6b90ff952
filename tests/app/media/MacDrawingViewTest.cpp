/*
 * Tests freehand drawing from single pointer events up to the bytes that are stored. The canvas
 * and the toolbar share one MacDrawingOptions, through which tool, width, undo and redo pass, so a
 * test can set the options and watch the canvas, or click the toolbar and watch the options. The
 * fixture keeps a copy of the drawing for each change reported. In the sheet tests the canvas sits
 * in a JournalHandwritingView, which turns changes into bytes for a callback and holds them back
 * when the drawing is too large or the given data could not be read.
 */
#include "app/media/MacDrawingView.h"
#include "app/media/JournalHandwritingView.h"
#include "app/media/MacDrawingOptions.h"
#include "app/media/MacDrawingToolbar.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointingDevice>
#include <QPushButton>
#include <QSlider>
#include <QTabletEvent>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Builds a stroke of exactly two points, 3 by 3 in size, with the ink left at its defaults. Equal
// ends give two points on the same spot.
DrawingStroke strokeLine(QPointF from, QPointF to)
{
    DrawingStroke stroke;
    for (const QPointF &at : {from, to}) {
        DrawingStrokePoint point;
        point.location = at;
        point.size = {3, 3};
        stroke.points.append(point);
    }
    return stroke;
}

class MacDrawingViewTest : public ::testing::Test {
protected:
    MacDrawingViewTest()
    {
        m_canvas.setOptions(&m_options);
        m_canvas.setChanged([this](const Drawing &drawing) { m_changes.append(drawing); });
        // Large enough for the coordinates used below, which go up to 300 across and 280 down, to
        // lie on the canvas.
        m_canvas.resize(400, 300);
    }

    // Plays one gesture: the first point is the press, the last the release, and those between are
    // moves. Two points make a gesture without moves, and an empty list is not allowed.
    void stroke(QList<QPoint> points)
    {
        QTest::mousePress(&m_canvas, Qt::LeftButton, {}, points.first());
        for (qsizetype index = 1; index + 1 < points.size(); ++index) {
            // A move has no button that caused it, hence NoButton, but the left one is held
            // throughout, and that is what makes the move part of a drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(points[index]),
                             m_canvas.mapToGlobal(QPointF(points[index])), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&m_canvas, &move);
        }
        QTest::mouseRelease(&m_canvas, Qt::LeftButton, {}, points.last());
    }

    // Declared before the canvas that is given its address: members are destroyed in reverse
    // order, so the options outlive the canvas.
    MacDrawingOptions m_options;
    MacDrawingView m_canvas;
    QList<Drawing> m_changes;
};

TEST_F(MacDrawingViewTest, AClickCommitsATwoPointStrokeAndUndoRemovesIt)
{
    EXPECT_FALSE(m_options.canUndo());
    EXPECT_FALSE(m_options.canRedo());
    stroke({{50, 60}, {50, 60}});
    ASSERT_EQ(m_canvas.drawing().strokes.size(), 1);
    const DrawingStroke &drawn = m_canvas.drawing().strokes[0];
    ASSERT_EQ(drawn.points.size(), 2);
    EXPECT_EQ(drawn.points[0].location, QPointF(50, 60));
    EXPECT_EQ(drawn.points[1].location, QPointF(50, 60));
    // A mouse has no pressure to offer: the press counts as 1 and the release as 0.5, the same
    // floor that the tablet test finds for a light touch.
    EXPECT_EQ(drawn.points[0].force, 1);
    EXPECT_EQ(drawn.points[1].force, 0.5);
    EXPECT_EQ(drawn.points[0].size, QSizeF(3, 3));
    EXPECT_EQ(drawn.ink.type, DrawingInk::Type::pen);
    EXPECT_EQ(m_changes.size(), 1);
    EXPECT_TRUE(m_options.canUndo());
    m_options.undo();
    EXPECT_TRUE(m_canvas.drawing().isEmpty());
    EXPECT_TRUE(m_options.canRedo());
    m_options.redo();
    EXPECT_EQ(m_canvas.drawing().strokes.size(), 1);
    EXPECT_TRUE(m_canvas.points().isEmpty());
}

TEST_F(MacDrawingViewTest, TheWidthSetsThePointSizeWithinItsBounds)
{
    // Widths end up between 1 and 16: 0.2 is raised to 1 and 40 is lowered to 16, while 16 itself
    // passes unchanged.
    for (const auto &[asked, kept] : {std::pair{0.2, 1.0}, {16.0, 16.0}, {40.0, 16.0}}) {
        m_options.setWidth(asked);
        stroke({{10, 10}, {30, 30}, {60, 40}});
        EXPECT_EQ(m_canvas.drawing().strokes.last().points.size(), 3);
        EXPECT_EQ(m_canvas.drawing().strokes.last().points[0].size, QSizeF(kept, kept));
    }
}

TEST_F(MacDrawingViewTest, TheEraserRemovesTheTopmostStrokeWithinItsReach)
{
    Drawing drawing;
    drawing.strokes = {strokeLine({10, 100}, {300, 100}), strokeLine({10, 104}, {300, 104}),
                       strokeLine({10, 200}, {300, 200})};
    DrawingStroke dot;
    dot.points = {strokeLine({150, 250}, {150, 250}).points[0]};
    drawing.strokes.append(dot);
    m_canvas.setDrawing(drawing);
    m_options.setTool(MacDrawingOptions::Tool::eraser);

    // The rows work on one drawing in turn, so the number left counts down from 4 to 1 and their
    // order cannot be changed. Even at width 3 the reach is wider than the width: the point at 157
    // is 7 away from the dot at 150 and still hits it.
    const struct {
        double width;
        QPoint at;
        qsizetype left;
    } rows[] = {
        {3, {150, 130}, 4},  // 26 points away: out of reach
        {3, {150, 110}, 3},  // 6 points below the second line: the topmost of the two goes
        {3, {157, 250}, 2},  // a stroke of one point is hit near that point
        {12, {150, 189}, 1}, // 11 points: only within a reach of 12
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.at.y());
        m_options.setWidth(row.width);
        stroke({row.at, row.at});
        EXPECT_EQ(m_canvas.drawing().strokes.size(), row.left);
    }
    // The survivor is the line at 100, which lay beneath the one at 104 and was spared when that
    // was erased.
    EXPECT_EQ(m_canvas.drawing().strokes[0], drawing.strokes[0]);
}

TEST_F(MacDrawingViewTest, OneGestureErasingSeveralStrokesIsOneUndo)
{
    Drawing drawing;
    drawing.strokes = {strokeLine({50, 20}, {50, 280}), strokeLine({150, 20}, {150, 280}),
                       strokeLine({250, 20}, {250, 280})};
    m_canvas.setDrawing(drawing);
    m_options.setTool(MacDrawingOptions::Tool::eraser);
    // The gesture starts 5 points from the first line and passes x = 100, 50 away from the lines
    // on both sides, before it meets the other two. Crossing empty ground must not split it into
    // separate undo steps.
    stroke({{45, 150}, {100, 150}, {150, 150}, {250, 150}, {260, 150}});
    EXPECT_TRUE(m_canvas.drawing().isEmpty());
    m_options.undo();
    EXPECT_EQ(m_canvas.drawing(), drawing);
    // Nothing is left to undo after one step, so loading the drawing with setDrawing() was not
    // recorded as a step either.
    EXPECT_FALSE(m_options.canUndo());
}

TEST_F(MacDrawingViewTest, TabletPressureBecomesTheForce)
{
    const QPointingDevice *pen = QPointingDevice::primaryPointingDevice();
    auto send = [&](QEvent::Type type, QPointF at, qreal pressure) {
        QTabletEvent event(type, pen, at, m_canvas.mapToGlobal(at), pressure, 0, 0, 0, 0, 0,
                           Qt::NoModifier,
                           type == QEvent::TabletRelease ? Qt::LeftButton : Qt::LeftButton,
                           type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
        QApplication::sendEvent(&m_canvas, &event);
        // Qt turns a tablet event that nobody accepts into a mouse event, so accepting it keeps
        // the same movement from being drawn again as a mouse stroke.
        EXPECT_TRUE(event.isAccepted());
    };
    send(QEvent::TabletPress, {20, 20}, 0.9);
    send(QEvent::TabletMove, {40, 30}, 0.2);
    send(QEvent::TabletRelease, {60, 40}, 0.7);
    ASSERT_EQ(m_canvas.drawing().strokes.size(), 1);
    const auto &points = m_canvas.drawing().strokes[0].points;
    ASSERT_EQ(points.size(), 3);
    // Pressure is used as it comes but not below 0.5: 0.9 and 0.7 are kept and 0.2 is raised to
    // 0.5. The release uses its own pressure as well.
    EXPECT_NEAR(points[0].force, 0.9, 1e-6);
    EXPECT_NEAR(points[1].force, 0.5, 1e-6);
    EXPECT_NEAR(points[2].force, 0.7, 1e-6);
}

TEST_F(MacDrawingViewTest, TheToolbarClearsAfterConfirmationAndUndoBringsItBack)
{
    MacDrawingToolbar toolbar(m_options);
    toolbar.show();
    auto *undo = toolbar.findChild<QToolButton *>("journal.handwriting.undo");
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    stroke({{10, 10}, {80, 80}});
    // The stroke was made on the canvas, and the button learns of it through the shared options.
    EXPECT_TRUE(undo->isEnabled());
    // Declining comes first, while there is still a drawing to keep, and confirming second. The
    // single undo afterwards restores the stroke, so clearing is one step in the history.
    for (const QString &answer : {QStringLiteral("Annuler"), QStringLiteral("Effacer")}) {
        toolbar.findChild<QPushButton *>("journal.handwriting.clear")->click();
        auto *box = toolbar.findChild<QMessageBox *>("journal.handwriting.clearConfirmation");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Effacer le dessin ?"));
        for (QAbstractButton *button : box->buttons())
            if (button->text() == answer)
                button->click();
        // Deferred deletions wait for an event loop that does not run here. Carrying them out now
        // removes a closed box, so the next round finds its own box and not the old one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(m_canvas.drawing().isEmpty());
    undo->click();
    EXPECT_EQ(m_canvas.drawing().strokes.size(), 1);
    // The tool and width controls drive the options.
    toolbar.findChild<QToolButton *>("journal.handwriting.eraser")->click();
    EXPECT_EQ(m_options.tool(), MacDrawingOptions::Tool::eraser);
    // The slider counts in tenths of a point, which gives finer steps than whole widths: 120
    // stands for a width of 12.
    toolbar.findChild<QSlider *>("journal.handwriting.width")->setValue(120);
    EXPECT_EQ(m_options.width(), 12);
}

TEST(DrawingImageTest, InkIsPaintedInItsColourWithinTheRectangle)
{
    Drawing drawing;
    DrawingStroke stroke;
    stroke.ink.color = {1, 0, 0, 1};
    for (const QPointF &at : {QPointF(10, 10), QPointF(90, 10)}) {
        DrawingStrokePoint point;
        point.location = at;
        point.size = {4, 4};
        stroke.points.append(point);
    }
    drawing.strokes = {stroke};
    const QImage image = drawingImage(drawing, QRectF(0, 0, 100, 20), 2);
    EXPECT_EQ(image.size(), QSize(200, 40));
    const QColor middle = image.pixelColor(100, 20);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
    EXPECT_EQ(image.pixelColor(100, 38).alpha(), 0);
}

class JournalHandwritingViewTest : public ::testing::Test {
protected:
    std::unique_ptr<JournalHandwritingView> open(std::optional<QByteArray> data)
    {
        // Starts out equal to the data given to the view, so a test in which nothing is written
        // can still compare it with the original.
        m_bound = data;
        auto view = std::make_unique<JournalHandwritingView>(
            data, [this](const std::optional<QByteArray> &bytes) {
                m_bound = bytes;
                ++m_writes;
            });
        view->show();
        return view;
    }

    // Press and release without a move make one stroke. The view must have a canvas, which it
    // lacks when its data could not be read.
    static void draw(JournalHandwritingView &view, QPoint from, QPoint to)
    {
        QTest::mousePress(view.canvas(), Qt::LeftButton, {}, from);
        QTest::mouseRelease(view.canvas(), Qt::LeftButton, {}, to);
    }

    std::optional<QByteArray> m_bound;
    int m_writes = 0;
};

TEST_F(JournalHandwritingViewTest, ChangesAreWrittenAtOnceAndCancelRestoresTheOriginal)
{
    Drawing original;
    original.strokes = {strokeLine({5, 5}, {40, 40})};
    const QByteArray bytes = original.dataRepresentation();
    auto view = open(bytes);
    draw(*view, {10, 10}, {60, 60});
    draw(*view, {20, 10}, {90, 60});
    EXPECT_EQ(m_writes, 2);
    // The original stroke plus the two drawn here: each write carries the whole drawing, not just
    // what was added.
    EXPECT_EQ(Drawing::fromDataRepresentation(*m_bound).strokes.size(), 3);
    view->findChild<QPushButton *>("journal.handwriting.cancel")->click();
    EXPECT_EQ(m_bound, bytes);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(JournalHandwritingViewTest, ClearingEverythingAndFinishingRemovesTheHandwriting)
{
    auto view = open(std::nullopt);
    view->findChild<QPushButton *>("journal.handwriting.save")->click();
    // An empty drawing is stored as no data at all and not as the bytes of a drawing without
    // strokes.
    EXPECT_FALSE(m_bound.has_value());
    EXPECT_FALSE(view->isVisible());

    view = open(std::nullopt);
    draw(*view, {10, 10}, {60, 60});
    ASSERT_TRUE(m_bound.has_value());
    view->options().clear();
    // The removal is written on clearing, before the sheet is finished.
    EXPECT_FALSE(m_bound.has_value());
    view->findChild<QPushButton *>("journal.handwriting.save")->click();
    EXPECT_FALSE(m_bound.has_value());
}

TEST_F(JournalHandwritingViewTest, UnreadableBytesDisableFinishingAndAreNeverOverwritten)
{
    const QByteArray unreadable("pas un dessin");
    auto view = open(unreadable);
    EXPECT_TRUE(view->loadFailed());
    EXPECT_EQ(view->canvas(), nullptr);
    EXPECT_NE(view->findChild<QLabel *>("journal.handwriting.unreadable"), nullptr);
    EXPECT_FALSE(view->findChild<QPushButton *>("journal.handwriting.save")->isEnabled());
    // There is no canvas to clear here, and the command must not reach the stored bytes either.
    view->options().clear();
    EXPECT_EQ(m_writes, 0);
    // Escape and closing the window do nothing; only the buttons close the sheet.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    view->close();
    EXPECT_TRUE(view->isVisible());
    view->findChild<QPushButton *>("journal.handwriting.cancel")->click();
    EXPECT_EQ(m_bound, unreadable);
}

TEST_F(JournalHandwritingViewTest, ADrawingOverTheLimitIsRefusedUntilStrokesAreRemoved)
{
    // One stroke of many points makes a representation just under the limit: a stroke of two
    // more points no longer fits.
    Drawing large;
    DrawingStroke stroke = strokeLine({5, 5}, {40, 40});
    DrawingStrokePoint point = stroke.points[0];
    // Adds points to the same stroke on each call and returns the serialised size of the result.
    // The stroke keeps growing between calls, and each point is shifted slightly so that no two
    // are alike.
    auto grow = [&](qsizetype count) {
        for (qsizetype index = 0; index < count; ++index) {
            point.location += QPointF(0.001, 0.001);
            stroke.points.append(point);
        }
        large.strokes = {stroke};
        return large.dataRepresentation().size();
    };
    const qsizetype small = grow(1000);
    // The difference between two sizes leaves out the fixed part of the format, so it gives the
    // cost of a point alone.
    const double perPoint = double(grow(1000) - small) / 1000;
    // At most 120 bytes will remain once this size is reached, too few for another stroke of two
    // points.
    const qsizetype target = JournalHandwritingView::maximumBytes - 120;
    // One large step by the estimated cost per point gets close to the target, and single points
    // do the rest. Serialising after each point from the start would be far slower.
    qsizetype size = grow(qsizetype((target - large.dataRepresentation().size()) / perPoint));
    while (size < target)
        size = grow(1);
    ASSERT_LE(size, JournalHandwritingView::maximumBytes);
    const QByteArray within = large.dataRepresentation();
    ASSERT_LE(within.size(), JournalHandwritingView::maximumBytes);
    auto view = open(within);
    draw(*view, {10, 10}, {60, 60});
    EXPECT_TRUE(view->hasError());
    EXPECT_TRUE(view->findChild<QLabel *>("journal.handwriting.tooLarge")->isVisible());
    // The refused stroke stays on the canvas, but the stored bytes are still those of the last
    // drawing that fitted, and finishing is held back while the error stands.
    EXPECT_EQ(m_bound, within);
    EXPECT_EQ(m_writes, 0);
    view->findChild<QPushButton *>("journal.handwriting.save")->click();
    EXPECT_TRUE(view->isVisible());
    view->options().undo();
    EXPECT_FALSE(view->hasError());
    // The undo counts as a change like any other. The drawing fits again, so this is the first
    // write, and it equals the drawing the sheet was opened with.
    EXPECT_EQ(m_writes, 1);
    EXPECT_EQ(Drawing::fromDataRepresentation(*m_bound), large);
}

} // namespace
} // namespace brivalen
