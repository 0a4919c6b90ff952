#include "app/calendar/CalendarEventChipItem.h"
#include "app/calendar/CalendarMonthView.h"
#include "app/calendar/CalendarOverviewHeader.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/calendar/CalendarSourceFilterButton.h"
#include "app/calendar/CalendarTimelineView.h"
#include "app/kit/AppDisplay.h"
#include "app/shell/MainWindow.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QGraphicsView>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <map>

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

// The calendar opened from the sidebar, its first refresh starting: from the frame that follows
// the click, it has the whole detail column, nothing of the page before left above it, and its
// week's columns fill the grid's width.
TEST_F(CalendarWeekAppTest, TheWeekFillsTheDetailColumnFromItsFirstFrame)
{
    const QDate today = m_app->environment().clock()->now().toLocalTime().date();
    seedAppCalendars(*m_app, {{QStringLiteral("Chorale"), today, 18}}, QStringLiteral("Atelier"));
    QWidget *detail = m_window->findChild<QWidget *>(QStringLiteral("journal.detail"));
    ASSERT_TRUE(detail);
    ASSERT_TRUE(view().columns()->detailWidget());
    clickSidebar(SidebarItem::calendar());
    // What the next paint shows: no turn of the event loop in between.
    auto *overview = qobject_cast<CalendarOverviewView *>(view().columns()->detailWidget());
    ASSERT_TRUE(overview);
    EXPECT_EQ(overview->geometry(), detail->rect());
    for (QWidget *child : detail->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child != overview)
            EXPECT_FALSE(child->isVisible()) << child->objectName().toStdString();
    CalendarTimelineView *timeline = overview->timeline();
    ASSERT_TRUE(timeline->isVisible());
    ASSERT_EQ(timeline->columns().size(), 7);
    QGraphicsView *grid = timeline->view();
    EXPECT_DOUBLE_EQ(grid->sceneRect().width(), grid->viewport()->width());
    EXPECT_NEAR(timeline->columns().constLast()->sceneBoundingRect().right(),
                grid->viewport()->width(), 1);
}

// At the largest text size the calendar asks no more width than the window's first size leaves
// beside the sidebar, and at that width the week shows its seven days whole.
TEST_F(CalendarWeekAppTest, TheWeekFitsBesideTheSidebarAtTheLargestTextSize)
{
    const auto restore = qScopeGuard([] {
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       QStringLiteral("system"));
    });
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                   QLatin1String("accessible"));
    QCoreApplication::processEvents();
    CalendarTimelineView *timeline = openWeek();
    ASSERT_TRUE(timeline);
    auto *overview = qobject_cast<CalendarOverviewView *>(view().columns()->detailWidget());
    ASSERT_TRUE(overview);
    QWidget *sidebar = view().columns()->sidebar();
    const int room = MainWindow::defaultWidth - std::max(sidebar->minimumWidth(),
                                                         sidebar->minimumSizeHint().width()) - 4;
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    EXPECT_LE(overview->minimumSizeHint().width(), room);
    // The overview at that width, as the window's first size gives it.
    overview->setFixedWidth(room);
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    timeline->rebuild();
    QCoreApplication::processEvents();
    expectSevenDaysWhole(timeline);
    overview->setMinimumWidth(0);
    overview->setMaximumWidth(QWIDGETSIZE_MAX);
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

