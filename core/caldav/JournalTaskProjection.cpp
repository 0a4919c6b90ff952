/*
 * Translates between journal entries and iCalendar to-dos in both directions. Outward, noteTask()
 * and reviewTask() start from the to-do already in the given resource, or a bare one, overwrite
 * the fields the journal governs and wrap the result in a calendar. Inward, noteID() and
 * isReview() tell which entry a to-do belongs to, readRemoteChange() works out what differs from
 * the entry, and applyRemoteChange() commits that as a new revision. The two directions must
 * mirror each other: a to-do that comes back as it was sent has to read as no change, or the sync
 * would keep writing revisions. Only applyRemoteChange() touches the store.
 */
#include "core/caldav/JournalTaskProjection.h"

#include "core/calendar/CalendarObject.h"
#include "core/calendar/CalendarObjectDraft.h"
#include "core/calendar/ICalendarResource.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryStore.h"
#include "markdown/JournalMarkdown.h"

#include <QMutexLocker>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace brivalen::JournalTaskProjection {

namespace {

// These texts become part of the UIDs and URLs in stored to-dos, so changing one cuts the tie to
// the to-dos already there. Neither suffix is the end of the other, so a UID matches at most one.
const QString noteSuffix = QStringLiteral("@note.brivalen");
const QString reviewSuffix = QStringLiteral("@revue.brivalen");
const QString notePrefix = QStringLiteral("brivalen://note/");
constexpr qsizetype maximumTitleCharacters = 400;

QString lowerID(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toLower();
}

// QUuid::fromString() also takes the braced form and answers bad input with a null UUID. Checking
// the form first turns such input into an empty optional.
std::optional<QUuid> strictUuid(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return QUuid::fromString(text);
}

// The plain rendering may hold separators other than a line feed. A carriage return followed by a
// line feed counts as two breaks with an empty line between, which firstPlainLine() skips.
bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x0a || u == 0x0b || u == 0x0c || u == 0x0d || u == 0x85 || u == 0x2028 ||
           u == 0x2029;
}

// Removes spaces and tabs alone, where QString::trimmed() would also take line breaks and other
// white space.
QString trimmedBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text.at(start) == u' ' || text.at(start) == u'\t'))
        ++start;
    while (end > start && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\t'))
        --end;
    return text.mid(start, end - start);
}

// Counts grapheme clusters instead of QChars, so a letter with a combining accent or an emoji made
// of several code units is never cut in half. A text with fewer clusters than the count comes back
// whole.
QString firstCharacters(const QString &text, qsizetype count)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    while (seen < count && graphemes.toNextBoundary() != -1)
        ++seen;
    return seen == count && graphemes.position() > 0 ? text.left(graphemes.position()) : text;
}

// The first non-empty line of a text's plain rendering, blanks trimmed; empty when none.
QString firstPlainLine(const QString &markdown)
{
    const QString plain = JournalMarkdown::plainText(markdown);
    QString line;
    for (QChar c : plain) {
        if (isLineBreak(c)) {
            // Blank lines before the title are dropped and the search goes on; the first line with
            // content ends it. A last line without a break after it is handled by the return
            // below.
            if (!trimmedBlanks(line).isEmpty())
                break;
            line.clear();
        } else {
            line += c;
        }
    }
    return trimmedBlanks(line);
}

std::optional<ICalendarComponent> existingObject(const std::optional<ICalendarComponent> &resource,
                                                 const QString &uid)
{
    if (!resource)
        return std::nullopt;
    for (const CalendarObject &object : CalendarObject::objects(resource->children)) {
        if (object.uid() == uid)
            return object.component;
    }
    return std::nullopt;
}

// Starting from the existing to-do keeps properties the projection does not set, such as an alarm
// added on the server. Without one, the result is a VTODO that holds just its UID.
ICalendarComponent baseObject(const std::optional<ICalendarComponent> &resource, const QString &uid)
{
    if (std::optional<ICalendarComponent> existing = existingObject(resource, uid))
        return *existing;
    return {QStringLiteral("VTODO"), {ICalendarProperty{QStringLiteral("UID"), {}, uid}}, {}};
}

