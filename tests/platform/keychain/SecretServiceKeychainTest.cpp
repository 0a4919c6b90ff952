#include "platform/keychain/SecretServiceKeychain.h"

#include "core/caldav/CalendarCredentialStore.h"
#include "core/sync/NextcloudAccountStore.h"
#include "tests/support/KeyringSession.h"
#include "tests/support/ScopedEnvironment.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace brivalen {
namespace {

const QString nextcloudService = NextcloudAccountStore::defaultService();
const QString caldavService = CalendarCredentialStore::defaultService();

NextcloudAccount pairedAccount(const QString &server)
{
    NextcloudAccount value;
    value.server = QUrl(server);
    value.loginName = "alice";
    value.remoteRoot = "/Brivalen";
    value.pairedAt = QDateTime(QDate(2025, 2, 1), QTime(10, 0), QTimeZone::utc());
    return value;
}

// The files under a folder whose bytes hold the text.
QStringList filesHoldingText(const QString &folder, const QByteArray &text)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            found.append(file.fileName());
    }
    return found;
}

using KeychainCalls = std::vector<std::pair<const char *, std::function<void()>>>;

// Each call fails with a keyring error of the reason, said in words that begin with the text.
void expectKeyringErrors(const KeychainCalls &calls, KeychainError::Reason reason,
                         const QString &words)
{
    for (const auto &[name, call] : calls) {
        try {
            call();
            ADD_FAILURE() << name << ": no error";
        } catch (const KeychainError &error) {
            EXPECT_EQ(error.reason(), reason) << name << ": " << error.what();
            EXPECT_TRUE(error.description().startsWith(words)) << name;
        }
    }
}

class SecretServiceKeychainTest : public ::testing::Test {
protected:
    void SetUp() override { BRIVALEN_START_KEYRING_SESSION(session); }

    test::KeyringSession session;
    std::shared_ptr<SecretServiceKeychain> keychain;

    std::shared_ptr<SecretServiceKeychain> open()
    {
        if (!keychain)
            keychain = std::make_shared<SecretServiceKeychain>();
        return keychain;
    }
};

TEST_F(SecretServiceKeychainTest, TwoPairingsLeaveOneItemAndDisconnectingNone)
{
    QTemporaryDir sync;
    const NextcloudAccountStore store(sync.filePath("Sync/account.json"), open());
    const NextcloudAccount first = pairedAccount("https://cloud.example.org");
    NextcloudAccount second = first;
    second.server = QUrl("https://other.example.org");

    EXPECT_EQ(store.readPassword(first), std::nullopt);
    store.save(first);
    store.savePassword("app-password-one-8a1f", first);
    store.save(second);
    store.savePassword("app-password-two-7c2e", second);

    EXPECT_EQ(session.itemCount({"service", nextcloudService}), 1);
    EXPECT_EQ(session.secretTool({"lookup", "service", nextcloudService, "account",
                                  "alice@https://other.example.org"}),
              QByteArray("app-password-two-7c2e"));
    EXPECT_EQ(store.readPassword(second), QStringLiteral("app-password-two-7c2e"));
    EXPECT_EQ(store.readPassword(first), std::nullopt);

    // Neither the sync folder nor anything the keyring keeps in its home holds the password.
    EXPECT_EQ(filesHoldingText(sync.path(), "app-password-two-7c2e"), QStringList());
    EXPECT_EQ(filesHoldingText(session.home(), "app-password-two-7c2e"), QStringList());

    store.remove();
    EXPECT_EQ(session.itemCount({"service", nextcloudService}), 0);
    EXPECT_EQ(store.readPassword(second), std::nullopt);
    EXPECT_FALSE(QFile::exists(store.fileURL()));
    store.deletePasswords(); // nothing left: no error
}

