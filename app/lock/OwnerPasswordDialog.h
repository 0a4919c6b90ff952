#pragma once

#include "platform/shell/OwnerAuthenticator.h"
#include "platform/shell/PamPasswordCheck.h"

#include <QDialog>
#include <QPointer>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace brivalen {

// Our own password dialog: asks for the session owner's password and checks it with PAM on a
// worker thread. A wrong password may be typed again, up to three tries.
class OwnerPasswordDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int maximumAttempts = 3;

    OwnerPasswordDialog(const QString &reason, const PamPasswordCheck &check,
                        QWidget *parent = nullptr);

    OwnerAuthenticationResult authenticationResult() const { return m_result; }

    void reject() override;

private:
    void submit();
    void onChecked(PamPasswordCheck::Result result);

    const PamPasswordCheck &m_check;
    QLabel *m_message;
    QLineEdit *m_password;
    QDialogButtonBox *m_buttons;
    int m_attempts = 0;
    bool m_checking = false;
    OwnerAuthenticationResult m_result;
};

// The application's owner authenticator: the password dialog over PAM.
class DialogOwnerAuthenticator final : public OwnerAuthenticator {
public:
    explicit DialogOwnerAuthenticator(PamPasswordCheck check = PamPasswordCheck());

    bool canAuthenticate() const override;
    void authenticate(const QString &reason,
                      std::function<void(OwnerAuthenticationResult)> reply) override;

private:
    PamPasswordCheck m_check;
};

} // namespace brivalen
