/*
 * Tests by plain string comparison whether an object path lies below a collection path, and joins
 * account and collection into a key.
 */
#include "core/calendar/CalendarCollectionPath.h"

namespace brivalen::CalendarCollectionPath {

bool contains(QStringView collectionPath, QStringView objectPath)
{
    if (collectionPath.isEmpty() || !objectPath.startsWith(collectionPath))
        return false;
    if (collectionPath.endsWith(u'/'))
        return objectPath.size() > collectionPath.size();
    // "/cal" contains "/cal/a", but neither "/cal/" nor "/calendar/a".
    return objectPath.size() > collectionPath.size() + 1 &&
           objectPath.at(collectionPath.size()) == u'/';
}

QString sourceKey(const QUuid &accountID, const QString &collectionPath)
{
    return accountID.toString(QUuid::WithoutBraces).toUpper() + u':' + collectionPath;
}

} // namespace brivalen::CalendarCollectionPath
