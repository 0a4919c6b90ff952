/*
 * Looks the key up in the "LibraryView" translation context on each call.
 */
#include "app/library/LibraryResources.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace brivalen {

QString libraryText(const char *key)
{
    return QCoreApplication::translate("LibraryView", key);
}

} // namespace brivalen
