#include "app/calendar/CalendarAccountEditor.h"
#include "app/services/AppLanguageState.h"
#include "tests/app/calendar/CalendarRadicaleFixture.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

namespace brivalen {
namespace {

// Servers that fail as real ones do, met by the calendar's refresh and by the account editor's
// check: a closed port, a port that takes the connection and never answers, and Radicale behind
// a certificate of a private authority this computer does not know.
class CalendarTransportFailuresTest : public test::CalendarRadicaleFixture {
protected:
    void SetUp() override
    {
        test::CalendarRadicaleFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The system's own authorities only, and a short idle time for the silent server.
        m_controller = std::make_unique<CalendarController>(*m_environment, m_keychain, [] {
            CurlHTTPClient::Policy policy;
            policy.timeout = 1;
            return std::make_shared<CurlHTTPClient>(policy);
        });
        // A port that was open and is closed again: nothing listens on it.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        m_closedPort = closed.serverPort();
        closed.close();
        // Takes connections (the system completes them) and never says a word.
        ASSERT_TRUE(m_silent.listen(QHostAddress::LocalHost));
        m_silent.pauseAccepting();
    }
    void TearDown() override
    {
        AppLanguageState::shared().setLanguage(QString());
        test::CalendarRadicaleFixture::TearDown();
    }

    struct Server {
        const char *name;
        QString address;
        QString french;
        QString english;
    };
    QList<Server> servers() const
    {
        const QString host = QUrl(s_server->baseURL()).host();
        return {
            {"closed port", QStringLiteral("https://127.0.0.1:%1/").arg(m_closedPort),
             "Le serveur ne répond pas.", "The server does not answer."},
            {"silent server", QStringLiteral("https://127.0.0.1:%1/").arg(m_silent.serverPort()),
             "Le serveur ne répond pas.", "The server does not answer."},
            {"private authority", s_server->baseURL(),
             "Le certificat de " + host +
                 " n'est pas reconnu par cet ordinateur, et Brivalen ne s'y connecte pas : c'est "
                 "aussi ce que produirait une interception. Si ce serveur est le vôtre, ajoutez "
                 "son autorité aux certificats du système, puis actualisez.",
             "The certificate of " + host +
                 " is not recognised by this computer, and Brivalen does not connect to it: an "
                 "interception would produce the same. If this server is yours, add its "
                 "authority to the system's certificates, then refresh."},
        };
    }

    quint16 m_closedPort = 0;
    QTcpServer m_silent;
};

TEST_F(CalendarTransportFailuresTest, TheRefreshTellsEachFailureInTheApplicationsLanguage)
{
    for (const QString language : {"fr", "en"}) {
        AppLanguageState::shared().setLanguage(language);
        for (const Server &server : servers()) {
            SCOPED_TRACE(std::string(server.name) + " " + language.toStdString());
            const QString expected = language == u"fr" ? server.french : server.english;
            CalendarAccount account;
            account.id = QUuid::createUuid();
            account.label = QStringLiteral("Radicale perso");
            account.server = server.address;
            account.loginName = s_server->user();
            CalDAVCollection collection = CalendarControllerFixture::collection("/alice/perso/");
            account.discovered = {collection};
            account.readPaths = {collection.path};
            account.eventWritePath = collection.path;
            EXPECT_TRUE(brivalen::test::waitForFuture(
                m_controller->addAccount(account, s_server->password())));
            wait(m_controller->refresh());
            EXPECT_EQ(m_controller->errorMessage(),
                      (language == u"fr" ? "Radicale perso : " : "Radicale perso: ") + expected);
            ASSERT_EQ(m_controller->accounts().size(), 1);
            EXPECT_EQ(m_controller->accounts().first().lastFailure, expected);
            m_controller->removeAccount(m_controller->accounts().first());
        }
    }
}

TEST_F(CalendarTransportFailuresTest,
       TheAccountEditorsCheckTellsEachFailureInTheApplicationsLanguage)
{
    for (const QString language : {"fr", "en"}) {
        AppLanguageState::shared().setLanguage(language);
        for (const Server &server : servers()) {
            SCOPED_TRACE(std::string(server.name) + " " + language.toStdString());
            const QString expected = language == u"fr" ? server.french : server.english;
            CalendarAccountEditor editor(*m_controller, std::nullopt);
            editor.show();
            editor.findChild<QLineEdit *>("calendars.editor.label")->setText("Radicale perso");
            editor.findChild<QLineEdit *>("calendars.editor.server")->setText(server.address);
            editor.findChild<QLineEdit *>("calendars.editor.login")->setText(s_server->user());
            editor.findChild<QLineEdit *>("calendars.editor.password")
                ->setText(s_server->password());
            editor.findChild<QPushButton *>("calendars.editor.check")->click();
            ASSERT_TRUE(test::waitFor([&] { return !editor.isChecking(); }));
            EXPECT_EQ(editor.failure(), expected);
            EXPECT_EQ(editor.findChild<QLabel *>("calendars.editor.failure")->text(), expected);
            EXPECT_TRUE(m_controller->accounts().isEmpty());
        }
    }
}

// A server that takes the connection and never answers: the refresh asks it once, however many
// changes wait and calendars are read, and tells it once, in the application's language, when
// the request's time runs out (made short here); the refresh is seen under way meanwhile.
TEST_F(CalendarTransportFailuresTest, ASilentServerIsAskedAndToldOncePerRefresh)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // Held open, never written to.
    QList<QTcpSocket *> held;
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            held.append(socket);
    });
    CalendarAccount account;
    account.id = QUuid::createUuid();
    account.label = QStringLiteral("Radicale perso");
    account.server = QStringLiteral("https://127.0.0.1:%1/").arg(silent.serverPort());
    account.loginName = s_server->user();
    account.discovered = {CalendarControllerFixture::collection("/alice/perso/"),
                          CalendarControllerFixture::collection("/alice/travail/")};
    account.readPaths = {"/alice/perso/", "/alice/travail/"};
    account.eventWritePath = "/alice/perso/";
    ASSERT_TRUE(test::waitForFuture(m_controller->addAccount(account, s_server->password())));
    m_controller->setVisibleMonth(m_clock->current);
    for (const QString summary : {"Un", "Deux"})
        m_controller->create(eventDraft(summary, m_clock->current.addDays(1),
                                        m_clock->current.addDays(1).addSecs(60)),
                             CalendarObject::Kind::event, account.id);
    ASSERT_TRUE(m_controller->refreshTask());
    EXPECT_TRUE(m_controller->isRefreshing());
    wait(*m_controller->refreshTask());
    EXPECT_EQ(held.size(), 1);
    EXPECT_EQ(m_controller->errorMessage(), "Radicale perso : Le serveur ne répond pas.");
    EXPECT_EQ(m_controller->accounts().first().lastFailure, "Le serveur ne répond pas.");
    EXPECT_EQ(m_controller->pendingCount(), 2);

    AppLanguageState::shared().setLanguage("en");
    wait(m_controller->refresh());
    EXPECT_EQ(held.size(), 2);
    EXPECT_EQ(m_controller->errorMessage(), "Radicale perso: The server does not answer.");
    EXPECT_EQ(m_controller->accounts().first().lastFailure, "The server does not answer.");
    qDeleteAll(held);
}

} // namespace
} // namespace brivalen
