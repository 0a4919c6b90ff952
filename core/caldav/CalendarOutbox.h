#pragma once

#include "core/calendar/CalendarObject.h"
#include "core/foundation/FileSystem.h"
#include "core/vault/VaultLayout.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QUuid>

#include <exception>
#include <optional>

namespace brivalen {

// One queued change of one calendar object.
struct CalendarPendingWrite {
    enum class Intent { save, remove };
    enum class Conflict { serverChanged, serverGone };

    QUuid id;
    QUuid accountID;
    QString collectionPath;
    QString objectPath;
    QString uid;
    Intent intent = Intent::save;
    std::optional<QByteArray> icalendar;
    std::optional<QString> baseETag;
    bool isCreation = false;
    QDateTime queuedAt;
    std::optional<Conflict> conflict;
    std::optional<QByteArray> serverCopy;
    // The ETag the server gave with serverCopy, when it gave one.
    std::optional<QString> serverETag;
    std::optional<QString> failure;
    qint64 attempts = 0;

    bool hasConflict() const { return conflict.has_value(); }
    // The events and tasks of the server's copy and of the local bytes; empty when unreadable.
    QList<CalendarObject> serverObjects() const;
    QList<CalendarObject> localObject() const;

    static QString rawValue(Intent intent);
    static QString rawValue(Conflict conflict);

    bool operator==(const CalendarPendingWrite &) const = default;
};

// The file's schema is newer than this program.
class CalendarOutboxError : public std::exception {
public:
    enum class Case { unknownSchema };
    static CalendarOutboxError unknownSchema(qint64 version)
    {
        return CalendarOutboxError(version);
    }
    Case errorCase() const { return Case::unknownSchema; }
    qint64 schemaVersion() const { return m_version; }
    const char *what() const noexcept override { return "CalendarOutboxError.unknownSchema"; }
    bool operator==(const CalendarOutboxError &other) const { return m_version == other.m_version; }

private:
    explicit CalendarOutboxError(qint64 version)
        : m_version(version)
    {
    }
    qint64 m_version;
};

// The queue of pending writes, sent in order of first queueing.
struct CalendarOutbox {
    qint64 schemaVersion = 1;
    QList<CalendarPendingWrite> writes;

    // Adds the write, or merges it into the queued write of the same object and account that
    // has no conflict, keeping that write's identity and place.
    void enqueue(const CalendarPendingWrite &write);
    void remove(const QUuid &id);
    void replace(const CalendarPendingWrite &write);
    void removeAccount(const QUuid &accountID);
    // Writes without conflict, of the account when given, by queueing time (stable).
    QList<CalendarPendingWrite> pending(const std::optional<QUuid> &accountID = {}) const;
    // Writes in conflict, of the account when given, in queue order.
    QList<CalendarPendingWrite> conflicts(const std::optional<QUuid> &accountID = {}) const;

    QByteArray encoded() const;
    // Throws JSONDecodingError or CalendarOutboxError.
    static CalendarOutbox decode(const QByteArray &bytes);

    bool operator==(const CalendarOutbox &) const = default;
};

// Reads and writes ".brivalen/calendar-outbox.json".
class CalendarOutboxStore {
public:
    explicit CalendarOutboxStore(VaultLayout layout, FileSystemPointer fileSystem = {});

    QString fileURL() const;
    // The empty outbox when no file is there. A file that is there but cannot be read or
    // decoded throws (FileSystemError, JSONDecodingError, CalendarOutboxError): queued changes
    // are never silently dropped.
    CalendarOutbox load() const;
    void save(const CalendarOutbox &outbox) const;

private:
    VaultLayout m_layout;
    FileSystemPointer m_fileSystem;
};

} // namespace brivalen
