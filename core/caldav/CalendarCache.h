#pragma once

#include "core/caldav/CalDAVCollection.h"
#include "core/calendar/CalendarCachedObject.h"
#include "core/calendar/GregorianCalendar.h"
#include "core/foundation/FileSystem.h"
#include "core/vault/VaultLayout.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QUuid>

#include <optional>

namespace brivalen {

// The cached content of one collection.
struct CalendarCollectionCache {
    CalDAVCollection collection;
    QList<CalendarCachedObject> objects;
    // Resources received but unusable: path -> reason.
    QMap<QString, QString> unreadable;

    bool operator==(const CalendarCollectionCache &) const = default;
};

// One account's copy of its calendars at the last refresh.
struct CalendarCache {
    struct PathObject {
        QString path;
        CalendarObject object;
        bool operator==(const PathObject &) const = default;
    };

    qint64 schemaVersion = 1;
    QUuid accountID;
    QList<CalendarCollectionCache> collections;
    std::optional<QDateTime> refreshedAt;
    std::optional<CalendarInterval> eventWindow;

    static CalendarCache empty(const QUuid &accountID);

    // Every event and task of every parsable resource, paired with the resource's path.
    QList<PathObject> allObjects() const;

    QByteArray encoded() const;
    // Throws JSONDecodingError.
    static CalendarCache decode(const QByteArray &bytes);

    bool operator==(const CalendarCache &) const = default;
};

// One compact JSON file per account in ".brivalen/calendar-cache".
class CalendarCacheStore {
public:
    explicit CalendarCacheStore(VaultLayout layout, FileSystemPointer fileSystem = {});

    QString folderURL() const;
    QString fileURL(const QUuid &accountID) const;
    // The empty cache for a missing, unreadable, undecodable or foreign-version file.
    CalendarCache load(const QUuid &accountID) const;
    void save(const CalendarCache &cache) const;
    // Never fails.
    void remove(const QUuid &accountID) const;

private:
    VaultLayout m_layout;
    FileSystemPointer m_fileSystem;
};

} // namespace brivalen
