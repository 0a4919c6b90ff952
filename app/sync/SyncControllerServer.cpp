/*
 * Checks a Nextcloud server, lists the folders at its root, and keeps the authorities and the
 * server key that an account trusts. The network operations share one path: copy what the request
 * needs out of the controller, send it in the first function given to runOffMain, leave the result
 * in a shared pointer, and read that pointer in the second function when the reply comes. A
 * failure is thrown in the first function and arrives in the second as the reply's error. Trust
 * changes go through saveAccount, or through rebuildClients while no account exists.
 */
#include "app/sync/SyncController.h"

#include "core/net/SyncError.h"
#include "core/net/WebDAVMultistatus.h"
#include "core/net/WebDAVRequests.h"

#include <QCoreApplication>

#include <string>

namespace brivalen {

namespace {

constexpr qint64 minimumMajorVersion = 28;

WebDAVRequests requestsFor(const NextcloudCredentials &credentials, const QString &userAgent)
{
    return WebDAVRequests{credentials.endpoints, credentials, userAgent};
}

// Turns an HTTP answer outside the success range into an exception, so that callers can read the
// response after it without testing the status again. The label names the request for the error.
void requireSuccess(const HTTPResponse &response, const QString &label)
{
    if (!response.isSuccess())
        throw SyncError::forStatus(response.status, label);
}

} // namespace

void SyncController::checkServer(const NextcloudCredentials &credentials,
                                 std::function<void(SyncReply<NextcloudCapabilities>)> done)
{
    // The work captures this shared pointer and plain copies, not the controller: the client lives
    // until the request ends, even if the controller replaces its own meanwhile.
    std::shared_ptr<CurlHTTPClient> client = m_pairingClient;
    const QString agent = userAgent();
    auto capabilities = std::make_shared<NextcloudCapabilities>();
    const QString unsupported = tr("Nextcloud %1 ; la version %2 ou ultérieure est nécessaire");
    runOffMain<bool>(
        [client, agent, credentials, capabilities, unsupported, stop = quitCancellation()] {
            *capabilities = NextcloudCapabilities::parse(
                client->send(NextcloudCapabilities::request(credentials, agent), stop));
            // Major version 27 is refused here, 28 passes. A reply without a major version is not
            // refused at this step; the file request below still has to succeed.
            if (capabilities->majorVersion && *capabilities->majorVersion < minimumMajorVersion)
                throw SyncError::unsupportedServer(
                    unsupported.arg(capabilities->versionString).arg(minimumMajorVersion));
            // The capabilities answer says nothing of access to the files, so a second request
            // asks for the root alone (depth zero) with the same credentials.
            const HTTPResponse files =
                client->send(requestsFor(credentials, agent)
                                 .propfind(QStringLiteral("/"), WebDAVRequests::Depth::zero),
                             stop);
            requireSuccess(files, QStringLiteral("accès aux fichiers"));
            return true;
        },
        [done, capabilities](SyncReply<bool> reply) {
            if (!done)
                return;
            SyncReply<NextcloudCapabilities> answer;
            answer.error = reply.error;
            // On an error the shared capabilities may be empty or already parsed, for instance
            // when only the file request failed. They are handed over only when both steps
            // succeeded.
            if (!reply.error)
                answer.value = *capabilities;
            done(std::move(answer));
        });
}

void SyncController::listFolders(const NextcloudCredentials &credentials,
                                 std::function<void(SyncReply<QStringList>)> done)
{
    std::shared_ptr<CurlHTTPClient> client = m_pairingClient;
    const QString agent = userAgent();
    auto folders = std::make_shared<QStringList>();
    runOffMain<bool>(
        [client, agent, credentials, folders, stop = quitCancellation()] {
            // Depth one returns the root and its direct children, not the whole tree.
            const HTTPResponse response =
                client->send(requestsFor(credentials, agent)
                                 .propfind(QStringLiteral("/"), WebDAVRequests::Depth::one),
                             stop);
            requireSuccess(response, QStringLiteral("liste des dossiers"));
            const WebDAVMultistatus listing = WebDAVMultistatusParser::parse(
                response.body,
                QStringLiteral("/remote.php/dav/files/") + credentials.endpoints.loginName);
            // The listing includes the requested folder itself as "/", which is left out along
            // with plain files.
            for (const WebDAVEntry &entry : listing.entries)
                if (entry.isCollection && entry.path != QLatin1String("/"))
                    folders->append(entry.path);
            // Code-point order: capitals before small letters, whatever the locale.
            std::sort(folders->begin(), folders->end(), [](const QString &a, const QString &b) {
                // QString compares UTF-16 units, which differs from code-point order beyond
                // U+FFFF: U+1F600 starts with the unit D83D and would come before U+FF21, although
                // its code point is larger.
                return a.toStdU32String() < b.toStdU32String();
            });
            return true;
        },
        [done, folders](SyncReply<bool> reply) {
            if (!done)
                return;
            SyncReply<QStringList> answer;
            answer.error = reply.error;
            if (!reply.error)
                answer.value = *folders;
            done(std::move(answer));
        });
}

void SyncController::acceptAuthority(const QString &fingerprint)
{
    // Both lists hold the normalized form, so accepting the same authority twice adds it once.
    const QString normalized = CertificateTrustPolicy::normalizedFingerprint(fingerprint);
    if (!m_pendingTrust.acceptedAuthorities.contains(normalized))
        m_pendingTrust.acceptedAuthorities.append(normalized);
    setCertificateRefused(false);
    if (!m_account) {
        rebuildClients();
        return;
    }
    // With an account, the authority is also added to the trust saved with it; existing
    // authorities and pinned keys are kept.
    NextcloudAccount account = *m_account;
    CertificateTrustSettings trust = account.trust.value_or(CertificateTrustSettings{});
    if (!trust.acceptedAuthorities.contains(normalized))
        trust.acceptedAuthorities.append(normalized);
    account.trust = trust;
    saveAccount(account, true);
}

// Turns pinning of the server's key on or off. Every path ends by calling done, if given,
// including those where nothing was changed; a failure to pin is told through the trust message.
void SyncController::setKeyPinning(bool enabled, std::function<void()> done)
{
    auto answer = [done] {
        if (done)
            done();
    };
    setTrustMessage(std::nullopt);
    if (!m_account || !m_credentials)
        return answer();
    const CertificateTrustSettings current = m_account->trust.value_or(CertificateTrustSettings{});
    if (!enabled) {
        NextcloudAccount account = *m_account;
        // Starting from empty settings drops the pinned keys; only the accepted authorities are
        // carried over, and with none of them the account goes back to having no trust settings.
        CertificateTrustSettings trust;
        trust.acceptedAuthorities = current.acceptedAuthorities;
        if (trust.acceptedAuthorities.isEmpty())
            account.trust.reset();
        else
            account.trust = trust;
        saveAccount(account, true);
        return answer();
    }

    // A client of its own, with the sync client's policy: the key it records is the one of this
    // very connection, never that of a run going on beside it.
    std::shared_ptr<CurlHTTPClient> client = newClient(m_client->policy());
    const NextcloudAccount started = *m_account;
    const NextcloudCredentials credentials = *m_credentials;
    const QString agent = userAgent();
    const QString host = started.server.host(QUrl::FullyDecoded);
    auto key = std::make_shared<std::optional<QString>>();
    runOffMain<bool>(
        [client, credentials, agent, host, key, stop = quitCancellation()] {
            const HTTPResponse response =
                client->send(requestsFor(credentials, agent)
                                 .propfind(QStringLiteral("/"), WebDAVRequests::Depth::zero),
                             stop);
            requireSuccess(response, QStringLiteral("consultation du serveur"));
            // The key is read after the request succeeded, since it comes from the connection just
            // made. Without a host there is nothing to look up, and the empty key is reported
            // below.
            if (!host.isEmpty())
                *key = client->inspector().serverKey(host);
            return true;
        },
        [this, answer, key, started, current](SyncReply<bool> reply) {
            // The account may have been removed or changed during the request; a key taken from
            // the earlier server must not be pinned to another account.
            if (!sameAccount(started, m_account))
                return answer();
            if (reply.error) {
                setTrustMessage(tr("L'épinglage demande une connexion au serveur. ") +
                                errorMessage(reply.error));
                return answer();
            }
            if (!*key) {
                setTrustMessage(tr("La clé du serveur n'a pas pu être relevée."));
                return answer();
            }
            // The account is read again rather than taken from the copy made at the start, so
            // changes saved during the request are kept. The new key replaces any earlier pins.
            NextcloudAccount account = *m_account;
            CertificateTrustSettings trust = m_account->trust.value_or(CertificateTrustSettings{});
            trust.pinnedPublicKeys = {**key};
            account.trust = trust;
            saveAccount(account, true);
            answer();
        });
}

} // namespace brivalen
