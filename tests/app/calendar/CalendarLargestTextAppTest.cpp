#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarMonthView.h"
#include "app/calendar/CalendarOccurrenceListView.h"
#include "app/calendar/CalendarOccurrenceText.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarTaskListView.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/calendar/CalendarYearView.h"
#include "app/calendar/JournalDayAgendaView.h"
#include "app/journal/JournalAgendaNavigation.h"
#include "app/journal/JournalCalendarView.h"
#include "app/kit/AppDisplay.h"
#include "app/library/LibraryAgendaHeader.h"
#include "app/library/LibraryWindowModel.h"
#include "app/shell/MainWindow.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace brivalen::test {
namespace calendar_largest_text_app {

// The calendar and the agenda at each of the four text sizes, at the window's first width and at
// the narrowest it allows.
class CalendarLargestTextAppTest : public LibraryAppAtTextSizeFixture {
protected:
    // The window at each width to test, the test's checks made at each.
    template <typename Check> void atEachWidth(Check check)
    {
        for (const bool narrowest : {false, true}) {
            if (narrowest)
                m_window->resize(m_window->minimumSize().width(), 780);
            else
                m_window->resize(MainWindow::defaultWidth, MainWindow::defaultHeight);
            settle();
            SCOPED_TRACE(m_window->width());
            check();
        }
    }
    // The window at its first size and at the smallest it allows, the test's checks made at
    // each.
    template <typename Check> void atEachSize(Check check)
    {
        for (const bool smallest : {false, true}) {
            if (smallest)
                m_window->resize(m_window->minimumSize());
            else
                m_window->resize(MainWindow::defaultWidth, MainWindow::defaultHeight);
            settle();
            SCOPED_TRACE(std::to_string(m_window->width()) + "×" +
                         std::to_string(m_window->height()));
            check();
        }
    }
    CalendarOverviewView *openSettledOverview(CalendarViewport period)
    {
        CalendarOverviewView *overview = openOverview(period);
        settle();
        return overview;
    }
};

// A rectangle of a widget in the header's coordinates.
QRect inside(QWidget *widget, QWidget *header)
{
    return QRect(widget->mapTo(header, QPoint(0, 0)), widget->size());
}

// The reminders with a task in three sections: the title, the buttons beside it or under it,
// the four tiles and the sections' headers stand whole, at the window's first size and at its
// smallest.
TEST_P(CalendarLargestTextAppTest, TheRemindersHeaderTilesAndSectionsStandWhole)
{
    const QDate today = m_app->environment().clock()->now().toLocalTime().date();
    seedAppCalendars(*m_app,
                     {{QStringLiteral("Appeler le plombier"), today, std::nullopt, {}, 1, true},
                      {QStringLiteral("Rendre les livres"), today.addDays(3), std::nullopt, {}, 1,
                       true},
                      {QStringLiteral("Trier les photos"), QDate(), std::nullopt, {}, 1, true}},
                     QStringLiteral("Atelier"));
    clickSidebar(SidebarItem::reminders());
    CalendarTaskListView *reminders = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        reminders = m_window->findChild<CalendarTaskListView *>();
        return reminders && reminders->isVisible();
    }));
    auto *list = reminders->findChild<QListView *>(QStringLiteral("calendar.reminders.list"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return list->model()->rowCount() == 6; }));
    const QFontMetrics heading(
        AppDisplay::shared().font(AppTextStyle::subheadline, QFont::DemiBold));
    atEachSize([&] {
        ASSERT_TRUE(reminders->isVisible());
        auto *scopes = reminders->findChild<QWidget *>(QStringLiteral("calendar.reminders.scopes"));
        ASSERT_TRUE(scopes);
        expectShownWhole(reminders);
        // The title is not covered by the buttons beside it.
        auto *title = reminders->findChild<QLabel *>(QStringLiteral("calendar.reminders.title"));
        ASSERT_TRUE(title);
        const QRect titleRect(title->mapTo(reminders, QPoint(0, 0)), title->size());
        EXPECT_GE(title->width(), title->sizeHint().width());
        for (const char *name : {"calendar.reminders.refresh", "journal.calendar.new_task"}) {
            auto *button = reminders->findChild<QAbstractButton *>(QLatin1String(name));
            ASSERT_TRUE(button) << name;
            EXPECT_TRUE(button->isVisible()) << name;
            EXPECT_FALSE(
                titleRect.intersects(QRect(button->mapTo(reminders, QPoint(0, 0)), button->size())))
                << name;
        }
        // The tiles, and their texts, inside their row.
        for (auto *tile : scopes->findChildren<QAbstractButton *>()) {
            EXPECT_TRUE(scopes->rect().contains(tile->geometry())) << tile->text().toStdString();
            EXPECT_GE(tile->height(), tile->sizeHint().height()) << tile->text().toStdString();
        }
        // Each section's header as high as its title's line, accents included.
        int headers = 0;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QString text = index.data().toString();
            if (!text.startsWith(QStringLiteral("Aujourd’hui")) &&
                !text.startsWith(QStringLiteral("À venir")) &&
                !text.startsWith(QStringLiteral("Sans échéance")))
                continue;
            ++headers;
            EXPECT_GE(list->visualRect(index).height(), heading.height() + 4) << text.toStdString();
        }
        EXPECT_EQ(headers, 3);
    });
}

