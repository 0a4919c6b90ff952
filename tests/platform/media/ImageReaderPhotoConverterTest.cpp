/*
 * Tests the conversion of photos to JPEG: the size limit, the upright turn, the quality and the
 * refusal of what is no photo. Sources are painted in memory with a red corner, and the results
 * are decoded again to compare sizes and colours. The last case runs the converter through the
 * Markdown importer on a folder of notes, where a good note must yield its images and a broken
 * image must raise the same error as a direct call.
 */
#include "platform/media/ImageReaderPhotoConverter.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryError.h"
#include "core/transfer/MarkdownImportSelection.h"
#include "core/transfer/MarkdownImporter.h"
#include "platform/knowledge/SourceImage.h"
#include "tests/platform/knowledge/KnowledgeTools.h"
#include "tests/support/TestFiles.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::KnowledgeTools;

// A photo of the given size, white with a red top-left quarter, so that a turn shows.
QByteArray markedPhoto(QSize size, const char *format = "JPEG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A quarter of each side: for 400x200 the red area is 100 wide and 50 high. It has to sit in
    // one corner, as a centred mark would look the same after a half turn.
    painter.fillRect(QRect(0, 0, size.width() / 4, size.height() / 4), Qt::red);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

QImage decoded(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // QImageReader leaves the EXIF orientation alone unless asked to apply it. The sizes and
    // pixels seen by the tests are thus those stored, and a photo that was merely tagged as turned
    // would not pass for an upright one.
    QImageReader reader(&buffer);
    return reader.read();
}

bool isInvalidPhoto(const std::function<void()> &work)
{
    // Another kind of exception is not caught and fails the test; a JournalEntryError of another
    // case, or no error at all, gives false.
    try {
        work();
    } catch (const JournalEntryError &error) {
        return error.errorCase() == JournalEntryError::Case::invalidPhoto;
    }
    return false;
}

class ImageReaderPhotoConverterTest : public ::testing::Test {
protected:
    QTemporaryDir scratch;
    ImageReaderPhotoConverter converter;

    // The photo with an EXIF orientation written by exiftool; empty when exiftool is missing.
    QByteArray oriented(QSize size, int orientation)
    {
        const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
        const QString path = scratch.filePath(QStringLiteral("tourné-%1.jpg").arg(orientation));
        test::writeFile(path, markedPhoto(size));
        // A failing exiftool gives the same empty result as a missing one, and the callers skip on
        // either.
        if (exiftool.isEmpty() ||
            !KnowledgeTools::run(exiftool,
                                 {QStringLiteral("-overwrite_original"), QStringLiteral("-n"),
                                  QStringLiteral("-Orientation=%1").arg(orientation), path}))
            return {};
        return test::readFile(path);
    }
};

TEST_F(ImageReaderPhotoConverterTest, TheLongerSideIsBroughtDownToTheLimitGiven)
{
    // The shorter side is rounded down: 6000x4000 at 4096 gives 4000 x 4096 / 6000 = 2730.67,
    // stored as 2730, and 300x5000 gives 245.76, stored as 245. Photos already within the limit
    // keep their size, so 640x480 is not enlarged.
    const struct {
        QSize given;
        int longestSide;
        QSize stored;
    } rows[] = {
        {{4000, 3000}, 4096, {4000, 3000}}, {{6000, 4000}, 4096, {4096, 2730}},
        {{300, 5000}, 4096, {245, 4096}},   {{6000, 4000}, 2560, {2560, 1706}},
        {{640, 480}, 2560, {640, 480}},
    };
    for (const auto &row : rows) {
        const QByteArray jpeg = converter.jpegPhoto(markedPhoto(row.given), row.longestSide);
        // FF D8 are the two bytes that open a JPEG file.
        EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
        EXPECT_LE(jpeg.size(), JournalEntry::maximumPhotoBytes);
        EXPECT_EQ(decoded(jpeg).size(), row.stored)
            << row.given.width() << "x" << row.given.height();
    }
    // A PNG becomes a JPEG too.
    EXPECT_EQ(decoded(converter.jpegPhoto(markedPhoto({800, 600}, "PNG"), 4096)).size(),
              QSize(800, 600));
}

TEST_F(ImageReaderPhotoConverterTest, TheStoredOrientationIsApplied)
{
    const QByteArray source = oriented({400, 200}, 6);
    if (source.isEmpty())
        GTEST_SKIP() << "exiftool is not installed";
    const QImage image = decoded(converter.jpegPhoto(source, 4096));
    // The sides are exchanged, so the stored pixels themselves were turned.
    ASSERT_EQ(image.size(), QSize(200, 400));
    // Orientation 6: the red corner, top left as stored, is top right once upright.
    EXPECT_GT(QColor(image.pixel(190, 10)).red(), 200);
    EXPECT_LT(QColor(image.pixel(190, 10)).green(), 80);
    EXPECT_GT(QColor(image.pixel(10, 10)).green(), 200);
}

TEST_F(ImageReaderPhotoConverterTest, TheJpegIsWrittenAtQuality85)
{
    const QByteArray source = markedPhoto({1200, 900});
    // The limit exceeds the longer side of 1200, so no scaling takes part. The same image encoded
    // here at 85 must match byte for byte, which another quality setting would not give.
    const std::optional<QImage> image = SourceImage::thumbnail(source, 4096);
    ASSERT_TRUE(image.has_value());
    QByteArray expected;
    QBuffer buffer(&expected);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    ASSERT_TRUE(writer.write(*image));
    EXPECT_EQ(converter.jpegPhoto(source, 4096), expected);
}

TEST_F(ImageReaderPhotoConverterTest, WhatIsNoPhotoIsRefusedWithoutDecodingIt)
{
    // From nothing at all to a true JPEG cut after 40 bytes, which has the right signature but no
    // picture. Each row must raise invalidPhoto and not return empty bytes.
    const QByteArray rows[] = {
        QByteArray(),
        QByteArray("pas une image"),
        markedPhoto({50, 50}).left(40),
        // Headers that claim billions of pixels: refused before any allocation.
        KnowledgeTools::pngHeader(60000, 60000),
        KnowledgeTools::pngHeader(100000, 100000),
    };
    for (const QByteArray &bytes : rows)
        EXPECT_TRUE(isInvalidPhoto([&] { converter.jpegPhoto(bytes, 4096); }))
            << bytes.left(12).toHex().toStdString();
    // The photo is valid here; a limit of 0 alone is enough for the refusal.
    EXPECT_TRUE(isInvalidPhoto([&] { converter.jpegPhoto(markedPhoto({10, 10}), 0); }));
}

TEST_F(ImageReaderPhotoConverterTest, ImportedNotesGetUprightPhotosAndRefuseBrokenOnes)
{
    const QString notes = scratch.filePath(QStringLiteral("Notes"));
    test::writeFile(notes + QStringLiteral("/photos/grande.jpg"), markedPhoto({4000, 3000}));
    const QByteArray turned = oriented({400, 200}, 6);
    if (turned.isEmpty())
        GTEST_SKIP() << "exiftool is not installed";
    test::writeFile(notes + QStringLiteral("/photos/tournée.jpg"), turned);
    // Just the eight bytes of the PNG signature: the file is recognisable as a PNG but has no
    // header to give a size.
    test::writeFile(notes + QStringLiteral("/photos/cassée.png"),
                    QByteArray("\x89PNG\r\n\x1a\n", 8));
    test::writeFile(notes + QStringLiteral("/photos/bombe.png"),
                    KnowledgeTools::pngHeader(90000, 90000));
    const QString good = notes + QStringLiteral("/bonne.md");
    // The second link writes the accented letter percent-encoded, while the file on disk has the
    // letter itself, so the importer has to decode the link to find the photo.
    test::writeFile(good, "![](photos/grande.jpg) ![](photos/tourn%C3%A9e.jpg)");
    test::writeFile(notes + QStringLiteral("/cassée.md"), "![](photos/cassée.png)");
    test::writeFile(notes + QStringLiteral("/bombe.md"), "![](photos/bombe.png)");

    const MarkdownImporter importer(std::make_shared<ImageReaderPhotoConverter>());
    // The scan gives each note its identifier, and prepareNote takes both the note's own and the
    // whole map. The files must therefore all be written before this point.
    const MarkdownImportSelection selection =
        MarkdownImportSelection::scan({notes}, *PosixFileSystem::shared());
    const MarkdownImporter::Prepared prepared =
        importer.prepareNote(good, selection.noteIDs.value(good), notes, selection.noteIDs);
    ASSERT_EQ(prepared.images.size(), 2);
    // Images come in the order of their links. The large one keeps its 4000x3000, and the tagged
    // one arrives turned, as 200x400.
    EXPECT_EQ(decoded(prepared.images[0]).size(), QSize(4000, 3000));
    EXPECT_EQ(decoded(prepared.images[1]).size(), QSize(200, 400));

    for (const QString &name : {QStringLiteral("cassée.md"), QStringLiteral("bombe.md")}) {
        const QString note = notes + QLatin1Char('/') + name;
        // The error of the converter has to come out of prepareNote itself; a note prepared
        // without its broken image would give false here.
        EXPECT_TRUE(isInvalidPhoto([&] {
            importer.prepareNote(note, selection.noteIDs.value(note), notes, selection.noteIDs);
        })) << name.toStdString();
    }
}

} // namespace
} // namespace brivalen
