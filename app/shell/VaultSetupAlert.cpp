/*
 * Builds a message box with three buttons and runs it in a loop. Two of the buttons end run() with
 * a choice, while the third calls the reveal function, rewrites the informative text and lets the
 * loop show the box again.
 */
#include "app/shell/VaultSetupAlert.h"

#include <QPushButton>

namespace brivalen {

VaultSetupAlert::VaultSetupAlert(const QString &problem, const QString &folder,
                                 std::function<QString(const QString &)> reveal, QWidget *parent)
    : QMessageBox(parent)
    , m_problem(problem)
    , m_folder(folder)
    , m_revealFolder(std::move(reveal))
{
    setObjectName(QStringLiteral("vaultSetupAlert"));
    setIcon(QMessageBox::Critical);
    setWindowTitle(QStringLiteral("Brivalen"));
    setText(tr("Brivalen ne peut pas ouvrir votre coffre."));
    setInformativeText(
        tr("%1\n\nVérifiez que le dossier « %2 » existe, qu'il vous appartient et que vous "
           "pouvez y écrire, puis réessayez.")
            .arg(problem, folder));
    m_retry = addButton(tr("Réessayer"), QMessageBox::AcceptRole);
    m_retry->setObjectName(QStringLiteral("vaultSetupAlert.retry"));
    m_reveal = addButton(tr("Afficher le dossier"), QMessageBox::ActionRole);
    m_reveal->setObjectName(QStringLiteral("vaultSetupAlert.reveal"));
    m_quit = addButton(tr("Quitter"), QMessageBox::RejectRole);
    m_quit->setObjectName(QStringLiteral("vaultSetupAlert.quit"));
    setDefaultButton(m_retry);
    // Escape and the window's close button count as this button, so run() then returns quit.
    setEscapeButton(m_quit);
}

VaultSetupAlert::Choice VaultSetupAlert::run()
{
    for (;;) {
        exec();
        if (clickedButton() == m_retry)
            return Choice::retry;
        // A box that ends with neither retry nor reveal clicked quits, even when it was closed
        // from code.
        if (clickedButton() != m_reveal)
            return Choice::quit;
        const QString failure = m_revealFolder ? m_revealFolder(m_folder) : QString();
        // The problem stays in the first paragraph; only the second tells how the reveal went.
        setInformativeText(
            failure.isEmpty()
                ? tr("%1\n\nLe dossier « %2 » est affiché dans le gestionnaire de fichiers.")
                      .arg(m_problem, m_folder)
                : tr("%1\n\n%2").arg(m_problem, failure));
    }
}

} // namespace brivalen
