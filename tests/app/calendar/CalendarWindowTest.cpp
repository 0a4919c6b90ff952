#include "app/calendar/CalendarController.h"
#include "app/calendar/CalendarObjectEditor.h"
#include "app/calendar/CalendarOccurrenceListView.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarSettingsView.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/calendar/JournalDayAgendaView.h"
#include "app/journal/JournalCalendarView.h"
#include "app/kit/LocalizedDateText.h"
#include "app/library/LibrarySidebarModel.h"
#include "app/library/LibrarySidebarView.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "core/calendar/CalendarViewport.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

#include <limits>

namespace brivalen::test {
namespace {

// The calendars of the running application, read from what the vault holds: one account whose
// server is never reached here.
class CalendarWindowTest : public LibraryAppFixture {
protected:
    void seedCalendars(const QList<CalendarSeedEvent> &events,
                       const QString &collectionName = QStringLiteral("Atelier"))
    {
        seedAppCalendars(*m_app, events, collectionName);
    }

    CalendarController &calendars() { return m_app->calendars(); }
    QDate today() const { return m_app->environment().clock()->now().toLocalTime().date(); }

    template <typename T> T *shown(const QString &name)
    {
        T *found = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            found = m_window->findChild<T *>(name);
            return found && found->isVisible();
        }));
        return found;
    }

    void click(const QString &name)
    {
        auto *button = shown<QAbstractButton>(name);
        ASSERT_TRUE(button) << name.toStdString();
        button->click();
        QCoreApplication::processEvents();
    }

    // Shows the calendar's week in a library window, as the user picks it.
    void showCalendarWeek(MainWindow &window)
    {
        LibrarySidebarView *sidebar = window.libraryView()->columns()->sidebar();
        const QModelIndex index = sidebar->sidebarModel().indexOf(SidebarItem::calendar());
        ASSERT_TRUE(index.isValid());
        QTreeView *tree = sidebar->tree();
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
        QAbstractButton *week = nullptr;
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            week = window.findChild<QAbstractButton *>(
                QStringLiteral("calendar.overview.period.week"));
            return week && week->isVisible();
        }));
        week->click();
        auto *overview =
            window.findChild<CalendarOverviewView *>(QStringLiteral("calendar.overview"));
        ASSERT_TRUE(overview && overview->isVisible());
        ASSERT_EQ(calendars().displayInterval(), overview->model().visibleInterval());
    }

    // Events of this week's day, of a day in another week of the same month and of a day nine
    // weeks on, a weekly series falling on all three.
    struct Walk {
        QDate sameMonth;
        QDate later;
    };
    Walk seedWalk()
    {
        const QDate start = today();
        const int weeks = start.day() > 14 ? -1 : 1;
        Walk walk{start.addDays(7 * weeks), start.addDays(63)};
        seedCalendars(
            {{QStringLiteral("Dentiste"), walk.sameMonth, 10},
             {QStringLiteral("Chorale"), start.addDays(-14), 18, QStringLiteral("FREQ=WEEKLY")},
             {QStringLiteral("Voyage"), walk.later, 9}});
        return walk;
    }

    // Moves the journal's agenda with its arrows to each day of the walk: every one lists its
    // events and is marked among the days with events.
    void expectEveryDayListed(const Walk &walk)
    {
        struct Step {
            QDate day;
            QStringList summaries;
        };
        for (const Step &step :
             {Step{today(), {QStringLiteral("Chorale")}},
              Step{walk.sameMonth, {QStringLiteral("Dentiste"), QStringLiteral("Chorale")}},
              Step{walk.later, {QStringLiteral("Voyage"), QStringLiteral("Chorale")}}}) {
            SCOPED_TRACE(step.day.toString(Qt::ISODate).toStdString());
            const QDate from = model().state().selectedDay.toLocalTime().date();
            const qint64 weeks = from.daysTo(step.day) / 7;
            for (qint64 i = 0; i < std::abs(weeks); ++i)
                click(weeks > 0 ? QStringLiteral("journal.calendar.next")
                                : QStringLiteral("journal.calendar.previous"));
            ASSERT_EQ(model().state().selectedDay.toLocalTime().date(), step.day);
            auto *agenda =
                shown<JournalDayAgendaView>(QStringLiteral("journal.calendar.day_agenda"));
            ASSERT_TRUE(agenda);
            QStringList listed;
            for (const CalendarOccurrence &occurrence : agenda->dayOccurrences())
                listed.append(occurrence.object.summary().value_or(QString()));
            EXPECT_EQ(listed, step.summaries);
            bool marked = false;
            for (const QDateTime &day : calendars().daysWithEvents())
                marked = marked || day.toLocalTime().date() == step.day;
            EXPECT_TRUE(marked);
        }
    }
};

