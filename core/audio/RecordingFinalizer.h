#pragma once

#include "core/audio/AudioImporter.h"
#include "core/audio/AudioTranscoder.h"
#include "core/vault/FileSystemMemoStore.h"
#include "core/vault/MemoMetadataFactory.h"
#include "core/vault/PendingRecording.h"

#include <memory>

namespace brivalen {

// Turns a capture of ".pending" into a voice memo: transcodes it beside the capture under the
// memo's final name, builds the metadata (markers clamped and sorted, the capture's place),
// inserts the memo and removes the capture. Blocking: run it off the main thread. A failure
// deletes nothing and releases the capture's claim, so a later pass tries again.
// Given an analyzer, it also takes the audio files that an interrupted import left in ".pending"
// under a memo's audio name: a whole one becomes that memo, one cut short (which no analysis
// reads, or whose audio decodes to less than its container claims) is removed, since its source
// is still where the user chose it. Without an analyzer they are left as they are.
class RecordingFinalizer {
public:
    struct Outcome {
        QList<Memo> finalized;
        QList<PendingRecording> failed;
        // How many of the finalized are files an import left behind.
        qsizetype importsRecovered = 0;
    };

    RecordingFinalizer(VaultLayout layout, FileSystemMemoStore store,
                       PendingRecordingScanner scanner, MemoMetadataFactory factory,
                       std::shared_ptr<const AudioTranscoder> transcoder,
                       std::shared_ptr<const AudioFileAnalyzer> analyzer = nullptr);

    // Passes on the error of the step that failed (transcoder, metadata factory, memo store).
    Memo finalize(const PendingRecording &pending) const;
    // One audio file an import left behind (as PendingRecordingScanner::scanImports describes
    // it), claimed by the caller: its memo, or none when it was cut short and removed. Passes on
    // the errors of the metadata factory and the memo store, leaving the file.
    std::optional<Memo> recoverImport(const PendingRecording &file) const;
    // Every unclaimed capture, oldest first, then every import left behind; each is claimed
    // before it is dealt with and skipped when someone else holds it. Never throws.
    Outcome finalizePending() const;

    static QList<Marker> finalMarkers(const QList<Marker> &markers, qint64 durationMs);

private:
    std::optional<Memo> storedMemo(const PendingRecording &pending) const;
    // Inserts the memo of the file; when an earlier pass inserted it already, the file is dropped
    // and the stored memo taken.
    Memo insertOnce(const PendingRecording &pending, const QString &file,
                    const MemoMetadata &metadata) const;

    VaultLayout m_layout;
    FileSystemMemoStore m_store;
    PendingRecordingScanner m_scanner;
    MemoMetadataFactory m_factory;
    std::shared_ptr<const AudioTranscoder> m_transcoder;
    std::shared_ptr<const AudioFileAnalyzer> m_analyzer;
};

} // namespace brivalen
