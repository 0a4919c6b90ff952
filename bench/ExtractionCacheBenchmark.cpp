// The knowledge index of a vault of 200 photos (1,024 × 768 pixels, no text) and 20 scanned
// PDFs (two pages each) read through the extraction process, at a first start (nothing kept
// yet) and at the next one (everything kept in the data folder), each timed until the index is
// complete. The first start is the peer: the second should take at most 5 % of its time.
#include "bench/BenchmarkFigures.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryStore.h"
#include "core/knowledge/CachedSourceTextReader.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/knowledge/ExtractionProcessReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brivalen;

namespace {

// Builds a temporary vault of generated entries once, then times two index builds over it, the
// first with an emptied text folder and the second with what the first left there. Both benchmarks
// go through buildIndex, which makes a new reader over dataFolder() and leaves its passage count
// in a global for main to print. BM_FirstStart must run before BM_NextStart, because it fills the
// folder that the second one reads. The vault's listing is taken once and shared, so neither
// figure includes the time to list the store.
constexpr int photoCount = 200;
constexpr int pdfCount = 20;

const char *const scanLines[] = {"Réunion du conseil de quartier", "Budget annuel de l’association",
                                 "Programme du voyage en Bretagne", "Liste des courses"};

// A photo without text: soft colour fields and grain, as a landscape would give.
QByteArray photo(int index)
{
    QImage image(1024, 768, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 768);
    // The multipliers spread the hues around the colour circle, and the modulo keeps them in the 0
    // to 359 range: index 10 gives 370 % 360 = 10.
    sky.setColorAt(0, QColor::fromHsv((index * 37) % 360, 90, 230));
    sky.setColorAt(1, QColor::fromHsv((index * 53 + 120) % 360, 140, 120));
    painter.fillRect(image.rect(), sky);
    // Seeding from the index makes photo n the same picture on every run, while different photos
    // get different spots.
    QRandomGenerator random(quint32(index) + 1);
    for (int spot = 0; spot < 60; ++spot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv(random.bounded(360), 80, 200, 90));
        painter.drawEllipse(QPointF(random.bounded(1024), random.bounded(768)),
                            random.bounded(20, 120), random.bounded(20, 120));
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// A scanned letter: each page an image of a few lines of text, no text layer.
QByteArray scannedPDF(const QString &folder, int index)
{
    // Writes the PDF to a file in the given folder, then returns its bytes. The inner block
    // matters: leaving it destroys the painter and then the writer, which completes the file
    // before it is read back.
    const QString path = folder + QStringLiteral("/scan%1.pdf").arg(index);
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setResolution(150);
        QPainter painter(&writer);
        for (int page = 0; page < 2; ++page) {
            // The writer starts with a page already open, so a new one is begun only before the
            // second.
            if (page > 0)
                writer.newPage();
            QImage scan(1400, 400, QImage::Format_RGB32);
            scan.fill(Qt::white);
            QPainter text(&scan);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(44);
            text.setFont(font);
            text.setPen(Qt::black);
            for (int line = 0; line < 3; ++line)
                text.drawText(60, 100 + line * 110,
                              QString::fromUtf8(scanLines[(index + page + line) % 4]));
            text.end();
            // The 1400 × 400 image is drawn at half size, 700 × 200 units, which keeps its
            // proportions.
            painter.drawImage(QRect(40, 60, 700, 200), scan);
        }
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Members are initialised in declaration order, so root must stay above store, which takes its
// path. Destruction runs in reverse, and the temporary folder goes last.
struct Vault {
    QTemporaryDir root;
    JournalEntryStore store{root.path(), std::make_shared<Sha256ChecksumProvider>()};
    QList<JournalEntryFile> listing;

    Vault()
    {
        const QDateTime start(QDate(2024, 6, 1), QTime(9, 0), Qt::UTC);
        for (int i = 0; i < photoCount; ++i) {
            JournalEntry::Fields fields;
            fields.id = QUuid::createUuid();
            // Photos are one hour apart, the last 199 hours after 1 June 09:00, on 9 June at
            // 16:00. The PDFs start 30 days later, on 1 July, so the two groups do not overlap in
            // time.
            fields.createdAt = start.addSecs(qint64(i) * 3600);
            fields.text = QStringLiteral("Promenade %1").arg(i + 1);
            fields.photo = photo(i);
            store.createEntry(fields);
        }
        for (int i = 0; i < pdfCount; ++i) {
            JournalEntry::Fields fields;
            fields.id = QUuid::createUuid();
            fields.createdAt = start.addDays(30).addSecs(qint64(i) * 3600);
            fields.text = QStringLiteral("Courrier %1").arg(i + 1);
            fields.attachments = QList<JournalAttachment>{
                {QUuid::createUuid(), QStringLiteral("lettre.pdf"), scannedPDF(root.path(), i)}};
            store.createEntry(fields);
        }
        // Listed after the last createEntry, so that it covers the photo and the PDF entries
        // alike.
        listing = store.contents().files;
    }
};

// Built on the first call rather than at program start: painting text into the scans needs the
// QGuiApplication that main creates first.
Vault &vault()
{
    static Vault instance;
    return instance;
}

// The extraction process of this build, beside the benchmarks' folder.
QString extractProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../app/brivalen-extract");
}

// Lies inside the vault's temporary folder, so emptying it between runs leaves the user's own data
// folder alone.
QString dataFolder()
{
    return vault().root.filePath(QStringLiteral("Brivalen/ExtractedText"));
}

int passages = 0;

// One start of the application: a new reader over the data folder, the index built until ready.
void buildIndex(benchmark::State &state)
{
    const auto reader = std::make_shared<CachedSourceTextReader>(
        std::make_shared<ExtractionProcessReader>(extractProgram()),
        std::make_shared<PosixFileSystem>(), dataFolder(),
        ExtractionProcessReader::extractorVersion());
    const JournalKnowledgeIndex index = JournalKnowledgeIndex::build(
        vault().listing, {}, JournalKnowledgeIndex::storeSummaries(vault().store, reader));
    if (!index.isReady())
        state.SkipWithError("the index was not completed");
    // Reset for each build, so the printed count is that of the last build and not a sum over
    // both.
    passages = 0;
    for (const JournalSummary &note : index.notes())
        passages += int(note.passages.size());
}

void BM_FirstStart(benchmark::State &state)
{
    if (!QFileInfo(extractProgram()).isExecutable()) {
        state.SkipWithError("brivalen-extract is not built");
        return;
    }
    // Creates the vault before the timed loop, which keeps the drawing and storing of 220 entries
    // out of the first start.
    vault();
    for (auto _ : state) {
        state.PauseTiming();
        // Whatever an earlier build kept is removed with the clock stopped, so the timed part
        // starts from an empty state.
        QDir(dataFolder()).removeRecursively();
        state.ResumeTiming();
        buildIndex(state);
    }
}

void BM_NextStart(benchmark::State &state)
{
    for (auto _ : state)
        buildIndex(state);
}

// Benchmarks run in the order they are registered, which these two depend on. One iteration each
// matches a single start followed by the next.
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NextStart)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Lets the benchmark run without a display, unless the caller has already chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const double first = figures.milliseconds("BM_FirstStart").value_or(-1);
    const double next = figures.milliseconds("BM_NextStart").value_or(-1);
    std::printf("photos: %d\n", photoCount);
    std::printf("scanned_pdfs: %d\n", pdfCount);
    std::printf("passages: %d\n", passages);
    std::printf("first_start_ms: %.1f\n", first);
    std::printf("next_start_ms: %.1f\n", next);
    // A missing figure is -1 and prints no ratio. With 40,000 ms and 1,000 ms the result is
    // 0.0250, under the 5 % target of 0.05.
    if (first > 0 && next > 0)
        std::printf("next_over_first: %.4f\n", next / first);
    printFigure("extraction_index_next_start", next, "first start", first);
    benchmark::Shutdown();
    return 0;
}
