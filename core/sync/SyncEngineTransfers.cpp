/*
 * Sends a memo's file to the server in chunks that a later run can resume, and checks that
 * uploaded audio matches the local file. The chunked upload stores its session identifier in the
 * memo's sync state and saves it through the checkpoint before the first chunk leaves, so an
 * interrupted transfer can be found again and completed. Chunks to be sent pass through scratch
 * files, which are removed whether the request returns or throws. Verification asks the server for
 * a checksum first and downloads the file only when none is obtained.
 */
#include "core/sync/SyncEngine.h"

#include "core/net/SyncError.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

namespace brivalen {

namespace {

constexpr uint privateFolderMode = 0700;
// Bounds what writeChunkFile holds in memory at once to 1 MiB, whatever the chunk size. A chunk of
// 2621440 bytes is copied as 1048576, 1048576 and 524288.
constexpr qint64 copyBlockBytes = 1048576;

// Decides in uploadChunked whether a refused request leaves the session worth keeping. A 503 or
// 401 keeps it for a later run, a 404 or 507 drops it. 507 lies inside the 500 to 599 range, so it
// has to be ruled out first.
bool isTransient(qint64 status)
{
    if (status == 507)
        return false;
    return status == 401 || status == 403 || status == 408 || status == 423 || status == 425 ||
           status == 429 || (status >= 500 && status <= 599);
}

} // namespace

// Swallows failures because it also runs inside a catch block, where a new exception would replace
// the one about to be rethrown.
void SyncEngine::removeScratchFile(const QString &scratch) const
{
    try {
        if (m_fileSystem->status(scratch))
            m_fileSystem->removeFile(scratch);
    } catch (const std::exception &) {
    }
}

QString SyncEngine::scratchURL(const QString &name) const
{
    // Scratch names are fixed prefixes and checked names: they stay inside the folder.
    if (!AudioDescriptor::isBareFileName(name) || name.startsWith(QLatin1Char('.')))
        throw SyncError::malformedResponse(QStringLiteral("nom de fichier refusé : ") + name);
    m_fileSystem->createFolders(m_scratchDirectory, privateFolderMode);
    const QString path = m_scratchDirectory + QLatin1Char('/') + name;
    // Clears a leftover of the same name. A failed removal is ignored and the path is returned all
    // the same; no file is created here.
    try {
        if (m_fileSystem->status(path))
            m_fileSystem->removeFile(path);
    } catch (const std::exception &) {
    }
    return path;
}

// Turns a missing file into an ENOENT error, so that a caller cannot mistake absence for a size of
// zero.
qint64 SyncEngine::fileSize(const QString &file) const
{
    const auto status = m_fileSystem->status(file);
    if (!status)
        throw FileSystemError(FileOperation::status, file, ENOENT);
    return status->size;
}

void SyncEngine::recordProgress(const VaultSyncState &state, Outcome &outcome,
                                const Checkpoint &checkpoint) const
{
    const QDateTime now = m_collaborators.clock->now();
    // Saves at most about once a second: after a record at 0 ms, a call at 400 ms returns without
    // saving and one at 1000 ms saves. The time is noted only after the checkpoint returns, so a
    // save that throws does not delay the next attempt.
    if (outcome.lastProgressRecord && outcome.lastProgressRecord->msecsTo(now) < 1000)
        return;
    checkpoint(state);
    outcome.lastProgressRecord = now;
}

// Maps the chunk names the server holds to their sizes. An empty map means the session exists
// without chunks; nullopt means it could not be listed or the answer not parsed, and makes
// uploadChunked open a new session.
std::optional<QMap<QString, qint64>> SyncEngine::listSessionChunks(const QString &transfer,
                                                                   Outcome &outcome)
{
    const HTTPResponse response = send(m_requests.listUploadSession(transfer), outcome);
    if (!response.isSuccess())
        return std::nullopt;
    WebDAVMultistatus multistatus;
    try {
        multistatus = WebDAVMultistatusParser::parse(response.body,
                                                     QStringLiteral("/remote.php/dav/uploads/") +
                                                         m_credentials.endpoints.loginName);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    QMap<QString, qint64> chunks;
    for (const WebDAVEntry &entry : multistatus.entries) {
        // Folders, deleted entries and entries without a length cannot count as chunks already
        // received.
        if (entry.isCollection || entry.isDeleted || !entry.contentLength)
            continue;
        chunks.insert(SyncPlanner::lastPathComponent(entry.path), *entry.contentLength);
    }
    return chunks;
}

void SyncEngine::discardUploadSession(const QString &transfer, Outcome &outcome)
{
    // Counted before sending, so a request that throws is counted too. The answer is not looked
    // at: a session that cannot be deleted must not stop the caller.
    ++outcome.requestCount;
    try {
        m_collaborators.client->send(m_requests.deleteUploadSession(transfer),
                                     m_collaborators.cancelled);
    } catch (const std::exception &) {
    }
}

void SyncEngine::writeChunkFile(const QString &source, qint64 offset, qint64 length,
                                const QString &destination) const
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly) || !input.seek(offset))
        throw FileSystemError(FileOperation::readFile, source, EIO);
    // Creating the file first fixes its mode at 0600; opening it afterwards truncates it but
    // leaves the permissions as they are.
    m_fileSystem->createFile(destination, {}, 0600);
    QFile output(destination);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw SyncError::malformedResponse(QStringLiteral("création du morceau impossible"));
    qint64 remaining = length;
    QByteArray block;
    while (remaining > 0) {
        block = input.read(std::min(remaining, copyBlockBytes));
        if (block.isEmpty())
            break;
        if (output.write(block) != block.size())
            throw FileSystemError(FileOperation::createFile, destination, EIO);
        remaining -= block.size();
    }
    if (!output.flush())
        throw FileSystemError(FileOperation::createFile, destination, EIO);
}

