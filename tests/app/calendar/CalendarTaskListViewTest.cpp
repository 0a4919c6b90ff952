#include "app/calendar/CalendarTaskListView.h"

#include "app/calendar/CalendarWorkspaceState.h"
#include "tests/app/calendar/CalendarFixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace CalendarTaskListViewTest_cases {

using test::at;

CalendarOccurrence task(const QString &uid, const QString &status = {},
                        std::optional<QDateTime> start = std::nullopt)
{
    QList<ICalendarProperty> extra = {{"SUMMARY", {}, "Tâche " + uid}};
    if (!status.isEmpty())
        extra.append({"STATUS", {}, status});
    return test::occurrence(
        {uid, start, std::nullopt, false, "/cal/tasks/" + uid + ".ics", "VTODO", extra});
}

// The reminders over a list of tasks that the status writes change, as the controller would.
class CalendarTaskListViewTest : public ::testing::Test {
protected:
    CalendarTaskListViewTest()
    {
        list.setCalendar(test::parisCalendar());
        list.setClock([] { return at(2024, 3, 6, 15); });
        calendars.tasks = {task("plain"), task("busy", "IN-PROCESS"), task("gone", "CANCELLED")};
        calendars.hasReadableCalendars = true;
        list.setActions(
            {[](const CalendarOccurrence &) { return true; },
             [this](const CalendarOccurrence &t, std::optional<JournalKnowledgeStatus> status) {
                 if (refuse)
                     return false;
                 writes.append({*t.object.uid(), status});
                 for (CalendarOccurrence &held : calendars.tasks) {
                     if (held.path == t.path)
                         held.object.setStatus(status, at(2024, 3, 6, 15));
                 }
                 list.setCalendars(calendars);
                 return true;
             },
             {},
             {},
             {},
             {}});
        list.setCalendars(calendars);
        list.resize(700, 600);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    // Clicks the circle of the row holding the task.
    void tick(const QString &uid)
    {
        for (int row = 0; row < list.list()->model()->rowCount(); ++row) {
            const auto held = list.task(row);
            if (held && held->object.uid() == uid) {
                const QRect rect = list.list()->visualRect(list.list()->model()->index(row, 0));
                QTest::mouseClick(list.list()->viewport(), Qt::LeftButton, {},
                                  QPoint(rect.left() + 20, rect.center().y()));
                return;
            }
        }
        ADD_FAILURE() << "no row for " << uid.toStdString();
    }

    void closeAlerts()
    {
        for (QMessageBox *box : list.findChildren<QMessageBox *>())
            box->done(0);
        QApplication::processEvents();
    }

    CalendarTaskListView list;
    CalendarTaskListView::Calendars calendars;
    QList<std::pair<QString, std::optional<JournalKnowledgeStatus>>> writes;
    bool refuse = false;
};

TEST_F(CalendarTaskListViewTest, TickAndUndoGiveBackTheFormerStatus)
{
    tick("plain");
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].second, JournalKnowledgeStatus::done);
    ASSERT_TRUE(list.lastChange());
    auto *undo = list.findChild<QPushButton *>("calendar.reminders.undo");
    ASSERT_TRUE(undo);
    QTest::mouseClick(undo, Qt::LeftButton);
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(writes[1].second, std::nullopt); // STATUS removed again
    EXPECT_FALSE(list.lastChange());

    tick("busy");
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(writes.last().second, JournalKnowledgeStatus::active);

    // A cancelled task is reopened from the completed scope.
    list.workspace().setReminderScope("completed");
    tick("gone");
    EXPECT_EQ(writes.last().second, JournalKnowledgeStatus::inbox);
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(writes.last().second, JournalKnowledgeStatus::archived);
}

TEST_F(CalendarTaskListViewTest, UndoAfterAChangeOnTheServerOrAVanishedTaskWritesNothing)
{
    tick("plain");
    ASSERT_TRUE(list.lastChange());
    calendars.tasks[0].object.setStatus(JournalKnowledgeStatus::active, std::nullopt);
    list.setCalendars(calendars);
    list.undo(*list.lastChange());
    EXPECT_EQ(writes.size(), 1);
    EXPECT_EQ(list.failure(), "Le rappel a changé entre-temps. Ouvrez-le pour vérifier son état.");
    EXPECT_TRUE(list.lastChange());
    closeAlerts();

    calendars.tasks.removeFirst();
    list.setCalendars(calendars);
    list.undo(*list.lastChange());
    EXPECT_EQ(writes.size(), 1);
    EXPECT_TRUE(list.failure());
    closeAlerts();

    // A refused toggle keeps the earlier notice.
    refuse = true;
    tick("busy");
    EXPECT_EQ(list.failure(), "La modification n’a pas pu être enregistrée.");
    EXPECT_EQ(list.lastChange()->original.object.uid(), "plain");
    closeAlerts();
}

TEST_F(CalendarTaskListViewTest, TilesSearchAndEmptyStates)
{
    auto *open = list.findChild<QToolButton *>("calendar.reminders.scope.open");
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isChecked());
    EXPECT_TRUE(open->text().endsWith("2"));
    auto *search = list.findChild<QLineEdit *>("calendar.reminders.search");
    QTest::keyClicks(search, "TACHE BUSY");
    EXPECT_EQ(list.workspace().reminderQuery(), "TACHE BUSY");
    ASSERT_EQ(list.list()->model()->rowCount(), 2); // the section and the task
    EXPECT_EQ(list.task(1)->object.uid(), "busy");
    EXPECT_TRUE(open->text().endsWith("2")); // counts ignore the search
    search->setText("introuvable");
    EXPECT_EQ(list.list()->model()->rowCount(), 0);
    EXPECT_TRUE(
        list.findChild<QLabel *>("calendar.reminders.empty")->text().contains("introuvable"));
}

} // namespace
} // namespace brivalen
