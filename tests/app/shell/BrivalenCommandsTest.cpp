/*
 * Drives the menu bar filled by BrivalenCommands and the sheet made by ActivityView, checking what
 * reaches the handlers behind them. The menu tests publish handlers on a real window through
 * FocusedValues or change shared settings, then refresh the item states and trigger items by name.
 * Results are read back from those handlers, from the identifiers of the windows asked for, or
 * from the settings. Settings and language are shared by the process, so they are reset before and
 * after each test.
 */
#include "app/shell/BrivalenCommands.h"
#include "app/kit/ActivityView.h"
#include "app/services/AppCommands.h"
#include "app/services/AppLanguageState.h"
#include "app/services/AppSettings.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Action = AppCommands::Action;

class BrivalenCommandsTest : public ::testing::Test {
protected:
    // The reset comes before the menus are built, so that they start from known settings. The
    // window has to be active before a test body runs, because Qt matches a keyboard shortcut
    // against the active window and TextSizeSteps sends one.
    void SetUp() override
    {
        test::resetShellState();
        m_menus = std::make_unique<BrivalenCommands>(
            m_commands, [this](const QString &identifier) { m_opened.append(identifier); });
        m_menus->populate(m_window.menuBar());
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }
    void TearDown() override { test::resetShellState(); }

    QAction *action(const char *name) { return m_menus->action(QLatin1String(name)); }
    // States are recomputed first, so that the check uses what is published at this moment. A
    // disabled item is skipped silently: a test notices it by a missing result, not by a failure
    // here.
    void trigger(const char *name)
    {
        m_menus->updateStates();
        if (action(name)->isEnabled())
            action(name)->trigger();
    }

    AppCommands m_commands;
    QMainWindow m_window;
    QStringList m_opened;
    // Declared last and so destroyed first: its callback appends to m_opened, which has to outlive
    // it.
    std::unique_ptr<BrivalenCommands> m_menus;
};

TEST_F(BrivalenCommandsTest, ItemsReachTheFocusedWindow)
{
    QList<Action> sent;
    FocusedValues *values = FocusedValues::of(&m_window);
    m_menus->updateStates();
    // No library window published: creating is disabled, sending does nothing.
    EXPECT_FALSE(action("menu.write")->isEnabled());
    EXPECT_FALSE(action("menu.record")->isEnabled());
    EXPECT_FALSE(action("menu.save")->isEnabled());
    EXPECT_TRUE(action("menu.quickCapture")->isEnabled());

    values->publishWorkspace(JournalWorkspaceCommand{[&](Action a) { sent.append(a); }, true});
    trigger("menu.write");
    trigger("menu.record");
    trigger("menu.find");
    trigger("menu.searchEverywhere");
    trigger("menu.trash");
    EXPECT_EQ(sent, (QList<Action>{Action::write, Action::record, Action::search, Action::search,
                                   Action::trash}));

    values->publishWorkspace(JournalWorkspaceCommand{[&](Action a) { sent.append(a); }, false});
    m_menus->updateStates();
    EXPECT_FALSE(action("menu.newPage")->isEnabled());

    // A compose view's commands take precedence.
    int recorded = 0, found = 0, saved = 0;
    values->publish(FocusedValues::Key::record, JournalCommand{[&] { ++recorded; }});
    values->publish(FocusedValues::Key::find, JournalCommand{[&] { ++found; }});
    values->publish(FocusedValues::Key::save, JournalCommand{[&] { ++saved; }});
    // Emptied so that the isEmpty() check below proves the three triggers went to the counters and
    // not to the workspace handler as well.
    sent.clear();
    trigger("menu.record");
    trigger("menu.find");
    trigger("menu.save");
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(sent.isEmpty());

    trigger("menu.newWindow");
    trigger("menu.help");
    EXPECT_EQ(m_opened, (QStringList{QStringLiteral("eu.orvask.brivalen.library"),
                                     QStringLiteral("eu.orvask.brivalen.help")}));
}

TEST_F(BrivalenCommandsTest, TextSizeSteps)
{
    const QString key = QLatin1String(AppSettings::textSize);
    for (int i = 0; i < 3; ++i)
        trigger("menu.largerText");
    EXPECT_EQ(AppSettings::shared().string(key), QStringLiteral("accessible"));
    m_menus->updateStates();
    EXPECT_FALSE(action("menu.largerText")->isEnabled());
    // The shortcut goes through the same action.
    AppSettings::shared().setValue(key, QStringLiteral("large"));
    // Sent past trigger(), so the item must already be enabled here. One step down from large is
    // system, the smallest size.
    QTest::keyClick(&m_window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(AppSettings::shared().string(key), QStringLiteral("system"));
    m_menus->updateStates();
    EXPECT_FALSE(action("menu.smallerText")->isEnabled());
    // An unknown value still allows a step down and lands on system, the same result as from
    // large.
    AppSettings::shared().setValue(key, QStringLiteral("bogus"));
    m_menus->updateStates();
    EXPECT_TRUE(action("menu.smallerText")->isEnabled());
    trigger("menu.smallerText");
    EXPECT_EQ(AppSettings::shared().string(key), QStringLiteral("system"));
}

TEST_F(BrivalenCommandsTest, MenusFollowTheLanguage)
{
    EXPECT_EQ(action("menu.write")->text(), QStringLiteral("Écrire un souvenir"));
    AppSettings::shared().setValue(QLatin1String(AppSettings::language), QStringLiteral("en"));
    AppLanguageState::shared().setLanguage(QStringLiteral("en"));
    // Read with no updateStates() call since the switch: the texts follow the language change
    // itself.
    EXPECT_EQ(action("menu.write")->text(), QStringLiteral("Write a Memory"));
    EXPECT_EQ(m_window.menuBar()->actions().constFirst()->text(), QStringLiteral("&File"));
}

TEST_F(BrivalenCommandsTest, ShareSheetListsItsFilesAndFinishesOnce)
{
    test::FakeSharing sharing;
    int finished = 0;
    auto *sheet = new ActivityView(
        {QStringLiteral("/a/page.md"), QStringLiteral("/b/page.md")}, [&] { ++finished; }, sharing,
        &m_window);
    sheet->show();
    auto *list = sheet->findChild<QListWidget *>(QStringLiteral("activityView.items"));
    // Both files are called page.md in different folders: the rows read alike, and neither is
    // dropped as a duplicate.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), list->item(1)->text());
    EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("activityView.warning"))->text(),
              QStringLiteral("L’export est en clair, avec les pièces jointes."));
    auto *show = sheet->findChild<QAction *>(QStringLiteral("activityView.showInFolder"));
    show->trigger();
    EXPECT_EQ(sharing.shown, sheet->items());
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    // Escape hides the sheet without destroying it, so it is deleted by hand. The count is read
    // after both events, to show that closing and destruction together call the handler once.
    delete sheet;
    EXPECT_EQ(finished, 1);
}

} // namespace
} // namespace brivalen
