#pragma once

#include "core/foundation/FileSystem.h"
#include "core/vault/AudioProfile.h"
#include "core/vault/MemoMetadata.h"
#include "core/vault/VaultLayout.h"

#include <QMutex>
#include <QSet>

#include <memory>

namespace brivalen {

// The sidecar record of a capture in ".pending": what the capture file is and what was set while
// recording. Its JSON sits beside the capture as ULID + ".json".
struct PendingRecording {
    static constexpr QLatin1StringView captureExtension{"caf"};

    MemoID id;
    QDateTime startedAt;
    AudioProfile profile = AudioProfile::voice;
    QString captureFile;
    QList<Marker> markers;
    std::optional<MemoLocation> location;

    // ULID + ".caf".
    static QString captureFileName(const MemoID &id);
    // ULID + ".json".
    static QString sidecarName(const MemoID &id);

    QByteArray encode() const;
    // Throws JSONDecodingError.
    static PendingRecording decode(const QByteArray &bytes);
    bool operator==(const PendingRecording &) const = default;
};

// The identifiers of captures being recorded right now, shared by every copy of a scanner.
class CaptureClaims {
public:
    void claim(const MemoID &id);
    void release(const MemoID &id);
    bool isClaimed(const MemoID &id) const;

private:
    mutable QMutex m_lock;
    QSet<MemoID> m_ids;
};

// Writes and removes the pending files of captures and finds the captures left behind (skipping
// the claimed ones). Copies share one CaptureClaims.
class PendingRecordingScanner {
public:
    static constexpr qint64 maximumSidecarBytes = 1024 * 1024;

    explicit PendingRecordingScanner(VaultLayout layout,
                                     FileSystemPointer fileSystem = defaultFileSystem());

    const VaultLayout &layout() const { return m_layout; }
    CaptureClaims &claims() const { return *m_claims; }
    void claim(const MemoID &id) const { m_claims->claim(id); }
    void release(const MemoID &id) const { m_claims->release(id); }

    // Creates ".pending" as needed and writes the sidecar atomically.
    void save(const PendingRecording &pending) const;
    // Removes the capture and the sidecar (failures ignored) and releases the claim.
    void remove(const PendingRecording &pending) const;
    QString captureURL(const PendingRecording &pending) const;
    // The unclaimed captures in ".pending", oldest first. A sidecar is used only when it names
    // this very capture; otherwise the capture is described from its file with the default
    // profile. Throws FileSystemError when ".pending" exists but cannot be listed.
    QList<PendingRecording> scan(AudioProfile defaultProfile) const;
    // The audio files that an import writes into ".pending" under a memo's audio name and left
    // there, unclaimed, oldest first: each described by its name, its captureFile being the file
    // itself. Throws FileSystemError when ".pending" exists but cannot be listed.
    QList<PendingRecording> scanImports() const;

    static FileSystemPointer defaultFileSystem();

private:
    VaultLayout m_layout;
    FileSystemPointer m_fileSystem;
    std::shared_ptr<CaptureClaims> m_claims;
};

} // namespace brivalen
