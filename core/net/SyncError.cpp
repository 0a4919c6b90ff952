/*
 * Gives each sync failure a readable what() text and maps HTTP statuses to failure cases. The text
 * is assembled once, in the constructor, and kept in the object.
 */
#include "core/net/SyncError.h"

namespace brivalen {

namespace {
const char *caseName(SyncError::Case errorCase)
{
    switch (errorCase) {
    case SyncError::Case::invalidServerURL:
        return "invalidServerURL";
    case SyncError::Case::insecureServerURL:
        return "insecureServerURL";
    case SyncError::Case::unexpectedStatus:
        return "unexpectedStatus";
    case SyncError::Case::malformedResponse:
        return "malformedResponse";
    case SyncError::Case::unsupportedServer:
        return "unsupportedServer";
    case SyncError::Case::credentialsRevoked:
        return "credentialsRevoked";
    case SyncError::Case::quotaExceeded:
        return "quotaExceeded";
    case SyncError::Case::loginTimedOut:
        return "loginTimedOut";
    case SyncError::Case::cancelled:
        return "cancelled";
    case SyncError::Case::vaultChanged:
        return "vaultChanged";
    case SyncError::Case::unsafeVaultMerge:
        return "unsafeVaultMerge";
    }
    // Reached only by a value outside the listed cases; a new case needs its own line above to get
    // its name into what().
    return "unknown";
}
} // namespace

SyncError::SyncError(Case errorCase, qint64 status, const QString &text)
    : m_case(errorCase)
    , m_status(status)
    , m_text(text)
{
    // For example, status 500 with the text "x" gives "SyncError.unexpectedStatus 500: x". Other
    // cases leave the number out.
    m_what = QByteArray("SyncError.") + caseName(errorCase);
    if (errorCase == Case::unexpectedStatus)
        m_what += ' ' + QByteArray::number(status);
    if (!text.isEmpty())
        m_what += ": " + text.toUtf8();
}

SyncError SyncError::forStatus(qint64 status, const QString &detail)
{
    // These statuses have a meaning of their own, and the detail is dropped for them; every other
    // status keeps both number and detail.
    if (status == 401 || status == 403)
        return credentialsRevoked();
    if (status == 507)
        return quotaExceeded();
    return unexpectedStatus(status, detail);
}

const char *SyncError::what() const noexcept
{
    // The pointer refers to the member's buffer, so it is valid only as long as this exception
    // object lives.
    return m_what.constData();
}

} // namespace brivalen
