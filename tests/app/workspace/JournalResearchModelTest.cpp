/*
 * Runs the research model over a small environment of two notes and one voice memo, with recording
 * actions in place of opening, saving and linking. A test picks a mode, toggles sources and calls
 * run(); the analysis is pooled, so the test waits for outputChanged before reading the result.
 * Results are then saved as a note or added as a link, with one flag deciding whether the action
 * fails. The remaining tests cover the selection limit, locking, and destroying the model while
 * its analysis is still queued.
 */
#include "app/workspace/JournalResearchModel.h"
#include "tests/app/workspace/WorkspaceTestSupport.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>

namespace brivalen {
namespace {

using Mode = JournalResearchAnalysis::Mode;
using SourceID = JournalResearchAnalysis::SourceID;

// The two sentences share tomates, courgettes and potager. That overlap is what lets links mode
// propose a pair, so rewording one of them can empty its result.
const QString gardenA = QStringLiteral("Les tomates du potager poussent près des courgettes.");
const QString gardenB = QStringLiteral("Arroser tomates et courgettes du potager le soir.");

class JournalResearchModelTest : public test::WorkspaceEnvironmentTest {
protected:
    void SetUp() override
    {
        WorkspaceEnvironmentTest::SetUp();
        a = test::workspaceNote(QStringLiteral("Potager\n") + gardenA, 3);
        b = test::workspaceNote(QStringLiteral("Arrosage\n") + gardenB, 2);
        setNotes({a, b});
        // The memo has no title and mentions tomates, so the question test finds an excerpt in it
        // as well as in the note.
        m_environment.setVoiceIndex(JournalVoiceIndex::build(
            {test::workspaceMemo(1, QString(), QStringLiteral("Les tomates sont mûres."))}));
        JournalResearchModel::Actions actions;
        actions.onOpen = [this](const JournalLinkedContent &content) { opened.append(content); };
        actions.onSave = [this](const QString &text, const JournalKnowledge &knowledge, bool) {
            // Stored before the outcome is returned, so failed attempts count too: one failure and
            // one success give two entries, and the tests read index 1.
            saved.append({text, knowledge});
            return test::finishedAction(failing);
        };
        actions.onLink = [this](const JournalEntryFile &from, const JournalEntryFile &to,
                                const QString &title) {
            links.append({from, to, title});
            return test::finishedAction(failing);
        };
        model = std::make_unique<JournalResearchModel>(m_environment, actions, false);
    }

    // Tests the condition before waiting, so a state already reached returns at once, and again
    // after each signal. The ASSERT leaves only this helper on a timeout: the failure is recorded,
    // but the calling test goes on.
    void waitWhile(const std::function<bool()> &condition, JournalResearchModel *sender,
                   void (JournalResearchModel::*signal)())
    {
        QSignalSpy spy(sender, signal);
        while (condition())
            ASSERT_TRUE(spy.wait(brivalen::test::waitLimitMs));
    }

