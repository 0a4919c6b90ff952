#include "app/calendar/CalendarTaskListModel.h"

#include "app/calendar/CalendarOccurrenceText.h"

#include "tests/app/calendar/CalendarFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace CalendarTaskListModelTest_cases {

using Scope = CalendarTaskListModel::Scope;
using test::at;

const QUuid account("{6f1c9a2e-0b1d-4a55-9a57-2f6f0c1d3e01}");

CalendarOccurrence task(const QString &uid, std::optional<QDateTime> start,
                        const QString &status = {}, bool allDay = false, const QString &path = {},
                        QList<ICalendarProperty> extra = {})
{
    if (!status.isEmpty())
        extra.append({"STATUS", {}, status});
    extra.append({"SUMMARY", {}, uid});
    CalendarOccurrence o =
        test::occurrence({uid, start, std::nullopt, allDay,
                          path.isEmpty() ? "/cal/tasks/" + uid + ".ics" : path, "VTODO", extra});
    o.accountID = account;
    return o;
}

CalendarDisplaySource tasksSource()
{
    CalDAVCollection c;
    c.path = "/cal/tasks/";
    c.displayName = "Tâches Maison";
    return {account, c, "Nextcloud"};
}

QStringList uids(const QList<CalendarOccurrence> &list)
{
    QStringList result;
    for (const auto &o : list)
        result.append(*o.object.uid());
    return result;
}

TEST(CalendarTaskListModelTest, ScopesCountsAndSections)
{
    const QDateTime now = at(2024, 3, 6, 15);
    const QList<CalendarOccurrence> tasks = {
        task("earlier", at(2024, 3, 6, 9)),
        task("allday", at(2024, 3, 6), {}, true),
        task("tomorrow", at(2024, 3, 7, 9), "IN-PROCESS"),
        task("late", at(2024, 3, 1, 9), "NEEDS-ACTION"),
        task("undated", std::nullopt),
        task("done", at(2024, 3, 6, 8), "COMPLETED"),
        task("cancelled", std::nullopt, "CANCELLED"),
        task("odd", std::nullopt, "X-UNKNOWN"),
    };
    const CalendarTaskListModel model(tasks, {tasksSource()}, {}, now, test::parisCalendar());
    EXPECT_EQ(model.count(Scope::open), 6);
    EXPECT_EQ(model.count(Scope::today), 2);
    EXPECT_EQ(model.count(Scope::scheduled), 4);
    EXPECT_EQ(model.count(Scope::completed), 2);
    EXPECT_EQ(uids(model.listedTasks(Scope::today, {})), (QStringList{"earlier", "allday"}));

    QStringList sections;
    for (const auto &[section, list] : model.sections(Scope::open, {}))
        sections.append(section.rawValue() + "=" + uids(list).join(','));
    EXPECT_EQ(sections, (QStringList{"overdue=earlier,late", "today=allday", "upcoming=tomorrow",
                                     "undated=undated,odd"}));
    sections.clear();
    for (const auto &[section, list] : model.sections(Scope::completed, {}))
        sections.append(section.rawValue() + "=" + uids(list).join(','));
    EXPECT_EQ(sections, (QStringList{"completed=done", "cancelled=cancelled"}));
}

TEST(CalendarTaskListModelTest, UnknownScopesAreOpen)
{
    EXPECT_EQ(CalendarTaskListModel::scope("today"), Scope::today);
    EXPECT_EQ(CalendarTaskListModel::scope("Today"), Scope::open);
    EXPECT_EQ(CalendarTaskListModel::scope(""), Scope::open);
    for (const Scope scope : CalendarTaskListModel::allScopes())
        EXPECT_EQ(CalendarTaskListModel::scope(CalendarTaskListModel::rawValue(scope)), scope);
}

TEST(CalendarTaskListModelTest, HiddenCalendarsLeaveCountsButNotOrphans)
{
    const QDateTime now = at(2024, 3, 6, 15);
    const auto mine = task("mine", std::nullopt);
    const auto orphan = task("orphan", std::nullopt, {}, false, "/other/o.ics");
    const CalendarTaskListModel model({mine, orphan}, {tasksSource()}, {tasksSource().id()}, now,
                                      test::parisCalendar());
    EXPECT_EQ(uids(model.visibleTasks()), QStringList{"orphan"});
    EXPECT_EQ(model.count(Scope::open), 1);
}