// Days chosen in the journal's agenda in months other than the one the window opened on: their
// events are listed, and their days are marked.
TEST_F(CalendarWindowTest, TheDayAgendaListsTheEventsOfADayChosenInAnotherMonth)
{
    const QDate later = today().addDays(35);
    const QDate earlier = today().addDays(-35);
    seedCalendars({{QStringLiteral("Plus tard"), later}, {QStringLiteral("Plus tôt"), earlier}});
    clickSidebar(SidebarItem::agenda());

    struct Step {
        const char *button;
        int clicks;
        QDate day;
        QString summary;
    };
    // The agenda's arrows move by a week.
    for (const Step &step :
         {Step{"journal.calendar.next", 5, later, QStringLiteral("Plus tard")},
          Step{"journal.calendar.previous", 10, earlier, QStringLiteral("Plus tôt")}}) {
        SCOPED_TRACE(step.button);
        for (int i = 0; i < step.clicks; ++i)
            click(QString::fromLatin1(step.button));
        ASSERT_EQ(model().state().selectedDay.toLocalTime().date(), step.day);
        auto *agenda = shown<JournalDayAgendaView>(QStringLiteral("journal.calendar.day_agenda"));
        ASSERT_TRUE(agenda);
        const QList<CalendarOccurrence> listed = agenda->dayOccurrences();
        ASSERT_EQ(listed.size(), 1);
        EXPECT_EQ(listed.first().object.summary(), step.summary);
        bool marked = false;
        for (const QDateTime &day : calendars().daysWithEvents())
            marked = marked || day.toLocalTime().date() == step.day;
        EXPECT_TRUE(marked);
    }
}

// Across a month's end, the week strip and the month grid mark every day they show that holds an
// event, in the selected day's month and in the months around it; an all-day event over several
// days marks each of them.
TEST_F(CalendarWindowTest, TheAgendaMarksEveryDayItShowsAcrossAMonthsEnd)
{
    seedCalendars({{QStringLiteral("Dentiste"), QDate(2026, 12, 29), 9},
                   {QStringLiteral("Chorale"), QDate(2026, 12, 29), 18},
                   {QStringLiteral("Vacances"), QDate(2026, 12, 31), std::nullopt, {}, 3}});
    clickSidebar(SidebarItem::agenda());
    const QSet<QDate> withEvents = {QDate(2026, 12, 29), QDate(2026, 12, 31), QDate(2027, 1, 1),
                                    QDate(2027, 1, 2)};
    // The day cells on screen, each with its mark.
    auto marks = [&] {
        QHash<QDate, bool> shown;
        for (JournalDayCell *cell : m_window->findChildren<JournalDayCell *>())
            if (cell->isVisible())
                shown.insert(cell->day(), cell->hasEvent());
        return shown;
    };
    auto expectMarked = [&](const QHash<QDate, bool> &shown, int count) {
        EXPECT_EQ(shown.size(), count);
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            EXPECT_EQ(it.value(), withEvents.contains(it.key()))
                << it.key().toString(Qt::ISODate).toStdString();
    };
    for (const QDate &selected : {QDate(2026, 12, 31), QDate(2027, 1, 1)}) {
        SCOPED_TRACE(selected.toString(Qt::ISODate).toStdString());
        model().update(
            [&](LibraryViewModel::State &state) { state.selectDay(selected.startOfDay()); });
        // The week strip, Monday 28 December to Sunday 3 January.
        QHash<QDate, bool> strip;
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            QCoreApplication::processEvents();
            strip = marks();
            return strip.contains(QDate(2026, 12, 28)) && strip.contains(QDate(2027, 1, 3));
        }));
        expectMarked(strip, 7);
    }
    // The month grids of December and January.
    click(QStringLiteral("journal.calendar.toggle"));
    for (const QDate &selected : {QDate(2027, 1, 1), QDate(2026, 12, 31)}) {
        SCOPED_TRACE(selected.toString(Qt::ISODate).toStdString());
        model().update(
            [&](LibraryViewModel::State &state) { state.selectDay(selected.startOfDay()); });
        QHash<QDate, bool> grid;
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            QCoreApplication::processEvents();
            grid = marks();
            return grid.size() == selected.daysInMonth() && grid.contains(selected);
        }));
        expectMarked(grid, selected.daysInMonth());
    }
}

