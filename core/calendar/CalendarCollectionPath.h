#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>

namespace brivalen {

// Paths of calendar collections and of the objects they hold, as the servers give them.
namespace CalendarCollectionPath {

// True when the object path lies inside the collection: it begins with the collection path,
// which ends there or at a "/". A collection path read from an absolute address may have lost
// its final "/": "/cal/work" holds "/cal/work/x.ics" but not "/cal/work2/x.ics".
bool contains(QStringView collectionPath, QStringView objectPath);

// The key of one calendar of one account wherever a calendar is named: the account's UUID in
// upper case without braces, ":", then the collection path as given.
QString sourceKey(const QUuid &accountID, const QString &collectionPath);

} // namespace CalendarCollectionPath

} // namespace brivalen
