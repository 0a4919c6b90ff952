/*
 * Checks the links proposed between notes that share words, the sources drawn from notes and
 * memos, the choice of notes for research, and the text of the finished research note. Expected
 * order and ids rest on file names, since the file ids are random. The last test also renders its
 * note, to check that quoted text can't turn into structure.
 */
#include "core/knowledge/JournalResearchAnalysis.h"
#include "markdown/JournalMarkdown.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using namespace JournalResearchAnalysis;

// The name becomes both title and file name, and so decides the id and the order of the proposed
// links.
JournalSummary namedNote(const QString &name, const QString &text)
{
    JournalSummary summary;
    summary.file.id = QUuid::createUuid();
    summary.file.digest = QString(64, QLatin1Char('0'));
    summary.file.filename = name + QStringLiteral(".entry");
    summary.text = text;
    summary.displayTitle = name;
    summary.createdAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0), QTimeZone::utc());
    return summary;
}

// Shares three reported terms with the next text: courgettes, potager and tomates. The short word
// "du" is in both as well but is not reported.
const QString gardenA = QStringLiteral("Les tomates du potager poussent près des courgettes.");
const QString gardenB = QStringLiteral("Arroser tomates et courgettes du potager le soir.");

TEST(JournalResearchAnalysisTest, LinksAreProposedBetweenUnlinkedNotesSharingWords)
{
    JournalSummary a = namedNote(QStringLiteral("a"), gardenA);
    JournalSummary b = namedNote(QStringLiteral("b"), gardenB);
    JournalSummary c = namedNote(QStringLiteral("c"), QStringLiteral("Réunion budget trimestre"));
    // The third note has no word in common with the others, so of three possible pairs only one is
    // left.
    QList<Link> links = linkSuggestions({a, b, c});
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].id(), QStringLiteral("a.entry/b.entry"));
    EXPECT_EQ(links[0].terms, (QStringList{"courgettes", "potager", "tomates"}));

    // Already linked, one way or the other: never proposed.
    for (const bool fromA : {true, false}) {
        // Fresh copies on each pass, so only one direction is linked at a time and each is shown
        // to be enough.
        JournalSummary linkedA = a, linkedB = b;
        (fromA ? linkedA.targets : linkedB.targets).insert((fromA ? b : a).file.id);
        EXPECT_TRUE(linkSuggestions({linkedA, linkedB}).isEmpty()) << fromA;
    }
    // A callback that returns true ends the search with no links at all.
    EXPECT_TRUE(linkSuggestions({a, b}, [] { return true; }).isEmpty());
}

TEST(JournalResearchAnalysisTest, AtMostTwelveLinksMostWordsFirstThenById)
{
    QList<JournalSummary> notes;
    for (int index = 0; index < 6; ++index)
        notes.append(namedNote(QStringLiteral("n%1").arg(index), gardenA));
    const QList<Link> links = linkSuggestions(notes);
    ASSERT_EQ(links.size(), 12); // 15 pairs share the same words
    EXPECT_EQ(links[0].id(), QStringLiteral("n0.entry/n1.entry"));
    // With equal terms the ids decide: five pairs start with n0, four with n1 and three with n2,
    // which makes 5 + 4 + 3 = 12. The three pairs among n3, n4 and n5 are cut.
    EXPECT_EQ(links[11].id(), QStringLiteral("n2.entry/n5.entry"));
}

