#include "app/calendar/CalendarOverviewModel.h"

#include "app/calendar/CalendarOrderings.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "tests/app/calendar/CalendarFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace brivalen {
namespace CalendarOverviewModelTest_cases {

using test::at;
using test::event;

class CalendarOverviewModelTest : public ::testing::Test {
protected:
    CalendarOverviewModelTest()
        : model(workspace)
    {
        model.setCalendar(test::parisCalendar());
        model.setClock([this] { return clock; });
        model.setCreationPossible([this] { return creationPossible; });
        model.setRescheduling([](const CalendarOccurrence &) { return true; },
                              [this](const CalendarOccurrence &o,
                                     const CalendarInterval &to) -> std::optional<QString> {
                                  if (refusal)
                                      return QStringLiteral("Refusé");
                                  rescheduled.append({o.id(), to});
                                  return std::nullopt;
                              });
    }

    CalendarWorkspaceState workspace;
    CalendarOverviewModel model;
    QDateTime clock = at(2024, 3, 6, 12);
    bool creationPossible = true;
    bool refusal = false;
    QList<std::pair<QString, CalendarInterval>> rescheduled;
};

TEST_F(CalendarOverviewModelTest, VisibleIntervalOfEachPeriod)
{
    const auto &calendar = test::parisCalendar();
    using V = CalendarViewport;
    struct Case {
        V::Value period;
        QDateTime date;
        CalendarInterval expected;
    };
    const QList<Case> cases = {
        {V::day, at(2024, 3, 6, 15), {at(2024, 3, 6), at(2024, 3, 7)}},
        {V::week, at(2024, 3, 6, 15), {at(2024, 3, 4), at(2024, 3, 11)}},
        // Whole weeks from the week of the 1st to the week of the last day.
        {V::month, at(2024, 3, 6), {at(2024, 2, 26), at(2024, 4, 1)}},
        // A year page reaches seven days into its neighbours.
        {V::year, at(2024, 6, 1), {at(2023, 12, 25), at(2025, 1, 8)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalendarOverviewModel::visibleInterval(c.period, c.date, calendar), c.expected);
}

TEST_F(CalendarOverviewModelTest, RegroupListsOccurrencesUnderEveryDayTheyTouch)
{
    const auto &calendar = test::parisCalendar();
    const CalendarInterval week{at(2024, 3, 4), at(2024, 3, 11)};
    const auto night = event("night", at(2024, 3, 5, 22), at(2024, 3, 6, 2));
    const auto undated = test::occurrence({"undated", std::nullopt, std::nullopt});
    const auto early = event("early", at(2024, 3, 5, 23), at(2024, 3, 6, 1));
    const auto allDay = event("all", at(2024, 3, 6), at(2024, 3, 7), true);
    const auto before = event("before", at(2024, 2, 20, 9), at(2024, 3, 4, 10));
    const auto groups = CalendarOverviewModel::regroupEvents(
        {night, undated, early, allDay, before}, week, calendar);
    auto ids = [&](const QDateTime &day) {
        QStringList result;
        for (const auto &o : groups.value(day.toMSecsSinceEpoch()))
            result.append(o.object.uid().value_or(""));
        return result;
    };
    EXPECT_EQ(ids(at(2024, 3, 4)), QStringList{"before"});
    EXPECT_EQ(ids(at(2024, 3, 5)), (QStringList{"night", "early"}));
    // The all-day event first, though the others began the evening before.
    EXPECT_EQ(ids(at(2024, 3, 6)), (QStringList{"all", "night", "early"}));
    EXPECT_EQ(ids(at(2024, 3, 7)), QStringList{});
    EXPECT_FALSE(groups.contains(at(2024, 2, 20).toMSecsSinceEpoch()));
}

TEST_F(CalendarOverviewModelTest, HiddenCalendarsAndPeriodChangesRegroup)
{
    workspace.setDate(at(2024, 3, 6, 12));
    CalDAVCollection work;
    work.path = "/cal/work/";
    const CalendarDisplaySource source{QUuid::createUuid(), work, "M"};
    model.setSources({source});
    const auto meeting = event("m", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    model.setOccurrences({meeting});
    EXPECT_EQ(model.events(at(2024, 3, 6, 18)).size(), 1);
    workspace.hideSource(source.id());
    EXPECT_TRUE(model.events(at(2024, 3, 6)).isEmpty());
    workspace.showSource(source.id());
    QSignalSpy interval(&model, &CalendarOverviewModel::visibleIntervalChanged);
    workspace.setDate(at(2024, 3, 20, 12));
    EXPECT_EQ(interval.size(), 1);
    EXPECT_TRUE(model.events(at(2024, 3, 6)).isEmpty());
    workspace.setDate(at(2024, 3, 21, 12)); // the same week
    EXPECT_EQ(interval.size(), 1);
}

TEST_F(CalendarOverviewModelTest, MinuteOfDay)
{
    const QDateTime day = at(2024, 3, 6, 15);
    EXPECT_EQ(model.minuteOfDay(at(2024, 3, 5, 23), day), 0);
    EXPECT_EQ(model.minuteOfDay(at(2024, 3, 6), day), 0);
    EXPECT_EQ(model.minuteOfDay(at(2024, 3, 6, 14, 37).addSecs(59), day), 877);
    EXPECT_EQ(model.minuteOfDay(at(2024, 3, 7), day), 1440);
    // The day the clocks go forward is 23 hours long and ends at 1,440 all the same.
    EXPECT_EQ(model.minuteOfDay(at(2024, 3, 31, 3, 30), at(2024, 3, 31)), 210);
    EXPECT_EQ(model.minuteOfDay(at(2024, 4, 1), at(2024, 3, 31)), 1440);
}

TEST_F(CalendarOverviewModelTest, ATapSoonAfterADragOpensNothing)
{
    const auto meeting = event("m", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    model.dragEnded(meeting, at(2024, 3, 6), CalendarEventTiming::Action::move,
                    EventLayout::timeline(125), {0, 0}, {0, 30});
    clock = clock.addMSecs(200);
    model.openOccurrence(meeting);
    EXPECT_FALSE(model.inspected());
    clock = clock.addMSecs(300);
    model.openOccurrence(meeting);
    EXPECT_EQ(model.inspected(), meeting);
}

TEST_F(CalendarOverviewModelTest, TheDaySheetClosesBeforeWhatWasAskedFromIt)
{
    const auto meeting = event("m", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    model.selectDay(at(2024, 3, 8), false);
    EXPECT_TRUE(model.showingDay());
    model.openOccurrence(meeting);
    EXPECT_FALSE(model.showingDay());
    EXPECT_FALSE(model.inspected());
    model.daySheetClosed();
    EXPECT_EQ(model.inspected(), meeting);

    model.setInspected(std::nullopt);
    model.selectDay(at(2024, 3, 9), false);
    model.createEvent(at(2024, 3, 9));
    EXPECT_FALSE(model.creation());
    model.daySheetClosed();
    ASSERT_TRUE(model.creation());
    EXPECT_EQ(model.creation()->day, at(2024, 3, 9));
    EXPECT_FALSE(model.creation()->selection);
}

TEST_F(CalendarOverviewModelTest, SelectingADayFollowsTheMonthAndTheSheetFlag)
{
    workspace.setDate(at(2024, 3, 6));
    model.selectDay(at(2024, 3, 20), true);
    EXPECT_EQ(workspace.selectedDay(), at(2024, 3, 20));
    EXPECT_EQ(workspace.date(), at(2024, 3, 6));
    EXPECT_FALSE(model.showingDay());
    model.selectDay(at(2024, 4, 1), true);
    EXPECT_EQ(workspace.date(), at(2024, 4, 1));
}

TEST_F(CalendarOverviewModelTest, SelectionsAndRequestsOpenTheEditorOnlyWhenCreationIsPossible)
{
    const auto selection =
        CalendarSelection::timed(at(2024, 3, 6), 602, 545, test::parisCalendar());
    model.setRangeSelection(selection);
    model.commitSelection(selection);
    ASSERT_TRUE(model.creation());
    EXPECT_EQ(model.creation()->day, at(2024, 3, 6, 9));
    EXPECT_EQ(model.creation()->selection, selection);
    EXPECT_EQ(model.rangeSelection(), selection);
    const QUuid firstRequest = model.creation()->id;
    model.creationClosed();
    EXPECT_FALSE(model.rangeSelection());

    workspace.requestCreation();
    ASSERT_TRUE(model.creation());
    EXPECT_NE(model.creation()->id, firstRequest);
    model.creationClosed();

    creationPossible = false;
    workspace.requestCreation();
    EXPECT_FALSE(model.creation());
    model.setRangeSelection(selection);
    model.commitSelection(selection);
    EXPECT_FALSE(model.creation());
    EXPECT_FALSE(model.rangeSelection());
}

TEST_F(CalendarOverviewModelTest, PeriodOrDateChangesClearTheRange)
{
    model.setRangeSelection(
        CalendarSelection::timed(at(2024, 3, 6), 60, 120, test::parisCalendar()));
    workspace.setPeriod(CalendarViewport::month);
    EXPECT_FALSE(model.rangeSelection());
    model.setRangeSelection(
        CalendarSelection::timed(at(2024, 3, 6), 60, 120, test::parisCalendar()));
    workspace.setDate(workspace.date().addDays(1));
    EXPECT_FALSE(model.rangeSelection());
}

TEST_F(CalendarOverviewModelTest, MonthDragsPreviewTheDaysAndCancelsCommitNothing)
{
    const auto meeting = event("m", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    const auto target =
        model.dragChanged(meeting, at(2024, 3, 6), CalendarEventTiming::Action::move,
                          EventLayout::month(100, 80), {10, 10}, {130, 100});
    ASSERT_TRUE(target);
    EXPECT_EQ(target->start, at(2024, 3, 14, 9));
    ASSERT_TRUE(model.rangeSelection());
    EXPECT_EQ(model.rangeSelection()->interval,
              (CalendarInterval{at(2024, 3, 14), at(2024, 3, 15)}));
    ASSERT_TRUE(model.interaction(meeting, at(2024, 3, 6, 18)));
    EXPECT_FALSE(model.interaction(meeting, at(2024, 3, 7)));
    model.dragCancelled();
    EXPECT_FALSE(model.eventInteraction());
    EXPECT_FALSE(model.rangeSelection());
}

TEST_F(CalendarOverviewModelTest, CommittedDragsRescheduleEvenWhenNothingMoved)
{
    const auto meeting = event("m", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    model.commitDrag(meeting, at(2024, 3, 6), CalendarEventTiming::Action::move,
                     EventLayout::timeline(125), {0, 0}, {0, 5});
    ASSERT_EQ(rescheduled.size(), 1);
    EXPECT_EQ(rescheduled[0].second, (CalendarInterval{at(2024, 3, 6, 9), at(2024, 3, 6, 10)}));
    refusal = true;
    model.commitDrag(meeting, at(2024, 3, 6), CalendarEventTiming::Action::move,
                     EventLayout::timeline(125), {0, 0}, {0, 30});
    EXPECT_EQ(model.reschedulingError(), QStringLiteral("Refusé"));
    EXPECT_EQ(rescheduled.size(), 1);
    EXPECT_FALSE(model.eventInteraction());
}

TEST(CalendarOrderingsTest, DayOccurrencesAllDayFirstThenByStartKeepingTies)
{
    const auto &calendar = test::parisCalendar();
    const auto midnight = event("midnight", at(2024, 3, 6), at(2024, 3, 6, 1));
    const auto allDay = event("all", at(2024, 3, 6), at(2024, 3, 7), true);
    const auto longAllDay = event("long", at(2024, 3, 4), at(2024, 3, 8), true);
    const auto tieA = event("tieA", at(2024, 3, 6, 9), at(2024, 3, 6, 12));
    const auto tieB = event("tieB", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    const auto toMidnight = event("late", at(2024, 3, 5, 22), at(2024, 3, 6));
    const auto task = test::occurrence({"task", std::nullopt, std::nullopt});
    QStringList ids;
    for (const auto &o : CalendarOrderings::dayOccurrences(
             {tieA, midnight, allDay, tieB, longAllDay, toMidnight, task}, at(2024, 3, 6, 12),
             calendar))
        ids.append(*o.object.uid());
    EXPECT_EQ(ids, (QStringList{"long", "all", "midnight", "tieA", "tieB"}));
}

} // namespace
} // namespace brivalen
