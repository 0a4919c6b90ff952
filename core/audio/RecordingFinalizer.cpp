#include "core/audio/RecordingFinalizer.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include <algorithm>
#include <cmath>

namespace brivalen {

namespace {

// Makes "is it claimed? then claim it" one step among the finalisation passes of the process.
QMutex &claimLock()
{
    static QMutex lock;
    return lock;
}

bool tryClaim(const PendingRecordingScanner &scanner, const MemoID &id)
{
    QMutexLocker locker(&claimLock());
    if (scanner.claims().isClaimed(id))
        return false;
    scanner.claim(id);
    return true;
}

} // namespace

RecordingFinalizer::RecordingFinalizer(VaultLayout layout, FileSystemMemoStore store,
                                       PendingRecordingScanner scanner, MemoMetadataFactory factory,
                                       std::shared_ptr<const AudioTranscoder> transcoder)
    : m_layout(std::move(layout))
    , m_store(std::move(store))
    , m_scanner(std::move(scanner))
    , m_factory(std::move(factory))
    , m_transcoder(std::move(transcoder))
{
}

QList<Marker> RecordingFinalizer::finalMarkers(const QList<Marker> &markers, qint64 durationMs)
{
    QList<Marker> result;
    for (const Marker &marker : markers)
        result.append(
            Marker{std::clamp<qint64>(marker.offsetMs, 0, std::max<qint64>(durationMs, 0))});
    std::sort(result.begin(), result.end(),
              [](const Marker &a, const Marker &b) { return a.offsetMs < b.offsetMs; });
    return result;
}

std::optional<Memo> RecordingFinalizer::storedMemo(const PendingRecording &pending) const
{
    const VaultContents contents = m_store.contents();
    for (const Memo &memo : contents.memos)
        if (memo.metadata.id == pending.id)
            return memo;
    return std::nullopt;
}

Memo RecordingFinalizer::finalize(const PendingRecording &pending) const
{
    const QString source = m_scanner.captureURL(pending);
    const QString destination =
        QDir(m_layout.pendingDirectory())
            .filePath(VaultLayout::audioFileName(pending.id, pending.startedAt, pending.profile));
    try {
        const double seconds = m_transcoder->transcode(
            source, destination, TranscodeTarget::forProfile(pending.profile));
        const double milliseconds = std::round(seconds * 1000.0);
        if (!std::isfinite(milliseconds) || milliseconds < 0 || milliseconds > 9.0e15)
            throw TranscodeError(TranscodeError::Case::readerFailed, TranscodeError::failedState());
        const qint64 durationMs = qint64(milliseconds);
        MemoMetadata metadata =
            m_factory.make(pending.id, pending.startedAt, durationMs, pending.profile, destination);
        if (!pending.markers.isEmpty())
            metadata.markers = finalMarkers(pending.markers, durationMs);
        else
            metadata.markers.reset();
        metadata.location = pending.location;
        Memo memo;
        try {
            memo = m_store.insert(destination, metadata);
        } catch (const MemoStoreError &error) {
            // An earlier pass inserted this memo and stopped before removing the capture: the
            // memo is there, so the capture is done.
            if (error.which() != MemoStoreError::Case::duplicate)
                throw;
            const std::optional<Memo> stored = storedMemo(pending);
            if (!stored)
                throw;
            QFile::remove(destination);
            memo = *stored;
        }
        m_scanner.remove(pending);
        return memo;
    } catch (...) {
        m_scanner.release(pending.id);
        throw;
    }
}

RecordingFinalizer::Outcome RecordingFinalizer::finalizePending() const
{
    Outcome outcome;
    QList<PendingRecording> captures;
    try {
        captures = m_scanner.scan(AudioProfile::voice);
    } catch (...) {
        return outcome;
    }
    for (const PendingRecording &pending : captures) {
        if (!tryClaim(m_scanner, pending.id))
            continue;
        try {
            outcome.finalized.append(finalize(pending));
        } catch (...) {
            outcome.failed.append(pending);
        }
    }
    return outcome;
}

} // namespace brivalen
