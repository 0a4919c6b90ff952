#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarItemAccessible.h"
#include "app/calendar/CalendarMonthView.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarTaskListView.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/calendar/CalendarYearView.h"
#include "tests/app/calendar/CalendarFixtures.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QGraphicsView>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace CalendarAccessibilityTest_cases {

using test::at;

// Depth-first, the interfaces under `root` whose object is named `identifier`.
QList<QAccessibleInterface *> find(QAccessibleInterface *root, const QString &identifier)
{
    QList<QAccessibleInterface *> found;
    if (!root)
        return found;
    if (root->object() && root->object()->objectName() == identifier)
        found.append(root);
    for (int i = 0; i < root->childCount(); ++i)
        found += find(root->child(i), identifier);
    return found;
}

QAccessibleActionInterface *actions(QAccessibleInterface *interface)
{
    return interface ? interface->actionInterface() : nullptr;
}

// What an assistive technology reads and does in the overview, through Qt's accessibility
// interfaces (there is no accessibility client here).
class CalendarAccessibilityTest : public ::testing::Test {
protected:
    CalendarAccessibilityTest()
    {
        workspace.setDate(at(2024, 3, 6, 12));
        workspace.setSelectedDay(at(2024, 3, 6, 12));
        view = std::make_unique<CalendarOverviewView>(workspace);
        CalendarOverviewModel &model = view->model();
        model.setCalendar(test::parisCalendar());
        model.setClock([] { return at(2024, 3, 6, 12); });
        model.setCreationPossible([this] { return creationPossible; });
        model.setRescheduling([](const CalendarOccurrence &) { return true; },
                              [](const CalendarOccurrence &, const CalendarInterval &) {
                                  return std::optional<QString>();
                              });
        view->setSheets({[this](const CalendarOccurrence &o, QWidget *parent) {
                             inspected.append(*o.object.uid());
                             return new QDialog(parent);
                         },
                         [this](const CalendarOverviewModel::CreationRequest &r, QWidget *parent) {
                             requests.append(r);
                             return new QDialog(parent);
                         },
                         {}});
        const CalendarOccurrence meeting =
            test::occurrence({"meeting",
                              at(2024, 3, 6, 9),
                              at(2024, 3, 6, 10),
                              false,
                              "/cal/work/meeting.ics",
                              "VEVENT",
                              {{"SUMMARY", {}, "Réunion <b>budget</b>"}}});
        view->model().setOccurrences({meeting});
        view->resize(1200, 800);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->timeline()->rebuild();
    }

    void closeSheets()
    {
        while (QDialog *sheet = view->presentedSheet())
            sheet->reject();
        QApplication::processEvents();
    }

    CalendarWorkspaceState workspace;
    std::unique_ptr<CalendarOverviewView> view;
    bool creationPossible = true;
    QStringList inspected;
    QList<CalendarOverviewModel::CreationRequest> requests;
};

