#include "app/compose/JournalComposeView.h"
#include "app/library/LibraryView.h"
#include "app/shell/AppCommands.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen::test {
namespace {

class ComposeAppTest : public ::testing::Test {
protected:
    void SetUp() override { resetShellState(); }

    QTemporaryDir m_root;
    QTemporaryDir m_temporary;
};

TEST_F(ComposeAppTest, TheEntryWrittenFromTheMenuIsSavedWhenTheSelectionMovesAndReopens)
{
    auto fake = fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_temporary.path());
    BrivalenApp app(std::move(fake.platform));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    MainWindow *main = app.mainWindows().constFirst();
    const auto workspace = FocusedValues::of(main)->workspace();
    ASSERT_TRUE(workspace && workspace->canCreate);

    // The composer opens in the window's detail column; moving the selection away closes it,
    // which writes the entry first.
    workspace->perform(AppCommands::Action::write);
    LibraryView *library = main->libraryView();
    ASSERT_TRUE(library);
    QPointer<JournalComposeView> composer =
        qobject_cast<JournalComposeView *>(library->columns()->detailWidget());
    ASSERT_TRUE(composer);
    JournalComposeModel &model = composer->model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.draftReady(); }, 10000));
    model.setText(QStringLiteral("# Marché du samedi\nDes cerises déjà."));
    library->viewModel().selectSection(WorkspaceSection::all);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !composer; }, 10000));

    const JournalEntryStore store = app.environment().journalStore();
    const QList<JournalEntryFile> files = store.contents().files;
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(store.load(files.first()).text,
              QStringLiteral("# Marché du samedi\nDes cerises déjà."));

    // Opened again from the window, the entry comes back in the detail column as it was saved.
    library->viewModel().openPage(files.first());
    QPointer<JournalComposeView> reopened;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            reopened = qobject_cast<JournalComposeView *>(library->columns()->detailWidget());
            return reopened && reopened != composer && reopened->model().draftReady();
        },
        10000));
    JournalComposeModel &again = reopened->model();
    EXPECT_EQ(again.text(), QStringLiteral("# Marché du samedi\nDes cerises déjà."));
    EXPECT_EQ(again.windowTitle(), QStringLiteral("Marché du samedi"));
    EXPECT_FALSE(again.hasChanges());
}

} // namespace
} // namespace brivalen::test
