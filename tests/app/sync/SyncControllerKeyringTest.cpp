#include "app/sync/SyncController.h"
#include "platform/keychain/SecretServiceKeychain.h"
#include "tests/app/sync/SyncControllerFixture.h"
#include "tests/support/KeyringSession.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The backup's password in the desktop keyring, which the test's own gnome-keyring keeps.
class SyncControllerKeyringTest : public ::testing::Test, public test::SyncControllerFixture {};

// A keyring still locked when the application starts is asked to unlock; staying locked, it is
// said so, and the pairing is not taken for one that lost its password.
TEST_F(SyncControllerKeyringTest, AKeyringLockedAtStartIsSaidLockedNotAPairingToRedo)
{
    test::KeyringSession session;
    BRIVALEN_START_KEYRING_SESSION(session);
    auto keyring = std::make_shared<SecretServiceKeychain>();
    NextcloudAccountStore store(syncFolder() + "/account.json", keyring);
    store.save(storedAccount());
    store.savePassword("app-password-1", storedAccount());
    session.stopKeyring();
    ASSERT_TRUE(session.startKeyring(false)) << session.error().toStdString();
    ASSERT_TRUE(session.watchCalls()) << session.error().toStdString();

    SyncController::Services services = this->services();
    services.keychain = keyring;
    controller = std::make_unique<SyncController>(services);
    EXPECT_EQ(controller->phase().kind, SyncPhase::Kind::failed);
    EXPECT_EQ(controller->phase().message,
              "L'appairage n'a pas pu être relu : Le trousseau du système est verrouillé. "
              "Déverrouillez-le (en ouvrant votre session ou dans le gestionnaire de mots de "
              "passe), puis réessayez.");
    EXPECT_TRUE(session.waitForCall("Unlock"));

    // Unlocked, the next start finds the pairing whole.
    controller.reset();
    session.stopKeyring();
    ASSERT_TRUE(session.startKeyring()) << session.error().toStdString();
    controller = std::make_unique<SyncController>(services);
    EXPECT_EQ(controller->phase().kind, SyncPhase::Kind::idle)
        << controller->phase().message.toStdString();
    controller.reset();
}

} // namespace
} // namespace brivalen
