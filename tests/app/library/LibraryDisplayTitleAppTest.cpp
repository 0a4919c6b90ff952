/*
 * Checks that a page gets the same readable title in the timeline, the sidebar and the knowledge
 * workspace, whatever Markdown its text opens with. Eight pages are written and published by one
 * reload, then the titles are collected from each screen and compared with the expected ones. The
 * cards, the search and the workspace are each waited for, because their content may arrive after
 * the call that asks for it.
 */
#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/workspace/JournalKnowledgeWorkspaceView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QListView>

namespace brivalen::test {
namespace {

// Every text of a model's rows, at every depth.
QStringList rowTexts(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    // Goes depth first, a row before its children, and reads column 0 only. The default parent is
    // the invalid index, which stands for the root of a model.
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        texts << index.data(Qt::DisplayRole).toString();
        texts << rowTexts(model, index);
    }
    return texts;
}

using LibraryDisplayTitleAppTest = LibraryAppFixture;

// A page whose text opens with something other than a paragraph has one title, readable, on
// every screen that names it: the sidebar's tree, the timeline's card and the workspace's list.
TEST_F(LibraryDisplayTitleAppTest, APageHasOneReadableTitleOnEveryScreen)
{
    // The first member names the case in failure messages; the other two are the text written and
    // the title expected from it. The table shows the rule: its header row gives "a · b", and its
    // separator and later rows add nothing.
    struct Case {
        const char *first;
        QString text;
        QString title;
    };
    const QList<Case> cases = {
        {"code", QStringLiteral("```python\nprint('É')\n```\n\nLa suite."),
         QStringLiteral("print('É')")},
        {"a break", QStringLiteral("***\n\nAprès la ligne étoilée."),
         QStringLiteral("Après la ligne étoilée.")},
        {"a link definition", QStringLiteral("[réf]: https://exemple.org\n\nVoir [réf]."),
         QStringLiteral("Voir réf.")},
        {"a list", QStringLiteral("- premier élément\n- second élément"),
         QStringLiteral("premier élément")},
        {"a numbered list", QStringLiteral("1. un\n2. deux"), QStringLiteral("un")},
        {"a table", QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |"), QStringLiteral("a · b")},
        {"a quote", QStringLiteral("> Cité *ici*\n\nfin"), QStringLiteral("Cité ici")},
        {"a heading", QStringLiteral("# Titre **gras**\n\ntexte"), QStringLiteral("Titre gras")},
    };
    for (const Case &test : cases)
        write(JournalDocument::Kind::page, test.text);
    reloadJournal(cases.size());
    clickSidebar(SidebarItem::allNotes());

    // The titles of the timeline's cards.
    QStringList cards;
    // An exact count is required, so the loop goes on until there is one card for each page, and a
    // timeout prints the titles found.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        cards = pageCardTexts(QStringLiteral("journal.row.title"));
        return cards.size() == cases.size();
    })) << cards.join(QStringLiteral(" | ")).toStdString();

    const QStringList sidebar = rowTexts(view().columns()->sidebar()->sidebarModel());

    // The workspace is opened only after the note search returns all the pages, so its list is not
    // built from a partial result.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return m_app->environment().searchNotes(QString()).size() == cases.size(); }));
    model().knowledgeNavigation().presentKnowledgeSheet(
        LibraryViewState::KnowledgeSheet::workspace);
    QDialog *workspace = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        workspace = view().presentedSheet(LibraryView::Sheet::knowledge);
        return workspace && workspace->isVisible();
    }));
    auto *list =
        workspace->findChild<QListView *>(QStringLiteral("journal.knowledge.workspace.list"));
    ASSERT_TRUE(list);
    QStringList listed;
    // At least as many rows as pages are accepted, since only the presence of the titles matters
    // here.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        listed = rowTexts(*list->model());
        return listed.size() >= cases.size();
    }));

    // Membership is tested rather than equality, so neither the order of the rows nor any other
    // row on a screen affects the result.
    for (const Case &test : cases) {
        SCOPED_TRACE(test.first);
        EXPECT_TRUE(cards.contains(test.title)) << cards.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(sidebar.contains(test.title))
            << sidebar.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(listed.contains(test.title))
            << listed.join(QStringLiteral(" | ")).toStdString();
    }
    // Closes the sheet before the fixture is torn down.
    workspace->reject();
}

} // namespace
} // namespace brivalen::test
