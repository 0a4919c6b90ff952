#include "app/library/LibraryColumns.h"
#include "app/library/MemoDetailView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class MemoEditAppTest : public test::LibraryAppFixture {};

// A memo is open in its screen while a sync run adopts another device's tags on disk: the
// library's listing still holds the old tags. Retitling from the screen keeps the adopted tags
// and their time, and writes only the title.
TEST_F(MemoEditAppTest, RetitlingKeepsTagsThatSyncAdoptedWhileTheScreenWasOpen)
{
    const FileSystemMemoStore &store = m_app->environment().store();
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    const QDateTime yesterday = QDateTime::fromSecsSinceEpoch(
        QDateTime::currentSecsSinceEpoch() - 25 * 3600, Qt::UTC);
    MemoMetadata metadata = test::sampleMetadata(yesterday, 1);
    metadata.title = QStringLiteral("Balade");
    const Memo memo = store.insert(audio, metadata);
    model().model()->reload();
    model().openMemo(memo);
    MemoDetailView *detail = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        detail = qobject_cast<MemoDetailView *>(view().columns()->detailWidget());
        return detail && detail->isVisible() && detail->didLoadFields();
    }));

    MemoMetadata adopted = memo.metadata;
    adopted.tags = {QStringLiteral("depuis l'autre appareil")};
    adopted.updatedAt.tags = memo.metadata.updatedAt.tags.addSecs(600);
    ASSERT_TRUE(store.saveIfUnchanged(memo, adopted));

    auto *title = detail->findChild<QLineEdit *>(QStringLiteral("memo.title"));
    ASSERT_TRUE(title);
    title->setFocus();
    title->end(false);
    QTest::keyClicks(title, QStringLiteral(" local"));
    QTest::keyClick(title, Qt::Key_Return);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().model()->isWritingMemos(); }));

    const std::optional<MemoMetadata> saved = store.storedMetadata(memo.metadataURL);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->title, QStringLiteral("Balade local"));
    EXPECT_EQ(saved->tags, adopted.tags);
    EXPECT_EQ(saved->updatedAt.tags, adopted.updatedAt.tags);
    EXPECT_GT(saved->updatedAt.title, adopted.updatedAt.title);
    EXPECT_EQ(saved->note, adopted.note);
}

} // namespace
} // namespace brivalen
