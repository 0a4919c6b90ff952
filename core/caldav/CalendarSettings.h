#pragma once

#include "core/caldav/CalDAVCollection.h"
#include "core/caldav/CalDAVEndpoints.h"
#include "core/calendar/CalendarObject.h"
#include "core/foundation/FileSystem.h"
#include "core/vault/VaultLayout.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace brivalen {

// One configured CalDAV account. Its password lives in the keyring, never here.
struct CalendarAccount {
    QUuid id;
    QString label;
    QString server;
    QString loginName;
    QStringList readPaths;
    std::optional<QString> eventWritePath;
    std::optional<QString> taskWritePath;
    QList<CalDAVCollection> discovered;
    std::optional<QDateTime> lastSuccessAt;
    std::optional<QString> lastFailure;

    // The discovered collections that are shown and refreshed, in discovery order.
    QList<CalDAVCollection> readCollections() const;
    // The writable discovered collections that accept the kind.
    QList<CalDAVCollection> writableCollections(CalendarObject::Kind kind) const;
    // The collection designated for new objects of the kind, while it still qualifies.
    std::optional<CalDAVCollection> writeCollection(CalendarObject::Kind kind) const;
    // Throws SyncError::invalidServerURL, insecureServerURL.
    CalDAVEndpoints endpoints() const;

    bool operator==(const CalendarAccount &) const = default;
};

// The content of "calendars.json".
struct CalendarSettings {
    qint64 schemaVersion = 1;
    QList<CalendarAccount> accounts;

    QByteArray encoded() const;
    // Throws JSONDecodingError.
    static CalendarSettings decode(const QByteArray &bytes);

    bool operator==(const CalendarSettings &) const = default;
};

// Reads and writes ".brivalen/calendars.json".
class CalendarSettingsStore {
public:
    explicit CalendarSettingsStore(VaultLayout layout, FileSystemPointer fileSystem = {});

    QString fileURL() const;
    // Version 1 without accounts when no file is there; throws FileSystemError for a file that
    // is there but cannot be read, and JSONDecodingError for one that does not decode, so that
    // a damaged file is never replaced by an empty list.
    CalendarSettings load() const;
    void save(const CalendarSettings &settings) const;

private:
    VaultLayout m_layout;
    FileSystemPointer m_fileSystem;
};

} // namespace brivalen
