/*
 * Tests that the text recognised in images and scanned PDF pages is kept on disk and reused,
 * instead of being recognised again. Each reader is built anew over the same data folder, so two
 * readers in one test stand for two starts of the application and share nothing but the files
 * there and the counting recogniser. The tests draw their images with known words, build the
 * journal index or call the reader directly, then compare the recogniser's count with the number
 * of images that had to be read. The count is the proof of reuse, since the texts alone would be
 * equal either way.
 */
#include "core/knowledge/CachedSourceTextReader.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryStore.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/knowledge/LocalSourceTextReader.h"
#include "platform/knowledge/TesseractTextRecognizer.h"
#include "tests/platform/knowledge/KnowledgeTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

#include <sys/stat.h>

namespace brivalen {
namespace {

using test::KnowledgeTools;

// The mask drops the file type bits, so a private folder gives 0700 and a private file 0600. A
// path that cannot be examined gives -1, which equals no mode and therefore fails the comparison.
int modeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777)
                                                                      : -1;
}

// Tesseract itself, counting the images it is given.
class CountingRecognizer : public TextRecognizer {
public:
    QString recognizeText(const QImage &image) override
    {
        // Counted before the work starts, so an image counts even when no text is found in it.
        ++calls;
        return m_tesseract.recognizeText(image);
    }

    // Atomic, so the count stays right even if images are recognised on another thread than the
    // one reading it.
    std::atomic_int calls = 0;

private:
    TesseractTextRecognizer m_tesseract;
};

// A journal with a photo, an image attachment and a scanned PDF, indexed through the kept
// results of a data folder as the application does at each start.
class CachedSourceTextReaderTest : public ::testing::Test {
protected:
    // One recogniser for the suite: the engine loads its models once.
    static void SetUpTestSuite() { recognizer = new CountingRecognizer; }
    static void TearDownTestSuite()
    {
        delete recognizer;
        recognizer = nullptr;
    }

    void SetUp() override
    {
        if (KnowledgeTools::convert().isEmpty())
            GTEST_SKIP() << "ImageMagick's convert is not installed";
        // The recogniser outlives the single test and its count runs on, so each test remembers
        // where it started and recognized() gives the difference.
        m_before = recognizer->calls;
    }

    // A photo with text, then an image attachment and a PDF of two scanned pages.
    void makeJournal()
    {
        // The order in which entries and attachments are added matters: the cancellation test
        // stops after two images and relies on more remaining.
        JournalEntry::Fields photo;
        photo.id = QUuid::createUuid();
        photo.createdAt = QDateTime::currentDateTimeUtc();
        photo.text = QStringLiteral("Tableau de la réunion");
        photo.photo = image(QStringLiteral("photo.jpg"), QStringLiteral("Conseil de quartier"));
        m_files.append(store().createEntry(photo));
        JournalEntry::Fields documents;
        documents.id = QUuid::createUuid();
        documents.createdAt = photo.createdAt;
        documents.text = QStringLiteral("Documents numérisés");
        documents.attachments = QList<JournalAttachment>{
            {QUuid::createUuid(), QStringLiteral("affiche.png"),
             image(QStringLiteral("affiche.png"), QStringLiteral("Marché de printemps"))},
            {QUuid::createUuid(), QStringLiteral("lettre.pdf"),
             scannedPDF({QStringLiteral("Budget annuel"), QStringLiteral("Liste des courses")})}};
        m_files.append(store().createEntry(documents));
    }

    JournalEntryStore store() const
    {
        // A new store each time over the same folder, so that a build depends on the files written
        // and not on an earlier store object.
        return JournalEntryStore(m_vault.path(), std::make_shared<Sha256ChecksumProvider>());
    }
    QString dataFolder() const { return m_vault.filePath(QStringLiteral("Brivalen/Extracted")); }

