/*
 * Runs the sync engine that makeEngineFactory builds from an AppEnvironment against a Nextcloud
 * server started for the test. One memo goes into a vault under a temporary folder, a request
 * aimed at that server is synced once, and the result is checked in the outcome, in the local sync
 * state and in the folder the server stores.
 */
#include "app/sync/SyncEngineFactory.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "core/foundation/PosixFileSystem.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/ApacheNextcloudServer.h"
#include "tests/support/TestFiles.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(SyncEngineFactoryTest, TheApplicationsEngineBacksUpTheVaultOnTheLocalServer)
{
    // Asked before the server object is built, so a machine that cannot run the server skips the
    // test instead of failing it.
    const QString reason = test::ApacheNextcloudServer::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << "local Nextcloud server unavailable: " << reason.toStdString();
    test::ApacheNextcloudServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();

    test::resetShellState();
    QTemporaryDir root;
    AppEnvironment environment(
        AppEnvironment::Folders{root.filePath("Brivalen"), root.filePath("tmp")},
        AppSettings::shared(), std::make_shared<PosixFileSystem>(),
        std::make_shared<Sha256ChecksumProvider>(), std::make_shared<SystemWallClock>());
    environment.prepareVault();
    const QString staged = root.filePath("staged.m4a");
    // The same 3000 bytes give the staged file, the size and checksum in the metadata, and the
    // content expected on the server, so all of them have to change together.
    test::writeFile(staged, QByteArray(3000, 'a'));
    MemoMetadata metadata;
    metadata.createdAt = QDateTime(QDate(2026, 3, 14), QTime(9, 0), Qt::UTC);
    metadata.id = MemoID(metadata.createdAt);
    metadata.audio = {VaultLayout::audioFileName(metadata.id, metadata.createdAt, false),
                      "aac-lc",
                      48000,
                      1,
                      std::nullopt,
                      3000,
                      Sha256ChecksumProvider().checksumOfData(QByteArray(3000, 'a'))};
    metadata.updatedAt = FieldTimestamps::uniform(metadata.createdAt);
    environment.store().insert(staged, metadata);

    SyncEngineRequest request{
        {NextcloudEndpoints(QUrl(server.baseURL()), server.user()), server.password()},
        "/Brivalen",
        {},
        {},
        {}};
    // The server presents its own certificate authority, which the request has to carry for the
    // connection to be accepted.
    request.policy.caBundle = server.rootCertificate();
    const SyncOutcome outcome = makeEngineFactory(environment)(request)->sync();
    EXPECT_EQ(outcome.uploadedAudio, QList<MemoID>{metadata.id});
    EXPECT_TRUE(outcome.hasNoAnomalies());
    EXPECT_TRUE(QFileInfo::exists(environment.syncDirectory() + "/state.json"));
    // The folders come from the creation date: 14 March 2026 gives memos/2026/03.
    EXPECT_EQ(test::readFile(server.davFolder() + "/Brivalen/memos/2026/03/" + metadata.audio.file),
              QByteArray(3000, 'a'));
}

} // namespace
} // namespace brivalen
