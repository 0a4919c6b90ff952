#include "app/calendar/CalendarTaskListView.h"

#include "app/calendar/CalendarSourceFilterButton.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/services/AppSettings.h"
#include "tests/app/calendar/CalendarFixtures.h"
#include "tests/app/calendar/CalendarTaskListClicks.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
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
        test::tickTaskRow(
            list, [&](const CalendarObject &object) { return object.uid() == uid; }, uid);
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
    EXPECT_EQ(open->text(), "À faire");
    EXPECT_EQ(open->accessibleName(), "À faire, 2");
    auto *search = list.findChild<QLineEdit *>("calendar.reminders.search");
    QTest::keyClicks(search, "TACHE BUSY");
    EXPECT_EQ(list.workspace().reminderQuery(), "TACHE BUSY");
    ASSERT_EQ(list.list()->model()->rowCount(), 2); // the section and the task
    EXPECT_EQ(list.task(1)->object.uid(), "busy");
    EXPECT_EQ(open->accessibleName(), "À faire, 2"); // counts ignore the search
    search->setText("introuvable");
    EXPECT_EQ(list.list()->model()->rowCount(), 0);
    EXPECT_EQ(list.findChild<QLabel *>("calendar.reminders.empty")->text(),
              "Aucun résultat pour « introuvable »");
    auto *icon = list.findChild<QLabel *>("calendar.reminders.empty.icon");
    EXPECT_FALSE(icon->isHidden());
    EXPECT_EQ(icon->property("symbol"), "magnifyingglass");
    // Only spaces filter nothing, yet the empty list names the search.
    search->setText("   ");
    EXPECT_EQ(list.list()->model()->rowCount(), 3);
    open->click();
    EXPECT_TRUE(open->isChecked()); // a second click keeps the current scope
    list.workspace().setReminderScope("completed");
    calendars.tasks = {task("plain")};
    list.setCalendars(calendars);
    EXPECT_EQ(list.findChild<QLabel *>("calendar.reminders.empty")->text(),
              "Aucun résultat pour «     »");
    search->setText(QString(2000, u'x') + "\x01");
    const QString title = list.findChild<QLabel *>("calendar.reminders.empty")->text();
    EXPECT_LT(title.size(), 400);
    EXPECT_FALSE(title.contains(u'\x01'));
    // A search text set elsewhere on the shared workspace shows in the field.
    list.workspace().setReminderQuery("semis");
    EXPECT_EQ(search->text(), "semis");
    search->clear();
    EXPECT_EQ(list.workspace().reminderQuery(), "");
    EXPECT_EQ(list.findChild<QLabel *>("calendar.reminders.empty")->text(), "Aucun rappel terminé");
    EXPECT_EQ(icon->property("symbol"), "checkmark.circle");
    // While the first refresh runs with no task at all, the list says it is reading.
    calendars.tasks.clear();
    calendars.isRefreshing = true;
    list.setCalendars(calendars);
    EXPECT_EQ(list.findChild<QLabel *>("calendar.reminders.empty")->text(),
              "Lecture du calendrier en cours…");
    EXPECT_TRUE(list.findChild<QWidget *>("calendar.reminders.reading")->isVisibleTo(&list));
    EXPECT_TRUE(icon->isHidden());
}

TEST_F(CalendarTaskListViewTest, TheStatusAreaSaysWhatWaits)
{
    auto *error = list.findChild<QLabel *>("calendar.reminders.error");
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->isVisibleTo(&list));
    calendars.errorMessage = "<b>Serveur</b> injoignable";
    calendars.pendingCount = 2;
    list.setCalendars(calendars);
    EXPECT_TRUE(error->isVisibleTo(&list));
    EXPECT_EQ(error->text(), "<b>Serveur</b> injoignable");
    QLabel *pending = nullptr;
    for (QLabel *label : list.findChildren<QLabel *>()) {
        if (label->text() == "2 modifications en attente d'envoi.")
            pending = label;
    }
    ASSERT_TRUE(pending);
    EXPECT_TRUE(pending->isVisibleTo(&list));
    calendars.errorMessage.reset();
    calendars.pendingCount = 0;
    list.setCalendars(calendars);
    EXPECT_FALSE(pending->isVisibleTo(&list));
    EXPECT_FALSE(error->isVisibleTo(&list));
}

