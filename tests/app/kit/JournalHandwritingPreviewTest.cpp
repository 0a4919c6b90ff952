#include "app/kit/JournalHandwritingPreview.h"
#include "core/drawing/Drawing.h"

#include <QLabel>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

QByteArray drawingOf(QList<QList<QPointF>> lines, DrawingColor ink = {0, 0, 0, 1})
{
    Drawing drawing;
    for (const QList<QPointF> &points : lines) {
        DrawingStroke stroke;
        stroke.ink.color = ink;
        stroke.createdAt = QDateTime(QDate(2025, 6, 12), QTime(9, 0), QTimeZone::utc());
        for (const QPointF &point : points) {
            DrawingStrokePoint sample;
            sample.location = point;
            sample.size = {2, 2};
            stroke.points.append(sample);
        }
        drawing.strokes.append(stroke);
    }
    return drawing.dataRepresentation();
}

TEST(JournalHandwritingPreviewTest, ADrawingIsAPictureThatKeepsItsProportions)
{
    // Twice as wide as high: the picture follows its width, within the height limit.
    JournalHandwritingPreview wide(drawingOf({{{0, 0}, {400, 200}}}));
    ASSERT_TRUE(wide.isReadable());
    EXPECT_FALSE(wide.findChild<QLabel *>(QStringLiteral("journal.handwriting.unreadable")));
    const int inner = 300 - 2 * JournalHandwritingPreview::padding;
    const QRectF picture = wide.pictureRect();
    EXPECT_NEAR(wide.heightForWidth(300) - 2 * JournalHandwritingPreview::padding,
                inner * picture.height() / picture.width(), 2);
    // A tall one never grows past the limit.
    JournalHandwritingPreview tall(drawingOf({{{0, 0}, {10, 3000}}}));
    EXPECT_EQ(tall.heightForWidth(300), JournalHandwritingPreview::largestHeight);
    EXPECT_LE(tall.maximumHeight(), JournalHandwritingPreview::largestHeight);

    tall.resize(300, 200);
    const QImage image = tall.grab().toImage();
    EXPECT_EQ(image.pixelColor(150, 4), QColor(Qt::white));
}

TEST(JournalHandwritingPreviewTest, ThePictureIsTheCanvasDrawingOfTheStrokesAroundTheirBounds)
{
    // A red horizontal line: the preview shows it in its own colour, across the card's middle.
    JournalHandwritingPreview preview(drawingOf({{{0, 100}, {400, 100}}}, {1, 0, 0, 1}));
    ASSERT_TRUE(preview.isReadable());
    const QRectF rect = preview.pictureRect();
    EXPECT_LT(rect.left(), -JournalHandwritingPreview::margin + 0.1);
    EXPECT_GT(rect.right(), 400 + JournalHandwritingPreview::margin - 0.1);
    preview.resize(300, preview.heightForWidth(300));
    const QImage image = preview.grab().toImage();
    const QColor middle = image.pixelColor(150, image.height() / 2);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 80);
    // Off the line the card stays white.
    EXPECT_EQ(image.pixelColor(150, JournalHandwritingPreview::padding - 2), QColor(Qt::white));
}

TEST(JournalHandwritingPreviewTest, ThePictureScaleKeepsItsLongSideWithinTheLimit)
{
    struct Case {
        QSizeF size;
        double scale;
    };
    for (const Case &c : {Case{{700, 350}, 2}, Case{{2800, 100}, 0.5}, Case{{1, 0.5}, 2},
                          Case{{0, 0}, 2}, Case{{100, 1400}, 1}}) {
        EXPECT_DOUBLE_EQ(JournalHandwritingPreview::scaleFor(QRectF(QPointF(-5, 3), c.size)),
                         c.scale)
            << c.size.width() << "x" << c.size.height();
    }
    // A drawing far wider than the limit gives a picture at most that many pixels wide.
    JournalHandwritingPreview wide(drawingOf({{{0, 0}, {5000, 10}}}));
    ASSERT_TRUE(wide.isReadable());
    EXPECT_LT(wide.pictureScale(), 0.3);
}

TEST(JournalHandwritingPreviewTest, WhatIsNoDrawingSaysItCannotBeRead)
{
    for (const QByteArray &bytes : {QByteArray("pas un dessin"), drawingOf({})}) {
        JournalHandwritingPreview preview(bytes);
        EXPECT_FALSE(preview.isReadable());
        auto *label = preview.findChild<QLabel *>(QStringLiteral("journal.handwriting.unreadable"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), QStringLiteral("Note manuscrite illisible"));
    }
}

} // namespace
} // namespace brivalen
