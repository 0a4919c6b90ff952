/*
 * Checks the translation between journal notes and VTODO components in both directions, then the
 * planning run that drives it. The first tests build a to-do from an in-memory note, alter it as a
 * server would, and read the difference back as a change to the note. A further test passes the
 * serialized output to libical as an independent reader. The last two use a real journal store:
 * one applies a change as a new revision, the other chains three planning runs, handing each run's
 * links to the next. Run times are fixed, so differences between runs come from the values passed
 * in.
 */
#include "core/caldav/JournalTaskProjection.h"
#include "core/caldav/JournalTaskProjectionRun.h"
#include "core/calendar/CalendarObject.h"
#include "core/journal/JournalEntryError.h"
#include "tests/core/caldav/LibicalReading.h"
#include "tests/core/journal/JournalFixtures.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

const QString projectionProductID = QStringLiteral("-//Orvask//Brivalen 1.0//FR");
// Later than the creation and update dates of the sample note, so a property stamped from the run
// can be told from one stamped from the note.
const QDateTime runTime = QDateTime(QDate(2024, 3, 10), QTime(8, 0), QTimeZone::utc());

// Always sets the knowledge and organization parts, even when no status is given, so tests may
// dereference them without a check. The creation day (5 March) and the update day (6 March) differ
// to show which one a result was taken from.
JournalEntry entry(const QString &text, std::optional<JournalKnowledgeStatus> status)
{
    JournalEntry value;
    value.schemaVersion = 3;
    value.id = QUuid::fromString(QStringLiteral("0b6e6f2c-9a2d-4c1e-8f3b-5d7a1e2c3b4d"));
    value.createdAt = QDateTime(QDate(2024, 3, 5), QTime(10, 0), QTimeZone::utc());
    value.updatedAt = QDateTime(QDate(2024, 3, 6), QTime(9, 30), QTimeZone::utc());
    value.text = text;
    JournalKnowledge knowledge;
    knowledge.status = status;
    value.knowledge = knowledge;
    value.organization = JournalOrganization{{QStringLiteral("A"), QStringLiteral("B")}, {}};
    return value;
}

// Returns a copy of the first calendar object's component. The calendar must contain at least one,
// since first() requires a non-empty list.
ICalendarComponent todoOf(const ICalendarComponent &calendar)
{
    return CalendarObject::objects(calendar.children).first().component;
}

// Keeps the order of the component, so a comparison checks the order of properties as well as
// their presence.
QStringList propertyNames(const ICalendarComponent &component)
{
    QStringList names;
    for (const ICalendarProperty &property : component.properties)
        names << property.name;
    return names;
}

} // namespace

TEST(JournalTaskProjectionTest, NewToDoCarriesTheNoteInOrder)
{
    const ICalendarComponent calendar = JournalTaskProjection::noteTask(
        entry(QStringLiteral("# Bilan\n\ntexte"), JournalKnowledgeStatus::active), std::nullopt,
        projectionProductID, runTime);
    const ICalendarComponent todo = todoOf(calendar);
    // An active note with no due date gets neither DUE nor COMPLETED.
    EXPECT_EQ(propertyNames(todo), (QStringList{"UID", "SUMMARY", "CATEGORIES", "STATUS",
                                                "LAST-MODIFIED", "DTSTAMP", "CREATED", "URL"}));
    EXPECT_EQ(todo.text(QStringLiteral("SUMMARY")), QStringLiteral("Bilan"));
    // Reads the raw value, where the comma separates two categories. A comma inside a tag has to
    // be escaped, which the libical cases cover.
    EXPECT_EQ(todo.property(QStringLiteral("CATEGORIES"))->value, QStringLiteral("A,B"));
    EXPECT_EQ(todo.property(QStringLiteral("LAST-MODIFIED"))->value,
              QStringLiteral("20240306T093000Z"));
    EXPECT_EQ(todo.text(QStringLiteral("URL")),
              QStringLiteral("brivalen://note/0b6e6f2c-9a2d-4c1e-8f3b-5d7a1e2c3b4d"));
    EXPECT_EQ(JournalTaskProjection::noteID(todo), entry({}, {}).id);
    EXPECT_FALSE(JournalTaskProjection::isReview(todo));
    // A note with no visible text is titled with its creation day, 2024-03-05, and not with its
    // update day, 2024-03-06.
    EXPECT_EQ(JournalTaskProjection::title(entry(QStringLiteral("\n \n"), {})),
              QStringLiteral("2024-03-05"));
}

