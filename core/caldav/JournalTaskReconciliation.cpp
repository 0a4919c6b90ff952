/*
 * Decides what to do with each to-do by comparing three states: the note as it is now, what the
 * link remembers of the last exchange, and the server's cached copy. The note's to-do and its
 * review go through the same choices separately, so one can be pulled while the other is pushed. A
 * server change is looked at before a local one, and a pull takes the place of the push. Server
 * to-dos that no note claims are handled last.
 */
#include "core/caldav/JournalTaskReconciliation.h"

#include "core/caldav/CalDAVRequests.h"
#include "core/caldav/JournalTaskProjection.h"

#include <QRegularExpression>

#include <algorithm>

namespace brivalen::JournalTaskReconciliation {

namespace {

const QString reconciledNoteSuffix = QStringLiteral("@note.brivalen");
const QString reconciledReviewSuffix = QStringLiteral("@revue.brivalen");

// Checks the form first because QUuid::fromString also accepts an ID in braces and returns a null
// UUID for bad input. Neither may pass for a note's ID here.
std::optional<QUuid> uuidBefore(const QString &uid)
{
    static const QRegularExpression form(QStringLiteral(
        "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    for (const QString &suffix : {reconciledNoteSuffix, reconciledReviewSuffix}) {
        if (uid.endsWith(suffix)) {
            const QString rest = uid.chopped(suffix.size());
            if (!form.match(rest).hasMatch())
                return std::nullopt;
            return QUuid::fromString(rest);
        }
    }
    return std::nullopt;
}

// Reads the first head, so the note must have one; plan skips notes without heads before it gets
// here.
Push updatePush(const Note &note, const QString &uid, const Remote &remote, bool isReview)
{
    return {note.id, note.heads.first(), uid, remote.objectPath, remote.etag, false, isReview};
}

Push creationPush(const Note &note, const QString &uid, const QString &path, bool isReview)
{
    return {note.id, note.heads.first(), uid, path, std::nullopt, true, isReview};
}

// The pointer leads into the hash and holds only while the hash is unchanged.
const Remote *find(const QHash<QString, Remote> &remotes, const QString &uid)
{
    const auto found = remotes.constFind(uid);
    return found == remotes.cend() ? nullptr : &*found;
}

} // namespace

Plan plan(const QList<Note> &notes, const QHash<QString, Remote> &remotes,
          const JournalTaskLinks &links, const QString &collectionPath, const QSet<QUuid> &gone)
{
    Plan result;
    QSet<QString> claimed;
    claimed.reserve(notes.size() * 2);
    for (const Note &note : notes) {
        const QString uid = JournalTaskProjection::noteUID(note.id);
        const QString reviewUID = JournalTaskProjection::reviewUID(note.id);
        // Claimed before any of the early exits, so that the to-dos of a branched note are not
        // taken for orphans below.
        claimed.insert(uid);
        claimed.insert(reviewUID);
        // With two or more heads there is no single revision to push or compare, so the note is
        // only reported and its to-dos stay as they are.
        if (note.heads.size() >= 2) {
            result.branched.append(note.id);
            continue;
        }
        if (note.heads.isEmpty())
            continue;
        const std::optional<JournalTaskLink> link = links.link(note.id);
        const Remote *remote = find(remotes, uid);
        const Remote *reviewRemote = find(remotes, reviewUID);

        // Only a linked note leads to drops. A server to-do found under its UID without a link is
        // left in place.
        if (!note.isTask) {
            // The cached copies' ETags keep a server edit from being erased unseen.
            if (link) {
                result.drops.append(
                    {note.id, link->objectPath, remote ? remote->etag : link->etag});
                if (link->reviewPath)
                    result.drops.append({note.id, *link->reviewPath,
                                         reviewRemote ? reviewRemote->etag : link->reviewETag});
            }
            continue;
        }

        const QString &revision = note.heads.first();
        // Say the link holds revision r1 and the note is now at r2. If the server's digest is no
        // longer the seen one, the change is pulled against r1 and nothing is pushed yet; if it is
        // still the seen one, r2 is pushed.
        if (link && remote) {
            if (remote->digest != link->seenDigest())
                result.pulls.append({note.id, link->revision, remote->objectPath, false});
            else if (link->revision != revision || note.digest != link->digest)
                result.pushes.append(updatePush(note, uid, *remote, false));
        } else if (link) {
            // The server's copy is missing, so the to-do is created again at the path it had.
            result.pushes.append(creationPush(note, uid, link->objectPath, false));
        } else if (remote) {
            // Without a link there is no base revision to read a server change against, so the
            // note's side is written into the copy found.
            result.pushes.append(updatePush(note, uid, *remote, false));
        } else {
            result.pushes.append(
                creationPush(note, uid, CalDAVRequests::objectPath(collectionPath, uid), false));
        }

        if (note.hasReview) {
            // The digest is required as well as the path because it is dereferenced in the
            // comparison below.
            const bool reviewLinked = link && link->reviewPath && link->reviewDigest;
            if (reviewLinked && reviewRemote) {
                if (reviewRemote->digest != *link->seenReviewDigest())
                    result.pulls.append({note.id, link->revision, reviewRemote->objectPath, true});
                else if (link->revision != revision ||
                         (note.reviewDigest && *note.reviewDigest != *link->reviewDigest))
                    result.pushes.append(updatePush(note, reviewUID, *reviewRemote, true));
            } else if (reviewLinked) {
                result.pushes.append(creationPush(note, reviewUID, *link->reviewPath, true));
            } else if (reviewRemote) {
                result.pushes.append(updatePush(note, reviewUID, *reviewRemote, true));
            } else {
                result.pushes.append(creationPush(
                    note, reviewUID, CalDAVRequests::objectPath(collectionPath, reviewUID), true));
            }
        } else if (link && link->reviewPath) {
            result.drops.append(
                {note.id, *link->reviewPath, reviewRemote ? reviewRemote->etag : link->reviewETag});
        }
    }

    QStringList orphans;
    for (auto it = remotes.cbegin(); it != remotes.cend(); ++it) {
        if (!claimed.contains(it.key()))
            orphans.append(it.key());
    }
    // QHash has no fixed iteration order, so sorting keeps the plan the same for the same input.
    // Comparing code points differs from comparing UTF-16 units: U+1F600 sorts after U+FF01 here,
    // but its surrogate 0xD83D would come before it.
    std::sort(orphans.begin(), orphans.end(),
              [](const QString &a, const QString &b) { return a.toUcs4() < b.toUcs4(); });
    for (const QString &uid : orphans) {
        const std::optional<QUuid> id = uuidBefore(uid);
        if (!id || !links.link(*id) || !gone.contains(*id))
            continue;
        const Remote &remote = remotes.value(uid);
        result.drops.append({*id, remote.objectPath, remote.etag});
    }
    return result;
}

} // namespace brivalen::JournalTaskReconciliation