// The agenda's header keeps its arrangement from one day to the next at one width: its ‹ ›
// buttons stay where they are as the month's name changes length, five clicks at one spot move
// five months, and the day keeps its line beside or above its button whatever its date.
TEST_F(CalendarWindowTest, TheAgendaHeaderKeepsItsPlaceFromDayToDay)
{
    seedCalendars({});
    clickSidebar(SidebarItem::agenda());
    model().update(
        [](LibraryViewModel::State &state) { state.selectDay(QDate(2026, 12, 15).startOfDay()); });
    auto *date = shown<QLabel>(QStringLiteral("journal.calendar.selected_date"));
    auto *page = shown<QPushButton>(QStringLiteral("journal.calendar.open"));
    ASSERT_TRUE(date && page);
    QWidget *header = date->parentWidget();

    // At a width between the day row's needs for the shortest and the longest dates of December.
    const QFontMetrics metrics(date->font());
    int shortest = std::numeric_limits<int>::max();
    int longest = 0;
    for (int day = 1; day <= 31; ++day) {
        const int width = metrics.horizontalAdvance(
            localizedDateText(QDate(2026, 12, day), QStringLiteral("yMMMMEEEEd"), appLocale()));
        shortest = std::min(shortest, width);
        longest = std::max(longest, width);
    }
    ASSERT_LT(shortest, longest);
    const int wanted = 48 + (shortest + longest) / 2 + 20 + page->sizeHint().width();
    // The agenda's column widened by its splitter, as the user drags it.
    QSplitter *splitter = nullptr;
    QWidget *pane = header;
    while (pane->parentWidget() && !(splitter = qobject_cast<QSplitter *>(pane->parentWidget())))
        pane = pane->parentWidget();
    ASSERT_TRUE(splitter);
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(pane);
    const int other = index + 1 < sizes.size() ? index + 1 : index - 1;
    sizes[index] += wanted - header->width();
    sizes[other] -= wanted - header->width();
    splitter->setSizes(sizes);
    QCoreApplication::processEvents();
    ASSERT_EQ(header->width(), wanted) << splitter->sizes()[index];
    std::optional<bool> below;
    for (int day = 1; day <= 31; ++day) {
        SCOPED_TRACE(day);
        model().update([&](LibraryViewModel::State &state) {
            state.selectDay(QDate(2026, 12, day).startOfDay());
        });
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const bool now = page->y() >= date->geometry().bottom();
        if (below)
            EXPECT_EQ(now, *below) << date->text().toStdString();
        below = now;
    }

    // Five clicks at the spot of the month's next button move five months, its controls on one
    // row in a wide column.
    sizes = splitter->sizes();
    sizes[index] += 700 - header->width();
    sizes[other] -= 700 - header->width();
    splitter->setSizes(sizes);
    click(QStringLiteral("journal.calendar.toggle"));
    model().update(
        [](LibraryViewModel::State &state) { state.selectDay(QDate(2027, 5, 15).startOfDay()); });
    QCoreApplication::processEvents();
    auto *next = shown<QToolButton>(QStringLiteral("journal.calendar.next"));
    ASSERT_TRUE(next);
    ASSERT_EQ(next->y(), shown<QWidget>(QStringLiteral("journal.calendar.choose"))->y());
    QWidget *window = next->window();
    const QPoint spot = next->mapTo(window, next->rect().center());
    for (int click = 0; click < 5; ++click) {
        QTest::mouseClick(window->childAt(spot), Qt::LeftButton, {},
                          window->childAt(spot)->mapFrom(window, spot));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(model().state().selectedDay.toLocalTime().date(), QDate(2027, 10, 15));
}

// The calendar's week stays on screen in a second window while the journal's agenda moves on in
// the first one.
TEST_F(CalendarWindowTest, TheDayAgendaListsEveryDayWhileAnotherWindowShowsTheCalendarWeek)
{
    const Walk walk = seedWalk();
    trigger("menu.newWindow");
    ASSERT_EQ(m_app->mainWindows().size(), 2);
    MainWindow *other = m_app->mainWindows().last();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other));
    LibraryViewModel &otherModel = other->libraryView()->viewModel();
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return otherModel.model() && !otherModel.model()->isLoading(); }));
    showCalendarWeek(*other);
    clickSidebar(SidebarItem::agenda());
    expectEveryDayListed(walk);
}

