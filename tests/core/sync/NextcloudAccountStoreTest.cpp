/*
 * Checks how the paired account and its password are stored: the account as a JSON file readable
 * by its owner, the password as a keychain item outside that file. The fixture gives each test a
 * temporary folder and a fake keychain, and store() builds a new store on each call, so what one
 * call saves reaches the next through the file or the keychain and not through memory. The tests
 * go from the exact file format to unreadable files, then to the password item and keychain
 * failures. Loading treats a bad file as no account, whereas a keychain failure is thrown.
 */
#include "core/sync/NextcloudAccountStore.h"

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONReader.h"
#include "tests/support/CreatedModes.h"
#include "tests/support/FakeKeychain.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace brivalen {
namespace {

// Passed explicitly where a test has to reach the file system parameter that follows it in the
// constructor. Stores built without it use the same service, as the item counts below confirm.
const QString accountService = NextcloudAccountStore::defaultService();

// Fills the optional fields too, with values that are easy to damage: a server with a path,
// accented letters in the remote root, and the largest 64-bit cap. A cap read through a double
// would come back as 9223372036854775808 and no longer fit.
NextcloudAccount goldenFullAccount()
{
    NextcloudAccount account;
    account.server = QUrl("https://cloud.example.org/nextcloud");
    account.loginName = "alice";
    account.remoteRoot = QStringLiteral("/Brivalen/Été");
    account.allowsCellular = true;
    account.cellularCapBytes = std::numeric_limits<qint64>::max();
    account.trust = CertificateTrustSettings(
        {"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"},
        {"60303ae22b998861bce3b28f33eec1be758a213c86c93c076dbe9f558c11c752"});
    account.pairedAt = test::utc(2025, 2, 1, 10);
    account.lastSuccessAt = test::utc(2025, 3, 14, 9, 26, 53);
    account.lastIntegrityCheckAt = test::utc(2025, 3, 1, 8);
    return account;
}

// Sets just the server, login, remote root and pairing date, leaving the rest at their defaults,
// so that its golden file shows which keys are left out.
NextcloudAccount goldenMinimalAccount()
{
    NextcloudAccount account;
    account.server = QUrl("https://cloud.example.org");
    account.loginName = "alice";
    account.remoteRoot = "/Brivalen";
    account.pairedAt = test::utc(2025, 2, 1, 10);
    return account;
}

class NextcloudAccountStoreTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    std::shared_ptr<test::FakeKeychain> keychain = std::make_shared<test::FakeKeychain>();
    // The two parent folders do not exist at first, so saving has to create them.
    QString url() const { return folder.filePath("Brivalen/Sync/account.json"); }
    NextcloudAccountStore store() const { return NextcloudAccountStore(url(), keychain); }
};

TEST_F(NextcloudAccountStoreTest, AccountsAreWrittenAndReadAsTheGoldenFiles)
{
    struct Row {
        const char *file;
        NextcloudAccount account;
    };
    for (const Row &row : {Row{"account.json", goldenFullAccount()},
                           Row{"account-minimal.json", goldenMinimalAccount()}}) {
        const QByteArray golden =
            test::readFile(QStringLiteral(BRIVALEN_TEST_DATA "/sync/") + row.file);
        // The comparison covers key order and spacing as well as values, so a change in formatting
        // breaks this even when the file still decodes.
        EXPECT_EQ(QString::fromUtf8(row.account.encoded()), QString::fromUtf8(golden)) << row.file;
        EXPECT_EQ(NextcloudAccount::decode(golden), row.account) << row.file;
    }
}

TEST_F(NextcloudAccountStoreTest, SavesOwnerOnlyAndLoadsWhatItSaved)
{
    // Before any save there is no file, and that reads as no account instead of an error.
    EXPECT_EQ(store().load(), std::nullopt);
    NextcloudAccount account = goldenFullAccount();
    account.pairedAt = test::utc(2025, 2, 1, 10, 0, 0, 750); // kept in whole seconds
    const auto recording = test::recordingFileSystem();
    NextcloudAccountStore(url(), keychain, accountService, recording).save(account);
    // The modes are those given at creation, so a file created with wider access and narrowed
    // afterwards would not pass. Paths are relative to the temporary folder.
    EXPECT_EQ(test::createdModes(*recording, folder.path()),
              (QMap<QString, std::optional<uint>>{{"Brivalen", 0700u},
                                                  {"Brivalen/Sync", 0700u},
                                                  {"Brivalen/Sync/account.json", 0600u}}));
    // The 750 milliseconds were dropped on saving, so the loaded date equals the whole second.
    account.pairedAt = test::utc(2025, 2, 1, 10);
    EXPECT_EQ(store().load(), account);

    // Trust lists that are both empty are left out, like an absent trust.
    account.trust = CertificateTrustSettings();
    store().save(account);
    EXPECT_FALSE(test::readFile(url()).contains("trust"));
    EXPECT_EQ(store().load()->trust, std::nullopt);
}

