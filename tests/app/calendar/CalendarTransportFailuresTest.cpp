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
// The silent server is given up on after a second of silence; every other server, which answers
// or refuses at once, keeps the usual idle time, however busy the machine.
class SilentServerGivenUp final : public HTTPClient {
public:
    explicit SilentServerGivenUp(quint16 silentPort)
        : m_silentPort(silentPort), m_short(shortPolicy()), m_usual(CurlHTTPClient::Policy{})
    {
    }
    HTTPResponse send(const HTTPRequest &request, const CancellationCheck &cancelled) override
    {
        return chosen(request).send(request, cancelled);
    }
    HTTPResponse download(const HTTPRequest &request, const QString &destination,
                          const CancellationCheck &cancelled) override
    {
        return chosen(request).download(request, destination, cancelled);
    }
    HTTPResponse sendStreaming(const HTTPRequest &request, const BodyReceiver &receiver,
                               const CancellationCheck &cancelled) override
    {
        return chosen(request).sendStreaming(request, receiver, cancelled);
    }

private:
    static CurlHTTPClient::Policy shortPolicy()
    {
        CurlHTTPClient::Policy policy;
        policy.timeout = 1;
        return policy;
    }
    HTTPClient &chosen(const HTTPRequest &request)
    {
        return request.url.port() == m_silentPort ? static_cast<HTTPClient &>(m_short) : m_usual;
    }
    quint16 m_silentPort;
    CurlHTTPClient m_short;
    CurlHTTPClient m_usual;
};

class CalendarTransportFailuresTest : public test::CalendarRadicaleFixture {
protected:
    void SetUp() override
    {
        test::CalendarRadicaleFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A port that was open and is closed again: nothing listens on it.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        m_closedPort = closed.serverPort();
        closed.close();
        // Takes connections (the system completes them) and never says a word.
        ASSERT_TRUE(m_silent.listen(QHostAddress::LocalHost));
        m_silent.pauseAccepting();
        // The system's own authorities only.
        m_controller = std::make_unique<CalendarController>(
            *m_environment, m_keychain,
            [port = m_silent.serverPort()] { return std::make_shared<SilentServerGivenUp>(port); });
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

// The account editor's check against a server that takes the connection and never answers: one
// request is sent, for a new account with its typed password as for a saved one whose password
// comes from the keyring, and once its time runs out (made short here) the sheet says so in words
// and the check is over.
TEST_F(CalendarTransportFailuresTest, TheAccountEditorsCheckAsksASilentServerOnceAndSaysSo)
{
    QTcpServer &silent = m_silent;
    silent.resumeAccepting();
    QList<QTcpSocket *> held;
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            held.append(socket);
    });
    CalendarAccount saved;
    saved.id = QUuid::createUuid();
    saved.label = QStringLiteral("Radicale perso");
    saved.server = QStringLiteral("https://127.0.0.1:%1/").arg(silent.serverPort());
    saved.loginName = s_server->user();
    ASSERT_TRUE(test::waitForFuture(m_controller->addAccount(saved, s_server->password())));

    for (const std::optional<CalendarAccount> &account :
         {std::optional<CalendarAccount>(), std::optional<CalendarAccount>(saved)}) {
        SCOPED_TRACE(account ? "saved account" : "new account");
        const qsizetype before = held.size();
        CalendarAccountEditor editor(*m_controller, account);
        editor.show();
        if (!account) {
            editor.findChild<QLineEdit *>("calendars.editor.label")->setText("Radicale perso");
            editor.findChild<QLineEdit *>("calendars.editor.server")->setText(saved.server);
            editor.findChild<QLineEdit *>("calendars.editor.login")->setText(s_server->user());
            editor.findChild<QLineEdit *>("calendars.editor.password")
                ->setText(s_server->password());
        }
        auto *check = editor.findChild<QPushButton *>("calendars.editor.check");
        ASSERT_TRUE(check->isEnabled());
        check->click();
        EXPECT_TRUE(editor.isChecking());
        EXPECT_FALSE(editor.findChild<QWidget *>("calendars.editor.checking")->isHidden());
        ASSERT_TRUE(test::waitFor([&] { return !editor.isChecking(); }));
        EXPECT_EQ(held.size() - before, 1);
        EXPECT_EQ(editor.failure(), "Le serveur ne répond pas.");
        EXPECT_EQ(editor.findChild<QLabel *>("calendars.editor.failure")->text(),
                  "Le serveur ne répond pas.");
        EXPECT_TRUE(editor.findChild<QWidget *>("calendars.editor.checking")->isHidden());
        EXPECT_TRUE(check->isEnabled());
    }
    ASSERT_EQ(m_controller->accounts().size(), 1);
    EXPECT_FALSE(m_controller->accounts().first().lastFailure);
    qDeleteAll(held);
}

// A server that takes the connection and never answers: the refresh asks it once, however many
// changes wait and calendars are read, and tells it once, in the application's language, when
// the request's time runs out (made short here); the refresh is seen under way meanwhile.
TEST_F(CalendarTransportFailuresTest, ASilentServerIsAskedAndToldOncePerRefresh)
{
    // The fixture's silent server, taking its connections this time: held open, never written to.
    QTcpServer &silent = m_silent;
    silent.resumeAccepting();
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
