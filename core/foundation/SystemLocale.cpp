/*
 * Returns Qt's system locale, or the default QLocale when its language is C.
 */
#include "core/foundation/SystemLocale.h"

namespace brivalen {

QLocale systemLocale()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return QLocale();
    return system;
}

} // namespace brivalen