TEST_F(SecretServiceKeychainTest, CalendarPasswordsAreItemsOfTheirAccounts)
{
    const CalendarCredentialStore store(open());
    const QUuid first = QUuid::fromString(QStringLiteral("0B6E6F2C-9A2D-4C1E-8F3B-5D7A1E2C3B4D"));
    const QUuid second = QUuid::createUuid();

    EXPECT_EQ(store.password(first), std::nullopt);
    store.save("premier", first);
    store.save(QStringLiteral("clé ünïcødé ✓"), first);
    store.save(QString(), second);
    EXPECT_EQ(session.itemCount({"service", caldavService}), 2);
    EXPECT_EQ(session.itemCount(
                  {"service", caldavService, "account", "0b6e6f2c-9a2d-4c1e-8f3b-5d7a1e2c3b4d"}),
              1);
    EXPECT_EQ(session.secretTool({"lookup", "service", caldavService, "account",
                                  "0b6e6f2c-9a2d-4c1e-8f3b-5d7a1e2c3b4d"}),
              QStringLiteral("clé ünïcødé ✓").toUtf8());
    EXPECT_EQ(store.password(first), QStringLiteral("clé ünïcødé ✓"));
    EXPECT_EQ(store.password(second), QString(""));

    // An item stored under the upper-case text of the UUID is not the account's.
    store.deletePassword(first);
    open()->add(caldavService, "0B6E6F2C-9A2D-4C1E-8F3B-5D7A1E2C3B4D", "upper");
    EXPECT_EQ(store.password(first), std::nullopt);
    store.deletePassword(first);

    // Another service is left alone by erasing every calendar password.
    open()->add(nextcloudService, "alice@https://h", "kept");
    store.deleteAll();
    EXPECT_EQ(session.itemCount({"service", caldavService}), 0);
    EXPECT_EQ(open()->read(nextcloudService, "alice@https://h"), QByteArray("kept"));
}

// A suite of its own, and so a process of its own: libsecret keeps a hold on the session bus of a
// keyring that went away, which a later test on a new bus would be handed.
class SecretServiceKeychainRestartTest : public SecretServiceKeychainTest {};

TEST_F(SecretServiceKeychainRestartTest, AKeyringThatStopsIsSaidInWordsAndFoundAgainWhenItComesBack)
{
    open()->add(nextcloudService, "alice@https://h", "avant");
    ASSERT_EQ(open()->read(nextcloudService, "alice@https://h"), QByteArray("avant"));

    // Stopped: every call says that the service does not answer, in words.
    session.stopKeyring();
    expectKeyringErrors(
        {
            {"read", [&] { open()->read(nextcloudService, "alice@https://h"); }},
            {"add", [&] { open()->add(nextcloudService, "alice@https://h", "x"); }},
            {"delete", [&] { open()->deleteItem(nextcloudService, "alice@https://h"); }},
            {"delete all", [&] { open()->deleteItems(caldavService); }},
        },
        KeychainError::Reason::serviceUnavailable,
        QStringLiteral("Le service de trousseau du système ne répond pas."));

    // Started again: the same keychain finds it, with what it kept, without a restart.
    ASSERT_TRUE(session.startKeyring()) << session.error().toStdString();
    EXPECT_EQ(open()->read(nextcloudService, "alice@https://h"), QByteArray("avant"));
    open()->add(nextcloudService, "alice@https://h", "après");
    EXPECT_EQ(
        session.secretTool({"lookup", "service", nextcloudService, "account", "alice@https://h"}),
        QByteArray("après"));

    // A restart between two calls, with no failed call to notice it, is found again too.
    session.stopKeyring();
    ASSERT_TRUE(session.startKeyring()) << session.error().toStdString();
    EXPECT_EQ(open()->read(nextcloudService, "alice@https://h"), QByteArray("après"));
}

// A suite of its own: its keyring stays locked for the rest of the process.
class SecretServiceKeychainLockedTest : public SecretServiceKeychainTest {};

TEST_F(SecretServiceKeychainLockedTest, ALockedKeyringIsSaidInWordsAndNeverTakenForAnEmptyOne)
{
    open()->add(nextcloudService, "alice@https://h", "gardé");
    open()->add(caldavService, "c1", "calendrier");
    ASSERT_TRUE(session.lockKeyring()) << session.error().toStdString();

    // Reading, storing and deleting a kept password each say that the keyring is locked: none
    // answers as if there were no password, none drops one in silence.
    expectKeyringErrors(
        {
            {"read", [&] { open()->read(nextcloudService, "alice@https://h"); }},
            {"add", [&] { open()->add(nextcloudService, "alice@https://h", "x"); }},
            {"delete", [&] { open()->deleteItem(nextcloudService, "alice@https://h"); }},
            {"delete all", [&] { open()->deleteItems(caldavService); }},
        },
        KeychainError::Reason::locked, QStringLiteral("Le trousseau du système est verrouillé."));
    EXPECT_EQ(session.itemCount({"service", nextcloudService}), 1);
    EXPECT_EQ(session.itemCount({"service", caldavService}), 1);
    // What the keyring does not hold is still nothing.
    EXPECT_EQ(open()->read(nextcloudService, "bob@https://h"), std::nullopt);
}