TEST_F(NextcloudAccountStoreTest, AnUnusableFileMeansNoAccount)
{
    // The rows damage a valid file by replacing bytes, which relies on the exact encoding, such as
    // the space after a colon in ": true". A replacement that matches nothing leaves the file
    // valid, and its row then fails because decode does not throw. "10:00:00Z" occurs in the
    // pairing date alone, since the other two dates have different times.
    const QByteArray full = goldenFullAccount().encoded();
    const std::vector<std::pair<const char *, QByteArray>> rows = {
        {"not JSON", "{"},
        {"not an object", "[]"},
        {"no pairing date", QByteArray(full).replace("\"pairedAt\"", "\"paired\"")},
        {"no login", QByteArray(full).replace("\"loginName\"", "\"login\"")},
        {"no server", QByteArray(full).replace("\"server\"", "\"address\"")},
        {"empty server", QByteArray(full).replace("https://cloud.example.org/nextcloud", "")},
        {"cellular not a Boolean", QByteArray(full).replace(": true", ": 1")},
        {"cap beyond 64 bits",
         QByteArray(full).replace("9223372036854775807", "9223372036854775808")},
        {"trust without pins", QByteArray(full).replace("pinnedPublicKeys", "pins")},
        {"date with a fraction", QByteArray(full).replace("10:00:00Z", "10:00:00.5Z")},
    };
    for (const auto &[name, bytes] : rows) {
        test::writeFile(url(), bytes);
        // The same bytes are tested at two levels: decode throws, and load turns that into no
        // account.
        EXPECT_THROW(NextcloudAccount::decode(bytes), JSONDecodingError) << name;
        EXPECT_EQ(store().load(), std::nullopt) << name;
    }
    auto faults = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    // A good account is saved first through the ordinary file system, so the empty result below
    // can only come from the refused read.
    store().save(goldenMinimalAccount());
    faults->failOn(FileOperation::readFile, {}, EACCES);
    EXPECT_EQ(NextcloudAccountStore(url(), keychain, accountService, faults).load(), std::nullopt);
}

TEST_F(NextcloudAccountStoreTest, TheServiceHoldsOnePasswordForTheAccount)
{
    // The item is named after the login and the server together, so changing the server changes
    // the name.
    const NextcloudAccount first = goldenMinimalAccount();
    EXPECT_EQ(NextcloudAccountStore::itemAccount(first),
              QStringLiteral("alice@https://cloud.example.org"));
    EXPECT_EQ(store().readPassword(first), std::nullopt);

    // An item of another service, which must outlive both the replacement and the removal below.
    keychain->add("another.accountService", "x", "kept");
    store().savePassword(QStringLiteral("mot-de-passe-1"), first);
    // Saving again replaces the item, so the count stays at one.
    store().savePassword(QStringLiteral("mot-de-passe-2"), first);
    EXPECT_EQ(keychain->count(accountService), 1);
    EXPECT_EQ(store().readPassword(first), QStringLiteral("mot-de-passe-2"));

    // Pairing another account removes the item of the previous one.
    NextcloudAccount second = first;
    second.server = QUrl("https://other.example.org");
    store().savePassword(QStringLiteral("clé-ü"), second);
    EXPECT_EQ(keychain->count(accountService), 1);
    EXPECT_EQ(store().readPassword(first), std::nullopt);
    EXPECT_EQ(store().readPassword(second), QStringLiteral("clé-ü"));

    // Bytes that are not UTF-8 read with replacement characters.
    keychain->setItem(accountService, NextcloudAccountStore::itemAccount(second), "a\xff");
    EXPECT_EQ(store().readPassword(second), QStringLiteral("a\uFFFD"));

    // The account file has to exist here for the check that remove deletes it along with the
    // password.
    store().save(second);
    store().remove();
    EXPECT_EQ(keychain->count(accountService), 0);
    EXPECT_EQ(keychain->count("another.accountService"), 1);
    EXPECT_FALSE(PosixFileSystem::shared()->exists(url()));
    store().remove(); // nothing left: no error
}

TEST_F(NextcloudAccountStoreTest, KeyringFailuresCarryTheirStatus)
{
    const NextcloudAccount account = goldenMinimalAccount();
    store().savePassword("old", account);
    // From here on the fake keychain fails with this status until the failure is cleared.
    keychain->setFailure(-25308);
    try {
        store().readPassword(account);
        ADD_FAILURE() << "no error";
    } catch (const NextcloudAccountStore::StoreError &error) {
        EXPECT_EQ(error.errorCase(), NextcloudAccountStore::StoreError::Case::keychain);
        EXPECT_EQ(error.status(), -25308);
        EXPECT_EQ(error.description(),
                  QStringLiteral("Le trousseau a renvoyé une erreur (-25308)."));
    }
    EXPECT_THROW(store().savePassword("new", account), NextcloudAccountStore::StoreError);
    // Saving the account succeeds while the keychain is failing, because the file does not depend
    // on it. It also puts in place the file that the failed removal must leave behind.
    store().save(account);
    EXPECT_THROW(store().remove(), NextcloudAccountStore::StoreError);
    keychain->setFailure(std::nullopt);
    // The failed delete added nothing and removed nothing.
    EXPECT_EQ(store().readPassword(account), QStringLiteral("old"));
    // A removal that fails at the keychain must not have deleted the file, or the password would
    // remain with no account pointing to it.
    EXPECT_TRUE(PosixFileSystem::shared()->exists(url()));
}

TEST_F(NextcloudAccountStoreTest, ThePasswordIsInNoFile)
{
    const NextcloudAccount account = goldenFullAccount();
    store().save(account);
    store().savePassword(QStringLiteral("secret-app-password"), account);
    const QByteArray text = test::readFile(url());
    EXPECT_FALSE(text.contains("secret-app-password"));
    // Shows that the file really was written and read, since the absence check above would also
    // pass on empty bytes.
    EXPECT_TRUE(text.contains("\"loginName\" : \"alice\""));
}

} // namespace
} // namespace brivalen
