#include "app/kit/DrawingImage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivalen {

namespace {

QColor qColorOfDrawing(const DrawingColor &color)
{
    return QColor::fromRgbF(
        float(std::clamp(color.red, 0.0, 1.0)), float(std::clamp(color.green, 0.0, 1.0)),
        float(std::clamp(color.blue, 0.0, 1.0)), float(std::clamp(color.alpha, 0.0, 1.0)));
}

} // namespace

QImage drawingImage(const Drawing &drawing, const QRectF &rect, double scale)
{
    const QSize size(std::max(1, int(std::ceil(rect.width() * scale))),
                     std::max(1, int(std::ceil(rect.height() * scale))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(-rect.topLeft());
    for (const DrawingStroke &stroke : drawing.strokes) {
        QColor ink = qColorOfDrawing(stroke.ink.color);
        double widthFactor = 1;
        if (stroke.ink.type == DrawingInk::Type::marker) {
            ink.setAlphaF(ink.alphaF() * 0.5f);
            widthFactor = 2;
        } else if (stroke.ink.type == DrawingInk::Type::pencil) {
            ink.setAlphaF(ink.alphaF() * 0.8f);
        }
        const QList<DrawingStrokePoint> &points = stroke.points;
        for (qsizetype index = 0; index < points.size(); ++index) {
            const DrawingStrokePoint &point = points[index];
            const QPointF from = stroke.transform.map(point.location);
            const QPointF to =
                index + 1 < points.size() ? stroke.transform.map(points[index + 1].location) : from;
            if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) ||
                !std::isfinite(to.y()))
                continue;
            // The pen grows a little with the force, as a real one does.
            const double force = std::clamp(point.force, 0.0, 4.0);
            const double width =
                std::max(0.5, point.size.width() * widthFactor * (0.6 + 0.4 * force));
            QColor colour = ink;
            colour.setAlphaF(colour.alphaF() * float(std::clamp(point.opacity, 0.0, 1.0)));
            painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (points.size() == 1 || index + 1 < points.size())
                painter.drawLine(from, to);
        }
    }
    painter.end();
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace brivalen
