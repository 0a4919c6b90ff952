#include "core/caldav/CalendarFeed.h"
#include "core/caldav/JournalTaskProjection.h"
#include "core/caldav/JournalTaskProjectionRun.h"
#include "core/calendar/CalendarObject.h"
#include "core/calendar/CalendarObjectDraft.h"
#include "core/calendar/ICalendarResource.h"
#include "core/journal/JournalEntryStore.h"
#include "core/net/SyncError.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/core/caldav/CalDAVServerFixture.h"
#include "tests/core/caldav/LibicalReading.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brivalen;
using test::CalDAVTestServer;

namespace {

const QString productID = QStringLiteral("-//Orvask//Brivalen 1.0//FR");

class CalendarFeedRadicaleTest
    : public test::CalDAVServerFixture<CalDAVTestServer::Kind::radicale> {
protected:
    // A fresh collection per test: "<user>/<name>/".
    CalDAVCollection makeCollection(const QString &name, const QStringList &components)
    {
        EXPECT_EQ(server().makeCalendar(name, components), 201);
        CalendarFeed::Outcome outcome;
        for (const CalDAVCollection &collection : feed().discoverCollections(outcome)) {
            if (collection.path == u'/' + server().user() + u'/' + name + u'/')
                return collection;
        }
        ADD_FAILURE() << "collection not discovered";
        return {};
    }

    static CalendarInterval window()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        return {now.addDays(-30), now.addDays(30)};
    }
};

CalendarPendingWrite saveWrite(const CalDAVCollection &collection, const QString &uid,
                               const QByteArray &data, std::optional<QString> base = {},
                               bool creation = true)
{
    CalendarPendingWrite write;
    write.id = QUuid::createUuid();
    write.collectionPath = collection.path;
    write.objectPath = CalDAVRequests::objectPath(collection.path, uid);
    write.uid = uid;
    write.icalendar = data;
    write.baseETag = std::move(base);
    write.isCreation = creation;
    write.queuedAt = QDateTime::currentDateTimeUtc();
    return write;
}

QByteArray radicaleTodo(const QString &uid, const QString &summary)
{
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tests//FR\r\nBEGIN:VTODO\r\nUID:" + uid +
            "\r\nDTSTAMP:20240301T100000Z\r\nSUMMARY:" + summary +
            "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
        .toUtf8();
}

} // namespace

TEST_F(CalendarFeedRadicaleTest, DiscoveryFromTheServerAddressAlone)
{
    makeCollection(QStringLiteral("discovery"), {QStringLiteral("VEVENT")});
    CalendarFeed::Outcome outcome;
    // The well-known address redirects to "/", on the same origin.
    const QList<CalDAVCollection> collections = feed().discoverCollections(outcome);
    bool sawReadOnly = false;
    for (const CalDAVCollection &collection : collections) {
        if (collection.path == u'/' + server().user() + QStringLiteral("/readonly/")) {
            sawReadOnly = true;
            EXPECT_FALSE(collection.isWritable);
        }
        if (collection.path.endsWith(QStringLiteral("/discovery/"))) {
            EXPECT_TRUE(collection.isWritable);
            EXPECT_EQ(collection.components, QSet<QString>{QStringLiteral("VEVENT")});
            EXPECT_TRUE(collection.syncToken.has_value());
        }
    }
    EXPECT_TRUE(sawReadOnly);
    EXPECT_GE(outcome.requestCount, 4);
}

TEST_F(CalendarFeedRadicaleTest, WritesRefusedByRightsOrUIDAreRefusalsNotRevokedPasswords)
{
    const CalDAVCollection tasks =
        makeCollection(QStringLiteral("refusals"), {QStringLiteral("VTODO")});
    const CalDAVCollection readOnly{
        u'/' + server().user() + QStringLiteral("/readonly/"), {}, {}, {}, false, {}, {}};
    CalendarFeed::Outcome outcome;
    EXPECT_EQ(
        feed().send(saveWrite(readOnly, QStringLiteral("r1"), radicaleTodo("r1", "x")), outcome),
        CalendarFeed::WriteOutcome::refused(403));

    const CalendarFeed::WriteOutcome first =
        feed().send(saveWrite(tasks, QStringLiteral("same"), radicaleTodo("same", "un")), outcome);
    EXPECT_EQ(first.outcomeCase, CalendarFeed::WriteOutcome::Case::written);
    CalendarPendingWrite clash =
        saveWrite(tasks, QStringLiteral("same"), radicaleTodo("same", "deux"));
    clash.objectPath = tasks.path + QStringLiteral("other.ics");
    EXPECT_EQ(feed().send(clash, outcome), CalendarFeed::WriteOutcome::refused(409));

    // An update against a stale ETag is a conflict carrying the server's copy.
    const CalendarPendingWrite stale =
        saveWrite(tasks, QStringLiteral("same"), radicaleTodo("same", "trois"),
                  QStringLiteral("stale"), false);
    const CalendarFeed::WriteOutcome conflict = feed().send(stale, outcome);
    EXPECT_EQ(conflict.outcomeCase, CalendarFeed::WriteOutcome::Case::conflicted);
    EXPECT_TRUE(conflict.serverCopy->contains("SUMMARY:un"));
    EXPECT_EQ(conflict.etag, first.etag);
}

