/*
 * Drives the whole workspace sheet with key presses and clicks, then compares what its widgets
 * show with what the recorded actions received. Widgets are mostly found by object name, so those
 * names are part of what is tested. List rows come from searches on the thread pool, so a test
 * waits for the rows or for an idle pool, and processes events before it compares. Two tests hold
 * the pool while they type, which fixes what the searches can deliver and when. The embedding
 * given to each view is unavailable, so the rows depend on the text search alone.
 */
#include "app/workspace/JournalKnowledgeWorkspaceView.h"
#include "app/workspace/JournalKnowledgeRowDelegate.h"
#include "app/workspace/JournalKnowledgeRowsModel.h"
#include "app/workspace/JournalSavedViewEditor.h"
#include "tests/app/workspace/WorkspaceTestSupport.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace brivalen {
namespace workspace_view_test {
namespace {

using SectionKind = JournalKnowledgeWorkspace::SectionKind;
using Layout = JournalKnowledgeWorkspace::Layout;
using Status = JournalKnowledge::Status;

// Works on its own copy of the note and replaces its knowledge as a whole, so anything set there
// before is lost. An empty status stays empty, which is how a project without a status is made.
// With `project` false, isProject keeps its default.
JournalSummary withStatus(JournalSummary note, std::optional<Status> status, bool project = true)
{
    JournalKnowledge knowledge;
    knowledge.status = status;
    if (project)
        knowledge.isProject = true;
    note.knowledge = knowledge;
    return note;
}

// The workspace sheet over an environment whose indexes the test fills, with presenter actions
// that record their calls.
class JournalKnowledgeWorkspaceViewTest : public test::WorkspaceEnvironmentTest {
protected:
    // Builds the sheet over the indexes as they are at that moment, so tests fill the notes and
    // memos first. As in the model's tests, the actions read `failing` when they run.
    std::unique_ptr<JournalKnowledgeWorkspaceView> makeView()
    {
        JournalKnowledgeWorkspaceModel::Actions actions;
        actions.onOpen = [this](const JournalSummary &note) { opened.append(note.file); };
        actions.onOpenMemo = [this](const JournalVoiceSummary &memo) {
            openedMemos.append(memo.id());
        };
        actions.onCapture = [this](const QString &title, const JournalKnowledge &knowledge) {
            captured.append({title, knowledge});
            return test::finishedAction(failing);
        };
        actions.onStatus = [this](const JournalEntryFile &file, Status status) {
            statuses.append({file, status});
            return test::finishedAction(failing);
        };
        auto view = std::make_unique<JournalKnowledgeWorkspaceView>(
            m_environment, std::make_shared<test::WordEmbedding>(QStringList{}, false), actions,
            [] { return false; }, QStringLiteral("fr"), JournalSourcePreview::Services{});
        // Qt reports a child as visible only when its window is shown too, so without this each
        // isVisible() check would be false whatever the sheet did.
        view->show();
        return view;
    }

