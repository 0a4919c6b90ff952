/*
 * Keeps each account's password as one keychain item, filed under the store's service and a name
 * derived from the account's UUID. Saving, reading and removing all build that name through
 * itemAccount, so they meet on the same item.
 */
#include "core/caldav/CalendarCredentialStore.h"

namespace brivalen {

// The keychain must not be null: the methods call through it unchecked.
CalendarCredentialStore::CalendarCredentialStore(std::shared_ptr<Keychain> keychain,
                                                 QString service)
    : m_keychain(std::move(keychain))
    , m_service(std::move(service))
{
}

QString CalendarCredentialStore::itemAccount(const QUuid &account)
{
    return account.toString(QUuid::WithoutBraces).toLower();
}

std::optional<QString> CalendarCredentialStore::password(const QUuid &account) const
{
    const std::optional<QByteArray> secret = m_keychain->read(m_service, itemAccount(account));
    if (!secret)
        return std::nullopt;
    return QString::fromUtf8(*secret);
}

void CalendarCredentialStore::save(const QString &password, const QUuid &account) const
{
    const QString item = itemAccount(account);
    // The old item goes first, so that add does not meet an existing one.
    m_keychain->deleteItem(m_service, item);
    m_keychain->add(m_service, item, password.toUtf8());
}

void CalendarCredentialStore::deletePassword(const QUuid &account) const
{
    try {
        removePassword(account);
    } catch (const KeychainError &) {
    }
}

void CalendarCredentialStore::removePassword(const QUuid &account) const
{
    m_keychain->deleteItem(m_service, itemAccount(account));
}

void CalendarCredentialStore::deleteAll() const
{
    m_keychain->deleteItems(m_service);
}

} // namespace brivalen
