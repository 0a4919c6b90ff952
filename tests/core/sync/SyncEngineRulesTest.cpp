/*
 * Checks three rules of syncing: which ETags may go back into a request header, which file paths
 * count as inside the vault, and when two copies of the vault settings may become one. Each test
 * is a table of inputs and expected results. The engine is built just to ask for relative paths;
 * the other two rules are static calls.
 */
#include "core/sync/SyncEngine.h"
#include "core/sync/VaultFilesMerge.h"

#include "tests/core/vault/VaultFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::utc;

TEST(SyncEngineRulesTest, OnlyHeaderSafeETagsAreSentBack)
{
    struct Row {
        QString etag;
        bool safe;
    };
    // Accepted tags are non-empty and made of visible ASCII without the double quote. The long row
    // holds the punctuation from "!" to "~", and 0x7f is the first code after "~". A quote would
    // end the quoted tag early, and a line break would start a new header.
    const std::vector<Row> rows = {
        {"abc", true},
        {"5f3e-61a2b3c4d5e6f", true},
        {"W/tag", true},
        {"!#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", true},
        {"", false},
        {"a b", false},
        {"a\"b", false},
        {"a\r\nX-Injected: 1", false},
        {"a\tb", false},
        {QStringLiteral("caf\u00e9"), false},
        {QString(QChar(0x7f)), false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(SyncEngine::isSafeETag(row.etag), row.safe) << row.etag.toStdString();
}

TEST(SyncEngineRulesTest, OnlyFilesInsideTheVaultFolderAreVaultRelative)
{
    QTemporaryDir folder;
    const QString root = folder.filePath("Vault");
    const NextcloudEndpoints endpoints(QUrl("https://cloud.example"), "marie");
    SyncEngine engine({"/Brivalen", "Brivalen/0.0.0 (Linux)", "device", 10485760, 4, {}},
                      VaultLayout(root), NextcloudCredentials{endpoints, "secret"},
                      folder.filePath("Sync/scratch"), {});
    struct Row {
        QString file;
        QString relative;
    };
    // Paths inside the vault lose the root and keep a leading slash, the root itself becomes "/",
    // and others come back unchanged. Testing the bare prefix "Vault" would cut
    // "VaultBackups/memos/a.m4a" down to "Backups/memos/a.m4a", so the match has to end at a slash
    // or at the end of the path.
    const std::vector<Row> rows = {
        {root + "/memos/2026/03/a.m4a", "/memos/2026/03/a.m4a"},
        {root, "/"},
        {root + "/", "/"},
        // "VaultBackups" beside "Vault" only shares a prefix of its name.
        {folder.filePath("VaultBackups/memos/a.m4a"), folder.filePath("VaultBackups/memos/a.m4a")},
        {folder.filePath("Vault2"), folder.filePath("Vault2")},
        {"/elsewhere/a.m4a", "/elsewhere/a.m4a"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(engine.vaultRelativePath(row.file), row.relative) << row.file.toStdString();
}

TEST(SyncEngineRulesTest, VaultFilesMergeKeepsOneVaultOrRefusesTwo)
{
    struct Row {
        const char *name;
        VaultSettings first;
        VaultSettings second;
        // No value means that the merge must be refused.
        std::optional<VaultSettings> merged;
    };
    const QDateTime one = utc(2026, 1, 1);
    const QDateTime two = utc(2026, 2, 2);
    // The identifier decides first and is compared with case. With equal identifiers the larger
    // schema is kept from either side.
    const std::vector<Row> rows = {
        {"identical copies", {1, "v", one}, {1, "v", one}, VaultSettings{1, "v", one}},
        {"the larger schema, first", {2, "v", one}, {1, "v", one}, VaultSettings{2, "v", one}},
        {"the larger schema, second", {1, "v", one}, {2, "v", one}, VaultSettings{2, "v", one}},
        {"the second copy's date", {1, "v", one}, {1, "v", two}, VaultSettings{1, "v", two}},
        {"different vaults", {1, "v", one}, {1, "w", one}, std::nullopt},
        {"identifiers differing in case", {1, "v", one}, {1, "V", one}, std::nullopt},
    };
    for (const Row &row : rows) {
        if (row.merged) {
            EXPECT_EQ(VaultFilesMerge::merge(row.first, row.second), *row.merged) << row.name;
            continue;
        }
        try {
            VaultFilesMerge::merge(row.first, row.second);
            ADD_FAILURE() << row.name;
        } catch (const VaultFilesMerge::MergeError &error) {
            EXPECT_EQ(error.errorCase(), VaultFilesMerge::MergeError::Case::differentVaults);
        }
    }
}

} // namespace
} // namespace brivalen
