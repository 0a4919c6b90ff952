#pragma once

#include <QString>

namespace brivalen {

// The one private, per-user root under which the application keeps its temporary folders
// ("JournalAudioCapture", "JournalAttachmentPreview", "Import", the instance socket): a
// "brivalen" folder in $XDG_RUNTIME_DIR, else in the user's cache folder, created owner-only
// (0700). Never a fixed name in the shared temporary folder. Empty when none can be had.
QString privateTemporaryRoot();

// root + "/" + name, or empty when there is no private root.
QString privateTemporaryFolder(const QString &name);

// Makes folder (and its parents) exist and sets it to 0700; false when it cannot, or when it
// belongs to another user.
bool makeOwnerOnlyFolder(const QString &folder);

} // namespace brivalen
