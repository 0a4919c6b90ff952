/*
 * Checks how the link targets stored on notes become the linked notes, linked memos and citing
 * notes of one chosen note. The tests fill targets and memoTargets by hand, and a citing note's
 * text serves only to find its caption.
 */
#include "core/knowledge/JournalNoteRelations.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The id is random, so a link to a note can be written only after that note has been made.
JournalSummary titledNote(const QString &title, const QString &text = {})
{
    JournalSummary summary;
    summary.file.id = QUuid::createUuid();
    summary.file.filename = title + QStringLiteral(".entry");
    summary.displayTitle = title;
    summary.text = text;
    return summary;
}

QStringList titles(const QList<JournalSummary> &notes)
{
    QStringList result;
    for (const auto &titledNote : notes)
        result.append(titledNote.title());
    return result;
}

TEST(JournalNoteRelationsTest, LinkedMemosNotesAndCitingNotesWithTheirLines)
{
    Memo memo;
    memo.metadata.id = MemoID::validated(QStringLiteral("01HV0000000000000000000003")).value();
    memo.metadata.title = QStringLiteral("Oiseaux à l’aube");
    const QList<JournalVoiceSummary> memos{JournalVoiceSummary::make(memo)};

    JournalSummary self = titledNote(QStringLiteral("Jardin"));
    JournalSummary linked = titledNote(QStringLiteral("Semis"));
    const QString selfLink = JournalNoteLink::url(self.file.id);
    // The link is on the middle of three lines. The caption is that line alone, without its
    // emphasis marks and link address.
    JournalSummary citing =
        titledNote(QStringLiteral("Journal"), QStringLiteral("Intro\nVoir **aussi** [le jardin](") +
                                                  selfLink + QStringLiteral(") demain\nFin"));
    citing.targets = {self.file.id};
    // The link is in upper case, so no line is found for a caption, but the note still counts as
    // citing because of its targets.
    JournalSummary upper = titledNote(QStringLiteral("Majuscules"),
                                      QStringLiteral("[x](") + selfLink.toUpper() + u')');
    upper.targets = {self.file.id};
    // Of these three targets only the first is kept: a link to the note itself and an id that no
    // note has are both left out.
    self.targets = {linked.file.id, self.file.id, QUuid::createUuid()};
    self.memoTargets = {memo.metadata.id};

    const auto relations =
        JournalNoteRelations::make(self.file.id, {citing, self, linked, upper}, memos);
    EXPECT_EQ(titles(relations.linkedNotes), QStringList{"Semis"});
    ASSERT_EQ(relations.linkedMemos.size(), 1);
    ASSERT_EQ(relations.citingNotes.size(), 2);
    EXPECT_EQ(relations.citingNotes[0].caption, QStringLiteral("Voir aussi le jardin demain"));
    EXPECT_FALSE(relations.citingNotes[1].caption.has_value());
}

TEST(JournalNoteRelationsTest, ANoteLinkingOnlyItselfHasNoRelations)
{
    JournalSummary self = titledNote(QStringLiteral("Seul"));
    self.targets = {self.file.id};
    EXPECT_TRUE(JournalNoteRelations::make(self.file.id, {self}, {}).isEmpty());
    // Not in the index yet: citing notes still show.
    const QUuid unsaved = QUuid::createUuid();
    JournalSummary citing = titledNote(QStringLiteral("Cite"));
    citing.targets = {unsaved};
    const auto relations = JournalNoteRelations::make(unsaved, {citing}, {});
    EXPECT_TRUE(relations.linkedNotes.isEmpty());
    EXPECT_EQ(relations.citingNotes.size(), 1);
}

} // namespace
} // namespace brivalen