// At every text size a month chip is as high as its line of title, the day number above it is
// whole, and the bar of its end handle lies under the title, not across it.
TEST_F(CalendarWeekAppTest, MonthChipsHoldTheirTitleAtEveryTextSize)
{
    const QDate today = m_app->environment().clock()->now().toLocalTime().date();
    seedAppCalendars(*m_app,
                     {{QStringLiteral("Réunion d'équipe"), today, 10},
                      {QStringLiteral("Dentiste"), today, 14},
                      {QStringLiteral("Chorale"), today, 18},
                      {QStringLiteral("Dîner"), today, 20}},
                     QStringLiteral("Atelier"));
    clickSidebar(SidebarItem::calendar());
    CalendarOverviewView *overview = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        overview = qobject_cast<CalendarOverviewView *>(view().columns()->detailWidget());
        return overview && overview->isVisible();
    }));
    auto *month =
        overview->findChild<QAbstractButton *>(QStringLiteral("calendar.overview.period.month"));
    ASSERT_TRUE(month);
    month->click();
    CalendarMonthView *grid = overview->findChild<CalendarMonthView *>();
    ASSERT_TRUE(grid);
    const auto restore = qScopeGuard([] {
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       QStringLiteral("system"));
    });
    for (const char *size : {"system", "large", "extraLarge", "accessible"}) {
        SCOPED_TRACE(size);
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), QLatin1String(size));
        const double line =
            QFontMetricsF(AppDisplay::shared().font(AppTextStyle::caption2, QFont::Medium))
                .height();
        const double number =
            QFontMetricsF(AppDisplay::shared().font(AppTextStyle::subheadline, QFont::Bold))
                .height();
        CalendarEventChipItem *chip = nullptr;
        CalendarMonthCellItem *cell = nullptr;
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            for (CalendarMonthCellItem *each : grid->cells())
                if (!each->chips().isEmpty()) {
                    cell = each;
                    chip = each->chips().constFirst();
                }
            return chip && chip->rect().height() >= line + 8;
        })) << (chip ? chip->rect().height() : 0) << " for a line of " << line;
        const QRectF rect = chip->rect();
        // Under the day number, inside its day.
        EXPECT_GE(rect.top(), cell->boundingRect().top() + 5 + number);
        EXPECT_LE(rect.bottom(), cell->boundingRect().bottom());
        // The end handle's bar under the title's line.
        CalendarResizeHandleItem *handle = nullptr;
        for (QGraphicsItem *child : chip->childItems())
            if (auto *each = dynamic_cast<CalendarResizeHandleItem *>(child))
                handle = each;
        ASSERT_TRUE(handle);
        const QRectF bar = handle->mapRectToParent(QRectF(6, 8, 24, 3));
        EXPECT_GE(bar.top(), rect.top() + 4 + line);
        // The overflow line under the last chip shown, inside the day too.
        const qsizetype shown = cell->chips().size();
        ASSERT_LT(shown, 4);
        EXPECT_LE(cell->chips().constLast()->rect().bottom() + 3 + line,
                  cell->boundingRect().bottom() + 0.5);
    }
}

// Counts the layout requests, resizes, moves and paints of a widget and all its children.
class LayoutEventCounter : public QObject {
public:
    explicit LayoutEventCounter(QWidget *root)
    {
        root->installEventFilter(this);
        for (QWidget *child : root->findChildren<QWidget *>())
            child->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Paint:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
};

// Counts the layouts asked for, the resizes and the repaints of a widget and everything inside
// it, the windows it lies in included.
class IdleWorkCounter : public QObject {
public:
    explicit IdleWorkCounter(QWidget *root)
        : m_root(root)
    {
        qApp->installEventFilter(this);
    }
    ~IdleWorkCounter() override { qApp->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::UpdateRequest:
        case QEvent::Paint:
        case QEvent::Resize: {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && (widget == m_root || m_root->isAncestorOf(widget) ||
                           widget->isAncestorOf(m_root)))
                seen.append(QString::number(int(event->type())) + u' ' +
                            QLatin1String(watched->metaObject()->className()) + u' ' +
                            watched->objectName());
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_root;
};

// Left alone, the calendar rests in every period: nothing in it is laid out or painted again.
TEST_F(CalendarWeekAppTest, TheCalendarRestsWhenLeftAlone)
{
    CalendarTimelineView *timeline = openWeek();
    ASSERT_TRUE(timeline);
    auto *overview = qobject_cast<CalendarOverviewView *>(view().columns()->detailWidget());
    ASSERT_TRUE(overview);
    for (const char *period : {"day", "week", "month", "year"}) {
        SCOPED_TRACE(period);
        auto *button = overview->findChild<QAbstractButton *>(
            QStringLiteral("calendar.overview.period.") + QLatin1String(period));
        ASSERT_TRUE(button);
        button->click();
        // Settled: what the pools read has arrived and the window took it in, and what the
        // change asked for is done once a spell passes without any of it.
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_app->calendars().refreshTask(); }));
        settle();
        bool quiet = false;
        for (int spell = 0; spell < 20 && !quiet; ++spell) {
            IdleWorkCounter settling(overview);
            QTest::qWait(300);
            quiet = settling.seen.isEmpty();
        }
        ASSERT_TRUE(quiet) << "the calendar never comes to rest";
        IdleWorkCounter counter(overview);
        QTest::qWait(1000);
        EXPECT_TRUE(counter.seen.isEmpty()) << counter.seen.mid(0, 20).join(u'\n').toStdString();
    }
}

