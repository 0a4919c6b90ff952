/*
 * Carries out one projection run between journal notes and server to-dos. remoteTasks and
 * taskProjectionNotes gather the two sides; planTaskProjection digests both, has
 * JournalTaskReconciliation::plan compare them, then works through the pushes, the pulls and the
 * drops in that order. Pushes and drops only queue a CalendarPendingWrite in the outcome, while
 * pulls write new revisions into the store at once. A single Run carries the lookup tables and the
 * growing outcome, whose links start as a copy of the given ones, so a later step sees the links
 * an earlier step changed.
 */
#include "core/caldav/JournalTaskProjectionRun.h"

#include "core/caldav/JournalTaskProjection.h"
#include "core/caldav/JournalTaskReconciliation.h"
#include "core/calendar/ICalendar.h"
#include "core/foundation/DescribedError.h"
#include "core/journal/JournalEntryStore.h"
#include "hashing/ChecksumProvider.h"

#include <QMutexLocker>

namespace brivalen {

namespace {

// Digests the form ICalendar::comparableData gives rather than the raw bytes. Built to-dos and
// server resources must both come through here, or their digests could not be compared.
QString digestOf(const ChecksumProvider &checksum, const QByteArray &icalendar)
{
    return checksum.checksumOfData(ICalendar::comparableData(icalendar));
}

// Turns a parse error into an empty result: push then builds the to-do without a server copy, and
// pull leaves the item alone.
std::optional<ICalendarComponent> parsed(const QByteArray &bytes)
{
    try {
        return ICalendar::parse(bytes);
    } catch (const ICalendarError &) {
        return std::nullopt;
    }
}

QString failureText(const std::exception &error)
{
    if (const auto *described = dynamic_cast<const DescribedError *>(&error))
        return described->description();
    return QString::fromUtf8(error.what());
}

// Fills in what saves and removals share. The caller still has to set the intent and the base
// ETag, and for a save also the body and isCreation.
CalendarPendingWrite newWrite(const QUuid &accountID, const QString &collectionPath,
                              const QString &objectPath, const QString &uid, const QDateTime &now)
{
    CalendarPendingWrite write;
    write.id = QUuid::createUuid();
    write.accountID = accountID;
    write.collectionPath = collectionPath;
    write.objectPath = objectPath;
    write.uid = uid;
    write.queuedAt = now;
    return write;
}

// Holds references and raw pointers into the arguments of planTaskProjection, so it must not
// outlive that call, and those containers must not change while it runs.
struct Run {
    const QHash<QString, RemoteTask> &remotes;
    const QString &collectionPath;
    const JournalEntryStore &store;
    const QUuid &accountID;
    const QString &productID;
    const QDateTime &now;
    const QTimeZone &zone;
    QHash<QUuid, const TaskProjectionNote *> notesByID;
    QHash<QString, const TaskProjectionNote *> notesByFilename;
    QHash<QString, const RemoteTask *> remotesByPath;
    // Each entry's own to-do and review to-do as the plan built them.
    struct Alone {
        QByteArray bytes;
        QString digest;
    };
    // The first half is the note's own to-do, the second its review. planTaskProjection fills
    // these for tasks only, and a half that could not be serialized stays empty.
    QHash<QUuid, std::pair<std::optional<Alone>, std::optional<Alone>>> alone;
    TaskProjectionOutcome outcome;

    const ChecksumProvider &checksum() const { return store.checksum(); }

