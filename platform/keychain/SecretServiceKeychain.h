#pragma once

#include "core/foundation/Keychain.h"

#include <QMutex>
#include <QString>

#include <functional>
#include <optional>

namespace brivalen {

// The desktop keyring over the Secret Service (libsecret): one item per service and account,
// with the attributes "service" and "account", in the keyring's default collection. A keyring
// failure is a KeychainError whose status is the GError code; a session without a Secret Service
// is such an error too, never "no password". A password kept in a locked collection is asked to
// be unlocked (the desktop shows its own prompt); one that stays locked is the "locked" error.
// Secrets go to the keyring and nowhere else. A keyring that stops and comes back is found again
// by the next call.
class SecretServiceKeychain final : public Keychain {
public:
    // The Secret Service of the session bus. Nothing is contacted before the first call; a lost
    // connection is opened again by the next call.
    SecretServiceKeychain();
    ~SecretServiceKeychain() override;

    SecretServiceKeychain(const SecretServiceKeychain &) = delete;
    SecretServiceKeychain &operator=(const SecretServiceKeychain &) = delete;

    std::optional<QByteArray> read(const QString &service, const QString &account) override;
    void add(const QString &service, const QString &account, const QByteArray &secret) override;
    void deleteItem(const QString &service, const QString &account) override;
    void deleteItems(const QString &service) override;

private:
    struct Connection;
    // The Secret Service proxy on an open connection; throws KeychainError.
    Connection &connection();
    // Runs one keyring call under the lock; a keyring that went away or was started again is
    // connected to anew and the call made once more.
    void call(const std::function<void(Connection &)> &work);

    QMutex m_mutex;
    Connection *m_connection = nullptr;
};

} // namespace brivalen