TEST(CalendarTaskListModelTest, SearchIgnoresCaseAndAccentsOverEveryField)
{
    const QDateTime now = at(2024, 3, 6, 15);
    const auto described = task(
        "Rendez-vous", std::nullopt, {}, false, {},
        {{"DESCRIPTION", {}, "Apporter le DOSSIER\\, signé"}, {"CATEGORIES", {}, "Santé,Famille"}});
    const CalendarTaskListModel model({described}, {tasksSource()}, {}, now, test::parisCalendar());
    struct Case {
        QString query;
        bool matches;
    };
    const QList<Case> cases = {
        {"", true},        {"   ", true},       {"rendez", true},        {"dossier, signe", true},
        {"taches", true},  {"NEXTCLOUD", true}, {"sante famille", true}, {"  maison ", true},
        {"absent", false}, {"<b>", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(model.matches(described, Scope::open, c.query), c.matches)
            << c.query.toStdString();
    EXPECT_FALSE(model.matches(described, Scope::completed, ""));
}

TEST(CalendarTaskListModelTest, ToggleAndUndoDecisions)
{
    EXPECT_EQ(CalendarTaskListModel::toggledStatus(task("a", std::nullopt)),
              JournalKnowledgeStatus::done);
    EXPECT_EQ(CalendarTaskListModel::toggledStatus(task("a", std::nullopt, "IN-PROCESS")),
              JournalKnowledgeStatus::done);
    EXPECT_EQ(CalendarTaskListModel::toggledStatus(task("a", std::nullopt, "CANCELLED")),
              JournalKnowledgeStatus::inbox);
    EXPECT_EQ(CalendarTaskListModel::toggledStatus(task("a", std::nullopt, "COMPLETED")),
              JournalKnowledgeStatus::inbox);

    const auto before = task("a", std::nullopt);
    const CalendarTaskListModel::Change change{before, JournalKnowledgeStatus::done};
    const auto completed = task("a", std::nullopt, "COMPLETED");
    EXPECT_EQ(CalendarTaskListModel::undoTarget(change, {task("b", std::nullopt), completed}),
              completed);
    // Changed on the server since, vanished, or now of another account: nothing to undo.
    EXPECT_FALSE(
        CalendarTaskListModel::undoTarget(change, {task("a", std::nullopt, "IN-PROCESS")}));
    EXPECT_FALSE(CalendarTaskListModel::undoTarget(change, {task("b", std::nullopt, "COMPLETED")}));
    auto elsewhere = completed;
    elsewhere.accountID.reset();
    EXPECT_FALSE(CalendarTaskListModel::undoTarget(change, {elsewhere}));
}

} // namespace
} // namespace brivalen

namespace brivalen {
namespace CalendarTaskListModelTest_cases {

TEST(CalendarTaskListModelTest, DueTexts)
{
    const auto &calendar = test::parisCalendar();
    const QDateTime now = at(2024, 3, 6, 15);
    const QLocale french(QLocale::French, QLocale::France);
    auto due = [&](const CalendarOccurrence &t) {
        return CalendarTaskListModel::dueText(t, now, calendar, french);
    };
    const QString time =
        CalendarOccurrenceText::dateText(at(2024, 3, 6, 9, 30), "jm", calendar, french);
    EXPECT_EQ(due(task("a", std::nullopt)), "Sans échéance");
    EXPECT_EQ(due(task("b", at(2024, 3, 6, 9, 30))), "Aujourd’hui · " + time);
    EXPECT_EQ(due(task("c", at(2024, 3, 7), {}, true)), "Demain");
    EXPECT_EQ(due(task("d", at(2024, 5, 1), {}, true)),
              CalendarOccurrenceText::dateText(at(2024, 5, 1), "dMMM", calendar, french));
    EXPECT_EQ(due(task("e", at(2025, 5, 1), {}, true)),
              CalendarOccurrenceText::dateText(at(2025, 5, 1), "yMMMd", calendar, french));
}

} // namespace
} // namespace brivalen
