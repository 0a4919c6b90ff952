/*
 * Renders a drawing as SVG text, from a Drawing or from its stored bytes. The bounds give the view
 * box first, then the strokes are written in order as polylines until the point budget runs out.
 * Points and strokes that cannot be drawn are skipped, while a drawing without a usable frame
 * gives nothing at all. The byte version decodes first and turns a decoding error into the same
 * empty result.
 */
#include "core/drawing/DrawingSVG.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brivalen {

namespace {

// "%.2f" in the POSIX locale whatever the process locale: to_chars never uses one.
void appendNumber(QByteArray &out, double value)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    // A number too long for the buffer, such as 1e100 with its 101 digits, is written as zero so
    // that the attribute still holds a number.
    if (result.ec == std::errc())
        out.append(buffer, result.ptr - buffer);
    else
        out.append("0.00");
}

// Maps 0 to 1 onto 0 to 255, so 0.5 gives 127.
int colorComponent(double component)
{
    // Comes before the clamp, which would let NaN through to an integer conversion that is
    // undefined for it.
    if (!std::isfinite(component))
        return 0;
    const double clamped = std::clamp(component, 0.0, 1.0);
    return int(clamped * 255.0); // truncated toward zero
}

} // namespace

std::optional<QByteArray> drawingSVG(const Drawing &drawing)
{
    if (drawing.strokes.isEmpty())
        return std::nullopt;
    const std::optional<QRectF> bounds = drawing.bounds();
    if (!bounds)
        return std::nullopt;
    const QRectF frame = bounds->adjusted(-8, -8, 8, 8);
    if (!std::isfinite(frame.x()) || !std::isfinite(frame.y()) || !std::isfinite(frame.width()) ||
        !std::isfinite(frame.height()))
        return std::nullopt;
    if (!(frame.width() > 0) || !(frame.height() > 0))
        return std::nullopt;

    QByteArray out;
    out.append("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"");
    appendNumber(out, frame.x());
    out.append(' ');
    appendNumber(out, frame.y());
    out.append(' ');
    appendNumber(out, frame.width());
    out.append(' ');
    appendNumber(out, frame.height());
    out.append("\"><g fill=\"none\" stroke-linejoin=\"round\" stroke-linecap=\"round\">");

    qsizetype budget = drawingSVGPointBudget;
    for (const DrawingStroke &stroke : drawing.strokes) {
        if (budget <= 0)
            break;
        // Caps the points looked at, so kept cannot exceed the budget. With strokes of 30000
        // points each, the second is cut after 20000 and the third is left out.
        const qsizetype available = std::min<qsizetype>(stroke.points.size(), budget);
        QByteArray points;
        QByteArray firstPoint;
        qsizetype kept = 0;
        double widthSum = 0;
        for (qsizetype i = 0; i < available; ++i) {
            const DrawingStrokePoint &point = stroke.points.at(i);
            const QPointF mapped = stroke.transform.map(point.location);
            // The height is not tested because only the width is used here.
            if (!std::isfinite(mapped.x()) || !std::isfinite(mapped.y()) ||
                !std::isfinite(point.size.width()))
                continue;
            QByteArray text;
            appendNumber(text, mapped.x());
            text.append(',');
            appendNumber(text, mapped.y());
            if (kept > 0)
                points.append(' ');
            else
                firstPoint = text;
            points.append(text);
            // Each width counts for at least 0.4, so widths of 0 and 2 average 1.2.
            widthSum += std::max(point.size.width(), 0.4);
            ++kept;
        }
        // Also guards the division by kept below.
        if (kept == 0)
            continue;
        // A polyline needs two points to draw anything; repeating the only one gives a zero-length
        // line that the round caps show as a dot.
        if (kept == 1)
            points.append(' ').append(firstPoint);
        const DrawingColor &color = stroke.ink.color;
        out.append("<polyline points=\"").append(points).append("\" stroke=\"rgb(");
        out.append(QByteArray::number(colorComponent(color.red))).append(',');
        out.append(QByteArray::number(colorComponent(color.green))).append(',');
        out.append(QByteArray::number(colorComponent(color.blue))).append(")\" stroke-width=\"");
        appendNumber(out, widthSum / double(kept));
        out.append("\"/>");
        // Skipped points cost nothing from the budget.
        budget -= kept;
    }
    out.append("</g></svg>");
    return out;
}

std::optional<QByteArray> drawingSVG(const QByteArray &drawingBytes)
{
    try {
        return drawingSVG(Drawing::fromDataRepresentation(drawingBytes));
    } catch (const DrawingDecodingError &) {
        return std::nullopt;
    }
}

// The lambda's parameter type selects the overload that takes bytes; it captures nothing.
std::function<std::optional<QByteArray>(const QByteArray &)> drawingPreview()
{
    return [](const QByteArray &drawing) { return drawingSVG(drawing); };
}

} // namespace brivalen
