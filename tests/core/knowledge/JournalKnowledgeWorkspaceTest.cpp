/*
 * Builds a small in-memory set of notes and memos and checks which of them a workspace shows for a
 * given section, saved view, query and layout. The fixture constructor fills the notes and the
 * voice index; a test then adjusts those members or a local State and calls workspace(), which
 * builds a fresh object from them. Results are compared as lists of texts or titles, so the order
 * in which the notes are stored matters. The clock is fixed, so the outcome doesn't depend on the
 * day of the run.
 */
#include "core/knowledge/JournalKnowledgeWorkspace.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Section = JournalKnowledgeWorkspace::SectionKind;
using Status = JournalKnowledgeStatus;

// Also the value that sources.now returns, so a reviewAt set relative to it lands at a known
// distance from the due limit.
const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());

// Each note gets a fresh id, so two notes with equal text stay distinct. The digest is the same
// for all of them; a test that needs another revision of a note must replace the digest itself.
JournalSummary note(const QString &text)
{
    JournalSummary summary;
    summary.file.id = QUuid::createUuid();
    summary.file.digest = QString(64, QLatin1Char('a'));
    summary.file.filename =
        summary.file.id.toString(QUuid::WithoutBraces) + QStringLiteral(".entry");
    summary.text = text;
    summary.displayTitle = text;
    summary.createdAt = now.addDays(-1);
    return summary;
}

// The callback starts from a default JournalKnowledge and sets only the fields its case is about,
// so a note differs from the defaults in nothing else.
JournalSummary withKnowledge(const QString &text,
                             const std::function<void(JournalKnowledge &)> &set)
{
    JournalSummary summary = note(text);
    JournalKnowledge knowledge;
    set(knowledge);
    summary.knowledge = knowledge;
    return summary;
}

// The id must be one that MemoID::validated accepts, because the result is unwrapped without a
// check.
Memo memo(const QString &id, const QString &title, const QStringList &tags = {})
{
    Memo value;
    value.metadata.id = MemoID::validated(id).value();
    value.metadata.title = title;
    value.metadata.tags = tags;
    value.metadata.createdAt = now.addDays(-2);
    return value;
}

