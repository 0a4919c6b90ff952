#include "app/calendar/CalendarMonthView.h"
#include "app/calendar/CalendarOverviewModel.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QGraphicsView>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace brivalen::test {
namespace {

// The calendar's month in the application's main window.
class CalendarMonthAppTest : public LibraryAppFixture {
protected:
    // Opens the month of today, holding one event at 18 h today.
    CalendarMonthView *openMonth()
    {
        const QDate today = m_app->environment().clock()->now().toLocalTime().date();
        seedAppCalendars(*m_app, {{QStringLiteral("Chorale"), today, 18}},
                         QStringLiteral("Atelier"));
        clickSidebar(SidebarItem::calendar());
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            m_overview = qobject_cast<CalendarOverviewView *>(view().columns()->detailWidget());
            return m_overview && m_overview->isVisible();
        }));
        if (!m_overview)
            return nullptr;
        auto *button = m_overview->findChild<QAbstractButton *>(
            QStringLiteral("calendar.overview.period.month"));
        EXPECT_TRUE(button);
        if (!button)
            return nullptr;
        button->click();
        CalendarMonthView *month = m_overview->month();
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            QCoreApplication::processEvents();
            return month->isVisible() && !month->cells().isEmpty() &&
                   std::any_of(
                       month->cells().cbegin(), month->cells().cend(),
                       [](CalendarMonthCellItem *cell) { return !cell->chips().isEmpty(); });
        }));
        return month;
    }

    // Where a rectangle of the grid's scene is in the month view.
    static QRect inMonth(CalendarMonthView *month, const QRectF &scene)
    {
        QGraphicsView *grid = month->view();
        const QRect shown = grid->mapFromScene(scene).boundingRect();
        return QRect(grid->viewport()->mapTo(month, shown.topLeft()), shown.size());
    }

    CalendarOverviewView *m_overview = nullptr;
};

// Each weekday heading stands over its column of days, as wide as it, scroll bar shown or not.
TEST_F(CalendarMonthAppTest, TheWeekdayHeadingsShareTheColumnsWidths)
{
    CalendarMonthView *month = openMonth();
    ASSERT_TRUE(month);
    for (const int height : {m_window->height(), 420}) {
        SCOPED_TRACE(height);
        m_window->resize(m_window->width(), height);
        settle();
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            QCoreApplication::processEvents();
            return month->cells().size() >= 28;
        }));
        const QList<QLabel *> headings =
            month->findChildren<QLabel *>(QStringLiteral("calendar.month.weekday"));
        ASSERT_EQ(headings.size(), 7);
        for (int c = 0; c < 7; ++c) {
            const QRect cell = inMonth(month, month->cells().at(c)->boundingRect());
            const QRect heading(headings.at(c)->mapTo(month, QPoint()), headings.at(c)->size());
            EXPECT_NEAR(heading.left(), cell.left(), 1) << c;
            EXPECT_NEAR(heading.right(), cell.right(), 1) << c;
        }
        // The last column is whole in the grid's visible width.
        QGraphicsView *grid = month->view();
        EXPECT_LE(grid->sceneRect().width(), grid->viewport()->width());
    }
}

} // namespace
} // namespace brivalen::test