void stamp(ICalendarComponent &component, const JournalEntry &entry, const QDateTime &now)
{
    const auto put = [&component](const QString &name, const QString &value) {
        component.replaceProperty(name, ICalendarProperty{name, {}, value});
    };
    put(QStringLiteral("CREATED"), ICalendarDate::utcText(entry.createdAt));
    put(QStringLiteral("LAST-MODIFIED"),
        ICalendarDate::utcText(entry.updatedAt.value_or(entry.createdAt)));
    // The current time goes into DTSTAMP and nowhere else, so it differs between two projections
    // of the same unchanged entry.
    put(QStringLiteral("DTSTAMP"), ICalendarDate::utcText(now));
    put(QStringLiteral("URL"), ICalendar::escapeText(noteURL(entry.id)));
}

ICalendarComponent wrapped(const ICalendarComponent &object,
                           const std::optional<ICalendarComponent> &resource,
                           const QString &productID)
{
    return ICalendar::calendar(object, resource, productID);
}

std::optional<ICalendarDate> utcDate(const std::optional<QDateTime> &date)
{
    if (!date)
        return std::nullopt;
    return ICalendarDate::makeUTC(*date);
}

// The index of the source line that gives the note its title: the first line whose own
// rendering is not blank.
std::optional<qsizetype> titleLineIndex(const QStringList &lines)
{
    // Each line is rendered by itself because the rendering of the whole text does not tell which
    // source line a piece came from. A line such as "---" has characters but may render to
    // nothing, so the blank test alone would not do.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (trimmedBlanks(lines.at(i)).isEmpty())
            continue;
        if (!firstPlainLine(lines.at(i)).isEmpty())
            return i;
    }
    return std::nullopt;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The end of an ordered-list marker at the position ("1. ", "12) "): digits, then "." or ")",
// then a blank; the position itself when there is none there, so a title that begins with a
// number or a date stays whole.
qsizetype orderedMarkerEnd(const QString &line, qsizetype start)
{
    qsizetype end = start;
    while (end < line.size() && line.at(end) >= u'0' && line.at(end) <= u'9')
        ++end;
    // A marker needs at least one digit and a character after the delimiter, so a line that is
    // just "1." has none.
    if (end == start || end + 1 >= line.size())
        return start;
    const QChar delimiter = line.at(end);
    // In "12) Milk" the digits end at 2, the delimiter is there and a blank follows, so the result
    // is 3. In "3.5 km" a digit follows the dot, and in "2024-05-01" the digits end at a hyphen,
    // so both give the start back.
    if ((delimiter != u'.' && delimiter != u')') || !isBlank(line.at(end + 1)))
        return start;
    return end + 1;
}

// The line's Markdown markers (heading, quote, list bullet or number, task box) followed by the
// title. A "*" or "-" counts as a bullet only before a blank, so emphasis and rules are not
// taken for markers, and a task box stays with its item.
QString withTitleLine(const QString &line, const QString &title)
{
    qsizetype end = 0;
    // Markers may be nested, as in "> - 1. Milk", so the loop goes on until neither a simple
    // marker nor an ordered one moves the position. The blank after an ordered marker is taken on
    // the next turn.
    while (end < line.size()) {
        const QChar c = line.at(end);
        const bool bullet = (c == u'-' || c == u'*' || c == u'+') &&
                            (end + 1 >= line.size() || isBlank(line.at(end + 1)));
        if (c == u'#' || c == u'>' || isBlank(c) || bullet) {
            ++end;
            continue;
        }
        const qsizetype markerEnd = orderedMarkerEnd(line, end);
        if (markerEnd == end)
            break;
        end = markerEnd;
    }
    // For "- [ ] Milk" the loop stops at 2; the box and its blank add 4, so the prefix kept is "-
    // [ ] ". The test for a preceding blank means that a box at the very start of a line is
    // treated as title text.
    if (end > 0 && isBlank(line.at(end - 1))) {
        static const QRegularExpression taskBox(QStringLiteral("^\\[[ xX]\\][ \t]+"));
        const QRegularExpressionMatch box = taskBox.match(line.mid(end));
        if (box.hasMatch())
            end += box.capturedLength();
    }
    // A line made up of markers alone has no title to put them before, so the new title replaces
    // it completely.
    const QString prefix = end >= line.size() ? QString() : line.left(end);
    return prefix + title;
}

} // namespace

