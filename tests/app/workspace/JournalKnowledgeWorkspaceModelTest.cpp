/*
 * Checks the workspace model with no widget around it: semantic matching, closing during pool
 * work, opening notes and memos, status changes and saved views. The fixture gives each model
 * actions that write their arguments to lists, so a test drives the model and then reads those
 * lists. Index builds and semantic queries run on the thread pool and report back through signals.
 * A test therefore creates its QSignalSpy before it starts the work, then loops on the state it
 * wants with a bounded wait, so that a lost result fails the test instead of hanging it.
 */
#include "app/workspace/JournalKnowledgeWorkspaceModel.h"
#include "tests/app/workspace/WorkspaceTestSupport.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>

namespace brivalen {
namespace {

using SectionKind = JournalKnowledgeWorkspace::SectionKind;

class JournalKnowledgeWorkspaceModelTest : public test::WorkspaceEnvironmentTest {
protected:
    // The actions capture the fixture, which outlives the models because these are locals of the
    // test body. They read its members when called, so a test can change `failing` between two
    // calls on the same model.
    std::unique_ptr<JournalKnowledgeWorkspaceModel>
    makeModel(std::shared_ptr<const SentenceEmbedding> embedding)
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
        actions.onStatus = [this](const JournalEntryFile &file, JournalKnowledge::Status status) {
            statuses.append({file, status});
            return test::finishedAction(failing);
        };
        return std::make_unique<JournalKnowledgeWorkspaceModel>(
            m_environment, std::move(embedding), actions, [] { return false; },
            QStringLiteral("fr"));
    }

