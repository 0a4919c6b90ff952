#pragma once

#include <QMessageBox>

#include <functional>

namespace brivalen {

// Shown instead of an empty window when the vault cannot be prepared: says what went wrong and
// offers a way out. "Afficher le dossier" shows the folder in the file manager and keeps the
// alert up; "Réessayer" and "Quitter" end it.
class VaultSetupAlert : public QMessageBox {
    Q_OBJECT
public:
    enum class Choice { retry, quit };

    // reveal shows the folder and returns an empty text, or a French description of its failure.
    VaultSetupAlert(const QString &problem, const QString &folder,
                    std::function<QString(const QString &)> reveal, QWidget *parent = nullptr);

    QPushButton *retryButton() const { return m_retry; }
    QPushButton *revealButton() const { return m_reveal; }
    QPushButton *quitButton() const { return m_quit; }

    // Runs the alert until the user retries or quits.
    Choice run();

private:
    QString m_problem;
    QString m_folder;
    std::function<QString(const QString &)> m_revealFolder;
    QPushButton *m_retry;
    QPushButton *m_reveal;
    QPushButton *m_quit;
};

} // namespace brivalen
