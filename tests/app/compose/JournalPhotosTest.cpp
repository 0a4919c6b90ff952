#include "app/compose/JournalPhotos.h"
#include "core/foundation/CancellationError.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryError.h"
#include "markdown/JournalMarkdown.h"
#include "tests/app/compose/ComposeFixtures.h"
#include "tests/support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

JournalEntryError::Case caseOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const JournalEntryError &error) {
        return error.errorCase();
    }
    ADD_FAILURE() << "no journal error thrown";
    return JournalEntryError::Case::invalidEntry;
}

TEST(JournalPhotosTest, PreparationBoundsTheLongerSideAndKeepsSmallerImages)
{
    const struct {
        QSize given;
        QSize stored;
    } rows[] = {
        {{4000, 3000}, {2560, 1920}},
        {{3000, 4000}, {1920, 2560}},
        {{1200, 800}, {1200, 800}},
        {{2560, 100}, {2560, 100}},
    };
    for (const auto &row : rows) {
        const QByteArray prepared = prepareJournalPhoto(test::markedJpeg(row.given));
        EXPECT_EQ(test::imageSize(prepared), row.stored) << row.given.width();
        EXPECT_LE(prepared.size(), JournalEntry::maximumPhotoBytes);
        EXPECT_TRUE(prepared.startsWith("\xff\xd8"));
    }
}

TEST(JournalPhotosTest, PreparationTurnsAnOrientedPhotoUpright)
{
    QTemporaryDir scratch;
    // Orientation 6: the stored pixels are to be turned a quarter clockwise to be seen upright.
    const QByteArray oriented = test::jpegWithOrientation({400, 200}, 6, scratch.path());
    ASSERT_FALSE(oriented.isEmpty());
    const QByteArray prepared = prepareJournalPhoto(oriented);
    EXPECT_EQ(test::imageSize(prepared), QSize(200, 400));
    // The red corner was top left; turned clockwise it is top right. No tag is kept.
    EXPECT_GT(test::colorAt(prepared, {190, 10}).red(), 200);
    EXPECT_LT(test::colorAt(prepared, {190, 10}).green(), 80);
    EXPECT_GT(test::colorAt(prepared, {10, 10}).green(), 200);
    QBuffer buffer;
    buffer.setData(prepared);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.transformation(), QImageIOHandler::TransformationNone);
}

TEST(JournalPhotosTest, PreparationRefusesWhatIsNoPhoto)
{
    const QByteArray rows[] = {
        QByteArray(),
        QByteArray("pas une image"),
        test::markedJpeg({50, 50}).left(40),
        // A header claiming ten billion pixels: the reader refuses to allocate them.
        test::pngHeaderClaiming(100000, 100000),
    };
    for (const QByteArray &bytes : rows) {
        EXPECT_EQ(caseOf([&] { prepareJournalPhoto(bytes); }),
                  JournalEntryError::Case::invalidPhoto)
            << bytes.left(12).toHex().toStdString();
    }
}

TEST(JournalPhotosTest, ChosenFilesAreReadWithinTheirLimit)
{
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("bon.jpg"));
    test::writeFile(good, test::markedJpeg({800, 600}));
    const QString huge = folder.filePath(QStringLiteral("énorme.jpg"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::markedJpeg({80, 60}));
        ASSERT_TRUE(file.resize(JournalPhotoList::maximumFileBytes + 1));
    }
    const QString text = folder.filePath(QStringLiteral("note.txt"));
    test::writeFile(text, "bonjour");

    EXPECT_EQ(test::imageSize(readPhotoFile(good)), QSize(800, 600));
    EXPECT_EQ(caseOf([&] { readPhotoFile(huge); }), JournalEntryError::Case::tooLarge);
    EXPECT_EQ(caseOf([&] { readPhotoFile(folder.path()); }), JournalEntryError::Case::tooLarge);
    EXPECT_EQ(caseOf([&] { readPhotoFile(text); }), JournalEntryError::Case::invalidPhoto);

    // A selection is taken whole or not at all.
    EXPECT_EQ(readPhotoFiles({good, good}).size(), 2);
    EXPECT_EQ(caseOf([&] {
                  readPhotoFiles({good, huge, good});
              }),
              JournalEntryError::Case::tooLarge);
    std::atomic_bool cancelled = true;
    EXPECT_THROW(readPhotoFiles({good}, &cancelled), CancellationError);
}

