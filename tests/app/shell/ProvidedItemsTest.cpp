#include "app/compose/JournalComposeView.h"
#include "app/editor/JournalWritingCanvas.h"
#include "app/library/LibraryToolbar.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

namespace brivalen::test {
namespace {

class ProvidedItemsTest : public LibraryAppFixture {
protected:
    QStringList sidebarTexts()
    {
        QStringList texts;
        const QAbstractItemModel &rows = view().columns()->sidebar()->sidebarModel();
        for (int row = 0; row < rows.rowCount(); ++row)
            texts.append(rows.index(row, 0).data().toString());
        return texts;
    }

    bool shown(const char *name)
    {
        QAction *action = m_app->menus().action(QLatin1String(name));
        return action && action->isVisible();
    }
};

// The menu items and sidebar rows of a sheet nobody presents stay hidden, and show by
// themselves once a view presents it.
TEST_F(ProvidedItemsTest, ItemsOfAnAbsentSheetAreHiddenUntilItIsPresented)
{
    const char *knowledgeItems[] = {"menu.quickCapture", "menu.openNote",
                                    "menu.knowledgeWorkspace"};
    // The application presents every one of them: taken away, their items hide.
    for (const char *name : knowledgeItems)
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_TRUE(shown("menu.importNotes"));
    EXPECT_TRUE(shown("menu.exportVault"));
    view().setSheetBuilder(LibraryView::Sheet::knowledge, {});
    view().setSheetBuilder(LibraryView::Sheet::markdownImport, {});
    model().setProviders({model().providers().summaryMaker, {}});
    model().update([](LibraryViewModel::State &) {});
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !sidebarTexts().contains(QStringLiteral("Espace de travail")); }));
    for (const char *name : knowledgeItems)
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_FALSE(shown("menu.importNotes"));
    EXPECT_FALSE(shown("menu.exportVault"));
    EXPECT_TRUE(shown("menu.importAudio")) << "an item with its sheet stays";
    EXPECT_TRUE(shown("menu.places"));
    EXPECT_FALSE(sidebarTexts().contains(QStringLiteral("Espace de travail")));
    EXPECT_FALSE(sidebarTexts().contains(QStringLiteral("Capture rapide")));
    EXPECT_TRUE(sidebarTexts().contains(QStringLiteral("Agenda")));

    // Unpaired, there is no backup status: its menu, which leads to the sync page, is hidden.
    auto *sync = view().findChild<QToolButton *>(QStringLiteral("journal.sync"));
    ASSERT_TRUE(sync);
    EXPECT_FALSE(sync->isVisible());

    std::optional<LibraryViewModel::KnowledgeSheet> asked;
    view().setSheetBuilder(LibraryView::Sheet::knowledge,
                           [&](LibraryViewModel &window, QWidget *parent) {
                               asked = window.state().knowledgeSheet;
                               return new QDialog(parent);
                           });
    for (const char *name : knowledgeItems)
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(shown("menu.importNotes"));
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return sidebarTexts().contains(QStringLiteral("Espace de travail")); }));
    EXPECT_TRUE(sidebarTexts().contains(QStringLiteral("Capture rapide")));

    trigger("menu.quickCapture");
    EXPECT_EQ(asked, LibraryViewModel::KnowledgeSheet::capture);
    ASSERT_TRUE(view().presentedSheet(LibraryView::Sheet::knowledge));
    model().dismissPresentations();

    view().setSheetBuilder(LibraryView::Sheet::markdownImport,
                           [](LibraryViewModel &, QWidget *parent) { return new QDialog(parent); });
    EXPECT_TRUE(shown("menu.importNotes"));
    model().setProviders({model().providers().summaryMaker, [](LibraryViewModel &) {}});
    model().update([](LibraryViewModel::State &) {});
    EXPECT_TRUE(shown("menu.exportVault"));

    // Taken away again, the items hide again.
    view().setSheetBuilder(LibraryView::Sheet::knowledge, {});
    for (const char *name : knowledgeItems)
        EXPECT_FALSE(shown(name)) << name;
}

// "Rechercher partout" puts the keyboard in the search field, each time it is asked for.
TEST_F(ProvidedItemsTest, SearchEverywhereTakesTheKeyboard)
{
    QWidget *field = view().findChild<QWidget *>(QStringLiteral("journal.search"));
    ASSERT_TRUE(field);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        trigger("menu.searchEverywhere");
        ASSERT_TRUE(brivalen::test::waitFor([&] { return QApplication::focusWidget() == field; }));
        field->clearFocus();
    }
}

// Typed text after "Rechercher partout" goes to the field, which heads the content column above
// the agenda; Escape leaves the search and the list shows everything again.
TEST_F(ProvidedItemsTest, TypingAfterSearchEverywhereSearchesAndEscapeLeaves)
{
    model().selectSection(WorkspaceSection::journal);
    auto *field = view().findChild<QLineEdit *>(QStringLiteral("journal.search"));
    ASSERT_TRUE(field);
    trigger("menu.searchEverywhere");
    ASSERT_TRUE(brivalen::test::waitFor([&] { return QApplication::focusWidget() == field; }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("lisbonne"));
    EXPECT_EQ(field->text(), QStringLiteral("lisbonne"));
    EXPECT_EQ(model().model()->searchText(), QStringLiteral("lisbonne"));
    EXPECT_EQ(model().state().workspaceSection, WorkspaceSection::all);
    QWidget *column = field->parentWidget();
    for (QWidget *child : column->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != field && child->isVisible())
            EXPECT_LE(field->geometry().bottom(), child->geometry().top())
                << child->objectName().toStdString();
    }

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(model().state().searching);
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(model().model()->searchText().isEmpty());
    EXPECT_NE(QApplication::focusWidget(), field);
}

// "Dictaphone" acts on the library window or the composer in front: with only the settings in
// front it is disabled, and it comes back with the library window.
TEST_F(ProvidedItemsTest, TheDictaphoneIsDisabledWithOnlyTheSettingsInFront)
{
    QAction *record = m_app->menus().action(QStringLiteral("menu.record"));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->isEnabled());
    trigger("menu.settings");
    QWidget *settings = m_app->settingsWindow();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
    EXPECT_TRUE(brivalen::test::waitFor([&] { return !record->isEnabled(); }));
    settings->close();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    EXPECT_TRUE(brivalen::test::waitFor([&] { return record->isEnabled(); }));
}

// Help and settings open over the centre of the main window.
TEST_F(ProvidedItemsTest, HelpAndSettingsOpenOverTheMainWindow)
{
    m_window->move(300, 200);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_window->pos() == QPoint(300, 200); }));
    const QPoint centre = m_window->frameGeometry().center();
    trigger("menu.help");
    trigger("menu.settings");
    for (QWidget *opened : {static_cast<QWidget *>(m_app->helpWindow()),
                            static_cast<QWidget *>(m_app->settingsWindow())}) {
        ASSERT_TRUE(opened);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
        const QPoint offset = opened->frameGeometry().center() - centre;
        EXPECT_LE(offset.manhattanLength(), 40) << opened->metaObject()->className();
        opened->close();
    }
}

// A composer opened for writing takes the keyboard in its writing area.
TEST_F(ProvidedItemsTest, ANewComposerTakesTheKeyboard)
{
    trigger("menu.write");
    JournalComposeView *composer = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return (composer = m_window->findChild<JournalComposeView *>()) != nullptr; }));
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        QWidget *focused = QApplication::focusWidget();
        return focused && composer->canvas()->isAncestorOf(focused);
    })) << "focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
}

} // namespace
} // namespace brivalen::test
