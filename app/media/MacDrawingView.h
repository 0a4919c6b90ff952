#pragma once

#include "app/kit/DrawingImage.h"
#include "core/drawing/Drawing.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QUndoStack;

namespace brivalen {

class MacDrawingOptions;

// The drawing surface: strokes drawn with the mouse or a tablet pen (its pressure as force),
// removed whole with the eraser; every change of one gesture is one step of its undo stack.
class MacDrawingView : public QWidget {
    Q_OBJECT
public:
    static constexpr double minimumEraserReach = 8;

    explicit MacDrawingView(QWidget *parent = nullptr);
    ~MacDrawingView() override;

    const Drawing &drawing() const { return m_drawing; }
    // Sets the drawing from its owner: no undo step, changed not called.
    void setDrawing(const Drawing &drawing);
    MacDrawingOptions *options() const { return m_options; }
    // Shares the options with a toolbar: they act on this canvas from then on.
    void setOptions(MacDrawingOptions *options);
    // Called after every committed change with the new drawing.
    void setChanged(std::function<void(const Drawing &)> changed)
    {
        m_changed = std::move(changed);
    }
    QUndoStack *undoStack() const { return m_undo; }
    // The points of the stroke being drawn.
    const QList<DrawingStrokePoint> &points() const { return m_points; }

    // The one way the user's actions change the drawing: undoable.
    void replaceDrawing(const Drawing &drawing);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void tabletEvent(QTabletEvent *event) override;

private:
    class Replace;
    void begin(const QPointF &location, double pressure);
    void move(const QPointF &location, double pressure);
    void end(const QPointF &location, double pressure);
    void appendPoint(const QPointF &location, double pressure);
    void eraseStroke(const QPointF &location);
    void apply(const Drawing &drawing);

    Drawing m_drawing;
    MacDrawingOptions *m_options = nullptr;
    bool m_ownsOptions = true;
    std::function<void(const Drawing &)> m_changed;
    QList<DrawingStrokePoint> m_points;
    QDateTime m_start;
    QElapsedTimer m_elapsed;
    QUndoStack *m_undo;
    bool m_inGesture = false;
    bool m_macroOpen = false;
};

} // namespace brivalen