TEST(JournalPhotosTest, FileNamesFollowThePositions)
{
    const QString base = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(journalPhotoFilename(0, base), base + QStringLiteral(".jpg"));
    EXPECT_EQ(journalPhotoFilename(1, base), base + QStringLiteral("-2.jpg"));
    EXPECT_EQ(journalPhotoFilename(9, base), base + QStringLiteral("-10.jpg"));
}

TEST(JournalPhotosTest, SlotsHoldTenPhotosAndCountTheFreePlaces)
{
    JournalPhotoList list;
    EXPECT_EQ(list.capacity(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(list.place(QByteArray::number(i)));
    EXPECT_EQ(list.photo, QByteArray("0"));
    EXPECT_EQ(list.extraPhotos.size(), 9);
    EXPECT_EQ(list.extraPhotos.first(), QByteArray("1"));
    EXPECT_FALSE(list.place("10"));
    EXPECT_EQ(list.count(), 10);
    EXPECT_EQ(list.capacity(), 0);

    JournalPhotoList withFour = JournalPhotoList::fromList({"a", "b", "c", "d"});
    EXPECT_EQ(withFour.capacity(), 6);
    // Without a main photo the whole ten are free, whatever the further list holds.
    JournalPhotoList orphans;
    orphans.extraPhotos = {"x", "y"};
    EXPECT_EQ(orphans.capacity(), 10);
}

TEST(JournalPhotosTest, RemovingAPhotoRenumbersTheReferencesAfterIt)
{
    const QString base = QStringLiteral("abc");
    const JournalPhotoList photos = JournalPhotoList::fromList({"one", "two", "three"});
    const QString text = QStringLiteral("![a](abc.jpg)\n\n![b](abc-2.jpg)\n\n![c](./abc-3.jpg)\n");
    const auto first = removeJournalPhoto(text, photos, "one", base);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->photos.photo, QByteArray("two"));
    EXPECT_EQ(first->photos.extraPhotos, QList<QByteArray>{"three"});
    EXPECT_FALSE(JournalMarkdown::referencesImage(first->text, QStringLiteral("abc-3.jpg")));
    EXPECT_TRUE(first->text.contains(QStringLiteral("](abc.jpg)")));
    EXPECT_TRUE(first->text.contains(QStringLiteral("](./abc-2.jpg)")));
    EXPECT_FALSE(first->text.contains(QStringLiteral("![a]")));

    const auto last = removeJournalPhoto(text, photos, "three", base);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->text.contains(QStringLiteral("![a](abc.jpg)")));
    EXPECT_TRUE(last->text.contains(QStringLiteral("![b](abc-2.jpg)")));
    EXPECT_FALSE(last->text.contains(QStringLiteral("abc-3.jpg")));

    const auto only =
        removeJournalPhoto(QString(), JournalPhotoList::fromList({"one"}), "one", base);
    ASSERT_TRUE(only);
    EXPECT_FALSE(only->photos.photo);
    EXPECT_TRUE(only->photos.extraPhotos.isEmpty());

    // Two equal photos: the first goes.
    const auto twins =
        removeJournalPhoto(QStringLiteral("![x](abc-2.jpg)"),
                           JournalPhotoList::fromList({"same", "same"}), "same", base);
    ASSERT_TRUE(twins);
    EXPECT_EQ(twins->photos.count(), 1);
    EXPECT_TRUE(twins->text.contains(QStringLiteral("](abc.jpg)")));

    EXPECT_FALSE(removeJournalPhoto(text, photos, "absent", base));
}

} // namespace
} // namespace brivalen