TEST_F(CalendarAccessibilityTest, TheWeekNamesItsDaysAndChipsAndCreatesFromADay)
{
    QAccessibleInterface *grid =
        QAccessible::queryAccessibleInterface(view->timeline()->view()->viewport());
    ASSERT_TRUE(grid);
    const QList<QAccessibleInterface *> days = find(grid, "calendar.timeline.day");
    ASSERT_EQ(days.size(), 7);
    QAccessibleInterface *wednesday = days[2];
    EXPECT_EQ(wednesday->role(), QAccessible::Grouping);
    EXPECT_EQ(wednesday->text(QAccessible::Name),
              CalendarOccurrenceText::dateText(at(2024, 3, 6), "EEEEdMMMM", test::parisCalendar()));
    EXPECT_EQ(wednesday->parent()->object(), view->timeline()->view()->viewport());

    // The chip: a button named after its event (its markup as plain text), opening it.
    const QList<QAccessibleInterface *> chips = find(wednesday, "calendar.overview.event");
    ASSERT_EQ(chips.size(), 1);
    QAccessibleInterface *chip = chips.first();
    EXPECT_EQ(chip, QAccessible::queryAccessibleInterface(view->timeline()->chips().first()));
    EXPECT_EQ(chip->role(), QAccessible::Button);
    EXPECT_EQ(chip->text(QAccessible::Name), "Réunion <b>budget</b>");
    EXPECT_TRUE(chip->text(QAccessible::Description).startsWith("Réunion <b>budget</b> · "));
    EXPECT_TRUE(wednesday->rect().contains(chip->rect().center()));
    EXPECT_EQ(chip->parent(), wednesday);
    EXPECT_EQ(wednesday->indexOfChild(chip), 0);
    QStringList handles;
    for (int i = 0; i < chip->childCount(); ++i)
        handles << chip->child(i)->text(QAccessible::Name);
    EXPECT_EQ(handles, QStringList({"Début", "Fin"}));
    ASSERT_TRUE(actions(chip));
    actions(chip)->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(inspected, QStringList{"meeting"});
    closeSheets();

    // "Nouvel événement" opens the editor for nine to ten, as a dragged range does.
    ASSERT_TRUE(actions(wednesday));
    EXPECT_EQ(actions(wednesday)->actionNames(), QStringList{"Nouvel événement"});
    actions(wednesday)->doAction("Nouvel événement");
    ASSERT_EQ(requests.size(), 1);
    ASSERT_TRUE(requests[0].selection);
    EXPECT_EQ(requests[0].selection->interval,
              (CalendarInterval{at(2024, 3, 6, 9), at(2024, 3, 6, 10)}));
    EXPECT_FALSE(requests[0].selection->isAllDay);
    EXPECT_EQ(workspace.selectedDay(), at(2024, 3, 6, 9));
    closeSheets();

    // Without a calendar to write to the action is not offered, and does nothing if called.
    creationPossible = false;
    EXPECT_TRUE(actions(wednesday)->actionNames().isEmpty());
    actions(wednesday)->doAction("Nouvel événement");
    EXPECT_EQ(requests.size(), 1);

    // The pinned day titles are buttons that open their day.
    const QList<QAccessibleInterface *> titles =
        find(QAccessible::queryAccessibleInterface(view->timeline()->headerView()->viewport()),
             "calendar.timeline.title");
    ASSERT_EQ(titles.size(), 7);
    EXPECT_EQ(titles[4]->role(), QAccessible::Button);
    EXPECT_EQ(titles[4]->text(QAccessible::Name),
              CalendarOccurrenceText::dateText(at(2024, 3, 8), "EEEdMMM", test::parisCalendar()));
    actions(titles[4])->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(workspace.period(), CalendarViewport(CalendarViewport::day));
    EXPECT_EQ(workspace.date(), at(2024, 3, 8));
}

TEST_F(CalendarAccessibilityTest, MonthCellsTellTheirDayAndCountAndCreateAWholeDay)
{
    workspace.setPeriod(CalendarViewport::month);
    view->month()->rebuild();
    QAccessibleInterface *grid =
        QAccessible::queryAccessibleInterface(view->month()->view()->viewport());
    ASSERT_TRUE(grid);
    QAccessibleInterface *cell = nullptr;
    for (QAccessibleInterface *candidate : find(grid, "calendar.month.day")) {
        if (static_cast<CalendarMonthCellItem *>(candidate->object())->day() == at(2024, 3, 14))
            cell = candidate;
        if (static_cast<CalendarMonthCellItem *>(candidate->object())->day() == at(2024, 3, 6)) {
            EXPECT_EQ(candidate->text(QAccessible::Description), "1 événement");
            const auto chips = find(candidate, "calendar.overview.event");
            ASSERT_EQ(chips.size(), 1);
            EXPECT_EQ(chips.first()->text(QAccessible::Name), "Réunion <b>budget</b>");
        }
    }
    ASSERT_TRUE(cell);
    EXPECT_EQ(
        cell->text(QAccessible::Name),
        CalendarOccurrenceText::dateText(at(2024, 3, 14), "EEEEdMMMM", test::parisCalendar()));
    EXPECT_EQ(cell->text(QAccessible::Description), "0 événement");
    ASSERT_TRUE(actions(cell));
    EXPECT_TRUE(actions(cell)->actionNames().contains("Nouvel événement"));
    actions(cell)->doAction("Nouvel événement");
    ASSERT_EQ(requests.size(), 1);
    ASSERT_TRUE(requests[0].selection);
    EXPECT_TRUE(requests[0].selection->isAllDay);
    EXPECT_EQ(requests[0].selection->interval,
              (CalendarInterval{at(2024, 3, 14), at(2024, 3, 15)}));
    closeSheets();

    // A press selects the day, as its number does.
    actions(cell)->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(workspace.selectedDay(), at(2024, 3, 14));
}

