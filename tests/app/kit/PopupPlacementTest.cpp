/*
 * Compares the point popupPosition returns with exact coordinates, for a screen at the origin and
 * for one that starts lower. The table rows also require the whole popup rectangle to lie inside
 * the screen.
 */
#include "app/kit/PopupPlacement.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(PopupPlacementTest, APopupOpensBesideItsAnchorAndInsideTheScreen)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize popup(300, 200);
    struct Case {
        const char *name;
        QRect anchor;
        bool trailing;
        QPoint expected;
    };
    // With trailing set, the right edges line up: the anchor ends at 530, so x is 530 - 300 = 230.
    // Near the bottom, 730 + 200 passes 800, so y becomes 700 - 200 = 500.
    const Case cases[] = {
        {"below, leading edges aligned", {100, 100, 30, 30}, false, {100, 130}},
        {"below, trailing edges aligned", {500, 100, 30, 30}, true, {230, 130}},
        {"above when there is no room below", {100, 700, 30, 30}, false, {100, 500}},
        {"pushed left at the screen's right edge", {1260, 100, 20, 20}, false, {980, 120}},
        {"pushed right at the screen's left edge", {10, 100, 20, 20}, true, {0, 120}},
        {"at the top right corner", {1250, 0, 30, 24}, true, {980, 24}},
    };
    for (const Case &c : cases) {
        const QPoint placed = popupPosition(popup, c.anchor, screen, c.trailing);
        EXPECT_EQ(placed, c.expected) << c.name;
        EXPECT_TRUE(screen.contains(QRect(placed, popup))) << c.name;
    }
    // A screen whose top is not at 0 (a panel above, a second screen): still inside it.
    const QRect lower(0, 800, 1280, 800);
    EXPECT_EQ(popupPosition(popup, QRect(100, 1580, 30, 20), lower, false), QPoint(100, 1380));
}

} // namespace
} // namespace brivalen
