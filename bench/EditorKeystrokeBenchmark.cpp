// Keystroke-to-restyle in the writing canvas on a 100 KB note: the main thread's time for one key
// event (the text view's own work, our text and styling bookkeeping, layout and painting), beside
// the same plain QTextEdit without styling in the same run; and the main thread's time to apply
// a presentation parsed off the main thread (the restyle of the visible area; the rest follows in
// slices), beside the restyle of the whole note at once.
#include "app/editor/JournalEditorController.h"
#include "app/editor/JournalWritingCanvas.h"
#include "app/editor/MacMarkdownTextView.h"
#include "bench/BenchmarkFigures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brivalen;

namespace {

QString note(qsizetype minimumBytes)
{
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

JournalWritingCanvas *canvas = nullptr;
QTextEdit *plain = nullptr;

// Puts the caret in the middle of the note and shows it there.
void placeCaret(QTextEdit *edit)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(edit->document()->characterCount() / 2);
    cursor.movePosition(QTextCursor::EndOfBlock);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
    QApplication::processEvents();
}

// One key event and everything it sets off on the main thread before the next one: alternately a
// letter and a backspace, so the note keeps its size.
void press(QWidget *target, bool letter)
{
    const int key = letter ? Qt::Key_A : Qt::Key_Backspace;
    const QString text = letter ? QStringLiteral("a") : QString();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void keystrokeStyled(benchmark::State &state)
{
    placeCaret(canvas->textView());
    bool letter = true;
    for (auto _ : state) {
        press(canvas->textView(), letter);
        letter = !letter;
    }
}
BENCHMARK(keystrokeStyled)->Unit(benchmark::kMillisecond)->MinTime(2);

void keystrokePlain(benchmark::State &state)
{
    placeCaret(plain);
    bool letter = true;
    for (auto _ : state) {
        press(plain, letter);
        letter = !letter;
    }
}
BENCHMARK(keystrokePlain)->Unit(benchmark::kMillisecond)->MinTime(2);

// The main thread's share when the parsed presentation arrives, once per key.
void presentationArrival(benchmark::State &state)
{
    placeCaret(canvas->textView());
    bool letter = true;
    for (auto _ : state) {
        press(canvas->textView(), letter);
        letter = !letter;
        const int before = canvas->restyleCount();
        if (!QTest::qWaitFor([] { return !canvas->isParsing(); }, 10000) ||
            canvas->restyleCount() == before)
            state.SkipWithError("the presentation never arrived");
        state.SetIterationTime(double(canvas->lastPresentationNanoseconds()) / 1e9);
    }
}
BENCHMARK(presentationArrival)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

// The same with every block restyled at once, as before the blocks out of sight waited for
// slices of their own.
void restyleAtOnce(benchmark::State &state)
{
    canvas->setRestyleInSlices(false);
    presentationArrival(state);
    canvas->setRestyleInSlices(true);
}
BENCHMARK(restyleAtOnce)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());

    const QString text = note(100 * 1024);
    JournalEditorController editor;
    JournalWritingCanvas styled(&editor);
    styled.resize(800, 900);
    styled.setText(text);
    styled.show();
    QTextEdit peer;
    peer.setAcceptRichText(false);
    peer.resize(800, 900);
    peer.setPlainText(text);
    peer.show();
    if (!QTest::qWaitForWindowExposed(&styled) || !QTest::qWaitForWindowExposed(&peer))
        qFatal("no window");
    if (!QTest::qWaitFor([&] { return !styled.isParsing(); }, 10000))
        qFatal("the canvas never parsed its text");
    canvas = &styled;
    plain = &peer;

    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    benchmark::Shutdown();

    std::printf("editor_note_bytes: %lld\n", static_cast<long long>(text.toUtf8().size()));
    if (const auto value = figures.milliseconds("keystrokeStyled"))
        std::printf("editor_keystroke_styled_ms: %.3f\n", *value);
    if (const auto value = figures.milliseconds("keystrokePlain"))
        std::printf("plain_textedit_keystroke_ms: %.3f\n", *value);
    if (const auto value = figures.milliseconds("presentationArrival"))
        std::printf("editor_presentation_restyle_ms: %.3f\n", *value);
    if (const auto value = figures.milliseconds("restyleAtOnce"))
        std::printf("editor_presentation_restyle_whole_ms: %.3f\n", *value);
    const auto styledTime = figures.milliseconds("keystrokeStyled");
    const auto plainTime = figures.milliseconds("keystrokePlain");
    if (styledTime && plainTime && *plainTime > 0)
        std::printf("editor_keystroke_overhead_ratio: %.3f\n", *styledTime / *plainTime);
    return 0;
}