    // Builds and queues one to-do; false when it cannot be built.
    bool push(const JournalTaskReconciliation::Push &item)
    {
        // An ID without a note gives a null pointer here. Each early return in this method comes
        // before the outcome is touched, so a failed push leaves neither a write nor a changed
        // link.
        const TaskProjectionNote *note = notesByID.value(item.noteID);
        if (!note)
            return false;
        // Stays empty both when the server has no to-do under this UID and when its resource does
        // not parse. In the second case the write still carries the plan's ETag and path.
        std::optional<ICalendarComponent> serverCopy;
        if (const auto found = remotes.constFind(item.uid); found != remotes.cend())
            serverCopy = parsed(found->icalendar);
        const auto planned = alone.constFind(item.noteID);
        const std::optional<Alone> known = planned == alone.cend()
                                               ? std::nullopt
                                               : (item.isReview ? planned->second : planned->first);
        const auto build = [&](const std::optional<ICalendarComponent> &resource) {
            if (item.isReview)
                return JournalTaskProjection::reviewTask(note->header, resource, productID, now);
            return std::optional<ICalendarComponent>(
                JournalTaskProjection::noteTask(note->header, resource, productID, now));
        };
        // Reuses the to-do built for the plan if there is one, and otherwise builds it now,
        // without any server resource.
        const auto builtAlone = [&]() -> std::optional<Alone> {
            if (known)
                return known;
            const std::optional<ICalendarComponent> calendar = build(std::nullopt);
            if (!calendar)
                return std::nullopt;
            try {
                const QByteArray bytes = ICalendar::serialize(*calendar);
                return Alone{bytes, digestOf(checksum(), bytes)};
            } catch (const ICalendarError &) {
                return std::nullopt;
            }
        };
        // Without a server copy to build into, what is written is the entry's own to-do.
        QByteArray bytes;
        QString remoteDigest;
        QString aloneDigest;
        // Nothing is merged in this case, so one digest serves both sides of the link.
        if (!serverCopy) {
            const std::optional<Alone> own = builtAlone();
            if (!own)
                return false;
            bytes = own->bytes;
            remoteDigest = own->digest;
            aloneDigest = own->digest;
        } else {
            const std::optional<ICalendarComponent> calendar = build(serverCopy);
            if (!calendar)
                return false;
            try {
                bytes = ICalendar::serialize(*calendar);
            } catch (const ICalendarError &) {
                return false;
            }
            remoteDigest = digestOf(checksum(), bytes);
            // The merged bytes may hold content that came from the server's resource. The next
            // plan compares the link with a to-do built from the note alone, so that digest has to
            // be recorded apart from the digest of what is written.
            const std::optional<Alone> own = builtAlone();
            if (!own)
                return false;
            aloneDigest = own->digest;
        }
        CalendarPendingWrite write =
            newWrite(accountID, collectionPath, item.objectPath, item.uid, now);
        write.intent = CalendarPendingWrite::Intent::save;
        write.icalendar = bytes;
        // Empty for a creation. For an update it is the ETag of the cached copy the plan compared.
        write.baseETag = item.etag;
        write.isCreation = item.isCreation;
        outcome.writes.append(write);

        // Starts from the existing link, so that pushing the review keeps the note's path and
        // digests, and the other way round. In the plan a note's own push comes before its review
        // push, so for a new note the second finds the link the first one made.
        JournalTaskLink link =
            outcome.links.link(item.noteID)
                .value_or(JournalTaskLink{
                    item.revision, item.objectPath, {}, QString(), {}, {}, {}, {}, {}});
        // Moving the revision on does not disturb the pulls that follow: the plan has already
        // copied the old revision into their base.
        link.revision = item.revision;
        // The entry's own to-do against the entry, what was written against the server.
        if (item.isReview) {
            link.reviewPath = item.objectPath;
            link.reviewDigest = aloneDigest;
            link.reviewRemoteDigest = remoteDigest;
        } else {
            link.objectPath = item.objectPath;
            link.digest = aloneDigest;
            link.remoteDigest = remoteDigest;
        }
        outcome.links.setLink(link, item.noteID);
        return true;
    }

    // Changes only the digest of the server's side. The link's revision and own digest stay, so a
    // note that has moved on since is still found changed by the next plan. Without a link there
    // is nothing to update.
    void recordSeen(const QUuid &noteID, bool isReview, const QString &digest)
    {
        std::optional<JournalTaskLink> link = outcome.links.link(noteID);
        if (!link)
            return;
        if (isReview)
            link->reviewRemoteDigest = digest;
        else
            link->remoteDigest = digest;
        outcome.links.setLink(link, noteID);
    }

    // Reads the server's change against the revision the link recorded, which need not be the
    // note's current one. Comparing with a newer revision would make local edits look like changes
    // asked for by the server.
    void pull(const JournalTaskReconciliation::Pull &item)
    {
        const RemoteTask *remote = remotesByPath.value(item.objectPath);
        QString uid;
        if (!remote)
            return;
        const std::optional<ICalendarComponent> calendar = parsed(remote->icalendar);
        if (!calendar)
            return;
        std::optional<ICalendarComponent> todo;
        // One resource can hold several components, among them both the note's to-do and its
        // review, so the ID and the kind must both match.
        for (const CalendarObject &object : CalendarObject::objects(calendar->children)) {
            if (JournalTaskProjection::noteID(object.component) == item.noteID &&
                JournalTaskProjection::isReview(object.component) == item.isReview) {
                todo = object.component;
                uid = object.uid().value_or(QString());
                break;
            }
        }
        if (!todo)
            return;
        // Taken over the whole resource, as planTaskProjection does for its remotes, so that the
        // next plan gets the same value for unchanged bytes.
        const QString remoteDigest = digestOf(checksum(), remote->icalendar);
        JournalEntryFile base;
        JournalEntry entry;
        try {
            base = JournalEntryFile::make(item.base);
            // Held from finding the file to loading it, so that both see the same state of the
            // journal. It is released at the end of this block, before applyRemoteChange does its
            // own work under the journal lock.
            QMutexLocker locker(&JournalEntryStore::lock());
            // The base is named by file name only; find its folder among the current files.
            base = locateRevision(base);
            entry = store.load(base);
        } catch (const std::exception &error) {
            failed(item, remote, uid, remoteDigest, failureText(error));
            return;
        }
        // Empty when the to-do asks nothing of the note. The server's state is still recorded as
        // seen below, so the same edit does not cause another pull.
        const std::optional<JournalTaskProjection::RemoteChange> change =
            JournalTaskProjection::readRemoteChange(*todo, entry, zone);
        if (change) {
            try {
                JournalTaskProjection::applyRemoteChange(store, *change, base, now);
                ++outcome.pulled;
            } catch (const std::exception &error) {
                failed(item, remote, uid, remoteDigest, failureText(error));
                return;
            }
        }
        // The link keeps the base revision on purpose. After a written change the note has a newer
        // revision, so the next plan finds the two different and pushes the note's to-do back.
        recordSeen(item.noteID, item.isReview, remoteDigest);
    }

