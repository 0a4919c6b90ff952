/*
 * Exercises the actions that work on a stored page and not on the text in the editor: trashing it,
 * exporting it and choosing between versions that have diverged. Unsaved changes make each of them
 * do nothing, since the stored revision would not match what is on screen. While an action runs
 * the model reports saving(), and the tests wait for that flag to drop before they look at the
 * store or the host.
 */
#include "tests/app/compose/ComposeFixture.h"

namespace brivalen::test {
namespace {

class JournalComposePageActionsTest : public ComposeFixture {};

TEST_F(JournalComposePageActionsTest, TrashingAStoredPageClosesTheComposer)
{
    const JournalEntryFile file = createEntry(QStringLiteral("À jeter"));
    // The second argument gives the host an onClosed, so closing is counted in m_host.closed.
    auto model = makeModel(JournalComposeModel::Request::editing(file), true);
    prepare(*model);
    model->pageActions().moveToTrash();
    ASSERT_TRUE(waitFor([&] { return !model->saving(); }));
    EXPECT_EQ(m_host.closed, 1);
    // Trashing does not remove the entry: one revision stays current, and it is marked as trashed.
    const QList<JournalEntryFile> current = store().currentRevisions(revisions());
    ASSERT_EQ(current.size(), 1);
    EXPECT_TRUE(store().load(current.first()).isTrashed());

    // With unsaved text, nothing is trashed.
    const JournalEntryFile other = createEntry(QStringLiteral("À garder"));
    auto editing = makeModel(JournalComposeModel::Request::editing(other), true);
    prepare(*editing);
    editing->setText(QStringLiteral("À garder, modifié"));
    editing->pageActions().moveToTrash();
    EXPECT_FALSE(editing->saving());
    // Still the one call from the first composer; the refused action adds none.
    EXPECT_EQ(m_host.closed, 1);
}

TEST_F(JournalComposePageActionsTest, AnExportReadsTheStoredPageWhileTheComposerWaits)
{
    const JournalEntryFile file = createEntry(QStringLiteral("À exporter"));
    auto model = makeModel(JournalComposeModel::Request::editing(file));
    prepare(*model);
    // The lent export: it reads the revision from the store it is handed, and ends later.
    std::function<void(bool)> finish;
    std::optional<JournalEntry> exported;
    const JournalComposePageActions::PageExport exportPage = [&](const JournalEntryFile &revision,
                                                                 const JournalEntryStore &entries,
                                                                 std::function<void(bool)> done) {
        exported = entries.load(revision);
        // Keeping the callback lets the test decide when the export ends and look at the model in
        // between.
        finish = std::move(done);
    };

    model->pageActions().startExport(exportPage);
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->text, QStringLiteral("À exporter"));
    // The export has its data by now, but the model stays busy until the callback is called.
    EXPECT_TRUE(model->saving());
    finish(true);
    EXPECT_FALSE(model->saving());
    EXPECT_FALSE(model->errorMessage());

    model->pageActions().startExport(exportPage);
    // The second start has replaced finish, so this ends the second export, this time as a
    // failure.
    finish(false);
    EXPECT_FALSE(model->saving());
    EXPECT_EQ(model->errorMessage(),
              QStringLiteral("L’export n’a pas pu être terminé. La note est conservée."));
    // Neither the finished nor the failed export wrote a revision.
    EXPECT_EQ(revisions(), QList<JournalEntryFile>{file});

    // Unsaved changes and a new entry export nothing.
    exported.reset();
    model->setText(QStringLiteral("Changé"));
    model->pageActions().startExport(exportPage);
    auto fresh = makeModel(JournalComposeModel::Request::newEntry());
    prepare(*fresh);
    fresh->setText(QStringLiteral("Nouveau"));
    fresh->pageActions().startExport(exportPage);
    EXPECT_FALSE(exported);
    EXPECT_FALSE(model->saving());
    EXPECT_FALSE(fresh->saving());
}

TEST_F(JournalComposePageActionsTest, KeepingAVersionLeavesItTheOnlyCurrentOneAndOpensIt)
{
    const JournalEntryFile file = createEntry(QStringLiteral("Base"));
    JournalEntryContent update;
    update.attachments = QList<JournalAttachment>{};
    update.knowledge = JournalKnowledge{};
    update.organization = JournalOrganization{};
    update.text = QStringLiteral("Ici");
    // Both updates start from the same base file, so neither supersedes the other and two
    // revisions are current at once.
    const JournalEntryFile here = store().updateEntry(file, update, m_clock->now().addSecs(5));
    update.text = QStringLiteral("Ailleurs");
    store().updateEntry(file, update, m_clock->now().addSecs(6));
    ASSERT_EQ(store().currentRevisions(revisions()).size(), 2);

    auto model = makeModel(JournalComposeModel::Request::editing(here));
    prepare(*model);
    model->loadVersions();
    ASSERT_TRUE(waitFor([&] { return model->versions().size() == 2; }));

    // With unsaved text, nothing is chosen.
    model->setText(QStringLiteral("Ici, modifié"));
    model->keepVersion(model->versions().first());
    EXPECT_FALSE(model->saving());
    // Typing the stored text again removes the change, which lets the next keepVersion go through.
    model->setText(QStringLiteral("Ici"));
    ASSERT_FALSE(model->hasChanges());

    // A copy, because the list in the model may change once a version is kept and the text is
    // compared afterwards.
    const JournalVersion kept = model->versions().first();
    model->keepVersion(kept);
    EXPECT_TRUE(model->saving());
    ASSERT_TRUE(waitFor([&] { return !model->saving(); }));
    EXPECT_FALSE(model->errorMessage());
    const QList<JournalEntryFile> current = store().currentRevisions(revisions());
    ASSERT_EQ(current.size(), 1);
    EXPECT_EQ(store().load(current.first()).text, kept.entry.text);
    // The host receives the very revision that is now the only current one, so it can go on to
    // open it.
    EXPECT_EQ(m_host.saved, current);
    EXPECT_GE(m_sync.notices, 1);
}

} // namespace
} // namespace brivalen::test
