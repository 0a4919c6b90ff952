#include "app/compose/JournalPhotoStrip.h"
#include "tests/app/compose/ComposeFixtures.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(JournalPhotoStripTest, AnUndecodablePhotoGetsNoCellAndTheOthersKeepTheirNumbers)
{
    JournalPhotoStrip strip;
    strip.setPhotos({test::markedJpeg({300, 200}), "abîmé", test::markedJpeg({200, 300})});
    strip.resize(300, strip.heightForWidth(300));
    ASSERT_EQ(strip.cells().size(), 2);
    EXPECT_EQ(strip.cells()[0]->accessibleName(), QStringLiteral("Photo 1 sur 3"));
    EXPECT_EQ(strip.cells()[1]->accessibleName(), QStringLiteral("Photo 3 sur 3"));
    EXPECT_EQ(strip.cells()[1]->position(), 2);

    QSignalSpy inserted(&strip, &JournalPhotoStrip::insertRequested);
    QSignalSpy removed(&strip, &JournalPhotoStrip::removeRequested);
    strip.cells()[1]->insertAction()->trigger();
    EXPECT_EQ(inserted.first().first().toInt(), 2);
    strip.cells()[0]->removeAction()->trigger();
    ASSERT_TRUE(removed.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(removed.first().first().toByteArray(), test::markedJpeg({300, 200}));
}

TEST(JournalPhotoStripTest, ThumbnailsAreSquareCutsAndCellsFitTheWidth)
{
    const QImage panorama = JournalPhotoStrip::thumbnail(test::markedJpeg({1200, 300}), 100);
    EXPECT_EQ(panorama.size(), QSize(100, 100));
    // Filled, not letterboxed: the centre strip of the picture covers the whole square.
    EXPECT_GT(panorama.pixelColor(50, 2).green(), 200);
    EXPECT_GT(panorama.pixelColor(50, 97).green(), 200);
    EXPECT_TRUE(JournalPhotoStrip::thumbnail("rien", 100).isNull());

    const struct {
        int width;
        int columns;
        int cell;
    } rows[] = {{96, 1, 96}, {202, 2, 96}, {300, 2, 145}, {400, 3, 126}, {700, 6, 108}};
    for (const auto &row : rows) {
        const auto [columns, cell] = JournalPhotoStrip::gridMetrics(row.width);
        EXPECT_EQ(columns, row.columns) << row.width;
        EXPECT_EQ(cell, row.cell) << row.width;
    }
    EXPECT_EQ(JournalPhotoStrip::gridMetrics(150).second, 150);
}

} // namespace
} // namespace brivalen
