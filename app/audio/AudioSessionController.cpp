/*
 * Words the refused-microphone error for the user, translated at each call and so in the language
 * then installed.
 */
#include "app/audio/AudioSessionController.h"

#include <QCoreApplication>

namespace brivalen {

QString AudioSessionController::SessionError::description() const
{
    return QCoreApplication::translate(
        "AudioSessionController",
        "Brivalen n'a pas accès au micro. Autorisez-le dans Réglages › Brivalen.");
}

} // namespace brivalen
