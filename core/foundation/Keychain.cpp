#include "core/foundation/Keychain.h"

#include <QCoreApplication>

namespace brivalen {

namespace {

std::string technicalText(qint32 status, const QString &detail)
{
    std::string text = "keyring error " + std::to_string(status);
    if (!detail.isEmpty())
        text += ": " + detail.toStdString();
    return text;
}

} // namespace

KeychainError::KeychainError(qint32 status, const QString &detail)
    : DescribedError(technicalText(status, detail))
    , m_status(status)
{
}

QString KeychainError::description() const
{
    return QCoreApplication::translate("KeychainError", "Le trousseau a renvoyé une erreur (%1).")
        .arg(m_status);
}

} // namespace brivalen