TEST(JournalTaskProjectionTest, DoneNoteProjectsTheSameToDoAtEveryRun)
{
    const JournalEntry done = entry(QStringLiteral("Rapport"), JournalKnowledgeStatus::done);
    const QByteArray first = ICalendar::serialize(
        JournalTaskProjection::noteTask(done, std::nullopt, projectionProductID, runTime));
    // Everything but the run time is the same as in the first call. The bytes differ, yet the
    // comparable form must not, or a finished note would look changed at every run.
    const QByteArray later = ICalendar::serialize(JournalTaskProjection::noteTask(
        done, std::nullopt, projectionProductID, runTime.addDays(3)));
    EXPECT_NE(first, later);
    EXPECT_EQ(ICalendar::comparableData(first), ICalendar::comparableData(later));
    // The completion time comes from the note's last update. Taking it from the run time would
    // give a new value each time.
    EXPECT_TRUE(first.contains("COMPLETED:20240306T093000Z"));
}

TEST(JournalTaskProjectionTest, ReviewToDoIsCompletedOnlyOnceReviewed)
{
    JournalEntry note = entry(QStringLiteral("Lire"), JournalKnowledgeStatus::inbox);
    note.knowledge->reviewAt = QDateTime(QDate(2024, 4, 1), QTime(9, 0), QTimeZone::utc());
    // One second short of the review date: reviewed at 08:59:59 for a review due at 09:00:00 still
    // counts as not reviewed, so the to-do stays open.
    note.knowledge->reviewedAt = note.knowledge->reviewAt->addSecs(-1);
    const ICalendarComponent open = todoOf(
        *JournalTaskProjection::reviewTask(note, std::nullopt, projectionProductID, runTime));
    EXPECT_EQ(open.text(QStringLiteral("STATUS")), QStringLiteral("NEEDS-ACTION"));
    EXPECT_EQ(open.text(QStringLiteral("SUMMARY")), QStringLiteral("Revoir : Lire"));
    // Links the review to-do to the note's own to-do as its parent.
    EXPECT_EQ(open.property(QStringLiteral("RELATED-TO"))->parameter(QStringLiteral("RELTYPE")),
              QStringLiteral("PARENT"));
    EXPECT_TRUE(JournalTaskProjection::isReview(open));

    // Completing it on the server marks the note reviewed at its review date, once.
    ICalendarComponent completed = open;
    CalendarObject object{completed};
    object.setStatus(JournalKnowledgeStatus::done, runTime);
    const auto change =
        JournalTaskProjection::readRemoteChange(object.component, note, QTimeZone::utc());
    ASSERT_TRUE(change);
    // The value is the planned review date, 1 April at 09:00, and not the moment of completion on
    // 10 March.
    EXPECT_EQ(change->knowledge.reviewedAt, note.knowledge->reviewAt);
    note.knowledge = change->knowledge;
    // With the change applied, reviewedAt equals reviewAt and the same completed to-do has nothing
    // more to say. Without this the note would gain a revision at each run.
    EXPECT_FALSE(JournalTaskProjection::readRemoteChange(object.component, note, QTimeZone::utc()));
    // A note without a review date has no review to-do.
    EXPECT_FALSE(JournalTaskProjection::reviewTask(entry({}, {}), std::nullopt, projectionProductID,
                                                   runTime));
}

