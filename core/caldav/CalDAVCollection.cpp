/*
 * Answers which components a calendar collection takes and turns the collection into a JSON object
 * and back, with fromJSON() reading the same keys that toJSON() writes.
 */
#include "core/caldav/CalDAVCollection.h"

#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"

#include <QJsonArray>

#include <algorithm>

namespace brivalen {

// Only the argument is upper-cased, so the names in components must already be upper case:
// "vevent" finds a stored "VEVENT", but a stored "vevent" is never found.
bool CalDAVCollection::supports(const QString &component) const
{
    return components.isEmpty() || components.contains(component.toUpper());
}

QJsonObject CalDAVCollection::toJSON() const
{
    // QSet has no fixed iteration order; sorting gives equal collections the same array.
    QStringList names(components.begin(), components.end());
    std::sort(names.begin(), names.end());
    QJsonObject object{
        {QStringLiteral("path"), path},
        {QStringLiteral("components"), QJsonArray::fromStringList(names)},
        {QStringLiteral("isWritable"), isWritable},
    };
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("displayName"), displayName);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("color"), color);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("syncToken"), syncToken);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("tag"), tag);
    return object;
}

CalDAVCollection CalDAVCollection::fromJSON(const VaultJSONReader &reader)
{
    CalDAVCollection collection;
    collection.path = reader.string(QStringLiteral("path"));
    const QStringList names = reader.array(QStringLiteral("components")).strings();
    // Repeated names collapse into one, and their spelling is taken over unchanged.
    collection.components = QSet<QString>(names.begin(), names.end());
    collection.isWritable = reader.boolean(QStringLiteral("isWritable"));
    collection.displayName = reader.optionalString(QStringLiteral("displayName"));
    collection.color = reader.optionalString(QStringLiteral("color"));
    collection.syncToken = reader.optionalString(QStringLiteral("syncToken"));
    collection.tag = reader.optionalString(QStringLiteral("tag"));
    return collection;
}

} // namespace brivalen
