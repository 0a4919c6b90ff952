#include "app/library/LibraryResources.h"

#include <QCoreApplication>
#include <QtGlobal>

static void initLibraryResourcesOutsideNamespace()
{
    Q_INIT_RESOURCE(library);
}

namespace brivalen {

void initLibraryResources()
{
    static const bool done = [] {
        initLibraryResourcesOutsideNamespace();
        return true;
    }();
    Q_UNUSED(done);
}

QString libraryText(const char *key)
{
    return QCoreApplication::translate("LibraryView", key);
}

} // namespace brivalen