TEST(JournalTaskProjectionTest, ServerChangesComeBackIntoTheNote)
{
    // The title line carries a heading marker, emphasis and a link. SUMMARY must be compared with
    // the title derived from that line and not with the line itself, or the markup alone would
    // count as a remote edit.
    const JournalEntry note = entry(QStringLiteral("## *Bilan* du [mois](https://x)\nsuite"),
                                    JournalKnowledgeStatus::active);
    ICalendarComponent todo =
        todoOf(JournalTaskProjection::noteTask(note, std::nullopt, projectionProductID, runTime));
    // Unchanged, even with markup in the title line.
    EXPECT_FALSE(JournalTaskProjection::readRemoteChange(todo, note, QTimeZone::utc()));

    // setText takes the value first and the property name second.
    todo.setText(QStringLiteral("Synthèse"), QStringLiteral("SUMMARY"));
    todo.setText(QStringLiteral("COMPLETED"), QStringLiteral("STATUS"));
    todo.replaceProperty(
        QStringLiteral("CATEGORIES"),
        ICalendarProperty{QStringLiteral("CATEGORIES"), {}, QStringLiteral("Projet")});
    // A date without a time, which leaves the reader to choose an hour in the zone it is given.
    todo.replaceProperty(QStringLiteral("DUE"), ICalendarProperty{QStringLiteral("DUE"),
                                                                  {{QStringLiteral("VALUE"),
                                                                    QStringLiteral("DATE"), false}},
                                                                  QStringLiteral("20240320")});
    const auto change =
        JournalTaskProjection::readRemoteChange(todo, note, QTimeZone("Europe/Paris"));
    ASSERT_TRUE(change);
    // The heading marker and the following lines survive; the rest of the title line, markup
    // included, gives way to the new title.
    EXPECT_EQ(change->text, QStringLiteral("## Synthèse\nsuite"));
    EXPECT_EQ(change->knowledge.status, JournalKnowledgeStatus::done);
    // The category "Projet" turns into the project flag and is not kept as a tag. Tags A and B are
    // gone because the server's list replaces the note's.
    EXPECT_EQ(change->knowledge.isProject, true);
    EXPECT_TRUE(change->organization.tags.isEmpty());
    // A due date without a time is placed at noon local time. Paris is at UTC+1 on 20 March,
    // before summer time begins, so 12:00 there is 11:00 UTC.
    EXPECT_EQ(change->knowledge.dueAt,
              QDateTime(QDate(2024, 3, 20), QTime(11, 0), QTimeZone::utc()));

    // The title line is the one the title came from, not an earlier line without text.
    EXPECT_EQ(JournalTaskProjection::replaceTitle(QStringLiteral("![](photo.jpg)\n- [ ] Appeler\n"),
                                                  QStringLiteral("Écrire")),
              QStringLiteral("![](photo.jpg)\n- [ ] Écrire\n"));
    // Only digits followed by "." or ")" and a blank make an ordered-list marker: a title that
    // begins with a number or a date is replaced whole.
    const struct {
        // Leading markers are kept one after another and the rest is replaced: "> 2. [x] Appeler"
        // keeps the quote sign, the number and the checkbox. "1.Appeler" has no blank after the
        // dot, so all of it is title, while in "  3.\tAppeler" the tab counts as the blank.
        const char *line;
        const char *expected;
    } titles[] = {
        {"2024 plan", "Bilan"},           {"2024-03-05 réunion", "Bilan"},
        {"2024.03.05 réunion", "Bilan"},  {"3.14 est pi", "Bilan"},
        {"1.Appeler", "Bilan"},           {"...suite", "Bilan"},
        {"1. Appeler", "1. Bilan"},       {"12) Appeler", "12) Bilan"},
        {"  3.\tAppeler", "  3.\tBilan"}, {"> 2. [x] Appeler", "> 2. [x] Bilan"},
        {"- 2024 plan", "- Bilan"},       {"## 1. Ordre du jour", "## 1. Bilan"},
    };
    for (const auto &row : titles)
        EXPECT_EQ(JournalTaskProjection::replaceTitle(QString::fromUtf8(row.line),
                                                      QStringLiteral("Bilan")),
                  QString::fromUtf8(row.expected))
            << row.line;
    // A line with no title text of its own is replaced completely.
    EXPECT_EQ(JournalTaskProjection::replaceTitle(QStringLiteral("---"), QStringLiteral("Bilan")),
              QStringLiteral("Bilan"));
}

