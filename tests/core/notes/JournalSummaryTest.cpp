/*
 * Checks the summaries that stand for notes in a list: their titles, search and saved-view
 * filters, sort order, and how they are made from stored revisions. The first tests call the
 * static text functions or fill a summary by hand, without a store. The later ones commit entries
 * through the store fixture and run makeSummaries with callbacks that record what they were given.
 * Reading is in two depths: a quick pass, and a fuller one that also loads media and passages.
 * Title functions come in a reading form and a writing form, and the writing one must leave the
 * rest of the note byte for byte as it was.
 */
#include "core/notes/JournalSummary.h"

#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalLinks.h"
#include "markdown/JournalMarkdown.h"
#include "tests/core/journal/JournalFixtures.h"

#include <QFile>

namespace brivalen {
namespace {

using test::date;
using test::fields;

// Sets only the two values that the ordering compares. The name is assigned directly, so it need
// not be a valid entry name.
JournalSummary dated(const QString &filename, std::optional<QDateTime> createdAt)
{
    JournalSummary summary;
    summary.file.filename = filename;
    summary.createdAt = createdAt;
    return summary;
}

TEST(JournalSummaryFields, TitlesAndMatches)
{
    JournalSummary summary;
    EXPECT_EQ(summary.title(), QStringLiteral("Sans titre"));
    // A title that is set but empty counts as no title, so the attachment's name is used before
    // the fallback Sans titre.
    summary.displayTitle = QString();
    summary.attachmentFilename = QStringLiteral("facture.pdf");
    EXPECT_EQ(summary.title(), QStringLiteral("facture.pdf"));
    summary.text = QStringLiteral("Été à BREST");
    EXPECT_TRUE(summary.matches(""));
    // Search ignores case and accents on the note's side, so ete a brest finds Été à BREST.
    EXPECT_TRUE(summary.matches("ete a brest"));
    // The query is not trimmed: two spaces are looked for as they stand and the text has only
    // single ones, so a lone space matches and a double one does not.
    EXPECT_FALSE(summary.matches("  "));
    EXPECT_TRUE(summary.matches(" "));
    // The word is found in a passage's text, although the note's own text does not contain it.
    summary.passages = {
        {QUuid::createUuid(), std::nullopt, "x", "chiffre caché", std::nullopt, std::nullopt}};
    EXPECT_TRUE(summary.matches("cache"));
}

TEST(JournalSummaryFields, SavedViews)
{
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));
    JournalSummary note;
    note.createdAt = now.addDays(-1);
    note.organization = JournalOrganization::make({"travail"}, {"Projets"});
    JournalSavedView view;
    // A view with no condition set lets the note through. The conditions below are then added and
    // lifted one at a time, so that each result has a single cause.
    EXPECT_TRUE(note.matchesSavedView(view, now));
    // The tag differs from the note's only by its capital and still matches.
    view.tag = QStringLiteral("Travail");
    EXPECT_TRUE(note.matchesSavedView(view, now));
    // A collection that is set but empty is not the same as none: it refuses this note, which is
    // in Projets. The reset below lifts the condition.
    view.collection = QString();
    EXPECT_FALSE(note.matchesSavedView(view, now));
    view.collection.reset();
    view.unlinkedOnly = true;
    // A link to a memo is enough for the note to count as linked. The target stays in place
    // afterwards, which is why unlinkedOnly has to be reset before the period is tried.
    note.memoTargets.insert(*MemoID::validated(u"01HZY3J8M6Q4B7T2C5N9W0XKDE"));
    EXPECT_FALSE(note.matchesSavedView(view, now));
    view.unlinkedOnly.reset();
    // One day back is inside the week, exactly seven days back is already outside.
    view.period = JournalSavedView::Period::week;
    EXPECT_TRUE(note.matchesSavedView(view, now));
    note.createdAt = now.addDays(-7);
    EXPECT_FALSE(note.matchesSavedView(view, now));
    // A note without a date is refused even when the view asks for no period and its tag still
    // fits.
    note.createdAt.reset();
    view.period.reset();
    EXPECT_FALSE(note.matchesSavedView(view, now));
    // The date is put back first, so the refusal can only come from the note being a saved view
    // itself.
    note.createdAt = now;
    note.knowledge = JournalKnowledge{};
    note.knowledge->savedView = JournalSavedView{};
    EXPECT_FALSE(note.matchesSavedView(view, now));
}