// The calendar's header after a live change of text size is the one a resize lays out: each
// period button as wide as its title, on as many rows as the width needs.
TEST_P(CalendarLargestTextAppTest, TheCalendarHeaderAfterALiveTextSizeChangeIsLaidOutAgain)
{
    const QString size = QLatin1String(GetParam());
    const QString other = size == u"system" ? QStringLiteral("accessible") : QStringLiteral("system");
    seedAppCalendars(*m_app, {}, QStringLiteral("Atelier"));
    for (const CalendarViewport period : {CalendarViewport::week, CalendarViewport::month}) {
        SCOPED_TRACE(period.rawValue().toStdString());
        atEachSize([&] {
            AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), other);
            CalendarOverviewView *overview = openSettledOverview(period);
            ASSERT_TRUE(overview);
            AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), size);
            settle();
            auto *header = overview->findChild<QWidget *>(QStringLiteral("calendar.overview.header"));
            ASSERT_TRUE(header);
            const auto places = [&] {
                QList<QRect> rects;
                for (const char *name : {"title", "period", "period.day", "period.week",
                                         "period.month", "period.year", "today"}) {
                    auto *part = header->findChild<QWidget *>(QStringLiteral("calendar.overview.") +
                                                              QLatin1String(name));
                    EXPECT_TRUE(part) << name;
                    if (part)
                        rects.append(QRect(part->mapTo(header, QPoint(0, 0)), part->size()));
                }
                return rects;
            };
            const QList<QRect> live = places();
            for (const char *name : {"day", "week", "month", "year"}) {
                auto *button = header->findChild<QAbstractButton *>(
                    QStringLiteral("calendar.overview.period.") + QLatin1String(name));
                ASSERT_TRUE(button);
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << button->text().toStdString();
            }
            // A resize there and back lays the header out as it would for this size.
            const QSize shown = m_window->size();
            m_window->resize(shown.width() + 40, shown.height());
            settle();
            m_window->resize(shown);
            settle();
            EXPECT_EQ(places(), live);
        });
    }
}