TEST(JournalTaskProjectionTest, LibicalReadsEveryToDoWeWrite)
{
    const QDateTime due(QDate(2024, 3, 20), QTime(9, 0), QTimeZone::utc());
    const QDateTime review(QDate(2024, 4, 1), QTime(7, 0), QTimeZone::utc());
    struct Case {
        const char *name;
        QString text;
        // May be empty: a note can have a due date without having a status.
        std::optional<JournalKnowledgeStatus> status;
        std::optional<QDateTime> dueAt;
        std::optional<QDateTime> reviewAt;
        QStringList tags;
    };
    // The accented title needs 120 bytes for its 60 two-byte letters alone, beyond the 75 octets
    // of an iCalendar line, so folding has to cope with characters of two, three and four bytes.
    // The escaped case puts a comma, a semicolon and a backslash in the title, and separators
    // inside single tags.
    const QList<Case> cases{
        {"plain", QStringLiteral("# Bilan\n\ntexte"), JournalKnowledgeStatus::active, {}, {}, {}},
        {"done, due, reviewed later",
         QStringLiteral("Appeler *Léa*"),
         JournalKnowledgeStatus::done,
         due,
         review,
         {}},
        {"due only", QStringLiteral("Relire"), std::nullopt, due, {}, {}},
        {"long accented title folded inside characters",
         QStringLiteral("# ") + QString(60, QChar(0x00E9)) + QStringLiteral(" 日本語の題名 🎉"),
         JournalKnowledgeStatus::inbox,
         {},
         review,
         {}},
        {"escaped text",
         QStringLiteral("a, b; c\\d \"e\""),
         JournalKnowledgeStatus::active,
         {},
         {},
         {QStringLiteral("x,y"), QStringLiteral("z;w"), QStringLiteral("Été")}},
    };
    // The reading does find what libical rejects.
    EXPECT_FALSE(test::libicalProblems("BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:x\r\nDUE:demain\r\n"
                                       "END:VTODO\r\nEND:VCALENDAR\r\n")
                     .isEmpty());
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        JournalEntry value = entry(item.text, item.status);
        value.knowledge->dueAt = item.dueAt;
        value.knowledge->reviewAt = item.reviewAt;
        // Replaces the sample tags A and B, so a case without tags covers a to-do with no
        // categories.
        value.organization = JournalOrganization{item.tags, {}};
        const QByteArray note = ICalendar::serialize(
            JournalTaskProjection::noteTask(value, std::nullopt, projectionProductID, runTime));
        EXPECT_EQ(test::libicalProblems(note), QStringList()) << note.toStdString();
        // Built into a server copy carrying an alarm of its own.
        ICalendarComponent server = ICalendar::parse(note);
        ICalendarComponent alarm;
        alarm.name = QStringLiteral("VALARM");
        alarm.properties = {{QStringLiteral("ACTION"), {}, QStringLiteral("DISPLAY")},
                            {QStringLiteral("TRIGGER"), {}, QStringLiteral("-PT15M")},
                            {QStringLiteral("DESCRIPTION"), {}, QStringLiteral("Rappel")}};
        // The alarm belongs inside the to-do, which is the calendar's first child here, and not
        // beside it.
        server.children[0].children.append(alarm);
        // Passing the server copy takes the update path, which merges the note into existing
        // components where the call above built them from nothing.
        const QByteArray merged = ICalendar::serialize(JournalTaskProjection::noteTask(
            value, server, projectionProductID, runTime.addSecs(60)));
        EXPECT_EQ(test::libicalProblems(merged), QStringList()) << merged.toStdString();
        // Yields a to-do for the two cases that have a review date and is skipped for the other
        // three.
        if (const auto reviewed = JournalTaskProjection::reviewTask(value, std::nullopt,
                                                                    projectionProductID, runTime)) {
            const QByteArray bytes = ICalendar::serialize(*reviewed);
            EXPECT_EQ(test::libicalProblems(bytes), QStringList()) << bytes.toStdString();
        }
    }
}

// Gives the tests below a journal store on disk, needed because they write and reload revisions.
class JournalTaskProjectionStoreTest : public test::StoreFixture {};

