/*
 * Operates the research sheet through its widgets, found by object name, and checks what reaches
 * the recording actions. Clicks on note rows and on the run button start an analysis, and the
 * tests poll the view's model until its output appears. From there they open an excerpt, save the
 * summary or add a proposed link, then check whether the dialog finished or went back to the
 * sources.
 */
#include "app/workspace/JournalResearchView.h"
#include "tests/app/workspace/WorkspaceTestSupport.h"
#include "tests/support/TestWait.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace brivalen {
namespace research_view_test {
namespace {

using Mode = JournalResearchAnalysis::Mode;

// The research sheet on the real ranking, over two garden notes and a memo.
class JournalResearchViewTest : public test::WorkspaceEnvironmentTest {
protected:
    // The environment is filled before the view is built, so the rows exist when a test first
    // looks for them. The view is shown because the tests click its widgets and check visibility.
    void SetUp() override
    {
        WorkspaceEnvironmentTest::SetUp();
        a = test::workspaceNote(
            QStringLiteral("Potager\nLes tomates du potager poussent près des courgettes."), 3);
        b = test::workspaceNote(
            QStringLiteral("Arrosage\nArroser tomates et courgettes du potager le soir."), 2);
        setNotes({a, b});
        m_environment.setVoiceIndex(JournalVoiceIndex::build(
            {test::workspaceMemo(1, QStringLiteral("Récolte"), QStringLiteral("Les tomates."))}));
        JournalResearchModel::Actions actions;
        // The lambdas record into members of the fixture and the save and link actions report
        // success, so these tests follow the paths where the action works.
        actions.onOpen = [this](const JournalLinkedContent &content) { opened.append(content); };
        actions.onSave = [this](const QString &text, const JournalKnowledge &, bool) {
            saved.append(text);
            return test::finishedAction(false);
        };
        actions.onLink = [this](const JournalEntryFile &from, const JournalEntryFile &to,
                                const QString &) {
            links.append({from, to});
            return test::finishedAction(false);
        };
        view = std::make_unique<JournalResearchView>(m_environment, actions,
                                                     JournalSourcePreview::Services{});
        view->show();
    }

    // The object name ends with the note's id in lower case without braces, and the result is null
    // if no such row exists. The row is looked up on each call, so no pointer is kept across
    // changes to the list.
    QPushButton *noteRow(const JournalSummary &note)
    {
        return view->findChild<QPushButton *>(
            QStringLiteral("journal.research.note.") +
            note.file.id.toString(QUuid::WithoutBraces).toLower());
    }

    void chooseMode(Mode mode)
    {
        auto *box = view->findChild<QComboBox *>(QStringLiteral("journal.research.mode"));
        // Finds the entry by its stored mode value and not by its label or position, so reordering
        // or renaming the entries does not affect the tests.
        const int index = box->findData(int(mode));
        box->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated, which Qt reserves for a choice made by the
        // user, so the signal is emitted by hand to imitate one.
        Q_EMIT box->activated(index);
    }

    JournalSummary a;
    JournalSummary b;
    std::unique_ptr<JournalResearchView> view;
    QList<JournalLinkedContent> opened;
    QStringList saved;
    QList<std::pair<JournalEntryFile, JournalEntryFile>> links;
};

TEST_F(JournalResearchViewTest, ASummaryOfChosenNotesIsSavedAsANote)
{
    auto *run = view->findChild<QToolButton *>(QStringLiteral("journal.research.run"));
    ASSERT_NE(run, nullptr);
    // The button is off until a source is chosen, and the two clicks below enable it.
    EXPECT_FALSE(run->isEnabled());
    ASSERT_NE(noteRow(a), nullptr);
    QTest::mouseClick(noteRow(a), Qt::LeftButton);
    QTest::mouseClick(noteRow(b), Qt::LeftButton);
    EXPECT_TRUE(noteRow(a)->isChecked());
    ASSERT_TRUE(run->isEnabled());
    QTest::mouseClick(run, Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return view->model().output().has_value(); }));
    // The run button belongs to the step of choosing sources and disappears once a result is
    // shown.
    EXPECT_FALSE(run->isVisible());
    // Excerpt labels are numbered from 0, and the button that opens an excerpt carries the same
    // number.
    auto *first = view->findChild<QLabel *>(QStringLiteral("journal.research.excerpt.0"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->text().contains(QStringLiteral("tomates")));

    // An excerpt of a note body opens the note and closes the sheet.
    QSignalSpy finished(view.get(), &QDialog::finished);
    QTest::mouseClick(
        view->findChild<QPushButton *>(QStringLiteral("journal.research.openExcerpt.0")),
        Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, JournalLinkedContent::Kind::note);
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(JournalResearchViewTest, SavingAndResettingTheResult)
{
    QTest::mouseClick(noteRow(a), Qt::LeftButton);
    // Started on the model directly, since the button is covered by the test above. One note is
    // enough for a summary.
    view->model().run();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return view->model().output().has_value(); }));
    auto *save = view->findChild<QPushButton *>(QStringLiteral("journal.research.save"));
    ASSERT_NE(save, nullptr);
    QSignalSpy finished(view.get(), &QDialog::finished);
    QTest::mouseClick(save, Qt::LeftButton);
    // The dialog closes only when the save action's future has been handled, which needs the event
    // loop, hence the wait where opening an excerpt needed none.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return finished.size() == 1; }));
    ASSERT_EQ(saved.size(), 1);
    // The note begins with its heading, a blank line and the first excerpt as a Markdown quote.
    EXPECT_TRUE(saved[0].startsWith(QStringLiteral("Résumé extractif\n\n> ")));
}

TEST_F(JournalResearchViewTest, LinksModeProposesALinkBetweenTheNotes)
{
    chooseMode(Mode::links);
    QTest::mouseClick(noteRow(a), Qt::LeftButton);
    auto *run = view->findChild<QToolButton *>(QStringLiteral("journal.research.run"));
    // A link needs two notes, so a single one leaves the button disabled, whereas a summary could
    // already run.
    EXPECT_FALSE(run->isEnabled());
    QTest::mouseClick(noteRow(b), Qt::LeftButton);
    QTest::mouseClick(run, Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return view->model().output().has_value(); }));
    auto *add = view->findChild<QPushButton *>(QStringLiteral("journal.research.addLink"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    // A cleared output is the sign that the link was added, so the recorded pair is read only
    // afterwards.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !view->model().output().has_value(); }));
    ASSERT_EQ(links.size(), 1);
    // The direction matters: the link goes from a, the newer note, to b.
    EXPECT_EQ(links[0].first, a.file);
    EXPECT_EQ(links[0].second, b.file);
    // Back to the sources, the selection kept.
    EXPECT_TRUE(noteRow(a)->isChecked());
}

} // namespace
} // namespace research_view_test
} // namespace brivalen