bool SyncEngine::uploadChunked(const MemoID &id, const QString &localFile,
                               const QString &remotePath, qint64 byteCount, const QString &checksum,
                               VaultSyncState &state, Outcome &outcome,
                               const Checkpoint &checkpoint)
{
    const qint64 chunkSize = m_configuration.chunkingThreshold;
    // Chunking v2: every request of the session names the file it will become.
    const HTTPHeaders destination{
        {QStringLiteral("Destination"), m_credentials.endpoints.fileURLString(remotePath)}};

    QString transfer;
    QMap<QString, qint64> present;
    const std::optional<PendingChunkedUpload> pending = state.memoState(id).pendingUpload;
    // A session is reused only if path, byte count and chunk size are all unchanged, since its
    // chunks would otherwise not fit the new plan. One that no longer matches is deleted; one that
    // matches but cannot be listed is simply replaced below.
    if (pending && pending->matches(remotePath, byteCount, chunkSize)) {
        if (auto listed = listSessionChunks(pending->transferID, outcome)) {
            transfer = pending->transferID;
            present = std::move(*listed);
        }
    } else if (pending) {
        discardUploadSession(pending->transferID, outcome);
    }

    if (transfer.isEmpty()) {
        const QDateTime now = m_collaborators.clock->now();
        transfer = MemoID::generate(now, *QRandomGenerator::system());
        const HTTPResponse opened =
            send(m_requests.makeUploadSession(transfer).addingHeaders(destination), outcome);
        // 405 is accepted as opened: it is the WebDAV answer to creating a collection that already
        // exists.
        if (!opened.isSuccess() && opened.status != 405)
            throw SyncError::forStatus(opened.status,
                                       QStringLiteral("ouverture de session d'envoi"));
        MemoSyncState record = state.memoState(id);
        record.pendingUpload =
            PendingChunkedUpload{transfer, remotePath, byteCount, chunkSize, now};
        state.setMemoState(record, id);
        // Must come before the first chunk: without the saved identifier, a later run could not
        // find the chunks already sent.
        checkpoint(state);
    }

    // Does not return. After a lasting refusal it deletes the session and clears the record so
    // that the next run starts afresh; after a transient one it leaves both. A failing checkpoint
    // is swallowed so that the server's status is what the caller sees. Exceptions from send
    // bypass this and also leave the session resumable.
    const auto fail = [&](qint64 status, const QString &detail) {
        if (!isTransient(status)) {
            discardUploadSession(transfer, outcome);
            MemoSyncState record = state.memoState(id);
            record.pendingUpload.reset();
            state.setMemoState(record, id);
            try {
                checkpoint(state);
            } catch (const std::exception &) {
            }
        }
        throw SyncError::forStatus(status, detail);
    };

    for (const WebDAVRequests::ChunkPlan &chunk : WebDAVRequests::chunkPlan(byteCount, chunkSize)) {
        const QString name = WebDAVRequests::chunkName(chunk.index);
        // Compares name and exact length, not content. A listed chunk of 4 MiB where the plan
        // wants 10 MiB is sent again under the same name.
        if (const auto found = present.constFind(name);
            found != present.cend() && *found == chunk.length)
            continue;
        const QString scratch = scratchURL(transfer + QLatin1Char('-') + name);
        const auto removeScratch = [&] {
            try {
                m_fileSystem->removeFile(scratch);
            } catch (const std::exception &) {
            }
        };
        HTTPResponse response;
        try {
            writeChunkFile(localFile, chunk.offset, chunk.length, scratch);
            response = send(
                m_requests.putChunk(transfer, chunk, scratch).addingHeaders(destination), outcome);
        } catch (...) {
            removeScratch();
            throw;
        }
        // Has to precede the status check, because fail throws and would leave the scratch file
        // behind.
        removeScratch();
        if (!response.isSuccess())
            fail(response.status, QStringLiteral("morceau ") + name);
    }

    const HTTPResponse assembled = send(
        m_requests.assembleChunks(transfer, remotePath, byteCount,
                                  WebDAVRequests::Checksum{QStringLiteral("SHA256"), checksum}),
        outcome);
    if (!assembled.isSuccess())
        fail(assembled.status, QStringLiteral("assemblage de ") + remotePath);
    // Reads the record again, then clears the pending upload in memory only; saving the state is
    // left to the caller. Failures leave as exceptions, so the return value can only be true.
    MemoSyncState record = state.memoState(id);
    record.pendingUpload.reset();
    state.setMemoState(record, id);
    return true;
}

