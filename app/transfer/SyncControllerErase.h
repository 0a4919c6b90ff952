#pragma once

#include "app/transfer/EraseSyncControl.h"

namespace brivalen {

class SyncController;

// The erase's side of the sync controller: its account and local vault backups, its checked
// erase of the remote vault folder, its disconnection and its history.
class SyncControllerErase final : public EraseSyncControl {
public:
    explicit SyncControllerErase(SyncController &controller);

    std::optional<Account> account() const override;
    bool hasLocalVaultBackups() const override;
    void eraseRemoteVault(std::function<void(std::exception_ptr refusal)> done) override;
    QString errorMessage(const std::exception &error) const override;
    void disconnect(std::function<void(std::optional<QString>)> done) override;
    void clearJournal() override;

private:
    SyncController &m_controller;
};

} // namespace brivalen