TEST_F(CalendarAccessibilityTest, YearDaysTellTheirCountAndOpenInTheDayPeriod)
{
    workspace.setPeriod(CalendarViewport::year);
    QApplication::processEvents();
    QAccessibleInterface *year = QAccessible::queryAccessibleInterface(view->year());
    ASSERT_TRUE(year);
    ASSERT_EQ(year->childCount(), 366); // 2024, each day once
    const QString name =
        CalendarOccurrenceText::dateText(at(2024, 3, 6), "EEEEdMMMM", test::parisCalendar());
    QAccessibleInterface *day = nullptr;
    for (int i = 0; i < year->childCount(); ++i) {
        if (year->child(i)->text(QAccessible::Name) == name)
            day = year->child(i);
    }
    ASSERT_TRUE(day);
    EXPECT_EQ(day, year->child(year->indexOfChild(day)));
    EXPECT_EQ(day->parent(), year);
    EXPECT_EQ(day->text(QAccessible::Description), "1 événement");
    EXPECT_EQ(year->child(0)->text(QAccessible::Description), "0 événement");
    EXPECT_EQ(year->childAt(day->rect().center().x(), day->rect().center().y()), day);
    ASSERT_TRUE(actions(day));
    actions(day)->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(workspace.period(), CalendarViewport(CalendarViewport::day));
    EXPECT_TRUE(test::parisCalendar().isSameDay(workspace.date(), at(2024, 3, 6)));
}

// The rows of the reminders in a scope, read as (name, description); a fresh list each time, as
// without an accessibility client Qt does not tell its cached cells that the rows changed.
QMap<QString, QString> readReminders(const QString &scope)
{
    CalendarTaskListView list;
    list.setCalendar(test::parisCalendar());
    list.setClock([] { return at(2024, 3, 6, 15); });
    list.workspace().setReminderScope(scope);
    CalendarTaskListView::Calendars calendars;
    calendars.hasReadableCalendars = true;
    calendars.tasks = {
        test::occurrence({"call",
                          std::nullopt,
                          std::nullopt,
                          false,
                          "/cal/tasks/call.ics",
                          "VTODO",
                          {{"SUMMARY", {}, "Appeler <i>Léa</i>"}}}),
        test::occurrence(
            {"blank", std::nullopt, std::nullopt, false, "/cal/tasks/blank.ics", "VTODO", {}}),
        test::occurrence({"done",
                          std::nullopt,
                          std::nullopt,
                          false,
                          "/cal/tasks/done.ics",
                          "VTODO",
                          {{"SUMMARY", {}, "Fini"}, {"STATUS", {}, "COMPLETED"}}}),
    };
    list.setActions(
        {[](const CalendarOccurrence &) { return true; },
         [](const CalendarOccurrence &, std::optional<JournalKnowledgeStatus>) { return true; },
         {},
         {},
         {},
         {}});
    list.setCalendars(calendars);
    list.resize(700, 600);
    list.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    QMap<QString, QString> read;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list.list());
    for (int i = 0; table && i < table->childCount(); ++i) {
        QAccessibleInterface *cell = table->child(i);
        if (cell && !cell->text(QAccessible::Description).isEmpty())
            read.insert(cell->text(QAccessible::Name), cell->text(QAccessible::Description));
    }
    return read;
}

TEST(CalendarRemindersAccessibilityTest, RowsAreReadAsTheirTitleAndWhatTheirCircleDoes)
{
    EXPECT_EQ(readReminders("open"),
              (QMap<QString, QString>{{"Appeler <i>Léa</i>", "Marquer comme terminé"},
                                      {"Sans titre", "Marquer comme terminé"}}));
    EXPECT_EQ(readReminders("completed"),
              (QMap<QString, QString>{{"Fini", "Marquer comme à faire"}}));
}

} // namespace CalendarAccessibilityTest_cases
} // namespace brivalen
