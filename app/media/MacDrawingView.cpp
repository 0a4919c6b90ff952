#include "app/media/MacDrawingView.h"

#include "app/media/MacDrawingOptions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabletEvent>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace brivalen {

namespace {

DrawingColor drawingColorOf(const QColor &color)
{
    return {color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}

} // namespace

// One change of the drawing; undoing it puts the earlier drawing back.
class MacDrawingView::Replace : public QUndoCommand {
public:
    Replace(MacDrawingView *view, Drawing before, Drawing after)
        : m_view(view)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {
    }
    void undo() override { m_view->apply(m_before); }
    void redo() override { m_view->apply(m_after); }

private:
    MacDrawingView *m_view;
    Drawing m_before;
    Drawing m_after;
};

MacDrawingView::MacDrawingView(QWidget *parent)
    : QWidget(parent)
    , m_options(new MacDrawingOptions(this))
    , m_start(QDateTime::currentDateTimeUtc())
    , m_undo(new QUndoStack(this))
{
    setObjectName(QStringLiteral("journal.handwriting.canvas"));
    setAccessibleName(tr("Zone de dessin manuscrit"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TabletTracking, false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    m_elapsed.start();
    m_options->setView(this, m_undo, [this] { replaceDrawing(Drawing()); });
}

MacDrawingView::~MacDrawingView() = default;

void MacDrawingView::setOptions(MacDrawingOptions *options)
{
    if (!options || options == m_options)
        return;
    if (m_options && m_options->parent() == this)
        m_options->deleteLater();
    m_options = options;
    m_options->setView(this, m_undo, [this] { replaceDrawing(Drawing()); });
    update();
}

void MacDrawingView::setDrawing(const Drawing &drawing)
{
    m_drawing = drawing;
    update();
}

void MacDrawingView::replaceDrawing(const Drawing &drawing)
{
    if (m_inGesture && !m_macroOpen) {
        m_undo->beginMacro(tr("Dessin"));
        m_macroOpen = true;
    }
    m_undo->push(new Replace(this, m_drawing, drawing));
    if (!m_macroOpen)
        m_options->refreshUndoState();
}

void MacDrawingView::apply(const Drawing &drawing)
{
    m_drawing = drawing;
    if (m_changed)
        m_changed(m_drawing);
    m_options->refreshUndoState();
    update();
}

void MacDrawingView::begin(const QPointF &location, double pressure)
{
    setFocus(Qt::MouseFocusReason);
    m_start = QDateTime::currentDateTimeUtc();
    m_elapsed.restart();
    m_points.clear();
    m_inGesture = true;
    if (m_options->tool() == MacDrawingOptions::Tool::eraser)
        eraseStroke(location);
    else
        appendPoint(location, pressure);
}

void MacDrawingView::move(const QPointF &location, double pressure)
{
    if (!m_inGesture)
        return;
    if (m_options->tool() == MacDrawingOptions::Tool::eraser)
        eraseStroke(location);
    else
        appendPoint(location, pressure);
}

void MacDrawingView::end(const QPointF &location, double pressure)
{
    if (!m_inGesture)
        return;
    if (m_options->tool() == MacDrawingOptions::Tool::pen) {
        appendPoint(location, pressure);
        DrawingStroke stroke;
        stroke.ink = {DrawingInk::Type::pen, drawingColorOf(m_options->ink())};
        stroke.points = m_points;
        stroke.createdAt = m_start;
        Drawing next = m_drawing;
        next.strokes.append(stroke);
        replaceDrawing(next);
    }
    m_inGesture = false;
    if (std::exchange(m_macroOpen, false))
        m_undo->endMacro();
    m_points.clear();
    m_options->refreshUndoState();
    update();
}

void MacDrawingView::appendPoint(const QPointF &location, double pressure)
{
    DrawingStrokePoint point;
    point.location = location;
    point.timeOffset = double(m_elapsed.nsecsElapsed()) / 1e9;
    point.size = QSizeF(m_options->width(), m_options->width());
    point.opacity = 1;
    point.force = std::max(pressure, 0.5);
    point.azimuth = 0;
    point.altitude = 1.5707963267948966;
    m_points.append(point);
    update();
}

void MacDrawingView::eraseStroke(const QPointF &location)
{
    const double reach = std::max(m_options->width(), minimumEraserReach);
    for (qsizetype stroke = m_drawing.strokes.size() - 1; stroke >= 0; --stroke) {
        const QList<DrawingStrokePoint> &points = m_drawing.strokes[stroke].points;
        for (qsizetype index = 0; index < points.size(); ++index) {
            const QPointF a = points[index].location;
            const QPointF b = points[std::min(index + 1, points.size() - 1)].location;
            const QPointF d = b - a;
            const double t = std::clamp(QPointF::dotProduct(location - a, d) /
                                            std::max(QPointF::dotProduct(d, d), 0.001),
                                        0.0, 1.0);
            const QPointF away = location - a - t * d;
            if (std::hypot(away.x(), away.y()) <= reach) {
                Drawing next = m_drawing;
                next.strokes.removeAt(stroke);
                replaceDrawing(next);
                return;
            }
        }
    }
}

void MacDrawingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const double scale = window() && window()->windowHandle() ? devicePixelRatioF() : 2;
    painter.drawImage(QRectF(rect()), drawingImage(m_drawing, QRectF(rect()), scale));
    if (m_points.size() >= 2) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path(m_points.first().location);
        for (qsizetype index = 1; index < m_points.size(); ++index)
            path.lineTo(m_points[index].location);
        painter.setPen(
            QPen(m_options->ink(), m_options->width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
}

void MacDrawingView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        begin(event->position(), 1);
}

void MacDrawingView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->position(), 1);
}

void MacDrawingView::mouseReleaseEvent(QMouseEvent *event)
{
    // A mouse reports no pressure once its button is up.
    if (event->button() == Qt::LeftButton)
        end(event->position(), 0);
}

void MacDrawingView::tabletEvent(QTabletEvent *event)
{
    switch (event->type()) {
    case QEvent::TabletPress:
        begin(event->position(), event->pressure());
        break;
    case QEvent::TabletMove:
        move(event->position(), event->pressure());
        break;
    case QEvent::TabletRelease:
        end(event->position(), event->pressure());
        break;
    default:
        return;
    }
    // The pen's events are not repeated as mouse events.
    event->accept();
}

} // namespace brivalen