// The agenda's header on a day with events and one of the year's longest dates, an entry open
// beside it or not: no control overlaps another, every title is whole, the week strip's days stand
// apart each at least as wide as its texts, the day's title is as high as its lines, and the day's
// events stand below the header, never over it; where the column is too short for them, its
// scroll bar shows that there is more below.
TEST_P(CalendarLargestTextAppTest, TheAgendaHeaderShowsEveryTextWholeWithoutOverlaps)
{
    const QDate day(2026, 12, 31);
    seedAppCalendars(*m_app,
                     {{QStringLiteral("Vacances à Annecy"), day, std::nullopt, {}, 3},
                      {QStringLiteral("Dentiste"), day, 10},
                      {QStringLiteral("Chorale"), day, 18}},
                     QStringLiteral("Atelier"));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().journalLoading; }));
    clickSidebar(SidebarItem::agenda());
    model().windowModel().change(
        [&](LibraryViewState &state, LibraryModel *) { state.selectDay(day.startOfDay()); });
    auto *header = m_window->findChild<LibraryAgendaHeader *>();
    ASSERT_TRUE(header);
    auto *agenda = m_window->findChild<JournalDayAgendaView *>();
    ASSERT_TRUE(agenda);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return agenda->dayOccurrences().size() == 3; }));
    auto *column =
        m_window->findChild<QScrollArea *>(QStringLiteral("journal.calendar.agenda.scroll"));
    ASSERT_TRUE(column);
    int scrolledWidths = 0;
    const auto check = [&] {
        ASSERT_TRUE(header->isVisible());
        ASSERT_TRUE(agenda->isVisible());
        EXPECT_GE(header->height(), header->minimumSizeHint().height());
        // A column that scrolls shows its bar, beside the texts, not over them.
        if (column->widget()->height() > column->viewport()->height()) {
            ++scrolledWidths;
            QScrollBar *bar = column->verticalScrollBar();
            EXPECT_TRUE(bar->isVisible());
            EXPECT_GT(bar->maximum(), 0);
            EXPECT_FALSE(bar->visibleRegion().isEmpty());
            EXPECT_LE(header->mapTo(column, QPoint(header->width(), 0)).x(),
                      bar->mapTo(column, QPoint(0, 0)).x());
        }
        // What is seen of the events, scrolled into view where the column is too short for them.
        for (QWidget *up = agenda->parentWidget(); up; up = up->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
                scroll->ensureWidgetVisible(agenda->events(), 0, 0);
                break;
            }
        const QRect shown = agenda->visibleRegion().boundingRect();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_FALSE(QRect(header->mapTo(m_window, QPoint(0, 0)), header->size())
                         .intersects(shown.translated(agenda->mapTo(m_window, QPoint(0, 0)))));
        QList<std::pair<QString, QRect>> placed;
        for (QWidget *widget : header->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(header) || qobject_cast<JournalDayCell *>(widget))
                continue;
            const QString name = widget->objectName();
            if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                if (!button->text().isEmpty())
                    EXPECT_GE(button->width(), button->sizeHint().width())
                        << button->text().toStdString();
                placed.append({name, inside(widget, header)});
            } else if (auto *label = qobject_cast<QLabel *>(widget)) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->text().toStdString();
                EXPECT_GE(label->width(), label->minimumSizeHint().width());
                placed.append({name, inside(widget, header)});
            } else if (name == u"journal.calendar.strip.scroll") {
                placed.append({name, inside(widget, header)});
            }
        }
        for (qsizetype i = 0; i < placed.size(); ++i) {
            EXPECT_TRUE(header->rect().contains(placed.at(i).second))
                << placed.at(i).first.toStdString();
            for (qsizetype j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed.at(i).second.intersects(placed.at(j).second))
                    << placed.at(i).first.toStdString() << " over "
                    << placed.at(j).first.toStdString() << " (" << placed.at(i).second.x() << "+"
                    << placed.at(i).second.width() << " and " << placed.at(j).second.x() << "+"
                    << placed.at(j).second.width() << " in " << header->width() << "; "
                    << header->height() << " high for " << header->minimumSizeHint().height()
                    << ", " << header->sizeHint().height() << ")";
        }
        JournalAgendaNavigation *navigation = header->navigation();
        const QList<JournalDayCell *> cells = navigation->weekCells();
        ASSERT_EQ(cells.size(), 7);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // Its weekday and its number, and a cell's padding.
            EXPECT_GE(cells.at(i)->width(), cells.at(i)->sizeHint().width() - 20)
                << "in a header " << navigation->width() << " wide, a strip "
                << navigation->stripScroll()->width() << " wide that "
                << (navigation->stripScrolls() ? "scrolls" : "does not scroll");
            if (i > 0)
                EXPECT_LT(cells.at(i - 1)->geometry().right(), cells.at(i)->geometry().left());
        }
        // The selected day in view.
        for (JournalDayCell *cell : cells)
            if (cell->isSelectedDay())
                EXPECT_TRUE(navigation->stripScroll()->viewport()->rect().contains(
                    QRect(cell->mapTo(navigation->stripScroll()->viewport(), QPoint(0, 0)),
                          cell->size())));
    };
    SCOPED_TRACE("no entry open");
    atEachWidth(check);
    model().composeEntry(false);
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        auto *detail = view().columns()->detailWidget();
        return detail && detail->isVisible() && header->isVisible();
    }));
    SCOPED_TRACE("an entry open");
    scrolledWidths = 0;
    atEachWidth(check);
    // At the largest size the column beside an entry is too short at both widths.
    if (QLatin1String(GetParam()) == QLatin1String("accessible"))
        EXPECT_EQ(scrolledWidths, 2);
}