TEST_F(CalendarTaskListViewTest, TilesTakeTwoColumnsWhenOneRowDoesNotFit)
{
    auto *open = list.findChild<QToolButton *>("calendar.reminders.scope.open");
    auto *today = list.findChild<QToolButton *>("calendar.reminders.scope.today");
    auto *scheduled = list.findChild<QToolButton *>("calendar.reminders.scope.scheduled");
    auto *completed = list.findChild<QToolButton *>("calendar.reminders.scope.completed");
    list.resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(open->y(), completed->y());
    EXPECT_LT(open->x(), today->x());
    EXPECT_LT(scheduled->x(), completed->x());
    EXPECT_GE(open->width(), 120);
    list.resize(420, 600);
    QApplication::processEvents();
    EXPECT_EQ(open->y(), today->y());
    EXPECT_EQ(scheduled->y(), completed->y());
    EXPECT_GT(scheduled->y(), open->y() + open->height());
    EXPECT_EQ(open->x(), scheduled->x());
    EXPECT_EQ(today->x(), completed->x());
    EXPECT_GE(open->height(), 48);
    // Each pair shares the width, ten points apart.
    EXPECT_NEAR(today->x() - (open->x() + open->width()), 10, 1);
}

TEST_F(CalendarTaskListViewTest, LongTitlesTakeTwoLinesAtMost)
{
    calendars.tasks = {
        task("short"),
        test::occurrence({"long",
                          std::nullopt,
                          std::nullopt,
                          false,
                          "/cal/tasks/long.ics",
                          "VTODO",
                          {{"SUMMARY", {}, QString("Appeler le plombier ").repeated(30)}}})};
    list.setCalendars(calendars);
    QApplication::processEvents();
    QListView *rows = list.list();
    ASSERT_EQ(rows->model()->rowCount(), 3);
    const int shortRow = rows->visualRect(rows->model()->index(1, 0)).height();
    const int longRow = rows->visualRect(rows->model()->index(2, 0)).height();
    EXPECT_GT(longRow, shortRow);
    EXPECT_LT(longRow, 2 * shortRow);
    EXPECT_FALSE(rows->grab().isNull());
}

// "En retard" and the date of a late task are drawn in the application's error colour, in
// both appearances.
TEST_F(CalendarTaskListViewTest, LateTasksTakeTheErrorColourInBothAppearances)
{
    calendars.tasks = {task("late", {}, at(2024, 3, 4, 9))};
    for (const char *appearance : {"light", "dark"}) {
        SCOPED_TRACE(appearance);
        AppSettings::shared().setValue(QLatin1String(AppSettings::appearance),
                                       QString::fromLatin1(appearance));
        list.setCalendars(calendars);
        QApplication::processEvents();
        QListView *rows = list.list();
        ASSERT_EQ(rows->model()->rowCount(), 2);
        const QColor error = journalColor(JournalColor::danger, AppDisplay::shared().traits());
        const QImage image = rows->grab().toImage();
        int errorPixels = 0;
        int pureRed = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y) | 0xff000000;
                errorPixels += pixel == error.rgb();
                pureRed += pixel == qRgb(255, 0, 0);
            }
        }
        EXPECT_GT(errorPixels, 0);
        EXPECT_EQ(pureRed, 0);
    }
    AppSettings::shared().remove(QLatin1String(AppSettings::appearance));
}

TEST_F(CalendarTaskListViewTest, HostileServerTextIsPlainAndBounded)
{
    const QString hostile = "<b>gras</b>\x01\u202e" + QString(4000, u'\u0627');
    CalDAVCollection collection;
    collection.path = "/cal/tasks/";
    collection.displayName = hostile;
    calendars.sources = {{QUuid::createUuid(), collection, hostile}};
    calendars.tasks = {test::occurrence({"x",
                                         std::nullopt,
                                         std::nullopt,
                                         false,
                                         "/cal/tasks/x.ics",
                                         "VTODO",
                                         {{"SUMMARY", {}, hostile}, {"CATEGORIES", {}, hostile}}})};
    list.setCalendars(calendars);
    QApplication::processEvents();
    QListView *rows = list.list();
    ASSERT_EQ(rows->model()->rowCount(), 2);
    EXPECT_LT(rows->visualRect(rows->model()->index(1, 0)).height(), 120);
    EXPECT_FALSE(rows->grab().isNull());
    // The search finds it by its title and its calendar.
    list.workspace().setReminderQuery("GRAS");
    EXPECT_EQ(rows->model()->rowCount(), 2);
    // The source filter cuts the name and keeps the popup narrow.
    CalendarSourceFilterButton *filter = list.sourceFilter();
    QTest::mouseClick(filter, Qt::LeftButton);
    ASSERT_TRUE(filter->popup()->isVisible());
    EXPECT_LT(filter->popup()->width(), 600);
    for (QLabel *label : filter->popup()->findChildren<QLabel *>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_FALSE(label->text().contains(u'\x01'));
    }
    filter->popup()->hide();
    for (QLabel *label : list.findChildren<QLabel *>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().left(40).toStdString();
}

} // namespace CalendarTaskListViewTest_cases
} // namespace brivalen
