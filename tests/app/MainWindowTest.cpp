/*
 * Checks that the main window is exposed on screen under its title, then accepts a close request
 * and is no longer visible.
 */
#include "app/shell/MainWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(MainWindow, OpensWithItsTitleAndCloses)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Brivalen"));
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace brivalen
