#include "tests/app/calendar/CalendarRadicaleFixture.h"

#include "core/caldav/CalDAVRequests.h"

namespace brivalen {
namespace {

using test::CalDAVTestServer;

// The controller against a real CalDAV server: Radicale on loopback over TLS.
class CalendarControllerRadicaleTest : public test::CalendarRadicaleFixture {
protected:
    QList<CalDAVCollection> check(const QString &password)
    {
        auto future = m_controller->checkAccount(s_server->baseURL(), s_server->user(), password);
        EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 30000));
        return future.result();
    }

    CalendarOccurrence occurrenceTitled(const QString &summary)
    {
        for (const CalendarOccurrence &occurrence :
             m_controller->occurrences() + m_controller->tasks())
            if (occurrence.object.summary() == summary)
                return occurrence;
        ADD_FAILURE() << "no occurrence " << summary.toStdString();
        return {};
    }
};

TEST_F(CalendarControllerRadicaleTest, WritesReachTheServerAndConflictsAreSettledEitherWay)
{
    const QString name = "e2e-" + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    ASSERT_EQ(s_server->makeCalendar(name, {"VEVENT", "VTODO"}), 201);
    try {
        check("wrong password");
        ADD_FAILURE() << "accepted";
    } catch (...) {
        EXPECT_EQ(CalendarController::failureMessage(std::current_exception()),
                  "Mot de passe refusé. Créez un mot de passe d'application et saisissez-le à "
                  "nouveau.");
    }
    const QList<CalDAVCollection> found = check(s_server->password());
    const QString mine = "/" + s_server->user() + "/" + name + "/";
    const QString readonly = "/" + s_server->user() + "/readonly/";
    CalendarAccount account;
    account.id = QUuid::createUuid();
    account.label = "Radicale";
    account.server = s_server->baseURL();
    account.loginName = s_server->user();
    account.discovered = found;
    account.readPaths = {mine, readonly};
    account.eventWritePath = mine;
    account.taskWritePath = mine;
    m_controller->addAccount(account, s_server->password());
    m_controller->setCalendar(GregorianCalendar(QTimeZone::utc()));
    m_controller->setVisibleMonth(m_clock->current);
    wait(m_controller->refresh());
    EXPECT_FALSE(m_controller->errorMessage().has_value())
        << m_controller->errorMessage()->toStdString();

    // Nothing new may go to the read-only collection.
    for (const auto &target : m_controller->creationTargets(CalendarObject::Kind::event))
        EXPECT_NE(target.collection.path, readonly);
    EXPECT_THROW(
        m_controller->create(eventDraft("Non", m_clock->current, m_clock->current.addSecs(60)),
                             CalendarObject::Kind::event, account.id, readonly),
        CalendarWriteRefusal);

    // Create, edit, move.
    const QDateTime start = m_clock->current.addDays(1);
    const QString path = m_controller->create(eventDraft("Réunion", start, start.addSecs(3600)),
                                              CalendarObject::Kind::event, account.id);
    settle();
    EXPECT_EQ(curl("GET", path).first, 200);
    CalendarObject::Draft edited =
        CalendarObject::Draft::fromObject(occurrenceTitled("Réunion").object);
    edited.summary = "Bilan";
    m_controller->update(occurrenceTitled("Réunion"), edited);
    settle();
    EXPECT_TRUE(curl("GET", path).second.contains("SUMMARY:Bilan"));
    m_controller->reschedule(occurrenceTitled("Bilan"), {start.addSecs(7200), start.addSecs(9000)});
    settle();
    EXPECT_EQ(m_controller->pendingCount(), 0);
    EXPECT_EQ(occurrenceTitled("Bilan").start, start.addSecs(7200));

    // Another client changes it: my edit meets a 412, and the server's version is kept.
    QByteArray theirs = curl("GET", path).second;
    theirs.replace("SUMMARY:Bilan", "SUMMARY:Leur version");
    EXPECT_LT(curl("PUT", path, theirs).first, 300);
    CalendarObject::Draft mineDraft =
        CalendarObject::Draft::fromObject(occurrenceTitled("Bilan").object);
    mineDraft.summary = "Ma version";
    m_controller->update(occurrenceTitled("Bilan"), mineDraft);
    settle();
    ASSERT_EQ(m_controller->conflicts().size(), 1);
    EXPECT_TRUE(m_controller->conflicts().first().serverCopy->contains("Leur version"));
    m_controller->keepServer(m_controller->conflicts().first());
    settle();
    EXPECT_TRUE(m_controller->conflicts().isEmpty());
    EXPECT_TRUE(curl("GET", path).second.contains("SUMMARY:Leur version"));
    EXPECT_EQ(occurrenceTitled("Leur version").path, path);

    // Again, and this time mine wins.
    theirs = curl("GET", path).second;
    theirs.replace("SUMMARY:Leur version", "SUMMARY:Encore eux");
    EXPECT_LT(curl("PUT", path, theirs).first, 300);
    mineDraft = CalendarObject::Draft::fromObject(occurrenceTitled("Leur version").object);
    mineDraft.summary = "Ma version";
    m_controller->update(occurrenceTitled("Leur version"), mineDraft);
    settle();
    ASSERT_EQ(m_controller->conflicts().size(), 1);
    m_controller->keepMine(m_controller->conflicts().first());
    settle();
    wait(m_controller->refresh());
    EXPECT_TRUE(m_controller->conflicts().isEmpty());
    EXPECT_TRUE(curl("GET", path).second.contains("SUMMARY:Ma version"));

    // A task is ticked done on the server.
    CalendarObject::Draft task;
    task.summary = "Appeler";
    task.due = ICalendarDate::makeUTC(start);
    const QString taskPath = m_controller->create(task, CalendarObject::Kind::task, account.id);
    settle();
    m_controller->setStatus(occurrenceTitled("Appeler"), JournalKnowledgeStatus::done);
    settle();
    EXPECT_TRUE(curl("GET", taskPath).second.contains("STATUS:COMPLETED"));

    // Delete.
    m_controller->deleteOccurrence(occurrenceTitled("Ma version"));
    settle();
    EXPECT_EQ(curl("GET", path).first, 404);
    EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
}

} // namespace
} // namespace brivalen
