#pragma once

#include "core/foundation/DescribedError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace brivalen {

// A keyring call that failed for any reason other than "no such item" (which the operations
// report as an absent value or as nothing to delete): a locked or missing keyring, no keyring
// service at all, a refused access. The status is the keyring's own code, passed on uninterpreted.
// Neither the text nor the status ever holds a secret.
class KeychainError : public DescribedError {
public:
    enum class Case { keychain };
    // What the keyring's answer means for the user, where the keyring says it.
    enum class Reason {
        other,
        // The collection holding the items is locked.
        locked,
        // There is no default collection to keep the items in.
        noCollection,
        // No keyring service answers on the session bus (never started, stopped or restarting).
        serviceUnavailable,
    };

    explicit KeychainError(qint32 status, const QString &detail = {},
                           Reason reason = Reason::other);
    Case errorCase() const { return Case::keychain; }
    qint32 status() const { return m_status; }
    Reason reason() const { return m_reason; }
    // What happened and what to do, in words for a known reason; otherwise
    // "Le trousseau a renvoyé une erreur (-25308)."
    QString description() const override;

private:
    qint32 m_status;
    Reason m_reason;
};

// The desktop keyring: password items named by a service and an account. Every call is
// synchronous and may be made from any thread.
class Keychain {
public:
    virtual ~Keychain() = default;

    // The secret of the item of the service and account; absent when there is none.
    // Throws KeychainError.
    virtual std::optional<QByteArray> read(const QString &service, const QString &account) = 0;
    // Stores a new item, replacing any item of the same service and account. Throws KeychainError.
    virtual void add(const QString &service, const QString &account, const QByteArray &secret) = 0;
    // Deletes the item of the service and account; none there is no error. Throws KeychainError.
    virtual void deleteItem(const QString &service, const QString &account) = 0;
    // Deletes every item of the service, whatever its account; none there is no error.
    // Throws KeychainError.
    virtual void deleteItems(const QString &service) = 0;
};

} // namespace brivalen