// The calendar's header decides between one row and two from its width alone: around the width
// where it changes, in French and English and at each text size, it settles, takes the same form
// whichever side the width came from, is as high as its rows, and is not laid out again while
// nothing changes.
TEST_F(CalendarWeekAppTest, TheHeaderSettlesAroundTheWidthWhereItsFormChanges)
{
    CalendarTimelineView *timeline = openWeek();
    ASSERT_TRUE(timeline);
    auto *overview = qobject_cast<CalendarOverviewView *>(view().columns()->detailWidget());
    ASSERT_TRUE(overview);
    CalendarOverviewHeader *header = overview->header();
    auto *title = header->findChild<QToolButton *>(QStringLiteral("calendar.overview.title"));
    auto *periods = header->findChild<QWidget *>(QStringLiteral("calendar.overview.period"));
    auto *today = header->findChild<QToolButton *>(QStringLiteral("calendar.overview.today"));
    CalendarSourceFilterButton *filter = overview->sourceFilter();
    ASSERT_TRUE(title && periods && today && filter);
    LayoutEventCounter counter(header);
    const QString language = AppSettings::shared().string(QLatin1String(AppSettings::language));
    const auto restore = qScopeGuard([&] {
        AppSettings::shared().setValue(QLatin1String(AppSettings::language), language);
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       QStringLiteral("system"));
        QCoreApplication::processEvents();
    });
    // Lets the window lay itself out; false when it is still busy after many rounds.
    auto settle = [&] {
        for (int round = 0; round < 40; ++round) {
            counter.count = 0;
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            if (counter.count == 0)
                return true;
        }
        return false;
    };
    auto twoRows = [&] { return periods->y() >= title->geometry().bottom(); };
    struct Form {
        bool twoRows;
        QRect title, periods, today, filter;
        int height;
        bool operator==(const Form &) const = default;
    };
    auto form = [&] {
        return Form{twoRows(),         title->geometry(),  periods->geometry(),
                    today->geometry(), filter->geometry(), header->height()};
    };
    auto showAt = [&](int width) {
        m_window->resize(width, m_window->height());
        return settle();
    };

    for (const char *code : {"fr", "en"}) {
        AppSettings::shared().setValue(QLatin1String(AppSettings::language),
                                       QLatin1String(code));
        for (const char *size : {"system", "large", "extraLarge", "accessible"}) {
            SCOPED_TRACE(std::string(code) + " " + size);
            AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                           QLatin1String(size));
            // The narrowest window width at which the header is one row.
            int narrow = 700;
            int wide = 3000;
            ASSERT_TRUE(showAt(wide));
            ASSERT_FALSE(twoRows());
            while (wide - narrow > 1) {
                const int middle = (narrow + wide) / 2;
                showAt(middle);
                (twoRows() ? narrow : wide) = middle;
            }
            std::map<int, Form> seen;
            for (const int from : {wide - 60, wide + 60}) {
                ASSERT_TRUE(showAt(from));
                for (int width = wide - 2; width <= wide + 1; ++width) {
                    SCOPED_TRACE(width);
                    ASSERT_TRUE(showAt(width)) << "the header is still being laid out";
                    ASSERT_EQ(m_window->width(), width);
                    const Form now = form();
                    EXPECT_EQ(now.twoRows, m_window->width() < wide);
                    // One form for a width, whichever side it came from.
                    if (const auto before = seen.find(width); before != seen.end())
                        EXPECT_TRUE(before->second == now);
                    seen.insert({width, now});
                    // As high as its rows: nothing cut, nothing left over.
                    EXPECT_EQ(header->height(), header->sizeHint().height());
                    EXPECT_GE(title->height(), title->sizeHint().height());
                    EXPECT_GE(today->height(), today->sizeHint().height());
                    EXPECT_GE(title->width(), title->sizeHint().width());
                    // Left alone, it stays as it is.
                    counter.count = 0;
                    for (int round = 0; round < 10; ++round) {
                        QCoreApplication::sendPostedEvents();
                        QCoreApplication::processEvents();
                    }
                    EXPECT_EQ(counter.count, 0);
                }
            }
        }
    }
}

} // namespace
} // namespace brivalen::test