TEST_F(JournalTaskProjectionStoreTest, ApplyingAChangeWritesASupersedingRevision)
{
    const JournalEntryStore journal = store();
    JournalEntry::Fields fields = test::fields(QStringLiteral("Appeler Léa"));
    JournalKnowledge knowledge;
    knowledge.status = JournalKnowledgeStatus::inbox;
    fields.knowledge = knowledge;
    const JournalEntryFile file = journal.createEntry(fields);
    JournalKnowledge done = knowledge;
    done.status = JournalKnowledgeStatus::done;
    // Writes a new revision and returns its file; the earlier file is named in its supersedes list
    // and not overwritten. The run time becomes the update date.
    const JournalEntryFile next = JournalTaskProjection::applyRemoteChange(
        journal, {QStringLiteral("Appeler Léa"), done, {}}, file, runTime);
    const JournalEntry written = journal.load(next);
    EXPECT_EQ(written.supersedes, QStringList{file.filename});
    EXPECT_EQ(written.knowledge->status, JournalKnowledgeStatus::done);
    EXPECT_EQ(written.updatedAt, runTime);

    JournalTaskProjection::RemoteChange tooMany{QStringLiteral("x"), done, {}};
    // Forty tags are more than a journal entry accepts, which makes the write fail on validation.
    for (int i = 0; i < 40; ++i)
        tooMany.organization.tags << QStringLiteral("t%1").arg(i);
    EXPECT_THROW(JournalTaskProjection::applyRemoteChange(journal, tooMany, next, runTime),
                 JournalEntryError);
    // The refused change left no trace: the revision written before it is still the only current
    // one.
    EXPECT_EQ(journal.currentRevisions(journal.contents().files), QList<JournalEntryFile>{next});
}

TEST_F(JournalTaskProjectionStoreTest, AChangeThatCannotBeWrittenIsReportedAndAnswered)
{
    const JournalEntryStore journal = store();
    JournalEntry::Fields fields = test::fields(QStringLiteral("Appeler Léa"));
    JournalKnowledge knowledge;
    knowledge.status = JournalKnowledgeStatus::inbox;
    fields.knowledge = knowledge;
    journal.createEntry(fields);
    const QUuid accountID = QUuid::createUuid();
    const QString collection = QStringLiteral("/alice/tasks/");

    // First run: one creation.
    QList<TaskProjectionNote> notes = taskProjectionNotes(journal);
    // No remote tasks and no links yet, so the note can only be created on the server.
    TaskProjectionOutcome first =
        planTaskProjection(notes, {}, {}, collection, journal, accountID, projectionProductID,
                           runTime, QTimeZone::utc());
    ASSERT_EQ(first.writes.size(), 1);
    EXPECT_TRUE(first.writes[0].isCreation);

    // The server's copy gains 40 categories: the note cannot take them.
    ICalendarComponent calendar = ICalendar::parse(*first.writes[0].icalendar);
    QStringList tags;
    for (int i = 0; i < 40; ++i)
        tags << QStringLiteral("t%1").arg(i);
    // Joined without escaping, so the commas separate and the server copy really has 40
    // categories.
    calendar.children[0].replaceProperty(
        QStringLiteral("CATEGORIES"),
        ICalendarProperty{QStringLiteral("CATEGORIES"), {}, tags.join(u',')});
    // Keyed by UID, which is how a run matches a remote task to its note. The path is the one the
    // creation chose, and "e2" stands for the server's edited version.
    const QHash<QString, RemoteTask> remotes{
        {first.writes[0].uid,
         {first.writes[0].objectPath, QStringLiteral("e2"), ICalendar::serialize(calendar)}}};
    // The links from the first run record what was pushed, which lets this run recognise the
    // categories as a server edit.
    const TaskProjectionOutcome second =
        planTaskProjection(notes, remotes, first.links, collection, journal, accountID,
                           projectionProductID, runTime.addSecs(60), QTimeZone::utc());
    EXPECT_EQ(second.pulled, 0);
    ASSERT_EQ(second.failedPulls.size(), 1);
    // The note's own to-do goes back over the server's, conditionally.
    ASSERT_EQ(second.writes.size(), 1);
    // The ETag ties the write to the version that was just read, so a still newer server copy
    // would not be overwritten unseen.
    EXPECT_EQ(second.writes[0].baseETag, QStringLiteral("e2"));
    // And the next run, with that copy on the server, has nothing to do.
    const QHash<QString, RemoteTask> after{
        {first.writes[0].uid,
         {first.writes[0].objectPath, QStringLiteral("e3"), *second.writes[0].icalendar}}};
    // Uses the links returned by the second run, which cover the answer it sent. The run time has
    // moved on by a minute, and that alone must not cause a write; otherwise the failed pull and
    // its answer would repeat forever.
    const TaskProjectionOutcome third =
        planTaskProjection(notes, after, second.links, collection, journal, accountID,
                           projectionProductID, runTime.addSecs(120), QTimeZone::utc());
    EXPECT_TRUE(third.writes.isEmpty());
    EXPECT_TRUE(third.failedPulls.isEmpty());
}
