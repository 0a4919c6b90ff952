#include "app/kit/TagChip.h"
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

class MemoEditAppTest : public test::LibraryAppFixture {
protected:
    // A memo of yesterday in the vault, listed by the library.
    Memo insertMemo(const QStringList &tags = {})
    {
        const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
        test::writeFile(audio, QByteArray(1234, 'a'));
        const QDateTime yesterday =
            QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 25 * 3600, Qt::UTC);
        MemoMetadata metadata = test::sampleMetadata(yesterday, 1);
        metadata.title = QStringLiteral("Balade");
        metadata.tags = tags;
        const Memo memo = m_app->environment().store().insert(audio, metadata);
        model().model()->reload();
        return memo;
    }

    // Opens the memo's screen from the window and waits until its fields are loaded.
    MemoDetailView *openDetail(const Memo &memo)
    {
        model().openMemo(memo);
        MemoDetailView *detail = nullptr;
        if (!brivalen::test::waitFor([&] {
                detail = qobject_cast<MemoDetailView *>(view().columns()->detailWidget());
                return detail && detail->isVisible() && detail->didLoadFields();
            }))
            return nullptr;
        return detail;
    }

    bool waitForMemoWrites()
    {
        return brivalen::test::waitFor([&] { return !model().model()->isWritingMemos(); });
    }

    // Clicks the chip of a tag in the memo screen's tag editor, which removes the tag.
    static void removeTag(MemoDetailView *detail, const QString &tag)
    {
        TagChip *shown = nullptr;
        for (TagChip *chip : detail->findChildren<TagChip *>())
            if (chip->tag() == tag && chip->isVisible() && chip->isSelected())
                shown = chip;
        ASSERT_TRUE(shown) << tag.toStdString();
        QTest::mouseClick(shown, Qt::LeftButton);
    }

    // Types a tag into the memo screen's tag field and submits it.
    static void addTag(MemoDetailView *detail, const QString &tag)
    {
        auto *field = detail->findChild<QLineEdit *>(QStringLiteral("memo.tags"));
        ASSERT_TRUE(field);
        field->setFocus();
        QTest::keyClicks(field, tag);
        QTest::keyClick(field, Qt::Key_Return);
    }
};

// A memo is open in its screen while a sync run adopts another device's tags on disk: the
// library's listing still holds the old tags. Retitling from the screen keeps the adopted tags
// and their time, and writes only the title.
TEST_F(MemoEditAppTest, RetitlingKeepsTagsThatSyncAdoptedWhileTheScreenWasOpen)
{
    const FileSystemMemoStore &store = m_app->environment().store();
    const Memo memo = insertMemo();
    MemoDetailView *detail = openDetail(memo);
    ASSERT_TRUE(detail);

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
    ASSERT_TRUE(waitForMemoWrites());

    const std::optional<MemoMetadata> saved = store.storedMetadata(memo.metadataURL);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->title, QStringLiteral("Balade local"));
    EXPECT_EQ(saved->tags, adopted.tags);
    EXPECT_EQ(saved->updatedAt.tags, adopted.updatedAt.tags);
    EXPECT_GT(saved->updatedAt.title, adopted.updatedAt.title);
    EXPECT_EQ(saved->note, adopted.note);
}

// The screen shows the tags it loaded while sync adopts a tag another device added. A tag the user
// removes there, then one the user adds, change only those tags of the newest stored list: the
// adopted tag stays in its place, and each edit is stamped after the adoption.
TEST_F(MemoEditAppTest, TagsRemovedAndAddedKeepATagThatSyncAdoptedWhileTheScreenWasOpen)
{
    const FileSystemMemoStore &store = m_app->environment().store();
    const QStringList loaded{QStringLiteral("tagB"), QStringLiteral("tagB2"),
                             QStringLiteral("tagB3"), QStringLiteral("tagB4")};
    const Memo memo = insertMemo(loaded);
    MemoDetailView *detail = openDetail(memo);
    ASSERT_TRUE(detail);

    MemoMetadata adopted = memo.metadata;
    adopted.tags.append(QStringLiteral("tagB5"));
    adopted.updatedAt.tags = QDateTime::currentDateTimeUtc().addSecs(600);
    ASSERT_TRUE(store.saveIfUnchanged(memo, adopted));

    ASSERT_NO_FATAL_FAILURE(removeTag(detail, QStringLiteral("tagB")));
    ASSERT_TRUE(waitForMemoWrites());
    std::optional<MemoMetadata> saved = store.storedMetadata(memo.metadataURL);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->tags, (QStringList{QStringLiteral("tagB2"), QStringLiteral("tagB3"),
                                        QStringLiteral("tagB4"), QStringLiteral("tagB5")}));
    EXPECT_GT(saved->updatedAt.tags, adopted.updatedAt.tags);
    const QDateTime removedAt = saved->updatedAt.tags;

    ASSERT_NO_FATAL_FAILURE(addTag(detail, QStringLiteral("tagA")));
    ASSERT_TRUE(waitForMemoWrites());
    saved = store.storedMetadata(memo.metadataURL);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->tags, (QStringList{QStringLiteral("tagB2"), QStringLiteral("tagB3"),
                                        QStringLiteral("tagB4"), QStringLiteral("tagB5"),
                                        QStringLiteral("tagA")}));
    EXPECT_GT(saved->updatedAt.tags, removedAt);
    EXPECT_EQ(saved->title, adopted.title);
    EXPECT_EQ(saved->updatedAt.title, adopted.updatedAt.title);
}

} // namespace
} // namespace brivalen
