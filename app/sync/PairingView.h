#pragma once

#include "core/net/NextcloudCapabilities.h"
#include "core/net/NextcloudEndpoints.h"
#include "core/net/NextcloudLoginFlow.h"
#include "core/net/ServerTrustErrors.h"
#include "core/sync/NextcloudAccount.h"

#include <QDialog>
#include <QStringList>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace brivalen {

class CurlHTTPClient;
class SyncController;
class WarningRow;

// The sheet that connects this device to a folder of a Nextcloud account, or reconnects a pairing
// whose app password no longer works: the server address with a browser login, an app password
// typed by hand as the fallback, then the choice of the remote vault folder. The server is checked
// and its folders listed through the controller; the folder step hands everything to
// SyncController::pair. An untrusted certificate opens a prompt inside the form; the last failure
// shows in one warning row. Only "Annuler" closes the sheet while a login or check runs.
class PairingView : public QDialog {
    Q_OBJECT
public:
    enum class Step { folder, address, manual };

    // The browser login of one server through the pairing client: `done` receives the login's
    // credentials or the error that ended it (a cancellation included). Returns what cancels it.
    using LoginDone =
        std::function<void(std::optional<NextcloudLoginFlow::Credentials>, std::exception_ptr)>;
    using LoginStarter = std::function<std::function<void()>(
        const QUrl &server, std::shared_ptr<CurlHTTPClient> client, LoginDone done)>;

    PairingView(SyncController &sync, std::optional<NextcloudAccount> reconnecting,
                LoginStarter login, QWidget *parent = nullptr);
    ~PairingView() override;

    Step step() const { return m_step; }
    bool isWorking() const { return m_isWorking; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    const QStringList &folders() const { return m_folders; }
    QString remoteRoot() const { return m_remoteRoot; }
    const std::optional<ServerTrustUntrustedCertificate> &untrusted() const { return m_untrusted; }
    QString title() const;
    // The text a failure shows; none for a cancellation.
    std::optional<QString> errorText(const std::exception_ptr &error) const;

    void startBrowserLogin();
    void verifyManualAccess();
    void goTo(Step step);
    void prefill();
    void cancelAndClose();
    void stopWork();
    void acceptCertificate();
    void refuseCertificate();
    void startSync();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct FolderStep {
        NextcloudCredentials credentials;
        NextcloudCapabilities capabilities;
    };

    QWidget *buildAddressStep();
    QWidget *buildManualStep();
    QWidget *buildFolderStep();
    QWidget *buildCertificate();
    void showFolders(const NextcloudCredentials &credentials, quint64 generation);
    void fail(const std::exception_ptr &error, quint64 generation);
    void setWorking(bool working);
    void setError(const std::optional<QString> &message);
    void update();
    void updateFolderStep();

    SyncController &m_sync;
    std::optional<NextcloudAccount> m_reconnecting;
    LoginStarter m_login;
    Step m_step = Step::address;
    QString m_address;
    QString m_loginName;
    QString m_appPassword;
    QString m_remoteRoot = RemoteFolder::defaultPath();
    QStringList m_folders;
    bool m_isWorking = false;
    std::optional<QString> m_errorMessage;
    // Raised by every new task and by every stop: a reply of an older task is dropped.
    quint64 m_generation = 0;
    std::function<void()> m_cancelLogin;
    bool m_didPrefill = false;
    std::optional<ServerTrustUntrustedCertificate> m_untrusted;
    std::optional<FolderStep> m_folderStep;

    QLabel *m_title;
    QStackedWidget *m_steps;
    QWidget *m_addressPage;
    QWidget *m_manualPage;
    QWidget *m_folderPage = nullptr;
    QLineEdit *m_addressField;
    QPushButton *m_loginButton;
    QWidget *m_loginWorking;
    QPushButton *m_manualButton;
    QLineEdit *m_manualAddressField;
    QLineEdit *m_loginNameField;
    QLineEdit *m_passwordField;
    QPushButton *m_verifyButton;
    QWidget *m_verifying;
    QPushButton *m_backButton;
    QLabel *m_server = nullptr;
    QLabel *m_account = nullptr;
    QLabel *m_version = nullptr;
    QLineEdit *m_remoteRootField = nullptr;
    QListWidget *m_folderList = nullptr;
    WarningRow *m_chunkingWarning = nullptr;
    QPushButton *m_startButton = nullptr;
    QLabel *m_startFooter = nullptr;
    QWidget *m_certificate;
    WarningRow *m_certificateWarning;
    QLabel *m_authority;
    QLabel *m_fingerprint;
    QWidget *m_errorSection;
    WarningRow *m_error;
};

} // namespace brivalen
