/*
 * Sums up the live and the trashed memos in one pass over each list, using only their metadata.
 */
#include "core/vault/VaultStatistics.h"

namespace brivalen {

VaultStatistics VaultStatistics::of(const QList<Memo> &memos, const QList<Memo> &trashed)
{
    VaultStatistics statistics;
    statistics.memoCount = memos.size();
    for (const Memo &memo : memos) {
        statistics.totalDurationMs += memo.metadata.durationMs;
        statistics.audioBytes += memo.metadata.audio.bytes;
        const QDateTime &created = memo.metadata.createdAt;
        // The first memo sets both dates, since neither has a value yet. Without live memos both
        // stay absent, even when the trash has some.
        if (!statistics.oldest || created < *statistics.oldest)
            statistics.oldest = created;
        if (!statistics.newest || created > *statistics.newest)
            statistics.newest = created;
    }
    statistics.trashedCount = trashed.size();
    for (const Memo &memo : trashed)
        statistics.trashedBytes += memo.metadata.audio.bytes;
    return statistics;
}

} // namespace brivalen
