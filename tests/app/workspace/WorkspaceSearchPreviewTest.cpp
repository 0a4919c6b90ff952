#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/services/AppCommands.h"
#include "app/transfer/MarkdownImportPresenter.h"
#include "app/workspace/JournalKnowledgeRowDelegate.h"
#include "app/workspace/JournalKnowledgeWorkspaceView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace brivalen {
namespace workspace_search_preview_test {
namespace {

using Sheet = LibraryView::Sheet;

constexpr int noteCount = 60;

// The workspace as the user opens it over a vault of many notes, searched in its box and each
// result previewed with the row's "Aperçu" button.
class WorkspaceSearchPreviewTest : public test::LibraryAppFixture {
protected:
    void SetUp() override
    {
        LibraryAppFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Markdown notes imported as the user does, through "Importer des notes Markdown…": more
        // than a screen of results for each word.
        const QStringList words = {QStringLiteral("forêt"), QStringLiteral("château"),
                                   QStringLiteral("rivière")};
        const QString folder = m_root.path() + QStringLiteral("/source/Notes");
        for (int number = 0; number < noteCount; ++number)
            test::writeFile(folder + QStringLiteral("/Note %1.md").arg(number),
                            QStringLiteral("# Note %1\n\nPromenade près de la %2, puis retour.")
                                .arg(number)
                                .arg(words[number % words.size()])
                                .toUtf8());
        model().perform(AppCommands::Action::importNotes);
        auto *sheet =
            qobject_cast<MarkdownImportView *>(view().presentedSheet(Sheet::markdownImport));
        ASSERT_TRUE(sheet);
        sheet->scan({folder});
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return !sheet->isWorking() && sheet->files().size() == noteCount; }));
        sheet->prepareImport();
        ASSERT_TRUE(
            brivalen::test::waitFor([&] { return !sheet->isWorking() && sheet->prepared(); }));
        sheet->importPrepared();
        // The full index in place: the results are ranked once and for all.
        ASSERT_TRUE(brivalen::test::waitFor([&] {
            const AppEnvironment &environment = m_app->environment();
            return environment.knowledgeIndex().isReady() &&
                   environment.searchNotes(QString()).size() == noteCount;
        }));
        if (QDialog *shown = view().presentedSheet(Sheet::markdownImport))
            shown->reject();
    }

    JournalKnowledgeWorkspaceView *openWorkspace()
    {
        model().knowledgeNavigation().presentKnowledgeSheet(
            LibraryViewState::KnowledgeSheet::workspace);
        JournalKnowledgeWorkspaceView *workspace = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            workspace = qobject_cast<JournalKnowledgeWorkspaceView *>(
                view().presentedSheet(Sheet::knowledge));
            return workspace && workspace->isVisible();
        }));
        return workspace;
    }

    // Clicks the "Aperçu" button of a row of the list, as the user would; the title of the note
    // under the click, none when the row has no such button.
    static std::optional<QString> clickPreview(QListView *list, int row)
    {
        auto *delegate = qobject_cast<JournalKnowledgeRowDelegate *>(list->itemDelegate());
        if (!delegate || !list->model()->index(row, 0).isValid())
            return std::nullopt;
        list->scrollTo(list->model()->index(row, 0));
        QCoreApplication::processEvents();
        // The row as it is at the click: the list may have changed while the events ran.
        const QModelIndex index = list->model()->index(row, 0);
        if (!index.isValid())
            return std::nullopt;
        const auto buttons = delegate->buttonRects(list->visualRect(index), index);
        if (buttons.isEmpty() || buttons.constLast().first.help != QStringLiteral("Aperçu"))
            return std::nullopt;
        const QString title = index.data(Qt::DisplayRole).toString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          buttons.constLast().second.center());
        return title;
    }

    // Types the text a key at a time, accented letters included, as a keyboard sends it.
    static void type(QWidget *widget, const QString &text)
    {
        for (const QChar letter : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }

    static QString rowTitle(QListView *list, int row)
    {
        return list->model()->index(row, 0).data(Qt::DisplayRole).toString();
    }
};

TEST_F(WorkspaceSearchPreviewTest, EachSearchedNoteIsPreviewedWhileTheSearchChanges)
{
    JournalKnowledgeWorkspaceView *workspace = openWorkspace();
    ASSERT_TRUE(workspace);
    auto *search = workspace->findChild<QLineEdit *>("journal.knowledge.workspace.search");
    auto *list = workspace->findChild<QListView *>("journal.knowledge.workspace.list");
    auto *pane = workspace->findChild<QWidget *>("journal.knowledge.workspace.preview");
    ASSERT_TRUE(search && list && pane);

    struct Step {
        const char *name;
        QString typed; // what the search box holds then; empty: cleared
        int rows;      // the notes listed
    };
    const QList<Step> steps = {
        {"a word", QStringLiteral("forêt"), noteCount / 3},
        {"cleared", QString(), noteCount},
        {"another word", QStringLiteral("château"), noteCount / 3},
        {"no match", QStringLiteral("montagne"), 0},
        {"the first word again", QStringLiteral("forêt"), noteCount / 3},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        search->setFocus();
        QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(search, Qt::Key_Backspace);
        if (!step.typed.isEmpty())
            type(search, step.typed);
        ASSERT_TRUE(brivalen::test::waitFor([&] { return list->model()->rowCount() == step.rows; }))
            << list->model()->rowCount();
        if (step.rows == 0) {
            // Nothing to preview: the empty view, and no note left beside it.
            EXPECT_TRUE(
                workspace->findChild<QWidget *>("journal.knowledge.workspace.empty")->isVisible());
            EXPECT_FALSE(pane->isVisible());
        }
        // The first two results, and the last, previewed in turn (each preview loads its page
        // in the web view: a few are enough to see each one follow the click).
        QList<int> rows;
        for (int row = 0; row < std::min(step.rows, 2); ++row)
            rows.append(row);
        if (step.rows > 2)
            rows.append(step.rows - 1);
        for (int row : rows) {
            // The note previewed is the one under the click.
            const std::optional<QString> clicked = clickPreview(list, row);
            ASSERT_TRUE(clicked) << row;
            ASSERT_TRUE(brivalen::test::waitFor([&] { return pane->isVisible(); })) << row;
            // The note's title, with its body, once its page is shown.
            auto *title = pane->findChild<QLabel *>();
            ASSERT_TRUE(title);
            EXPECT_TRUE(brivalen::test::waitFor([&] { return title->text() == *clicked; }))
                << row << ": " << title->text().toStdString() << " for " << clicked->toStdString();
        }
    }

    // The search changes under the open preview a letter at a time, and the first row is
    // previewed between two letters, before the results settled.
    search->setFocus();
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(search, Qt::Key_Backspace);
    for (const QChar letter : QStringLiteral("château")) {
        type(search, QString(letter));
        if (list->model()->rowCount() > 0)
            ASSERT_TRUE(clickPreview(list, 0));
    }
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return list->model()->rowCount() == noteCount / 3; }));
    ASSERT_TRUE(clickPreview(list, 0));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return pane->isVisible(); }));
    EXPECT_TRUE(rowTitle(list, 0).startsWith(QStringLiteral("Note ")));
}

} // namespace
} // namespace workspace_search_preview_test
} // namespace brivalen
