#pragma once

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
class RecordingFinalizer {
public:
    struct Outcome {
        QList<Memo> finalized;
        QList<PendingRecording> failed;
    };

    RecordingFinalizer(VaultLayout layout, FileSystemMemoStore store,
                       PendingRecordingScanner scanner, MemoMetadataFactory factory,
                       std::shared_ptr<const AudioTranscoder> transcoder);

    // Passes on the error of the step that failed (transcoder, metadata factory, memo store).
    Memo finalize(const PendingRecording &pending) const;
    // Every unclaimed capture, oldest first; each is claimed before it is finalised and skipped
    // when someone else holds it. Never throws.
    Outcome finalizePending() const;

    static QList<Marker> finalMarkers(const QList<Marker> &markers, qint64 durationMs);

private:
    std::optional<Memo> storedMemo(const PendingRecording &pending) const;

    VaultLayout m_layout;
    FileSystemMemoStore m_store;
    PendingRecordingScanner m_scanner;
    MemoMetadataFactory m_factory;
    std::shared_ptr<const AudioTranscoder> m_transcoder;
};

} // namespace brivalen
