/*
 * Tests the reader that extracts text from PDFs and images by running a separate program. Its
 * answers are compared with those of independent command-line tools, or of the in-process reader,
 * on documents made during the test with known words. Other cases give it damaged and locked
 * input, or replace the program with scripts that hang or crash, and expect an empty answer
 * instead of a failure of the caller. The last case follows a whole entry through the reader into
 * labelled passages. Cases skip when a tool they compare with is not installed.
 */
#include "platform/knowledge/ExtractionProcessReader.h"
#include "core/knowledge/JournalSourcePassages.h"
#include "platform/knowledge/LocalSourceTextReader.h"
#include "platform/knowledge/SourceImage.h"
#include "platform/knowledge/TesseractTextRecognizer.h"
#include "tests/platform/knowledge/KnowledgeTools.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::KnowledgeTools;

class ExtractionProcessReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so the cases can rely on drawText
        // having its program.
        if (KnowledgeTools::convert().isEmpty())
            GTEST_SKIP() << "ImageMagick's convert is not installed";
    }

    // A PDF written by Qt: one page of text per entry of texts, then one scanned page per entry
    // of scans (an image of the text, no text layer).
    QString writePDF(const QString &name, const QStringList &texts, const QStringList &scans)
    {
        const QString path = m_folder.filePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setResolution(150);
        QPainter painter(&writer);
        // Both loops share this flag. The writer opens with a page of its own, so the first text
        // or scan uses that page and each later one asks for another. With no texts and one scan,
        // the document has one page and no blank one before it.
        bool first = true;
        for (const QString &text : texts) {
            if (!std::exchange(first, false))
                writer.newPage();
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSize(14);
            painter.setFont(font);
            painter.drawText(QRect(60, 60, 700, 400), Qt::TextWordWrap, text);
        }
        for (qsizetype index = 0; index < scans.size(); ++index) {
            if (!std::exchange(first, false))
                writer.newPage();
            // The scan images are numbered from 0 in each call, so a second PDF in the same test
            // overwrites those of the first; by then they are already drawn into it.
            const QString image = m_folder.filePath(QStringLiteral("scan%1.png").arg(index));
            EXPECT_TRUE(KnowledgeTools::drawText(image, {scans[index]}, "1400x200"));
            painter.drawImage(QRect(40, 60, 700, 100), QImage(image));
        }
        // Ending the painter completes the document, as callers read the file as soon as they have
        // the path.
        painter.end();
        return path;
    }

    QTemporaryDir m_folder;
    // Reading and recognising take what they take on a busy machine; the time limit has a case
    // of its own.
    ExtractionProcessReader m_reader{QStringLiteral(BRIVALEN_EXTRACT_PROGRAM),
                                     ExtractionProcessReader::noTimeLimit};
};

TEST_F(ExtractionProcessReaderTest, ReadsPageTextAsPdftotextDoesAndRecognisesScans)
{
    const QString path =
        writePDF("document.pdf", {"Premier chapitre sur les abeilles", "Second chapitre"},
                 {"Facture du plombier"});
    const auto pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const auto info = KnowledgeTools::run(QStandardPaths::findExecutable("pdfinfo"), {path});
    ASSERT_TRUE(info.has_value());
    // Checks the fixture itself with an independent tool: two text pages and one scan make three.
    // A wrong page count below is then the reader's doing.
    ASSERT_TRUE(info->contains("Pages:           3"));

    const auto document = m_reader.openPDF(test::readFile(path));
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->pageCount(), 3);
    // Pages count from 0 in the reader and from 1 in pdftotext, so page 0 is compared with the
    // output of -f 1 -l 1. The final dash sends the text to standard output.
    for (int page = 0; page < 2; ++page) {
        const auto expected =
            KnowledgeTools::run(pdftotext, {"-f", QString::number(page + 1), "-l",
                                            QString::number(page + 1), path, "-"});
        ASSERT_TRUE(expected.has_value());
        const auto text = document->pageText(page);
        ASSERT_TRUE(text.has_value());
        // Both sides are trimmed because pdftotext closes a page with a form feed, which is no
        // part of the text compared here.
        EXPECT_EQ(text->trimmed(), QString::fromUtf8(*expected).trimmed());
    }
    // The scanned page must give an empty text and not a missing one: a missing text would become
    // the question mark and fail. Its words come from recognizedPageText alone.
    EXPECT_EQ(document->pageText(2).value_or("?").trimmed(), QString());
    EXPECT_EQ(document->recognizedPageText(2), QStringLiteral("Facture du plombier"));
}

TEST_F(ExtractionProcessReaderTest, UnreadableAndLockedDocumentsDoNotOpen)
{
    // It begins like a PDF but has no structure behind the signature, so a check of the first
    // bytes would not be enough to refuse it.
    EXPECT_EQ(m_reader.openPDF("%PDF-1.7 pas vraiment"), nullptr);
    EXPECT_FALSE(m_reader.pdfOpens(QByteArray()));

    const QString plain = writePDF("clair.pdf", {"Confidentiel"}, {});
    EXPECT_TRUE(m_reader.pdfOpens(test::readFile(plain)));
    const auto qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    const QString locked = m_folder.filePath("verrouille.pdf");
    // The first two values after --encrypt are the user and the owner password. The user password
    // is what makes the file impossible to open without it; an owner password alone would just
    // restrict its use.
    ASSERT_TRUE(
        KnowledgeTools::run(qpdf, {"--encrypt", "secret", "secret", "256", "--", plain, locked}));
    EXPECT_EQ(m_reader.openPDF(test::readFile(locked)), nullptr);
}

