#include "core/caldav/CalendarCredentialStore.h"

#include "tests/support/FakeKeychain.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

const QUuid credentialAccount =
    QUuid::fromString(QStringLiteral("0B6E6F2C-9A2D-4C1E-8F3B-5D7A1E2C3B4D"));
const QString credentialService = QStringLiteral("eu.orvask.brivalen.caldav");

class CalendarCredentialStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<test::FakeKeychain> keychain = std::make_shared<test::FakeKeychain>();
    CalendarCredentialStore store{keychain};
};

TEST_F(CalendarCredentialStoreTest, OneItemPerAccountNamedByItsLowerCaseUUID)
{
    EXPECT_EQ(store.service(), credentialService);
    EXPECT_EQ(CalendarCredentialStore::itemAccount(credentialAccount),
              QStringLiteral("0b6e6f2c-9a2d-4c1e-8f3b-5d7a1e2c3b4d"));
    EXPECT_EQ(store.password(credentialAccount), std::nullopt);

    store.save(QStringLiteral("premier"), credentialAccount);
    store.save(QStringLiteral("pässwörd ✓"), credentialAccount);
    EXPECT_EQ(keychain->count(credentialService), 1);
    EXPECT_EQ(keychain->items().value({credentialService, "0b6e6f2c-9a2d-4c1e-8f3b-5d7a1e2c3b4d"}),
              QStringLiteral("pässwörd ✓").toUtf8());
    EXPECT_EQ(store.password(credentialAccount), QStringLiteral("pässwörd ✓"));

    // An item under the upper-case text of the same UUID is someone else's.
    keychain->clear();
    keychain->add(credentialService, "0B6E6F2C-9A2D-4C1E-8F3B-5D7A1E2C3B4D", "upper");
    EXPECT_EQ(store.password(credentialAccount), std::nullopt);

    // An empty password is an item with empty data, not the absence of one.
    store.save(QString(), credentialAccount);
    EXPECT_EQ(store.password(credentialAccount), QString(""));
    EXPECT_TRUE(store.password(credentialAccount)->isEmpty());

    store.deletePassword(credentialAccount);
    store.deletePassword(credentialAccount);
    EXPECT_EQ(store.password(credentialAccount), std::nullopt);
    EXPECT_EQ(keychain->count(credentialService), 1); // the upper-case item was never ours
}

TEST_F(CalendarCredentialStoreTest, OtherAccountsAndServicesAreLeftAlone)
{
    const QUuid other = QUuid::createUuid();
    store.save("a", credentialAccount);
    store.save("b", other);
    keychain->add("eu.orvask.brivalen.nextcloud", "alice@https://h", "n");
    store.save("c", credentialAccount);
    EXPECT_EQ(store.password(other), QStringLiteral("b"));
    store.deleteAll();
    EXPECT_EQ(keychain->count(credentialService), 0);
    EXPECT_EQ(keychain->count("eu.orvask.brivalen.nextcloud"), 1);
}

TEST_F(CalendarCredentialStoreTest, KeyringStatusesAreTheStoreErrorsStatus)
{
    store.save("ancien", credentialAccount);
    keychain->setFailure(-25308);
    try {
        store.password(credentialAccount);
        ADD_FAILURE() << "no error";
    } catch (const CalendarCredentialStore::StoreError &error) {
        EXPECT_EQ(error.status(), -25308);
        EXPECT_EQ(error.description(),
                  QStringLiteral("Le trousseau a renvoyé une erreur (-25308)."));
    }
    // A failed delete adds nothing; deleting reports nothing.
    EXPECT_THROW(store.save("nouveau", credentialAccount), CalendarCredentialStore::StoreError);
    EXPECT_NO_THROW(store.deletePassword(credentialAccount));
    EXPECT_THROW(store.deleteAll(), CalendarCredentialStore::StoreError);
    keychain->setFailure(std::nullopt);
    EXPECT_EQ(store.password(credentialAccount), QStringLiteral("ancien"));
}

} // namespace
} // namespace brivalen
