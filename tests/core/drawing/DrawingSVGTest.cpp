/*
 * Checks the text that drawingSVG() writes for small drawings whose numbers can be worked out by
 * hand. The helpers build strokes from points, and svg() turns the optional result into a string
 * that the tests compare whole or search for one attribute. The cases fix how bounds, widths,
 * colours and transforms become SVG numbers, and which input gives no document.
 */
#include "core/drawing/DrawingSVG.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace brivalen;

namespace {

DrawingStrokePoint point(double x, double y, double width = 3)
{
    DrawingStrokePoint p;
    p.location = {x, y};
    p.size = {width, width};
    return p;
}

DrawingStroke stroke(QList<DrawingStrokePoint> points, DrawingColor color = {})
{
    DrawingStroke s;
    s.ink.color = color;
    s.points = std::move(points);
    return s;
}

QString svg(const Drawing &drawing)
{
    const std::optional<QByteArray> bytes = drawingSVG(drawing);
    return bytes ? QString::fromUtf8(*bytes) : QStringLiteral("<none>");
}

} // namespace

TEST(DrawingSVGTest, WritesTheDocumentOnOneLine)
{
    Drawing drawing;
    drawing.strokes = {stroke({point(15, 25, 10), point(105, 65, 10)}, {0, 0, 0, 1})};
    // Half of each width goes around the points, so x runs from 10 to 110 and y from 20 to 70. The
    // view box adds 8 on each side: 10 - 8 = 2, 20 - 8 = 12, 100 + 16 = 116, 50 + 16 = 66.
    EXPECT_EQ(svg(drawing),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"2.00 12.00 116.00 66.00\">"
              "<g fill=\"none\" stroke-linejoin=\"round\" stroke-linecap=\"round\">"
              "<polyline points=\"15.00,25.00 105.00,65.00\" stroke=\"rgb(0,0,0)\" "
              "stroke-width=\"10.00\"/></g></svg>");
    // The same bytes through the stored form.
    EXPECT_EQ(drawingSVG(drawing.dataRepresentation()), drawingSVG(drawing));
}

TEST(DrawingSVGTest, OnePointIsWrittenTwice)
{
    Drawing drawing{{stroke({point(1, 2)})}};
    EXPECT_TRUE(svg(drawing).contains("points=\"1.00,2.00 1.00,2.00\""));
}

TEST(DrawingSVGTest, WidthIsTheMeanOfPointWidthsEachAtLeastAFloor)
{
    Drawing drawing{{stroke({point(0, 0, 0.1), point(1, 1, 0.1), point(2, 2, 1.0)})}};
    // The floor of 0.4 applies before the mean: (0.4 + 0.4 + 1.0) / 3 = 0.60. The raw widths would
    // give 0.40.
    EXPECT_TRUE(svg(drawing).contains("stroke-width=\"0.60\""));
}

TEST(DrawingSVGTest, ColourIsClampedAndTruncated)
{
    Drawing drawing{{stroke({point(0, 0), point(4, 4)}, {1.2, -0.1, 0.5, 1})}};
    // 0.5 * 255 = 127.5 loses its fraction rather than rounding to 128.
    EXPECT_TRUE(svg(drawing).contains("stroke=\"rgb(255,0,127)\""));
    drawing.strokes.first().ink.color = {qQNaN(), 1, 0, 1};
    EXPECT_TRUE(svg(drawing).contains("stroke=\"rgb(0,255,0)\""));
}

TEST(DrawingSVGTest, TransformIsAppliedToPoints)
{
    DrawingStroke s = stroke({point(1, 2)});
    s.transform = {2, 0, 0, 3, 10, 20};
    // x = 2 * 1 + 10 = 12 and y = 3 * 2 + 20 = 26.
    EXPECT_TRUE(svg(Drawing{{s}}).contains("points=\"12.00,26.00 12.00,26.00\""));
}

TEST(DrawingSVGTest, PointBudgetCutsTheDrawing)
{
    QList<DrawingStrokePoint> many;
    many.fill(point(1, 1), 30000);
    Drawing drawing{{stroke(many), stroke(many), stroke(many)}};
    const QString text = svg(drawing);
    EXPECT_EQ(text.count(QStringLiteral("<polyline")), 2);
    const qsizetype second =
        text.indexOf(QStringLiteral("<polyline"), 10 + text.indexOf("<polyline"));
    const QString secondPoints = text.mid(second).section('"', 1, 1);
    // The budget of 50000 points is shared by the whole drawing: the first stroke uses 30000, the
    // second gets the 20000 left, and the third has no element at all.
    EXPECT_EQ(secondPoints.split(' ').size(), 20000);
}

TEST(DrawingSVGTest, NonFinitePointsAreDroppedAndEmptyStrokesLeftOut)
{
    DrawingStrokePoint badWidth = point(3, 3);
    badWidth.size = {qInf(), qInf()};
    Drawing drawing{{stroke({badWidth})}};
    // The location is finite, so it still gives bounds, with no footprint: 3 - 8 = -5, and 16
    // across. The document is therefore written, but without a polyline.
    EXPECT_EQ(svg(drawing), "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-5.00 -5.00 "
                            "16.00 16.00\"><g fill=\"none\" stroke-linejoin=\"round\" "
                            "stroke-linecap=\"round\"></g></svg>");

    DrawingStroke infinite = stroke({point(qInf(), 0), point(4, 4)});
    EXPECT_TRUE(svg(Drawing{{infinite}}).contains("points=\"4.00,4.00 4.00,4.00\""));
}

TEST(DrawingSVGTest, NothingForUnrenderableInput)
{
    EXPECT_EQ(drawingSVG(QByteArray()), std::nullopt);
    EXPECT_EQ(drawingSVG(QByteArray("not a drawing")), std::nullopt);
    EXPECT_EQ(drawingSVG(Drawing()), std::nullopt);
    EXPECT_EQ(drawingSVG(Drawing{{stroke({})}}), std::nullopt);
    EXPECT_EQ(drawingSVG(Drawing{{stroke({point(qQNaN(), 1)})}}), std::nullopt);
}

TEST(DrawingSVGTest, NumbersIgnoreTheProcessLocale)
{
    // A French locale writes a decimal comma, which would split a coordinate in two. The result is
    // null when that locale is not installed; nothing has changed then, and nothing is put back.
    const char *previous = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    Drawing drawing{{stroke({point(1234.5, -0.25)})}};
    const QString text = svg(drawing);
    if (previous)
        std::setlocale(LC_NUMERIC, "C");
    EXPECT_TRUE(text.contains("points=\"1234.50,-0.25 1234.50,-0.25\"")) << qPrintable(text);
}