// A suite of its own: its keyring starts locked, as after a login that did not unlock it.
class SecretServiceKeychainLockedAtStartTest : public SecretServiceKeychainTest {};

TEST_F(SecretServiceKeychainLockedAtStartTest,
       ALockedKeyringIsAskedToUnlockAndSaidLockedWhenItStays)
{
    open()->add(nextcloudService, "alice@https://h", "gardé");
    open()->add(caldavService, "c1", "calendrier");
    session.stopKeyring();
    ASSERT_TRUE(session.startKeyring(false)) << session.error().toStdString();
    ASSERT_TRUE(session.watchCalls()) << session.error().toStdString();

    // Nobody is there to answer the desktop's prompt: the keyring stays locked, which is said,
    // never taken for a keyring without the password.
    expectKeyringErrors(
        {
            {"read", [&] { open()->read(nextcloudService, "alice@https://h"); }},
            {"read calendar", [&] { open()->read(caldavService, "c1"); }},
            {"delete", [&] { open()->deleteItem(caldavService, "c1"); }},
        },
        KeychainError::Reason::locked, QStringLiteral("Le trousseau du système est verrouillé."));
    EXPECT_TRUE(session.hasSeenCall("Unlock")) << session.error().toStdString();
    EXPECT_EQ(open()->read(nextcloudService, "bob@https://h"), std::nullopt);

    // Unlocked, it gives every password back.
    session.stopKeyring();
    ASSERT_TRUE(session.startKeyring()) << session.error().toStdString();
    EXPECT_EQ(open()->read(nextcloudService, "alice@https://h"), QByteArray("gardé"));
    EXPECT_EQ(open()->read(caldavService, "c1"), QByteArray("calendrier"));
}

TEST(SecretServiceKeychainAbsentTest, ABusWithoutSecretServiceIsAKeyringError)
{
    test::KeyringSession session(test::KeyringSession::Keyring::absent);
    BRIVALEN_START_KEYRING_SESSION(session);
    auto keychain = std::make_shared<SecretServiceKeychain>();
    const CalendarCredentialStore calendars(keychain);
    const NextcloudAccountStore accounts("/nonexistent/account.json", keychain);

    const std::vector<std::pair<const char *, std::function<void()>>> calls = {
        {"calendar password", [&] { calendars.password(QUuid::createUuid()); }},
        {"calendar save", [&] { calendars.save("x", QUuid::createUuid()); }},
        {"calendar erase", [&] { calendars.deleteAll(); }},
        {"nextcloudService password",
         [&] { accounts.readPassword(pairedAccount("https://cloud.example.org")); }},
        {"nextcloudService save",
         [&] { accounts.savePassword("x", pairedAccount("https://cloud.example.org")); }},
    };
    for (const auto &[name, call] : calls) {
        try {
            call();
            ADD_FAILURE() << name << ": no error";
        } catch (const KeychainError &error) {
            EXPECT_NE(error.status(), 0) << name;
            EXPECT_EQ(error.reason(), KeychainError::Reason::serviceUnavailable) << name;
            EXPECT_TRUE(error.description().startsWith(
                QStringLiteral("Le service de trousseau du système ne répond pas.")))
                << name;
        }
    }
    EXPECT_NO_THROW(calendars.deletePassword(QUuid::createUuid()));
}

TEST(SecretServiceKeychainAbsentTest, NoBusAtAllIsAKeyringError)
{
    QTemporaryDir folder;
    const test::ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS",
                                      QStringLiteral("unix:path=") + folder.filePath("no-bus"));
    SecretServiceKeychain keychain;
    EXPECT_THROW(keychain.read(caldavService, "a"), KeychainError);
    EXPECT_THROW(keychain.deleteItems(caldavService), KeychainError);
}

} // namespace
} // namespace brivalen
