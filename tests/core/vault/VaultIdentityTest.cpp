/*
 * Checks how a vault gets its identity: the model loads vault.json through a settings store and
 * creates it from the clock's time when it is absent. Tests run on a real temporary folder behind
 * a file system wrapper that records calls and can make a chosen one fail. They follow each load
 * through the model's state, its signals and the bytes on disk, above all that an existing file is
 * never replaced by a load.
 */
#include "core/vault/VaultIdentity.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONReader.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::utc;

// The file system and clock are held as shared pointers, so a test can still inspect calls, plan a
// failure or move the time after a model has been built on them.
class VaultIdentityTest : public ::testing::Test {
protected:
    VaultIdentityTest()
        : m_layout(m_dir.filePath("Vault"))
        , m_fs(std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared()))
        , m_clock(std::make_shared<test::FixedClock>(utc(2024, 3, 5, 14, 7, 9)))
    {
    }
    // Each call gives a fresh model with nothing loaded, over the same folder. Two models in one
    // test therefore share only what is on disk.
    std::unique_ptr<VaultIdentity> identity()
    {
        return std::make_unique<VaultIdentity>(VaultSettingsStore(m_layout, m_fs), m_clock);
    }

    QTemporaryDir m_dir;
    VaultLayout m_layout;
    std::shared_ptr<FaultInjectingFileSystem> m_fs;
    std::shared_ptr<test::FixedClock> m_clock;
};