QString noteUID(const QUuid &id)
{
    return lowerID(id) + noteSuffix;
}

QString reviewUID(const QUuid &id)
{
    return lowerID(id) + reviewSuffix;
}

QString noteURL(const QUuid &id)
{
    return notePrefix + lowerID(id);
}

// A status or a due date makes a note a task. A review date alone does not; that is the concern of
// reviewTask(), which does not consult this function.
bool isTask(const JournalEntry &entry)
{
    if (entry.isTrashed())
        return false;
    if (entry.document && entry.document->kind == JournalDocument::Kind::folder)
        return false;
    if (!entry.knowledge)
        return false;
    return entry.knowledge->status.has_value() || entry.knowledge->dueAt.has_value();
}

// A note without any visible text is named by its creation day, such as "2024-03-09". The day is
// taken in UTC so that every device projects the same title whatever its time zone.
QString title(const JournalEntry &entry)
{
    const QString line = firstPlainLine(entry.text);
    if (!line.isEmpty())
        return firstCharacters(line, maximumTitleCharacters);
    return entry.createdAt.toUTC().date().toString(Qt::ISODate);
}

// The project flag travels as one more category after the tags. readRemoteChange() takes it out
// again, so it does not return as an ordinary tag.
QStringList categories(const JournalEntry &entry)
{
    QStringList result = entry.organization ? entry.organization->tags : QStringList();
    if (entry.knowledge && entry.knowledge->isProject.value_or(false))
        result.append(projectCategory.toString());
    return result;
}

ICalendarComponent noteTask(const JournalEntry &entry,
                            const std::optional<ICalendarComponent> &resource,
                            const QString &productID, const QDateTime &now)
{
    ICalendarComponent base = baseObject(resource, noteUID(entry.id));
    // The draft is filled from the existing to-do first, so a field not assigned below keeps the
    // value it had there. stamp() runs after the draft is applied, so its four properties have the
    // last word.
    CalendarObject::Draft draft = CalendarObject::Draft::fromObject(CalendarObject{base});
    draft.summary = title(entry);
    draft.due = utcDate(entry.knowledge ? entry.knowledge->dueAt : std::nullopt);
    draft.status = entry.knowledge ? entry.knowledge->status : std::nullopt;
    draft.categories = categories(entry);
    // COMPLETED comes from the entry, so that an unchanged done note projects the same to-do.
    draft.apply(base, entry.updatedAt.value_or(entry.createdAt), false);
    stamp(base, entry, now);
    return wrapped(base, resource, productID);
}

