#pragma once

#include "app/services/AppEnvironment.h"
#include "core/foundation/Keychain.h"
#include "core/sync/NextcloudAccountStore.h"
#include "platform/net/CurlHTTPClient.h"
#include "tests/support/ApacheNextcloudServer.h"
#include "tests/support/TestWait.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace brivalen::test {

// Stops Apache (what it serves is cut off) or starts it again on the same ports.
inline void switchApache(const ApacheNextcloudServer &server, bool start)
{
    HTTPRequest request;
    request.method = HTTPRequest::Method::post;
    request.url = QUrl(server.serviceURL() + (start ? "/apache/start" : "/apache/stop"));
    CurlHTTPClient client(CurlHTTPClient::Policy{});
    ASSERT_EQ(client.send(request).status, 200);
}

// Apache gives a file written within the last second a weak ETag, which no conditional write
// matches: a write over what a run just sent waits until the server's files are older.
inline void waitUntilServerFilesAreStrong(const ApacheNextcloudServer &server)
{
    QDateTime newest;
    QDirIterator files(server.davFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QDateTime modified = QFileInfo(files.next()).lastModified();
        if (!newest.isValid() || modified > newest)
            newest = modified;
    }
    EXPECT_TRUE(brivalen::test::waitFor(
        [&] { return !newest.isValid() || newest.msecsTo(QDateTime::currentDateTime()) > 1100; }));
}

// The vault paired with the server's account, as a pairing leaves it: the account in the sync
// folder, its password in the keychain.
inline void storeServerAccount(const AppEnvironment &environment,
                               const ApacheNextcloudServer &server,
                               std::shared_ptr<Keychain> keychain)
{
    NextcloudAccount account;
    account.server = QUrl(server.baseURL());
    account.loginName = server.user();
    account.remoteRoot = QStringLiteral("/Brivalen");
    account.pairedAt = QDateTime::currentDateTimeUtc();
    NextcloudAccountStore accounts(environment.syncDirectory() + "/account.json",
                                   std::move(keychain));
    accounts.save(account);
    accounts.savePassword(server.password(), account);
}

} // namespace brivalen::test
