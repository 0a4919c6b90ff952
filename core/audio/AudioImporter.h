#pragma once

#include "core/audio/AudioImport.h"
#include "core/audio/AudioTranscoder.h"
#include "core/vault/FileSystemMemoStore.h"
#include "core/vault/MemoMetadataFactory.h"
#include "core/vault/PendingRecording.h"

#include <memory>

namespace brivalen {

// Measures an audio file without reading its samples. Throws ImportError::unreadable when the
// file holds no readable sound, or std::exception for a file the library cannot open.
struct AudioAnalysis {
    qint64 durationMs = 0;
    AudioImport::SourceFormat format;
    std::optional<int> bitrateBps;
    std::optional<QDateTime> embeddedDate;
    bool operator==(const AudioAnalysis &) const = default;
};

class AudioFileAnalyzer {
public:
    virtual ~AudioFileAnalyzer() = default;
    virtual AudioAnalysis analyze(const QString &path) const = 0;
    // The length, in milliseconds, that the file's first audio stream decodes to: what a player
    // can play of it, less than analyze() says of a file cut short whose index is whole. Reads
    // every sample: blocking and long for long files. Throws as analyze() does.
    virtual qint64 decodedDurationMs(const QString &path) const = 0;
};

// Brings audio files from outside the vault in as voice memos: a private staged copy, its
// analysis, then the memo (an exact copy of MPEG-4 AAC, else a transcoded file). Blocking: run
// it off the main thread. The chosen file itself is only ever read.
class AudioImporter {
public:
    class ImportError : public DescribedError {
    public:
        ImportError()
            : DescribedError("no readable sound")
        {
        }
        QString description() const override;
    };

    struct Destination {
        VaultLayout layout;
        FileSystemMemoStore store;
        MemoMetadataFactory factory;
        // The claims of the vault's pending files: a file being written is claimed, so that the
        // start-up pass of another window leaves it to its import.
        std::optional<PendingRecordingScanner> pending = std::nullopt;
    };

    struct Staged {
        QString path;
        std::optional<QDateTime> fileDate;
    };

    // The staging folder "Import" in the private temporary root on disk: imported files can be
    // hours of audio, too large for the memory-backed runtime folder.
    static QString stagingFolder();
    // Copies the file into the staging folder (owner-only) under a new UUID name with the
    // source's extension; the file's date is the earlier of its birth and modification dates.
    static Staged stage(const QString &source);
    // Makes the memo. A date before 1970 is kept as the memo's date, its identifier's time part
    // is 0.
    static Memo importFile(const QString &staged, const AudioAnalysis &analysis,
                           const QString &title, const QDateTime &date,
                           const Destination &destination, const AudioTranscoder &transcoder);
};

} // namespace brivalen