std::optional<ICalendarComponent> reviewTask(const JournalEntry &entry,
                                             const std::optional<ICalendarComponent> &resource,
                                             const QString &productID, const QDateTime &now)
{
    if (!entry.knowledge || !entry.knowledge->reviewAt)
        return std::nullopt;
    const JournalKnowledge &knowledge = *entry.knowledge;
    ICalendarComponent base = baseObject(resource, reviewUID(entry.id));
    CalendarObject::Draft draft = CalendarObject::Draft::fromObject(CalendarObject{base});
    draft.summary = QStringLiteral("Revoir : %1").arg(title(entry));
    draft.due = ICalendarDate::makeUTC(*knowledge.reviewAt);
    // A review counts as done only for the current date. With reviewAt on 1 June, a reviewedAt of
    // 1 May leaves the to-do open and one of 2 June completes it, so moving reviewAt later opens
    // the review again.
    const bool reviewed = knowledge.reviewedAt && *knowledge.reviewedAt >= *knowledge.reviewAt;
    draft.status = reviewed ? JournalKnowledgeStatus::done : JournalKnowledgeStatus::inbox;
    draft.categories = {};
    draft.apply(base, reviewed ? *knowledge.reviewedAt : entry.updatedAt.value_or(entry.createdAt),
                false);
    stamp(base, entry, now);
    // Ties the review to the note's own to-do as its parent. The property is replaced instead of
    // added, so repeated projections do not pile up links.
    base.replaceProperty(QStringLiteral("RELATED-TO"),
                         ICalendarProperty{QStringLiteral("RELATED-TO"),
                                           {ICalendarParameter::written(QStringLiteral("RELTYPE"),
                                                                        QStringLiteral("PARENT"))},
                                           ICalendar::escapeText(noteUID(entry.id))});
    return wrapped(base, resource, productID);
}

// The UID decides first: once a suffix matches, a malformed UUID before it gives no result and the
// URL is not tried. The URL serves to-dos whose UID has neither suffix. A review yields the id of
// its note, so callers need isReview() to tell the two apart.
std::optional<QUuid> noteID(const ICalendarComponent &component)
{
    if (const std::optional<QString> uid = component.text(QStringLiteral("UID"))) {
        for (const QString &suffix : {noteSuffix, reviewSuffix}) {
            if (uid->endsWith(suffix))
                return strictUuid(uid->chopped(suffix.size()));
        }
    }
    if (const std::optional<QString> url = component.text(QStringLiteral("URL"))) {
        if (url->startsWith(notePrefix))
            return strictUuid(url->mid(notePrefix.size()));
    }
    return std::nullopt;
}

bool isReview(const ICalendarComponent &component)
{
    const std::optional<QString> uid = component.text(QStringLiteral("UID"));
    return uid && uid->endsWith(reviewSuffix);
}

// Returns the complete new text, knowledge and organization rather than a list of differences, or
// nothing when the to-do agrees with the entry.
std::optional<RemoteChange> readRemoteChange(const ICalendarComponent &todo,
                                             const JournalEntry &entry, const QTimeZone &zone)
{
    const CalendarObject object{todo};
    const JournalKnowledge before = entry.knowledge.value_or(JournalKnowledge{});
    const JournalOrganization organizationBefore =
        entry.organization.value_or(JournalOrganization{});

    // For a review, completion is the one thing read back; a new summary or due date on the server
    // is ignored.
    if (isReview(todo)) {
        if (object.status() == JournalKnowledgeStatus::done && before.reviewAt &&
            (!before.reviewedAt || *before.reviewedAt < *before.reviewAt)) {
            JournalKnowledge knowledge = before;
            // Uses the planned date and not the current time, the smallest value that reviewTask()
            // accepts as reviewed. On the next run reviewedAt equals reviewAt, the condition above
            // fails and no second change results.
            knowledge.reviewedAt = before.reviewAt;
            return RemoteChange{entry.text, knowledge, organizationBefore};
        }
        return std::nullopt;
    }

    JournalKnowledge knowledge = before;
    // A to-do without a status leaves the note's status as it was.
    if (const std::optional<JournalKnowledgeStatus> status = object.status())
        knowledge.status = status;
    // A missing DUE means the date was removed and clears dueAt, whereas a DUE that cannot be
    // turned into an instant leaves the old date alone. If the note has no status either, clearing
    // the date means isTask() no longer holds.
    if (todo.property(QStringLiteral("DUE"))) {
        if (const std::optional<ICalendarDate> due = object.due()) {
            if (const std::optional<QDateTime> instant = due->date(zone))
                knowledge.dueAt = instant->toUTC();
        }
    } else {
        knowledge.dueAt.reset();
    }

    JournalOrganization organization = organizationBefore;
    // Unlike DUE, missing CATEGORIES change nothing: tags and the project flag stay as they are.
    if (todo.property(QStringLiteral("CATEGORIES"))) {
        QStringList items;
        bool project = false;
        for (const QString &item : object.categories()) {
            if (item.compare(projectCategory, Qt::CaseInsensitive) == 0)
                project = true;
            else
                items.append(item);
        }
        knowledge.isProject = project ? std::optional<bool>(true) : std::nullopt;
        organization.tags = JournalOrganization::normalize(items);
        organization.collections = JournalOrganization::normalize(organizationBefore.collections);
    }

    QString text = entry.text;
    if (const std::optional<QString> summary = object.summary()) {
        // Only a title changed on the server rewrites the note's title line.
        if (*summary != title(entry))
            text = replaceTitle(entry.text, *summary);
    }

    if (text == entry.text && knowledge == before && organization.tags == organizationBefore.tags &&
        organization.collections == organizationBefore.collections)
        return std::nullopt;
    return RemoteChange{text, knowledge, organization};
}

