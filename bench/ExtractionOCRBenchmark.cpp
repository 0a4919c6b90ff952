// Text recognition of 50 photos of 1,600 pixels through the extraction process beside the
// tesseract command on the same images, with the same languages, thread limit and priority (the
// extraction process lowers its own: on a busy machine the command would otherwise be favoured).
#include "bench/BenchmarkFigures.h"
#include "platform/knowledge/ExtractionProcessReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <sys/resource.h>

using namespace brivalen;

namespace {

// Draws test images with ImageMagick, then recognizes each one twice, through the reader and
// through the command, and compares the two summed times. A single benchmark does both: it reports
// the reader's time to the framework as manual time and leaves the command's time in
// commandSeconds. main reads the first through BenchmarkFigures and the second from the global. If
// a tool is missing or an image cannot be made, the benchmark is skipped and commandSeconds keeps
// its negative start value.
constexpr int imageCount = 50;

const char *const lines[] = {"Réunion du conseil de quartier", "Budget annuel de l’association",
                             "Liste des courses pour samedi", "Rendez-vous chez le dentiste",
                             "Programme du voyage en Bretagne"};

// Ready turns true only after all 50 images have been drawn and read back. Any early return leaves
// it false, even if some images are already in the lists. Paths and bytes are appended together,
// so the same index names the same image in both.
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
            // A negative result, when the program cannot start or crashes, counts as a failure
            // just like a non-zero exit code.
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
// The command's time over the same images, measured between ours, image by image.
double commandSeconds = -1;

// The tesseract command on one image, as the extraction process is started for one.
void runCommand(const QString &tesseract, const QString &path)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // Runs in the child between fork and exec, so the command gets nice value 10 while the
    // benchmark keeps its own priority. Code here must stay limited to simple system calls.
    process.setChildProcessModifier([] { setpriority(PRIO_PROCESS, 0, 10); });
    // Discarding both streams spares the parent from buffering output that nothing reads.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(tesseract,
                  {path, QStringLiteral("-"), QStringLiteral("-l"), QStringLiteral("fra+eng"),
                   QStringLiteral("--oem"), QStringLiteral("1")});
    process.waitForFinished(-1);
}

// Each image goes through the extraction process, then through the command: both meet the same
// load of a shared machine.
void BM_ExtractionProcess(benchmark::State &state)
{
    const QString tesseract = QStandardPaths::findExecutable(QStringLiteral("tesseract"));
    // The first call to images() draws them here, ahead of the measured loop.
    if (!images().ready || tesseract.isEmpty()) {
        state.SkipWithError("tesseract or ImageMagick's convert is missing");
        return;
    }
    ExtractionProcessReader reader{QStringLiteral(BRIVALEN_EXTRACT_PROGRAM)};
    for (auto _ : state) {
        recognized = 0;
        double ours = 0;
        double command = 0;
        QElapsedTimer timer;
        for (qsizetype i = 0; i < images().bytes.size(); ++i) {
            timer.start();
            // Counts images that gave some text. An absent or empty result is not counted, but its
            // time still goes into the sum.
            if (const auto text = reader.imageText(images().bytes[i]); text && !text->isEmpty())
                ++recognized;
            ours += double(timer.nsecsElapsed()) / 1e9;
            timer.start();
            runCommand(tesseract, images().paths[i]);
            command += double(timer.nsecsElapsed()) / 1e9;
        }
        // Only the reader's share is reported. The command ran within the same iteration, so a
        // clock around the whole loop body would have mixed the two.
        state.SetIterationTime(ours);
        commandSeconds = command;
    }
}

// SetIterationTime takes effect only with UseManualTime. One iteration already covers every image.
BENCHMARK(BM_ExtractionProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const double ours = figures.milliseconds("BM_ExtractionProcess").value_or(-1);
    // Seconds become milliseconds to match the other figure. The unset value -1 becomes -1000,
    // still negative, so the ratio below is not printed.
    const double command = commandSeconds * 1e3;
    std::printf("images: %d\n", imageCount);
    std::printf("images_with_text: %d\n", recognized);
    std::printf("extraction_process_ms: %.1f\n", ours);
    std::printf("tesseract_command_ms: %.1f\n", command);
    if (ours > 0 && command > 0)
        std::printf("ratio_to_tesseract_command: %.2f\n", ours / command);
    printFigure("ocr_50_images", ours, "tesseract", command);
    benchmark::Shutdown();
    return 0;
}