// The agenda's week strip, an entry open beside it or not: below the largest text size, its seven
// days side by side, each weekday and number whole in its day, at a type no smaller than the
// "Normale" size's, wherever they fit so; it scrolls only where even that type does not fit them.
// At the largest size it scrolls, its days written at that size.
TEST_P(CalendarLargestTextAppTest, TheWeekStripShowsSevenWholeDaysWhereTheyFitAtASmallerType)
{
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().journalLoading; }));
    clickSidebar(SidebarItem::agenda());
    model().windowModel().change([&](LibraryViewState &state, LibraryModel *) {
        state.selectDay(QDate(2026, 12, 31).startOfDay());
    });
    auto *header = m_window->findChild<LibraryAgendaHeader *>();
    ASSERT_TRUE(header);
    const AppDisplay &display = AppDisplay::shared();
    const QFont normalWeekday = display.fontAtScale(AppTextStyle::caption2, std::nullopt, 1);
    const QFont normalNumber = display.fontAtScale(AppTextStyle::subheadline, QFont::DemiBold, 1);
    const bool largest = QLatin1String(GetParam()) == QLatin1String("accessible");
    int sideBySide = 0;
    const auto check = [&] {
        JournalAgendaNavigation *navigation = header->navigation();
        const QList<JournalDayCell *> cells = navigation->weekCells();
        ASSERT_EQ(cells.size(), 7);
        QWidget *viewport = navigation->stripScroll()->viewport();
        if (largest) {
            EXPECT_TRUE(navigation->stripScrolls());
            for (JournalDayCell *cell : cells) {
                EXPECT_EQ(cell->weekdayFont(), display.font(AppTextStyle::caption2));
                EXPECT_EQ(cell->numberFont(),
                          display.font(AppTextStyle::subheadline, QFont::DemiBold));
            }
            return;
        }
        // What the seven days need side by side at the "Normale" size, 2 apart at the least.
        int widest = 0;
        for (JournalDayCell *cell : cells)
            widest = std::max(
                {widest,
                 QFontMetrics(normalWeekday)
                     .horizontalAdvance(QLocale().dayName(cell->day().dayOfWeek(),
                                                          QLocale::ShortFormat)),
                 QFontMetrics(normalNumber).horizontalAdvance(QStringLiteral("00"))});
        const int needed = 7 * widest + 6 * 2;
        if (navigation->stripScrolls()) {
            EXPECT_GT(needed, viewport->width());
            return;
        }
        ++sideBySide;
        for (JournalDayCell *cell : cells) {
            SCOPED_TRACE(cell->day().toString(Qt::ISODate).toStdString());
            EXPECT_TRUE(viewport->rect().contains(
                QRect(cell->mapTo(viewport, QPoint(0, 0)), cell->size())));
            const QString weekday = QLocale().dayName(cell->day().dayOfWeek(), QLocale::ShortFormat);
            EXPECT_LE(QFontMetrics(cell->weekdayFont()).horizontalAdvance(weekday), cell->width());
            EXPECT_LE(QFontMetrics(cell->numberFont()).horizontalAdvance(QStringLiteral("00")),
                      cell->width());
            EXPECT_GE(cell->weekdayFont().pointSizeF(), normalWeekday.pointSizeF() - 0.01);
            EXPECT_LE(cell->weekdayFont().pointSizeF(),
                      display.font(AppTextStyle::caption2).pointSizeF() + 0.01);
            EXPECT_GE(cell->height(), QFontMetrics(cell->weekdayFont()).height() +
                                          QFontMetrics(cell->numberFont()).height());
        }
    };
    SCOPED_TRACE("no entry open");
    atEachSize(check);
    model().composeEntry(false);
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        auto *detail = view().columns()->detailWidget();
        return detail && detail->isVisible() && header->isVisible();
    }));
    SCOPED_TRACE("an entry open");
    atEachSize(check);
    // Beside an entry or not, at the window's first size and at its smallest, the seven days fit
    // at the "Normale" size.
    EXPECT_EQ(sideBySide, largest ? 0 : 4);
}

