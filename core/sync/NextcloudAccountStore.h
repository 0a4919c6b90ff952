#pragma once

#include "core/foundation/FileSystem.h"
#include "core/foundation/Keychain.h"
#include "core/sync/NextcloudAccount.h"

#include <QString>

#include <memory>
#include <optional>

namespace brivalen {

// The two places of the paired account: "account.json" in the sync folder (owner-only, written
// atomically) and one keyring item of the service holding the app password, whose account
// attribute is the login name, "@" and the server's address. The service holds at most that one
// item: saving a password first deletes every item of the service.
class NextcloudAccountStore {
public:
    using StoreError = KeychainError;

    static QString defaultService() { return QStringLiteral("eu.orvask.brivalen.nextcloud"); }

    NextcloudAccountStore(QString fileURL, std::shared_ptr<Keychain> keychain,
                          QString service = defaultService(), FileSystemPointer fileSystem = {});

    const QString &fileURL() const { return m_fileURL; }
    const QString &service() const { return m_service; }
    static QString itemAccount(const NextcloudAccount &account);

    // Writes "account.json", creating its folder owner-only. Throws FileSystemError.
    void save(const NextcloudAccount &account) const;
    // The stored account; absent when the file is missing, unreadable or does not decode.
    std::optional<NextcloudAccount> load() const;

    // The app password of the account; absent when the keyring has none. Throws StoreError.
    std::optional<QString> readPassword(const NextcloudAccount &account) const;
    // Deletes every item of the service, then adds the account's. Throws StoreError.
    void savePassword(const QString &password, const NextcloudAccount &account) const;
    // Deletes every item of the service; none there is no error. Throws StoreError.
    void deletePasswords() const;
    // The keyring items, then "account.json". Throws StoreError or FileSystemError.
    void remove() const;

private:
    QString m_fileURL;
    std::shared_ptr<Keychain> m_keychain;
    QString m_service;
    FileSystemPointer m_fileSystem;
};

} // namespace brivalen
