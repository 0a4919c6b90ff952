/*
 * Checks how copies of a vault's settings are normalised and merged. Each copy is decoded and
 * encoded again into one canonical byte form, so that plain byte equality can tell whether two
 * copies say the same thing. Merging takes a local and a remote copy in that order, and refuses
 * two copies that carry different vault ids.
 */
#include "core/foundation/VaultJSONReader.h"
#include "core/sync/VaultFilesMerge.h"
#include "core/sync/VaultFilesPass.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The reference for both tests. Its date, 9:00 UTC on 14 March 2026, is the one spelled out in the
// JSON rows below, so the two must change together.
const QByteArray canonical =
    VaultSettingsCoder::encode({2, "vault-1", QDateTime(QDate(2026, 3, 14), QTime(9, 0), Qt::UTC)});

// Every copy of vault.json is compared in one form: the same record written in another key order,
// spacing or date precision is the same copy; anything else is unreadable.
TEST(VaultSettingsCopiesTest, CopiesAreComparedInTheirCanonicalForm)
{
    const struct {
        const char *name;
        QByteArray bytes;
    } same[] = {
        {"indented", "{\n  \"createdAt\" : \"2026-03-14T09:00:00Z\",\n  \"schemaVersion\" : 2,\n"
                     "  \"vaultId\" : \"vault-1\"\n}"},
        {"compact, other order",
         R"({"vaultId":"vault-1","schemaVersion":2,"createdAt":"2026-03-14T09:00:00Z"})"},
        {"unknown key",
         R"({"vaultId":"vault-1","schemaVersion":2,"createdAt":"2026-03-14T09:00:00Z","x":[]})"},
    };
    for (const auto &row : same)
        EXPECT_EQ(VaultFilesPass::canonicalVaultSettings(row.bytes), canonical) << row.name;

    // Broken syntax, a number as the vault id, a missing vault id and empty input all raise the
    // same error.
    for (const QByteArray &unreadable :
         {QByteArray("not json"), QByteArray(R"({"vaultId":3,"schemaVersion":2})"),
          QByteArray(R"({"schemaVersion":2,"createdAt":"2026-03-14T09:00:00Z"})"), QByteArray()})
        EXPECT_THROW(VaultFilesPass::canonicalVaultSettings(unreadable), JSONDecodingError)
            << unreadable.toStdString();
}

TEST(VaultSettingsCopiesTest, OneVaultMergesToTheRemoteCopyWithTheLargerSchema)
{
    // The local copy has the larger schema, 3 against 2, but also the earlier date, 1970 against
    // 2026. The merge gives schema 3 with the 2026 date, so the date follows the remote copy and
    // is not the earliest of the two.
    const QByteArray local =
        VaultSettingsCoder::encode({3, "vault-1", QDateTime::fromSecsSinceEpoch(0, Qt::UTC)});
    const QByteArray remote = canonical;
    const VaultSettings merged =
        VaultSettingsCoder::decode(VaultFilesPass::mergeVaultSettings(local, remote));
    EXPECT_EQ(merged.schemaVersion, 3);
    EXPECT_EQ(merged.createdAt, VaultSettingsCoder::decode(remote).createdAt);
    EXPECT_EQ(VaultFilesPass::mergeVaultSettings(canonical, canonical), canonical);

    // Only the id matters for the refusal here: the schema is 2 on both sides.
    const QByteArray other =
        VaultSettingsCoder::encode({2, "vault-2", QDateTime::fromSecsSinceEpoch(0, Qt::UTC)});
    EXPECT_THROW(VaultFilesPass::mergeVaultSettings(other, remote), VaultFilesMerge::MergeError);
}

} // namespace
} // namespace brivalen
