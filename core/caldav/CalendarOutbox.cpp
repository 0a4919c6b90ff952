/*
 * Keeps the calendar changes that wait to be sent and stores them as one JSON file. enqueue folds
 * repeated changes of an object into one entry, pending and conflicts split the queue by whether a
 * conflict is recorded, and encoded and decode turn it into bytes and back. CalendarOutboxStore
 * adds the file access and holds no queue itself, so a change lasts only after load, an edit of
 * the returned outbox, and save.
 */
#include "core/caldav/CalendarOutbox.h"

#include "core/caldav/CalendarFiles.h"
#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"

#include <QJsonArray>

#include <algorithm>

namespace brivalen {

namespace {

// Absent and unreadable bytes both give an empty list, so a caller that must tell them apart has
// to look at the bytes field itself.
QList<CalendarObject> objectsOf(const std::optional<QByteArray> &bytes)
{
    if (!bytes)
        return {};
    try {
        return CalendarObject::objects(ICalendar::parse(*bytes).children);
    } catch (const ICalendarError &) {
        return {};
    }
}

// Keys for absent optional values are left out, and writeFromJSON reads them back as absent. A new
// field has to be added to both functions, or it is lost when the queue is saved and loaded.
QJsonObject writeJSON(const CalendarPendingWrite &write)
{
    QJsonObject object{
        {QStringLiteral("id"), CalendarFiles::uuidText(write.id)},
        {QStringLiteral("accountID"), CalendarFiles::uuidText(write.accountID)},
        {QStringLiteral("collectionPath"), write.collectionPath},
        {QStringLiteral("objectPath"), write.objectPath},
        {QStringLiteral("uid"), write.uid},
        {QStringLiteral("intent"), CalendarPendingWrite::rawValue(write.intent)},
        {QStringLiteral("isCreation"), write.isCreation},
        {QStringLiteral("queuedAt"), VaultJSONEncoder::date(write.queuedAt)},
        {QStringLiteral("attempts"), write.attempts},
    };
    if (write.icalendar)
        object.insert(QStringLiteral("icalendar"),
                      QString::fromLatin1(write.icalendar->toBase64()));
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("baseETag"), write.baseETag);
    if (write.conflict)
        object.insert(QStringLiteral("conflict"), CalendarPendingWrite::rawValue(*write.conflict));
    if (write.serverCopy)
        object.insert(QStringLiteral("serverCopy"),
                      QString::fromLatin1(write.serverCopy->toBase64()));
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("serverETag"), write.serverETag);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("failure"), write.failure);
    return object;
}

CalendarPendingWrite writeFromJSON(const VaultJSONReader &reader)
{
    CalendarPendingWrite write;
    write.id = CalendarFiles::uuid(reader, QStringLiteral("id"));
    write.accountID = CalendarFiles::uuid(reader, QStringLiteral("accountID"));
    write.collectionPath = reader.string(QStringLiteral("collectionPath"));
    write.objectPath = reader.string(QStringLiteral("objectPath"));
    write.uid = reader.string(QStringLiteral("uid"));
    const QString intent = reader.string(QStringLiteral("intent"));
    if (intent == u"save")
        write.intent = CalendarPendingWrite::Intent::save;
    else if (intent == u"remove")
        write.intent = CalendarPendingWrite::Intent::remove;
    else
        reader.fail(QStringLiteral("intent"), QStringLiteral("Intention inconnue : ") + intent);
    write.icalendar = CalendarFiles::optionalBytes(reader, QStringLiteral("icalendar"));
    write.baseETag = reader.optionalString(QStringLiteral("baseETag"));
    write.isCreation = reader.boolean(QStringLiteral("isCreation"));
    write.queuedAt = reader.date(QStringLiteral("queuedAt"));
    if (const auto conflict = reader.optionalString(QStringLiteral("conflict"))) {
        if (*conflict == u"serverChanged")
            write.conflict = CalendarPendingWrite::Conflict::serverChanged;
        else if (*conflict == u"serverGone")
            write.conflict = CalendarPendingWrite::Conflict::serverGone;
        else
            reader.fail(QStringLiteral("conflict"),
                        QStringLiteral("Conflit inconnu : ") + *conflict);
    }
    write.serverCopy = CalendarFiles::optionalBytes(reader, QStringLiteral("serverCopy"));
    write.serverETag = reader.optionalString(QStringLiteral("serverETag"));
    write.failure = reader.optionalString(QStringLiteral("failure"));
    write.attempts = reader.integer(QStringLiteral("attempts"));
    return write;
}

} // namespace

QList<CalendarObject> CalendarPendingWrite::serverObjects() const
{
    return objectsOf(serverCopy);
}

QList<CalendarObject> CalendarPendingWrite::localObject() const
{
    return objectsOf(icalendar);
}

// These strings are the file format, and writeFromJSON compares against the same literals. A third
// value would be written as "remove" unless it gets its own case here.
QString CalendarPendingWrite::rawValue(Intent intent)
{
    return intent == Intent::save ? QStringLiteral("save") : QStringLiteral("remove");
}