TEST(JournalResearchAnalysisTest, SourcesLeadToTheirPassagesAndMemos)
{
    JournalSummary summary =
        namedNote(QStringLiteral("Rapport"), QStringLiteral("**Gras** et texte"));
    const QUuid pdf = QUuid::createUuid();
    // The three passages cover the possible destinations: an attachment with a page, a time in the
    // audio, and neither, which leads back to the note.
    summary.passages = {{QUuid::createUuid(), pdf, QStringLiteral("Page 3"),
                         QStringLiteral("Texte de page"), 3, std::nullopt},
                        {QUuid::createUuid(), std::nullopt, QStringLiteral("Transcription"),
                         QStringLiteral("Dit à voix haute"), std::nullopt, 12.5},
                        {QUuid::createUuid(), std::nullopt, QStringLiteral("Carte"),
                         QStringLiteral("Post-it"), std::nullopt, std::nullopt}};
    const QString link = JournalNoteLink::url(summary.file.id);
    const QList<JournalResearch::Source> sources = noteSources(summary);
    // One source for the note's own text, followed by one for each passage in order.
    ASSERT_EQ(sources.size(), 4);
    EXPECT_EQ(sources[0].text, QStringLiteral("Gras et texte"));
    EXPECT_EQ(sources[0].destination, link);
    EXPECT_EQ(sources[1].title, QStringLiteral("Rapport · Page 3"));
    EXPECT_EQ(sources[1].destination,
              (JournalSourceLink{summary.file, JournalSourceLink::Attachment{pdf, 3}}.url()));
    EXPECT_EQ(sources[2].destination,
              (JournalSourceLink{summary.file, JournalSourceLink::Audio{12.5}}.url()));
    EXPECT_EQ(sources[3].destination, link);
    // The group is the note's link even where the destination is a page or a time, so the sources
    // of one note stay together.
    for (const auto &source : sources)
        EXPECT_EQ(source.group, link);

    // The memo has no title, so a general one is used, and it also becomes the first line of the
    // text.
    Memo memo;
    memo.metadata.id = MemoID::validated(QStringLiteral("01HV0000000000000000000009")).value();
    memo.metadata.note = QStringLiteral("Penser au pain");
    const JournalResearch::Source spoken = memoSource(JournalVoiceSummary::make(memo));
    EXPECT_EQ(spoken.title, QStringLiteral("Mémo vocal"));
    EXPECT_EQ(spoken.text, QStringLiteral("Mémo vocal\nPenser au pain"));
    EXPECT_EQ(spoken.destination, QStringLiteral("brivalen://memo/01HV0000000000000000000009"));
}

TEST(JournalResearchAnalysisTest, ResearchNotesLeaveOutConflictsAndSavedViews)
{
    JournalSummary kept = namedNote(QStringLiteral("a"), gardenA);
    JournalSummary conflict = namedNote(QStringLiteral("b"), gardenB);
    conflict.hasConflict = true;
    JournalSummary view = namedNote(QStringLiteral("c"), QString());
    // The knowledge must hold a value before savedView can be set through it.
    view.knowledge = JournalKnowledge{};
    view.knowledge->savedView = JournalSavedView{};
    const auto eligible = researchNotes({kept, conflict, view});
    ASSERT_EQ(eligible.size(), 1);
    EXPECT_EQ(eligible[0].file, kept.file);
}

TEST(JournalResearchAnalysisTest, TheResearchNoteQuotesEachExcerptAndLinksBack)
{
    JournalResearch::Source source{QStringLiteral("g"),
                                   QStringLiteral("brivalen://memo/01HV0000000000000000000009"),
                                   QStringLiteral("Mémo (1)"), QString(), false};
    // Left as they are, the second and third lines would be read as a heading and a list item.
    const QList<JournalResearch::Excerpt> excerpts{
        {source, QStringLiteral("Première ligne\n# pas un titre\n- pas une liste")}};
    const QString question = QStringLiteral("Pourquoi (vraiment) ?");
    const QString text = researchNote(excerpts, question);
    // Each line of the excerpt gets its own quote mark, so none of them leaves the quote. Special
    // characters are escaped in the question, the excerpt and the link title, while the address
    // stands unescaped in angle brackets.
    EXPECT_EQ(text, QStringLiteral("Pourquoi \\(vraiment\\) ?\n\n"
                                   "> Première ligne\n> \\# pas un titre\n> \\- pas une liste\n\n"
                                   "[Mémo \\(1\\)](<brivalen://memo/01HV0000000000000000000009>)"));
    EXPECT_TRUE(researchNote({}, std::nullopt).startsWith(QStringLiteral("Résumé extractif")));
    // The quoted text stays inert: no heading or list in the rendered namedNote.
    const QString html = JournalMarkdown::render(text, false).value_or(QString());
    EXPECT_FALSE(html.contains(QStringLiteral("<h1"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<li"))) << html.toStdString();

    const JournalKnowledge knowledge = sourceNoteKnowledge();
    JournalKnowledge expected;
    // The whole value is compared, so the status must be the only field that differs from the
    // defaults.
    expected.status = JournalKnowledgeStatus::inbox;
    EXPECT_EQ(knowledge, expected);
}

} // namespace
} // namespace brivalen