    // ASSERT cannot be used in a function that returns a value, so a missing widget is recorded as
    // a failure and null is still returned. A test that must stop there adds its own ASSERT.
    template <typename T> static T *find(QWidget &view, const QString &name)
    {
        T *found = view.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Reads column 0 of each row, headings included. With a memo shown, the "Souvenirs vocaux"
    // heading therefore counts as a row in the expected lists and in the row numbers.
    static QStringList titles(QAbstractItemView *view)
    {
        QStringList shown;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            shown.append(view->model()->index(row, 0).data().toString());
        return shown;
    }

    // Picks the section by its stored value, not by its position or label, so reordering the box
    // does not matter. An ASSERT that fails here leaves only this helper, and the calling test
    // goes on.
    static void chooseSection(JournalKnowledgeWorkspaceView &view, SectionKind section)
    {
        auto *box =
            view.findChild<QComboBox *>(QStringLiteral("journal.knowledge.workspace.section"));
        ASSERT_NE(box, nullptr);
        const int index = box->findData(int(section));
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        // QComboBox emits activated() only for a choice made by the user, not for
        // setCurrentIndex(), so the signal is sent by hand to act as one.
        Q_EMIT box->activated(index);
    }

    QList<JournalEntryFile> opened;
    QList<MemoID> openedMemos;
    QList<std::pair<QString, JournalKnowledge>> captured;
    QList<std::pair<JournalEntryFile, Status>> statuses;
    // Makes the recorded capture and status actions report failure from the next call on.
    bool failing = false;
};

TEST_F(JournalKnowledgeWorkspaceViewTest, TheListFollowsTheSearchAndOpensNotesAndMemos)
{
    const auto garden = test::workspaceNote(QStringLiteral("Potager\nLes tomates du jardin"), 2);
    const auto budget = test::workspaceNote(QStringLiteral("Budget\nLa maison"), 1);
    setNotes({garden, budget});
    m_environment.setVoiceIndex(JournalVoiceIndex::build(
        {test::workspaceMemo(1, QStringLiteral("Semis"), QStringLiteral("tomates cerises"))}));
    auto view = makeView();
    auto *list = find<QListView>(*view, QStringLiteral("journal.knowledge.workspace.list"));
    ASSERT_NE(list, nullptr);
    // Only the presence of two leading rows is checked, not their order. The memo is expected
    // last, under its heading.
    EXPECT_EQ(titles(list).mid(0, 2).size(), 2);
    EXPECT_TRUE(titles(list).contains(QStringLiteral("Souvenirs vocaux")));
    EXPECT_EQ(titles(list).constLast(), QStringLiteral("Semis"));

    auto *search = find<QLineEdit>(*view, QStringLiteral("journal.knowledge.workspace.search"));
    QTest::keyClicks(search, QStringLiteral("tomates"));
    // "tomates" is in the garden note and in the memo's text, so the budget note leaves the list
    // and the heading stays because a memo remains.
    const QStringList found{QStringLiteral("Potager"), QStringLiteral("Souvenirs vocaux"),
                            QStringLiteral("Semis")};
    // The search runs on the pool: the list follows once its results arrive.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return titles(list) == found; }))
        << titles(list).join(QLatin1Char(',')).toStdString();
    // With a query the note and the memo show their excerpt.
    EXPECT_TRUE(list->model()
                    ->index(0, 0)
                    .data(JournalKnowledgeRowDelegate::detailRole)
                    .toStringList()
                    .join(QString())
                    .contains(QStringLiteral("tomates")));
    // Row 0 is the note and row 1 the heading, so the memo is at row 2. Its identifier is built
    // from the memo's own ID, which ends in 1 here.
    EXPECT_EQ(list->model()->index(2, 0).data(JournalKnowledgeRowsModel::identifierRole),
              QStringLiteral("journal.knowledge.memo.01HV0000000000000000000001"));

    QSignalSpy finished(view.get(), &QDialog::finished);
    // An item view receives its mouse events on its viewport, and visualRect() is in viewport
    // coordinates. Clicking the list widget itself would miss the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 0)).center());
    EXPECT_EQ(openedMemos.size(), 1);
    // Opening a memo also closes the sheet, and it must do so once.
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(JournalKnowledgeWorkspaceViewTest, TypingNeverWaitsForTheListAndTheNewestQueryWins)
{
    setNotes({test::workspaceNote(QStringLiteral("Potager\nLes tomates du jardin"), 2),
              test::workspaceNote(QStringLiteral("Budget\nLa maison"), 1),
              test::workspaceNote(QStringLiteral("Poterie\nUn vase"), 0)});
    auto view = makeView();
    auto *list = find<QListView>(*view, QStringLiteral("journal.knowledge.workspace.list"));
    auto *search = find<QLineEdit>(*view, QStringLiteral("journal.knowledge.workspace.search"));
    ASSERT_TRUE(list && search);
    // The unfiltered rows, kept to prove below that the list has not moved while the pool is held.
    const QStringList every = titles(list);
    ASSERT_EQ(every.size(), 3);
    QList<QStringList> shown;
    // Each list of results shown (the list is emptied before it is filled).
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, list, [&] {
        if (list->model()->rowCount() > 0)
            shown.append(titles(list));
    });

    {
        // With every pooled thread held, each letter is taken at once and the list stays as it
        // was: nothing of the typing waits for a search.
        test::PoolHeld pool;
        // If a pooled thread were still free, a search could run during the typing and the checks
        // in this block would prove nothing.
        ASSERT_TRUE(pool.isHeld());
        // "pot" less two letters is "p", and "ud" makes it "pud". "pot" would show both Potager
        // and Poterie, so a result of that older query would be plain to see in `shown`.
        QTest::keyClicks(search, QStringLiteral("pot"));
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClicks(search, QStringLiteral("ud"));
        // The field and the model's query follow each key at once, although no search has been
        // able to run.
        EXPECT_EQ(search->text(), QStringLiteral("pud"));
        EXPECT_EQ(view->model().query(), QStringLiteral("pud"));
        EXPECT_EQ(titles(list), every);
        EXPECT_TRUE(shown.isEmpty());
        // The last query, typed once the earlier searches are queued.
        QTest::keyClick(search, Qt::Key_Backspace);
        // Three backspaces in all take "pud" down to an empty query, which would bring back all
        // three notes, before "bud" is typed. That state must not reach the list either.
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClicks(search, QStringLiteral("bud"));
    }

    // Only the newest query's results are shown: no earlier search's list passes on the way.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !shown.isEmpty(); }));
    // The first result could be followed by a late one from an older search. Once the pool is idle
    // and the queued events are processed, any such list would have been added to `shown`.
    ASSERT_TRUE(brivalen::test::waitForIdlePool());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QList<QStringList>{QStringList{QStringLiteral("Budget")}});
    EXPECT_EQ(titles(list), QStringList{QStringLiteral("Budget")});
}

TEST_F(JournalKnowledgeWorkspaceViewTest, EachSearchReplacesTheListOnceAndNoResultSaysSo)
{
    setNotes({test::workspaceNote(QStringLiteral("Potager\nLes tomates du jardin"), 2),
              test::workspaceNote(QStringLiteral("Budget\nLa maison"), 1),
              test::workspaceNote(QStringLiteral("Poterie\nUn vase"), 0)});
    m_environment.setVoiceIndex(JournalVoiceIndex::build(
        {test::workspaceMemo(1, QStringLiteral("Semis"), QStringLiteral("tomates cerises"))}));
    auto view = makeView();
    auto *list = find<QListView>(*view, QStringLiteral("journal.knowledge.workspace.list"));
    auto *search = find<QLineEdit>(*view, QStringLiteral("journal.knowledge.workspace.search"));
    auto *area = view->findChild<QStackedWidget *>();
    ASSERT_TRUE(list && search && area);
    // Three notes, the memo heading and the memo.
    ASSERT_EQ(titles(list).size(), 5);
    // What each reset of the list leaves in it, and the resets of the hidden kanban's columns.
    QList<QStringList> resets;
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, list,
                     [&] { resets.append(titles(list)); });
    int hiddenResets = 0;
    for (QListView *column : view->kanbanColumns())
        QObject::connect(column->model(), &QAbstractItemModel::modelReset, column,
                         [&] { ++hiddenResets; });

