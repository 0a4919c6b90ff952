/*
 * Turns error numbers and exceptions into translated text for display. An exception is tried first
 * as a DescribedError, then as a system error carrying an errno value, and last by its what()
 * text. The exception_ptr version rethrows its content to reach the same path.
 */
#include "core/foundation/DescribedError.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace brivalen {

QString systemErrorDescription(int errorNumber)
{
    // The cases only mark their text for translation; the lookup happens once, at the end. The
    // marks and that lookup must share the "SystemError" context, or the translation is not found.
    const char *text = nullptr;
    switch (errorNumber) {
    case ENOENT:
        text = QT_TRANSLATE_NOOP("SystemError", "fichier ou dossier introuvable");
        break;
    case EEXIST:
        text = QT_TRANSLATE_NOOP("SystemError", "un fichier de ce nom existe déjà");
        break;
    case EACCES:
    case EPERM:
        text = QT_TRANSLATE_NOOP("SystemError", "accès refusé");
        break;
    case ENOSPC:
    case EDQUOT:
        text = QT_TRANSLATE_NOOP("SystemError", "espace disque insuffisant");
        break;
    case EISDIR:
        text = QT_TRANSLATE_NOOP("SystemError", "c'est un dossier, pas un fichier");
        break;
    case ENOTDIR:
        text = QT_TRANSLATE_NOOP("SystemError", "un élément du chemin n'est pas un dossier");
        break;
    case EROFS:
        text = QT_TRANSLATE_NOOP("SystemError", "le disque est en lecture seule");
        break;
    case EFBIG:
        text = QT_TRANSLATE_NOOP("SystemError", "le fichier est trop volumineux");
        break;
    case EIO:
        text = QT_TRANSLATE_NOOP("SystemError", "erreur d'entrée-sortie");
        break;
    case ENAMETOOLONG:
        text = QT_TRANSLATE_NOOP("SystemError", "nom de fichier trop long");
        break;
    case ENOTEMPTY:
        text = QT_TRANSLATE_NOOP("SystemError", "le dossier n'est pas vide");
        break;
    case EXDEV:
        text = QT_TRANSLATE_NOOP("SystemError", "déplacement impossible entre deux volumes");
        break;
    case ELOOP:
        text = QT_TRANSLATE_NOOP("SystemError", "trop de liens symboliques");
        break;
    case EINVAL:
        text = QT_TRANSLATE_NOOP("SystemError", "opération non valable pour ce fichier");
        break;
    default:
        // Returns directly, since text is still null here. The number is shown beside the system's
        // own message, which strerror gives in the local encoding.
        return QCoreApplication::translate("SystemError", "erreur système %1 (%2)")
            .arg(errorNumber)
            .arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
    return QCoreApplication::translate("SystemError", text);
}

QString errorDescription(const std::exception &error)
{
    // Checked first so that an error with its own description keeps it, whatever else it derives
    // from.
    if (const auto *described = dynamic_cast<const DescribedError *>(&error))
        return described->description();
    // Codes of the generic category are errno values, which is what systemErrorDescription
    // expects. The same number in another category may mean something else, so it falls through to
    // the general message.
    if (const auto *system = dynamic_cast<const std::system_error *>(&error);
        system && system->code().category() == std::generic_category())
        return systemErrorDescription(system->code().value());
    return QCoreApplication::translate("SystemError", "erreur inattendue (%1)")
        .arg(QString::fromLocal8Bit(error.what()));
}

QString errorDescription(const std::exception_ptr &error)
{
    // A null pointer means no error and gives an empty string; rethrowing it would be undefined.
    if (!error)
        return {};
    try {
        // Rethrowing is the way to reach the object held. Catching by reference keeps its real
        // type, which the casts of the other overload depend on.
        std::rethrow_exception(error);
    } catch (const std::exception &thrown) {
        return errorDescription(thrown);
    } catch (...) {
        // Something thrown that is not a std::exception has no message to show, hence the question
        // mark.
        return QCoreApplication::translate("SystemError", "erreur inattendue (%1)")
            .arg(QStringLiteral("?"));
    }
}

} // namespace brivalen
