#include "app/calendar/CalendarOccurrenceView.h"

#include "app/calendar/CalendarOccurrenceListView.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/JournalDayAgendaView.h"
#include "app/kit/LocalizedDateText.h"
#include "tests/app/calendar/CalendarFixtures.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace CalendarOccurrenceViewTest_cases {

using test::at;
using test::event;

const QLocale french(QLocale::French, QLocale::France);

QString text(const QDateTime &moment, const char *skeleton)
{
    return localizedDateText(moment, skeleton, test::parisCalendar().timeZone(), french);
}

QString timeText(const CalendarOccurrence &o, const QDateTime &day)
{
    return CalendarOccurrenceText::timeText(o, day, test::parisCalendar(), french);
}

TEST(CalendarOccurrenceTextTest, TimeTextsAsSeenFromADay)
{
    EXPECT_EQ(timeText(test::occurrence({"t", std::nullopt, std::nullopt}), at(2024, 3, 15)),
              "Sans échéance");
    EXPECT_EQ(timeText(event("a", at(2024, 3, 15), at(2024, 3, 16), true), at(2024, 3, 15)),
              "Toute la journée");
    EXPECT_EQ(timeText(event("b", at(2024, 3, 15), at(2024, 3, 18), true), at(2024, 3, 16)),
              "Toute la journée, jusqu'au " + text(at(2024, 3, 17), "dMMM"));
    EXPECT_EQ(timeText(event("c", at(2024, 3, 15), at(2024, 3, 15), true), at(2024, 3, 15)),
              "Toute la journée");
    EXPECT_EQ(timeText(event("d", at(2024, 3, 15, 9), at(2024, 3, 15, 10, 30)), at(2024, 3, 15)),
              text(at(2024, 3, 15, 9), "jm") + " → " + text(at(2024, 3, 15, 10, 30), "jm"));
    const auto night = event("e", at(2024, 3, 15, 23), at(2024, 3, 16, 1));
    EXPECT_EQ(timeText(night, at(2024, 3, 15)),
              text(at(2024, 3, 15, 23), "jm") + " → " + text(at(2024, 3, 16, 1), "dMMMjm"));
    EXPECT_EQ(timeText(night, at(2024, 3, 16)),
              text(at(2024, 3, 15, 23), "dMMMjm") + " → " + text(at(2024, 3, 16, 1), "dMMMjm"));
    EXPECT_EQ(timeText(event("f", at(2024, 3, 15, 9), at(2024, 3, 15, 9)), at(2024, 3, 15)),
              text(at(2024, 3, 15, 9), "jm"));
    EXPECT_EQ(CalendarOccurrenceText::statusText(JournalKnowledgeStatus::archived), "Annulé");
    EXPECT_EQ(CalendarOccurrenceText::statusText(JournalKnowledgeStatus::active), "En cours");
}

TEST(CalendarOccurrenceTextTest, TitlesKeepAnEmptySummary)
{
    EXPECT_EQ(CalendarOccurrenceText::title(event("x", at(2024, 3, 15), at(2024, 3, 16))),
              "Sans titre");
    EXPECT_EQ(
        CalendarOccurrenceText::title(test::occurrence(
            {"y", at(2024, 3, 15), std::nullopt, false, "/p", "VEVENT", {{"SUMMARY", {}, ""}}})),
        "");
}