// Changes one line and leaves the others as they are. If the text holds nothing but blanks, the
// title becomes the whole text.
QString replaceTitle(const QString &text, const QString &title)
{
    QStringList lines = text.split(u'\n');
    std::optional<qsizetype> index = titleLineIndex(lines);
    // No line renders to anything visible, so the first one that is not blank is used: with "---"
    // as the only content, the title "Plan" takes its place.
    if (!index) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!trimmedBlanks(lines.at(i)).isEmpty()) {
                index = i;
                break;
            }
        }
    }
    if (!index)
        return title;
    lines[*index] = withTitleLine(lines.at(*index), title);
    return lines.join(u'\n');
}

JournalEntryFile applyRemoteChange(const JournalEntryStore &store, const RemoteChange &change,
                                   const JournalEntryFile &file, const QDateTime &now)
{
    // Held from the load through the commit, so no other holder of this lock can write between
    // reading the entry and replacing it.
    QMutexLocker locker(&JournalEntryStore::lock());
    // Loads the entry anew, because it may have been trashed or turned into a folder since the
    // change was worked out. The change must still stem from this same revision, as its text,
    // knowledge and organization replace the loaded ones entirely.
    const JournalEntry loaded = store.load(file);
    if (loaded.isTrashed() ||
        (loaded.document && loaded.document->kind == JournalDocument::Kind::folder))
        throw JournalEntryError::invalidEntry();
    // Runs before the revision is built, so tags or collections that fail validation stop the call
    // with nothing committed.
    change.organization.validate();

    JournalEntry revision = loaded;
    const bool hasKnowledge = !change.knowledge.isEmpty();
    // The version follows the content: 3 when there is knowledge to store, otherwise 2 with the
    // knowledge field unset. Both lines use the same flag so that they cannot disagree.
    revision.schemaVersion = hasKnowledge ? 3 : 2;
    // An empty list is turned into an unset one, so the new revision has a single form for "none";
    // attachments are treated alike.
    if (revision.extraPhotos && revision.extraPhotos->isEmpty())
        revision.extraPhotos.reset();
    if (revision.attachments && revision.attachments->isEmpty())
        revision.attachments.reset();
    revision.text = change.text;
    revision.knowledge =
        hasKnowledge ? std::optional<JournalKnowledge>(change.knowledge) : std::nullopt;
    revision.organization = change.organization;
    revision.updatedAt = now;
    // Names just the file this revision was built from, replacing any names the loaded entry
    // carried.
    revision.supersedes = QStringList{file.filename};
    revision.deletedAt.reset();
    if (revision.openSource)
        revision.openSource->fingerprint.reset();
    return store.commit(revision, file, loaded);
}

} // namespace brivalen::JournalTaskProjection
