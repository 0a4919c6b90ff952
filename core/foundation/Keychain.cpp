/*
 * Gives a keyring failure two texts: a technical one in English, built once at construction and
 * handed to the DescribedError base, and a French one for the user, picked from the reason
 * whenever description() is called. The status code goes into the technical text, but reaches the
 * user only when no known reason explains the failure.
 */
#include "core/foundation/Keychain.h"

#include <QCoreApplication>

namespace brivalen {

namespace {

// Status 5 with the detail "denied" gives "keyring error 5: denied"; an empty detail leaves out
// the colon too.
std::string technicalText(qint32 status, const QString &detail)
{
    std::string text = "keyring error " + std::to_string(status);
    if (!detail.isEmpty())
        text += ": " + detail.toStdString();
    return text;
}

} // namespace

KeychainError::KeychainError(qint32 status, const QString &detail, Reason reason)
    : DescribedError(technicalText(status, detail))
    , m_status(status)
    , m_reason(reason)
{
}

QString KeychainError::description() const
{
    switch (m_reason) {
    case Reason::locked:
        return QCoreApplication::translate(
            "KeychainError", "Le trousseau du système est verrouillé. Déverrouillez-le (en ouvrant "
                             "votre session ou dans le gestionnaire de mots de passe), puis "
                             "réessayez.");
    case Reason::noCollection:
        return QCoreApplication::translate(
            "KeychainError",
            "Le trousseau du système n'a pas de trousseau par défaut où ranger "
            "les mots de passe. Créez-en un dans le gestionnaire de mots de passe, "
            "puis réessayez.");
    case Reason::serviceUnavailable:
        return QCoreApplication::translate(
            "KeychainError", "Le service de trousseau du système ne répond pas. Vérifiez qu'il "
                             "est lancé (par exemple GNOME Keyring), puis réessayez : Brivalen s'y "
                             "reconnecte dès qu'il revient.");
    // Falls through to the generic message after the switch, the one text that shows the status.
    case Reason::other:
        break;
    }
    return QCoreApplication::translate("KeychainError", "Le trousseau a renvoyé une erreur (%1).")
        .arg(m_status);
}

} // namespace brivalen