    struct Step {
        const char *name;
        QString query;
        QStringList rows;
    };
    // The steps build on each other. "tomates du" drops the memo, whose text is "tomates cerises",
    // and its heading with it; "zzz" empties the list; "bud" checks the way back from the empty
    // page.
    const QList<Step> steps = {
        {"a word in a note and a memo",
         QStringLiteral("tomates"),
         {QStringLiteral("Potager"), QStringLiteral("Souvenirs vocaux"), QStringLiteral("Semis")}},
        {"a narrower query", QStringLiteral("tomates du"), {QStringLiteral("Potager")}},
        {"no result", QStringLiteral("zzz"), {}},
        {"a result again", QStringLiteral("bud"), {QStringLiteral("Budget")}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        resets.clear();
        {
            // The whole query typed before any search runs: one result list arrives.
            test::PoolHeld pool;
            ASSERT_TRUE(pool.isHeld());
            // With the old text selected, the first key replaces it. Clearing the field first
            // would add an empty query between two steps.
            search->selectAll();
            QTest::keyClicks(search, step.query);
        }
        // A search without results still resets the model once, so for "zzz" `resets` holds one
        // empty list and this wait ends there as well.
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !resets.isEmpty(); }));
        ASSERT_TRUE(brivalen::test::waitForIdlePool());
        // Gives a second reset, if one were queued, the chance to arrive before the count is
        // compared.
        QCoreApplication::processEvents();
        // One reset, straight to the new rows: never an empty list on the way.
        EXPECT_EQ(resets, QList<QStringList>{step.rows});
        EXPECT_EQ(titles(list), step.rows);
        if (step.rows.isEmpty()) {
            // The empty view says that there is no note.
            ASSERT_EQ(area->currentWidget()->objectName(),
                      QStringLiteral("journal.knowledge.workspace.empty"));
            QStringList texts;
            // Hidden or blank labels on the page are passed over: what counts is the text the user
            // can read, and it must be this one sentence.
            for (const QLabel *label : area->currentWidget()->findChildren<QLabel *>())
                if (label->isVisible() && !label->text().isEmpty())
                    texts.append(label->text());
            EXPECT_EQ(texts, QStringList{QStringLiteral("Aucune note")});
        } else {
            // When results return, the stack must go back from the empty page to the list.
            EXPECT_EQ(area->currentWidget(), list);
        }
    }
    // The kanban, never shown, holds no rows to reset.
    EXPECT_EQ(hiddenResets, 0);
}

