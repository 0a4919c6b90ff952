#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/shell/MainWindow.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QGraphicsView>
#include <QScrollBar>

namespace brivalen::test {
namespace {

// The calendar's week in the application's main window, as it opens.
class CalendarWeekAppTest : public LibraryAppFixture {
protected:
    CalendarTimelineView *openWeek()
    {
        seedAppCalendars(*m_app, {}, QStringLiteral("Atelier"));
        clickSidebar(SidebarItem::calendar());
        CalendarOverviewView *overview = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            overview = qobject_cast<CalendarOverviewView *>(view().columns()->detailWidget());
            return overview && overview->isVisible();
        }));
        if (!overview)
            return nullptr;
        auto *week =
            overview->findChild<QAbstractButton *>(QStringLiteral("calendar.overview.period.week"));
        EXPECT_TRUE(week);
        if (!week)
            return nullptr;
        week->click();
        CalendarTimelineView *timeline = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            timeline = overview->findChild<CalendarTimelineView *>();
            return timeline && timeline->isVisible() && timeline->columns().size() == 7;
        }));
        if (timeline) {
            // At the size its window gives it now; its scroll bars show or hide once queued.
            timeline->rebuild();
            QCoreApplication::processEvents();
        }
        return timeline;
    }

    // Every day of the week whole in the grid's visible width: nothing to scroll sideways to.
    static void expectSevenDaysWhole(CalendarTimelineView *timeline)
    {
        QGraphicsView *grid = timeline->view();
        EXPECT_LE(grid->sceneRect().width(), grid->viewport()->width());
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        const QRectF shown = grid->mapToScene(grid->viewport()->rect()).boundingRect();
        ASSERT_EQ(timeline->columns().size(), 7);
        for (QGraphicsItem *column : timeline->columns()) {
            const QRectF day = column->sceneBoundingRect();
            EXPECT_LE(day.right(), shown.right() + 0.5) << day.left() << "+" << day.width();
        }
    }
};

TEST_F(CalendarWeekAppTest, TheWeekShowsItsSevenDaysWholeAtTheWindowsFirstSize)
{
    ASSERT_EQ(m_window->size(), QSize(MainWindow::defaultWidth, MainWindow::defaultHeight));
    CalendarTimelineView *timeline = openWeek();
    ASSERT_TRUE(timeline);
    expectSevenDaysWhole(timeline);
}

// The hour labels take the text size in force; their column widens for them rather than shrink
// them below it.
TEST_F(CalendarWeekAppTest, TheHourColumnFollowsTheTextSize)
{
    CalendarTimelineView *timeline = openWeek();
    ASSERT_TRUE(timeline);
    const double system = timeline->columns().constFirst()->pos().x();
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                   QLatin1String("accessible"));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return timeline->columns().size() == 7; }));
    const double largest = timeline->columns().constFirst()->pos().x();
    const QFontMetricsF labels(AppDisplay::shared().font(AppTextStyle::caption2));
    EXPECT_GT(largest, system);
    EXPECT_GE(largest, labels.horizontalAdvance(QStringLiteral("00:00")) + 8);
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), QLatin1String("system"));
    EXPECT_DOUBLE_EQ(timeline->columns().constFirst()->pos().x(), system);
}

} // namespace
} // namespace brivalen::test
