/*
 * Clicks the reminder box in the real settings window while the session bus has no notification
 * service, and checks that the box and the stored setting both stay off and that one warning is
 * shown. The application runs on a fake platform whose notifications are replaced by
 * DesktopNotifications, bound to a bus started for this test. Shared state is reset before the
 * application starts.
 */
#include "app/kit/WarningRow.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/settings/SettingsView.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/BrivalenCommands.h"
#include "app/shell/MainWindow.h"
#include "platform/shell/DesktopNotifications.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/KeyringSession.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace brivalen {
namespace {

// The whole application with its own desktop notifications, on a session bus where no
// notification service runs.
TEST(DailyReminderWindowTest, WithNoNotificationServiceTheReminderStaysOffAndSaysWhy)
{
    test::KeyringSession session(test::KeyringSession::Keyring::absent);
    BRIVALEN_START_KEYRING_SESSION(session);
    const QString connection = QStringLiteral("daily-reminder-window-test");
    // A named connection to the session's own address, apart from QDBusConnection::sessionBus(),
    // which could reach a desktop where notifications do work.
    QDBusConnection bus = QDBusConnection::connectToBus(session.busAddress(), connection);
    ASSERT_TRUE(bus.isConnected());

    QTemporaryDir root;
    test::resetShellState();
    CaptureRequests::shared().setPending(std::nullopt);
    AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
    auto fake = test::fakePlatform(root.path() + QStringLiteral("/Brivalen"),
                                   root.path() + QStringLiteral("/tmp"));
    fake.platform.notifications = std::make_unique<DesktopNotifications>(bus);
    {
        auto app = std::make_unique<BrivalenApp>(std::move(fake.platform));
        ASSERT_TRUE(app->start({QStringLiteral("brivalen")}));
        ASSERT_TRUE(app->menus().action(QStringLiteral("menu.settings")));
        app->menus().action(QStringLiteral("menu.settings"))->trigger();
        ASSERT_TRUE(brivalen::test::waitFor([&] { return app->settingsWindow() != nullptr; }));
        auto *settings = app->settingsWindow()->findChild<SettingsView *>();
        ASSERT_TRUE(settings);
        settings->selectCategory(MacSettingsCategory::writing);
        auto *reminder =
            settings->page()->findChild<QCheckBox *>(QStringLiteral("settings.reminder"));
        ASSERT_TRUE(reminder);
        // A QCheckBox reacts to clicks on its indicator and label, not across its full width, so
        // the click aims near the left edge at mid-height.
        QTest::mouseClick(reminder, Qt::LeftButton, {}, QPoint(6, reminder->height() / 2));

        EXPECT_FALSE(reminder->isChecked());
        EXPECT_FALSE(AppSettings::shared().boolean(QLatin1String(AppSettings::reminder)));
        QStringList warnings;
        for (WarningRow *row : settings->page()->findChildren<WarningRow *>()) {
            // isVisibleTo() tells whether the row is hidden within the page, whatever the state of
            // the window. Comparing the exact list below then rules out a second warning.
            if (row->isVisibleTo(settings->page()))
                warnings.append(row->message());
        }
        EXPECT_EQ(warnings, QStringList{QStringLiteral(
                                "Aucun service de notifications ne fonctionne sur cet "
                                "ordinateur : le rappel ne pourrait pas s'afficher.")});
    }
    // The block above has destroyed the application by now, so its notifications no longer use
    // this connection.
    QDBusConnection::disconnectFromBus(connection);
}

} // namespace
} // namespace brivalen
