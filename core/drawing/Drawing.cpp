/*
 * Computes the area a drawing covers and converts drawings to and from their CBOR bytes. Writing
 * walks the strokes and builds one map for each; reading goes the other way and checks every level
 * before using it. The reading helpers report a problem by throwing through refuse, so a caller
 * gets a whole drawing or an exception, never a partial one. Keys, array lengths and the order of
 * numbers in the arrays are shared knowledge of dataRepresentation and decodeStroke, and must
 * change in both together.
 */
#include "core/drawing/Drawing.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborParserError>
#include <QCborValue>

#include <cmath>

namespace brivalen {

namespace {

const QString formatName = QStringLiteral("brivalen-drawing");
// The length of a point's array: two for the location, one for the time, two for the size, then
// opacity, force, azimuth and altitude.
constexpr qsizetype pointFields = 9;

bool isFinite(const QPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// These names are stored in the bytes and read back by inkType, so a renamed or new type has to be
// handled in both.
QString inkName(DrawingInk::Type type)
{
    switch (type) {
    case DrawingInk::Type::pen:
        return QStringLiteral("pen");
    case DrawingInk::Type::pencil:
        return QStringLiteral("pencil");
    case DrawingInk::Type::marker:
        return QStringLiteral("marker");
    }
    return QStringLiteral("pen");
}

// Marked noreturn so that callers may end on it without a return value, as inkType does.
[[noreturn]] void refuse(const char *what)
{
    throw DrawingDecodingError(what);
}

// Accepts integers as well as floats, so a coordinate stored as 1 reads like 1.0. NaN and
// infinities are refused here, which keeps them out of every number of a decoded stroke.
double number(const QCborValue &value)
{
    double result = 0;
    if (value.isDouble())
        result = value.toDouble();
    else if (value.isInteger())
        result = double(value.toInteger());
    else
        refuse("drawing: number expected");
    if (!std::isfinite(result))
        refuse("drawing: number not finite");
    return result;
}

// Checks the shape only; the elements are checked as number reads them. The exact length is what
// makes the fixed indexes used by the callers valid.
QCborArray numberArray(const QCborValue &value, qsizetype count)
{
    if (!value.isArray())
        refuse("drawing: array expected");
    QCborArray array = value.toArray();
    if (array.size() != count)
        refuse("drawing: wrong array length");
    return array;
}

DrawingInk::Type inkType(const QCborValue &value)
{
    // toString gives an empty string for a value of another type, and the check that follows
    // refuses that value before the name is compared.
    const QString name = value.toString();
    if (!value.isString())
        refuse("drawing: ink type expected");
    if (name == QLatin1String("pen"))
        return DrawingInk::Type::pen;
    if (name == QLatin1String("pencil"))
        return DrawingInk::Type::pencil;
    if (name == QLatin1String("marker"))
        return DrawingInk::Type::marker;
    refuse("drawing: unknown ink type");
}

// Decodes one stroke and takes its points off pointBudget, which the caller passes on from stroke
// to stroke.
DrawingStroke decodeStroke(const QCborValue &value, qsizetype &pointBudget)
{
    if (!value.isMap())
        refuse("drawing: stroke must be a map");
    const QCborMap map = value.toMap();
    DrawingStroke stroke;
    stroke.ink.type = inkType(map.value(QStringLiteral("ink")));
    const QCborArray color = numberArray(map.value(QStringLiteral("color")), 4);
    stroke.ink.color = {number(color.at(0)), number(color.at(1)), number(color.at(2)),
                        number(color.at(3))};
    // A null stands for a stroke without a date. A missing key gives an undefined value, not a
    // null one, so it goes on to number and is refused.
    const QCborValue created = map.value(QStringLiteral("created"));
    if (!created.isNull()) {
        const double seconds = number(created);
        // Bounds the conversion below: 1.0e12 seconds are 1.0e15 milliseconds, well within qint64,
        // while an unbounded double could overflow it.
        if (std::fabs(seconds) > 1.0e12)
            refuse("drawing: creation date out of range");
        // Rounding restores the whole milliseconds that were divided by 1000.0 when written: 1.234
        // seconds become 1234.
        stroke.createdAt =
            QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
    }
    const QCborArray transform = numberArray(map.value(QStringLiteral("transform")), 6);
    stroke.transform = {number(transform.at(0)), number(transform.at(1)), number(transform.at(2)),
                        number(transform.at(3)), number(transform.at(4)), number(transform.at(5))};
    const QCborValue pointsValue = map.value(QStringLiteral("points"));
    if (!pointsValue.isArray())
        refuse("drawing: points must be an array");
    const QCborArray points = pointsValue.toArray();
    // Both limits are tested before memory is reserved. With a total of 1000000, ten strokes of
    // 100000 points pass and an eleventh with a single point is refused.
    if (points.size() > Drawing::maximumPointsPerStroke || points.size() > pointBudget)
        refuse("drawing: too many points");
    pointBudget -= points.size();
    stroke.points.reserve(points.size());
    for (const QCborValue &pointValue : points) {
        const QCborArray p = numberArray(pointValue, pointFields);
        DrawingStrokePoint point;
        point.location = {number(p.at(0)), number(p.at(1))};
        point.timeOffset = number(p.at(2));
        point.size = {number(p.at(3)), number(p.at(4))};
        point.opacity = number(p.at(5));
        point.force = number(p.at(6));
        point.azimuth = number(p.at(7));
        point.altitude = number(p.at(8));
        stroke.points.append(point);
    }
    return stroke;
}

} // namespace

std::optional<QRectF> DrawingStroke::renderBounds() const
{
    // Starts as an inside-out rectangle, so the first usable point sets all four sides.
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const DrawingStrokePoint &point : points) {
        const QPointF mapped = transform.map(point.location);
        if (!isFinite(mapped))
            continue;
        // The larger side of the footprint counts in both directions, and the transform does not
        // scale it. A point mapped to (10, 20) with a size of 4 by 2 covers x from 8 to 12 and y
        // from 18 to 22.
        double half = 0;
        const double extent = std::max(point.size.width(), point.size.height());
        if (std::isfinite(extent) && extent > 0)
            half = extent / 2;
        left = std::min(left, mapped.x() - half);
        top = std::min(top, mapped.y() - half);
        right = std::max(right, mapped.x() + half);
        bottom = std::max(bottom, mapped.y() + half);
    }
    // Still inside out when no point was usable. A single point without a footprint passes and
    // gives a rectangle of zero size.
    if (!(left <= right) || !(top <= bottom))
        return std::nullopt;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

std::optional<QRectF> Drawing::bounds() const
{
    std::optional<QRectF> result;
    for (const DrawingStroke &stroke : strokes) {
        const std::optional<QRectF> rect = stroke.renderBounds();
        if (!rect)
            continue;
        if (!result) {
            result = rect;
            continue;
        }
        // The corners are merged by hand because QRectF::united ignores a rectangle of zero width
        // and height, which is what a lone point without a footprint gives.
        const QPointF topLeft(std::min(result->left(), rect->left()),
                              std::min(result->top(), rect->top()));
        const QPointF bottomRight(std::max(result->right(), rect->right()),
                                  std::max(result->bottom(), rect->bottom()));
        result = QRectF(topLeft, bottomRight);
    }
    return result;
}

// Writes the strokes in their order, which reading preserves.
QByteArray Drawing::dataRepresentation() const
{
    QCborArray strokeArray;
    for (const DrawingStroke &stroke : strokes) {
        QCborMap map;
        map.insert(QStringLiteral("ink"), inkName(stroke.ink.type));
        const DrawingColor &c = stroke.ink.color;
        map.insert(QStringLiteral("color"), QCborArray{c.red, c.green, c.blue, c.alpha});
        // An invalid date is written as null, the form decodeStroke takes for no date.
        if (stroke.createdAt.isValid())
            map.insert(QStringLiteral("created"), stroke.createdAt.toMSecsSinceEpoch() / 1000.0);
        else
            map.insert(QStringLiteral("created"), QCborValue(nullptr));
        const DrawingTransform &t = stroke.transform;
        map.insert(QStringLiteral("transform"), QCborArray{t.a, t.b, t.c, t.d, t.tx, t.ty});
        QCborArray points;
        for (const DrawingStrokePoint &p : stroke.points) {
            points.append(QCborArray{p.location.x(), p.location.y(), p.timeOffset, p.size.width(),
                                     p.size.height(), p.opacity, p.force, p.azimuth, p.altitude});
        }
        map.insert(QStringLiteral("points"), points);
        strokeArray.append(map);
    }
    QCborMap root;
    root.insert(QStringLiteral("format"), formatName);
    root.insert(QStringLiteral("version"), formatVersion);
    root.insert(QStringLiteral("strokes"), strokeArray);
    // The options let a number take a shorter float when that holds it exactly, which saves space
    // without changing the value.
    return QCborValue(root).toCbor(QCborValue::EncodingOptions(QCborValue::UseFloat) |
                                   QCborValue::UseFloat16);
}

Drawing Drawing::fromDataRepresentation(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        refuse("drawing: no data");
    // Tested before parsing, so oversized input costs no decoding work.
    if (bytes.size() > maximumBytes)
        refuse("drawing: too large");
    QCborParserError error;
    const QCborValue root = QCborValue::fromCbor(bytes, &error);
    if (error.error != QCborError::NoError)
        refuse("drawing: malformed CBOR");
    // fromCbor stops after the first complete value. One extra byte after the root map leaves the
    // offset short of the size, and the data is refused.
    if (error.offset != bytes.size())
        refuse("drawing: trailing data");
    if (!root.isMap())
        refuse("drawing: root must be a map");
    const QCborMap map = root.toMap();
    if (map.value(QStringLiteral("format")).toString() != formatName)
        refuse("drawing: not a drawing");
    const QCborValue version = map.value(QStringLiteral("version"));
    // The version has to be stored as a CBOR integer; a float 1.0 is refused.
    if (!version.isInteger() || version.toInteger() != formatVersion)
        refuse("drawing: unsupported version");
    const QCborValue strokesValue = map.value(QStringLiteral("strokes"));
    if (!strokesValue.isArray())
        refuse("drawing: strokes must be an array");
    const QCborArray strokes = strokesValue.toArray();
    if (strokes.size() > maximumStrokes)
        refuse("drawing: too many strokes");
    Drawing drawing;
    drawing.strokes.reserve(strokes.size());
    // One budget for the whole drawing, lowered by decodeStroke with each stroke.
    qsizetype pointBudget = maximumPoints;
    for (const QCborValue &stroke : strokes)
        drawing.strokes.append(decodeStroke(stroke, pointBudget));
    return drawing;
}

} // namespace brivalen
