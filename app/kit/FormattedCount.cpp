#include "app/kit/FormattedCount.h"

#include "app/services/AppLanguageState.h"

namespace brivalen {

QString formattedCount(qint64 count)
{
    return appLocale().toString(count);
}

} // namespace brivalen
