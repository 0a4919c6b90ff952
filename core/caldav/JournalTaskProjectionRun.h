#pragma once

#include "core/caldav/CalendarCache.h"
#include "core/caldav/CalendarOutbox.h"
#include "core/caldav/JournalTaskLinks.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTimeZone>
#include <QUuid>

#include <optional>

namespace brivalen {

class ChecksumProvider;
class JournalEntryStore;

// One projected to-do found in the calendar cache.
struct RemoteTask {
    QString objectPath;
    std::optional<QString> etag;
    QByteArray icalendar;
    bool operator==(const RemoteTask &) const = default;
};

// One journal entry as the projection reads it: its current revision's file and header, and how
// many current revisions it has (more than one: concurrent versions).
struct TaskProjectionNote {
    JournalEntryFile file;
    JournalEntry header;
    qsizetype versionCount = 1;
};

// A server change that could not be written into its note; the note's own to-do was pushed in
// its place, so that the two sides agree again.
struct TaskProjectionFailure {
    QUuid noteID;
    QString reason;
    bool operator==(const TaskProjectionFailure &) const = default;
};

// The result of one projection run, applied on the main thread.
struct TaskProjectionOutcome {
    // Pushes first, then drops, in plan order.
    QList<CalendarPendingWrite> writes;
    JournalTaskLinks links;
    QList<QUuid> branched;
    qint64 pulled = 0;
    QList<TaskProjectionFailure> failedPulls;
};

// The projected to-dos of an account's cache by UID (a later object with the same UID wins).
QHash<QString, RemoteTask> remoteTasks(const CalendarCache &cache);

// The entries and pages of the store with their current revisions, folders left out; the
// purged entries go to `gone` when asked for.
QList<TaskProjectionNote> taskProjectionNotes(const JournalEntryStore &store,
                                              QSet<QUuid> *gone = nullptr);

// Plans the projection and carries out what belongs to the journal: pulls become new
// revisions through the store; pushes and drops become writes; the links are updated.
TaskProjectionOutcome planTaskProjection(const QList<TaskProjectionNote> &notes,
                                         const QHash<QString, RemoteTask> &remoteTasks,
                                         const JournalTaskLinks &links,
                                         const QString &collectionPath,
                                         const JournalEntryStore &store, const QUuid &accountID,
                                         const QString &productID, const QDateTime &now,
                                         const QTimeZone &timeZone, const QSet<QUuid> &gone = {});

} // namespace brivalen