// The agenda's month grid, an entry open beside it or not: each weekday name and each day number
// stands whole within its column, so that none runs into the next.
TEST_P(CalendarLargestTextAppTest, TheAgendaMonthGridKeepsEachNameAndNumberInItsColumn)
{
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().journalLoading; }));
    clickSidebar(SidebarItem::agenda());
    model().windowModel().change([&](LibraryViewState &state, LibraryModel *) {
        state.selectDay(QDate(2026, 12, 31).startOfDay());
        state.showMonthCalendar = true;
    });
    const auto check = [&] {
        auto *grid = m_window->findChild<JournalCalendarView *>();
        ASSERT_TRUE(grid);
        ASSERT_TRUE(grid->isVisible());
        QList<QLabel *> names;
        for (QLabel *label : grid->findChildren<QLabel *>())
            if (label->isVisibleTo(grid))
                names.append(label);
        ASSERT_EQ(names.size(), 7);
        for (QLabel *name : names)
            EXPECT_LE(QFontMetrics(name->font()).horizontalAdvance(name->text()), name->width())
                << name->text().toStdString() << " in " << grid->width();
        const QList<JournalDayCell *> cells = grid->cells();
        ASSERT_EQ(cells.size(), 31);
        for (JournalDayCell *cell : cells) {
            const QString number = QString::number(cell->day().day());
            EXPECT_LE(QFontMetrics(cell->numberFont()).horizontalAdvance(number), cell->width())
                << number.toStdString() << " in " << grid->width();
        }
    };
    SCOPED_TRACE("no entry open");
    atEachWidth(check);
    model().composeEntry(false);
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        auto *detail = view().columns()->detailWidget();
        return detail && detail->isVisible();
    }));
    SCOPED_TRACE("an entry open");
    atEachWidth(check);
}

// Month chips show their titles whole wherever a chip at the system's text size would, and never
// less than their first word.
TEST_P(CalendarLargestTextAppTest, MonthChipsShowTheirTitlesWhereTheSystemSizeWould)
{
    const QDate today = m_app->environment().clock()->now().toLocalTime().date();
    seedAppCalendars(*m_app,
                     {{QStringLiteral("Dentiste"), today, 10},
                      {QStringLiteral("Direction"), today.addDays(1), 9},
                      {QStringLiteral("Vacances à Annecy"), today.addDays(2)}},
                     QStringLiteral("Atelier"));
    CalendarOverviewView *overview = openSettledOverview(CalendarViewport::month);
    ASSERT_TRUE(overview);
    CalendarMonthView *month = overview->month();
    atEachWidth([&] {
        month->rebuild();
        int chips = 0;
        for (CalendarMonthCellItem *cell : month->cells()) {
            for (CalendarEventChipItem *chip : cell->chips()) {
                ++chips;
                const QString title = CalendarOccurrenceText::title(chip->occurrence());
                const QStringList lines = chip->titleLines();
                ASSERT_EQ(lines.size(), 1);
                SCOPED_TRACE(title.toStdString() + " shown as " + lines.first().toStdString());
                const double width = chip->rect().width() - 15;
                QFont normal = AppDisplay::shared().font(AppTextStyle::caption2, QFont::Medium);
                normal.setPointSizeF(journalFontBaseSize(AppTextStyle::caption2) * 0.75);
                if (QFontMetricsF(normal).horizontalAdvance(title) <= width)
                    EXPECT_EQ(lines.first(), title);
                const QString first = title.section(u' ', 0, 0);
                if (QFontMetricsF(normal).horizontalAdvance(first + QChar(0x2026)) <= width)
                    EXPECT_TRUE(lines.first().startsWith(first));
                // Never larger than the text size in force.
                EXPECT_LE(chip->titleFont().pointSizeF(),
                          AppDisplay::shared().font(AppTextStyle::caption2).pointSizeF());
            }
        }
        EXPECT_EQ(chips, 3);
    });
}

