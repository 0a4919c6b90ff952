#include "app/calendar/CalendarOverviewView.h"
#include "app/services/AppSettings.h"

#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarMonthView.h"
#include "app/calendar/CalendarOccurrenceListView.h"
#include "app/calendar/CalendarOverviewHeader.h"
#include "app/calendar/CalendarSourceFilterButton.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/calendar/CalendarYearView.h"
#include "tests/app/calendar/CalendarFixtures.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QFrame>
#include <QGraphicsView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace CalendarOverviewViewTest_cases {

using test::at;
using test::event;

const QUuid accountID("{6f1c9a2e-0b1d-4a55-9a57-2f6f0c1d3e01}");

CalendarDisplaySource source(const QString &path, const QString &name)
{
    CalDAVCollection collection;
    collection.path = path;
    collection.displayName = name;
    return {accountID, collection, "Nextcloud"};
}

// The overview on the offscreen platform, driven like a user would: presses, moves, releases.
class CalendarOverviewViewTest : public ::testing::Test {
protected:
    CalendarOverviewViewTest()
    {
        workspace.setDate(at(2024, 3, 6, 12));
        workspace.setSelectedDay(at(2024, 3, 6, 12));
        view = std::make_unique<CalendarOverviewView>(workspace);
        CalendarOverviewModel &model = view->model();
        model.setCalendar(test::parisCalendar());
        model.setClock([this] { return clock; });
        model.setCreationPossible([this] { return creationPossible; });
        model.setRescheduling([](const CalendarOccurrence &o) { return !o.isUnexpandedSeries; },
                              [this](const CalendarOccurrence &o,
                                     const CalendarInterval &to) -> std::optional<QString> {
                                  rescheduled.append({*o.object.uid(), to});
                                  return std::nullopt;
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
        model.setSources({source("/cal/home/", "Maison"), source("/cal/work/", "Travail")});
        view->sourceFilter()->setSources(model.sources());
        view->resize(1200, 800);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    void setEvents(const QList<CalendarOccurrence> &occurrences)
    {
        view->model().setOccurrences(occurrences);
        view->timeline()->rebuild();
        view->month()->rebuild();
    }

    // Presses at a scene point of a view, moves in steps and releases there.
    void drag(QGraphicsView *graphics, QPointF from, QPointF to, bool release = true)
    {
        QWidget *viewport = graphics->viewport();
        const QPoint start = graphics->mapFromScene(from);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        const QPoint end = graphics->mapFromScene(to);
        for (int step = 1; step <= 4; ++step) {
            const QPointF point = start + (end - start) * (step / 4.0);
            QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        if (release)
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    }

    void click(QGraphicsView *graphics, QPointF at)
    {
        QTest::mouseClick(graphics->viewport(), Qt::LeftButton, {}, graphics->mapFromScene(at));
    }

    CalendarEventChipItem *chip(const QString &uid)
    {
        for (CalendarEventChipItem *chip : view->timeline()->chips()) {
            if (chip->occurrence().object.uid() == uid)
                return chip;
        }
        return nullptr;
    }

    void closeSheets()
    {
        while (QDialog *sheet = view->presentedSheet())
            sheet->reject();
        QApplication::processEvents();
    }

    CalendarWorkspaceState workspace;
    std::unique_ptr<CalendarOverviewView> view;
    QDateTime clock = at(2024, 3, 6, 12);
    bool creationPossible = true;
    QList<std::pair<QString, CalendarInterval>> rescheduled;
    QStringList inspected;
    QList<CalendarOverviewModel::CreationRequest> requests;
};

TEST_F(CalendarOverviewViewTest, AChipMovedAndResizedInTheWeekView)
{
    CalendarOccurrence meeting = event("meeting", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    meeting.path = "/cal/work/meeting.ics";
    setEvents({meeting});
    CalendarTimelineView *timeline = view->timeline();
    ASSERT_EQ(timeline->columns().size(), 7);
    CalendarEventChipItem *item = chip("meeting");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->objectName(), "calendar.overview.event");
    const QPointF centre = item->mapToScene(item->rect().center());
    const double w = timeline->columnWidth();

    // A day to the right and 30 points down, previewed then committed.
    drag(timeline->view(), centre, centre + QPointF(w, 30), false);
    ASSERT_TRUE(view->model().eventInteraction());
    EXPECT_EQ(view->model().eventInteraction()->columns, 1);
    EXPECT_NEAR(item->mapToScene(item->rect().topLeft()).x(),
                timeline->columns()[2]->scenePos().x() + w + 3, 0.5);
    QTest::mouseRelease(timeline->view()->viewport(), Qt::LeftButton, {},
                        timeline->view()->mapFromScene(centre + QPointF(w, 30)));
    ASSERT_EQ(rescheduled.size(), 1);
    EXPECT_EQ(rescheduled[0].second,
              (CalendarInterval{at(2024, 3, 7, 9, 30), at(2024, 3, 7, 10, 30)}));
    EXPECT_FALSE(view->model().eventInteraction());

    // A click right after the drag opens nothing; half a second later it inspects.
    QApplication::processEvents();
    item = chip("meeting");
    clock = clock.addMSecs(200);
    click(timeline->view(), item->mapToScene(item->rect().center()));
    EXPECT_TRUE(inspected.isEmpty());
    clock = clock.addMSecs(300);
    click(timeline->view(), item->mapToScene(item->rect().center()));
    EXPECT_EQ(inspected, QStringList{"meeting"});
    closeSheets();

    // The end handle drags the end down by 45 minutes.
    item = chip("meeting");
    QGraphicsItem *handle = nullptr;
    for (QGraphicsItem *child : item->childItems()) {
        if (static_cast<QGraphicsObject *>(child)->objectName() == "calendar.event.resize.end")
            handle = child;
    }
    ASSERT_TRUE(handle);
    const QPointF grip = handle->mapToScene(handle->boundingRect().center());
    drag(timeline->view(), grip, grip + QPointF(0, 45));
    ASSERT_EQ(rescheduled.size(), 2);
    EXPECT_EQ(rescheduled[1].second, (CalendarInterval{at(2024, 3, 6, 9), at(2024, 3, 6, 10, 45)}));
}

TEST_F(CalendarOverviewViewTest, ChipsThatCannotMoveStillOpen)
{
    CalendarOccurrence series = event("series", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    series.isUnexpandedSeries = true;
    setEvents({series});
    CalendarEventChipItem *item = chip("series");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->childItems().isEmpty()); // no handles
    const QPointF centre = item->mapToScene(item->rect().center());
    drag(view->timeline()->view(), centre, centre + QPointF(0, 60));
    EXPECT_TRUE(rescheduled.isEmpty());
    // Nor does the drag become a range: it began on a chip.
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(CalendarOverviewViewTest, NewOccurrencesDuringADragWaitForItsEnd)
{
    const auto meeting = event("meeting", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    setEvents({meeting});
    CalendarEventChipItem *item = chip("meeting");
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(item->rect().center());
    drag(view->timeline()->view(), centre, centre + QPointF(0, 30), false);
    // A refresh ends meanwhile: the grid is rebuilt only after the release. The rebuild it asks
    // for has looked at the grid by the time the events posted meanwhile are handled.
    const QPointer<CalendarEventChipItem> dragged(item);
    view->model().setOccurrences({meeting});
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    EXPECT_FALSE(dragged.isNull());
    EXPECT_TRUE(view->timeline()->chips().contains(item));
    EXPECT_TRUE(view->model().eventInteraction());
    QTest::mouseRelease(view->timeline()->view()->viewport(), Qt::LeftButton, {},
                        view->timeline()->view()->mapFromScene(centre + QPointF(0, 30)));
    EXPECT_EQ(rescheduled.size(), 1);
    // The dragged chip goes with the rebuild and a new one shows the event. Its address is no
    // proof: the new chip may be given the old one's.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return dragged.isNull(); }));
    EXPECT_TRUE(chip("meeting"));
}

TEST_F(CalendarOverviewViewTest, ARangeInADayColumnOpensTheEditor)
{
    setEvents({});
    CalendarDayColumnItem *wednesday = view->timeline()->columns()[2];
    EXPECT_EQ(wednesday->objectName(), "calendar.timeline.day");
    const QPointF origin = wednesday->scenePos();
    drag(view->timeline()->view(), origin + QPointF(20, 602), origin + QPointF(20, 545));
    ASSERT_EQ(requests.size(), 1);
    ASSERT_TRUE(requests[0].selection);
    EXPECT_EQ(requests[0].selection->interval,
              (CalendarInterval{at(2024, 3, 6, 9), at(2024, 3, 6, 10, 15)}));
    EXPECT_EQ(workspace.selectedDay(), at(2024, 3, 6, 9));
    // The range stays drawn while the editor is open and goes with it.
    EXPECT_TRUE(view->model().rangeSelection());
    closeSheets();
    EXPECT_FALSE(view->model().rangeSelection());

    // Without a calendar to write to, a drag selects nothing.
    creationPossible = false;
    drag(view->timeline()->view(), origin + QPointF(20, 300), origin + QPointF(20, 400));
    EXPECT_EQ(requests.size(), 1);
    EXPECT_FALSE(view->model().rangeSelection());
}

TEST_F(CalendarOverviewViewTest, EscapeDuringADragCommitsNothing)
{
    setEvents({event("meeting", at(2024, 3, 6, 9), at(2024, 3, 6, 10))});
    CalendarEventChipItem *item = chip("meeting");
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(item->rect().center());
    drag(view->timeline()->view(), centre, centre + QPointF(0, 60), false);
    ASSERT_TRUE(view->model().eventInteraction());
    QTest::keyClick(view->timeline()->view()->viewport(), Qt::Key_Escape);
    EXPECT_FALSE(view->model().eventInteraction());
    QTest::mouseRelease(view->timeline()->view()->viewport(), Qt::LeftButton, {},
                        view->timeline()->view()->mapFromScene(centre + QPointF(0, 60)));
    EXPECT_TRUE(rescheduled.isEmpty());
}

TEST_F(CalendarOverviewViewTest, ARangeAcrossMonthCellsOpensTheEditorForWholeDays)
{
    workspace.setPeriod(CalendarViewport::month);
    setEvents({});
    CalendarMonthView *month = view->month();
    const QList<CalendarMonthCellItem *> cells = month->cells();
    ASSERT_EQ(cells.size(), 35); // 26 February to 31 March 2024
    // From Monday 4 March to Wednesday of the next week, low in the cells.
    const QRectF monday = cells[7]->boundingRect();
    const QRectF wednesday = cells[16]->boundingRect();
    drag(month->view(), monday.bottomLeft() + QPointF(10, -8),
         wednesday.bottomLeft() + QPointF(10, -8));
    ASSERT_EQ(requests.size(), 1);
    ASSERT_TRUE(requests[0].selection);
    EXPECT_TRUE(requests[0].selection->isAllDay);
    EXPECT_EQ(requests[0].selection->interval, (CalendarInterval{at(2024, 3, 4), at(2024, 3, 14)}));
}

TEST_F(CalendarOverviewViewTest, AMonthChipMovesByWholeDaysAndRows)
{
    workspace.setPeriod(CalendarViewport::month);
    const auto meeting = event("meeting", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    setEvents({meeting});
    CalendarMonthView *month = view->month();
    CalendarEventChipItem *item = nullptr;
    for (CalendarMonthCellItem *cell : month->cells()) {
        if (!cell->chips().isEmpty())
            item = cell->chips().first();
    }
    ASSERT_TRUE(item);
    const double column = view->model().monthGridWidth() / 7;
    const double row = month->rowHeight() + 1;
    // Left of the end handle, which lies over the middle of the chip's lower half.
    const QPointF centre =
        item->mapToScene(QPointF(item->rect().left() + 8, item->rect().center().y()));
    drag(month->view(), centre, centre + QPointF(column, row), false);
    // The days the event would cover are shown as the range.
    ASSERT_TRUE(view->model().rangeSelection());
    EXPECT_EQ(view->model().rangeSelection()->interval,
              (CalendarInterval{at(2024, 3, 14), at(2024, 3, 15)}));
    QTest::mouseRelease(month->view()->viewport(), Qt::LeftButton, {},
                        month->view()->mapFromScene(centre + QPointF(column, row)));
    ASSERT_EQ(rescheduled.size(), 1);
    EXPECT_EQ(rescheduled[0].second, (CalendarInterval{at(2024, 3, 14, 9), at(2024, 3, 14, 10)}));
    EXPECT_FALSE(view->model().rangeSelection());
    EXPECT_TRUE(requests.isEmpty()) << "a chip drag is no range selection";
}

TEST_F(CalendarOverviewViewTest, HeaderNavigation)
{
    CalendarOverviewHeader *header = view->header();
    auto *next = header->findChild<QToolButton *>("calendar.overview.next");
    auto *previous = header->findChild<QToolButton *>("calendar.overview.previous");
    auto *today = header->findChild<QToolButton *>("calendar.overview.today");
    ASSERT_TRUE(next && previous && today);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(workspace.date(), at(2024, 3, 13, 12));
    EXPECT_EQ(workspace.selectedDay(), workspace.date());
    auto *monthButton = header->findChild<QToolButton *>("calendar.overview.period.month");
    ASSERT_TRUE(monthButton);
    QTest::mouseClick(monthButton, Qt::LeftButton);
    EXPECT_EQ(workspace.period(), CalendarViewport(CalendarViewport::month));
    workspace.setDate(at(2024, 1, 31, 12));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(workspace.date(), at(2024, 2, 29, 12));
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(workspace.date(), at(2024, 1, 29, 12));
    QTest::mouseClick(today, Qt::LeftButton);
    EXPECT_EQ(workspace.date(), clock);

    // The date popup picks a day and closes.
    auto *title = header->findChild<QToolButton *>("calendar.overview.title");
    QTest::mouseClick(title, Qt::LeftButton);
    ASSERT_TRUE(header->datePopup()->isVisible());
    EXPECT_TRUE(view->model().choosingDate());
    emit header->datePicker()->clicked(QDate(2024, 5, 17));
    EXPECT_EQ(workspace.date(), at(2024, 5, 17, 12));
    EXPECT_EQ(workspace.selectedDay(), at(2024, 5, 17, 12));
    EXPECT_FALSE(header->datePopup()->isVisible());
    EXPECT_FALSE(view->model().choosingDate());
    // Closed by a click elsewhere: the date stays.
    QTest::mouseClick(title, Qt::LeftButton);
    header->datePopup()->hide();
    EXPECT_FALSE(view->model().choosingDate());
    EXPECT_EQ(workspace.date(), at(2024, 5, 17, 12));
}

TEST_F(CalendarOverviewViewTest, TheWeeksTitleIsWholeAtTheLargestTextSize)
{
    // A week across two months, whose title names both.
    workspace.setDate(at(2026, 12, 30, 12));
    auto *title = view->header()->findChild<QToolButton *>("calendar.overview.title");
    ASSERT_TRUE(title);
    const auto sizes = qScopeGuard([] {
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       QStringLiteral("system"));
        QApplication::processEvents();
    });
    for (const char *size : {"system", "accessible"}) {
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), QLatin1String(size));
        for (const int width : {1200, 1000, 800}) {
            SCOPED_TRACE(std::string(size) + " " + std::to_string(width));
            view->resize(width, 800);
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_GE(title->width(), title->sizeHint().width())
                << title->text().toStdString() << " header " << view->header()->width();
        }
    }
}

TEST_F(CalendarOverviewViewTest, YearDaysOpenInTheDayPeriod)
{
    workspace.setPeriod(CalendarViewport::year);
    QApplication::processEvents();
    CalendarYearView *year = view->year();
    ASSERT_TRUE(year->isVisible());
    for (const auto &month : year->layoutMonths(year->width())) {
        for (const auto &cell : month.cells) {
            if (cell.inMonth && cell.day == at(2024, 3, 14)) {
                QTest::mouseClick(year, Qt::LeftButton, {}, cell.rect.center().toPoint());
                EXPECT_EQ(workspace.period(), CalendarViewport(CalendarViewport::day));
                EXPECT_EQ(workspace.date(), at(2024, 3, 14));
                EXPECT_EQ(workspace.selectedDay(), at(2024, 3, 14));
                return;
            }
        }
    }
    FAIL() << "14 March not drawn";
}

TEST_F(CalendarOverviewViewTest, SourceFilterHidesAndShowsCalendars)
{
    CalendarOccurrence work = event("work", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    work.path = "/cal/work/w.ics";
    CalendarOccurrence home = event("home", at(2024, 3, 6, 11), at(2024, 3, 6, 12));
    home.path = "/cal/home/h.ics";
    setEvents({work, home});
    CalendarSourceFilterButton *filter = view->sourceFilter();
    EXPECT_EQ(filter->text(), "Calendriers · 2");
    QTest::mouseClick(filter, Qt::LeftButton);
    ASSERT_TRUE(filter->popup()->isVisible());
    QList<QPushButton *> rows;
    for (QPushButton *row :
         filter->popup()->findChildren<QPushButton *>("calendar.overview.source"))
        rows.append(row);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->accessibleName(), "Maison");
    QTest::mouseClick(rows[0], Qt::LeftButton);
    EXPECT_TRUE(workspace.hiddenSources().contains(source("/cal/home/", "Maison").id()));
    EXPECT_EQ(filter->text(), "Calendriers · 1");
    QApplication::processEvents();
    view->timeline()->rebuild();
    EXPECT_TRUE(chip("work"));
    EXPECT_FALSE(chip("home"));
    auto *hideAll = filter->popup()->findChild<QPushButton *>("calendar.sources.hide_all");
    ASSERT_TRUE(hideAll);
    QTest::mouseClick(hideAll, Qt::LeftButton);
    EXPECT_EQ(filter->text(), "Calendriers · 0");
    QApplication::processEvents();
    auto *showAll = filter->popup()->findChild<QPushButton *>("calendar.sources.show_all");
    QTest::mouseClick(showAll, Qt::LeftButton);
    EXPECT_TRUE(workspace.hiddenSources().isEmpty());
}

TEST_F(CalendarOverviewViewTest, TheTimelineOpensOnTheMorningAlsoAfterAResize)
{
    QGraphicsView *grid = view->timeline()->view();
    QScrollBar *bar = grid->verticalScrollBar();
    // Eight o'clock a quarter down its row sits a quarter down the grid.
    auto morning = [&] { return int(8 * 60 + 15 - 0.25 * grid->viewport()->height()); };
    auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    settle();
    EXPECT_EQ(bar->value(), morning());
    view->resize(1200, 500);
    settle();
    EXPECT_EQ(bar->value(), morning());
    // A banner row above the grid makes it shorter.
    const int tall = grid->viewport()->height();
    setEvents({event("holiday", at(2024, 3, 6), at(2024, 3, 7), true)});
    settle();
    EXPECT_LT(grid->viewport()->height(), tall);
    EXPECT_EQ(bar->value(), morning());

    // Once the user scrolls, resizing leaves the grid where it is.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int scrolled = bar->value();
    EXPECT_NE(scrolled, morning());
    EXPECT_FALSE(view->timeline()->followsMorning());
    view->resize(1200, 640);
    settle();
    EXPECT_EQ(bar->value(), scrolled);
    // Another week opens on the morning again.
    workspace.setDate(at(2024, 3, 13, 12));
    settle();
    EXPECT_TRUE(view->timeline()->followsMorning());
    EXPECT_EQ(bar->value(), morning());
}

TEST_F(CalendarOverviewViewTest, TheDaySheetQueue)
{
    const auto meeting = event("meeting", at(2024, 3, 6, 9), at(2024, 3, 6, 10));
    setEvents({meeting});
    view->model().selectDay(at(2024, 3, 6), false);
    QApplication::processEvents();
    QDialog *sheet = view->presentedSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->objectName(), "calendar.day_sheet");
    auto *rows = sheet->findChild<CalendarOccurrenceListView *>("calendar.day_detail.events");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->model()->rowCount(), 1);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualRect(rows->model()->index(0, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(inspected, QStringList{"meeting"});
    closeSheets();

    view->model().selectDay(at(2024, 3, 8), false);
    QApplication::processEvents();
    auto *create = view->presentedSheet()->findChild<QPushButton *>("calendar.day_detail.create");
    ASSERT_TRUE(create);
    QTest::mouseClick(create, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].day, at(2024, 3, 8));
}

TEST_F(CalendarOverviewViewTest, ServerTextIsDrawnAsPlainElidedText)
{
    CalendarOccurrence hostile =
        test::occurrence({"x",
                          at(2024, 3, 6, 9),
                          at(2024, 3, 6, 10),
                          false,
                          "/cal/work/x.ics",
                          "VEVENT",
                          {{"SUMMARY", {}, "<b>gras</b>\\n\x01" + QString(5000, u'\u05d0')}}});
    setEvents({hostile});
    view->timeline()->view()->viewport()->grab(); // paints without trouble
    CalendarEventChipItem *item = chip("x");
    ASSERT_TRUE(item);
    // The tool tip shows the markup as text, never as markup.
    EXPECT_TRUE(item->toolTip().startsWith("<p>&lt;b&gt;gras&lt;/b&gt;"));
    EXPECT_FALSE(item->toolTip().contains(u'\x01'));
    EXPECT_FALSE(CalendarEventChipItem::paintedText("a\x01"
                                                    "b\nc")
                     .contains(u'\x01'));
    view->model().selectDay(at(2024, 3, 6), false);
    QApplication::processEvents();
    auto *rows = view->presentedSheet()->findChild<CalendarOccurrenceListView *>(
        "calendar.day_detail.events");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->model()->index(0, 0).data().toString(), "<b>gras</b>\n" + QString(5000, u'א'));
    EXPECT_FALSE(rows->grab().isNull()); // painted as plain text, elided
    for (QLabel *label : view->presentedSheet()->findChildren<QLabel *>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// A refresh under way, which a silent server can hold for a minute, is said on its button.
TEST_F(CalendarOverviewViewTest, ARefreshUnderWayIsSaidOnItsButton)
{
    auto *refresh = view->findChild<QToolButton *>("calendar.overview.refresh");
    ASSERT_TRUE(refresh);
    for (const bool refreshing : {true, false}) {
        SCOPED_TRACE(refreshing);
        CalendarOverviewView::Status status;
        status.hasReadableCalendars = true;
        status.isRefreshing = refreshing;
        view->setStatus(status);
        EXPECT_EQ(refresh->text(), refreshing ? "Actualisation…" : "Actualiser");
        EXPECT_EQ(refresh->isEnabled(), !refreshing);
    }
}

} // namespace CalendarOverviewViewTest_cases
} // namespace brivalen
