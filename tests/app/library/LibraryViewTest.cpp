#include "app/library/LibraryView.h"

#include "app/library/LibraryModel.h"
#include "app/library/TrashView.h"
#include "app/shell/AppSettings.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/BrivalenCommands.h"
#include "app/shell/CaptureRequests.h"
#include "app/shell/MainWindow.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using State = LibraryViewModel::State;

// The whole application on a private vault: the main window is the library view.
class LibraryViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetShellState();
        CaptureRequests::shared().setPending(std::nullopt);
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
        auto fake = test::fakePlatform(m_root.path() + QStringLiteral("/Brivalen"),
                                       m_root.path() + QStringLiteral("/tmp"));
        m_app = std::make_unique<BrivalenApp>(std::move(fake.platform));
        ASSERT_TRUE(m_app->start({QStringLiteral("brivalen")}));
        m_window = m_app->mainWindows().constFirst();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        QTRY_VERIFY_WITH_TIMEOUT(model().model() && !model().model()->isLoading(), 20000);
    }
    void TearDown() override
    {
        if (LibraryModel *library = model().model();
            library && library->isWorkingFilesPassRunning()) {
            QSignalSpy finished(library, &LibraryModel::workingFilesPassFinished);
            finished.wait(20000);
        }
        m_app.reset();
    }

    LibraryView &view() { return *m_window->libraryView(); }
    LibraryViewModel &model() { return view().viewModel(); }
    void trigger(const char *name)
    {
        QAction *action = m_app->menus().action(QLatin1String(name));
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    QTemporaryDir m_root;
    std::unique_ptr<BrivalenApp> m_app;
    MainWindow *m_window = nullptr;
};

TEST_F(LibraryViewTest, TheMainWindowIsTheLibraryWithItsColumns)
{
    ASSERT_TRUE(m_window->libraryView());
    EXPECT_EQ(m_window->centralWidget(), m_window->libraryView());
    EXPECT_GE(m_window->minimumSizeHint().width(), LibraryView::minimumWidth);
    QSplitter *split = view().splitView();
    ASSERT_TRUE(split);
    EXPECT_EQ(split->indexOf(view().column(LibraryView::Column::sidebar)), 0);
    EXPECT_EQ(split->indexOf(view().column(LibraryView::Column::content)), 1);
    EXPECT_EQ(split->indexOf(view().column(LibraryView::Column::detail)), 2);
    EXPECT_EQ(model().startCount(), 1);

    // A view given to a column takes its place.
    auto *sidebar = new QLabel(QStringLiteral("Barre latérale"));
    view().setColumnView(LibraryView::Column::sidebar, sidebar);
    EXPECT_EQ(sidebar->parentWidget(), view().column(LibraryView::Column::sidebar));
    EXPECT_TRUE(view().column(LibraryView::Column::sidebar)->isVisible());
}

TEST_F(LibraryViewTest, TheMenusOpenTheTrashAndClosingItReloads)
{
    trigger("menu.trash");
    EXPECT_TRUE(model().state().showTrash);
    QDialog *sheet = view().presentedSheet(LibraryView::Sheet::trash);
    ASSERT_TRUE(qobject_cast<TrashView *>(sheet));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    sheet->reject();
    QCoreApplication::processEvents();
    EXPECT_FALSE(model().state().showTrash);
    EXPECT_FALSE(view().presentedSheet(LibraryView::Sheet::trash));

    // A sheet nobody presents yet goes back at once instead of blocking the window.
    trigger("menu.statistics");
    EXPECT_FALSE(model().state().showOverview);
}

TEST_F(LibraryViewTest, TheNoticeOffersItsUndoUntilClosed)
{
    int undone = 0;
    model().showNotice(QStringLiteral("Déplacé dans le dossier choisi."), [&] { ++undone; });
    QFrame *banner = view().noticeBanner();
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->findChild<QLabel *>(QStringLiteral("libraryNoticeMessage"))->text(),
              QStringLiteral("Déplacé dans le dossier choisi."));
    auto *undo = banner->findChild<QPushButton *>(QStringLiteral("libraryNoticeUndo"));
    ASSERT_TRUE(undo && undo->isVisible());
    EXPECT_EQ(undo->text(), QStringLiteral("Annuler"));
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(undone, 1);
    EXPECT_TRUE(banner->isVisible()) << "only a successful undo removes the banner";

    QTest::mouseClick(banner->findChild<QToolButton *>(QStringLiteral("libraryNoticeClose")),
                      Qt::LeftButton);
    EXPECT_FALSE(model().state().notice);
    EXPECT_FALSE(banner->isVisible());

    // A notice without undo has no "Annuler".
    model().showNotice(QStringLiteral("Dossier supprimé, pages conservées."));
    EXPECT_FALSE(undo->isVisible());
}

TEST_F(LibraryViewTest, AFailureShowsItsTextUntilClosed)
{
    const QString text = QStringLiteral("Le dossier n’a pas pu être modifié. Les pages sont "
                                        "conservées.");
    model().update([&](State &s) { s.folderError = text; });
    auto *alert = view().findChild<QMessageBox *>(QStringLiteral("libraryErrorAlert"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Opération impossible"));
    EXPECT_EQ(alert->text(), text);
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons().constFirst()->text(), QStringLiteral("Fermer"));
    QTest::mouseClick(alert->buttons().constFirst(), Qt::LeftButton);
    EXPECT_FALSE(model().state().folderError);
}

} // namespace
} // namespace brivalen
