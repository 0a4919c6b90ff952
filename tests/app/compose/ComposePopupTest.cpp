#include "app/compose/JournalComposeView.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibraryView.h"
#include "app/services/AppCommands.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/ChildTest.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen::test {
namespace {

// Real input through the X server, as a person's mouse and keyboard give it.
void xdotool(const QStringList &arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
        << arguments.join(' ').toStdString();
}

void clickAt(const QPoint &global)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
             QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

QWidget *openPopup()
{
    QWidget *popup = QApplication::activePopupWidget();
    return popup && popup->isVisible() ? popup : nullptr;
}

TEST(ComposePopupTest, TheInformationPopupOpensBesideItsButtonAndLetsGoOfTheMouse)
{
    if (childTestRole().isEmpty()) {
        WindowManagerDisplay display;
        ASSERT_TRUE(display.start()) << display.error().toStdString();
        runCurrentTestInChild(display.environment(), QStringLiteral("openbox"));
        return;
    }
    resetShellState();
    QTemporaryDir root;
    auto fake = fakePlatform(root.path() + QStringLiteral("/Brivalen"),
                             root.path() + QStringLiteral("/tmp"));
    BrivalenApp app(std::move(fake.platform));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    MainWindow *main = app.mainWindows().constFirst();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const auto workspace = FocusedValues::of(main)->workspace();
    ASSERT_TRUE(workspace && workspace->canCreate);
    workspace->perform(AppCommands::Action::write);
    QPointer<JournalComposeView> composer =
        qobject_cast<JournalComposeView *>(main->libraryView()->columns()->detailWidget());
    ASSERT_TRUE(composer);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return composer->model().draftReady(); }));
    auto *info = composer->findChild<QToolButton *>(QStringLiteral("journal.information"));
    ASSERT_TRUE(info);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return info->isVisible(); }));
    QTest::qWait(300);
    const QRect anchor(info->mapToGlobal(QPoint(0, 0)), info->size());

    clickAt(anchor.center());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return openPopup() != nullptr; }));
    QWidget *popup = openPopup();
    EXPECT_EQ(popup->objectName(), QStringLiteral("journal.information.popover"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    // Beside its button: just below or above it, overlapping it across; inside the screen.
    const QRect placed = popup->frameGeometry();
    const QRect screen = info->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "×" << placed.height();
    EXPECT_TRUE(placed.top() == anchor.bottom() + 1 || placed.bottom() == anchor.top() - 1)
        << "popup at y " << placed.top() << ", button from " << anchor.top() << " to "
        << anchor.bottom();
    EXPECT_TRUE(placed.left() <= anchor.right() && placed.right() >= anchor.left())
        << "popup from x " << placed.left() << " to " << placed.right() << ", button from "
        << anchor.left() << " to " << anchor.right();
    // Its text is whole: as tall as its width needs.
    auto *text = popup->findChild<QLabel *>(QStringLiteral("journal.information.text"));
    ASSERT_TRUE(text);
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_TRUE(text->text().startsWith(QStringLiteral("La première ligne sert de titre")));

    // A click in the window outside the popup closes it, and the next click reaches the window.
    const QPoint outside = composer->mapToGlobal(QPoint(composer->width() / 3, 20));
    QPointer<QWidget> first = popup;
    clickAt(outside);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !first || !first->isVisible(); }));
    clickAt(anchor.center());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return openPopup() != nullptr; }))
        << "the click after the popup closed did not reach the window";

    // Escape closes it too.
    QPointer<QWidget> second = openPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !second || !second->isVisible(); }));
    EXPECT_EQ(openPopup(), nullptr);
}

} // namespace
} // namespace brivalen::test