// The week's and the day's chips, of an hour and all day long, draw every line of their texts
// inside their text rectangles, clear of their edges and handles; a chip of an hour keeps its
// time under its title.
TEST_P(CalendarLargestTextAppTest, TimelineChipsDrawTheirTextsWithinThemselves)
{
    const QDate today = m_app->environment().clock()->now().toLocalTime().date();
    seedAppCalendars(*m_app,
                     {{QStringLiteral("Réunion d'équipe"), today, 9},
                      {QStringLiteral("Revue trimestrielle"), today, 14},
                      {QStringLiteral("Vacances à Annecy"), today},
                      {QStringLiteral("Séminaire"), today, {}, {}, 2}},
                     QStringLiteral("Atelier"));
    for (const CalendarViewport period : {CalendarViewport::week, CalendarViewport::day}) {
        SCOPED_TRACE(period == CalendarViewport::week ? "week" : "day");
        CalendarOverviewView *overview = openSettledOverview(period);
        ASSERT_TRUE(overview);
        atEachWidth([&] {
            CalendarTimelineView *timeline = overview->timeline();
            timeline->rebuild();
            int timed = 0;
            int allDay = 0;
            for (CalendarEventChipItem *chip : timeline->chips()) {
                SCOPED_TRACE(CalendarOccurrenceText::title(chip->occurrence()).toStdString());
                const QRectF text = chip->textRect();
                const QRectF within = text.adjusted(-0.5, -0.5, 0.5, 0.5);
                const QList<CalendarEventChipItem::DrawnLine> lines = chip->drawnLines();
                ASSERT_FALSE(lines.isEmpty());
                for (const CalendarEventChipItem::DrawnLine &line : lines)
                    EXPECT_TRUE(within.contains(line.rect))
                        << "«" << line.text.toStdString() << "» at " << line.rect.y() << "+"
                        << line.rect.height() << " in " << text.y() << "+" << text.height();
                if (chip->occurrence().isAllDay) {
                    ++allDay;
                } else {
                    ++timed;
                    EXPECT_TRUE(lines.last().secondary)
                        << "no time under the title in " << text.width() << "×" << text.height()
                        << ": " << lines.size() << " lines of "
                        << QFontMetricsF(lines.first().font).height();
                }
            }
            EXPECT_EQ(timed, 2);
            // The two days' event shows in each of its days the period holds.
            EXPECT_GE(allDay, 2);
        });
    }
}

