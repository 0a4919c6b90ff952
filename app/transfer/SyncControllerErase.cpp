#include "app/transfer/SyncControllerErase.h"

#include "app/sync/SyncController.h"

namespace brivalen {

SyncControllerErase::SyncControllerErase(SyncController &controller)
    : m_controller(controller)
{
}

std::optional<EraseSyncControl::Account> SyncControllerErase::account() const
{
    const auto &account = m_controller.account();
    if (!account)
        return std::nullopt;
    return Account{account->server, account->remoteRoot};
}

bool SyncControllerErase::hasLocalVaultBackups() const
{
    return !m_controller.localVaultBackups().isEmpty();
}

void SyncControllerErase::eraseRemoteVault(std::function<void(std::exception_ptr)> done)
{
    m_controller.eraseRemoteVault(
        [done = std::move(done)](const SyncReply<bool> &reply) { done(reply.error); });
}

QString SyncControllerErase::errorMessage(const std::exception &error) const
{
    return m_controller.errorMessage(error);
}

void SyncControllerErase::disconnect(std::function<void(std::optional<QString>)> done)
{
    // A disconnection that failed keeps the account (and its password) and says why.
    m_controller.disconnect(std::move(done));
}

void SyncControllerErase::clearJournal()
{
    // A history that cannot be removed does not stop the erase.
    m_controller.clearJournal();
}

} // namespace brivalen
