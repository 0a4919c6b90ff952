#pragma once

#include "app/services/SyncControl.h"
#include "core/vault/MemoMetadata.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace brivalen {

// What a voice memo's row of the timeline shows.
struct MemoRowLabel {
    Memo memo;
    QString title;
    QStringList tags;
    // The player's current memo, playing or paused.
    bool isPlaying = false;
    // None while no Nextcloud account is paired.
    std::optional<MemoBackupStatus> backup;

    bool operator==(const MemoRowLabel &) const = default;
};

} // namespace brivalen