// Gives nullopt when no checksum was obtained, which differs from false, a proven mismatch:
// verifyUploadedAudio downloads the file for the first and reports an anomaly for the second.
std::optional<bool> SyncEngine::remoteChecksumMatches(const QString &remotePath,
                                                      const QString &checksum, Outcome &outcome)
{
    const auto sum = remoteSha256(
        send(m_requests.recalculateChecksum(remotePath, QStringLiteral("sha256")), outcome));
    if (!sum)
        return std::nullopt;
    return *sum == checksum.toLower();
}

bool SyncEngine::verifyUploadedAudio(const MemoID &id, const QString &remotePath, qint64 byteCount,
                                     const QString &checksum, const QString &scratchName,
                                     Outcome &outcome)
{
    if (const auto matches = remoteChecksumMatches(remotePath, checksum, outcome)) {
        if (*matches)
            return true;
        outcome.anomalies.append(Anomaly::checksumMismatch(id, remotePath));
        return false;
    }
    const QString scratch = scratchURL(scratchName);
    const auto removeScratch = [&] { removeScratchFile(scratch); };
    try {
        // The download goes straight to the client, so cancellation is checked and the request
        // counted by hand here.
        checkCancelled();
        const HTTPResponse response = m_collaborators.client->download(
            m_requests.get(remotePath), scratch, m_collaborators.cancelled);
        ++outcome.requestCount;
        // Size is compared before checksum: it spares hashing a truncated file and gives the more
        // precise anomaly. A mismatch or refused download returns false, while file system errors
        // and cancellation are rethrown after cleanup.
        bool verified = false;
        if (!response.isSuccess()) {
            outcome.anomalies.append(Anomaly::actionFailed(
                QStringLiteral("relecture de ") + remotePath, response.status));
        } else if (const qint64 size = fileSize(scratch); size != byteCount) {
            outcome.anomalies.append(Anomaly::audioMismatch(id, byteCount, size));
        } else if (m_collaborators.checksum->checksumOfFile(scratch) != checksum) {
            outcome.anomalies.append(Anomaly::checksumMismatch(id, remotePath));
        } else {
            outcome.verifiedByDownload.append(id);
            verified = true;
        }
        removeScratch();
        return verified;
    } catch (...) {
        removeScratch();
        throw;
    }
}

} // namespace brivalen
