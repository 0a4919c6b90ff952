#include "app/compose/JournalComposeView.h"
#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/shell/MainWindow.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/app/services/AppPoolsWait.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QStyleHints>
#include <QTimerEvent>

#include <algorithm>

namespace brivalen::test {
namespace {

// Counts, per object, the work the event loop hands out while nothing is touched: layouts asked
// for, repaints and timers that fire. A screen that keeps itself busy (a layout that feeds its
// own size back, an animation that never ends, a timer that polls) asks for these over and over.
class BusyWork : public QObject {
public:
    BusyWork() { QCoreApplication::instance()->installEventFilter(this); }
    ~BusyWork() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const char *kind = nullptr;
        switch (event->type()) {
        case QEvent::LayoutRequest:
            kind = "layout";
            break;
        case QEvent::UpdateRequest:
        case QEvent::Paint:
            kind = "repaint";
            break;
        case QEvent::Timer:
            kind = "timer";
            break;
        default:
            break;
        }
        // Qt WebEngine's own message pump runs whenever Chromium has work of its own.
        if (kind && !watched->inherits("QWebEngineMessagePumpScheduler"))
            ++m_counts[describe(watched) + QStringLiteral(" ") + QLatin1String(kind)];
        return false;
    }

    void clear() { m_counts.clear(); }

    // What fired more often than a clock or a schedule does within a few seconds.
    QStringList busy(int allowed) const
    {
        QStringList found;
        for (auto count = m_counts.cbegin(); count != m_counts.cend(); ++count)
            if (count.value() > allowed)
                found << count.key() + QStringLiteral(": ") + QString::number(count.value());
        found.sort();
        return found;
    }

private:
    static QString describe(QObject *object)
    {
        QStringList path;
        for (QObject *at = object; at && path.size() < 4; at = at->parent())
            path.prepend(QString::fromLatin1(at->metaObject()->className()) +
                         (at->objectName().isEmpty() ? QString()
                                                     : QLatin1Char('(') + at->objectName() +
                                                           QLatin1Char(')')));
        return path.join(QLatin1Char('/'));
    }

    QHash<QString, int> m_counts;
};

class IdleTest : public LibraryAppFixture {
protected:
    void SetUp() override
    {
        // The caret's blinking is the desktop's, not the application's work.
        QApplication::setCursorFlashTime(0);
        LibraryAppFixture::SetUp();
        if (HasFatalFailure())
            return;
        const QDate today = m_app->environment().clock()->now().date();
        seedAppCalendars(*m_app,
                         {{QStringLiteral("Marché de Noël"), today, 10},
                          {QStringLiteral("Vacances"), today.addDays(1)},
                          {QStringLiteral("Chorale"), today.addDays(-2), 18,
                           QStringLiteral("FREQ=WEEKLY")}},
                         QStringLiteral("Atelier"));
        m_note = write(JournalDocument::Kind::journal, QStringLiteral("Réparer le vélo\nLa chaîne."));
        reloadJournal(1);
    }

    void TearDown() override
    {
        LibraryAppFixture::TearDown();
        QApplication::setCursorFlashTime(QGuiApplication::styleHints()->cursorFlashTime());
    }

    // Lets what the last step started end, then counts what the event loop does over a few
    // quiet seconds.
    QStringList busyWhileIdle()
    {
        QTest::qWait(1500);
        BusyWork work;
        QTest::qWait(3000);
        // A clock or a schedule fires at most once or twice in so short a time; something that
        // keeps itself busy fires every time it is given the chance.
        return work.busy(3);
    }

    // The same over turns of the event loop right after a change: once what the change asked
    // for is done, nothing asks for more.
    static QStringList busyOverTurns()
    {
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        BusyWork work;
        for (int turn = 0; turn < 40; ++turn)
            QCoreApplication::processEvents();
        return work.busy(10);
    }

    JournalEntryFile m_note;
};

TEST_F(IdleTest, NothingKeepsItselfBusyWhileNobodyTouchesTheApplication)
{
    // This window: the timeline, a note in the composer beside it, and the workspace over them.
    clickSidebar(SidebarItem::allNotes());
    model().knowledgeNavigation().openLinkedNote(m_note.id);
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        auto *composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
        return composer && composer->model().draftReady();
    }));
    model().knowledgeNavigation().presentKnowledgeSheet(
        LibraryViewState::KnowledgeSheet::workspace);
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return view().presentedSheet(LibraryView::Sheet::knowledge) != nullptr; }));

    // Réglages, and a second window with the trash over it.
    ASSERT_TRUE(m_app->openSettings());
    MainWindow *trashWindow = m_app->openMainWindow();
    ASSERT_TRUE(trashWindow);
    trashWindow->libraryView()->viewModel().update(
        [](LibraryViewState &state) { state.showTrash = true; });
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return trashWindow->libraryView()->presentedSheet(LibraryView::Sheet::trash) != nullptr;
    }));

    // A third window at its first size on the calendar, in each of its views, then the agenda.
    MainWindow *calendarWindow = m_app->openMainWindow();
    ASSERT_TRUE(calendarWindow);
    calendarWindow->resize(1150, 780);
    LibraryView &calendarView = *calendarWindow->libraryView();
    const QModelIndex calendar =
        calendarView.columns()->sidebar()->sidebarModel().indexOf(SidebarItem::calendar());
    QTreeView *tree = calendarView.columns()->sidebar()->tree();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(calendar).center());

    // What opening the windows started ends first: a moment after each window loads its journal,
    // the journal is indexed in full in the background, and every window shows the result once.
    // Counted while it lands, that one refresh of three windows looks like a window kept busy. A
    // quiet spell while the pools still build it is not the end.
    for (int spell = 0; spell < 20; ++spell) {
        BusyWork work;
        QTest::qWait(500);
        if (work.busy(0).filter(QStringLiteral(" repaint")).isEmpty() && appPoolsIdle())
            break;
    }

    // Across the widths a window can take, each screen settles: a layout decided from a width
    // is decided once. Counted in turns of the event loop, whatever the machine's speed.
    for (const char *period : {"week", "month"}) {
        SCOPED_TRACE(period);
        auto *button = calendarWindow->findChild<QAbstractButton *>(
            QStringLiteral("calendar.overview.period.") + QLatin1String(period));
        ASSERT_TRUE(button);
        button->click();
        for (int width = 900; width <= 1400; width += 10) {
            calendarWindow->resize(width, 780);
            const QStringList busy = busyOverTurns();
            EXPECT_TRUE(busy.isEmpty())
                << width << " px:\n" << busy.join(QLatin1Char('\n')).toStdString();
        }
    }
    calendarWindow->resize(1150, 780);

    for (const char *period : {"day", "week", "month", "year"}) {
        SCOPED_TRACE(period);
        auto *button = calendarWindow->findChild<QAbstractButton *>(
            QStringLiteral("calendar.overview.period.") + QLatin1String(period));
        ASSERT_TRUE(button);
        button->click();
        const QStringList busy = busyWhileIdle();
        EXPECT_TRUE(busy.isEmpty()) << busy.join(QLatin1Char('\n')).toStdString();
    }
    const QModelIndex agenda =
        calendarView.columns()->sidebar()->sidebarModel().indexOf(SidebarItem::agenda());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(agenda).center());
    const QStringList busy = busyWhileIdle();
    EXPECT_TRUE(busy.isEmpty()) << busy.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace brivalen::test