// The calendar's week was shown, then the window went back to the journal.
TEST_F(CalendarWindowTest, TheDayAgendaListsEveryDayAfterTheCalendarWeekWasLeft)
{
    const Walk walk = seedWalk();
    showCalendarWeek(*m_window);
    clickSidebar(SidebarItem::agenda());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !calendars().displayInterval(); }));
    expectEveryDayListed(walk);
}

// After a change of language while the week is open, the week's title, its columns and the
// controller start the week on the same day: Monday in French, Sunday in English.
TEST_F(CalendarWindowTest, TheWeekTitleAndItsColumnsStartOnTheSameDayAfterALanguageChange)
{
    seedCalendars({{QStringLiteral("Atelier"), today()}});
    clickSidebar(SidebarItem::calendar());
    click(QStringLiteral("calendar.overview.period.week"));
    auto *overview = shown<CalendarOverviewView>(QStringLiteral("calendar.overview"));
    ASSERT_TRUE(overview);
    const QString stored = AppSettings::shared().string(QLatin1String(AppSettings::language));

    auto firstColumn = [&] {
        QList<CalendarTextButtonItem *> titles;
        const auto *header =
            overview->findChild<QGraphicsView *>(QStringLiteral("calendar.timeline.header"));
        for (QGraphicsItem *item : header->scene()->items())
            if (auto *title = dynamic_cast<CalendarTextButtonItem *>(item);
                title && title->objectName() == QStringLiteral("calendar.timeline.title"))
                titles.append(title);
        std::sort(titles.begin(), titles.end(), [](auto *a, auto *b) {
            return a->boundingRect().left() < b->boundingRect().left();
        });
        return titles.isEmpty() ? QString() : titles.first()->text();
    };
    struct Case {
        const char *language;
        int firstWeekday; // 1 for Sunday
    };
    for (const Case &row : {Case{"fr", 2}, Case{"en", 1}, Case{"fr", 2}}) {
        SCOPED_TRACE(row.language);
        AppSettings::shared().setValue(QLatin1String(AppSettings::language),
                                       QString::fromLatin1(row.language));
        // The controller and the overview both take the language's first day of the week.
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            return calendars().calendar().firstWeekday() == row.firstWeekday &&
                   overview->model().calendar().firstWeekday() == row.firstWeekday;
        })) << calendars().calendar().firstWeekday()
            << " " << overview->model().calendar().firstWeekday();
        const GregorianCalendar &calendar = overview->model().calendar();
        const CalendarInterval week = overview->model().visibleInterval();
        EXPECT_EQ(calendar.weekday(week.start), row.firstWeekday);
        // The title begins with the day of the first column.
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            return firstColumn() ==
                   CalendarOccurrenceText::dateText(week.start, "EEEdMMM", calendar);
        })) << firstColumn().toStdString();
        const auto *title =
            overview->findChild<QToolButton *>(QStringLiteral("calendar.overview.title"));
        EXPECT_TRUE(title->text().startsWith(
            CalendarOccurrenceText::dateText(week.start, "dMMM", calendar)))
            << title->text().toStdString();
        // The hour axis writes times as the language does: 24 h in French, 12 h in English.
        auto *timeline = overview->findChild<CalendarTimelineView *>();
        ASSERT_TRUE(timeline);
        const bool english = QLatin1String(row.language) == QLatin1String("en");
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            return timeline->hourLabels().size() == 24 &&
                   timeline->hourLabels().at(13).contains(QStringLiteral("PM")) == english;
        })) << timeline->hourLabels().value(13).toStdString();
        const QStringList hours = timeline->hourLabels();
        if (english) {
            EXPECT_TRUE(hours.at(0).startsWith(QStringLiteral("12")) &&
                        hours.at(0).contains(QStringLiteral("AM")))
                << hours.at(0).toStdString();
            EXPECT_FALSE(hours.at(13).contains(QStringLiteral("13")));
        } else {
            EXPECT_EQ(hours.at(0), QStringLiteral("00:00"));
            EXPECT_EQ(hours.at(13), QStringLiteral("13:00"));
        }
    }
    AppSettings::shared().setValue(QLatin1String(AppSettings::language), stored);
}