TEST_F(CalendarFeedRadicaleTest, RefreshReadsEncodedNamesOverridesAndFoldedText)
{
    const CalDAVCollection mixed = makeCollection(QStringLiteral("mixed"), {});
    const QString summary = QString(40, u'é') + QStringLiteral(" 日本語 ") + QString(30, u'ü');
    const QByteArray series =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tests//FR\r\nBEGIN:VEVENT\r\nUID:serie\r\n"
        "DTSTAMP:20240301T100000Z\r\nDTSTART:" +
        ICalendarDate::utcText(QDateTime::currentDateTimeUtc().addDays(1)).toUtf8() +
        "\r\nRRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:Série\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:"
        "serie\r\n"
        "DTSTAMP:20240301T100000Z\r\nRECURRENCE-ID:" +
        ICalendarDate::utcText(QDateTime::currentDateTimeUtc().addDays(2)).toUtf8() +
        "\r\nDTSTART:" +
        ICalendarDate::utcText(QDateTime::currentDateTimeUtc().addDays(2)).toUtf8() +
        "\r\nSUMMARY:Exception\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    CalendarFeed::Outcome outcome;
    CalendarPendingWrite named = saveWrite(mixed, QStringLiteral("n"), radicaleTodo("n", summary));
    named.objectPath = mixed.path + QStringLiteral("a#b%c é.ics");
    EXPECT_EQ(feed().send(named, outcome).outcomeCase, CalendarFeed::WriteOutcome::Case::written);
    EXPECT_EQ(feed().send(saveWrite(mixed, QStringLiteral("serie"), series), outcome).outcomeCase,
              CalendarFeed::WriteOutcome::Case::written);

    const QList<CalendarCollectionCache> full =
        feed().refresh({mixed}, {}, window(), true, outcome);
    ASSERT_EQ(full.size(), 1);
    EXPECT_TRUE(outcome.anomalies.isEmpty()) << outcome.anomalies.join(u'\n').toStdString();
    EXPECT_TRUE(full[0].unreadable.isEmpty());
    CalendarCache cache{1, QUuid::createUuid(), full, {}, {}};
    QStringList summaries;
    for (const CalendarCache::PathObject &pair : cache.allObjects())
        summaries << pair.path + u' ' + pair.object.summary().value_or(QString());
    summaries.sort();
    EXPECT_EQ(summaries, (QStringList{mixed.path + QStringLiteral("a#b%c é.ics ") + summary,
                                      mixed.path + QStringLiteral("serie.ics Exception"),
                                      mixed.path + QStringLiteral("serie.ics Série")}));

    // Incremental: one change since the token.
    CalendarPendingWrite edit = named;
    edit.icalendar = radicaleTodo("n", QStringLiteral("modifiée"));
    edit.isCreation = false;
    edit.baseETag.reset();
    feed().send(edit, outcome);
    CalendarCollectionCache before = full[0];
    CalDAVCollection current = mixed;
    CalendarFeed::Outcome sync;
    const QList<CalendarCollectionCache> incremental =
        feed().refresh({current}, cache, window(), false, sync);
    EXPECT_EQ(sync.requestCount, 2); // the sync-collection REPORT and one multiget
    EXPECT_NE(incremental[0].collection.syncToken, before.collection.syncToken);

    // A token the server no longer knows is answered by a full reload, without anomaly.
    cache.collections[0].collection.syncToken = QStringLiteral("http://radicale.org/ns/sync/bogus");
    CalendarFeed::Outcome bogus;
    const QList<CalendarCollectionCache> reloaded =
        feed().refresh({current}, cache, window(), false, bogus);
    EXPECT_TRUE(bogus.anomalies.isEmpty());
    EXPECT_EQ(reloaded[0].objects.size(), 2);
}