QString CalendarPendingWrite::rawValue(Conflict conflict)
{
    return conflict == Conflict::serverChanged ? QStringLiteral("serverChanged")
                                               : QStringLiteral("serverGone");
}

// At most one entry is merged, the first that matches. A write in conflict is passed over and
// stays as it is, so a new change of the same object is queued beside it.
void CalendarOutbox::enqueue(const CalendarPendingWrite &write)
{
    for (CalendarPendingWrite &queued : writes) {
        if (queued.objectPath != write.objectPath || queued.accountID != write.accountID ||
            queued.hasConflict())
            continue;
        // The merge starts from the new write, so its content, intent, attempts and failure
        // replace the queued ones; the lines below restore what must outlive the change.
        CalendarPendingWrite merged = write;
        merged.id = queued.id;
        merged.queuedAt = queued.queuedAt;
        // An object whose creation is still queued remains a creation after further edits, and so
        // has no server version to compare with.
        merged.isCreation = queued.isCreation || write.isCreation;
        if (merged.isCreation)
            merged.baseETag.reset();
        else
            merged.baseETag = write.baseETag ? write.baseETag : queued.baseETag;
        queued = merged;
        return;
    }
    writes.append(write);
}

void CalendarOutbox::remove(const QUuid &id)
{
    writes.removeIf([&id](const CalendarPendingWrite &write) { return write.id == id; });
}

// An unknown id changes nothing, so a write removed in the meantime is not brought back.
void CalendarOutbox::replace(const CalendarPendingWrite &write)
{
    for (CalendarPendingWrite &queued : writes) {
        if (queued.id == write.id) {
            queued = write;
            return;
        }
    }
}

void CalendarOutbox::removeAccount(const QUuid &accountID)
{
    writes.removeIf(
        [&accountID](const CalendarPendingWrite &write) { return write.accountID == accountID; });
}

// Sorts a copy and leaves the queue as it is. Because enqueue keeps the first queueing time, an
// object edited again does not lose its turn.
QList<CalendarPendingWrite> CalendarOutbox::pending(const std::optional<QUuid> &accountID) const
{
    QList<CalendarPendingWrite> result;
    for (const CalendarPendingWrite &write : writes) {
        if (!write.hasConflict() && (!accountID || write.accountID == *accountID))
            result.append(write);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const CalendarPendingWrite &a, const CalendarPendingWrite &b) {
                         return a.queuedAt < b.queuedAt;
                     });
    return result;
}

QList<CalendarPendingWrite> CalendarOutbox::conflicts(const std::optional<QUuid> &accountID) const
{
    QList<CalendarPendingWrite> result;
    for (const CalendarPendingWrite &write : writes) {
        if (write.hasConflict() && (!accountID || write.accountID == *accountID))
            result.append(write);
    }
    return result;
}

QByteArray CalendarOutbox::encoded() const
{
    QJsonArray list;
    for (const CalendarPendingWrite &write : writes)
        list.append(writeJSON(write));
    return CalendarFiles::compact(
        {{QStringLiteral("schemaVersion"), schemaVersion}, {QStringLiteral("writes"), list}});
}

// One invalid write makes the whole decoding throw, so a caller does not get a partial queue that
// a later save would make permanent.
CalendarOutbox CalendarOutbox::decode(const QByteArray &bytes)
{
    const VaultJSONReader reader = VaultJSONReader::parse(bytes);
    CalendarOutbox outbox;
    outbox.schemaVersion = reader.integer(QStringLiteral("schemaVersion"));
    // Checked before the writes are read, so a newer file is reported as such and not as a faulty
    // field.
    if (outbox.schemaVersion > 1)
        throw CalendarOutboxError::unknownSchema(outbox.schemaVersion);
    const VaultJSONArrayReader list = reader.array(QStringLiteral("writes"));
    for (qsizetype i = 0; i < list.size(); ++i)
        outbox.writes.append(writeFromJSON(list.object(i)));
    return outbox;
}

// A null file system, which is the default argument, selects the shared one.
CalendarOutboxStore::CalendarOutboxStore(VaultLayout layout, FileSystemPointer fileSystem)
    : m_layout(std::move(layout))
    , m_fileSystem(fileSystem ? std::move(fileSystem) : CalendarFiles::defaultFileSystem())
{
}

QString CalendarOutboxStore::fileURL() const
{
    return m_layout.configurationDirectory() + QStringLiteral("/calendar-outbox.json");
}

CalendarOutbox CalendarOutboxStore::load() const
{
    const std::optional<QByteArray> bytes = CalendarFiles::readIfPresent(*m_fileSystem, fileURL());
    if (!bytes)
        return {};
    return CalendarOutbox::decode(*bytes);
}

// Replaces the whole file with the given queue. The outbox should come from load; entries that are
// in the file but not in the argument are gone afterwards.
void CalendarOutboxStore::save(const CalendarOutbox &outbox) const
{
    CalendarFiles::write(*m_fileSystem, m_layout.configurationDirectory(), fileURL(),
                         outbox.encoded());
}

} // namespace brivalen