TEST(CalendarOccurrenceViewTest, RowsEditingAndRefusal)
{
    const CalendarOccurrence plain = test::occurrence({"p",
                                                       at(2024, 3, 15, 9),
                                                       at(2024, 3, 15, 10),
                                                       false,
                                                       "/cal/work/p.ics",
                                                       "VEVENT",
                                                       {{"SUMMARY", {}, "<b>Réunion</b>"},
                                                        {"LOCATION", {}, ""},
                                                        {"DESCRIPTION", {}, "Ordre du jour"},
                                                        {"CATEGORIES", {}, "Travail,Projet"},
                                                        {"STATUS", {}, "X-ODD"}}});
    int editors = 0;
    CalendarOccurrenceView view(plain, std::nullopt, test::parisCalendar(),
                                [&editors](const CalendarOccurrence &, QWidget *parent) {
                                    ++editors;
                                    return new QDialog(parent);
                                });
    EXPECT_EQ(view.windowTitle(), "Événement");
    auto *title = view.findChild<QLabel *>("journal.calendar.occurrence.title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->text(), "<b>Réunion</b>");
    QStringList labels;
    for (QLabel *label : view.findChildren<QLabel *>())
        labels.append(label->text());
    EXPECT_FALSE(labels.contains("Lieu"));
    EXPECT_FALSE(labels.contains("État"));
    EXPECT_FALSE(labels.contains("Calendrier"));
    EXPECT_TRUE(labels.contains("Travail, Projet"));
    auto *edit = view.findChild<QPushButton *>("calendar.occurrence.edit");
    ASSERT_TRUE(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(editors, 1);
    EXPECT_TRUE(view.isEditing());

    CalendarOccurrence series = plain;
    series.isExpanded = true;
    series.object.component.properties.append({"RRULE", {}, "FREQ=DAILY"});
    CalendarOccurrenceView refused(series, std::nullopt, test::parisCalendar());
    EXPECT_FALSE(refused.findChild<QPushButton *>("calendar.occurrence.edit"));
    EXPECT_TRUE(refused.findChild<QLabel *>("journal.calendar.occurrence.refusal"));
    EXPECT_EQ(refused.findChild<QLabel *>("journal.calendar.occurrence.note")->text(),
              "Fait partie d'une série.");

    const CalendarOccurrence task =
        test::occurrence({"t", std::nullopt, std::nullopt, false, "/cal/t.ics", "VTODO", {}});
    CalendarOccurrenceView reminder(task, std::nullopt, test::parisCalendar());
    EXPECT_EQ(reminder.windowTitle(), "Rappel");
    EXPECT_EQ(reminder.findChild<QLabel *>("journal.calendar.occurrence.time")->text(),
              "Sans échéance");
}

TEST(JournalDayAgendaViewTest, EventsOfTheDayOrHidden)
{
    JournalDayAgendaView agenda(at(2024, 3, 16, 12));
    JournalDayAgendaView::Calendars calendars;
    calendars.calendar = test::parisCalendar();
    calendars.hasReadableCalendars = true;
    calendars.occurrences = {event("night", at(2024, 3, 15, 23), at(2024, 3, 16, 1)),
                             event("midnight", at(2024, 3, 15, 20), at(2024, 3, 16)),
                             event("days", at(2024, 3, 15), at(2024, 3, 18), true)};
    agenda.setCalendars(calendars);
    QStringList ids;
    for (const auto &o : agenda.dayOccurrences())
        ids.append(*o.object.uid());
    EXPECT_EQ(ids, (QStringList{"days", "night"}));
    EXPECT_FALSE(agenda.isHidden());
    ASSERT_TRUE(agenda.events());
    EXPECT_EQ(agenda.events()->model()->rowCount(), 2);
    EXPECT_EQ(agenda.events()->rows().occurrence(0).object.uid(), "days");
    EXPECT_FALSE(agenda.findChild<QWidget *>("journal.calendar.new_event"));

    agenda.setDay(at(2024, 3, 20));
    EXPECT_TRUE(agenda.isHidden());
    calendars.isRefreshing = true;
    calendars.canCreateEvent = true;
    calendars.conflictCount = 2;
    agenda.setCalendars(calendars);
    EXPECT_FALSE(agenda.isHidden());
    EXPECT_TRUE(agenda.findChild<QWidget *>("journal.calendar.new_event"));
    auto *conflicts = agenda.findChild<QToolButton *>("journal.calendar.conflicts");
    ASSERT_TRUE(conflicts);
    EXPECT_EQ(conflicts->text(), "2 à trancher");
    calendars.hasReadableCalendars = false;
    agenda.setCalendars(calendars);
    EXPECT_TRUE(agenda.isHidden());
}

TEST(JournalDayAgendaViewTest, RowsOpenTheirDetailWithPlainServerText)
{
    JournalDayAgendaView agenda(at(2024, 3, 16, 12));
    QStringList inspected;
    agenda.setSheets({[&](const CalendarOccurrence &o, QWidget *parent) {
                          inspected.append(*o.object.uid());
                          return new QDialog(parent);
                      },
                      {},
                      {}});
    JournalDayAgendaView::Calendars calendars;
    calendars.calendar = test::parisCalendar();
    calendars.hasReadableCalendars = true;
    const QString hostile = "<i>x</i>\x01\u202e" + QString(3000, u'\u0627');
    calendars.occurrences = {
        test::occurrence({"placed",
                          at(2024, 3, 16, 9),
                          at(2024, 3, 16, 10),
                          false,
                          "/cal/work/placed.ics",
                          "VEVENT",
                          {{"SUMMARY", {}, hostile}, {"LOCATION", {}, "Salle\\nB"}}}),
        event("plain", at(2024, 3, 16, 11), at(2024, 3, 16, 12))};
    agenda.setCalendars(calendars);
    agenda.resize(400, 300);
    agenda.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&agenda));
    CalendarOccurrenceListView *rows = agenda.events();
    ASSERT_EQ(rows->model()->rowCount(), 2);
    const QModelIndex first = rows->model()->index(0, 0);
    EXPECT_TRUE(first.data(CalendarOccurrenceListModel::timeTextRole)
                    .toString()
                    .endsWith(QStringLiteral("·  Salle B")));
    // The title takes two lines at most, so the row stays small.
    EXPECT_LT(rows->visualRect(first).height(), 120);
    EXPECT_FALSE(rows->grab().isNull());
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualRect(rows->model()->index(1, 0)).center());
    EXPECT_EQ(inspected, QStringList{"plain"});
    for (QLabel *label : agenda.findChildren<QLabel *>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

} // namespace CalendarOccurrenceViewTest_cases
} // namespace brivalen