// The year's month titles, weekday initials and day numbers stand in lines as high as their
// fonts; the week's day titles take as many lines each.
TEST_P(CalendarLargestTextAppTest, TheYearsLinesHoldTheirTextsAndTheWeeksTitlesStandAlike)
{
    const CalendarYearView::Measures measures = CalendarYearView::measures();
    const AppDisplay &display = AppDisplay::shared();
    EXPECT_GE(measures.title,
              QFontMetricsF(display.font(AppTextStyle::headline, QFont::DemiBold)).height());
    EXPECT_GE(measures.heading, QFontMetricsF(display.font(AppTextStyle::caption)).height());
    EXPECT_GE(measures.number,
              QFontMetricsF(display.font(AppTextStyle::caption, QFont::Bold)).height());
    EXPECT_GE(measures.cell, measures.number + 4 + 4);

    const QString language = AppSettings::shared().string(QLatin1String(AppSettings::language));
    const auto restore = qScopeGuard(
        [&] { AppSettings::shared().setValue(QLatin1String(AppSettings::language), language); });
    seedAppCalendars(*m_app, {}, QStringLiteral("Atelier"));
    CalendarOverviewView *overview = openSettledOverview(CalendarViewport::week);
    ASSERT_TRUE(overview);
    for (const char *code : {"fr", "en"}) {
        SCOPED_TRACE(code);
        AppSettings::shared().setValue(QLatin1String(AppSettings::language), QLatin1String(code));
        atEachWidth([&] {
            CalendarTimelineView *timeline = overview->timeline();
            timeline->rebuild();
            QList<qsizetype> lines;
            QStringList titles;
            for (QGraphicsItem *item : timeline->headerView()->scene()->items()) {
                auto *title = dynamic_cast<CalendarTextButtonItem *>(item);
                if (!title || title->objectName() != QStringLiteral("calendar.timeline.title"))
                    continue;
                lines.append(title->shownLines().size());
                titles.append(title->shownLines().join(u'/'));
                EXPECT_EQ(title->shownLines().join(u' '), title->text());
            }
            ASSERT_EQ(lines.size(), 7);
            EXPECT_EQ(lines.count(lines.first()), 7) << titles.join(u", ").toStdString();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(TextSizes, CalendarLargestTextAppTest,
                         ::testing::Values("system", "large", "extraLarge", "accessible"));

// The relative luminance contrast of two colours (1 to 21).
double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb rgb) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
               0.0722 * channel(qBlue(rgb));
    };
    const double x = luminance(a);
    const double y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The calendar with Réglages open beside it, on its display page.
class CalendarPeriodButtonsAppTest : public LibraryAppFixture {
protected:
    void TearDown() override
    {
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       QStringLiteral("system"));
        AppSettings::shared().remove(QLatin1String(AppSettings::appearance));
        LibraryAppFixture::TearDown();
        // The tests that follow in the same process start in the system's language.
        resetShellState();
    }

    // Chooses an option of a picker of Réglages as the user would, Réglages in front.
    void choose(const char *picker, const char *value)
    {
        SettingsWindow *settings = m_app->openSettings();
        ASSERT_TRUE(settings);
        settings->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
        if (auto *display = settings->findChild<QAbstractButton *>(
                QStringLiteral("settings.category.appearance")))
            display->click();
        auto *combo = settings->findChild<QComboBox *>(QLatin1String(picker));
        ASSERT_TRUE(combo) << picker;
        const int index = combo->findData(QLatin1String(value));
        ASSERT_GE(index, 0) << value;
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        QCoreApplication::processEvents();
    }

    // Back to the library window, where the next period is clicked.
    void activateLibrary()
    {
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }

    // Only the chosen period is drawn in the accent's text colour; every other reads on its
    // light background.
    void expectOnlyChosenOnAccent(CalendarOverviewView *overview, const char *chosen)
    {
        const QColor onAccent = journalColor(JournalColor::onAccent);
        for (const char *name : {"day", "week", "month", "year"}) {
            SCOPED_TRACE(name);
            auto *button = overview->findChild<QAbstractButton *>(
                QStringLiteral("calendar.overview.period.") + QLatin1String(name));
            ASSERT_TRUE(button);
            const bool isChosen = QLatin1String(name) == QLatin1String(chosen);
            EXPECT_EQ(button->isChecked(), isChosen);
            QWidget *window = button->window();
            const QImage picture =
                window->grab(QRect(button->mapTo(window, QPoint(0, 0)), button->size())).toImage();
            const QRgb background = picture.pixel(2, picture.height() / 2);
            double strongest = 1;
            QRgb text = background;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (const double c = contrast(picture.pixel(x, y), background); c > strongest) {
                        strongest = c;
                        text = picture.pixel(x, y);
                    }
            // Drawn: its text stands out from its background...
            EXPECT_GT(strongest, 3) << button->text().toStdString();
            // ...in the accent's text colour on the chosen one only.
            EXPECT_EQ(contrast(text, onAccent.rgb()) < 1.5, isChosen)
                << button->text().toStdString() << " " << QColor(text).name().toStdString();
            if (!isChosen)
                EXPECT_NE(button->palette().color(QPalette::ButtonText), onAccent);
        }
    }
};

// Year, English and "Très grande" chosen in Réglages, Week clicked, then "Grande": after each
// live change only the chosen period is drawn in the accent's text colour, the others reading on
// their light background.
TEST_F(CalendarPeriodButtonsAppTest, OnlyTheChosenPeriodKeepsTheAccentsTextAfterLiveChanges)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::appearance), QStringLiteral("light"));
    seedAppCalendars(*m_app, {}, QStringLiteral("Atelier"));
    CalendarOverviewView *overview = openOverview(CalendarViewport::week);
    ASSERT_TRUE(overview);
    const auto period = [&](const char *name) {
        return overview->findChild<QAbstractButton *>(QStringLiteral("calendar.overview.period.") +
                                                      QLatin1String(name));
    };
    ASSERT_TRUE(period("year") && period("week"));
    period("year")->click();
    expectOnlyChosenOnAccent(overview, "year");
    choose("settings.language", "en");
    expectOnlyChosenOnAccent(overview, "year");
    choose("settings.textSize", "accessible");
    expectOnlyChosenOnAccent(overview, "year");
    activateLibrary();
    period("week")->click();
    expectOnlyChosenOnAccent(overview, "week");
    choose("settings.textSize", "extraLarge");
    expectOnlyChosenOnAccent(overview, "week");
    activateLibrary();
    expectOnlyChosenOnAccent(overview, "week");
}

} // namespace calendar_largest_text_app
} // namespace brivalen::test
