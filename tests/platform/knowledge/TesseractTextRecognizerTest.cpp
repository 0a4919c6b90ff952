/*
 * Tests text recognition on images in memory, and the reduced images that are made before
 * recognition. Expected texts come from the tesseract command or from the words drawn. The size
 * tests need no recogniser: they check the scaling, the turn by EXIF orientation, and that
 * impossible sizes or bytes give no image.
 */
#include "platform/knowledge/TesseractTextRecognizer.h"
#include "platform/knowledge/SourceImage.h"
#include "tests/platform/knowledge/KnowledgeTools.h"
#include "tests/support/TestFiles.h"

#include <QBuffer>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::KnowledgeTools;

class TesseractTextRecognizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (KnowledgeTools::convert().isEmpty())
            GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    QTemporaryDir m_folder;
};

TEST_F(TesseractTextRecognizerTest, ReadsTheLinesTheTesseractCommandReads)
{
    const QString path = m_folder.filePath("lignes.png");
    ASSERT_TRUE(KnowledgeTools::drawText(path, {"Réunion du conseil", "Budget annuel 2026"}));
    const auto expected = KnowledgeTools::tesseractText(path);
    ASSERT_TRUE(expected.has_value());

    TesseractTextRecognizer recognizer;
    const QString text = recognizer.recognizeText(QImage(path));
    EXPECT_EQ(text, *expected);
    // Equality alone would hold if both sides missed a line, so the count of two and a known word
    // are checked as well.
    EXPECT_EQ(text.split(QLatin1Char('\n')).size(), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("conseil"))) << text.toStdString();
}

TEST_F(TesseractTextRecognizerTest, AnImageWithoutTextGivesNothing)
{
    QImage blank(800, 600, QImage::Format_RGB32);
    blank.fill(Qt::white);
    TesseractTextRecognizer recognizer;
    EXPECT_EQ(recognizer.recognizeText(blank), QString());
    // A null image, such as a failed load gives, is accepted like a blank one and yields an empty
    // text.
    EXPECT_EQ(recognizer.recognizeText(QImage()), QString());
}

TEST_F(TesseractTextRecognizerTest, ThumbnailsAreTurnedUprightByTheirOrientation)
{
    const QString upright = m_folder.filePath("droit.png");
    ASSERT_TRUE(KnowledgeTools::drawText(upright, {"Liste des courses"}, "900x200"));
    const QString turned = m_folder.filePath("tourne.jpg");
    // The pixels are turned a quarter to the left; the EXIF orientation 6 turns them back.
    ASSERT_TRUE(KnowledgeTools::run(KnowledgeTools::convert(),
                                    {upright, "-rotate", "-90", "-quality", "95", turned}));
    const auto exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exiftool.isEmpty())
        GTEST_SKIP() << "exiftool is not installed";
    ASSERT_TRUE(
        KnowledgeTools::run(exiftool, {"-overwrite_original", "-n", "-Orientation=6", turned}));

    const auto image = SourceImage::thumbnail(test::readFile(turned));
    ASSERT_TRUE(image.has_value());
    // The turned file is 200 wide and 900 high. Getting 900x200 back shows that the orientation
    // was applied to the pixels, which the recogniser then reads as an upright line.
    EXPECT_EQ(image->size(), QSize(900, 200));
    TesseractTextRecognizer recognizer;
    EXPECT_EQ(recognizer.recognizeText(*image), QStringLiteral("Liste des courses"));
}

TEST(SourceImageTest, LargeImagesAreReducedAndHugeOnesRefusedFromTheirHeader)
{
    QImage large(3200, 1000, QImage::Format_RGB32);
    large.fill(Qt::white);
    QByteArray png;
    {
        // The block closes the buffer before the bytes are read.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(large.save(&buffer, "PNG"));
    }
    const auto thumbnail = SourceImage::thumbnail(png);
    ASSERT_TRUE(thumbnail.has_value());
    // The longer side goes from 3200 to 1600, and the shorter one is halved with it, from 1000 to
    // 500.
    EXPECT_EQ(thumbnail->size(), QSize(1600, 500));

    // 60000 x 60000 is 3.6 billion pixels, declared in a few dozen bytes. No pixel data follows,
    // so the refusal has to rest on the header.
    EXPECT_EQ(SourceImage::thumbnail(KnowledgeTools::pngHeader(60000, 60000)), std::nullopt);
    EXPECT_EQ(SourceImage::thumbnail(QByteArray("pas une image")), std::nullopt);
    EXPECT_EQ(SourceImage::thumbnail(QByteArray()), std::nullopt);
}

} // namespace
} // namespace brivalen
