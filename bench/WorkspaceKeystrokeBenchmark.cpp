// A keystroke in the knowledge workspace over 10,000 notes and 2,000 voice memos: the main
// thread's time for one key in the search field (the field, the search started on the pool, and
// whatever arrived meanwhile: an earlier search's list update, layout and painting). The search
// itself (the section and text filters, the merge of notes and memos) runs on the pool; the time
// from the key to its results in the list is a figure of its own. Absolute figures: no peer.
// Measured twice: over the first stage of the index (the summaries, searched text by text), then
// over the ready index with its word index.
#include "app/editor/MarkdownWebProfile.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "app/workspace/JournalKnowledgeWorkspaceView.h"
#include "bench/BenchmarkFigures.h"
#include "bench/BenchmarkWait.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/WallClock.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/knowledge/UnavailableSentenceEmbedding.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brivalen;

namespace {

constexpr int noteCount = 10000;
constexpr int memoCount = 2000;

const QStringList words = {
    QStringLiteral("jardin"),  QStringLiteral("voyage"),    QStringLiteral("réunion"),
    QStringLiteral("lecture"), QStringLiteral("cuisine"),   QStringLiteral("budget"),
    QStringLiteral("famille"), QStringLiteral("projet"),    QStringLiteral("musique"),
    QStringLiteral("école"),   QStringLiteral("montagne"),  QStringLiteral("tomates"),
    QStringLiteral("maison"),  QStringLiteral("printemps"), QStringLiteral("bibliothèque")};

QString text(int seed, int length)
{
    QStringList picked;
    for (int index = 0; index < length; ++index)
        picked.append(words[(seed * 7 + index * 13) % words.size()]);
    return picked.join(QLatin1Char(' '));
}

QList<JournalSummary> notes()
{
    QList<JournalSummary> made;
    made.reserve(noteCount);
    const QDateTime start(QDate(2020, 1, 1), QTime(9, 0), QTimeZone::utc());
    for (int index = 0; index < noteCount; ++index) {
        JournalSummary summary;
        summary.file.id = QUuid::createUuid();
        summary.file.digest = QString(64, QLatin1Char('a'));
        summary.file.filename =
            summary.file.id.toString(QUuid::WithoutBraces) + QStringLiteral(".entry");
        summary.displayTitle = text(index, 3);
        summary.text = *summary.displayTitle + QStringLiteral("\n\n") + text(index + 1, 60);
        summary.createdAt = start.addSecs(qint64(index) * 3600);
        if (index % 4 == 0) {
            JournalKnowledge knowledge;
            knowledge.status = JournalKnowledge::Status(index % 3);
            summary.knowledge = knowledge;
        }
        made.append(summary);
    }
    return made;
}

QList<Memo> memos()
{
    QList<Memo> made;
    for (int index = 0; index < memoCount; ++index) {
        Memo memo;
        memo.metadata.id =
            MemoID::validated(QStringLiteral("01HV%1").arg(index, 22, 10, QLatin1Char('0')))
                .value();
        memo.metadata.title = text(index + 3, 2);
        memo.metadata.note = text(index + 5, 20);
        memo.metadata.createdAt =
            QDateTime(QDate(2021, 1, 1), QTime(9, 0), QTimeZone::utc()).addSecs(index * 600);
        made.append(memo);
    }
    return made;
}

QLineEdit *field = nullptr;
AppEnvironment *workspaceEnvironment = nullptr;
QList<JournalSummary> allNotes;

// The index once its full stage has run over the same notes.
void useReadyIndex()
{
    if (workspaceEnvironment->knowledgeIndex().isReady())
        return;
    QHash<QUuid, QList<JournalSummary>> byEntry;
    QList<JournalEntryFile> files;
    for (const JournalSummary &note : std::as_const(allNotes)) {
        byEntry[note.file.id].append(note);
        files.append(note.file);
    }
    workspaceEnvironment->setKnowledgeIndex(JournalKnowledgeIndex::build(
        files, {}, [&](const QList<JournalEntryFile> &group, bool, const CancellationCheck &) {
            return byEntry.value(group.first().id);
        }));
    field->setText(QStringLiteral("jar"));
    QApplication::processEvents();
}

// One key and everything it sets off on the main thread before the next one: a letter, then a
// backspace, so the query keeps alternating between "jar" and "jard".
void press(bool letter)
{
    const int key = letter ? Qt::Key_D : Qt::Key_Backspace;
    const QString typed = letter ? QStringLiteral("d") : QString();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, typed);
    QApplication::sendEvent(field, &down);
    QApplication::sendEvent(field, &up);
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// From one key to its results in the list: the search on the pool, then the list filled.
void workspaceResultsShown(benchmark::State &state)
{
    auto *list = field->window()->findChild<QListView *>(
        QStringLiteral("journal.knowledge.workspace.list"));
    bool shown = false;
    const QMetaObject::Connection filled =
        QObject::connect(list->model(), &QAbstractItemModel::modelReset, list,
                         [&] { shown = shown || list->model()->rowCount() > 0; });
    // From "jar", whose results are shown first.
    field->clear();
    field->setText(QStringLiteral("jar"));
    waitUntil([&] { return shown; });
    bool letter = true;
    for (auto _ : state) {
        shown = false;
        press(letter);
        letter = !letter;
        waitUntil([&] { return shown; });
    }
    QObject::disconnect(filled);
}

void workspaceKeystroke(benchmark::State &state)
{
    bool letter = true;
    for (auto _ : state) {
        press(letter);
        letter = !letter;
    }
}
BENCHMARK(workspaceKeystroke)->Unit(benchmark::kMillisecond)->Iterations(60);

void workspaceKeystrokeEmptying(benchmark::State &state)
{
    // From one letter to every note and back: the widest list update.
    field->setText(QStringLiteral("j"));
    QApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(field, &back);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_J, Qt::NoModifier, QStringLiteral("j"));
        QApplication::sendEvent(field, &letter);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
BENCHMARK(workspaceKeystrokeEmptying)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(workspaceResultsShown)->Unit(benchmark::kMillisecond)->Iterations(20);

void workspaceKeystrokeReady(benchmark::State &state)
{
    useReadyIndex();
    workspaceKeystroke(state);
}
BENCHMARK(workspaceKeystrokeReady)->Unit(benchmark::kMillisecond)->Iterations(60);

void workspaceKeystrokeReadyEmptying(benchmark::State &state)
{
    useReadyIndex();
    workspaceKeystrokeEmptying(state);
}
BENCHMARK(workspaceKeystrokeReadyEmptying)->Unit(benchmark::kMillisecond)->Iterations(20);

void workspaceResultsShownReady(benchmark::State &state)
{
    useReadyIndex();
    workspaceResultsShown(state);
}
BENCHMARK(workspaceResultsShownReady)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The preview pane holds the Markdown web view, whose engine is prepared before the
    // application starts.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    MarkdownWebProfile::prepareWebEngine();
    QApplication application(argc, argv);
    QTemporaryDir root;
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    AppEnvironment environment(AppEnvironment::Folders{root.filePath(QStringLiteral("Brivalen")),
                                                       root.filePath(QStringLiteral("tmp"))},
                               AppSettings::shared(), std::make_shared<PosixFileSystem>(),
                               std::make_shared<Sha256ChecksumProvider>(),
                               std::make_shared<SystemWallClock>());
    allNotes = notes();
    workspaceEnvironment = &environment;
    environment.setKnowledgeIndex(JournalKnowledgeIndex({}, allNotes, {}));
    environment.setVoiceIndex(JournalVoiceIndex::build(memos()));
    JournalKnowledgeWorkspaceView view(environment,
                                       std::make_shared<UnavailableSentenceEmbedding>(), {},
                                       [] { return false; }, QStringLiteral("fr"), {});
    view.resize(1000, 700);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        qFatal("no window");
    field = view.findChild<QLineEdit *>(QStringLiteral("journal.knowledge.workspace.search"));
    // The first search of the first stage folds every note's texts once: timed on its own.
    QElapsedTimer first;
    first.start();
    field->setText(QStringLiteral("jar"));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const double firstKeystrokeMs = double(first.nsecsElapsed()) / 1e6;
    QApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    benchmark::Shutdown();
    std::printf("workspace_notes: %d\nworkspace_memos: %d\n", noteCount, memoCount);
    std::printf("workspace_first_keystroke_ms: %.3f\n", firstKeystrokeMs);
    if (const auto value = figures.milliseconds("workspaceKeystroke/"))
        std::printf("workspace_keystroke_ms: %.3f\n", *value);
    if (const auto value = figures.milliseconds("workspaceKeystrokeEmptying"))
        std::printf("workspace_keystroke_to_all_notes_ms: %.3f\n", *value);
    if (const auto value = figures.milliseconds("workspaceResultsShown/"))
        std::printf("workspace_key_to_results_ms: %.3f\n", *value);
    if (const auto value = figures.milliseconds("workspaceKeystrokeReady/"))
        std::printf("workspace_keystroke_ready_index_ms: %.3f\n", *value);
    if (const auto value = figures.milliseconds("workspaceKeystrokeReadyEmptying"))
        std::printf("workspace_keystroke_ready_index_to_all_notes_ms: %.3f\n", *value);
    if (const auto value = figures.milliseconds("workspaceResultsShownReady"))
        std::printf("workspace_key_to_results_ready_index_ms: %.3f\n", *value);
    return 0;
}
