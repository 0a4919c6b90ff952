#include "app/services/JournalThumbnails.h"

#include "tests/app/journal/JournalViewFixture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace brivalen {
namespace {

TEST(JournalThumbnailCacheTest, KeepsTheLastNamesFirstInFirstOut)
{
    JournalThumbnailCache cache;
    for (int index = 0; index <= 180; ++index)
        cache.set(QByteArray::number(index), QStringLiteral("n%1").arg(index));
    EXPECT_EQ(cache.count(), 180);
    EXPECT_FALSE(cache.get(QStringLiteral("n0")));
    EXPECT_FALSE(cache.order().contains(QStringLiteral("n0")));
    EXPECT_EQ(cache.get(QStringLiteral("n180")), std::optional(std::optional(QByteArray("180"))));
}

TEST(JournalThumbnailCacheTest, ReplacingAValueKeepsItsAge)
{
    JournalThumbnailCache cache;
    cache.set(QByteArray("a"), QStringLiteral("old"));
    cache.set(QByteArray("b"), QStringLiteral("next"));
    cache.set(QByteArray("c"), QStringLiteral("old"));
    EXPECT_EQ(cache.get(QStringLiteral("old")), std::optional(std::optional(QByteArray("c"))));
    for (int index = 0; index < 179; ++index)
        cache.set(std::nullopt, QStringLiteral("n%1").arg(index));
    EXPECT_FALSE(cache.get(QStringLiteral("old")));
    EXPECT_TRUE(cache.get(QStringLiteral("next")));
}

TEST(JournalThumbnailCacheTest, NoThumbnailIsAnAnswerAndClearingForgetsAll)
{
    JournalThumbnailCache cache;
    cache.set(std::nullopt, QStringLiteral("sans"));
    const JournalThumbnailCache::Answer answer = cache.get(QStringLiteral("sans"));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    cache.clear();
    EXPECT_FALSE(cache.get(QStringLiteral("sans")));
    EXPECT_EQ(cache.count(), 0);
}

QSize decodedSize(const QByteArray &bytes)
{
    return QImage::fromData(bytes).size();
}

TEST(JournalThumbnailDataTest, BoundsTheLongerSideAndRefusesWhatIsNoImage)
{
    EXPECT_FALSE(journalThumbnailData(QByteArray("pas une image")));
    EXPECT_FALSE(journalThumbnailData(QByteArray()));
    const std::optional<QByteArray> large = journalThumbnailData(test::jpegPhoto(4000, 3000));
    ASSERT_TRUE(large);
    EXPECT_EQ(decodedSize(*large), QSize(720, 540));
    EXPECT_TRUE(large->startsWith("\xFF\xD8"));
    const std::optional<QByteArray> small = journalThumbnailData(test::jpegPhoto(300, 200));
    ASSERT_TRUE(small);
    EXPECT_EQ(decodedSize(*small), QSize(300, 200));
}

TEST(JournalThumbnailDataTest, DrawsAPhotoUpright)
{
    // A landscape picture stored with the flag "turn 90° clockwise" is a portrait.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    if (!writer.supportsOption(QImageIOHandler::ImageTransformation))
        GTEST_SKIP() << "the JPEG writer of this Qt cannot store an orientation";
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(image));
    const std::optional<QByteArray> thumbnail = journalThumbnailData(bytes);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(decodedSize(*thumbnail), QSize(200, 400));
}

} // namespace
} // namespace brivalen
