// A PDF page rendered at the size of the markup pane (620 pixels wide): the application's one PDF
// path (open the bytes, render the page) against pdftoppm rendering the same page at the same
// resolution, in the same run.
#include "bench/BenchmarkFigures.h"
#include "platform/media/PDFDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brivalen;

namespace {

constexpr double paneWidth = 620;
QString pdfPath;
QByteArray pdfBytes;
QString outputStem;
double dotsPerPoint = 1;

void BM_PDFDocumentRender(benchmark::State &state)
{
    for (auto _ : state) {
        const auto document = PDFDocument::open(pdfBytes);
        if (!document) {
            state.SkipWithError("the PDF does not open");
            return;
        }
        const QImage image = document->render(0, dotsPerPoint);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PdftoppmCommand(benchmark::State &state)
{
    const QString dpi = QString::number(72.0 * dotsPerPoint, 'f', 3);
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), dpi, QStringLiteral("-f"), QStringLiteral("1"),
                       QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                       pdfPath, outputStem});
        process.waitForFinished(-1);
    }
}

BENCHMARK(BM_PDFDocumentRender)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PdftoppmCommand)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        std::printf("pdftoppm: missing, benchmark skipped\n");
        return 0;
    }
    pdfPath = QStringLiteral(BRIVALEN_SOURCE_DIR "/tests/data/media/pages.pdf");
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    pdfBytes = file.readAll();
    const auto document = PDFDocument::open(pdfBytes);
    if (!document)
        return 1;
    dotsPerPoint = paneWidth / document->pageSize(0).width();
    QTemporaryDir folder;
    outputStem = folder.filePath(QStringLiteral("page"));

    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const double ours = figures.seconds("BM_PDFDocumentRender").value_or(0);
    const double peer = figures.seconds("BM_PdftoppmCommand").value_or(0);
    if (ours > 0 && peer > 0) {
        std::printf("page_render_ms: %.2f\n", ours * 1000);
        std::printf("pdftoppm_ms: %.2f\n", peer * 1000);
        std::printf("render_time_ratio_to_pdftoppm: %.3f\n", ours / peer);
    }
    benchmark::Shutdown();
    return 0;
}