TEST_F(JournalKnowledgeWorkspaceViewTest, ALongTitleWrapsWholeInARowTallEnoughForIt)
{
    const QString title =
        QStringLiteral("Compte rendu de la réunion du conseil de quartier sur le jardin partagé, "
                       "ses composteurs et les arbres de la rue");
    setNotes({test::workspaceNote(title + QStringLiteral("\nLes tomates"))});
    auto view = makeView();
    // At its smallest width the sheet cannot fit the title on one line, which is what makes the
    // wrapping happen.
    view->resize(view->minimumSize());
    // The list is filled from the pool, then laid out at the new width.
    ASSERT_TRUE(brivalen::test::waitForIdlePool());
    QCoreApplication::processEvents();
    auto *list = find<QListView>(*view, QStringLiteral("journal.knowledge.workspace.list"));
    ASSERT_NE(list, nullptr);
    auto *delegate = qobject_cast<JournalKnowledgeRowDelegate *>(list->itemDelegate());
    // The title is the note's first line. Looking it up whole also proves that the model does not
    // shorten it.
    const int row = int(titles(list).indexOf(title));
    ASSERT_GE(row, 0);
    const QModelIndex index = list->model()->index(row, 0);
    const QRect rect = list->visualRect(index);
    // Asks the delegate for the lines it makes of the title in this very rectangle. Joined with
    // spaces they must give the title back, so no word may be lost or cut short with an ellipsis.
    const QStringList lines = delegate->titleLines(rect, index, list->font());
    EXPECT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QLatin1Char(' ')), title);
    // Title lines are measured in DemiBold and detail lines in the plain font. With three title
    // lines and one detail line, the row must be at least three bold heights plus one plain
    // height; any margins come on top.
    QFont bold = list->font();
    bold.setWeight(QFont::DemiBold);
    EXPECT_GE(rect.height(),
              int(lines.size()) * QFontMetrics(bold).height() +
                  index.data(JournalKnowledgeRowDelegate::detailRole).toStringList().size() *
                      QFontMetrics(list->font()).height());
}

TEST_F(JournalKnowledgeWorkspaceViewTest, ThePreviewPaneShowsTheNoteBesideTheList)
{
    const auto garden = test::workspaceNote(QStringLiteral("Potager\nLes tomates"));
    setNotes({garden});
    auto view = makeView();
    auto *list = find<QListView>(*view, QStringLiteral("journal.knowledge.workspace.list"));
    auto *pane = find<QWidget>(*view, QStringLiteral("journal.knowledge.workspace.preview"));
    ASSERT_TRUE(list && pane);
    // The pane exists from the start but stays hidden until a preview is asked for.
    EXPECT_FALSE(pane->isVisible());
    // The row's "Aperçu" button is its last one.
    auto *delegate = qobject_cast<JournalKnowledgeRowDelegate *>(list->itemDelegate());
    const QModelIndex row = list->model()->index(0, 0);
    // The row's buttons are not widgets: the delegate works out their rectangles within the row.
    // The click therefore goes to the viewport, at the centre of the button's rectangle.
    const auto buttons = delegate->buttonRects(list->visualRect(row), row);
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(buttons.constLast().first.help, QStringLiteral("Aperçu"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, buttons.constLast().second.center());
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->width(), JournalKnowledgeWorkspaceView::previewWidth);
    // A preview must not count as opening the note; only the pane's own button below runs the open
    // action.
    EXPECT_TRUE(opened.isEmpty());

    QTest::mouseClick(
        find<QPushButton>(*view, QStringLiteral("journal.knowledge.workspace.preview.open")),
        Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], garden.file);
}

