#pragma once

#include "core/foundation/Keychain.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace brivalen {

// The app passwords of the CalDAV accounts, one keyring item per account: the store's service,
// and the account's UUID in lower case as the account attribute. Nothing of it is ever written to
// the vault.
class CalendarCredentialStore {
public:
    using StoreError = KeychainError;

    static QString defaultService() { return QStringLiteral("eu.orvask.brivalen.caldav"); }

    explicit CalendarCredentialStore(std::shared_ptr<Keychain> keychain,
                                     QString service = defaultService());

    const QString &service() const { return m_service; }
    // The account attribute of an account's item: its UUID in lower case, without braces.
    static QString itemAccount(const QUuid &account);

    // The stored password, or absent when the account has none. Bytes that are not UTF-8 are
    // read with replacement characters. Throws StoreError.
    std::optional<QString> password(const QUuid &account) const;
    // Replaces the account's item with one holding the password (an empty password is stored as
    // an empty item). When the old item cannot be deleted, nothing is added. Throws StoreError.
    void save(const QString &password, const QUuid &account) const;
    // Deletes the account's item; a missing item or a failure is not reported.
    void deletePassword(const QUuid &account) const;
    // The same; a missing item is no error. Throws StoreError.
    void removePassword(const QUuid &account) const;
    // Deletes the items of every account of the service (erasing everything). Throws StoreError.
    void deleteAll() const;

private:
    std::shared_ptr<Keychain> m_keychain;
    QString m_service;
};

} // namespace brivalen