// A small vault: one note per section rule, one saved view and two memos.
class JournalKnowledgeWorkspaceTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so a test may edit notes, recent or a
    // single summary without affecting the others. File ids are random on each run, so tests reach
    // them through these members, never as literals.
    JournalKnowledgeWorkspaceTest()
    {
        plain = note(QStringLiteral("Liste de courses"));
        audio = note(QStringLiteral("Dictée du matin"));
        audio.hasAudio = true;
        inbox = withKnowledge(QStringLiteral("Idée à trier"),
                              [](JournalKnowledge &k) { k.status = Status::inbox; });
        project = withKnowledge(QStringLiteral("Projet jardin"),
                                [](JournalKnowledge &k) { k.isProject = true; });
        // Both a project and archived: the projects section leaves it out, while the section for
        // all notes still lists it.
        archivedProject = withKnowledge(QStringLiteral("Projet ancien"), [](JournalKnowledge &k) {
            k.isProject = true;
            k.status = Status::archived;
        });
        favorite = withKnowledge(QStringLiteral("Recette favorite"),
                                 [](JournalKnowledge &k) { k.favorite = true; });
        review = withKnowledge(QStringLiteral("Lecture à revoir"),
                               [](JournalKnowledge &k) { k.reviewAt = now; });
        // The nearest miss for the review section: a reviewAt equal to now is already due, one
        // second later is not.
        later = withKnowledge(QStringLiteral("Revue plus tard"),
                              [](JournalKnowledge &k) { k.reviewAt = now.addSecs(1); });
        actions = note(QStringLiteral("Tâches"));
        actions.openActions = {QStringLiteral("Appeler le plombier")};
        // The rule asks for an active status and the tag together. No other note of the fixture
        // meets it, so a test that wants a match has to append one.
        view = withKnowledge(QStringLiteral("Vue des idées"), [](JournalKnowledge &k) {
            JournalSavedView rule;
            rule.status = Status::active;
            rule.tag = QStringLiteral("voyage");
            k.savedView = rule;
        });
        // This is the index order that the section table expects. The list holds copies, so
        // changing a member such as favorite later doesn't change its entry here.
        notes = {plain,    audio,  inbox, project, archivedProject,
                 favorite, review, later, actions, view};
        // The first memo carries the tag that the saved view asks for, so when that view hides it,
        // the tag is not the cause.
        voice = JournalVoiceIndex::build(
            {memo(QStringLiteral("01HV0000000000000000000001"), QStringLiteral("Courses au marché"),
                  {QStringLiteral("Voyage")}),
             memo(QStringLiteral("01HV0000000000000000000002"),
                  QStringLiteral("Rappel dentiste"))});
    }

    // Reads the fixture's members at the time of the call, so notes, voice and recent must be
    // changed before it. A workspace that was already returned keeps searching the older notes.
    JournalKnowledgeWorkspace workspace(const JournalKnowledgeWorkspace::State &state) const
    {
        JournalKnowledgeWorkspace::Sources sources;
        // The lambda captures this copy instead of the fixture, so its search doesn't depend on
        // the fixture's list staying unchanged.
        const QList<JournalSummary> all = notes;
        // The query is trimmed here, so one made of spaces reaches matches() as an empty string
        // and finds every note. Hits keep the order of the list.
        sources.searchNotes = [all](const QString &query) {
            QList<JournalSummary> found;
            for (const auto &note : all)
                if (note.matches(query.trimmed()))
                    found.append(note);
            return found;
        };
        sources.voiceIndex = voice;
        sources.recentlyOpenedNotes = recent;
        sources.now = [] { return now; };
        return JournalKnowledgeWorkspace(state, sources);
    }

    // Keeps order and duplicates, so a comparison with an expected list checks both.
    static QStringList texts(const QList<JournalSummary> &list)
    {
        QStringList result;
        for (const auto &summary : list)
            result.append(summary.text);
        return result;
    }
    static QStringList titles(const QList<JournalVoiceSummary> &list)
    {
        QStringList result;
        for (const auto &memo : list)
            result.append(memo.title());
        return result;
    }

    JournalSummary plain, audio, inbox, project, archivedProject, favorite, review, later, actions,
        view;
    QList<JournalSummary> notes;
    JournalVoiceIndex voice;
    // Empty unless a test fills it, which is why the recent section shows nothing in the section
    // table.
    QList<QUuid> recent;
};

TEST_F(JournalKnowledgeWorkspaceTest, EachSectionKeepsItsNotesInIndexOrder)
{
    // Each row gives a section, its notes in order and its number of memos. The saved view note
    // appears only under views, and the archived project only under all. Memos appear only under
    // all and voice, where voice also lists the note that has audio.
    const struct {
        Section section;
        QStringList notes;
        int memos;
    } rows[] = {
        {Section::all,
         {"Liste de courses", "Dictée du matin", "Idée à trier", "Projet jardin", "Projet ancien",
          "Recette favorite", "Lecture à revoir", "Revue plus tard", "Tâches"},
         2},
        {Section::voice, {"Dictée du matin"}, 2},
        {Section::inbox, {"Idée à trier"}, 0},
        {Section::projects, {"Projet jardin"}, 0},
        {Section::favorites, {"Recette favorite"}, 0},
        {Section::review, {"Lecture à revoir"}, 0},
        {Section::actions, {"Tâches"}, 0},
        {Section::views, {"Vue des idées"}, 0},
        {Section::calendarTasks, {}, 0},
        {Section::recent, {}, 0},
    };
    for (const auto &row : rows) {
        JournalKnowledgeWorkspace::State state;
        state.section = row.section;
        const auto shown = workspace(state);
        EXPECT_EQ(texts(shown.visibleNotes()), row.notes) << int(row.section);
        EXPECT_EQ(shown.visibleMemos().size(), row.memos) << int(row.section);
    }
}

