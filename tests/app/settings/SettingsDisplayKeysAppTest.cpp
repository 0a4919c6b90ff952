#include "app/settings/SettingsView.h"
#include "app/shell/MainWindow.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace brivalen::test {
namespace {

// Réglages › Affichage as the application opens it, worked with the keyboard.
class SettingsDisplayKeysAppTest : public LibraryAppFixture {
protected:
    void SetUp() override
    {
        LibraryAppFixture::SetUp();
        m_window = m_app->openSettings();
        ASSERT_TRUE(m_window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        m_view = m_window->findChild<SettingsView *>();
        ASSERT_TRUE(m_view);
        m_view->selectCategory(MacSettingsCategory::appearance);
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        AppSettings::shared().remove(QLatin1String(AppSettings::textSize));
        AppSettings::shared().remove(QLatin1String(AppSettings::appearance));
        LibraryAppFixture::TearDown();
    }

    QComboBox *picker(const QString &name) { return m_view->page()->findChild<QComboBox *>(name); }

    QWidget *m_window = nullptr;
    SettingsView *m_view = nullptr;
};

// Each arrow key moves the picker that has the focus one choice on, whether or not the choice
// makes the page again (a text size does, for its new fonts): three presses from the system's
// size reach the largest, and the page shown stays the same.
TEST_F(SettingsDisplayKeysAppTest, ThePickersKeepTheFocusThroughArrowKeys)
{
    const struct {
        const char *name;
        const char *key;
        const char *last;
    } pickers[] = {
        {"settings.appearance", AppSettings::appearance, "dark"},
        {"settings.textSize", AppSettings::textSize, "accessible"},
    };
    for (const auto &row : pickers) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        ASSERT_TRUE(picker(name));
        picker(name)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(
            brivalen::test::waitFor([&] { return QApplication::focusWidget() == picker(name); }));
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCoreApplication::processEvents();
            ASSERT_TRUE(QApplication::focusWidget());
            EXPECT_EQ(QApplication::focusWidget()->objectName(), name) << "after press " << press;
        }
        EXPECT_EQ(AppSettings::shared().string(QLatin1String(row.key)), QLatin1String(row.last));
        EXPECT_EQ(m_view->page()->objectName(), QStringLiteral("settings.page.appearance"));
    }
}

} // namespace
} // namespace brivalen::test
