/*
 * Checks the stored form of a drawing in both directions, and the rectangle that bounds() computes
 * from its strokes. sampleDrawing() gives a valid drawing; validRoot() encodes it and parses it
 * again as a CBOR map, so that a test can spoil one field and encode the rest unchanged. Whatever
 * is wrong with the bytes, decoding has to end in a DrawingDecodingError.
 */
#include "core/drawing/Drawing.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

DrawingStrokePoint strokePoint(double x, double y, double width = 3)
{
    DrawingStrokePoint p;
    p.location = {x, y};
    p.size = {width, width};
    p.timeOffset = 0.25;
    p.force = 0.5;
    return p;
}

Drawing sampleDrawing()
{
    Drawing drawing;
    DrawingStroke first;
    first.ink = {DrawingInk::Type::pencil, {0.1, 0.2, 0.3, 0.5}};
    // The 123 milliseconds show whether the stored date keeps more than whole seconds. The second
    // stroke leaves its date and transform at their defaults, so the round trip covers both set
    // and unset values.
    first.createdAt = QDateTime::fromMSecsSinceEpoch(1709647629123, Qt::UTC);
    first.transform = {2, 0, 0, 2, 10, -4};
    first.points = {strokePoint(1, 2), strokePoint(3.5, 4.25, 1)};
    DrawingStroke second;
    second.ink = {DrawingInk::Type::marker, {1, 0, 0, 1}};
    second.points = {strokePoint(-7, 8)};
    drawing.strokes = {first, second};
    return drawing;
}

QByteArray encode(const QCborMap &map)
{
    return QCborValue(map).toCbor();
}

QCborMap validRoot()
{
    return QCborValue::fromCbor(sampleDrawing().dataRepresentation()).toMap();
}

} // namespace

TEST(DrawingTest, DataRepresentationRoundTrips)
{
    const Drawing drawing = sampleDrawing();
    const QByteArray bytes = drawing.dataRepresentation();
    EXPECT_EQ(Drawing::fromDataRepresentation(bytes), drawing);
    EXPECT_EQ(Drawing::fromDataRepresentation(Drawing().dataRepresentation()), Drawing());
}

TEST(DrawingTest, BoundsEncloseMappedPointsAndTheirFootprint)
{
    Drawing drawing;
    DrawingStroke stroke;
    stroke.points = {strokePoint(15, 25, 10), strokePoint(105, 65, 10)};
    drawing.strokes = {stroke};
    ASSERT_TRUE(drawing.bounds());
    // Each point reaches half its width, 5, in every direction: 15 - 5 = 10 and 25 - 5 = 20 for
    // the corner, 105 + 5 = 110 and 65 + 5 = 70 for the opposite one.
    EXPECT_EQ(*drawing.bounds(), QRectF(10, 20, 100, 50));

    stroke.transform = {1, 0, 0, 1, 100, 0};
    drawing.strokes.append(stroke);
    // The copy moved by 100 covers x from 110 to 210. United with the first stroke's 10 to 110,
    // that makes a width of 200 and the same height.
    EXPECT_EQ(*drawing.bounds(), QRectF(10, 20, 200, 50));

    EXPECT_FALSE(Drawing().bounds());
    DrawingStroke empty;
    // A stroke without points adds no rectangle, not even an empty one at the origin.
    EXPECT_FALSE(Drawing{{empty}}.bounds());
}

TEST(DrawingTest, RefusesMalformedInput)
{
    struct Row {
        const char *name;
        QByteArray bytes;
    };
    QCborMap wrongVersion = validRoot();
    wrongVersion.insert(QStringLiteral("version"), 2);
    QCborMap wrongFormat = validRoot();
    wrongFormat.insert(QStringLiteral("format"), QStringLiteral("other"));
    QCborMap badInk = validRoot();
    {
        // Qt's CBOR containers are values: toArray() and toMap() give copies. Each level changed
        // has to be stored back into its parent, or the encoded bytes would still be the valid
        // ones.
        QCborArray strokes = badInk.value(QStringLiteral("strokes")).toArray();
        QCborMap stroke = strokes.at(0).toMap();
        stroke.insert(QStringLiteral("ink"), QStringLiteral("crayon"));
        strokes[0] = stroke;
        badInk.insert(QStringLiteral("strokes"), strokes);
    }
    QCborMap shortPoint = validRoot();
    {
        QCborArray strokes = shortPoint.value(QStringLiteral("strokes")).toArray();
        QCborMap stroke = strokes.at(0).toMap();
        stroke.insert(QStringLiteral("points"), QCborArray{QCborArray{1.0, 2.0}});
        strokes[0] = stroke;
        shortPoint.insert(QStringLiteral("strokes"), strokes);
    }
    QCborMap nanColor = validRoot();
    {
        QCborArray strokes = nanColor.value(QStringLiteral("strokes")).toArray();
        QCborMap stroke = strokes.at(0).toMap();
        stroke.insert(QStringLiteral("color"), QCborArray{qQNaN(), 0.0, 0.0, 1.0});
        strokes[0] = stroke;
        nanColor.insert(QStringLiteral("strokes"), strokes);
    }
    QByteArray truncated = sampleDrawing().dataRepresentation();
    truncated.chop(3);
    // The length is given because a plain C string would stop at the zero byte and append nothing.
    // That byte is a complete CBOR integer, so the decoder has to notice that input remains after
    // the root.
    QByteArray trailing = sampleDrawing().dataRepresentation() + QByteArray("\x00", 1);
    // An array that claims 2^32 elements in a few bytes.
    const QByteArray hugeCount("\xa3\x66"
                               "format\x70"
                               "brivalen-drawing\x67version\x01\x67strokes"
                               "\x9a\xff\xff\xff\xff");
    // Each 0x81 opens an array of one element and the last byte is the innermost value. The input
    // is therefore complete CBOR, 5000 levels deep, and must be refused without exhausting the
    // stack.
    QByteArray deep;
    for (int i = 0; i < 5000; ++i)
        deep.append('\x81');
    deep.append('\x00');

    const Row rows[] = {
        {"empty", QByteArray()},
        {"not cbor", QByteArray("\xff\xff\xff", 3)},
        {"array root", QCborValue(QCborArray{1, 2}).toCbor()},
        {"wrong version", encode(wrongVersion)},
        {"wrong format", encode(wrongFormat)},
        {"unknown ink", encode(badInk)},
        {"short point", encode(shortPoint)},
        {"nan colour", encode(nanColor)},
        {"truncated", truncated},
        {"trailing bytes", trailing},
        {"huge count", hugeCount},
        {"deep nesting", deep},
        {"oversized", QByteArray(Drawing::maximumBytes + 1, '\0')},
    };
    for (const Row &row : rows) {
        // The rows share one expectation, so this name is what tells which input failed.
        SCOPED_TRACE(row.name);
        EXPECT_THROW(Drawing::fromDataRepresentation(row.bytes), DrawingDecodingError);
    }
}

TEST(DrawingTest, RefusesTooManyPoints)
{
    Drawing drawing;
    DrawingStroke stroke;
    stroke.points.fill(strokePoint(1, 1), Drawing::maximumPointsPerStroke + 1);
    drawing.strokes = {stroke};
    EXPECT_THROW(Drawing::fromDataRepresentation(drawing.dataRepresentation()),
                 DrawingDecodingError);
    // The limit is inclusive: with one point removed the stroke holds exactly
    // maximumPointsPerStroke and is accepted.
    drawing.strokes.first().points.removeLast();
    EXPECT_EQ(Drawing::fromDataRepresentation(drawing.dataRepresentation()).strokes.size(), 1);
}
