// The preparation of a Markdown import whose notes hold two 12-megapixel photos each (read,
// decoded, kept within 4096 pixels, encoded as JPEG at quality 85, checked as pages), beside
// ImageMagick's `convert -resize '4096x4096>' -quality 85` run on the same photos, one process
// per photo, in the same run; both on one thread (MAGICK_THREAD_LIMIT=1). Notes are prepared one by
// one, as the whole set would pass the size limit of one import. 20 notes by default;
// BRIVALEN_BENCH_NOTES=200 gives the full 200 notes and 400 photos.
#include "bench/BenchmarkFigures.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/transfer/MarkdownImportSelection.h"
#include "core/transfer/MarkdownImporter.h"
#include "platform/media/ImageReaderPhotoConverter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brivalen;

namespace {

// Not a constant, because main may replace it from the environment. That must happen before
// makeNotes, as the expected photo counts are computed from it too.
int noteCount = 20;
constexpr int photosPerNote = 2;
QString convertProgram;
QString notesFolder;
QStringList photoPaths;
QTemporaryDir *workspace = nullptr;

// True only when the program started, ended normally and returned 0. There is no time limit.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables hold ImageMagick to one thread, the second through OpenMP, on top of the
    // inherited environment.
    environment.insert(QStringLiteral("MAGICK_THREAD_LIMIT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A photograph-like 4000 × 3000 JPEG (noise blurred into shapes), copied under every photo name.
bool makeNotes()
{
    // The costly picture is generated once; the notes then get copies of it, so all photos have
    // the same content.
    const QString sample = workspace->filePath(QStringLiteral("sample.jpg"));
    if (!run(convertProgram, {QStringLiteral("-size"), QStringLiteral("4000x3000"),
                              QStringLiteral("plasma:fractal"), QStringLiteral("-quality"),
                              QStringLiteral("92"), sample}))
        return false;
    notesFolder = workspace->filePath(QStringLiteral("Notes"));
    for (int note = 0; note < noteCount; ++note) {
        // Twenty notes to a folder: note 45 goes into "Dossier 2", and the default 20 notes share
        // "Dossier 0".
        const QString folder = notesFolder + QStringLiteral("/Dossier %1").arg(note / 20);
        QDir().mkpath(folder + QStringLiteral("/images"));
        QByteArray text = QStringLiteral("# Note %1\n\nUn paragraphe.\n\n").arg(note).toUtf8();
        for (int photo = 0; photo < photosPerNote; ++photo) {
            // Relative to the note's folder, so the same string serves as the link in the text and
            // the place of the copy. The note number in it avoids clashes in the shared images
            // folder, where QFile::copy would refuse to overwrite.
            const QString name = QStringLiteral("images/n%1-p%2.jpg").arg(note).arg(photo);
            if (!QFile::copy(sample, folder + QLatin1Char('/') + name))
                return false;
            // Full paths for the peer, which then converts the very files the notes link to.
            photoPaths.append(folder + QLatin1Char('/') + name);
            text += "![photo](" + name.toUtf8() + ")\n\n";
        }
        QFile file(folder + QStringLiteral("/note-%1.md").arg(note));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(text);
    }
    return true;
}

void BM_PrepareMarkdownImport(benchmark::State &state)
{
    const MarkdownImporter importer(std::make_shared<ImageReaderPhotoConverter>());
    for (auto _ : state) {
        // The scan is inside the loop, so finding the notes is part of the measured preparation.
        const MarkdownImportSelection selection =
            MarkdownImportSelection::scan({notesFolder}, *PosixFileSystem::shared());
        // Note by note: the whole of the larger sets passes the size limit of one import.
        int images = 0;
        // Each note is prepared with its own id and source root, and also receives the ids of the
        // whole selection.
        for (const QString &note : selection.files) {
            const MarkdownImporter::Prepared prepared =
                importer.prepareNote(note, selection.noteIDs.value(note),
                                     selection.sourceRoots.value(note), selection.noteIDs);
            images += int(prepared.images.size());
        }
        // A photo left out would make the import look faster, so the count must match: 40 for the
        // default 20 notes.
        if (images != noteCount * photosPerNote)
            state.SkipWithError("photos missing");
    }
    state.SetItemsProcessed(state.iterations() * noteCount * photosPerNote);
}

void BM_ImageMagickConvert(benchmark::State &state)
{
    // One output path, overwritten by each conversion, keeps the disk use constant.
    const QString output = workspace->filePath(QStringLiteral("converted.jpg"));
    for (auto _ : state) {
        for (const QString &photo : photoPaths) {
            // The > tells ImageMagick to shrink only larger pictures. No shell is involved, so it
            // is not a redirection. A 4000 × 3000 photo already fits, which leaves decoding and
            // encoding as the work.
            if (!run(convertProgram,
                     {photo, QStringLiteral("-resize"), QStringLiteral("4096x4096>"),
                      QStringLiteral("-quality"), QStringLiteral("85"), output}))
                state.SkipWithError("convert failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * noteCount * photosPerNote);
}

// Wall-clock time is needed for the comparison: convert works in child processes, whose CPU time
// is not counted as this process's own.
BENCHMARK(BM_PrepareMarkdownImport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The system's program is preferred; the search path is tried only when /usr/bin has none.
    convertProgram =
        QStandardPaths::findExecutable(QStringLiteral("convert"), {QStringLiteral("/usr/bin")});
    if (convertProgram.isEmpty())
        convertProgram = QStandardPaths::findExecutable(QStringLiteral("convert"));
    // A missing peer is reported as a skip with exit code 0, not as a failure.
    if (convertProgram.isEmpty()) {
        std::printf("convert: missing, benchmark skipped\n");
        return 0;
    }
    // An unset variable or one that is not a number reads as 0, so the default of 20 stays.
    if (const int notes = qEnvironmentVariableIntValue("BRIVALEN_BENCH_NOTES"); notes > 0)
        noteCount = notes;
    // Lives until main returns, which keeps workspace valid during the run and then deletes the
    // notes and photos.
    QTemporaryDir folder;
    workspace = &folder;
    if (!makeNotes()) {
        std::printf("notes: could not be made, benchmark skipped\n");
        return 0;
    }

    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    // A benchmark without a figure, for example one left out by a filter, becomes 0, and the
    // comparison below is then not printed.
    const double ours = figures.seconds("BM_PrepareMarkdownImport").value_or(0);
    const double peer = figures.seconds("BM_ImageMagickConvert").value_or(0);
    std::printf("notes: %d\n", noteCount);
    std::printf("photos_12mpx: %d\n", noteCount * photosPerNote);
    if (ours > 0 && peer > 0) {
        std::printf("prepare_import_s: %.3f\n", ours);
        std::printf("imagemagick_convert_s: %.3f\n", peer);
        // Below 1 the import is the faster: 3 s against 6 s gives 0.500.
        std::printf("time_ratio_to_convert: %.3f\n", ours / peer);
    }
    benchmark::Shutdown();
    return 0;
}
