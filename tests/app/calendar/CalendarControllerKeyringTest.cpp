#include "tests/app/calendar/CalendarControllerFixture.h"

#include "app/services/AppLanguageState.h"
#include "platform/keychain/SecretServiceKeychain.h"
#include "tests/support/KeyringSession.h"

namespace brivalen {
namespace {

// The app passwords of the accounts in the desktop keyring, read back with secret-tool.
class CalendarControllerKeyringTest : public test::CalendarControllerFixture {
protected:
    void SetUp() override
    {
        m_session = std::make_unique<test::KeyringSession>();
        if (!m_session->start()) {
            if (test::KeyringSession::isRequired())
                FAIL() << "keyring unavailable: " << m_session->error().toStdString();
            GTEST_SKIP() << "keyring unavailable: " << m_session->error().toStdString();
        }
        test::CalendarControllerFixture::SetUp();
        m_controller = std::make_unique<CalendarController>(
            *m_environment, std::make_shared<SecretServiceKeychain>());
    }
    void TearDown() override
    {
        m_controller.reset();
        m_session.reset();
    }

    // An account whose password went into the keyring, which then starts again locked, as after
    // a relaunch whose login did not unlock it; the calls made to it are watched from then on.
    CalendarAccount addAccountThenRelaunchLocked()
    {
        CalendarAccount account;
        account.id = QUuid::createUuid();
        account.label = "Radicale perso";
        account.server = "https://cal.example/";
        account.loginName = "anne";
        const CalDAVCollection collection =
            CalendarControllerFixture::collection("/cal/anne/perso/");
        account.discovered = {collection};
        account.readPaths = {collection.path};
        account.eventWritePath = collection.path;
        EXPECT_TRUE(
            brivalen::test::waitForFuture(m_controller->addAccount(account, "mot de passe")));
        m_session->stopKeyring();
        EXPECT_TRUE(m_session->startKeyring(false)) << m_session->error().toStdString();
        EXPECT_TRUE(m_session->watchCalls()) << m_session->error().toStdString();
        return account;
    }

    std::unique_ptr<test::KeyringSession> m_session;
};

TEST_F(CalendarControllerKeyringTest, PasswordsLiveInTheKeyringUnderTheAccountsLowerCaseUUID)
{
    CalendarAccount account;
    account.id = QUuid::createUuid();
    account.label = "Travail";
    account.server = "https://cal.example/";
    EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->addAccount(account, "mot de passe é")));
    const QString item = account.id.toString(QUuid::WithoutBraces).toLower();
    EXPECT_EQ(
        m_session->secretTool({"lookup", "service", "eu.orvask.brivalen.caldav", "account", item}),
        QByteArray("mot de passe é"));

    EXPECT_TRUE(brivalen::test::waitForFuture(
        m_controller->updateAccount(account, QStringLiteral("nouveau"))));
    EXPECT_EQ(m_session->itemCount({"service", "eu.orvask.brivalen.caldav"}), 1);
    EXPECT_EQ(m_controller->credentials().password(account.id), QStringLiteral("nouveau"));
    EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->updateAccount(account, std::nullopt)));
    EXPECT_EQ(m_controller->credentials().password(account.id), QStringLiteral("nouveau"));

    CalendarAccount other = account;
    other.id = QUuid::createUuid();
    EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->addAccount(other, "autre")));
    EXPECT_EQ(m_session->itemCount({"service", "eu.orvask.brivalen.caldav"}), 2);
    m_controller->removeAccount(account);
    EXPECT_EQ(m_session->itemCount({"service", "eu.orvask.brivalen.caldav"}), 1);
    EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->reset()));
    EXPECT_EQ(m_session->itemCount({"service", "eu.orvask.brivalen.caldav"}), 0);
}

// After a relaunch whose keyring stayed locked, the refresh asks it to unlock and, nobody being
// there to answer, says the keyring is locked: the server refused nothing.
TEST_F(CalendarControllerKeyringTest, ALockedKeyringIsToldAsSuchNeverAsARefusedPassword)
{
    addAccountThenRelaunchLocked();
    ASSERT_FALSE(HasFailure());

    for (const QString language : {"fr", "en"}) {
        SCOPED_TRACE(language.toStdString());
        AppLanguageState::shared().setLanguage(language);
        const QString locked =
            language == u"fr"
                ? "Le trousseau du système est verrouillé. Déverrouillez-le (en ouvrant votre "
                  "session ou dans le gestionnaire de mots de passe), puis réessayez."
                : "The system keyring is locked. Unlock it (by logging in to your session or in "
                  "the password manager), then try again.";
        wait(m_controller->refresh());
        EXPECT_EQ(m_controller->errorMessage(),
                  (language == u"fr" ? "Radicale perso : " : "Radicale perso: ") + locked);
        EXPECT_EQ(m_controller->accounts().first().lastFailure, locked);
    }
    AppLanguageState::shared().setLanguage(QString());
    EXPECT_TRUE(m_session->hasSeenCall("Unlock")) << m_session->error().toStdString();
}

// One click on "Actualiser" with a locked keyring asks it to unlock once, whatever the refresh
// would send and read; the refresh ends there, saying the keyring is locked, once.
TEST_F(CalendarControllerKeyringTest, ALockedKeyringIsAskedOncePerRefresh)
{
    const CalendarAccount account = addAccountThenRelaunchLocked();
    ASSERT_FALSE(HasFailure());
    const QString locked = "Le trousseau du système est verrouillé. Déverrouillez-le (en ouvrant "
                           "votre session ou dans le gestionnaire de mots de passe), puis "
                           "réessayez.";

    // Two changes wait to be sent, before and after the calendar is read.
    m_controller->setVisibleMonth(m_clock->current);
    for (const QString summary : {"Un", "Deux"})
        m_controller->create(eventDraft(summary, m_clock->current.addDays(1),
                                        m_clock->current.addDays(1).addSecs(60)),
                             CalendarObject::Kind::event, account.id);
    for (int refresh = 1; refresh <= 2; ++refresh) {
        SCOPED_TRACE(refresh);
        wait(m_controller->refresh());
        EXPECT_EQ(m_session->callCount("Unlock"), refresh);
        EXPECT_EQ(m_controller->errorMessage(), "Radicale perso : " + locked);
        EXPECT_EQ(m_controller->accounts().first().lastFailure, locked);
        EXPECT_EQ(m_controller->pendingCount(), 2);
    }
}

} // namespace
} // namespace brivalen
