/*
 * Turns one account's calendar cache into JSON and back, and keeps it as one file per account.
 * Encoding walks the collections and their objects into nested JSON; decoding reads the same keys
 * back, so the two halves must change together. The store puts file access around that pair: save
 * encodes and writes, load reads, decodes and then checks the schema version. Loading and removing
 * swallow failures, because the cache is only a copy that a refresh can rebuild, while saving lets
 * them reach the caller.
 */
#include "core/caldav/CalendarCache.h"

#include "core/caldav/CalendarFiles.h"
#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalEntryFile.h"

#include <QJsonArray>

namespace brivalen {

// Collections, refresh date and event window stay unset and schemaVersion keeps its default of 1,
// so this value passes the same version test as a loaded one.
CalendarCache CalendarCache::empty(const QUuid &accountID)
{
    CalendarCache cache;
    cache.accountID = accountID;
    return cache;
}

// Flattens collections, resources and their objects in stored order. A path repeats when its
// resource holds several objects: one with three events gives three entries with the same path.
// Paths listed as unreadable do not appear.
QList<CalendarCache::PathObject> CalendarCache::allObjects() const
{
    QList<PathObject> result;
    for (const CalendarCollectionCache &collection : collections) {
        for (const CalendarCachedObject &cached : collection.objects) {
            for (const CalendarObject &object : cached.calendarObjects())
                result.append({cached.path, object});
        }
    }
    return result;
}

namespace {

QJsonObject collectionJSON(const CalendarCollectionCache &cache)
{
    QJsonArray objects;
    for (const CalendarCachedObject &object : cache.objects) {
        // The iCalendar content is bytes and a JSON string is Unicode text, so Base64 carries it
        // through unchanged, whatever its encoding. Base64 is plain ASCII, which makes fromLatin1
        // lossless here.
        QJsonObject entry{
            {QStringLiteral("path"), object.path},
            {QStringLiteral("icalendar"), QString::fromLatin1(object.icalendar.toBase64())}};
        VaultJSONEncoder::insertIfPresent(entry, QStringLiteral("etag"), object.etag);
        objects.append(entry);
    }
    QJsonObject unreadable;
    for (auto it = cache.unreadable.cbegin(); it != cache.unreadable.cend(); ++it)
        unreadable.insert(it.key(), it.value());
    return {{QStringLiteral("collection"), cache.collection.toJSON()},
            {QStringLiteral("objects"), objects},
            {QStringLiteral("unreadable"), unreadable}};
}

// Counterpart of collectionJSON. Nothing is skipped on error: one unusable entry fails the whole
// decode, and load then answers with the empty cache instead of a partial one.
CalendarCollectionCache collectionFromJSON(const VaultJSONReader &reader)
{
    CalendarCollectionCache cache;
    cache.collection = CalDAVCollection::fromJSON(reader.object(QStringLiteral("collection")));
    const VaultJSONArrayReader objects = reader.array(QStringLiteral("objects"));
    for (qsizetype i = 0; i < objects.size(); ++i) {
        const VaultJSONReader entry = objects.object(i);
        cache.objects.append({entry.string(QStringLiteral("path")),
                              entry.optionalString(QStringLiteral("etag")),
                              CalendarFiles::bytes(entry, QStringLiteral("icalendar"))});
    }
    const VaultJSONReader unreadable = reader.object(QStringLiteral("unreadable"));
    for (const QString &path : unreadable.object().keys())
        cache.unreadable.insert(path, unreadable.string(path));
    return cache;
}

} // namespace

// The two optional values are written only when set; decode takes a missing key as absent, so a
// cache that was never refreshed survives the round trip.
QByteArray CalendarCache::encoded() const
{
    QJsonArray list;
    for (const CalendarCollectionCache &collection : collections)
        list.append(collectionJSON(collection));
    QJsonObject object{{QStringLiteral("schemaVersion"), schemaVersion},
                       {QStringLiteral("accountID"), CalendarFiles::uuidText(accountID)},
                       {QStringLiteral("collections"), list}};
    if (refreshedAt)
        object.insert(QStringLiteral("refreshedAt"), VaultJSONEncoder::date(*refreshedAt));
    if (eventWindow) {
        // The window is stored as start and length, not as start and end. The length becomes a
        // double because JSON numbers are doubles in Qt; seven days is written as 604800.
        object.insert(
            QStringLiteral("eventWindow"),
            QJsonObject{{QStringLiteral("start"), VaultJSONEncoder::date(eventWindow->start)},
                        {QStringLiteral("duration"), double(eventWindow->durationSeconds())}});
    }
    return CalendarFiles::compact(object);
}

CalendarCache CalendarCache::decode(const QByteArray &bytes)
{
    const VaultJSONReader reader = VaultJSONReader::parse(bytes);
    CalendarCache cache;
    // The version is only read here, not judged; load compares it once decoding is over.
    cache.schemaVersion = reader.integer(QStringLiteral("schemaVersion"));
    cache.accountID = CalendarFiles::uuid(reader, QStringLiteral("accountID"));
    const VaultJSONArrayReader list = reader.array(QStringLiteral("collections"));
    for (qsizetype i = 0; i < list.size(); ++i)
        cache.collections.append(collectionFromJSON(list.object(i)));
    cache.refreshedAt = reader.optionalDate(QStringLiteral("refreshedAt"));
    if (const auto window = reader.optionalObject(QStringLiteral("eventWindow"))) {
        const QDateTime start = window->date(QStringLiteral("start"));
        const double duration = window->number(QStringLiteral("duration"));
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // along with negative values. The upper bound, about 3,170 years in seconds, also keeps
        // the conversion to qint64 within range. Zero is accepted.
        if (!(duration >= 0 && duration < 1e11))
            window->fail(QStringLiteral("duration"), QStringLiteral("Durée invalide"));
        // The conversion drops any fraction: 3600.9 gives an end 3600 seconds after the start.
        cache.eventWindow = CalendarInterval{start, start.addSecs(qint64(duration))};
    }
    return cache;
}

// A null file system is replaced by the default one, since the methods dereference m_fileSystem
// without testing it. The parameter is tested before it is moved from.
CalendarCacheStore::CalendarCacheStore(VaultLayout layout, FileSystemPointer fileSystem)
    : m_layout(std::move(layout))
    , m_fileSystem(fileSystem ? std::move(fileSystem) : CalendarFiles::defaultFileSystem())
{
}

QString CalendarCacheStore::folderURL() const
{
    return m_layout.configurationDirectory() + QStringLiteral("/calendar-cache");
}

QString CalendarCacheStore::fileURL(const QUuid &accountID) const
{
    return folderURL() + u'/' + JournalEntryFile::uuidText(accountID) + QStringLiteral(".json");
}

CalendarCache CalendarCacheStore::load(const QUuid &accountID) const
{
    try {
        const std::optional<QByteArray> bytes =
            CalendarFiles::readIfPresent(*m_fileSystem, fileURL(accountID));
        if (!bytes)
            return CalendarCache::empty(accountID);
        CalendarCache cache = CalendarCache::decode(*bytes);
        // Version 1 is the only one used as it stands. A file of another version that fails to
        // decode ends in the same empty cache through the handler below.
        if (cache.schemaVersion != 1)
            return CalendarCache::empty(accountID);
        return cache;
    } catch (const std::exception &) {
        // A damaged cache is rebuilt by the next refresh.
        return CalendarCache::empty(accountID);
    }
}

// The cache's own accountID picks the file, so it must be set before saving. Unlike load and
// remove, this lets exceptions through.
void CalendarCacheStore::save(const CalendarCache &cache) const
{
    CalendarFiles::write(*m_fileSystem, folderURL(), fileURL(cache.accountID), cache.encoded());
}

void CalendarCacheStore::remove(const QUuid &accountID) const
{
    // The caller does not learn whether a file was deleted.
    try {
        m_fileSystem->removeFile(fileURL(accountID));
    } catch (const std::exception &) {
    }
}

} // namespace brivalen
