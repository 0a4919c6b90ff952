#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QComboBox>
#include <QPointer>

namespace brivalen::test {
namespace {

using SettingsWindowTest = LibraryAppFixture;

TEST_F(SettingsWindowTest, EscapeClosesTheSettings)
{
    QPointer<SettingsWindow> settings = m_app->openSettings();
    ASSERT_TRUE(settings);
    settings->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
    // From a picker that has the focus, its list closed: the key reaches the window.
    auto *quality = settings->findChild<QComboBox *>(QStringLiteral("settings.audioProfile"));
    ASSERT_TRUE(quality);
    quality->setFocus();
    QTest::keyClick(quality, Qt::Key_Escape);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !settings || !settings->isVisible(); }));
    EXPECT_TRUE(m_window->isVisible());
}

} // namespace
} // namespace brivalen::test