TEST_F(CalendarFeedRadicaleTest, ProjectingCompletingAndRefreshingGivesExactlyTheExpectedWrites)
{
    const CalDAVCollection tasks =
        makeCollection(QStringLiteral("journal"), {QStringLiteral("VTODO")});
    QTemporaryDir vault;
    const JournalEntryStore journal(vault.path(), std::make_shared<Sha256ChecksumProvider>());
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = QDateTime(QDate(2024, 3, 5), QTime(10, 0), QTimeZone::utc());
    fields.text = QStringLiteral("# Appeler *Léa*\n\nau sujet du devis");
    JournalKnowledge knowledge;
    knowledge.status = JournalKnowledgeStatus::inbox;
    knowledge.dueAt = QDateTime(QDate(2024, 3, 20), QTime(9, 0), QTimeZone::utc());
    fields.knowledge = knowledge;
    journal.createEntry(fields);

    const QUuid accountID = QUuid::createUuid();
    CalendarCache cache = CalendarCache::empty(accountID);
    CalendarOutbox outbox;
    JournalTaskLinks links;
    links.retarget(accountID, tasks.path);
    QDateTime clock(QDate(2024, 3, 10), QTime(8, 0), QTimeZone::utc());
    qint64 pulled = 0;

    // One refresh of the controller: refresh the cache, project, push the outbox.
    const auto refresh = [&]() -> qsizetype {
        clock = clock.addSecs(3600);
        CalendarFeed::Outcome outcome;
        cache.collections = feed().refresh({tasks}, cache, window(), false, outcome);
        EXPECT_TRUE(outcome.anomalies.isEmpty());
        QSet<QUuid> gone;
        const QList<TaskProjectionNote> notes = taskProjectionNotes(journal, &gone);
        const TaskProjectionOutcome projection =
            planTaskProjection(notes, remoteTasks(cache), links, tasks.path, journal, accountID,
                               productID, clock, QTimeZone::utc(), gone);
        EXPECT_TRUE(projection.failedPulls.isEmpty());
        pulled += projection.pulled;
        links = projection.links;
        for (CalendarPendingWrite write : projection.writes)
            outbox.enqueue(write);
        for (const CalendarPendingWrite &write : outbox.pending()) {
            if (write.icalendar) {
                EXPECT_EQ(test::libicalProblems(*write.icalendar), QStringList());
            }
            CalendarFeed::Outcome sent;
            const CalendarFeed::WriteOutcome result = feed().send(write, sent);
            EXPECT_EQ(result.outcomeCase, CalendarFeed::WriteOutcome::Case::written);
            outbox.remove(write.id);
        }
        return projection.writes.size();
    };

    EXPECT_EQ(refresh(), 1); // the creation
    EXPECT_EQ(refresh(), 0); // Radicale's own form of the to-do is not a change
    EXPECT_EQ(refresh(), 0);

    // The to-do is completed on the server.
    CalendarFeed::Outcome outcome;
    cache.collections = feed().refresh({tasks}, cache, window(), false, outcome);
    const QHash<QString, RemoteTask> remotes = remoteTasks(cache);
    ASSERT_EQ(remotes.size(), 1);
    const RemoteTask remote = remotes.begin().value();
    ICalendarComponent calendar = ICalendar::parse(remote.icalendar);
    for (ICalendarComponent &child : calendar.children) {
        if (child.name == u"VTODO") {
            CalendarObject object{child};
            object.setStatus(JournalKnowledgeStatus::done, clock);
            child = object.component;
        }
    }
    CalendarPendingWrite completion =
        saveWrite(tasks, remotes.begin().key(), ICalendar::serialize(calendar), remote.etag, false);
    completion.objectPath = remote.objectPath;
    EXPECT_EQ(feed().send(completion, outcome).outcomeCase,
              CalendarFeed::WriteOutcome::Case::written);

    EXPECT_EQ(refresh(), 0); // read back into the note
    EXPECT_EQ(pulled, 1);
    const QList<TaskProjectionNote> notes = taskProjectionNotes(journal);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].header.knowledge->status, JournalKnowledgeStatus::done);
    EXPECT_EQ(notes[0].header.text, fields.text);
    EXPECT_EQ(refresh(), 1); // the note's new revision, once
    EXPECT_EQ(refresh(), 0);
    EXPECT_EQ(refresh(), 0);
    EXPECT_EQ(pulled, 1);
    EXPECT_TRUE(outbox.writes.isEmpty());
}

// A title, a place and notes holding commas and semicolons, written as the event form writes
// them, come back whole from Radicale, which keeps only the first of a title's unescaped commas.
TEST_F(CalendarFeedRadicaleTest, CommasOfWrittenTextsComeBackWhole)
{
    const CalDAVCollection events = makeCollection(QStringLiteral("vacances"), {"VEVENT"});
    CalendarObject::Draft draft;
    draft.summary = QStringLiteral("Vacances (curl, plusieurs jours)");
    draft.location = QStringLiteral("Annecy, Haute-Savoie; chalet");
    draft.details = QStringLiteral("Skis, bâtons\nGants; bonnets");
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(2);
    draft.start = ICalendarDate::makeUTC(start);
    draft.end = ICalendarDate::makeUTC(start.addSecs(3600));
    const CalendarObject event = CalendarObject::Draft::makeObject(
        CalendarObject::Kind::event, QStringLiteral("vacances"), draft, start);
    const QByteArray written =
        ICalendar::serialize(ICalendar::calendar(event.component, std::nullopt, productID));
    CalendarFeed::Outcome outcome;
    ASSERT_EQ(feed().send(saveWrite(events, QStringLiteral("vacances"), written), outcome)
                  .outcomeCase,
              CalendarFeed::WriteOutcome::Case::written);
    const QList<CalendarCollectionCache> read =
        feed().refresh({events}, {}, window(), true, outcome);
    ASSERT_EQ(read.size(), 1);
    ASSERT_EQ(read[0].objects.size(), 1);
    const QList<CalendarObject> objects = read[0].objects[0].calendarObjects();
    ASSERT_EQ(objects.size(), 1);
    EXPECT_EQ(objects[0].summary(), draft.summary);
    EXPECT_EQ(objects[0].location(), draft.location);
    EXPECT_EQ(objects[0].details(), draft.details);
}
