// Markdown engine benchmarks: HTML rendering of a 1 MB journal text beside the cmark-gfm command
// line tool on the same input, and the presentation model of a 100 KB note.
#include "markdown/JournalMarkdown.h"
#include "markdown/MarkdownPresentation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Repeats the sample until the text has at least the given number of bytes, so it can run over by
// up to one sample. The added newline keeps the last line of a copy from joining the first of the
// next.
QString journalText(qsizetype minimumBytes)
{
    // Resolved from the path of this source at build time, so the source tree must still be there
    // when the program runs.
    const QString data = QFileInfo(QStringLiteral(__FILE__))
                             .dir()
                             .filePath(QStringLiteral("../tests/data/markdown/journal.md"));
    QFile file(data);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(data));
    const QByteArray sample = file.readAll();
    QByteArray text;
    while (text.size() < minimumBytes)
        text += sample + "\n";
    return QString::fromUtf8(text);
}

// Built at the first call and kept, so that later calls return the same text without reading the
// file again.
const QString &megabyte()
{
    static const QString text = journalText(1024 * 1024);
    return text;
}

const QString &hundredKilobytes()
{
    static const QString text = journalText(100 * 1024);
    return text;
}

void renderHtml(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(brivalen::JournalMarkdown::render(megabyte(), false));
    // Counted in UTF-8, as a QString holds UTF-16 units: é is one unit but two bytes.
    state.SetBytesProcessed(state.iterations() * megabyte().toUtf8().size());
}
BENCHMARK(renderHtml)->Unit(benchmark::kMillisecond);

void presentation(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(brivalen::MarkdownPresentation(hundredKilobytes()));
}
BENCHMARK(presentation)->Unit(benchmark::kMillisecond);

// The median keeps one slow run from moving the figure. runs must be at least 1; 15 runs give the
// eighth time in order, and an even count gives the upper of the two middle ones.
double medianMilliseconds(const std::function<void()> &work, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Wall time of the cmark-gfm tool on a file, with the same options and extensions.
double cmarkToolMilliseconds(const QString &path)
{
    return medianMilliseconds(
        [&] {
            QProcess tool;
            // Has to be set before the start. The HTML is discarded, so no time goes into passing
            // it back through a pipe.
            tool.setStandardOutputFile(QProcess::nullDevice());
            tool.start(
                QStringLiteral("cmark-gfm"),
                {QStringLiteral("--validate-utf8"), QStringLiteral("--strikethrough-double-tilde"),
                 QStringLiteral("-e"), QStringLiteral("table"), QStringLiteral("-e"),
                 QStringLiteral("strikethrough"), QStringLiteral("-e"), QStringLiteral("autolink"),
                 QStringLiteral("-e"), QStringLiteral("tagfilter"), QStringLiteral("-e"),
                 QStringLiteral("tasklist"), path});
            tool.waitForFinished(-1);
        },
        15);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Measured again outside the framework, so that the renderer and the tool are compared by the
    // same method and number of runs.
    const double ours = medianMilliseconds(
        [] { benchmark::DoNotOptimize(brivalen::JournalMarkdown::render(megabyte(), false)); }, 15);
    const double model = medianMilliseconds(
        [] { benchmark::DoNotOptimize(brivalen::MarkdownPresentation(hundredKilobytes())); }, 31);
    std::printf("markdown_input_bytes: %lld\n", static_cast<long long>(megabyte().toUtf8().size()));
    std::printf("markdown_render_html_ms: %.2f\n", ours);

    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("journal.md"));
    const QString empty = dir.filePath(QStringLiteral("empty.md"));
    QFile file(input);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(megabyte().toUtf8()) < 0)
        qFatal("cannot write the peer's input");
    // Flushes the buffered text to disk before another process reads it.
    file.close();
    // Opening for writing is enough to create the empty file, whose run gives the tool's start-up
    // time.
    QFile(empty).open(QIODevice::WriteOnly);
    // Also non-zero when the tool cannot be started, so an absent tool leads to the "unavailable"
    // line.
    if (QProcess::execute(QStringLiteral("cmark-gfm"), {empty}) != 0) {
        std::printf("cmark_gfm_tool: unavailable\n");
    } else {
        const double startup = cmarkToolMilliseconds(empty);
        // Leaves the rendering alone: 12 ms in all with 2 ms of start-up gives 10, and 15 ms of
        // ours is then a ratio of 1.500.
        const double tool = cmarkToolMilliseconds(input) - startup;
        std::printf("cmark_gfm_tool_render_html_ms: %.2f\n", tool);
        std::printf("cmark_gfm_tool_startup_ms: %.2f\n", startup);
        std::printf("markdown_render_overhead_ratio: %.3f\n", ours / tool);
    }
    std::printf("markdown_presentation_100kb_ms: %.2f\n", model);
    return 0;
}