TEST_F(JournalKnowledgeWorkspaceViewTest, ProjectsShowInTableAndKanbanByStatus)
{
    // Three projects cover the cases that matter: no status, a status, and a status on a note with
    // concurrent versions.
    const auto waiting = withStatus(test::workspaceNote(QStringLiteral("Sans statut")), {});
    const auto active = withStatus(test::workspaceNote(QStringLiteral("Chantier")), Status::active);
    auto conflicted = withStatus(test::workspaceNote(QStringLiteral("Conflit")), Status::done);
    conflicted.hasConflict = true;
    setNotes({waiting, active, conflicted});
    auto view = makeView();
    auto *layouts = find<QWidget>(*view, QStringLiteral("journal.knowledge.workspace.layout"));
    // The layout buttons belong to the projects section, so they are hidden in the section the
    // sheet starts with.
    EXPECT_FALSE(layouts->isVisible());
    chooseSection(*view, SectionKind::projects);
    EXPECT_TRUE(layouts->isVisible());

    // The layout buttons' object names end in the enum's number, so a change to the order of
    // Layout changes the names with it.
    auto *tableButton =
        find<QToolButton>(*view, QStringLiteral("journal.knowledge.workspace.layout.") +
                                     QString::number(int(Layout::table)));
    QTest::mouseClick(tableButton, Qt::LeftButton);
    auto *table = find<QTableView>(*view, QStringLiteral("journal.knowledge.workspace.table"));
    ASSERT_TRUE(table->isVisible());
    ASSERT_EQ(table->model()->rowCount(), 3);
    QStringList statusTexts;
    // Column 1 holds the status. The texts are collected first because the order of the rows is
    // not fixed here.
    for (int row = 0; row < 3; ++row)
        statusTexts.append(table->model()->index(row, 1).data().toString());
    EXPECT_TRUE(statusTexts.contains(QStringLiteral("Aucun ▾")));
    // A note with concurrent versions has its status menu disabled.
    for (int row = 0; row < 3; ++row) {
        const auto *model = qobject_cast<QStandardItemModel *>(table->model());
        // The row is recognised by its title for the same reason: only "Conflit" may have its
        // status cell disabled, wherever it stands.
        const bool conflict = model->item(row, 0)->text() == QStringLiteral("Conflit");
        EXPECT_EQ(bool(model->item(row, 1)->flags() & Qt::ItemIsEnabled), !conflict);
    }

    QTest::mouseClick(
        find<QToolButton>(*view, QStringLiteral("journal.knowledge.workspace.layout.") +
                                     QString::number(int(Layout::kanban))),
        Qt::LeftButton);
    const QList<QListView *> columns = view->kanbanColumns();
    // Projects without a status have a column of their own, the first. The active and done columns
    // follow, and the fourth stays empty because no note has its status.
    ASSERT_EQ(columns.size(), 4);
    EXPECT_EQ(titles(columns[0]), QStringList{QStringLiteral("Sans statut")});
    EXPECT_EQ(titles(columns[1]), QStringList{QStringLiteral("Chantier")});
    EXPECT_EQ(titles(columns[2]), QStringList{QStringLiteral("Conflit")});
    EXPECT_TRUE(titles(columns[3]).isEmpty());

    // Choosing the current status again still changes it through the presenter.
    QMenu *menu = view->statusMenu(active);
    ASSERT_EQ(menu->actions().size(), 4);
    menu->actions()[1]->trigger();
    // The result is taken from the event loop, so the change has to be over before the section is
    // switched.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return !view->model().isChangingStatus(); }));
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses[0].first, active.file);
    EXPECT_EQ(statuses[0].second, Status::active);

    // A section change goes back to the list.
    chooseSection(*view, SectionKind::all);
    // The kanban was showing until now. Like the model, the sheet must not carry a layout over
    // into another section.
    EXPECT_EQ(view->model().layout(), Layout::list);
}

