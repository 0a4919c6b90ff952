#include "app/calendar/CalendarOverviewHeader.h"
#include "app/calendar/CalendarOverviewView.h"
#include "app/compose/JournalComposeView.h"
#include "app/compose/JournalWrappingButton.h"
#include "app/editor/JournalEditorModePicker.h"
#include "app/kit/AppDisplay.h"
#include "app/library/LibraryTimelineView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include <functional>

namespace brivalen::test {
namespace {

// A text size or an appearance chosen while windows are open: each open view is laid out and
// drawn again by the time the choice returns, as a view opened afterwards would be, with no
// click and no turn of the event loop needed.
class LiveDisplayChangeTest : public LibraryAppFixture {
protected:
    static void choose(const char *key, const char *value)
    {
        AppSettings::shared().setValue(QLatin1String(key), QString::fromLatin1(value));
    }

    // The changes a person makes in Réglages, both ways.
    struct Change {
        const char *key;
        const char *value;
    };
    static QList<Change> changes()
    {
        return {{AppSettings::textSize, "accessible"}, {AppSettings::textSize, "system"},
                {AppSettings::appearance, "dark"},     {AppSettings::appearance, "light"},
                {AppSettings::textSize, "extraLarge"}, {AppSettings::appearance, "dark"},
                {AppSettings::textSize, "system"},     {AppSettings::appearance, "light"}};
    }

    static std::string describe(const Change &change)
    {
        return std::string(change.key) + "=" + change.value;
    }

    // Shown whole: as large as it asks to be, and inside the view that holds it.
    static void expectWhole(QWidget *widget, QWidget *holder)
    {
        SCOPED_TRACE(widget->objectName().toStdString());
        ASSERT_TRUE(widget->isVisible());
        EXPECT_GE(widget->width(), widget->sizeHint().width());
        EXPECT_GE(widget->height(), widget->sizeHint().height());
        const QRect inHolder(widget->mapTo(holder, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(holder->rect().contains(inHolder))
            << inHolder.x() << "," << inHolder.y() << " " << inHolder.width() << "×"
            << inHolder.height() << " in " << holder->width() << "×" << holder->height();
    }

    // The colour of the opaque pixels of a symbol (drawn in one colour).
    static QColor inkOf(const QIcon &icon)
    {
        const QImage image = icon.pixmap(32).toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).alpha() == 255)
                    return image.pixelColor(x, y);
            }
        }
        return {};
    }

    JournalComposeView *openComposer()
    {
        trigger("menu.write");
        JournalComposeView *composer = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
            return composer && composer->model().draftReady() && composer->isVisible();
        }));
        return composer;
    }
};

TEST_F(LiveDisplayChangeTest, TheCalendarHeaderIsWholeAndItsSymbolsFollowRightAfterAChange)
{
    clickSidebar(SidebarItem::calendar());
    CalendarOverviewView *overview = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        overview = qobject_cast<CalendarOverviewView *>(view().columns()->detailWidget());
        return overview && overview->isVisible();
    }));
    CalendarOverviewHeader *header = overview->header();
    const auto find = [&](const char *name) {
        auto *found = overview->findChild<QAbstractButton *>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    };
    QList<QWidget *> whole = {find("calendar.overview.title"), find("calendar.overview.today")};
    for (const char *period : {"day", "week", "month", "year"})
        whole.append(find((std::string("calendar.overview.period.") + period).c_str()));
    const QList<QAbstractButton *> symbols = {
        find("calendar.overview.previous"), find("calendar.overview.next"),
        find("calendar.overview.refresh"), find("calendar.overview.create")};

    for (const Change &change : changes()) {
        SCOPED_TRACE(describe(change));
        choose(change.key, change.value);
        for (QWidget *widget : whole)
            expectWhole(widget, header);
        for (QAbstractButton *button : symbols)
            EXPECT_EQ(inkOf(button->icon()), QApplication::palette().color(QPalette::ButtonText))
                << button->objectName().toStdString();
    }
}

TEST_F(LiveDisplayChangeTest, AnOpenNoteTakesTheNewSizesRightAfterAChangeAndGivesThemBack)
{
    const QSize opened = m_window->size();
    JournalComposeView *composer = openComposer();
    ASSERT_TRUE(composer);
    auto *picker = composer->findChild<JournalEditorModePicker *>();
    ASSERT_TRUE(picker);
    const QList<QPushButton *> segments = picker->findChildren<QPushButton *>();
    ASSERT_EQ(segments.size(), 2);
    auto *tags =
        composer->findChild<JournalWrappingButton *>(QStringLiteral("journal.organization"));
    const auto symbolSide = [&]() -> int {
        const auto *icon = tags ? tags->findChild<QLabel *>() : nullptr;
        return icon ? icon->pixmap().deviceIndependentSize().toSize().height() : -1;
    };
    const int systemSymbol = symbolSide();

    for (const Change &change : changes()) {
        SCOPED_TRACE(describe(change));
        choose(change.key, change.value);
        for (QPushButton *segment : segments) {
            SCOPED_TRACE(segment->text().toStdString());
            // The whole title, and no wider than it: the two stay side by side as at a start.
            EXPECT_EQ(segment->width(), segment->sizeHint().width());
            EXPECT_GE(segment->height(), segment->sizeHint().height());
        }
        expectWhole(picker, m_window);
        if (tags)
            EXPECT_EQ(symbolSide(), QFontMetrics(tags->font()).height());
    }
    // Back at the system's size: the window the larger text widened is as it was opened.
    EXPECT_EQ(AppDisplay::shared().textSize(), AppTextSize::system);
    EXPECT_EQ(m_window->size(), opened);
    EXPECT_EQ(symbolSide(), systemSymbol);
}

TEST_F(LiveDisplayChangeTest, TheTimelineRowsAreLaidOutAtTheNewSizeRightAfterAChange)
{
    for (int note = 0; note < 6; ++note)
        write(JournalDocument::Kind::journal,
              QStringLiteral("# Carnet %1\n\nUne journée au bord de la mer, longue et calme, "
                             "avec des cerfs-volants et du vent.")
                  .arg(note));
    reloadJournal(6);
    model().selectSection(WorkspaceSection::all);
    QListView *list = view().columns()->timeline()->findChild<QListView *>(
        QStringLiteral("journal.timeline.list"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return list->isVisible() && list->model()->rowCount(); }));
    const auto rows = [&] {
        QList<QRect> rects;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            rects.append(list->visualRect(list->model()->index(row, 0)));
        return rects;
    };

    for (const Change &change : changes()) {
        SCOPED_TRACE(describe(change));
        choose(change.key, change.value);
        const QList<QRect> live = rows();
        // Nothing Qt still had queued moves them,
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(live, rows());
        // and laid out afresh at the list's width now: the same rows, no gaps, no overlaps.
        list->doItemsLayout();
        EXPECT_EQ(live, rows());
    }
}

} // namespace
} // namespace brivalen::test