    JournalSummary a, b;
    std::unique_ptr<JournalResearchModel> model;
    QList<JournalLinkedContent> opened;
    QList<std::pair<QString, JournalKnowledge>> saved;
    struct Linked {
        JournalEntryFile from, to;
        QString title;
    };
    QList<Linked> links;
    // Read through this each time an action runs, so a test can flip it between two attempts on
    // the same model.
    bool failing = false;
};

TEST_F(JournalResearchModelTest, AQuestionRunFindsExcerptsAndSavesThemAsANote)
{
    const MemoID memo = m_environment.voiceIndex().memos().first().id();
    model->setMode(Mode::question);
    model->toggle(SourceID::note(a.file));
    model->toggle(SourceID::memo(memo));
    // Two sources are chosen, but question mode also needs a question, and one made of spaces does
    // not count.
    EXPECT_FALSE(model->canRun());
    model->setQuestion(QStringLiteral("   "));
    EXPECT_FALSE(model->canRun());
    // The question is 9 characters followed by 600 spaces, 609 in all. The result holds exactly
    // 500, so the text is cut at that length with its trailing spaces kept, not trimmed first.
    model->setQuestion(QStringLiteral("tomates ?") + QString(600, QLatin1Char(' ')));
    ASSERT_TRUE(model->canRun());
    model->run();
    EXPECT_TRUE(model->isRunning());
    waitWhile([&] { return !model->output().has_value(); }, model.get(),
              &JournalResearchModel::outputChanged);
    EXPECT_FALSE(model->isRunning());
    // The variant held by the output depends on the mode: Excerpts here, a list of links in links
    // mode. std::get throws if the mode and the expected type disagree.
    const auto &result = std::get<JournalResearchAnalysis::Excerpts>(*model->output());
    ASSERT_FALSE(result.excerpts.isEmpty());
    EXPECT_EQ(result.question->size(), 500);

    QSignalSpy dismissed(model.get(), &JournalResearchModel::dismissRequested);
    failing = true;
    model->saveNote();
    waitWhile([&] { return model->isSaving(); }, model.get(), &JournalResearchModel::changed);
    EXPECT_EQ(model->failureText(), QStringLiteral("La note n’a pas pu être enregistrée."));
    // A failed save keeps the result, so the second saveNote() works without another run.
    EXPECT_TRUE(model->output().has_value());
    failing = false;
    model->saveNote();
    waitWhile([&] { return model->isSaving(); }, model.get(), &JournalResearchModel::changed);
    // The spy has been listening since before the failed attempt, so a count of one also shows
    // that the failure did not close the sheet.
    EXPECT_EQ(dismissed.size(), 1);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_TRUE(saved[1].first.startsWith(QStringLiteral("tomates ?")));
    EXPECT_EQ(saved[1].second.status, JournalKnowledgeStatus::inbox);

    // An excerpt of a memo opens the memo and closes the sheet.
    for (const auto &excerpt : result.excerpts)
        if (excerpt.source.destination.startsWith(QStringLiteral("brivalen://memo/")))
            model->openExcerpt(excerpt);
    // Comparing the whole list requires exactly one memo excerpt among the results, and that the
    // note excerpts were skipped.
    EXPECT_EQ(opened, QList<JournalLinkedContent>{JournalLinkedContent::forMemo(memo)});
}

// A busy pool keeps the analysis waiting. The sheet closed meanwhile goes at once; the analysis
// runs later, and nothing of it arrives.
TEST_F(JournalResearchModelTest, ClosingLeavesTheAnalysisToEndOnItsOwn)
{
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    model->toggle(SourceID::note(a.file));
    model->toggle(SourceID::note(b.file));
    // Occupies the pool before run() is called, so the analysis is queued but cannot start while
    // the model is destroyed.
    test::PoolHeld pool;
    ASSERT_TRUE(pool.isHeld());
    ASSERT_TRUE(model->canRun());
    model->run();
    ASSERT_TRUE(model->isRunning());
    // A destructor that waited for the analysis would block for good, since the pool is released
    // only by the next statement on this thread.
    model.reset();
    pool.release();
    ASSERT_TRUE(brivalen::test::waitForIdlePool());
}

TEST_F(JournalResearchModelTest, LinksModeKeepsNotesOnlyAndAddsALink)
{
    model->toggle(SourceID::memo(m_environment.voiceIndex().memos().first().id()));
    model->toggle(SourceID::note(a.file));
    EXPECT_EQ(model->memoRows().first().isSelected, true);
    model->setMode(Mode::links);
    // Switching mode drops the memo from the selection and leaves the note. One note is not enough
    // to run, because a link needs two ends.
    EXPECT_EQ(model->selected().size(), 1);
    EXPECT_TRUE(model->memoRows().isEmpty());
    EXPECT_FALSE(model->canRun());
    model->toggle(SourceID::note(b.file));
    model->run();
    waitWhile([&] { return !model->output().has_value(); }, model.get(),
              &JournalResearchModel::outputChanged);
    const auto proposals = std::get<QList<JournalResearchAnalysis::Link>>(*model->output());
    // The pair gives a single proposal, not one for each direction.
    ASSERT_EQ(proposals.size(), 1);
    // The notes in index order: the newer one first.
    EXPECT_EQ(proposals[0].from.file, a.file);

    failing = true;
    model->addLink(proposals[0]);
    waitWhile([&] { return model->isSaving(); }, model.get(), &JournalResearchModel::changed);
    EXPECT_EQ(model->failureText(), QStringLiteral("Le lien n’a pas pu être ajouté."));
    EXPECT_TRUE(model->output().has_value());
    failing = false;
    model->addLink(proposals[0]);
    waitWhile([&] { return model->isSaving(); }, model.get(), &JournalResearchModel::changed);
    // Unlike a saved note, an added link clears the result and returns to the sources, with both
    // notes still selected for another run.
    EXPECT_FALSE(model->output().has_value());
    EXPECT_EQ(model->selected().size(), 2);
    ASSERT_EQ(links.size(), 2);
    // The title passed along is that of the link's target, taken from the first line of b.
    EXPECT_EQ(links[1].title, QStringLiteral("Arrosage"));
}

TEST_F(JournalResearchModelTest, TwentySourcesAtMostAndStaleSelectionsArePruned)
{
    QList<JournalSummary> notes;
    // Twenty-two notes against a limit of twenty: the toggles of Note 0 to Note 19 are accepted,
    // and the last two change nothing.
    for (int index = 0; index < 22; ++index)
        notes.append(test::workspaceNote(QStringLiteral("Note %1").arg(index), index + 1));
    setNotes(notes);
    for (const auto &note : notes)
        model->toggle(SourceID::note(note.file));
    EXPECT_EQ(model->selected().size(), 20);
    const auto rows = model->noteRows();
    ASSERT_EQ(rows.size(), 22);
    EXPECT_FALSE(model->canToggle(SourceID::note(rows.last().note.file)));
    // At the limit a chosen source can still be toggled, since that takes it out; only adding
    // another is refused.
    EXPECT_TRUE(model->canToggle(SourceID::note(rows.first().note.file)));

    // A filter that finds nothing still lists the chosen sources.
    model->setSearch(QStringLiteral("introuvable"));
    EXPECT_EQ(model->noteRows().size(), 20);

    // A note gone from the index leaves the selection at the next revision.
    notes.removeAt(0);
    setNotes(notes);
    EXPECT_EQ(model->selected().size(), 19);
}

TEST_F(JournalResearchModelTest, LockingResetsAndCloses)
{
    model->toggle(SourceID::note(a.file));
    model->run();
    QSignalSpy dismissed(model.get(), &JournalResearchModel::dismissRequested);
    // The lock arrives while the analysis is running. The state is checked without any wait, so
    // locking has to stop the run, clear the output and ask for dismissal before it returns.
    model->setLocked(true);
    EXPECT_EQ(dismissed.size(), 1);
    EXPECT_FALSE(model->isRunning());
    EXPECT_FALSE(model->output().has_value());
}

} // namespace
} // namespace brivalen