    QByteArray image(const QString &name, const QString &text)
    {
        const QString path = m_vault.filePath(name);
        // A gtest ASSERT returns without a value and so cannot be used in a function that returns
        // one; a failed drawing is recorded here and the helper goes on.
        EXPECT_TRUE(KnowledgeTools::drawText(path, {text}, "1400x300"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QByteArray scannedPDF(const QStringList &scans)
    {
        const QString path = m_vault.filePath(QStringLiteral("scan.pdf"));
        {
            // The block ends the painter first and the writer after it, in reverse order of
            // declaration. The PDF is complete on disk only then, and the file is read right
            // below.
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A5));
            writer.setResolution(150);
            QPainter painter(&writer);
            for (qsizetype index = 0; index < scans.size(); ++index) {
                // The writer already starts on a first page. Asking for a new one at index 0 would
                // put a blank page in front and change the page count.
                if (index > 0)
                    writer.newPage();
                const QString scan = m_vault.filePath(QStringLiteral("scan%1.png").arg(index));
                EXPECT_TRUE(KnowledgeTools::drawText(scan, {scans[index]}, "1400x200"));
                // The 1400x200 scan is drawn at half its size, so its proportions hold. The page
                // carries pixels and no text, which forces recognition.
                painter.drawImage(QRect(40, 60, 700, 100), QImage(scan));
            }
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // A reader as one start of the application makes it.
    std::shared_ptr<CachedSourceTextReader> reader(const QString &version = QStringLiteral("1"))
    {
        // Whatever one reader passes to the next must go through dataFolder(), as each call makes
        // a separate object. The version is the one thing that differs between an old and an
        // upgraded extractor.
        return std::make_shared<CachedSourceTextReader>(
            std::make_shared<LocalSourceTextReader>(*recognizer),
            std::make_shared<PosixFileSystem>(), dataFolder(), version);
    }

    // Every passage text of a built index, in order.
    static QStringList passageTexts(const JournalKnowledgeIndex &index)
    {
        QStringList texts;
        // Recognised text may hold line breaks and runs of spaces; simplified() turns them into
        // single spaces so that whole phrases can be compared.
        for (const JournalSummary &note : index.notes())
            for (const JournalSourcePassage &passage : note.passages)
                texts.append(passage.text.simplified());
        return texts;
    }

    // The images recognised by this test.
    int recognized() const { return recognizer->calls - m_before; }

    static inline CountingRecognizer *recognizer = nullptr;
    QTemporaryDir m_vault;
    QList<JournalEntryFile> m_files;
    int m_before = 0;
};

TEST_F(CachedSourceTextReaderTest, AnUnchangedPayloadIsRecognisedOnceAcrossStarts)
{
    makeJournal();
    const auto first = JournalKnowledgeIndex::build(
        m_files, {}, JournalKnowledgeIndex::storeSummaries(store(), reader()));
    ASSERT_TRUE(first.isReady());
    // The photo, the image attachment and the PDF's two scanned pages.
    EXPECT_EQ(recognized(), 4);
    const QString texts = passageTexts(first).join(QLatin1Char('|'));
    for (const char *expected :
         {"Conseil de quartier", "Marché de printemps", "Budget annuel", "Liste des courses"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << texts.toStdString();

    // The next start reads every text from the data folder and recognises nothing.
    const auto second = JournalKnowledgeIndex::build(
        m_files, {}, JournalKnowledgeIndex::storeSummaries(store(), reader()));
    EXPECT_EQ(recognized(), 4);
    // Equal counts would also result if the second build had dropped the texts, so the passages
    // are compared as well.
    EXPECT_EQ(passageTexts(second), passageTexts(first));

    // Only the owner can read what was kept.
    const auto cached = reader();
    QFileInfo folder(cached->resultsFolder());
    EXPECT_EQ(modeOf(dataFolder()), 0700);
    EXPECT_EQ(modeOf(folder.filePath()), 0700);
    const QFileInfoList kept = QDir(folder.filePath()).entryInfoList(QDir::Files | QDir::Hidden);
    // Three files for four recognitions: the photo, the image attachment and the PDF. The texts of
    // both PDF pages share one file.
    EXPECT_EQ(kept.size(), 3);
    for (const QFileInfo &file : kept)
        EXPECT_EQ(modeOf(file.filePath()), 0600) << file.fileName().toStdString();
}

TEST_F(CachedSourceTextReaderTest, ACancelledBuildKeepsWhatItRecognised)
{
    makeJournal();
    // The build is cancelled once two images went through the recogniser.
    const auto cancelled = JournalKnowledgeIndex::build(
        m_files, {}, JournalKnowledgeIndex::storeSummaries(store(), reader()),
        [&] { return recognized() >= 2; });
    EXPECT_FALSE(cancelled.isReady());
    const int before = recognized();
    ASSERT_GE(before, 2);
    // With all four images done, the second build would have nothing left to recognise and the
    // test would show nothing.
    ASSERT_LT(before, 4);

    const auto finished = JournalKnowledgeIndex::build(
        m_files, {}, JournalKnowledgeIndex::storeSummaries(store(), reader()));
    ASSERT_TRUE(finished.isReady());
    // The total covers both builds. If the first stopped after 2 images, the second may recognise
    // just the other 2; a 5 would mean that work done before the cancellation was lost.
    EXPECT_EQ(recognized(), 4) << "an image was recognised twice";
    EXPECT_EQ(passageTexts(finished).size(), 4);
}

// A kept result that cannot be read is recognised again and written anew; another extractor
// reads again, and what the old one kept goes.
TEST_F(CachedSourceTextReaderTest, AnUnreadableResultOrAnotherExtractorReadsAgain)
{
    const QByteArray bytes = image(QStringLiteral("seul.png"), QStringLiteral("Carnet de voyage"));
    const auto cached = reader();
    const std::optional<QString> text = cached->imageText(bytes);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(QLatin1String("Carnet de voyage")));
    // A kept result is named by the SHA-256 checksum of the payload itself, so the same bytes are
    // found again whatever file or entry they came from.
    const QString file = cached->resultsFolder() + QLatin1Char('/') +
                         Sha256ChecksumProvider().checksumOfData(bytes);
    ASSERT_TRUE(QFileInfo::exists(file));
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("\xff\x00");
    // Closing flushes the damaged content to disk before the next reader looks at the file.
    damaged.close();
    // The damaged file costs one more recognition, taking the count from 1 to 2. The same call
    // below leaves it at 2, which shows that the result was written again.
    EXPECT_EQ(reader()->imageText(bytes), text);
    EXPECT_EQ(recognized(), 2);
    EXPECT_EQ(reader()->imageText(bytes), text);
    EXPECT_EQ(recognized(), 2);

    // Version 2 has a results folder of its own, so the intact result of version 1 is not used and
    // the count goes to 3. The old folder must be gone afterwards, while the new one holds the
    // result.
    const auto upgraded = reader(QStringLiteral("2"));
    EXPECT_EQ(upgraded->imageText(bytes), text);
    EXPECT_EQ(recognized(), 3);
    EXPECT_FALSE(QFileInfo::exists(cached->resultsFolder()));
    EXPECT_TRUE(QFileInfo::exists(upgraded->resultsFolder()));
}

} // namespace
} // namespace brivalen
