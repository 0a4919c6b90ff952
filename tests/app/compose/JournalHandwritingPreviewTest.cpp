#include "app/compose/JournalHandwritingPreview.h"
#include "core/drawing/Drawing.h"

#include <QLabel>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

QByteArray drawingOf(QList<QList<QPointF>> lines)
{
    Drawing drawing;
    for (const QList<QPointF> &points : lines) {
        DrawingStroke stroke;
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
    EXPECT_NEAR(wide.heightForWidth(300) - 2 * JournalHandwritingPreview::padding, inner / 2, 6);
    // A tall one never grows past the limit.
    JournalHandwritingPreview tall(drawingOf({{{0, 0}, {10, 3000}}}));
    EXPECT_EQ(tall.heightForWidth(300), JournalHandwritingPreview::largestHeight);
    EXPECT_LE(tall.maximumHeight(), JournalHandwritingPreview::largestHeight);

    tall.resize(300, 200);
    const QImage image = tall.grab().toImage();
    EXPECT_EQ(image.pixelColor(150, 4), QColor(Qt::white));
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
