/*
 * Builds the screens for memos, their trash, audio import, the dictaphone and transcripts, and
 * lists them with their names and sizes. Memos are written to the app's store before a library
 * model is loaded over it, and recognition is replaced by functions that return fixed text, so the
 * transcripts are the same on each run. Work that ends later is started after the view is shown
 * and then waited for. Models and sync controls belong to the returned widget, directly or through
 * a holder object.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/audio/ImportView.h"
#include "app/audio/JournalAudioCaptureView.h"
#include "app/audio/JournalAudioTranscriptView.h"
#include "app/journal/TrashView.h"
#include "app/library/MemoDetailView.h"
#include "app/services/LibraryModel.h"
#include "app/services/SyncControl.h"
#include "app/shell/BrivalenApp.h"
#include "core/audio/RecordingFinalizer.h"
#include "platform/audio/FfmpegAudioAnalyzer.h"
#include "tests/support/AudioTools.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>

namespace brivalen::screens {

namespace {

using test::utc;

// Inserts a memo from made-up metadata and a dummy file, and returns it as the store gives it
// back. The id comes from the creation date and also names the temporary file, so give each memo a
// date of its own.
Memo addMemo(ScreenContext &context, const QDateTime &createdAt, const QString &title,
             const QStringList &tags, const QString &note)
{
    const MemoID id(createdAt);
    MemoMetadata metadata;
    metadata.id = id;
    metadata.createdAt = createdAt;
    metadata.durationMs = 62000;
    // The description is written by hand, not measured from the file below, which holds 1024
    // filler bytes. Its figures agree with the duration: 96000 × 62 s / 8 = 744000, so change them
    // together.
    metadata.audio = AudioDescriptor{VaultLayout::audioFileName(id, createdAt, false),
                                     QStringLiteral("aac-lc"),
                                     48000,
                                     1,
                                     96000,
                                     744000,
                                     QString(64, QLatin1Char('a'))};
    metadata.title = title;
    metadata.tags = tags;
    metadata.note = note;
    metadata.origin = Origin{QStringLiteral("portable"), QStringLiteral("1.0.0")};
    metadata.updatedAt = FieldTimestamps::uniform(createdAt);
    const QString audio = context.temporaryFolder + QStringLiteral("/") + id.rawValue();
    test::writeFile(audio, QByteArray(1024, 'a'));
    return context.app.environment().store().insert(audio, metadata);
}

// The library model of a screen, owned by the screen's widget.
LibraryModel *libraryFor(ScreenContext &context, QObject *owner)
{
    // The owner gets both the sync control and the model that uses it, so they last equally long.
    // Write the memos before calling this, as the reload comes at once.
    BrivalenApp &app = context.app;
    auto *sync = new OfflineSyncControl(owner);
    auto *model =
        new LibraryModel(app.environment(), &app.vault(), *sync, app.recordingFinalizer(), owner);
    model->reload();
    return model;
}

QWidget *memoDetail(ScreenContext &context)
{
    const Memo memo = addMemo(context, utc(2025, 2, 14, 18, 30), QStringLiteral("Dîner chez Léa"),
                              {QStringLiteral("Famille"), QStringLiteral("Anniversaire")},
                              QStringLiteral("Toute la famille était là. Gâteau au chocolat."));
    // This copy and the one below both start from the inserted metadata. This one goes through the
    // store as the current version; the other becomes a rival file.
    MemoMetadata detailed = memo.metadata;
    detailed.markers = QList<Marker>{{12000}, {47500}};
    detailed.location = MemoLocation{48856600, 2352200, 15};
    context.app.environment().store().update(detailed);
    MemoMetadata other = memo.metadata;
    other.title = QStringLiteral("Dîner chez Léa et Paul");
    other.note = QStringLiteral("Écrit sur l'autre ordinateur.");
    // Drops five characters, the length of ".json", so that the conflict files sit beside the
    // memo's own: "x.json" gives "x.conflict-portable-….json".
    const QString stem = memo.metadataURL.chopped(5);
    test::writeFile(stem + QStringLiteral(".conflict-portable-20250215T091500Z.json"),
                    MemoMetadataCoder::encode(other));
    // Deliberately broken JSON, so that the screen also meets a conflict file that cannot be read.
    test::writeFile(stem + QStringLiteral(".conflict-tablette-20250216T101500Z.json"),
                    "{ illisible");

    auto *holder = new QWidget;
    LibraryModel *model = libraryFor(context, holder);
    MemoDetailView::Services services;
    services.playback = &context.app.playback();
    services.appLock = &context.app.appLock();
    // Stands in for speech recognition: it ignores its arguments, including the cancel flag, and
    // returns the same sentence.
    services.transcribe = [](const QString &, const QString &, const std::atomic_bool *) {
        return QStringLiteral("Bonjour à tous, merci d'être venus ce soir.");
    };
    auto *view = new MemoDetailView(memo, *model, services, holder);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    holder->show();
    // Delivers the events of the first display before the transcription starts.
    QCoreApplication::processEvents();
    view->transcription()->start();
    waitFor(view->transcription(), &TranscriptReviewPanel::finished);
    return holder;
}

QWidget *trash(ScreenContext &context)
{
    const FileSystemMemoStore &store = context.app.environment().store();
    // Memos trashed by earlier screens would show up here, as the store is shared, so they are
    // removed first.
    for (const Memo &left : store.trashContents().memos)
        store.remove(left);
    // The trash dates count back from now, so the memos have been there for 10 and 31 days
    // whenever this runs. The second one has no title, to show how the list names it.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    store.trash(addMemo(context, utc(2025, 1, 3, 9), QStringLiteral("Réunion de chantier"), {}, {}),
                now.addDays(-10));
    store.trash(addMemo(context, utc(2025, 1, 4, 9), QString(), {}, {}), now.addDays(-31));
    // Created without a parent, because the view needs it in its constructor, and attached to the
    // view right after so that both are freed together.
    auto *sync = new OfflineSyncControl;
    auto *view = new TrashView(context.app.environment(), *sync);
    sync->setParent(view);
    view->setWindowModality(Qt::NonModal);
    view->show();
    waitFor(view, &TrashView::journalPublished);
    return view;
}

QWidget *importSheet(ScreenContext &context)
{
    AppEnvironment &environment = context.app.environment();
    // Carries the model and its sync control until the view exists. The lambda below keeps a bare
    // pointer to the model, which is valid as long as this holder is.
    auto *holder = new QObject;
    LibraryModel *model = libraryFor(context, holder);
    ImportModel::Services services{
        {environment.layout(), environment.store(), environment.metadataFactory()},
        environment.clock(),
        std::make_shared<FfmpegAudioAnalyzer>(),
        context.app.audioTranscoder(),
        [model] { return model->memos(); },
        [] {},
        [](const MemoID &) {}};
    auto *view = new ImportView(services, model);
    holder->setParent(view);
    view->setWindowModality(Qt::NonModal);
    // Real audio, since the FFmpeg analyzer has to read it. One name contains a date and a title
    // and the other does not, which covers both cases; the formats and lengths differ too.
    const QString dated = test::makeTone(
        context.temporaryFolder + QStringLiteral("/2025-02-14 18h30 – Dîner.wav"), 1.0, 48000, 1);
    const QString plain = test::makeTone(context.temporaryFolder + QStringLiteral("/note.m4a"), 2.0,
                                         48000, 1, {QStringLiteral("-c:a"), QStringLiteral("aac")});
    view->show();
    view->enqueue({dated, plain});
    // Both files have been handled once the import is idle, so the rows show their final state.
    waitFor(view->model(), &ImportModel::idle);
    return view;
}

QWidget *dictaphone(ScreenContext &context)
{
    // Returned without being shown or started, so it displays its initial state.
    auto *view = new JournalAudioCaptureView({}, context.app.audioSession());
    view->setWindowModality(Qt::NonModal);
    return view;
}

QWidget *transcriptPanel(ScreenContext &context)
{
    // The audio is a placeholder that is never decoded by the recognition function here. The text
    // "gardé" is there beforehand, so the panel opens with an existing transcript.
    auto *view = new JournalAudioTranscriptView(
        JournalAudio{QByteArray("audio"), 40.0}, true, {{0, QStringLiteral("gardé")}}, {},
        [](const QByteArray &, const std::atomic_bool *) {
            // The segments start at 0, 15 and 31, in rising order and below the 40.0 given for the
            // audio; keep it so when editing them.
            return TranscriptRecognition{
                QStringLiteral("texte"),
                {{0, QStringLiteral("Nous sommes partis tôt le matin.")},
                 {15, QStringLiteral("La route longeait la mer.")},
                 {31, QStringLiteral("Arrivés à midi, pique-nique sur la plage.")}}};
        },
        &context.app.appLock(), &context.app.playback());
    view->show();
    view->startTranscription();
    waitFor(view, &JournalAudioTranscriptView::transcriptionFinished);
    return view;
}

} // namespace

QList<Screen> libraryScreens()
{
    return {
        {QStringLiteral("memo-detail"), QSize(700, 1650), memoDetail},
        {QStringLiteral("trash"), QSize(660, 620), trash},
        {QStringLiteral("import"), QSize(660, 620), importSheet},
        {QStringLiteral("dictaphone"), QSize(660, 620), dictaphone},
        {QStringLiteral("transcript-panel"), QSize(560, 420), transcriptPanel},
    };
}

} // namespace brivalen::screens
