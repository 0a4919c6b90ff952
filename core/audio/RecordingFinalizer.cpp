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

// Whether a file that an analysis reads was written to its end: a WAVE file says its own length
// in its header, which its writer sets last; an MPEG-4 file is unreadable before its end.
bool isWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(12);
    if (header.size() < 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return true;
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    const quint32 length = quint32(bytes[4]) | quint32(bytes[5]) << 8 | quint32(bytes[6]) << 16 |
                           quint32(bytes[7]) << 24;
    return qint64(length) + 8 == file.size();
}

// How far a whole file's decoded audio may fall short of its container's length: the rounding
// of a frame. A copy cut short whose index came first (an MPEG-4 "faststart" file) claims its
// whole length and decodes to where it was cut.
constexpr qint64 decodedShortfallLimitMs = 100;

} // namespace

RecordingFinalizer::RecordingFinalizer(VaultLayout layout, FileSystemMemoStore store,
                                       PendingRecordingScanner scanner, MemoMetadataFactory factory,
                                       std::shared_ptr<const AudioTranscoder> transcoder,
                                       std::shared_ptr<const AudioFileAnalyzer> analyzer)
    : m_layout(std::move(layout))
    , m_store(std::move(store))
    , m_scanner(std::move(scanner))
    , m_factory(std::move(factory))
    , m_transcoder(std::move(transcoder))
    , m_analyzer(std::move(analyzer))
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
        const Memo memo = insertOnce(pending, destination, metadata);
        m_scanner.remove(pending);
        return memo;
    } catch (...) {
        m_scanner.release(pending.id);
        throw;
    }
}

Memo RecordingFinalizer::insertOnce(const PendingRecording &pending, const QString &file,
                                    const MemoMetadata &metadata) const
{
    try {
        return m_store.insert(file, metadata);
    } catch (const MemoStoreError &error) {
        // An earlier pass inserted this memo and stopped before removing what it came from: the
        // memo is there, so the file is done.
        if (error.which() != MemoStoreError::Case::duplicate)
            throw;
        const std::optional<Memo> stored = storedMemo(pending);
        if (!stored)
            throw;
        QFile::remove(file);
        return *stored;
    }
}

std::optional<Memo> RecordingFinalizer::recoverImport(const PendingRecording &file) const
{
    const QString path = m_scanner.captureURL(file);
    try {
        std::optional<AudioAnalysis> analysis;
        try {
            analysis = m_analyzer->analyze(path);
        } catch (const std::exception &) {
            // Cut short: an MPEG-4 file without its index, or no readable sound at all.
        }
        bool whole = analysis && isWholeFile(path);
        try {
            whole = whole && m_analyzer->decodedDurationMs(path) >=
                                 analysis->durationMs - decodedShortfallLimitMs;
        } catch (const std::exception &) {
            whole = false;
        }
        if (!whole) {
            QFile::remove(path);
            m_scanner.release(file.id);
            return std::nullopt;
        }
        MemoMetadata metadata =
            m_factory.make(file.id, file.startedAt, analysis->durationMs, file.profile, path);
        metadata.audio.sampleRate = analysis->format.sampleRate;
        metadata.audio.channels = analysis->format.channels;
        metadata.audio.bitrateBps =
            analysis->bitrateBps ? std::optional<qint64>(*analysis->bitrateBps) : std::nullopt;
        const Memo memo = insertOnce(file, path, metadata);
        m_scanner.release(file.id);
        return memo;
    } catch (...) {
        m_scanner.release(file.id);
        throw;
    }
}

RecordingFinalizer::Outcome RecordingFinalizer::finalizePending() const
{
    Outcome outcome;
    // Each file listed is claimed, then dealt with; a listing that fails gives no work.
    auto pass = [this, &outcome](auto list, auto deal, qsizetype *made = nullptr) {
        QList<PendingRecording> files;
        try {
            files = list();
        } catch (...) {
            return;
        }
        for (const PendingRecording &file : files) {
            if (!tryClaim(m_scanner, file.id))
                continue;
            try {
                if (const std::optional<Memo> memo = deal(file)) {
                    outcome.finalized.append(*memo);
                    if (made)
                        ++*made;
                }
            } catch (...) {
                outcome.failed.append(file);
            }
        }
    };
    pass([this] { return m_scanner.scan(AudioProfile::voice); },
         [this](const PendingRecording &capture) { return std::optional(finalize(capture)); });
    if (m_analyzer)
        pass([this] { return m_scanner.scanImports(); },
             [this](const PendingRecording &file) { return recoverImport(file); },
             &outcome.importsRecovered);
    return outcome;
}

} // namespace brivalen
