#pragma once

#include "core/vault/MemoMetadata.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace brivalen {

// The figures of the vault status screen: the live memos (count, total length, recorded audio
// size, oldest and newest) and the trash (count, recorded audio size). Sizes are those recorded in
// the metadata, not measured on disk.
struct VaultStatistics {
    qint64 memoCount = 0;
    qint64 totalDurationMs = 0;
    qint64 audioBytes = 0;
    qint64 trashedCount = 0;
    qint64 trashedBytes = 0;
    std::optional<QDateTime> oldest;
    std::optional<QDateTime> newest;

    // The statistics of the live and the trashed memos; trashed memos never count for the dates.
    static VaultStatistics of(const QList<Memo> &memos, const QList<Memo> &trashed);

    bool operator==(const VaultStatistics &) const = default;
};

} // namespace brivalen
