#include "app/kit/SettingsForm.h"
#include "app/settings/SettingsView.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QComboBox>
#include <QLabel>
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

// The heading of the calendars page is written as the headings of the other pages: in their font,
// at their place from the page's corner.
TEST_F(SettingsWindowTest, TheCalendarsHeadingIsStyledAsTheOtherPagesHeadings)
{
    SettingsWindow *window = m_app->openSettings();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto *settings = window->findChild<SettingsView *>();
    ASSERT_TRUE(settings);
    const auto heading = [&](MacSettingsCategory category) -> QLabel * {
        settings->selectCategory(category);
        QCoreApplication::processEvents();
        QWidget *page = settings->page();
        if (auto *own = page->findChild<QLabel *>(QStringLiteral("settings.calendars.heading")))
            return own;
        const QList<SettingsSection *> sections = page->findChildren<SettingsSection *>();
        return sections.isEmpty() ? nullptr : sections.constFirst()->header();
    };
    QLabel *writing = heading(MacSettingsCategory::writing);
    ASSERT_TRUE(writing);
    const QFont font = writing->font();
    const QPoint place = writing->mapTo(settings->page(), QPoint(0, 0));
    QLabel *calendars = heading(MacSettingsCategory::calendars);
    ASSERT_TRUE(calendars);
    ASSERT_TRUE(calendars->isVisible());
    EXPECT_EQ(calendars->text(), QStringLiteral("Calendriers et tâches"));
    EXPECT_EQ(calendars->font().pointSizeF(), font.pointSizeF());
    EXPECT_EQ(calendars->font().pixelSize(), font.pixelSize());
    EXPECT_EQ(calendars->font().weight(), font.weight());
    EXPECT_EQ(calendars->mapTo(settings->page(), QPoint(0, 0)), place);
}

} // namespace
} // namespace brivalen::test