    QList<JournalEntryFile> opened;
    QList<MemoID> openedMemos;
    QList<std::pair<QString, JournalKnowledge>> captured;
    QList<std::pair<JournalEntryFile, JournalKnowledge::Status>> statuses;
    // Read at the moment an action runs; true makes both the capture and the status action report
    // failure. The call is recorded in either case.
    bool failing = false;
};

TEST_F(JournalKnowledgeWorkspaceModelTest, SemanticMatchesArriveOnceForTheLastQuery)
{
    const auto garden = test::workspaceNote(QStringLiteral("Le potager au printemps"));
    const auto budget = test::workspaceNote(QStringLiteral("Budget de la maison"));
    setNotes({garden, budget});
    m_environment.setVoiceIndex(JournalVoiceIndex::build(
        {test::workspaceMemo(1, QStringLiteral("Semis"), QStringLiteral("graines du potager"))}));
    auto embedding = std::make_shared<test::WordEmbedding>(
        QStringList{QStringLiteral("potager"), QStringLiteral("budget"), QStringLiteral("legume")});
    auto model = makeModel(embedding);
    EXPECT_FALSE(model->isSemanticBuilding());

    QSignalSpy state(model.get(), &JournalKnowledgeWorkspaceModel::semanticStateChanged);
    model->setSemanticEnabled(true);
    EXPECT_TRUE(model->isSemanticBuilding());
    // The signal only says that some state changed, so the condition is read again after each
    // wait. The loop ends on the index itself, not on a number of signals.
    while (!model->hasSemanticIndex())
        ASSERT_TRUE(state.wait(brivalen::test::waitLimitMs));
    EXPECT_FALSE(model->isSemanticBuilding());
    EXPECT_FALSE(model->isSemanticUnavailable());

    QSignalSpy matches(model.get(), &JournalKnowledgeWorkspaceModel::semanticMatchesChanged);
    // Building the index already used the embedding, so the count is taken once the index is ready
    // and only the calls made for queries are compared.
    const int before = embedding->calls;
    // The three queries are set without returning to the event loop. Only "potager" may cost a
    // vector; one call per text would give a difference of 3.
    model->setQuery(QStringLiteral("pot"));
    model->setQuery(QStringLiteral("pota"));
    model->setQuery(QStringLiteral("potager"));
    while (model->semanticMatches().isEmpty())
        ASSERT_TRUE(matches.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(embedding->calls - before, 1); // one query vector, for the final text
    // The garden note and the memo's "graines du potager" hold the word and the budget note does
    // not, which makes two matches, with the note first.
    ASSERT_EQ(model->semanticMatches().size(), 2);
    EXPECT_EQ(model->semanticMatches()[0], JournalSemanticID::note(garden.file));

    // The text result comes first; the memo is a text result too.
    const auto visible = model->visibleNotes();
    ASSERT_EQ(visible.size(), 1);
    EXPECT_EQ(visible[0].file, garden.file);

    // A new index revision clears the matches until the index is ready again.
    setNotes({garden, budget});
    // No event has been processed since setNotes(), so the old matches must go in the same call.
    // Otherwise they could point into notes that the new revision no longer has.
    EXPECT_TRUE(model->semanticMatches().isEmpty());
    EXPECT_TRUE(model->isSemanticBuilding());
    // Switching off during the rebuild must drop the building state at once, without waiting for
    // the build to end.
    model->setSemanticEnabled(false);
    EXPECT_FALSE(model->isSemanticBuilding());
    EXPECT_FALSE(model->hasSemanticIndex());
}

// Vectors of a slow model: a text holding the marker waits at the gate.
class GatedEmbedding : public test::WordEmbedding {
public:
    GatedEmbedding(QStringList words, QString marker)
        : WordEmbedding(std::move(words))
        , m_marker(std::move(marker))
    {
    }
    std::optional<std::vector<double>> vector(const QString &text,
                                              const QString &language) const override
    {
        // The wait depends on the text: texts without the marker go straight through, so a test
        // can let the index finish and hold only the query.
        if (text.contains(m_marker))
            gate.pass();
        return WordEmbedding::vector(text, language);
    }
    // Mutable because vector() is const, yet passing the gate changes it. It is public so that the
    // test can see the arrival and open it.
    mutable test::PooledGate gate;

private:
    QString m_marker;
};

// A full index of many pages, or a query, may take long on the pool. The sheet closed meanwhile
// goes at once; the work ends on its own and nothing of it arrives.
TEST_F(JournalKnowledgeWorkspaceModelTest, ClosingLeavesTheIndexAndTheQueryToEndOnTheirOwn)
{
    // In the first row the marker is in the note's own title, so the build itself stops at the
    // gate. In the second, "jardin" is in no note: the index completes and only the query's vector
    // waits.
    const struct {
        const char *name;
        QString marker;
        QString query;
    } rows[] = {
        {"the index being built", QStringLiteral("printemps"), QString()},
        {"a query being searched", QStringLiteral("jardin"), QStringLiteral("jardin")},
    };
    setNotes({test::workspaceNote(QStringLiteral("Le potager au printemps"))});
    // The gate is opened after the model is destroyed, on the same thread. A destructor that
    // waited for the pool would therefore never return, and the watchdog covers that hang.
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The test keeps its own reference, so the gate still exists to be opened once the model
        // is gone.
        const auto embedding = std::make_shared<GatedEmbedding>(
            QStringList{QStringLiteral("potager"), QStringLiteral("jardin")}, row.marker);
        auto model = makeModel(embedding);
        QSignalSpy state(model.get(), &JournalKnowledgeWorkspaceModel::semanticStateChanged);
        model->setSemanticEnabled(true);
        if (!row.query.isEmpty()) {
            while (!model->hasSemanticIndex())
                ASSERT_TRUE(state.wait(brivalen::test::waitLimitMs));
            model->setQuery(row.query);
        }
        // The work must be at the gate before the model goes; otherwise the row could pass without
        // any work having been under way.
        ASSERT_TRUE(embedding->gate.hasArrived());
        model.reset();
        embedding->gate.open();
        // The released work has to end here, so that nothing of this row still runs on the pool
        // when the next one starts.
        ASSERT_TRUE(brivalen::test::waitForIdlePool());
    }
}

TEST_F(JournalKnowledgeWorkspaceModelTest, AMissingModelShowsUnavailableAndTextSearchWorks)
{
    setNotes({test::workspaceNote(QStringLiteral("Potager"))});
    // The false argument makes the embedding unavailable. The model learns this only after
    // semantic search is switched on, hence the wait below.
    auto model = makeModel(std::make_shared<test::WordEmbedding>(QStringList{"potager"}, false));
    QSignalSpy state(model.get(), &JournalKnowledgeWorkspaceModel::semanticStateChanged);
    model->setSemanticEnabled(true);
    while (!model->isSemanticUnavailable())
        ASSERT_TRUE(state.wait(brivalen::test::waitLimitMs));
    EXPECT_FALSE(model->isSemanticBuilding());
    model->setQuery(QStringLiteral("potager"));
    EXPECT_EQ(model->visibleNotes().size(), 1);
}

TEST_F(JournalKnowledgeWorkspaceModelTest, OpeningNotesViewsAndResearchDestinations)
{
    auto viewNote = test::workspaceNote(QStringLiteral("Vue à traiter"));
    viewNote.knowledge = JournalKnowledge{};
    // An empty rule is enough to make the note a saved view: what counts is that savedView is set,
    // not what it holds.
    viewNote.knowledge->savedView = JournalSavedView{};
    const auto plain = test::workspaceNote(QStringLiteral("Ordinaire"));
    setNotes({viewNote, plain});
    m_environment.setVoiceIndex(
        JournalVoiceIndex::build({test::workspaceMemo(2, QStringLiteral("Mémo"))}));
    auto model = makeModel(std::make_shared<test::WordEmbedding>(QStringList{"x"}));
    QSignalSpy dismissed(model.get(), &JournalKnowledgeWorkspaceModel::dismissRequested);

    // The query and the preview are filled first so that their clearing can be seen. Opening a
    // view note selects it inside the sheet: no open action runs and no dismissal is requested.
    model->setQuery(QStringLiteral("vue"));
    model->setPreview(plain.file);
    model->open(viewNote);
    EXPECT_EQ(model->selectedView(), viewNote.file);
    EXPECT_TRUE(model->query().isEmpty());
    EXPECT_FALSE(model->preview().has_value());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(dismissed.size(), 0);

    // A section change clears the selection, the layout and the preview.
    model->setLayout(JournalKnowledgeWorkspace::Layout::table);
    model->setSection(SectionKind::inbox);
    EXPECT_FALSE(model->selectedView().has_value());
    EXPECT_EQ(model->layout(), JournalKnowledgeWorkspace::Layout::list);

    // The research sheet's choice is acted on when it closes.
    model->setShowingResearch(true);
    // While the research sheet is showing, the choice is only stored. Acting on it is left to
    // setShowingResearch(false), which opens the memo and asks for one dismissal.
    model->setResearchDestination(
        JournalLinkedContent::forMemo(m_environment.voiceIndex().memos().first().id()));
    EXPECT_TRUE(openedMemos.isEmpty());
    model->setShowingResearch(false);
    EXPECT_EQ(openedMemos.size(), 1);
    EXPECT_EQ(dismissed.size(), 1);

    model->setResearchDestination(JournalLinkedContent::forNote(plain.file.id));
    model->openResearchDestination();
    EXPECT_EQ(opened, QList<JournalEntryFile>{plain.file});
    // A fresh identifier belongs to no note, so the destination is dropped silently and the count
    // of opened notes stays at 1.
    model->setResearchDestination(JournalLinkedContent::forNote(QUuid::createUuid()));
    model->openResearchDestination();
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(JournalKnowledgeWorkspaceModelTest, StatusChangesAndSavedViews)
{
    const auto note = test::workspaceNote(QStringLiteral("Idée"));
    setNotes({note});
    auto model = makeModel(std::make_shared<test::WordEmbedding>(QStringList{"x"}));
    QSignalSpy changed(model.get(), &JournalKnowledgeWorkspaceModel::changed);
    // Success comes first and failure last, so that a failure is still set for
    // clearStatusFailure() to clear after the loop.
    for (const bool fails : {false, true}) {
        failing = fails;
        model->setStatus(JournalKnowledgeStatus::done, note);
        // The action returns a result that is already finished, yet the model still counts as
        // changing: it takes the result later, from the event loop.
        EXPECT_TRUE(model->isChangingStatus());
        while (model->isChangingStatus())
            ASSERT_TRUE(changed.wait(brivalen::test::waitLimitMs));
        EXPECT_EQ(model->hasStatusFailed(), fails);
    }
    EXPECT_EQ(statuses.size(), 2);
    model->clearStatusFailure();
    EXPECT_FALSE(model->hasStatusFailed());

    // The capture action reads the same flag, so it must be put back before the view is saved.
    failing = false;
    model->setQuery(QStringLiteral("jardin"));
    // The new rule starts from the current query. The tag is added to it by hand, and the capture
    // must receive both with nothing else set in the knowledge.
    JournalSavedView rule = model->newViewRule();
    EXPECT_EQ(rule.query, QStringLiteral("jardin"));
    rule.tag = QStringLiteral("maison");
    EXPECT_TRUE(test::finishedAction(false).isFinished());
    model->saveView(QStringLiteral("Ma vue"), rule).waitForFinished();
    ASSERT_EQ(captured.size(), 1);
    JournalKnowledge expected;
    expected.savedView = rule;
    EXPECT_EQ(captured[0].second, expected);
}

} // namespace
} // namespace brivalen