TEST_F(VaultIdentityTest, AFirstLoadCreatesTheIdentityAndASecondReadsItBack)
{
    auto model = identity();
    // The spies must be attached before load(), or the signals it emits would go uncounted.
    QSignalSpy readable(model.get(), &VaultIdentity::configurationReadableChanged);
    QSignalSpy settings(model.get(), &VaultIdentity::settingsChanged);
    EXPECT_FALSE(model->configurationReadable());
    model->load();
    ASSERT_TRUE(model->settings());
    EXPECT_TRUE(model->configurationReadable());
    EXPECT_FALSE(model->hasErrorMessage());
    EXPECT_EQ(model->settings()->schemaVersion, 2);
    EXPECT_EQ(model->settings()->createdAt, utc(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(model->settings()->vaultId.size(), 26);
    // Only the ten leading characters follow from the clock's time; the rest can't be predicted,
    // so just the length of 26 is checked.
    EXPECT_TRUE(model->settings()->vaultId.startsWith("01HR7F12P8"));
    EXPECT_EQ(readable.size(), 1);
    EXPECT_EQ(settings.size(), 1);

    // The vault, its ".brivalen" folder and vault.json are their owner's alone from creation.
    QStringList created;
    for (const auto &call : m_fs->creations()) {
        // Looks at the mode given at creation, for each recorded call. Tightening permissions
        // afterwards would leave a moment when others could read the file.
        EXPECT_EQ(call.mode, call.operation == FileOperation::createFolder ? 0700u : 0600u)
            << call.path.toStdString();
        if (call.operation == FileOperation::createFolder)
            created.append(call.path);
    }
    // Order matters: the root has to exist before the folder inside it.
    EXPECT_EQ(created, (QStringList{m_layout.root(), m_layout.configurationDirectory()}));
    EXPECT_EQ(PosixFileSystem::shared()->status(m_layout.settingsURL())->permissions, 0600u);

    const VaultJSONReader file = VaultJSONReader::parse(test::readFile(m_layout.settingsURL()));
    EXPECT_EQ(file.date("createdAt"), utc(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(file.integer("schemaVersion"), 2);
    EXPECT_EQ(test::readFile(m_layout.settingsURL()),
              "{\n  \"createdAt\" : \"2024-03-05T14:07:09Z\",\n  \"schemaVersion\" : 2,\n"
              "  \"vaultId\" : \"" +
                  model->settings()->vaultId.toLatin1() + "\"\n}");

    // A second load reads the same values back, writes nothing and announces nothing.
    m_fs->clearCalls();
    // With a later clock, a load that made a new identity would show a different creation date.
    m_clock->set(utc(2025, 1, 1));
    model->load();
    for (const auto &call : m_fs->calls())
        EXPECT_TRUE(call.operation == FileOperation::status ||
                    call.operation == FileOperation::readFile);
    EXPECT_EQ(readable.size(), 1);
    EXPECT_EQ(settings.size(), 1);
    auto other = identity();
    other->load();
    EXPECT_EQ(other->settings(), model->settings());
}

TEST_F(VaultIdentityTest, AnUnreadableFileIsReportedAndLeftUntouched)
{
    struct Row {
        const char *name;
        QByteArray content;
    };
    // Each row fails at a different step: parsing, a required key, the date format, and the type
    // of a value, where "2" is text and not an integer.
    const Row rows[] = {
        {"not JSON", "abc"},
        {"missing key", R"({"schemaVersion": 2, "vaultId": "x"})"},
        {"bad date", R"({"createdAt": "hier", "schemaVersion": 2, "vaultId": "x"})"},
        {"wrong type", R"({"createdAt": "2024-03-05T14:07:09Z", "schemaVersion":
                                           "2", "vaultId": "x"})"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        test::writeFile(m_layout.settingsURL(), row.content);
        auto model = identity();
        model->load();
        EXPECT_FALSE(model->configurationReadable());
        EXPECT_FALSE(model->settings());
        EXPECT_TRUE(model->errorMessage().startsWith(
            QString::fromUtf8("Réglages du coffre illisibles : ")));
        // The prefix above has 32 characters, so more than 35 means that at least four characters
        // of detail follow it.
        EXPECT_GT(model->errorMessage().size(), 35);
        // The load must not fall back to creating a new identity over a file it can't read, as the
        // old vaultId would be lost.
        EXPECT_EQ(test::readFile(m_layout.settingsURL()), row.content);
    }
}

TEST_F(VaultIdentityTest, AnyIntegerVersionAndAnyIdentifierRead)
{
    // Only presence and type are checked on reading: version 7, an identifier of another form and
    // an unknown key are all accepted.
    test::writeFile(m_layout.settingsURL(),
                    R"({"createdAt": "2020-01-01T00:00:00Z", "schemaVersion": 7,
                        "vaultId": "not a ulid", "extra": true})");
    auto model = identity();
    model->load();
    ASSERT_TRUE(model->configurationReadable());
    EXPECT_EQ(*model->settings(), (VaultSettings{7, "not a ulid", utc(2020, 1, 1)}));
}

TEST_F(VaultIdentityTest, AFolderInPlaceOfTheFileFailsTheLoad)
{
    // Something exists at the path, so this isn't a first load: it must fail without creating an
    // identity or removing the folder.
    QDir().mkpath(m_layout.settingsURL());
    auto model = identity();
    model->load();
    EXPECT_FALSE(model->configurationReadable());
    EXPECT_TRUE(QFileInfo(m_layout.settingsURL()).isDir());
}

TEST_F(VaultIdentityTest, AFailedCreationIsReported)
{
    // ENOSPC is the system's "no space left" error. It must reach the user as a readable reason,
    // and no vault.json may remain.
    m_fs->failOn(FileOperation::createFile, "vault.json", ENOSPC);
    auto model = identity();
    model->load();
    EXPECT_FALSE(model->configurationReadable());
    EXPECT_FALSE(model->settings());
    EXPECT_TRUE(model->errorMessage().contains("espace disque insuffisant"));
    EXPECT_FALSE(QFileInfo::exists(m_layout.settingsURL()));
}

TEST_F(VaultIdentityTest, ASuccessAfterAFailureClearsTheErrorMessage)
{
    test::writeFile(m_layout.settingsURL(), "abc");
    auto model = identity();
    QSignalSpy message(model.get(), &VaultIdentity::errorMessageChanged);
    model->load();
    EXPECT_TRUE(model->hasErrorMessage());
    // With the bad file gone, the same model's next load takes the creation path and succeeds.
    QFile::remove(m_layout.settingsURL());
    model->load();
    EXPECT_TRUE(model->configurationReadable());
    EXPECT_FALSE(model->hasErrorMessage());
    EXPECT_EQ(model->errorMessage(), QString());
    // One change when the error appears, one when it is cleared.
    EXPECT_EQ(message.size(), 2);
}

TEST(VaultSettingsStore, SaveCreatesTheFolderAndLoadAnswersAbsentWithoutAFile)
{
    QTemporaryDir dir;
    // Neither "deep" nor "Vault" exists yet, so the save has to create several levels of folders.
    const VaultSettingsStore store{VaultLayout(dir.filePath("deep/Vault"))};
    EXPECT_FALSE(store.load());
    const VaultSettings settings{2, "01HR7F12P8K2M3N4P5Q6R7S8TV", utc(2024, 3, 5, 14, 7, 9)};
    store.save(settings);
    EXPECT_EQ(store.load(), settings);
    store.save(VaultSettings{3, "other", utc(2024, 3, 5)});
    EXPECT_EQ(store.load()->schemaVersion, 3);
    // Hidden files are listed too, so a temporary file left behind by either save would show up
    // here.
    EXPECT_EQ(QDir(dir.filePath("deep/Vault/.brivalen"))
                  .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"vault.json"});
}

} // namespace
} // namespace brivalen