TEST_F(ExtractionProcessReaderTest, ImagesReadTheSameAsInProcess)
{
    const QString path = m_folder.filePath("note.png");
    ASSERT_TRUE(KnowledgeTools::drawText(path, {"Rendez-vous mardi"}, "900x200"));
    TesseractTextRecognizer recognizer;
    LocalSourceTextReader local(recognizer);
    const QByteArray bytes = test::readFile(path);
    // The in-process reader sets the expected text, so this case checks that nothing changes on
    // the way to the other process and back, whatever the engine recognises.
    const auto expected = local.imageText(bytes);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(m_reader.imageText(bytes), expected);
    EXPECT_EQ(m_reader.imageText("pas une image"), std::nullopt);
}

TEST_F(ExtractionProcessReaderTest, HeifPhotosAreReadAsTheTesseractCommandReadsThem)
{
    const QByteArray heic = test::readFile(QStringLiteral(BRIVALEN_TEST_DATA) +
                                           QStringLiteral("/knowledge/texte.heic"));
    ASSERT_FALSE(heic.isEmpty());
    const auto image = SourceImage::thumbnail(heic);
    ASSERT_TRUE(image.has_value());
    // The size is checked first, so that a decoding fault shows here and not as a puzzling
    // difference in the text.
    EXPECT_EQ(image->size(), QSize(900, 200));

    const QString converter = QStandardPaths::findExecutable(QStringLiteral("heif-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "heif-convert (libheif-examples) is not installed";
    const QString png = m_folder.filePath("texte.png");
    ASSERT_TRUE(KnowledgeTools::run(
        converter,
        {QStringLiteral(BRIVALEN_TEST_DATA) + QStringLiteral("/knowledge/texte.heic"), png}));
    const auto expected = KnowledgeTools::tesseractText(png);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(m_reader.imageText(heic), *expected);
    // Two equal empty texts would also pass the comparison above; the known words rule that out.
    EXPECT_EQ(*expected, QStringLiteral("Carnet de voyage"));

    // A HEIF file cut short gives no text, and the reading goes on.
    EXPECT_EQ(m_reader.imageText(heic.left(heic.size() / 2)), std::nullopt);
}

TEST_F(ExtractionProcessReaderTest, AProcessThatHangsOrCrashesGivesNoText)
{
    const QString hanging = m_folder.filePath("hanging.sh");
    // Sleeps far longer than any test may run: the reader only answers if it stops the process.
    test::writeFile(hanging, "#!/bin/sh\nexec sleep 3600\n");
    const QString crashing = m_folder.filePath("crashing.sh");
    // $$ is the shell's own process id, so the script ends by a signal and not with an exit code.
    test::writeFile(crashing, "#!/bin/sh\nkill -SEGV $$\n");
    // A file has to be executable to be started; without this the cases would test a failed start
    // instead of a hang and a crash.
    for (const QString &script : {hanging, crashing})
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The limit passes long before the sleep of 3600 seconds ends, so an answer can come from the
    // time limit alone.
    ExtractionProcessReader slow(hanging, 300);
    EXPECT_EQ(slow.imageText("image"), std::nullopt);
    EXPECT_EQ(slow.openPDF("%PDF"), nullptr);

    ExtractionProcessReader broken(crashing);
    EXPECT_EQ(broken.imageText("image"), std::nullopt);
    EXPECT_EQ(broken.openPDF("%PDF"), nullptr);
    // No file has this name, so the process cannot even start; the caller gets the same empty
    // answer as after a crash.
    ExtractionProcessReader missing(m_folder.filePath("absent"));
    EXPECT_EQ(missing.imageText("image"), std::nullopt);
}

TEST_F(ExtractionProcessReaderTest, PassagesOfARealEntry)
{
    const QString pdf = writePDF("rapport.pdf", {"Les abeilles butinent"}, {"Bilan trimestriel"});
    const QString image = m_folder.filePath("tableau.png");
    ASSERT_TRUE(KnowledgeTools::drawText(image, {"Ordre du jour"}, "900x200"));
    JournalEntry entry;
    entry.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("rapport.pdf"), test::readFile(pdf)},
        {QUuid::createUuid(), QStringLiteral("tableau.png"), test::readFile(image)}};
    // The photo has the same bytes as the second attachment, so the two passages differ by their
    // label and not by their text.
    entry.photo = test::readFile(image);

    const auto passages = JournalSourcePassages::passages(entry, &m_reader);
    // Two pages of the PDF, the image attachment and the photo make four, with attachments before
    // photos. Page 1 has a text layer and page 2 is a scan, so both ways of reading a page are
    // covered.
    ASSERT_EQ(passages.size(), 4);
    EXPECT_EQ(passages[0].label, QStringLiteral("rapport.pdf · 1"));
    EXPECT_EQ(passages[0].text, QStringLiteral("Les abeilles butinent"));
    EXPECT_EQ(passages[1].label, QStringLiteral("rapport.pdf · 2"));
    EXPECT_EQ(passages[1].text, QStringLiteral("Bilan trimestriel"));
    // Page numbers in passages count from 1, as in the label, although the reader's own pages
    // count from 0.
    EXPECT_EQ(passages[1].page, 2);
    EXPECT_EQ(passages[2].text, QStringLiteral("Ordre du jour"));
    EXPECT_EQ(passages[3].label, QStringLiteral("Photo 1"));
}

} // namespace
} // namespace brivalen
