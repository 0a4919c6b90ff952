/*
 * Starts the whole application with the app lock setting on and drives it through a fake platform.
 * One fake sets the scene phase; the other holds authentication requests until a test answers
 * them. Making the scene active leads to a pending request, and answering it with success unlocks
 * the application. The results are read from the covers over the windows, from the lock view's
 * widgets and from the menu actions.
 */
#include "app/lock/WindowCovers.h"
#include "app/lock/AppLockView.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/BrivalenCommands.h"
#include "app/shell/MainWindow.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Outcome = OwnerAuthenticationResult::Outcome;

class WindowCoversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the state is reset first, then the setting is written, then the
        // application is built, so that it starts locked. The menu test asserts the lock before
        // any phase change.
        test::resetShellState();
        AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
        auto fake =
            test::fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_root.path() + "/tmp");
        // Both pointers are taken before the platform is moved into the application, and the tests
        // steer the running application through them.
        m_phase = fake.phase;
        m_authenticator = fake.authenticator;
        m_app = std::make_unique<BrivalenApp>(std::move(fake.platform));
        ASSERT_TRUE(m_app->start({QStringLiteral("brivalen")}));
        m_window = m_app->mainWindows().constFirst();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
    }

    // Destroys the application while the temporary folder its paths point into still exists.
    void TearDown() override { m_app.reset(); }

    QTemporaryDir m_root;
    test::FakeScenePhaseSource *m_phase = nullptr;
    test::FakeAuthenticator *m_authenticator = nullptr;
    std::unique_ptr<BrivalenApp> m_app;
    MainWindow *m_window = nullptr;
};

TEST_F(WindowCoversTest, LockCoversEveryWindowAndSwallowsItsInput)
{
    auto *editor = new QLineEdit(m_window->content());
    editor->show();
    // This dialog is open before the scene becomes active; the one named later covers the opposite
    // case.
    QDialog preview(m_window);
    preview.setWindowTitle(QStringLiteral("Aperçu"));
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));

    m_phase->set(ScenePhase::active);
    ASSERT_EQ(m_app->appLock().cover(), AppLockCover::lock);
    WindowCovers &covers = m_app->covers();
    ASSERT_NE(covers.coverOf(m_window), nullptr);
    ASSERT_NE(covers.coverOf(&preview), nullptr);
    EXPECT_NE(qobject_cast<AppLockView *>(covers.coverOf(m_window)), nullptr);
    // rect() starts at (0, 0), so equality puts the cover at the window's origin with the window's
    // full size.
    EXPECT_EQ(covers.coverOf(m_window)->geometry(), m_window->rect());

    // Typing into the window behind the lock reaches nothing.
    editor->setFocus();
    // The key events are sent straight to the editor, whichever widget has the focus, so an empty
    // text means that they were stopped on the way.
    QTest::keyClicks(editor, QStringLiteral("secret"));
    EXPECT_TRUE(editor->text().isEmpty());

    // A window opened while locked is covered as soon as it shows.
    QDialog later(m_window);
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    EXPECT_NE(covers.coverOf(&later), nullptr);

    // A popup is no window to cover.
    QMenu popup;
    popup.addAction(QStringLiteral("x"));
    // popup() returns at once, unlike exec(), so the check runs while the menu is open.
    popup.popup(QPoint(10, 10));
    EXPECT_EQ(covers.coverOf(&popup), nullptr);
    popup.close();

    // Unlocking removes every cover.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return m_authenticator->pending.size() == size_t(1); }));
    // The request arrives some time after the phase change, hence the wait above. The answer takes
    // effect before it returns, so the covers are checked without waiting.
    m_authenticator->answer(Outcome::success);
    EXPECT_EQ(covers.coverOf(m_window), nullptr);
    EXPECT_EQ(covers.coverOf(&preview), nullptr);
    // The same editor and the same way of typing now work, which ties the earlier empty text to
    // the lock.
    QTest::keyClicks(editor, QStringLiteral("ok"));
    EXPECT_EQ(editor->text(), QStringLiteral("ok"));
}

TEST_F(WindowCoversTest, LockScreenShowsTheFailureAndDisablesUnlockWhileAsking)
{
    m_phase->set(ScenePhase::active);
    // The cast gives null both for a missing cover and for a cover of another type.
    auto *view = qobject_cast<AppLockView *>(m_app->covers().coverOf(m_window));
    ASSERT_NE(view, nullptr);
    auto *title = view->findChild<QLabel *>(QStringLiteral("appLockView.title"));
    auto *error = view->findChild<QLabel *>(QStringLiteral("appLockView.error"));
    auto *unlock = view->findChild<QPushButton *>(QStringLiteral("appLockView.unlock"));
    ASSERT_TRUE(title && error && unlock);
    EXPECT_EQ(title->text(), QStringLiteral("Brivalen est verrouillé"));
    EXPECT_EQ(unlock->text(), QStringLiteral("Déverrouiller"));
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return m_authenticator->pending.size() == size_t(1); }));
    EXPECT_FALSE(unlock->isEnabled());
    m_authenticator->answer(Outcome::failure, QStringLiteral("Mot de passe incorrect."));
    EXPECT_TRUE(unlock->isEnabled());
    // isVisibleTo() asks about the label relative to the view, so the check does not depend on the
    // windows around it.
    EXPECT_TRUE(error->isVisibleTo(view));
    EXPECT_EQ(error->text(), QStringLiteral("Mot de passe incorrect."));

    QTest::mouseClick(unlock, Qt::LeftButton);
    // The failed request has left the list: the click brings the size back to 1, where a leftover
    // would make it 2. No wait is needed, as the click asks at once.
    ASSERT_EQ(m_authenticator->pending.size(), size_t(1));
    m_authenticator->answer(Outcome::success);
    EXPECT_FALSE(m_app->appLock().isLocked());
}

TEST_F(WindowCoversTest, EveryMenuActionIsDisabledWhileLocked)
{
    BrivalenCommands &menus = m_app->menus();
    ASSERT_TRUE(m_app->appLock().isLocked());
    // The application keeps the menus' states itself: nothing here refreshes them.
    for (QAction *action : menus.actions()) {
        SCOPED_TRACE(action->objectName().toStdString());
        // One comparison states both halves of the rule: quitting stays enabled and every other
        // action is disabled.
        EXPECT_EQ(action->isEnabled(), action->objectName() == QLatin1String("menu.quit"));
    }
    m_phase->set(ScenePhase::active);
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return m_authenticator->pending.size() == size_t(1); }));
    m_authenticator->answer(Outcome::success);
    // Quick capture stays hidden (and so disabled) while no view presents it.
    EXPECT_TRUE(menus.action(QStringLiteral("menu.places"))->isEnabled());
    EXPECT_TRUE(menus.action(QStringLiteral("menu.importAudio"))->isEnabled());
    EXPECT_TRUE(menus.action(QStringLiteral("menu.help"))->isEnabled());
}

} // namespace
} // namespace brivalen