TEST(JournalSummaryOrder, NewestFirstThenFileNameAndUndatedLast)
{
    struct Row {
        const char *name;
        JournalSummary a;
        JournalSummary b;
        bool expected;
    };
    // The names run against the dates where both differ, which shows that the date decides first.
    // Pairs are tried in both directions, and two equal summaries give false, as std::sort
    // requires of a comparison.
    const QList<Row> rows{
        {"later first", dated("b", date(2)), dated("a", date(1)), true},
        {"earlier after", dated("a", date(1)), dated("b", date(2)), false},
        {"same date, name ascending", dated("a", date(1)), dated("b", date(1)), true},
        {"same date, name descending", dated("b", date(1)), dated("a", date(1)), false},
        {"same everything", dated("a", date(1)), dated("a", date(1)), false},
        {"dated before undated", dated("z", date(1)), dated("a", std::nullopt), true},
        {"undated after dated", dated("a", std::nullopt), dated("z", date(1)), false},
        {"two undated by name", dated("a", std::nullopt), dated("b", std::nullopt), true},
    };
    for (const Row &row : rows)
        EXPECT_EQ(JournalSummary::precedes(row.a, row.b), row.expected) << row.name;
}

TEST(JournalSummaryTitle, FirstNonEmptyLineAsPlainText)
{
    struct Row {
        QString text;
        std::optional<QString> expected;
    };
    // The separators U+2028 and U+2029 end a line just as CR LF does. A line of spaces counts as
    // non-empty and is the title in the last row, while a text made only of line ends has none.
    const QList<Row> rows{
        {"# Titre **gras**\nsuite", "Titre gras"},
        {"\n\n  **mot**\nautre", "  mot"},
        {"\r\n\u2028premier\u2029second", "premier"},
        {"\n\n\r\n", std::nullopt},
        {"", std::nullopt},
        {"   \nmot", "   "},
    };
    for (const Row &row : rows) {
        const std::optional<QString> title = JournalSummary::summaryTitle(row.text);
        // Presence is checked before the values because these are compared trimmed: a title of
        // three spaces would otherwise look the same as no title. The assertion also guards the
        // use of the expected value below.
        ASSERT_EQ(title.has_value(), row.expected.has_value()) << row.text.toStdString();
        if (title)
            EXPECT_EQ(title->trimmed(), row.expected->trimmed()) << row.text.toStdString();
    }
}