TEST_F(JournalKnowledgeWorkspaceTest, RecentNotesFollowTheOpenedOrderWithEveryRevision)
{
    // Same file id as favorite but another digest, so it counts as a second revision of one note.
    // Index 6 puts it directly after favorite, which is at 5.
    JournalSummary second = favorite;
    second.file.digest = QString(64, QLatin1Char('b'));
    notes.insert(6, second);
    // The third id belongs to no note and is skipped. The other three give four entries, since
    // favorite brings both of its revisions. The saved view note is listed too, although the
    // section for all notes hides it.
    recent = {view.file.id, favorite.file.id, QUuid::createUuid(), plain.file.id};
    JournalKnowledgeWorkspace::State state;
    state.section = Section::recent;
    EXPECT_EQ(
        texts(workspace(state).visibleNotes()),
        (QStringList{"Vue des idées", "Recette favorite", "Recette favorite", "Liste de courses"}));
    // A selected saved view narrows only the memos here.
    state.selectedView = view.file;
    EXPECT_EQ(workspace(state).visibleNotes().size(), 4);
    EXPECT_TRUE(workspace(state).visibleMemos().isEmpty());
}

TEST_F(JournalKnowledgeWorkspaceTest, ASelectedSavedViewReplacesTheSection)
{
    // Active but not in the inbox, while the section chosen below is inbox. It can therefore only
    // be shown if the view's rule takes the place of the section's.
    JournalSummary matching = withKnowledge(QStringLiteral("Carnet de route"),
                                            [](JournalKnowledge &k) { k.status = Status::active; });
    // Written with a capital here and in lower case in the rule; the two still match.
    matching.organization = JournalOrganization::make({QStringLiteral("Voyage")}, {});
    notes.append(matching);
    JournalKnowledgeWorkspace::State state;
    state.section = Section::inbox;
    state.selectedView = view.file;
    const auto shown = workspace(state);
    ASSERT_TRUE(shown.selectedRule().has_value());
    EXPECT_EQ(texts(shown.visibleNotes()), QStringList{"Carnet de route"});
    // Memos are shown with a selected view, narrowed by its rule: a memo never has a status.
    EXPECT_TRUE(shown.visibleMemos().isEmpty());

    // A view that no longer resolves applies no rule, and memos stay unfiltered.
    state.selectedView->digest = QString(64, QLatin1Char('c'));
    // Only the digest differs, so a matching id is not enough to resolve a view. Notes fall back
    // to the inbox section, but both memos now show, whereas inbox without a selected view shows
    // none.
    const auto stale = workspace(state);
    EXPECT_FALSE(stale.selectedRule().has_value());
    EXPECT_EQ(texts(stale.visibleNotes()), QStringList{"Idée à trier"});
    EXPECT_EQ(stale.visibleMemos().size(), 2);
}

