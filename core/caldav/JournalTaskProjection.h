#pragma once

#include "core/calendar/ICalendar.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalKnowledge.h"
#include "core/journal/JournalOrganization.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUuid>

#include <optional>

namespace brivalen {

class JournalEntryStore;

// The projection of journal notes with a task status or a due date onto server to-dos, and of
// the server's changes back into the notes. Pure, except applyRemoteChange.
namespace JournalTaskProjection {

// What a server to-do asks to change in its note.
struct RemoteChange {
    QString text;
    JournalKnowledge knowledge;
    JournalOrganization organization;
    bool operator==(const RemoteChange &) const = default;
};

inline constexpr QStringView projectCategory = u"projet";

QString noteUID(const QUuid &id);
QString reviewUID(const QUuid &id);
QString noteURL(const QUuid &id);

bool isTask(const JournalEntry &entry);
QString title(const JournalEntry &entry);
QStringList categories(const JournalEntry &entry);

// The VCALENDAR to write for the note's to-do, built into the server's resource when given.
ICalendarComponent noteTask(const JournalEntry &entry,
                            const std::optional<ICalendarComponent> &resource,
                            const QString &productID, const QDateTime &now);
// The same for the review to-do; none when the note has no review date.
std::optional<ICalendarComponent> reviewTask(const JournalEntry &entry,
                                             const std::optional<ICalendarComponent> &resource,
                                             const QString &productID, const QDateTime &now);

std::optional<QUuid> noteID(const ICalendarComponent &component);
bool isReview(const ICalendarComponent &component);

// The change a to-do asks of the note read from that revision; none when it asks for none.
std::optional<RemoteChange> readRemoteChange(const ICalendarComponent &todo,
                                             const JournalEntry &entry, const QTimeZone &zone);
// The text with its first non-blank line's content replaced by the title, markers kept.
QString replaceTitle(const QString &text, const QString &title);
// Writes the change as a new revision superseding the given one, under the journal lock;
// throws JournalEntryError, FileSystemError or JSONDecodingError.
JournalEntryFile applyRemoteChange(const JournalEntryStore &store, const RemoteChange &change,
                                   const JournalEntryFile &file, const QDateTime &now);

} // namespace JournalTaskProjection

} // namespace brivalen
