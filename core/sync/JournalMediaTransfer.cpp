/*
 * Settles one payload with the least work that proves both copies good: a matching record, then a
 * checked download, then an upload that is read back. syncJournalMedia drives the two private
 * steps, which write to the same scratch path and succeed only once the store has checked those
 * bytes. The old record is dropped before any transfer and a new one is set from the ETag of the
 * reply that was checked, so an interrupted transfer leaves no record to rely on.
 */
#include "core/sync/JournalMediaTransfer.h"

#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalMedia.h"
#include "core/sync/JournalStateSaver.h"
#include "core/sync/RemoteFolders.h"
#include "core/sync/SyncEngine.h"
#include "core/sync/SyncPassSteps.h"

namespace brivalen {

using namespace SyncPassSteps;

JournalMediaTransfer::JournalMediaTransfer(SyncEngine &engine, const JournalEntryStore &store,
                                           JournalStateSaver &saver, RemoteFolders &folders)
    : m_engine(engine)
    , m_store(store)
    , m_saver(saver)
    , m_folders(folders)
{
}

QString JournalMediaTransfer::relativePath(const QString &digest)
{
    return QStringLiteral(".media/") + digest + QStringLiteral(".media");
}

bool JournalMediaTransfer::syncJournalMedia(const QString &digest,
                                            const std::optional<WebDAVEntry> &remote,
                                            VaultSyncState &state, SyncOutcome &outcome)
{
    const QString key = relativePath(digest);
    const QString remotePath = m_engine.planner().remoteRoot() + QStringLiteral("/entries/") + key;

    // The store reports a bad copy by throwing. Here that only means there is no local copy to
    // send, so the pass goes on and may still repair it from the server.
    bool localValid = false;
    try {
        m_store.checkMediaFile(digest);
        localValid = true;
    } catch (const std::exception &) {
    }
    std::optional<qint64> localSize;
    if (const auto status = m_engine.fileSystem()->status(m_store.mediaLocation(digest));
        status && status->isRegularFile())
        localSize = status->size;

    // The shortcut needs a checked local file, a listed ETag equal to the recorded one and equal
    // sizes. A listing that lacks the ETag or the length goes on to a transfer.
    if (localValid && remote && remote->etag && !remote->etag->isEmpty() &&
        state.journalEntries.contains(key) && state.journalEntries.value(key) == *remote->etag &&
        localSize == remote->contentLength)
        return true;

    m_saver.forget(state, key);
    const ScratchFile scratch(m_engine, QStringLiteral("journal-media-"));
    // An unknown length is tried, but a listed length outside the bounds is not fetched: 7 bytes
    // falls through to the upload. A valid local copy does not skip the download, because reading
    // the remote copy is what confirms it.
    if (remote &&
        (!remote->contentLength || (*remote->contentLength >= minimumRemoteBytes &&
                                    *remote->contentLength <= JournalMediaPayload::maximumBytes))) {
        if (download(digest, remotePath, localValid, scratch.path(), state, outcome))
            return true;
    }
    if (!localValid || !localSize)
        return false;
    // A listed copy is replaced only under a condition on its ETag, so nothing is sent without a
    // usable one.
    if (remote && !usableETag(remote->etag))
        return false;
    return upload(digest, remotePath, remote, *localSize, scratch.path(), state, outcome);
}

bool JournalMediaTransfer::download(const QString &digest, const QString &remotePath,
                                    bool localValid, const QString &scratch, VaultSyncState &state,
                                    SyncOutcome &outcome)
{
    const HTTPResponse response =
        SyncPassSteps::download(m_engine, m_engine.requests().get(remotePath), scratch, outcome);
    requireStatus(response, {404}, QStringLiteral("réception du média du journal"));
    if (response.status == 404)
        return false;
    try {
        m_store.checkMediaFile(digest, scratch);
    } catch (const std::exception &) {
        return false;
    }
    // With a valid local copy the download served only to check the server's copy, and the local
    // file stays untouched.
    if (!localValid)
        m_store.installMedia(digest, scratch);
    m_saver.remember(state, relativePath(digest), replyETag(m_engine, response));
    return true;
}

bool JournalMediaTransfer::upload(const QString &digest, const QString &remotePath,
                                  const std::optional<WebDAVEntry> &remote, qint64 localSize,
                                  const QString &scratch, VaultSyncState &state,
                                  SyncOutcome &outcome)
{
    m_folders.makeAncestors(remotePath, QStringLiteral("création du dossier des médias"), outcome);
    HTTPRequest put =
        m_engine.requests().putFile(remotePath, m_store.mediaLocation(digest), localSize,
                                    std::nullopt, remote ? usableETag(remote->etag) : std::nullopt);
    // With no copy listed, this makes the server refuse the upload if one has appeared since. The
    // resulting 412 is accepted below, as the read back decides whether that copy is good.
    if (!remote)
        put.headers.insert(QStringLiteral("If-None-Match"), QStringLiteral("*"));
    const HTTPResponse sent = m_engine.send(put, outcome);
    requireStatus(sent, {412}, QStringLiteral("envoi du média du journal"));

    // What the server holds now, ours or another device's copy of the same payload, counts
    // only once read back and checked.
    const HTTPResponse reread =
        SyncPassSteps::download(m_engine, m_engine.requests().get(remotePath), scratch, outcome);
    if (!reread.isSuccess())
        return false;
    try {
        m_store.checkMediaFile(digest, scratch);
    } catch (const std::exception &) {
        return false;
    }
    m_saver.remember(state, relativePath(digest), replyETag(m_engine, reread));
    return true;
}

} // namespace brivalen
