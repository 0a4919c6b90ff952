/*
 * Starts the whole application on a fake platform and checks that its menus, command line and
 * settings really reach the transfer sheets. Each test builds its own BrivalenApp, performs an
 * action as the interface would and then looks for the sheet, either as a child of the window or
 * through the library view. The last test opens nothing and checks that the page export functions
 * were handed to the views that need them.
 */
#include "app/compose/JournalComposeSheets.h"
#include "app/kit/SettingsForm.h"
#include "app/library/LibraryMenus.h"
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/settings/SettingsView.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/BrivalenCommands.h"
#include "app/shell/MainWindow.h"
#include "app/transfer/EraseEverythingView.h"
#include "app/transfer/ExportView.h"
#include "app/transfer/MarkdownImportView.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Sheet = LibraryView::Sheet;

// The whole application over a private vault: the menus and settings reach the transfer sheets.
class TransferCompositionTest : public ::testing::Test {
protected:
    // Shell state is shared across the process, so it is reset before each application starts.
    void SetUp() override { test::resetShellState(); }

    // The caller owns the application as a local variable, so it is destroyed before the temporary
    // folders, which belong to the fixture.
    std::unique_ptr<BrivalenApp> start(const QStringList &arguments = {QStringLiteral("brivalen")})
    {
        auto fake =
            test::fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_temporary.path());
        auto app = std::make_unique<BrivalenApp>(std::move(fake.platform));
        // A fatal assertion can't be used in a function that returns a value, so a failed start is
        // recorded and the test goes on.
        EXPECT_TRUE(app->start(arguments));
        return app;
    }

    static LibraryView &library(BrivalenApp &app)
    {
        return *app.mainWindows().constFirst()->libraryView();
    }

    QTemporaryDir m_root;
    QTemporaryDir m_temporary;
};

TEST_F(TransferCompositionTest, TheExportMenuIsShownOnceProvidedAndOpensTheSheet)
{
    auto app = start();
    EXPECT_TRUE(app->menus().action(QStringLiteral("menu.exportVault"))->isVisible());
    LibraryView &view = library(*app);
    // The provider is a hook that the application has to fill in; it is checked before the action
    // that depends on it.
    ASSERT_TRUE(view.viewModel().providers().presentVaultExport);
    view.viewModel().perform(AppCommands::Action::exportVault);
    auto *sheet = app->mainWindows().constFirst()->findChild<ExportView *>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->windowModality() == Qt::WindowModal);
}

// The "Plus" menu of the application's own window offers the export it provides.
TEST_F(TransferCompositionTest, TheMoreMenuOffersTheApplicationsExport)
{
    auto app = start();
    const QList<LibraryMenuItem> menu = libraryMoreMenu(library(*app).viewModel());
    const auto item = std::find_if(menu.cbegin(), menu.cend(), [](const LibraryMenuItem &entry) {
        return entry.name == QStringLiteral("journal.more.export");
    });
    // Must be fatal: the item is dereferenced next, and cend() points to no item.
    ASSERT_NE(item, menu.cend());
    EXPECT_TRUE(item->enabled);
    item->trigger(false);
    auto *sheet = app->mainWindows().constFirst()->findChild<ExportView *>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(TransferCompositionTest, TheImportMenuOpensTheMarkdownImportSheet)
{
    auto app = start();
    LibraryView &view = library(*app);
    view.viewModel().perform(AppCommands::Action::importNotes);
    auto *sheet = qobject_cast<MarkdownImportView *>(view.presentedSheet(Sheet::markdownImport));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    // Opened from the menu, the sheet starts with no files, unlike the one opened by a file on the
    // command line.
    EXPECT_TRUE(sheet->files().isEmpty());
}

TEST_F(TransferCompositionTest, AMarkdownFileOnTheCommandLineGoesToTheMarkdownImport)
{
    const QString note = m_temporary.path() + QStringLiteral("/Idées.md");
    test::writeFile(note, QByteArray("# Idées"));
    auto app = start({QStringLiteral("brivalen"), note});
    LibraryView &view = library(*app);
    auto *sheet = qobject_cast<MarkdownImportView *>(view.presentedSheet(Sheet::markdownImport));
    ASSERT_TRUE(sheet);
    // The file is listed in the background after the start, so the sheet exists before its list is
    // filled.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !sheet->isWorking(); }));
    EXPECT_EQ(sheet->files(), QStringList{note});
    // The note must go to the Markdown sheet alone, without also raising the flag of the other
    // import.
    EXPECT_FALSE(view.viewModel().state().showImport);
}

TEST_F(TransferCompositionTest, TheAboutPageOpensTheEraseSheet)
{
    auto app = start();
    SettingsWindow *settings = app->openSettings();
    auto *view = settings->findChild<SettingsView *>();
    ASSERT_TRUE(view);
    // The erase button belongs to the about page, so that category is selected before the button
    // is looked up.
    view->selectCategory(MacSettingsCategory::about);
    auto *erase = view->findChild<QPushButton *>(QStringLiteral("settings.eraseEverything"));
    ASSERT_TRUE(erase);
    EXPECT_EQ(erase->text(), QStringLiteral("Tout supprimer…"));
    // The erase section's own footer says what goes and that nothing goes unasked.
    QWidget *section = erase->parentWidget();
    // Climbs from the button to the nearest enclosing section, so that the footer of another
    // section can't satisfy the check. It ends with null when there is none.
    while (section && !qobject_cast<SettingsSection *>(section))
        section = section->parentWidget();
    ASSERT_TRUE(section);
    // The loop stopped on a widget that qobject_cast recognised as a SettingsSection, which makes
    // this static_cast valid.
    auto *footer = static_cast<SettingsSection *>(section)->footer();
    ASSERT_TRUE(footer);
    EXPECT_TRUE(footer->isVisible());
    // (The footer keeps a French space before the semicolon unbreakable.)
    EXPECT_EQ(footer->text().replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' '),
              QStringLiteral("Souvenirs, corbeille, clés, et coffre sur Nextcloud. L'écran suivant "
                             "détaille ce qui disparaît et ce qui reste hors de portée ; rien "
                             "n'est supprimé sans confirmation."));
    QTest::mouseClick(erase, Qt::LeftButton);
    // The sheet is a child of the settings window here, not of the main window as with the export.
    auto *sheet = settings->findChild<EraseEverythingView *>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    // The sheet can't start the moment it opens; it becomes ready a little later, hence the wait.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return sheet->canStart(); }));
}

TEST_F(TransferCompositionTest, TheJournalViewsAreLentThePageShare)
{
    auto app = start();
    const JournalViewContext context = app->journalViewContext();
    EXPECT_TRUE(context.services.exportPage);
    EXPECT_TRUE(context.services.removeExport);
    // Compares addresses: the views must use the application's own sharing service, not another
    // instance.
    EXPECT_EQ(context.services.sharing, &app->sharing());
    EXPECT_TRUE(library(*app).hosts().journalServices.exportPage);
    // The compose sheets are reached through a shared instance and not through the context, so
    // their export function is checked separately.
    EXPECT_TRUE(JournalComposeSheets::shared().pageExport);
}

} // namespace
} // namespace brivalen
