/*
 * Drives three sheet models directly, without their views: the saved view editor, the note picker
 * and the knowledge editor. Each test gives a model lambdas that receive what it hands back,
 * changes it through its setters, then checks the resulting state and what the lambdas recorded.
 * The knowledge editor also gets a clock that stands still, so the dates it stamps can be compared
 * exactly.
 */
#include "app/workspace/JournalKnowledgeEditorModel.h"
#include "app/workspace/JournalNotePickerModel.h"
#include "app/workspace/JournalSavedViewEditorModel.h"
#include "tests/app/workspace/WorkspaceTestSupport.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>

namespace brivalen {
namespace {

class SheetClock : public WallClock {
public:
    QDateTime now() const override { return moment; }
    QDateTime moment = QDateTime(QDate(2026, 5, 4), QTime(8, 30), QTimeZone::utc());
};

TEST(JournalSavedViewEditorModelTest, FailuresKeepTheFormUntilASaveSucceeds)
{
    int attempts = 0;
    QList<std::pair<QString, JournalSavedView>> calls;
    JournalSavedViewEditorModel editor(
        QString(), JournalSavedView{},
        [&](const QString &title, const JournalSavedView &rule) {
            calls.append({title, rule});
            // The argument is true for calls 1 and 2 and false for call 3, so the outcome changes
            // on the last of the three saves.
            return test::finishedAction(++attempts < 3);
        },
        {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_FALSE(editor.canSave());
    editor.setTitle(QStringLiteral("  Voyages"));
    JournalSavedView rule;
    rule.collection = QStringLiteral("c");
    editor.setRule(rule);
    // The options merge the constructor's list (b, a, b) with the rule's own collection c, sorted
    // and without duplicates.
    EXPECT_EQ(editor.collectionOptions(), (QStringList{"a", "b", "c"}));
    editor.setProjectsOnly(true);
    // Switching the filter off goes back to unset; the rule keeps no explicit false.
    editor.setProjectsOnly(false);
    EXPECT_FALSE(editor.rule().projectsOnly.has_value());
    editor.setUnlinkedOnly(true);

    QSignalSpy changed(&editor, &JournalSavedViewEditorModel::changed);
    QSignalSpy dismissed(&editor, &JournalSavedViewEditorModel::dismissRequested);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        editor.save();
        EXPECT_TRUE(editor.isSaving());
        EXPECT_FALSE(editor.canDismiss());
        EXPECT_FALSE(editor.canSave());
        // wait() needs a signal still to come, so isSaving() is read before each wait; a save that
        // has already ended never waits.
        while (editor.isSaving())
            ASSERT_TRUE(changed.wait(brivalen::test::waitLimitMs));
        EXPECT_EQ(editor.hasFailed(), true) << attempt;
    }
    EXPECT_EQ(dismissed.size(), 1);
    ASSERT_EQ(calls.size(), 3);
    // The leading spaces typed in the title reach the save action untouched.
    EXPECT_EQ(calls[2].first, QStringLiteral("  Voyages"));
    EXPECT_EQ(calls[2].second.unlinkedOnly, true);
    EXPECT_EQ(calls[2].second.collection, QStringLiteral("c"));
}

class JournalNotePickerModelTest : public test::WorkspaceEnvironmentTest {};

TEST_F(JournalNotePickerModelTest, TheFirstNoteIsOpenedUnlessARowIsChosen)
{
    auto edited = test::workspaceNote(QStringLiteral("Brouillon du jour"), 5);
    auto report = test::workspaceNote(QStringLiteral("Rapport"), 4);
    report.passages = {{QUuid::createUuid(), std::nullopt, QStringLiteral("Page 7"),
                        QStringLiteral("Les ÉCOLES du quartier"), 7, std::nullopt}};
    auto undated = test::workspaceNote(QStringLiteral("Sans date"), 3);
    setNotes({edited, report});
    m_environment.setVoiceIndex(
        JournalVoiceIndex::build({test::workspaceMemo(1, QStringLiteral("Écoles et quartier"))}));

    QList<JournalEntryFile> notes;
    QList<MemoID> memos;
    JournalNotePickerModel picker(
        m_environment, edited.file.id,
        [&](const JournalVoiceSummary &memo) { memos.append(memo.id()); },
        [&](const JournalSummary &note) { notes.append(note.file); });
    // Two notes are set, but the one whose id the picker received is left out, which leaves 1.
    EXPECT_EQ(picker.noteResults().size(), 1);
    EXPECT_EQ(picker.effectiveSelection(), JournalNotePickerModel::Pick::note(report.file));
    EXPECT_TRUE(picker.detailLine(report)->contains(QStringLiteral("2026")));
    // Without a query the detail line comes from the creation date, so a note that lost its date
    // has no line.
    undated.createdAt.reset();
    EXPECT_FALSE(picker.detailLine(undated).has_value());

    // The word matches "ÉCOLES" in the passage whatever its case and accents, and the passage's
    // label then replaces the date.
    picker.setQuery(QStringLiteral("ecoles"));
    EXPECT_EQ(picker.detailLine(report), QStringLiteral("Page 7"));
    // Only the excluded note has this word, so the search finds nothing to open.
    picker.setQuery(QStringLiteral("brouillon"));
    EXPECT_TRUE(picker.noteResults().isEmpty());
    EXPECT_FALSE(picker.canOpen());
    picker.setQuery(QStringLiteral("écoles"));
    // The memo row comes first in the list, but the first note is opened.
    picker.openSelection();
    EXPECT_EQ(notes, QList<JournalEntryFile>{report.file});
    picker.setSelection(
        JournalNotePickerModel::Pick::memo(m_environment.voiceIndex().memos().first().id()));
    picker.openSelection();
    EXPECT_EQ(memos.size(), 1);
    // A chosen row that left the results opens nothing.
    picker.setQuery(QStringLiteral("rapport"));
    picker.openSelection();
    EXPECT_EQ(memos.size(), 1);
}

TEST_F(JournalNotePickerModelTest, WithoutMemoActionOnlyNotesAreOffered)
{
    // The index does hold a memo, but the picker gets an empty memo action and so leaves it out.
    // No note is set either, hence nothing can be opened.
    m_environment.setVoiceIndex(JournalVoiceIndex::build({test::workspaceMemo(1, "Mémo")}));
    JournalNotePickerModel picker(m_environment, std::nullopt, {}, [](const JournalSummary &) {});
    EXPECT_TRUE(picker.memoResults().isEmpty());
    EXPECT_FALSE(picker.canOpen());
}

TEST(JournalKnowledgeEditorModelTest, EditsACopyHandedBackOnSave)
{
    auto clock = std::make_shared<SheetClock>();
    JournalKnowledge original;
    original.isProject = false;
    original.reviewAt = clock->moment.addDays(3);
    original.board = JournalBoard{};
    std::optional<JournalKnowledge> saved;
    JournalKnowledgeEditorModel editor(
        original, [&](const JournalKnowledge &value) { saved = value; }, clock);

    editor.setProject(true);
    // The record started with an explicit false; turning the switch on and off again leaves the
    // value unset.
    editor.setProject(false);
    EXPECT_FALSE(editor.value().isProject.has_value());
    // The ends are trimmed and the rest stays as typed: an upper-case scheme is valid and is not
    // rewritten.
    editor.setSource(QStringLiteral("  HTTPS://exemple.fr/page  "));
    EXPECT_EQ(editor.value().source, QStringLiteral("HTTPS://exemple.fr/page"));
    EXPECT_TRUE(editor.sourceIsValid());
    // A bare word, another scheme and an https address of 4108 characters are refused. Blank text
    // counts as no source, which is valid; being the last row, it also leaves the editor with a
    // valid source for the save below.
    const struct {
        QString source;
        bool valid;
    } rows[] = {{QStringLiteral("mot"), false},
                {QStringLiteral("ftp://exemple.fr"), false},
                {QStringLiteral("https://") + QString(4100, QLatin1Char('a')), false},
                {QStringLiteral("   "), true}};
    for (const auto &row : rows) {
        editor.setSource(row.source);
        EXPECT_EQ(editor.sourceIsValid(), row.valid) << row.source.left(20).toStdString();
    }
    editor.setDueDateEnabled(true);
    EXPECT_EQ(editor.value().dueAt, clock->moment);
    // Marking as reviewed stamps the clock's moment and drops the review planned three days later.
    editor.markReviewed();
    EXPECT_EQ(editor.value().reviewedAt, clock->moment);
    EXPECT_FALSE(editor.value().reviewAt.has_value());
    editor.setStatus(JournalKnowledgeStatus::active);
    editor.setStatus(std::nullopt);

    QSignalSpy dismissed(&editor, &JournalKnowledgeEditorModel::dismissRequested);
    editor.save();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(dismissed.size(), 1);
    // No setter here touches the board, so it must come through the edit unchanged.
    EXPECT_EQ(saved->board, original.board);
    EXPECT_FALSE(saved->status.has_value());

    // Untouched: the same record comes back.
    std::optional<JournalKnowledge> same;
    JournalKnowledgeEditorModel untouched(
        original, [&](const JournalKnowledge &value) { same = value; }, clock);
    // Here isProject stays an explicit false, unlike after the toggles above: the editor must not
    // normalise fields nobody changed.
    untouched.save();
    EXPECT_EQ(same, original);
}

} // namespace
} // namespace brivalen
