/*
 * Defines an exception that is a plain value: a case, an HTTP status and a payload text, which a
 * handler reads back through the accessors and can compare. The constructor is private, so code
 * elsewhere obtains an error through a static factory, which sets the case and its payload
 * together.
 */
#pragma once

#include <QString>

#include <exception>

namespace brivalen {

// The one error of the network, sync and CalDAV code. It carries no user text: the
// application builds the French message from the case.
class SyncError : public std::exception {
public:
    enum class Case {
        invalidServerURL,
        insecureServerURL,
        unexpectedStatus,
        malformedResponse,
        unsupportedServer,
        credentialsRevoked,
        quotaExceeded,
        loginTimedOut,
        cancelled,
        vaultChanged,
        unsafeVaultMerge,
    };

    static SyncError invalidServerURL(const QString &address)
    {
        return {Case::invalidServerURL, 0, address};
    }
    static SyncError insecureServerURL(const QString &address)
    {
        return {Case::insecureServerURL, 0, address};
    }
    // Keeps the received status beside the detail; the other factories defined inline leave the
    // status at 0.
    static SyncError unexpectedStatus(qint64 status, const QString &detail)
    {
        return {Case::unexpectedStatus, status, detail};
    }
    static SyncError malformedResponse(const QString &what)
    {
        return {Case::malformedResponse, 0, what};
    }
    static SyncError unsupportedServer(const QString &what)
    {
        return {Case::unsupportedServer, 0, what};
    }
    static SyncError credentialsRevoked() { return {Case::credentialsRevoked}; }
    static SyncError quotaExceeded() { return {Case::quotaExceeded}; }
    static SyncError loginTimedOut() { return {Case::loginTimedOut}; }
    static SyncError cancelled() { return {Case::cancelled}; }
    static SyncError vaultChanged() { return {Case::vaultChanged}; }
    static SyncError unsafeVaultMerge() { return {Case::unsafeVaultMerge}; }

    // 401/403 -> credentialsRevoked, 507 -> quotaExceeded, else unexpectedStatus.
    static SyncError forStatus(qint64 status, const QString &detail);

    Case errorCase() const { return m_case; }
    qint64 status() const { return m_status; }
    // The payload text: the address, the detail, the description or the capability.
    const QString &text() const { return m_text; }

    const char *what() const noexcept override;
    // Two errors are equal when case, status and text all agree, so two unexpectedStatus errors
    // with 500 but different details differ. m_what takes no part.
    bool operator==(const SyncError &other) const
    {
        return m_case == other.m_case && m_status == other.m_status && m_text == other.m_text;
    }

private:
    // Must stay non-explicit, because the factories return braced lists. The defaults let a bare
    // case such as quotaExceeded be built with status 0 and an empty text.
    SyncError(Case errorCase, qint64 status = 0, const QString &text = {});

    Case m_case;
    qint64 m_status;
    QString m_text;
    QByteArray m_what;
};

} // namespace brivalen
