#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <stdexcept>

namespace brivalen {

// A colour in the sRGB space, components nominally from 0 to 1 (extended-range values are kept).
struct DrawingColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const DrawingColor &) const = default;
};

// An affine transform (x' = a x + c y + tx, y' = b x + d y + ty).
struct DrawingTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    QPointF map(const QPointF &point) const
    {
        return {a * point.x() + c * point.y() + tx, b * point.x() + d * point.y() + ty};
    }
    bool operator==(const DrawingTransform &) const = default;
};

// The tool a stroke was drawn with and its colour.
struct DrawingInk {
    enum class Type { pen, pencil, marker };

    Type type = Type::pen;
    DrawingColor color;

    bool operator==(const DrawingInk &) const = default;
};

// One sampled point of a stroke's path, in the stroke's own coordinates (y grows downwards).
struct DrawingStrokePoint {
    QPointF location;
    double timeOffset = 0; // seconds since the stroke's creation
    QSizeF size;           // the pen's footprint, in points
    double opacity = 1;
    double force = 1;
    double azimuth = 0;                       // radians
    double altitude = 1.57079632679489661923; // radians, pi/2 = upright

    bool operator==(const DrawingStrokePoint &) const = default;
};

struct DrawingStroke {
    DrawingInk ink;
    QList<DrawingStrokePoint> points;
    QDateTime createdAt;
    DrawingTransform transform;

    // The area the stroke covers: every mapped point grown by half its footprint. Points whose
    // mapped location is not finite are left out; nothing when none remains.
    std::optional<QRectF> renderBounds() const;
    bool operator==(const DrawingStroke &) const = default;
};

// Bytes that are not a drawing's data representation (malformed, unknown version, over a limit).
class DrawingDecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A handwritten drawing: ordered strokes. Its data representation is CBOR (RFC 8949), versioned:
//   { "format": "brivalen-drawing", "version": 1,
//     "strokes": [ { "ink": "pen"|"pencil"|"marker", "color": [r, g, b, a],
//                    "created": seconds since 1970 (float), "transform": [a, b, c, d, tx, ty],
//                    "points": [ [x, y, t, width, height, opacity, force, azimuth, altitude] ] } ]
//                    }
// Readers refuse other versions, unknown ink types, wrong shapes, non-finite numbers and anything
// over the limits below.
class Drawing {
public:
    static constexpr int formatVersion = 1;
    static constexpr qsizetype maximumBytes = 32 * 1024 * 1024;
    static constexpr qsizetype maximumStrokes = 20000;
    static constexpr qsizetype maximumPointsPerStroke = 100000;
    static constexpr qsizetype maximumPoints = 1000000;

    QList<DrawingStroke> strokes;

    bool isEmpty() const { return strokes.isEmpty(); }
    // The rectangle enclosing the rendered strokes; nothing when no stroke has a finite point.
    std::optional<QRectF> bounds() const;

    QByteArray dataRepresentation() const;
    // Throws DrawingDecodingError.
    static Drawing fromDataRepresentation(const QByteArray &bytes);

    bool operator==(const Drawing &) const = default;
};

} // namespace brivalen
