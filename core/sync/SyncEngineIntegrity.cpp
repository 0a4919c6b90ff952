/*
 * Checks whether the server still holds intact what the sync state says was sent, first the memo
 * audio, then the journal entries and their media. Each file is judged by a checksum the server
 * recalculates or, if that gives nothing and downloadFallback is set, by downloading it to a
 * scratch file. Damaged and missing files lose their mark in the state, which is saved once at the
 * end. Nothing is uploaded or deleted on the server here.
 */
#include "core/sync/SyncEngine.h"

#include "core/journal/JournalEntryStore.h"
#include "core/net/SyncError.h"
#include "core/sync/RemoteMemoFile.h"

#include <QUuid>

namespace brivalen {

// Empty when the request failed, the header is absent or it lists no SHA-256, which callers treat
// as no answer rather than as damage. The sum is returned in lower case, so AB12 becomes ab12;
// what it is compared with must be in lower case too.
std::optional<QString> SyncEngine::remoteSha256(const HTTPResponse &response)
{
    if (!response.isSuccess())
        return std::nullopt;
    const auto header = response.headerValue(QStringLiteral("OC-Checksum"));
    if (!header)
        return std::nullopt;
    const auto sums = WebDAVMultistatusParser::parseChecksums(*header);
    const auto found = sums.constFind(QStringLiteral("sha256"));
    if (found == sums.cend())
        return std::nullopt;
    return found->toLower();
}

SyncEngine::IntegrityReport SyncEngine::verifyIntegrity(bool downloadFallback)
{
    IntegrityReport report;
    std::optional<VaultSyncState> state = m_collaborators.stateStore->load();
    // A state kept for another remote root says nothing about this one, so the report comes back
    // empty and nothing is requested.
    if (!state || state->remoteRoot != m_configuration.remoteRoot)
        return report;

    for (const Memo &memo : m_store.contents().memos) {
        MemoSyncState record = state->memoState(memo.metadata.id);
        // Only audio recorded as verified under its present name is checked. If the record names
        // another file than the metadata does, the server was never confirmed to hold the current
        // one, and the memo is in no list of the report.
        if (!record.audioVerified || record.verifiedAudioFile != memo.metadata.audio.file ||
            !RemoteMemoFile::hasCanonicalAudioName(memo.metadata))
            continue;
        const QString remotePath = m_planner.remotePath(vaultRelativePath(memo.audioURL));
        const HTTPResponse response =
            send(m_requests.recalculateChecksum(remotePath, QStringLiteral("sha256")),
                 report.requestCount);
        // Stays unverifiable unless one of the steps gives an answer. They run from cheap to
        // costly: a 404, then the server's own sum, then a full download if allowed.
        Verdict verdict = Verdict::unverifiable;
        if (response.status == 404)
            verdict = Verdict::missing;
        else if (const auto sum = remoteSha256(response))
            verdict =
                *sum == memo.metadata.audio.sha256.toLower() ? Verdict::intact : Verdict::damaged;
        else if (downloadFallback)
            verdict = probeMemoAudio(memo, remotePath, report);
        switch (verdict) {
        case Verdict::intact:
            report.intact.append(memo.metadata.id);
            break;
        case Verdict::unverifiable:
            report.unverifiable.append(memo.metadata.id);
            break;
        case Verdict::damaged:
        case Verdict::missing:
            (verdict == Verdict::damaged ? report.damaged : report.missing)
                .append(memo.metadata.id);
            // Clearing the mark stops the state from vouching for this audio. The record is a copy
            // and has to be stored back.
            record.audioVerified = false;
            state->setMemoState(record, memo.metadata.id);
            break;
        }
    }
    // Works on the same state object, so it must run before the save below.
    verifyJournalIntegrity(*state, report, downloadFallback);
    // Written once, after both checks. An exception before this point leaves the stored state as
    // it was.
    if (!report.isHealthy())
        m_collaborators.stateStore->save(*state);
    return report;
}

// Judges the audio by downloading it. The length is compared first, so a file of 990 bytes where
// 1000 are recorded is damaged without being hashed. A status other than success or 404 proves
// nothing and stays unverifiable.
SyncEngine::Verdict SyncEngine::probeMemoAudio(const Memo &memo, const QString &remotePath,
                                               IntegrityReport &report)
{
    const QString scratch = scratchURL(QStringLiteral("controle-") + memo.metadata.audio.file);
    const auto removeScratch = [&] { removeScratchFile(scratch); };
    try {
        checkCancelled();
        const HTTPResponse response = m_collaborators.client->download(
            m_requests.get(remotePath), scratch, m_collaborators.cancelled);
        ++report.requestCount;
        Verdict verdict = Verdict::unverifiable;
        if (response.status == 404)
            verdict = Verdict::missing;
        else if (response.isSuccess())
            verdict = fileSize(scratch) == memo.metadata.audio.bytes &&
                              m_collaborators.checksum->checksumOfFile(scratch) ==
                                  memo.metadata.audio.sha256
                          ? Verdict::intact
                          : Verdict::damaged;
        removeScratch();
        return verdict;
    } catch (...) {
        // Also reached when the run is cancelled: the scratch file is removed, then the exception
        // continues to the caller.
        removeScratch();
        throw;
    }
}

// Checks the entry file first and its media only if that file is intact. An entry counts as intact
// only when both are.
void SyncEngine::verifyJournalIntegrity(VaultSyncState &state, IntegrityReport &report,
                                        bool downloadFallback)
{
    const JournalEntryStore store(m_layout, m_collaborators.checksum, m_fileSystem);
    // Keyed by digest, because entries can share a media file: three entries with the same digest
    // cause one media check.
    QHash<QString, Verdict> mediaVerdicts;
    const JournalEntryStore::Contents contents = store.contents();
    for (const JournalEntryFile &file : contents.files) {
        const QString path = file.relativePath();
        // Entries the state does not record as sent are not expected on the server and are not
        // counted.
        if (!state.journalEntries.contains(path))
            continue;
        checkCancelled();
        Verdict verdict =
            verifyRemoteJournalFile(path, file.digest, downloadFallback, report,
                                    [&](const QString &copy) { store.validateFile(file, copy); });
        if (verdict == Verdict::intact) {
            std::optional<QString> digest;
            try {
                digest = store.mediaDigest(file);
            } catch (const std::exception &) {
            }
            if (digest) {
                const QString key = QStringLiteral(".media/") + *digest + QStringLiteral(".media");
                const auto known = mediaVerdicts.constFind(*digest);
                const Verdict media =
                    known != mediaVerdicts.cend()
                        ? *known
                        : verifyRemoteJournalFile(
                              key, *digest, downloadFallback, report,
                              [&](const QString &copy) { store.checkMediaFile(*digest, copy); });
                mediaVerdicts.insert(*digest, media);
                // The media loses its own mark here. Its verdict then becomes the entry's, so the
                // entry is dropped from the state as well, even though its own file was intact.
                if (media == Verdict::damaged || media == Verdict::missing)
                    state.journalEntries.remove(key);
                verdict = media;
            }
        }
        switch (verdict) {
        case Verdict::intact:
            ++report.journalIntact;
            break;
        case Verdict::unverifiable:
            ++report.journalUnverifiable;
            break;
        case Verdict::damaged:
        case Verdict::missing:
            (verdict == Verdict::damaged ? report.journalDamaged : report.journalMissing)
                .append(file.id);
            state.journalEntries.remove(path);
            break;
        }
    }
}

// Shared by entries and media; validate examines a downloaded copy and signals a bad one by
// throwing. The expected digest must be in lower case, because it is compared as it stands with
// the server's lower-case sum.
SyncEngine::Verdict
SyncEngine::verifyRemoteJournalFile(const QString &relativePath, const QString &expectedDigest,
                                    bool downloadFallback, IntegrityReport &report,
                                    const std::function<void(const QString &)> &validate)
{
    const QString remotePath = m_planner.remoteRoot() + QStringLiteral("/entries/") + relativePath;
    const HTTPResponse response = send(
        m_requests.recalculateChecksum(remotePath, QStringLiteral("sha256")), report.requestCount);
    // Refused credentials would give the same answer for each further file, so the whole check
    // stops instead of reporting entries as unverifiable.
    if (response.status == 401 || response.status == 403)
        throw SyncError::credentialsRevoked();
    if (response.status == 404)
        return Verdict::missing;
    if (const auto sum = remoteSha256(response))
        return *sum == expectedDigest ? Verdict::intact : Verdict::damaged;
    if (!downloadFallback)
        return Verdict::unverifiable;
    // A fresh UUID gives each download its own scratch file, whatever the relative path contains.
    const QString scratch =
        scratchURL(QStringLiteral("journal-integrity-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    const auto removeScratch = [&] { removeScratchFile(scratch); };
    try {
        checkCancelled();
        const HTTPResponse download = m_collaborators.client->download(
            m_requests.get(remotePath), scratch, m_collaborators.cancelled);
        ++report.requestCount;
        Verdict verdict = Verdict::unverifiable;
        if (download.status == 401 || download.status == 403)
            throw SyncError::credentialsRevoked();
        if (download.status == 404) {
            verdict = Verdict::missing;
        } else if (download.isSuccess()) {
            // This inner try turns a failed validation into a verdict. Exceptions from the
            // download itself go to the outer catch, so a broken transfer is not taken for a
            // damaged file.
            try {
                validate(scratch);
                verdict = Verdict::intact;
            } catch (const std::exception &) {
                verdict = Verdict::damaged;
            }
        }
        removeScratch();
        return verdict;
    } catch (...) {
        removeScratch();
        throw;
    }
}

} // namespace brivalen
