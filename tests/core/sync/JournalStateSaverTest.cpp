#include "core/sync/JournalStateSaver.h"

#include "tests/core/vault/VaultFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Keeps every saved state and the bytes each save would write.
class RecordingStateStore final : public SyncStateStore {
public:
    QList<VaultSyncState> saved;
    qint64 bytes = 0;

    std::optional<VaultSyncState> load() override
    {
        return saved.isEmpty() ? std::nullopt : std::optional(saved.last());
    }
    void save(const VaultSyncState &state) override
    {
        saved.append(state);
        bytes += SyncStateCoder::encode(state).size();
    }
    void clear() override { saved.clear(); }
};

class JournalStateSaverTest : public ::testing::Test {
protected:
    RecordingStateStore store;
    std::shared_ptr<test::FixedClock> clock =
        std::make_shared<test::FixedClock>(test::utc(2026, 5, 1, 9));
    VaultSyncState state = VaultSyncState::fresh("/Brivalen");

    static QString path(int number) { return QStringLiteral("journal/%1").arg(number, 6, 10); }
};

// A removed record reaches the disk before the transfer it precedes; forgetting a path that has
// no record writes nothing.
TEST_F(JournalStateSaverTest, RemovalIsSavedAtOnceAndOnlyWhenThereWasARecord)
{
    state.journalEntries.insert(path(1), "e1");
    JournalStateSaver saver(store, clock);
    saver.forget(state, path(2));
    EXPECT_TRUE(store.saved.isEmpty());
    saver.forget(state, path(1));
    ASSERT_EQ(store.saved.size(), 1);
    EXPECT_FALSE(store.saved.last().journalEntries.contains(path(1)));
}

TEST_F(JournalStateSaverTest, NewRecordsWaitASecondAndTheEndOfThePass)
{
    JournalStateSaver saver(store, clock);
    saver.remember(state, path(1), "e1");
    EXPECT_TRUE(store.saved.isEmpty());
    clock->set(clock->now().addMSecs(1000));
    saver.remember(state, path(2), "e2");
    ASSERT_EQ(store.saved.size(), 1);
    EXPECT_EQ(store.saved.last().journalEntries.size(), 2);
    saver.remember(state, path(3), "");
    EXPECT_EQ(store.saved.size(), 1);
    saver.finish(state);
    ASSERT_EQ(store.saved.size(), 2);
    EXPECT_EQ(store.saved.last().journalEntries.value(path(3)), "");
    saver.finish(state);
    EXPECT_EQ(store.saved.size(), 2);
}

// A first sync that records one path every 100 ms: the bytes written per record stay the same
// whether the journal holds 500 or 4,000 paths.
TEST_F(JournalStateSaverTest, BytesWrittenPerRecordDoNotGrowWithTheJournal)
{
    QList<double> perRecord;
    for (const int count : {500, 4000}) {
        store.saved.clear();
        store.bytes = 0;
        state = VaultSyncState::fresh("/Brivalen");
        JournalStateSaver saver(store, clock);
        for (int i = 0; i < count; ++i) {
            clock->set(clock->now().addMSecs(100));
            saver.remember(state, path(i), QStringLiteral("etag-%1").arg(i));
        }
        saver.finish(state);
        perRecord.append(double(store.bytes) / count);
    }
    EXPECT_LT(perRecord[1], perRecord[0] * 1.2) << perRecord[0] << " " << perRecord[1];
}

} // namespace
} // namespace brivalen
