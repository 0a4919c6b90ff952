#include "app/lock/OwnerPasswordDialog.h"
#include "core/foundation/WorkPool.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace brivalen {

OwnerPasswordDialog::OwnerPasswordDialog(const QString &reason, const PamPasswordCheck &check,
                                         QWidget *parent)
    : QDialog(parent)
    , m_check(check)
    , m_message(new QLabel(this))
    , m_password(new QLineEdit(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("ownerPasswordDialog"));
    // The lock's covers never hide this dialog.
    setProperty("brivalenCoverExempt", true);
    setWindowTitle(tr("Authentification"));
    setModal(true);

    auto *reasonLabel = new QLabel(reason, this);
    reasonLabel->setWordWrap(true);
    auto *userLabel =
        new QLabel(tr("Mot de passe de %1 :").arg(PamPasswordCheck::currentUserName()), this);
    m_password->setObjectName(QStringLiteral("ownerPasswordDialog.password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_message->setObjectName(QStringLiteral("ownerPasswordDialog.message"));
    m_message->setWordWrap(true);
    m_message->hide();
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("Valider"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(tr("Annuler"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(reasonLabel);
    layout->addWidget(userLabel);
    layout->addWidget(m_password);
    layout->addWidget(m_message);
    layout->addWidget(m_buttons);
    setMinimumWidth(360);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &OwnerPasswordDialog::submit);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &OwnerPasswordDialog::reject);
}

void OwnerPasswordDialog::submit()
{
    if (m_checking)
        return;
    m_checking = true;
    m_buttons->setEnabled(false);
    m_password->setEnabled(false);
    const QByteArray password = m_password->text().toUtf8();
    m_password->clear();
    auto *watcher = new QFutureWatcher<PamPasswordCheck::Result>(this);
    connect(watcher, &QFutureWatcher<PamPasswordCheck::Result>::finished, this, [this, watcher] {
        watcher->deleteLater();
        onChecked(watcher->result());
    });
    const PamPasswordCheck check = m_check;
    watcher->setFuture(QtConcurrent::run(
        &workPool(), [check, password] { return check.checkCurrentUser(password); }));
}

void OwnerPasswordDialog::onChecked(PamPasswordCheck::Result result)
{
    m_checking = false;
    ++m_attempts;
    using Outcome = OwnerAuthenticationResult::Outcome;
    switch (result) {
    case PamPasswordCheck::Result::accepted:
        m_result = {Outcome::success, {}};
        accept();
        return;
    case PamPasswordCheck::Result::unavailable:
        m_result = {Outcome::failure,
                    tr("Le mot de passe n'a pas pu être vérifié sur ce système.")};
        done(QDialog::Rejected);
        return;
    case PamPasswordCheck::Result::refused:
        break;
    }
    if (m_attempts >= maximumAttempts) {
        m_result = {Outcome::failure, tr("Mot de passe incorrect, trop de tentatives.")};
        done(QDialog::Rejected);
        return;
    }
    m_message->setText(tr("Mot de passe incorrect. Réessayez."));
    m_message->show();
    m_buttons->setEnabled(true);
    m_password->setEnabled(true);
    m_password->setFocus();
}

void OwnerPasswordDialog::reject()
{
    if (m_checking)
        return;
    // Closing the dialog is a cancellation unless a failure already decided the result.
    if (m_result.outcome != OwnerAuthenticationResult::Outcome::failure)
        m_result = {OwnerAuthenticationResult::Outcome::cancelled, {}};
    QDialog::reject();
}

DialogOwnerAuthenticator::DialogOwnerAuthenticator(PamPasswordCheck check)
    : m_check(std::move(check))
{
}

bool DialogOwnerAuthenticator::canAuthenticate() const
{
    return m_check.canCheckCurrentUser();
}

void DialogOwnerAuthenticator::authenticate(const QString &reason,
                                            std::function<void(OwnerAuthenticationResult)> reply)
{
    auto *dialog = new OwnerPasswordDialog(reason, m_check, QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, reply = std::move(reply)](int) {
        reply(dialog->authenticationResult());
    });
    dialog->open();
}

} // namespace brivalen
