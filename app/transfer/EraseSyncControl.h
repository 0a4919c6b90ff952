#pragma once

#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <optional>

namespace brivalen {

// What erasing everything needs of the Nextcloud connection. The sync controller's side is
// adapted to it by the application.
class EraseSyncControl {
public:
    struct Account {
        QUrl server;
        QString remoteRoot;
    };

    virtual ~EraseSyncControl() = default;

    // The connected account, if any.
    virtual std::optional<Account> account() const = 0;
    // Whether copies of earlier vaults are kept on this device.
    virtual bool hasLocalVaultBackups() const = 0;
    // Erases the remote vault folder after checking that it holds this vault; done gets, on the
    // main thread, nothing or the refusal: another vault there, no password, a failed request.
    virtual void eraseRemoteVault(std::function<void(std::exception_ptr refusal)> done) = 0;
    // The text of a failure of the remote erase that the sheet does not word itself.
    virtual QString errorMessage(const std::exception &error) const = 0;
    // Stops the runs and removes the app password, the account and the sync state from this
    // device; done gets, on the main thread from the event loop, the whole text of the failure
    // when any of it could not be removed, or none.
    virtual void disconnect(std::function<void(std::optional<QString>)> done) = 0;
    // Removes the sync history; a failure is ignored.
    virtual void clearJournal() = 0;
};

} // namespace brivalen
