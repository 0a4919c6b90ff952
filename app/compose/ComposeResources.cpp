#include "app/compose/ComposeResources.h"

#include "app/shell/SymbolIcon.h"

#include <QtGlobal>

static void initComposeResourcesOutsideNamespace()
{
    Q_INIT_RESOURCE(compose);
}

namespace brivalen {

void initComposeResources()
{
    static const bool done = [] {
        initShellResources();
        initComposeResourcesOutsideNamespace();
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace brivalen