    // A change that cannot be written is reported, counted as seen, and answered with the
    // note's own to-do, so that it is not read again at every run while the note's changes wait.
    void failed(const JournalTaskReconciliation::Pull &item, const RemoteTask *remote,
                const QString &uid, const QString &remoteDigest, const QString &reason)
    {
        // The seen digest is recorded before the push, which replaces it with the digest of what
        // it writes. If the push cannot be built, the recorded one remains and still prevents a
        // repeated pull.
        outcome.failedPulls.append({item.noteID, reason});
        recordSeen(item.noteID, item.isReview, remoteDigest);
        const TaskProjectionNote *note = notesByID.value(item.noteID);
        if (!note || uid.isEmpty())
            return;
        // Answers with the note's current revision, not the pull's base, as an update of the
        // resource that was read. Hence its path, its ETag and false for isCreation.
        push({item.noteID, note->file.filename, uid, remote->objectPath, remote->etag, false,
              item.isReview});
    }

    // Looks among the run's notes first, since listing the store costs more. The caller must hold
    // the journal lock.
    JournalEntryFile locateRevision(const JournalEntryFile &named) const
    {
        if (const TaskProjectionNote *note = notesByFilename.value(named.filename))
            return note->file;
        for (const JournalEntryFile &file : store.contents().files) {
            if (file.filename == named.filename)
                return file;
        }
        // Found nowhere: the name goes back as it came, and any failure then shows up in
        // store.load, where pull catches it.
        return named;
    }
};

} // namespace

// Keeps only components with a UID that noteID recognises. A resource holding a note and its
// review gives two entries with the same path, ETag and bytes.
QHash<QString, RemoteTask> remoteTasks(const CalendarCache &cache)
{
    QHash<QString, RemoteTask> result;
    for (const CalendarCollectionCache &collection : cache.collections) {
        for (const CalendarCachedObject &cached : collection.objects) {
            for (const CalendarObject &object : cached.calendarObjects()) {
                const std::optional<QString> uid = object.uid();
                if (!uid || !JournalTaskProjection::noteID(object.component))
                    continue;
                result.insert(*uid, {cached.path, cached.etag, cached.icalendar});
            }
        }
    }
    return result;
}

QList<TaskProjectionNote> taskProjectionNotes(const JournalEntryStore &store, QSet<QUuid> *gone)
{
    // Covers the listing, the headers and the purged names, so that they describe one state of the
    // journal.
    QMutexLocker locker(&JournalEntryStore::lock());
    const JournalEntryStore::Contents contents = store.contents();
    const QList<JournalEntryFile> current = store.currentRevisions(contents.files);
    // Counted before any header is read, so that unreadable versions count too and a note with
    // concurrent versions is not taken for a settled one.
    QHash<QUuid, qsizetype> versions;
    for (const JournalEntryFile &file : current)
        ++versions[file.id];
    QList<TaskProjectionNote> notes;
    QSet<QUuid> seen;
    for (const JournalEntryFile &file : current) {
        if (seen.contains(file.id))
            continue;
        try {
            const JournalEntry header = store.header(file);
            if (header.document && header.document->kind == JournalDocument::Kind::folder)
                continue;
            // Marked only once the header has been read. If the first of two concurrent revisions
            // is unreadable, the second still stands for the note, with a versionCount of 2.
            seen.insert(file.id);
            notes.append({file, header, versions.value(file.id)});
        } catch (const std::exception &) {
            // An unreadable revision is left out; its to-dos are kept.
        }
    }
    if (gone) {
        for (const QString &name : store.purgedNames()) {
            // The part of the name before the first dot is read as the entry's ID. An ID that
            // still has a current revision is not gone, even if one of its names was purged.
            const std::optional<QUuid> id =
                JournalEntryFile::parseLowerUuid(name.section(u'.', 0, 0));
            if (id && !versions.contains(*id))
                gone->insert(*id);
        }
    }
    return notes;
}

TaskProjectionOutcome planTaskProjection(const QList<TaskProjectionNote> &notes,
                                         const QHash<QString, RemoteTask> &remoteTasks,
                                         const JournalTaskLinks &links,
                                         const QString &collectionPath,
                                         const JournalEntryStore &store, const QUuid &accountID,
                                         const QString &productID, const QDateTime &now,
                                         const QTimeZone &timeZone, const QSet<QUuid> &gone)
{
    // Aggregate initialization follows the order of Run's members. The five empty braces stand for
    // the three lookup tables, alone and outcome, so reordering the fields means changing this
    // line.
    Run run{remoteTasks, collectionPath, store, accountID, productID, now, timeZone, {}, {}, {}, {},
            {}};
    run.outcome.links = links;
    const ChecksumProvider &checksum = store.checksum();

    QList<JournalTaskReconciliation::Note> planned;
    planned.reserve(notes.size());
    run.notesByID.reserve(notes.size());
    run.notesByFilename.reserve(notes.size());
    for (const TaskProjectionNote &note : notes) {
        run.notesByID.insert(note.header.id, &note);
        run.notesByFilename.insert(note.file.filename, &note);
        JournalTaskReconciliation::Note item;
        item.id = note.header.id;
        // The plan uses the first name and the number of heads, so repeating one file name is
        // enough. A versionCount of 3 gives three equal names and marks the note as branched.
        for (qsizetype i = 0; i < std::max<qsizetype>(1, note.versionCount); ++i)
            item.heads.append(note.file.filename);
        item.isTask = JournalTaskProjection::isTask(note.header);
        item.hasReview = note.header.knowledge && note.header.knowledge->reviewAt;
        if (item.isTask) {
            auto &own = run.alone[item.id];
            // If serialization fails, the digest and the matching half of alone stay unset. A push
            // planned for that to-do tries to build it again, and queues nothing if that fails
            // too.
            try {
                const QByteArray bytes = ICalendar::serialize(
                    JournalTaskProjection::noteTask(note.header, std::nullopt, productID, now));
                item.digest = digestOf(checksum, bytes);
                own.first = Run::Alone{bytes, item.digest};
                if (const auto review = JournalTaskProjection::reviewTask(note.header, std::nullopt,
                                                                          productID, now)) {
                    const QByteArray reviewBytes = ICalendar::serialize(*review);
                    item.reviewDigest = digestOf(checksum, reviewBytes);
                    own.second = Run::Alone{reviewBytes, *item.reviewDigest};
                }
            } catch (const ICalendarError &) {
            }
        }
        planned.append(item);
    }
    // Keyed by UID for the plan, while remotesByPath is for pulls, which name a path. Entries at
    // one path carry the same bytes, and pull picks the right component itself.
    QHash<QString, JournalTaskReconciliation::Remote> remotes;
    remotes.reserve(remoteTasks.size());
    run.remotesByPath.reserve(remoteTasks.size());
    for (auto it = remoteTasks.cbegin(); it != remoteTasks.cend(); ++it) {
        remotes.insert(it.key(), {it->objectPath, it->etag, digestOf(checksum, it->icalendar)});
        // The first to-do met at a path is the one a pull reads, as before.
        if (!run.remotesByPath.contains(it->objectPath))
            run.remotesByPath.insert(it->objectPath, &*it);
    }

    const JournalTaskReconciliation::Plan plan =
        JournalTaskReconciliation::plan(planned, remotes, links, collectionPath, gone);
    run.outcome.branched = plan.branched;

    // The result is ignored on purpose: a push that could not be built has left its link as it
    // was, so the next run compares the same states again.
    for (const JournalTaskReconciliation::Push &push : plan.pushes)
        run.push(push);
    for (const JournalTaskReconciliation::Pull &pull : plan.pulls)
        run.pull(pull);
    for (const JournalTaskReconciliation::Drop &drop : plan.drops) {
        CalendarPendingWrite write = newWrite(accountID, collectionPath, drop.objectPath,
                                              JournalTaskProjection::noteUID(drop.noteID), now);
        write.intent = CalendarPendingWrite::Intent::remove;
        write.baseETag = drop.etag;
        run.outcome.writes.append(write);
        run.outcome.links.setLink(std::nullopt, drop.noteID);
    }
    return run.outcome;
}

} // namespace brivalen