// The names of a server's calendars are shown as the server wrote them, markup included.
TEST_F(CalendarWindowTest, TheSettingsPageShowsCalendarNamesAsPlainText)
{
    seedCalendars({}, QStringLiteral("<b>Travail</b> & <i>co</i>"));
    CalendarSettingsView page(calendars());
    page.resize(600, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QLabel *name = nullptr;
    for (QLabel *label : page.findChildren<QLabel *>())
        if (label->text().contains(QStringLiteral("Travail")))
            name = label;
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("<b>Travail</b> & <i>co</i>"));
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
}

// The reminders' "Nouveau rappel" opens the task form; the task saved there is listed at once.
TEST_F(CalendarWindowTest, ANewReminderIsWrittenThroughTheTaskForm)
{
    seedCalendars({});
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().journalLoading; }));
    clickSidebar(SidebarItem::reminders());
    click(QStringLiteral("journal.calendar.new_task"));
    CalendarObjectEditor *editor = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        editor = m_window->findChild<CalendarObjectEditor *>();
        return editor && editor->isVisible();
    }));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Nouvelle tâche"));
    auto *target = editor->findChild<QComboBox *>(QStringLiteral("calendar.editor.target"));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->currentText(), QStringLiteral("Serveur · Atelier"));
    auto *title = editor->findChild<QLineEdit *>(QStringLiteral("calendar.editor.summary"));
    ASSERT_TRUE(title);
    QTest::keyClicks(title, QStringLiteral("Arroser les plantes"));
    auto *save = editor->findChild<QPushButton *>(QStringLiteral("calendar.editor.save"));
    ASSERT_TRUE(save && save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);

    auto *list = shown<QAbstractItemView>(QStringLiteral("calendar.reminders.list"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString().contains("Arroser les plantes"))
                return true;
        return false;
    }));
    ASSERT_EQ(calendars().tasks().size(), 1);
    EXPECT_EQ(calendars().tasks().first().object.status(), JournalKnowledgeStatus::inbox);
}

} // namespace
} // namespace brivalen::test