// The title a person reads, whatever block the text opens with: the first line of its readable
// text that reads as something, without Markdown marks or a list's bullet.
TEST(JournalSummaryTitle, TheReadableTitleIsTheFirstLineThatReadsAsSomething)
{
    struct Row {
        QString text;
        std::optional<QString> expected;
    };
    // A block with nothing to read, such as a rule, a link definition or an HTML block, is skipped
    // and the next one gives the title. Code gives its first line without the fence, a table gives
    // its header cells joined as a · b, and a task keeps its box as ☐. A number not followed by a
    // point or parenthesis, or an escaped dash, is plain text and stays.
    const QList<Row> rows{
        {"# Titre **gras**\nsuite", "Titre gras"},
        {"\n\n  **mot**\nautre", "mot"},
        {"```python\nprint('É')\n```\n\nSuite.", "print('É')"},
        {"***\n\nAprès la ligne étoilée.", "Après la ligne étoilée."},
        {"[réf]: https://exemple.org\n\nVoir [réf].", "Voir réf."},
        {"- premier élément\n- second", "premier élément"},
        {"* étoile\n", "étoile"},
        {"3) trois\n4) quatre", "trois"},
        {"12. douze\n13. treize", "douze"},
        {"| a | b |\n|---|---|\n| 1 | 2 |", "a · b"},
        {"> cité *ici*\n\nfin", "cité ici"},
        {"- [ ] tâche à faire", "☐ tâche à faire"},
        {"<div>bloc</div>\n\nParagraphe", "Paragraphe"},
        // Written as text, not as a list.
        {"1984 fut une année\n", "1984 fut une année"},
        {"\\- pas une liste", "- pas une liste"},
        {"![](photo.jpg)", ""},
        {"\n\n\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row &row : rows) {
        const std::optional<QString> title =
            JournalSummary::readableTitle(row.text, JournalMarkdown::readableText(row.text));
        // The comparison is exact here, without trimming: the leading spaces that summaryTitle may
        // keep must be gone.
        EXPECT_EQ(title, row.expected) << row.text.toStdString();
    }
}

TEST(JournalSummaryTitle, ANewTitleReplacesTheFirstNonEmptyLineOnly)
{
    struct Row {
        QString text;
        QString expected;
    };
    // Blank lines before the title, the heading marks and the kind of line end all stay, while
    // bold text inside the old title goes with it. A lone # gets the space it needs to remain a
    // heading. With no line to replace, the title is put in front on its own line: two line ends
    // become Neuf followed by three.
    const QList<Row> rows{
        {"Cuisine\n\nUn paragraphe.\n- liste\n- [ ] tâche\n",
         "Neuf\n\nUn paragraphe.\n- liste\n- [ ] tâche\n"},
        {"\r\n\n## Cuisine **du jour**\r\nsuite", "\r\n\n## Neuf\r\nsuite"},
        {"#\nsuite", "# Neuf\nsuite"},
        {"\n\n", "Neuf\n\n\n"},
        {"", "Neuf"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(JournalSummary::withSummaryTitle(row.text, QStringLiteral("Neuf")), row.expected)
            << row.text.toStdString();
}

TEST(JournalSummaryTitle, ATitleBeforeABlockOfItsOwnKeepsTheBlockWhole)
{
    // Writing over such a first line would destroy the block, for example by taking the header off
    // a table or the fence off a code block. The blank line after the new title matters too:
    // directly under it, --- would turn the title into a heading, and indented code or a link
    // definition would be read as part of its paragraph.
    struct Row {
        const char *first;
        const char *body;
    };
    // Each first line with what follows it: the new title goes on a line of its own before it,
    // and every byte of the note stays.
    const Row rows[] = {
        {"| Col A | Col B |", "\n|---|---|\n| 1 | 2 |\n"},
        {"Col A | Col B", "\n--- | ---\n1 | 2\n"},
        {"- premier point **important**", "\n- second\n"},
        {"* étoile", "\nsuite"},
        {"+ plus", ""},
        {"1. premier", "\n2. second\n"},
        {"3) troisième", "\n"},
        {"- [ ] tâche", "\n- [x] faite\n"},
        {"> citation", "\n> suite\n"},
        {"   > citation décalée", "\n"},
        {"```cpp", "\nint a;\n```\n"},
        {"~~~", "\ncode\n~~~"},
        {"    code indenté", "\n    ligne 2\n"},
        {"\tcode tabulé", ""},
        {"***", "\nsuite\n"},
        {"---", ""},
        {"_ _ _", "\n"},
        {"<div>", "\ntexte\n</div>\n"},
        {"<!-- commentaire -->", "\nsuite"},
        {"[exemple]: https://exemple.fr", "\nTexte avec [exemple].\n"},
    };
    // Each note is tried twice, as it stands and behind two blank lines. In both cases the
    // expected text ends with the whole note, so a single lost byte fails the row.
    for (const Row &row : rows) {
        const QString note = QString::fromUtf8(row.first) + QString::fromUtf8(row.body);
        EXPECT_EQ(JournalSummary::withSummaryTitle(note, QStringLiteral("Nouveau D")),
                  QStringLiteral("Nouveau D\n\n") + note)
            << row.first;
        // A note that starts with blank lines keeps them before the title.
        EXPECT_EQ(JournalSummary::withSummaryTitle(QStringLiteral("\n\n") + note,
                                                   QStringLiteral("Nouveau D")),
                  QStringLiteral("\n\nNouveau D\n\n") + note)
            << row.first;
    }
    // Lines ended by CR LF get CR LF.
    EXPECT_EQ(JournalSummary::withSummaryTitle(QStringLiteral("- a\r\n- b"), QStringLiteral("T")),
              QStringLiteral("T\r\n\r\n- a\r\n- b"));
    // What only looks like those blocks is a paragraph or a heading, renamed in place.
    const struct {
        // The text is the whole note and expected is the whole result, so the lines below the
        // title are checked as well.
        const char *text;
        const char *expected;
    } inPlace[] = {
        {"**gras** et suite\nligne", "Nouveau D\nligne"},
        {"-5 degrés\n", "Nouveau D\n"},
        {"2025 : une année\n", "Nouveau D\n"},
        {"a | b\nsuite", "Nouveau D\nsuite"},
        {"## Titre\n- liste", "## Nouveau D\n- liste"},
        {"Souligné\n===\nsuite", "Nouveau D\n===\nsuite"},
        {"<span>en ligne</span> et texte\n", "Nouveau D\n"},
    };
    // The first characters alone do not decide. In -5 and **gras** no space follows the mark, and
    // 2025 has no point or parenthesis, so none is a list. The line a | b is a table header only
    // when a delimiter row such as --- | --- comes next, so the second line has to be looked at
    // too. Under Souligné, the === line stays and keeps the new title a heading.
    for (const auto &row : inPlace)
        EXPECT_EQ(JournalSummary::withSummaryTitle(QString::fromUtf8(row.text),
                                                   QStringLiteral("Nouveau D")),
                  QString::fromUtf8(row.expected))
            << row.text;
}

TEST(JournalSummaryTitle, APastedLineBreakBecomesASpace)
{
    // CR LF counts as one break and gives one space, not two.
    EXPECT_EQ(JournalSummary::oneLineTitle(QStringLiteral("Vue\r\nde la\nmer\u2028ici")),
              QStringLiteral("Vue de la mer ici"));
    // The title is flattened on each way of writing it: in place of a line, before a block, and
    // into an empty note. Left as pasted, the D would become a line of the note's body.
    EXPECT_EQ(JournalSummary::withSummaryTitle(QStringLiteral("Ancien\nsuite"),
                                               QStringLiteral("Nouveau\nD")),
              QStringLiteral("Nouveau D\nsuite"));
    EXPECT_EQ(JournalSummary::withSummaryTitle(QStringLiteral("| a |\n|---|"),
                                               QStringLiteral("Nouveau\r\nD")),
              QStringLiteral("Nouveau D\n\n| a |\n|---|"));
    EXPECT_EQ(JournalSummary::withSummaryTitle(QString(), QStringLiteral("Nouveau\nD")),
              QStringLiteral("Nouveau D"));
}

TEST(JournalSummaryParts, OpenActionsAndBoardTitles)
{
    // The text of an open action is trimmed and checked boxes are left out. A box with nothing
    // after it still counts, so two actions come back.
    EXPECT_EQ(JournalSummary::openActionsOf("- [ ]   Appeler Léa  \n- [x] fait\n- [ ] \n"),
              (QStringList{"Appeler Léa", ""}));

    // Wraps one card per text in a board, inside the optional knowledge that boardTitleOf takes.
    auto board = [](const QStringList &texts) {
        JournalKnowledge knowledge;
        JournalBoard value;
        for (const QString &text : texts)
            value.cards.append({QUuid::createUuid(), text, 0, 0});
        knowledge.board = value;
        return std::optional<JournalKnowledge>(knowledge);
    };
    EXPECT_EQ(JournalSummary::boardTitleOf(board({"", "Deuxième"})), QStringLiteral("Deuxième"));
    EXPECT_EQ(JournalSummary::boardTitleOf(board({"", ""})), QStringLiteral("Tableau blanc"));
    // A board without cards has no title, just like a note that has no knowledge at all.
    EXPECT_EQ(JournalSummary::boardTitleOf(board({})), std::nullopt);
    EXPECT_EQ(JournalSummary::boardTitleOf(std::nullopt), std::nullopt);
}

// Runs makeSummaries over all files of the fixture's store. Its callbacks stand in for image and
// text recognition work, and their output shows when they ran and on what.
class JournalSummaryStoreTest : public test::StoreFixture {
protected:
    QList<JournalSummary> summaries(bool showDeleted, bool withPassages = false)
    {
        JournalSummary::Options options;
        options.showDeleted = showDeleted;
        options.withPassages = withPassages;
        // The fake thumbnail carries the size of the bytes it received, so a test can tell that
        // the whole photo was passed.
        options.thumbnail = [](const QByteArray &photo) {
            return std::optional<QByteArray>("vignette:" + QByteArray::number(photo.size()));
        };
        // Logs the entry id with 1 or 0 for whether the photo was loaded when the callback ran.
        // The log is not cleared between calls, so it covers all the runs of a test.
        options.passages = [this](const JournalEntry &entry) {
            mediaSeen.append(entry.id.toString() + ":" + QString::number(entry.photo ? 1 : 0));
            JournalSourcePassage passage;
            passage.label = QStringLiteral("Photo");
            passage.text = QStringLiteral("Texte de la photo");
            return QList<JournalSourcePassage>{passage};
        };
        return JournalSummary::makeSummaries(store().contents().files, store(), options);
    }

    // An entry whose first revision was edited twice, independently.
    std::pair<JournalEntryFile, JournalEntryFile> conflicted(const QString &text)
    {
        JournalEntry::Fields value = fields(text);
        const JournalEntryFile first = store().createEntry(value);
        // Both edits start from the first revision, so neither supersedes the other and both stay
        // as heads. The files are returned in the order of their dates, which need not be the
        // order of their names.
        JournalEntryContent a{text + " A"};
        JournalEntryContent b{text + " B"};
        return {store().updateEntry(first, a, date(2)), store().updateEntry(first, b, date(3))};
    }

    QStringList mediaSeen;
};

TEST_F(JournalSummaryStoreTest, AnEmptyListGivesNothing)
{
    JournalSummary::Options options;
    EXPECT_TRUE(JournalSummary::makeSummaries({}, store(), options).isEmpty());
}

TEST_F(JournalSummaryStoreTest, ConcurrentVersionsEachGetASummary)
{
    const auto [a, b] = conflicted("Conflit");
    const QList<JournalSummary> live = summaries(false);
    ASSERT_EQ(live.size(), 2);
    QList<int> indexes;
    for (const JournalSummary &summary : live) {
        EXPECT_TRUE(summary.hasConflict);
        EXPECT_EQ(summary.versionCount, 2);
        indexes.append(summary.versionIndex);
    }
    // The indexes are sorted because the order of the list need not follow the version numbers.
    // What matters is that 1 and 2 are each used once.
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (QList<int>{1, 2}));
    // With showDeleted the list holds the trashed versions only, and nothing is in the trash yet.
    EXPECT_TRUE(summaries(true).isEmpty());

    // Only the second (by file name) in the trash: one live, one trashed, both "of 2".
    const JournalEntryFile second = a.filename < b.filename ? b : a;
    store().trashEntry(second, date(4));
    const QList<JournalSummary> afterLive = summaries(false);
    const QList<JournalSummary> afterTrash = summaries(true);
    ASSERT_EQ(afterLive.size(), 1);
    ASSERT_EQ(afterTrash.size(), 1);
    EXPECT_EQ(afterLive.first().versionCount, 2);
    EXPECT_EQ(afterTrash.first().versionCount, 2);
    // The indexes must still be 1 and 2, whichever list each is in, so they add up to 3. Trashing
    // one version does not renumber the other or lower the count.
    EXPECT_EQ(afterLive.first().versionIndex + afterTrash.first().versionIndex, 3);
}

TEST_F(JournalSummaryStoreTest, UnreadableEntriesBecomePlaceholdersAfterDatedOnes)
{
    JournalEntry::Fields good = fields("Lisible");
    store().createEntry(good);
    QStringList damagedNames;
    for (int index = 0; index < 2; ++index) {
        const JournalEntryFile damaged = store().createEntry(fields("Abîmé"));
        QFile file(store().fileURL(damaged));
        // Bytes added after the commit make the revision unreadable while its file name stays
        // valid, so it is still listed.
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("garbage");
        file.close();
        damagedNames.append(damaged.filename);
    }
    // Placeholders have no date and are therefore ordered by file name. Sorting the names gives
    // the order expected in the list.
    damagedNames.sort();
    const QList<JournalSummary> list = summaries(false);
    ASSERT_EQ(list.size(), 3);
    EXPECT_FALSE(list.at(0).unreadable);
    EXPECT_EQ(list.at(0).displayTitle, QStringLiteral("Lisible"));
    for (int index = 1; index < 3; ++index) {
        // The readable entry is at position 0, so placeholder 1 goes with the first damaged name.
        // A placeholder has only what the file name tells: no text, no date, and a count of one
        // version.
        const JournalSummary &placeholder = list.at(index);
        EXPECT_TRUE(placeholder.unreadable);
        EXPECT_EQ(placeholder.file.filename, damagedNames.at(index - 1));
        EXPECT_TRUE(placeholder.text.isEmpty());
        EXPECT_FALSE(placeholder.createdAt);
        EXPECT_EQ(placeholder.versionCount, 1);
    }
}

TEST_F(JournalSummaryStoreTest, ReadableRevisionsCarryTheirIndexFields)
{
    // The linked note does not exist in the store. Targets are gathered from the links themselves,
    // without looking for the entry behind them.
    const QUuid note = QUuid::createUuid();
    const MemoID memo(date(1));
    JournalEntry::Fields value =
        fields(QStringLiteral("# Titre\n[note](%1) [mémo](%2)\n- [ ] Acheter du pain\n")
                   .arg(JournalNoteLink::url(note), JournalMemoLink::url(memo)) +
               QString(5000, QLatin1Char('x')));
    JournalKnowledge knowledge;
    JournalBoard board;
    board.cards.append({QUuid::createUuid(), "", 0, 0});
    JournalBoard::Card linked{QUuid::createUuid(), "Carte", 1, 1};
    // The note is now linked twice, from the text and from this card, but it must appear once in
    // targets.
    linked.note = note;
    board.cards.append(linked);
    knowledge.board = board;
    value.knowledge = knowledge;
    value.place = JournalPlace{QStringLiteral("Lyon"), 45.7, 4.8};
    value.organization = JournalOrganization::make({"voyage"}, {"été"});
    value.photo = test::jpeg(300);
    store().createEntry(value);

    const QList<JournalSummary> list = summaries(false);
    ASSERT_EQ(list.size(), 1);
    const JournalSummary &summary = list.first();
    EXPECT_EQ(summary.displayTitle, QStringLiteral("Titre"));
    EXPECT_EQ(summary.targets, QSet<QUuid>{note});
    EXPECT_EQ(summary.memoTargets, QSet<MemoID>{memo});
    EXPECT_EQ(summary.openActions, QStringList{QStringLiteral("Acheter du pain")});
    EXPECT_EQ(summary.boardTitle, QStringLiteral("Carte"));
    ASSERT_TRUE(summary.knowledge);
    // The board is left out of the summary's knowledge, so what a list shows of it has to come
    // from boardTitle.
    EXPECT_FALSE(summary.knowledge->board);
    EXPECT_EQ(summary.place->name, QStringLiteral("Lyon"));
    // The photo is counted although this pass does not load media.
    EXPECT_EQ(summary.photoCount, 1);
    EXPECT_FALSE(summary.hasConflict);
    // The preview is made of the first 2000 characters only.
    ASSERT_TRUE(summary.readingPreview);
    // The heading mark and the link addresses do not reach the preview, so it is shorter than the
    // 2,000 characters it was made from.
    EXPECT_LT(summary.readingPreview->size(), 2000);
    // Without withPassages the passages callback must not run at all.
    EXPECT_TRUE(mediaSeen.isEmpty());
}

TEST_F(JournalSummaryStoreTest, ThumbnailsAndMediaOnlyWhenReadWithMedia)
{
    JournalEntry::Fields value = fields("Photo");
    value.photo = test::jpeg(400);
    const JournalEntryFile file = store().createEntry(value);
    QFile revision(store().fileURL(file));
    ASSERT_TRUE(revision.open(QIODevice::ReadOnly));
    // The raw file is decoded to learn where the store put the photo. The quick pass can make a
    // thumbnail only if the photo is in the revision itself, so the expected value depends on it.
    const JournalEntryStore::Record record = store().decodeRecord(revision.readAll(), file);
    const QList<JournalSummary> quick = summaries(false, false);
    const QList<JournalSummary> full = summaries(false, true);
    ASSERT_EQ(quick.size(), 1);
    ASSERT_EQ(full.size(), 1);
    if (record.media) {
        // The photo lives in its own payload: no thumbnail without the media.
        EXPECT_FALSE(quick.first().thumbnail);
    } else {
        EXPECT_EQ(quick.first().thumbnail, QByteArray("vignette:400"));
    }
    // The fuller pass loads the media first, so the callback receives all 400 bytes wherever they
    // are stored.
    EXPECT_EQ(full.first().thumbnail, QByteArray("vignette:400"));
    // One line in the log after two runs: the quick pass did not call the passages callback, and
    // the fuller one called it once with the photo loaded.
    EXPECT_EQ(mediaSeen, QStringList{file.id.toString() + ":1"});
    EXPECT_TRUE(quick.first().passages.isEmpty());
    ASSERT_EQ(full.first().passages.size(), 1);
    // The phrase is in the passage and not in the note's text, which is just Photo, so only the
    // fuller summary can be found by it.
    EXPECT_FALSE(quick.first().matches(QStringLiteral("texte de la PHOTO")));
    EXPECT_TRUE(full.first().matches(QStringLiteral("texte de la PHOTO")));
}

TEST_F(JournalSummaryStoreTest, ACancelledRunReturnsWhatItMade)
{
    store().createEntry(fields("Un"));
    JournalSummary::Options options;
    // Cancelling from the first question leaves an empty list even though one entry is stored.
    // Unlike the loading of revision records, it does not throw.
    options.isCancelled = [] { return true; };
    EXPECT_TRUE(
        JournalSummary::makeSummaries(store().contents().files, store(), options).isEmpty());
}

} // namespace
} // namespace brivalen
