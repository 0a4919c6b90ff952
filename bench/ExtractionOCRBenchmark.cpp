// Text recognition of 50 photos of 1,600 pixels through the extraction process beside the
// tesseract command on the same images, with the same languages and thread limit.
#include "bench/BenchmarkFigures.h"
#include "platform/knowledge/ExtractionProcessReader.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brivalen;

namespace {

constexpr int imageCount = 50;

const char *const lines[] = {"Réunion du conseil de quartier", "Budget annuel de l’association",
                             "Liste des courses pour samedi", "Rendez-vous chez le dentiste",
                             "Programme du voyage en Bretagne"};

struct Images {
    QTemporaryDir folder;
    QStringList paths;
    QList<QByteArray> bytes;
    bool ready = false;

    Images()
    {
        const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
        if (convert.isEmpty())
            return;
        for (int i = 0; i < imageCount; ++i) {
            const QString path = folder.filePath(QStringLiteral("photo%1.png").arg(i));
            QStringList arguments{QStringLiteral("-size"),       QStringLiteral("1600x1000"),
                                  QStringLiteral("xc:white"),    QStringLiteral("-font"),
                                  QStringLiteral("DejaVu-Sans"), QStringLiteral("-pointsize"),
                                  QStringLiteral("44")};
            for (int line = 0; line < 3; ++line)
                arguments << QStringLiteral("-annotate")
                          << QStringLiteral("+60+%1").arg(200 + line * 200)
                          << QString::fromUtf8(lines[(i + line) % std::size(lines)]);
            arguments << path;
            if (QProcess::execute(convert, arguments) != 0)
                return;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return;
            paths.append(path);
            bytes.append(file.readAll());
        }
        ready = true;
    }
};

Images &images()
{
    static Images instance;
    return instance;
}

int recognized = 0;

void BM_ExtractionProcess(benchmark::State &state)
{
    if (!images().ready) {
        state.SkipWithError("ImageMagick's convert is missing");
        return;
    }
    ExtractionProcessReader reader{QStringLiteral(BRIVALEN_EXTRACT_PROGRAM)};
    for (auto _ : state) {
        recognized = 0;
        for (const QByteArray &bytes : images().bytes)
            if (const auto text = reader.imageText(bytes); text && !text->isEmpty())
                ++recognized;
    }
}

void BM_TesseractCommand(benchmark::State &state)
{
    const QString tesseract = QStandardPaths::findExecutable(QStringLiteral("tesseract"));
    if (!images().ready || tesseract.isEmpty()) {
        state.SkipWithError("tesseract or convert is missing");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    for (auto _ : state) {
        for (const QString &path : images().paths) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.setStandardOutputFile(QProcess::nullDevice());
            process.setStandardErrorFile(QProcess::nullDevice());
            process.start(tesseract, {path, QStringLiteral("-"), QStringLiteral("-l"),
                                      QStringLiteral("fra+eng"), QStringLiteral("--oem"),
                                      QStringLiteral("1")});
            process.waitForFinished(-1);
        }
    }
}

BENCHMARK(BM_ExtractionProcess)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TesseractCommand)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const double ours = figures.milliseconds("BM_ExtractionProcess").value_or(-1);
    const double command = figures.milliseconds("BM_TesseractCommand").value_or(-1);
    std::printf("images: %d\n", imageCount);
    std::printf("images_with_text: %d\n", recognized);
    std::printf("extraction_process_ms: %.1f\n", ours);
    std::printf("tesseract_command_ms: %.1f\n", command);
    if (ours > 0 && command > 0)
        std::printf("ratio_to_tesseract_command: %.2f\n", ours / command);
    benchmark::Shutdown();
    return 0;
}
