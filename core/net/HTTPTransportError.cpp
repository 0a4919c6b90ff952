/*
 * Maps a transport failure kind to the French source text shown to the user and translates it on
 * demand. description() has one text per kind, while serverDescription() first folds the kinds
 * that mean an unreachable server into one and then delegates to it.
 */
#include "core/net/HTTPTransportError.h"

#include <QCoreApplication>

namespace brivalen {

QString HTTPTransportError::description(Kind kind)
{
    const char *text = nullptr;
    switch (kind) {
    case Kind::notConnectedToInternet:
        // QT_TRANSLATE_NOOP only marks the literal for extraction; the lookup happens in
        // translate() below, so context and text must match there.
        text = QT_TRANSLATE_NOOP("HTTPTransportError", "Pas de connexion.");
        break;
    case Kind::cannotFindHost:
        text = QT_TRANSLATE_NOOP("HTTPTransportError", "Serveur introuvable. Vérifiez l'adresse.");
        break;
    case Kind::cannotConnectToHost:
    case Kind::timedOut:
        text = QT_TRANSLATE_NOOP("HTTPTransportError", "Le serveur ne répond pas.");
        break;
    case Kind::networkConnectionLost:
        text = QT_TRANSLATE_NOOP("HTTPTransportError", "Le serveur a cessé de répondre.");
        break;
    case Kind::secureConnectionFailed:
        text = QT_TRANSLATE_NOOP("HTTPTransportError",
                                 "La connexion chiffrée au serveur n'a pas pu s'établir.");
        break;
    case Kind::cellularNotAllowed:
        text = QT_TRANSLATE_NOOP("HTTPTransportError", "En attente du Wi-Fi.");
        break;
    case Kind::fileSystem:
        text = QT_TRANSLATE_NOOP("HTTPTransportError",
                                 "Un fichier de cet ordinateur n'a pas pu être lu ou écrit.");
        break;
    case Kind::other:
        text = QT_TRANSLATE_NOOP("HTTPTransportError", "La connexion au serveur a échoué.");
        break;
    }
    // Reached only by a value outside the enumerators. The recursion stops after one step because
    // Kind::other has a text.
    if (!text)
        return description(Kind::other);
    return QCoreApplication::translate("HTTPTransportError", text);
}

QString HTTPTransportError::serverDescription(Kind kind)
{
    // For example, cannotFindHost gives "Le serveur ne répond pas." here, but "Serveur
    // introuvable. Vérifiez l'adresse." through description().
    switch (kind) {
    case Kind::timedOut:
    case Kind::cannotFindHost:
    case Kind::cannotConnectToHost:
        return description(Kind::timedOut);
    default:
        return description(kind);
    }
}

} // namespace brivalen