TEST_F(JournalKnowledgeWorkspaceViewTest, AFailedStatusChangeShowsItsAlert)
{
    const auto active = withStatus(test::workspaceNote(QStringLiteral("Chantier")), Status::active);
    setNotes({active});
    // May be set before the view is made, since the action looks at it only when the status is
    // chosen.
    failing = true;
    auto view = makeView();
    view->statusMenu(active)->actions()[2]->trigger();
    QMessageBox *alert = nullptr;
    // The alert does not exist until the failed result has come back, so it is looked up again on
    // each turn instead of once.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        alert = view->findChild<QMessageBox *>(
            QStringLiteral("journal.knowledge.workspace.statusFailed"));
        return alert != nullptr;
    }));
    EXPECT_EQ(alert->text(), QStringLiteral("Le statut n’a pas pu être modifié."));
    // Closing the alert is what clears the failure in the model. Left set, the failure would
    // outlive its message.
    alert->reject();
    EXPECT_FALSE(view->model().hasStatusFailed());
}

TEST_F(JournalKnowledgeWorkspaceViewTest, AnEmptySectionSaysSoAndTheUnavailableModelIsNamed)
{
    // No notes or memos are set, so the sheet must start on its empty page instead of a blank
    // list.
    auto view = makeView();
    auto *area = view->findChild<QStackedWidget *>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->currentWidget()->objectName(),
              QStringLiteral("journal.knowledge.workspace.empty"));
    auto *unavailable =
        find<QLabel>(*view, QStringLiteral("journal.knowledge.workspace.unavailable"));
    // The embedding is unavailable from the start, but the sheet says so only once semantic search
    // has been asked for.
    EXPECT_FALSE(unavailable->isVisible());
    // A real click on the box, so that its connection to the model is tested too.
    find<QCheckBox>(*view, QStringLiteral("journal.knowledge.workspace.semantic"))->click();
    EXPECT_TRUE(brivalen::test::waitFor([&] { return unavailable->isVisible(); }));
    // The building sign must not stay beside the message: an unavailable model ends the build.
    EXPECT_FALSE(
        find<QWidget>(*view, QStringLiteral("journal.knowledge.workspace.building"))->isVisible());
}

TEST_F(JournalKnowledgeWorkspaceViewTest, SaveAViewFromTheSearchThroughTheEditor)
{
    setNotes({test::workspaceNote(QStringLiteral("Potager"))});
    auto view = makeView();
    // The rule takes the typed text, not the rows found, so there is no need to wait for the
    // search before saving.
    QTest::keyClicks(find<QLineEdit>(*view, QStringLiteral("journal.knowledge.workspace.search")),
                     QStringLiteral("pot"));
    QTest::mouseClick(
        find<QPushButton>(*view, QStringLiteral("journal.knowledge.workspace.saveView")),
        Qt::LeftButton);
    // The click has returned with the editor open, so the test can go on to fill it in. It is
    // found as a child of the sheet.
    auto *editor = view->findChild<JournalSavedViewEditor *>();
    ASSERT_NE(editor, nullptr);
    auto *save = find<QPushButton>(*editor, QStringLiteral("journal.savedView.save"));
    // A view needs a title. The query alone, already carried over from the search field, does not
    // enable saving.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(find<QLineEdit>(*editor, QStringLiteral("journal.savedView.query"))->text(),
              QStringLiteral("pot"));
    QTest::keyClicks(find<QLineEdit>(*editor, QStringLiteral("journal.savedView.title")),
                     QStringLiteral("Jardin"));
    ASSERT_TRUE(save->isEnabled());
    // Created before the click, so that a close during the click itself would be counted too.
    QSignalSpy closed(editor, &QDialog::finished);
    QTest::mouseClick(save, Qt::LeftButton);
    // The editor closes on its own once the capture has succeeded, and it must do so exactly once.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return closed.size() == 1; }));
    ASSERT_EQ(captured.size(), 1);
    EXPECT_EQ(captured[0].first, QStringLiteral("Jardin"));
    JournalKnowledge expected;
    // A default rule with only the query set: the editor must not write its untouched fields into
    // the saved view.
    expected.savedView = JournalSavedView{};
    expected.savedView->query = QStringLiteral("pot");
    EXPECT_EQ(captured[0].second, expected);
}

} // namespace
} // namespace workspace_view_test
} // namespace brivalen
