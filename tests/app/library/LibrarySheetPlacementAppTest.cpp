/*
 * Opens sheets over the library window one at a time and compares rectangles in screen coordinates
 * to see that none overlaps the sidebar. The first test opens them by changing the view state and
 * finds them through the view; the second opens them from an entry's composer and finds them among
 * the application's top-level windows. Both wait until the sheet is exposed before measuring,
 * since its position isn't settled earlier. Each sheet is closed, and its closing awaited, before
 * the next case starts, because all cases of a test share one window.
 */
#include "app/compose/JournalComposeSheets.h"
#include "app/compose/JournalComposeView.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibrarySidebarView.h"
#include "app/services/AppSettings.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

namespace brivalen::test {
namespace {

// At the system's text size and at the largest.
class LibrarySheetPlacementAppTest : public LibraryAppAtTextSizeFixture {
protected:
    // The sidebar column on the screen.
    QRect sidebarOnScreen()
    {
        // Mapped to global coordinates so that it can be compared with a sheet's frameGeometry(),
        // which is a top-level window's place on the screen. It is measured anew at each call, so
        // a sidebar that moved or shrank is noticed.
        QWidget *sidebar = view().columns()->sidebar();
        return {sidebar->mapToGlobal(QPoint(0, 0)), sidebar->size()};
    }
};

// A sheet of the library window stands beside the sidebar, not over it: the sidebar keeps its
// width and its "+" stays whole and uncovered while the trash, the tags and collections, the
// places or the vault's state are shown.
TEST_P(LibrarySheetPlacementAppTest, SheetsLeaveTheSidebarWhole)
{
    using Sheet = LibraryView::Sheet;
    // Pairs the state change that opens a sheet with the value used to look that sheet up.
    struct Case {
        const char *name;
        Sheet sheet;
        std::function<void(LibraryViewState &)> show;
    };
    const Case cases[] = {
        {"trash", Sheet::trash, [](LibraryViewState &s) { s.showTrash = true; }},
        {"tags and collections", Sheet::organizationManager,
         [](LibraryViewState &s) { s.managingOrganization = true; }},
        {"places", Sheet::places, [](LibraryViewState &s) { s.showPlaces = true; }},
        {"vault state", Sheet::overview, [](LibraryViewState &s) { s.showOverview = true; }},
    };
    auto *add = view().columns()->sidebar()->findChild<QToolButton *>(
        QStringLiteral("journal.sidebar.new"));
    ASSERT_TRUE(add);
    ASSERT_TRUE(add->isVisible());
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QRect sidebar = sidebarOnScreen();
        const QRect plus(add->mapToGlobal(QPoint(0, 0)), add->size());
        // A precondition: if the button already stuck out of the sidebar, the comparisons after
        // opening would prove nothing about the sheet.
        ASSERT_TRUE(sidebar.contains(plus));
        model().update(test.show);
        QDialog *sheet = nullptr;
        // The sheet may appear some time after the state changes, so the lookup is repeated until
        // it is both there and visible.
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            sheet = view().presentedSheet(test.sheet);
            return sheet && sheet->isVisible();
        }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        QCoreApplication::processEvents();

        const QRect shown = sidebarOnScreen();
        EXPECT_EQ(shown.width(), sidebar.width());
        EXPECT_TRUE(shown.contains(QRect(add->mapToGlobal(QPoint(0, 0)), add->size())));
        EXPECT_EQ(add->size(), plus.size());
        // visibleRegion() shrinks when a parent clips the button or a sibling covers it, but takes
        // no account of other top-level windows. The sheet is one of those, hence the separate
        // overlap test below.
        EXPECT_EQ(add->visibleRegion().boundingRect(), add->rect());
        // The frame includes the title bar and borders, which could cover the sidebar even when
        // the contents don't.
        const QRect covered = sheet->frameGeometry();
        // Touching edges pass: a sidebar at x 0 with width 240 covers 0 to 239, so a sheet
        // starting at 240 doesn't intersect it, while one starting at 239 does.
        EXPECT_FALSE(covered.intersects(shown))
            << "sheet " << covered.x() << "," << covered.y() << " " << covered.width() << "×"
            << covered.height() << ", sidebar " << shown.x() << "," << shown.y() << " "
            << shown.width() << "×" << shown.height();
        // Over the window, not beside it.
        EXPECT_TRUE(m_window->frameGeometry().intersects(covered));
        EXPECT_GE(covered.top(), m_window->frameGeometry().top());

        sheet->reject();
        // Without this wait the next case could take its starting measurements with the old sheet
        // still up.
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !view().presentedSheet(test.sheet); }));
    }
}

// The sheets an entry's composer opens ("Lier une note", its dictaphone) stand beside the
// sidebar too, as the window's own sheets do.
TEST_P(LibrarySheetPlacementAppTest, TheComposersSheetsLeaveTheSidebarWhole)
{
    model().composeEntry(false);
    JournalComposeView *composer = nullptr;
    // The cast gives null while the detail column holds some other widget. The draft must be ready
    // too, as the cases below work on the composer's model.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
        return composer && composer->model().draftReady();
    }));
    // Returns the first visible dialog that wasn't in the earlier set, or null. These sheets are
    // found by comparison, so no other dialog may open in the meantime.
    const auto opened = [](const QSet<QWidget *> &before) -> QDialog * {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(widget);
                dialog && dialog->isVisible() && !before.contains(dialog))
                return dialog;
        return nullptr;
    };
    struct Case {
        const char *name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"Lier une note",
         [&] { JournalComposeSheets::shared().notePicker(composer->model(), composer); }},
        {"Dictaphone",
         [&] {
             auto *dictaphone = composer->findChild<QToolButton *>(QStringLiteral("journal.voice"));
             // An ASSERT inside a lambda leaves just the lambda. The test itself then stops at the
             // wait for a new dialog, which never comes.
             ASSERT_TRUE(dictaphone);
             dictaphone->click();
         }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // Taken afresh for each case, right before opening, so that windows already on the screen
        // aren't mistaken for the new sheet.
        QSet<QWidget *> before;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                before.insert(widget);
        test.open();
        QDialog *sheet = nullptr;
        ASSERT_TRUE(brivalen::test::waitFor([&] { return (sheet = opened(before)) != nullptr; }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        QCoreApplication::processEvents();
        const QRect sidebar = sidebarOnScreen();
        const QRect covered = sheet->frameGeometry();
        EXPECT_FALSE(covered.intersects(sidebar))
            << "sheet " << covered.x() << "," << covered.y() << " " << covered.width() << "×"
            << covered.height() << ", sidebar " << sidebar.x() << "," << sidebar.y() << " "
            << sidebar.width() << "×" << sidebar.height();
        EXPECT_TRUE(m_window->frameGeometry().intersects(covered));
        EXPECT_GE(covered.top(), m_window->frameGeometry().top());
        // The dialog may be deleted as it closes. QPointer then turns null, where the plain
        // pointer would dangle in the wait below.
        QPointer<QDialog> shown(sheet);
        // A sheet with its own cancel button is closed through it, as a user would; the others are
        // rejected directly.
        if (auto *cancel = sheet->findChild<QPushButton *>(QStringLiteral("journal.audio.cancel")))
            QTest::mouseClick(cancel, Qt::LeftButton);
        else
            sheet->reject();
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !shown || !shown->isVisible(); }));
    }
}

// Two tests with two values make four runs. The test bodies don't read the value; it is there for
// the fixture.
INSTANTIATE_TEST_SUITE_P(TextSizes, LibrarySheetPlacementAppTest,
                         ::testing::Values("system", "accessible"));

} // namespace
} // namespace brivalen::test
