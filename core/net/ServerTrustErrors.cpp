/*
 * Builds the translated warning for a certificate that is not recognised; the host replaces %1
 * after translation, so translations must keep that marker.
 */
#include "core/net/ServerTrustErrors.h"

#include <QCoreApplication>

namespace brivalen {

QString ServerTrustUntrustedCertificate::description() const
{
    return QCoreApplication::translate("ServerTrust",
                                       "Le certificat de %1 n'est pas reconnu. Examinez-le avant "
                                       "de l'accepter : c'est aussi ce que produirait une "
                                       "interception.")
        .arg(host);
}

} // namespace brivalen
