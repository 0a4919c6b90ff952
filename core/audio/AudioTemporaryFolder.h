#pragma once

#include <QString>

namespace brivalen {

// The audio's temporary folders ("JournalAudioCapture", transcription scratch files) live in the
// application's private per-user root (core/foundation/PrivateTemporaryFolders.h), the staged
// copies of imported audio ("Import") in its counterpart on disk; never under a fixed name in the
// shared /tmp. Folders are created 0700.
namespace AudioTemporaryFolder {

// The private root, created owner-only when missing; empty when none can be had.
QString root();
// A folder inside the root, created owner-only (the empty name gives the root itself).
QString folder(const QString &name);
// Removes a folder of the root with everything in it; errors are ignored.
void remove(const QString &name);

// A folder for large files (the staged copies of imported audio) in the private root on disk
// (privateDiskTemporaryRoot()), created owner-only; empty when none can be had.
QString largeFileFolder(const QString &name);
// Removes a folder of the root on disk with everything in it; errors are ignored.
void removeLargeFileFolder(const QString &name);

} // namespace AudioTemporaryFolder

} // namespace brivalen
