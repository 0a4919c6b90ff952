/*
 * Runs VaultStatistics::of on two memo lists, the kept one and the trashed one, and checks the
 * counts, sums and dates it derives. One test passes empty lists. The other fills a
 * FileSystemMemoStore in a temporary folder, trashes two of four memos and reads both lists back
 * from the store, so the figures follow the same path as real memos.
 */
#include "core/vault/VaultStatistics.h"
#include "core/vault/FileSystemMemoStore.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::utc;

TEST(VaultStatistics, EmptyListsGiveZerosAndNoDates)
{
    const VaultStatistics statistics = VaultStatistics::of({}, {});
    EXPECT_EQ(statistics, VaultStatistics());
    EXPECT_FALSE(statistics.oldest);
    EXPECT_FALSE(statistics.newest);
}

TEST(VaultStatistics, FiguresOfARealMemoStore)
{
    QTemporaryDir dir;
    const VaultLayout layout(dir.filePath("Vault"));
    const FileSystemMemoStore store(layout);
    struct Row {
        QDateTime createdAt;
        qint64 durationMs;
        qint64 bytes;
    };
    // The byte counts use separate decimal digits, so a total shows which rows went into it: 10 +
    // 200 = 210 for the kept memos, 3000 + 40000 = 43000 for the trashed ones.
    const QList<Row> rows{{utc(2023, 12, 31, 23, 59, 59), 1000, 10},
                          {utc(2024, 6, 1, 8), 2500, 200},
                          {utc(2022, 1, 1), 4000, 3000},
                          {utc(2025, 1, 1), 500, 40000}};
    QList<Memo> memos;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QString source = dir.filePath(QString("incoming/%1.m4a").arg(index));
        // The file holds five bytes whatever the row says, so the byte totals expected below can
        // come only from metadata.audio.bytes.
        test::writeFile(source, "AUDIO");
        MemoMetadata metadata = test::sampleMetadata(rows[index].createdAt, int(index) + 1);
        metadata.durationMs = rows[index].durationMs;
        metadata.audio.bytes = rows[index].bytes;
        memos.append(store.insert(source, metadata));
    }
    // The oldest and the newest memos go to the trash: they no longer count for the dates.
    store.trash(memos[2], utc(2025, 2, 1));
    store.trash(memos[3], utc(2025, 2, 1));

    const VaultStatistics statistics =
        VaultStatistics::of(store.contents().memos, store.trashContents().memos);
    EXPECT_EQ(statistics.memoCount, 2);
    EXPECT_EQ(statistics.totalDurationMs, 3500);
    EXPECT_EQ(statistics.audioBytes, 210);
    EXPECT_EQ(statistics.trashedCount, 2);
    EXPECT_EQ(statistics.trashedBytes, 43000);
    EXPECT_EQ(statistics.oldest, rows[0].createdAt);
    EXPECT_EQ(statistics.newest, rows[1].createdAt);

    // A single kept memo is both the oldest and the newest; the trashed one, created later, must
    // not move the newest date.
    const VaultStatistics one = VaultStatistics::of({memos[1]}, {memos[3]});
    EXPECT_EQ(one.memoCount, 1);
    EXPECT_EQ(one.trashedCount, 1);
    EXPECT_EQ(one.oldest, rows[1].createdAt);
    EXPECT_EQ(one.newest, rows[1].createdAt);
}

} // namespace
} // namespace brivalen
