/*
 * Checks that the workspace sheet offers a server task section depending on the calendar accounts
 * stored in the vault. Each test saves accounts and reloads the controller first, then opens the
 * sheet, reads its section picker and closes the sheet again. The order matters: the section is
 * looked up in a sheet opened after the reload, so its contents reflect the accounts just written.
 */
#include "app/calendar/CalendarController.h"
#include "app/calendar/CalendarTaskListView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/workspace/JournalKnowledgeWorkspaceView.h"
#include "core/caldav/CalendarSettings.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QComboBox>
#include <QStackedWidget>

namespace brivalen::test {
namespace {

class WorkspaceServerTasksTest : public LibraryAppFixture {
protected:
    // Writes the calendar accounts into the vault and has the application read them again.
    void setAccounts(const QList<QStringList> &readPathsOfAccounts)
    {
        // Starts from empty settings, so each call replaces the accounts of the previous one
        // instead of adding to them.
        CalendarSettings settings;
        for (const QStringList &paths : readPathsOfAccounts) {
            CalendarAccount account;
            account.id = QUuid::createUuid();
            account.label = QStringLiteral("Serveur");
            account.server = QStringLiteral("https://calendrier.example/");
            account.loginName = QStringLiteral("camille");
            account.readPaths = paths;
            settings.accounts.append(account);
        }
        AppEnvironment &environment = m_app->environment();
        CalendarSettingsStore(environment.layout(), environment.fileSystem()).save(settings);
        QFuture<void> reload = m_app->calendars().reload();
        // ASSERT macros return from the enclosing function, which is possible here because it
        // returns void; openWorkspace() returns a pointer and has to use EXPECT.
        ASSERT_TRUE(brivalen::test::waitFor([&] { return reload.isFinished(); }));
        QCoreApplication::processEvents();
        ASSERT_EQ(m_app->calendars().accounts().size(), readPathsOfAccounts.size());
    }

    // Opens the sheet through the menu and returns it, or null when it does not appear in time;
    // callers assert on the pointer before using it.
    JournalKnowledgeWorkspaceView *openWorkspace()
    {
        // The menus act on the active window: the closed sheet may have left none.
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window));
        trigger("menu.knowledgeWorkspace");
        JournalKnowledgeWorkspaceView *workspace = nullptr;
        // The sheet is looked up again on each try, since it may be presented some time after the
        // menu action.
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            workspace = qobject_cast<JournalKnowledgeWorkspaceView *>(
                view().presentedSheet(LibraryView::Sheet::knowledge));
            return workspace != nullptr;
        }));
        return workspace;
    }

    static QComboBox *sections(JournalKnowledgeWorkspaceView &workspace)
    {
        return workspace.findChild<QComboBox *>(
            QStringLiteral("journal.knowledge.workspace.section"));
    }

    // Waits until the model has dropped the sheet as well, so that the next round of a loop opens
    // a new one.
    void closeWorkspace(JournalKnowledgeWorkspaceView *workspace)
    {
        workspace->reject();
        EXPECT_TRUE(brivalen::test::waitFor([&] { return !model().state().knowledgeSheet; }));
    }
};

// The section is offered only while some account reads a calendar.
TEST_F(WorkspaceServerTasksTest, TheServerTasksSectionFollowsTheAccountsReadPaths)
{
    const QString title = QStringLiteral("Tâches du serveur");
    struct Case {
        QList<QStringList> accounts;
        bool offered;
    };
    // No account, one account without a path, then two accounts of which the second reads a
    // calendar: a single reading account is enough. The traced sizes 0, 1 and 2 tell the rounds
    // apart.
    const QList<Case> cases = {
        {{}, false},
        {{{}}, false},
        {{{}, {QStringLiteral("/calendars/camille/taches/")}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.accounts.size());
        setAccounts(c.accounts);
        JournalKnowledgeWorkspaceView *workspace = openWorkspace();
        ASSERT_TRUE(workspace);
        QComboBox *picker = sections(*workspace);
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->findText(title) >= 0, c.offered);
        closeWorkspace(workspace);
    }
}

// Chosen, the section shows the server task list, on a task state of its own.
TEST_F(WorkspaceServerTasksTest, TheServerTasksSectionShowsTheCalendarTaskList)
{
    setAccounts({{QStringLiteral("/calendars/camille/taches/")}});
    JournalKnowledgeWorkspaceView *workspace = openWorkspace();
    ASSERT_TRUE(workspace);
    QComboBox *picker = sections(*workspace);
    ASSERT_TRUE(picker);
    const int index = picker->findText(QStringLiteral("Tâches du serveur"));
    ASSERT_GE(index, 0);
    picker->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for user choices, so the signal
    // is sent by hand.
    Q_EMIT picker->activated(index);

    auto *list = workspace->findChild<CalendarTaskListView *>();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    // A QStackedWidget is the parent of its pages, so the list's parent is the stack whose current
    // page is checked.
    auto *area = qobject_cast<QStackedWidget *>(list->parentWidget());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->currentWidget(), list);
    // A state parented to the list belongs to it and is destroyed with it.
    EXPECT_EQ(list->workspace().parent(), list);
    closeWorkspace(workspace);
}

} // namespace
} // namespace brivalen::test
