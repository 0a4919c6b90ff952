#pragma once

#include <QString>

namespace brivalen {

// The one private, per-user root under which the application keeps its temporary folders
// ("JournalAudioCapture", "JournalAttachmentPreview", the instance socket): a
// "brivalen" folder in $XDG_RUNTIME_DIR, else in the user's cache folder, created owner-only
// (0700). Never a fixed name in the shared temporary folder. Empty when none can be had.
QString privateTemporaryRoot();

// The private root for large temporary files (imported audio, which can run to hours):
// "brivalen/tmp" in the user's cache folder, on disk, created owner-only (0700). The runtime
// folder is usually a memory-backed file system of a few hundred MiB, where such files would eat
// memory or fill it. Empty when none can be had.
QString privateDiskTemporaryRoot();

// root + "/" + name, or empty when there is no private root.
QString privateTemporaryFolder(const QString &name);

// Makes folder (and its missing parents) exist, created 0700, and sets an existing one to 0700;
// false when it cannot, or when it belongs to another user.
bool makeOwnerOnlyFolder(const QString &folder);

} // namespace brivalen
