#include "app/sync/SyncController.h"
#include "platform/keychain/SecretServiceKeychain.h"
#include "tests/app/sync/SyncControllerFixture.h"
#include "tests/support/KeyringSession.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The backup's password in the desktop keyring, which the test's own gnome-keyring keeps.
class SyncControllerKeyringTest : public ::testing::Test, public test::SyncControllerFixture {
protected:
    // The paired account, its password in the session's keyring.
    std::shared_ptr<SecretServiceKeychain> storeInKeyring()
    {
        auto keyring = std::make_shared<SecretServiceKeychain>();
        NextcloudAccountStore store(syncFolder() + "/account.json", keyring);
        store.save(storedAccount());
        store.savePassword("app-password-1", storedAccount());
        return keyring;
    }
};

// A keyring still locked when the application starts is asked to unlock; staying locked, it is
// said so, and the pairing is not taken for one that lost its password.
TEST_F(SyncControllerKeyringTest, AKeyringLockedAtStartIsSaidLockedNotAPairingToRedo)
{
    test::KeyringSession session;
    BRIVALEN_START_KEYRING_SESSION(session);
    const auto keyring = storeInKeyring();
    session.stopKeyring();
    ASSERT_TRUE(session.startKeyring(false)) << session.error().toStdString();
    ASSERT_TRUE(session.watchCalls()) << session.error().toStdString();

    SyncController::Services services = this->services();
    services.keychain = keyring;
    start(services);
    EXPECT_EQ(controller->phase().kind, SyncPhase::Kind::failed);
    EXPECT_EQ(controller->phase().message,
              "L'appairage n'a pas pu être relu : Le trousseau du système est verrouillé. "
              "Déverrouillez-le (en ouvrant votre session ou dans le gestionnaire de mots de "
              "passe), puis réessayez.");
    EXPECT_TRUE(session.hasSeenCall("Unlock")) << session.error().toStdString();

    // Unlocked, the next start finds the pairing whole.
    controller.reset();
    session.stopKeyring();
    ASSERT_TRUE(session.startKeyring()) << session.error().toStdString();
    start(services);
    EXPECT_EQ(controller->phase().kind, SyncPhase::Kind::idle)
        << controller->phase().message.toStdString();
    controller.reset();
}

// A keyring that does not answer (paused, as while its unlock prompt waits for the user) holds
// only the read: events go on, a quit finishes meanwhile, and the password is taken once the
// keyring answers.
TEST_F(SyncControllerKeyringTest, AKeyringThatDoesNotAnswerHoldsNeitherTheWindowNorTheQuit)
{
    test::KeyringSession session;
    BRIVALEN_START_KEYRING_SESSION(session);
    const auto keyring = storeInKeyring();
    ASSERT_TRUE(session.watchCalls()) << session.error().toStdString();
    ASSERT_TRUE(session.pauseKeyring()) << session.error().toStdString();

    SyncController::Services services = this->services();
    services.keychain = keyring;
    controller = std::make_unique<SyncController>(services);
    ASSERT_TRUE(session.waitForCall("SearchItems"));
    bool answered = false;
    QTimer::singleShot(0, [&] { answered = true; });
    EXPECT_TRUE(test::waitFor([&] { return answered; }));
    EXPECT_TRUE(controller->isReadingPassword());
    EXPECT_EQ(controller->phase().kind, SyncPhase::Kind::idle);

    QSignalSpy finished(&environment->shutdown(), &AppShutdown::finished);
    environment->shutdown().begin();
    EXPECT_TRUE(test::waitFor([&] { return finished.count() == 1; }));
    EXPECT_TRUE(controller->isReadingPassword());

    session.resumeKeyring();
    ASSERT_TRUE(test::waitFor([&] { return !controller->isReadingPassword(); }));
    ASSERT_TRUE(controller->credentials()) << controller->phase().message.toStdString();
    EXPECT_EQ(controller->credentials()->appPassword, "app-password-1");
    controller.reset();
}

} // namespace
} // namespace brivalen