TEST_F(JournalKnowledgeWorkspaceTest, SemanticMatchesFollowTheTextResultsOnlyWhenSwitchedOn)
{
    JournalKnowledgeWorkspace::State state;
    state.query = QStringLiteral("courses");
    JournalEntryFile unknown = plain.file;
    unknown.id = QUuid::createUuid();
    // One list holds both kinds of match, in rank order. The note plain is already a text hit, so
    // it keeps its first place and is not repeated. The unknown id is dropped, and favorite and
    // project follow in the order given here.
    state.semanticMatches = {JournalSemanticID::note(favorite.file),
                             JournalSemanticID::note(plain.file), JournalSemanticID::note(unknown),
                             JournalSemanticID::memo(voice.memos()[1].id()),
                             JournalSemanticID::note(project.file)};
    // The matches are set but the switch is not, so only the text hits show.
    EXPECT_EQ(texts(workspace(state).visibleNotes()), QStringList{"Liste de courses"});
    EXPECT_EQ(titles(workspace(state).visibleMemos()), QStringList{"Courses au marché"});

    state.semanticEnabled = true;
    EXPECT_EQ(texts(workspace(state).visibleNotes()),
              (QStringList{"Liste de courses", "Recette favorite", "Projet jardin"}));
    EXPECT_EQ(titles(workspace(state).visibleMemos()),
              (QStringList{"Courses au marché", "Rappel dentiste"}));

    // Spaces are a query for the extras, while the text search gives every note.
    state.query = QStringLiteral("  ");
    // The nine notes of the section for all notes: the semantic matches are already among them,
    // and none is added twice.
    EXPECT_EQ(workspace(state).visibleNotes().size(), 9);
}

TEST_F(JournalKnowledgeWorkspaceTest, MatchingPassageByContainmentThenByWordPrefixes)
{
    JournalSummary summary = note(QStringLiteral("Rapport"));
    summary.passages = {{QUuid::createUuid(), std::nullopt, QStringLiteral("Page 1"),
                         QStringLiteral("Budget de l’année"), 1, std::nullopt},
                        {QUuid::createUuid(), std::nullopt, QStringLiteral("Page 2"),
                         QStringLiteral("Les ÉCOLES du quartier ouvrent"), 2, std::nullopt}};
    // Row by row: "ecoles du" is contained in page 2 once case and accents are ignored. "quart
    // ouvr" is not contained, but its words begin "quartier" and "ouvrent". "budget quartier"
    // fails because its words are on different pages and one passage must match them all. A query
    // with no words in it, empty or just punctuation, finds nothing instead of the first passage.
    const struct {
        QString query;
        std::optional<QString> label;
    } rows[] = {
        {QString(), std::nullopt},
        {QStringLiteral("ecoles du"), QStringLiteral("Page 2")},
        {QStringLiteral("quart ouvr"), QStringLiteral("Page 2")},
        {QStringLiteral("budget quartier"), std::nullopt},
        {QStringLiteral("…"), std::nullopt},
    };
    for (const auto &row : rows) {
        JournalKnowledgeWorkspace::State state;
        state.query = row.query;
        const auto found = workspace(state).matchingPassage(summary);
        // Comparing optionals covers a hit and a miss in one check, and label is read only when a
        // passage was found.
        EXPECT_EQ(found ? std::optional<QString>(found->label) : std::nullopt, row.label)
            << row.query.toStdString();
    }
}

TEST_F(JournalKnowledgeWorkspaceTest, LayoutAndSections)
{
    JournalKnowledgeWorkspace::State state;
    state.layout = JournalKnowledgeWorkspace::Layout::kanban;
    // Kanban applies in the projects section or with a selected view, even over inbox. In the
    // default section the effective layout is list, while state.layout keeps the request.
    EXPECT_EQ(workspace(state).effectiveLayout(), JournalKnowledgeWorkspace::Layout::list);
    state.section = Section::projects;
    EXPECT_EQ(workspace(state).effectiveLayout(), JournalKnowledgeWorkspace::Layout::kanban);
    state.section = Section::inbox;
    state.selectedView = view.file;
    EXPECT_EQ(workspace(state).effectiveLayout(), JournalKnowledgeWorkspace::Layout::kanban);

    // The same ten sections as the rows of the section table, so adding a section changes this
    // count and calls for a row there.
    EXPECT_EQ(JournalKnowledgeWorkspace::availableSections(true).size(), 10);
    EXPECT_FALSE(
        JournalKnowledgeWorkspace::availableSections(false).contains(Section::calendarTasks));
    EXPECT_EQ(JournalKnowledgeWorkspace::title(Section::inbox),
              QStringLiteral("Boîte de réception"));
}

} // namespace
} // namespace brivalen
